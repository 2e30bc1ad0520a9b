/*
 * Chooses hinges, furniture, profile variants and sill variants by walking chains of setup records
 * and taking the first whose ranges and codes match. Finish groups are checked only on that first
 * match, so a record that fails them is reported as not found and the walk does not go on to a
 * later one. After a failed search the hinge and furniture functions may still give a number,
 * while the profile and sill functions leave the caller's number as it was. SetHandFurnitureValues
 * works from the furniture number already stored in the box.
 */
#include "model/furniture.h"

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/code_matching.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "setupdata/roof_systems.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// Parallel to HingeRequired: FindBoxHinge reads both with the same index, the hinge position less
// one.
constexpr int OpenerHinges[6] = {OpenerRec::V1, OpenerRec::V2, OpenerRec::V3,
                                 OpenerRec::V4, OpenerRec::V5, OpenerRec::V6};
constexpr int HingeRequired[6] = {OpenerRec::H1, OpenerRec::H2, OpenerRec::H3,
                                  OpenerRec::H4, OpenerRec::H5, OpenerRec::H6};

// Hand 1: the openers that mirroring turns into their partners one lower.
uint8_t OpenerHand(int32_t code) {
  // Codes with no mirrored partner, such as 9, share hand 0 with codes such as 7 and 10.
  switch (code) {
    case 8: case 11: case 13: case 15: case 17: case 19: return 1;
    default: return 0;
  }
}

// The head a candidate is asked about: 1 for a level head, 0 for a raked one.
uint8_t HeadValue(bool raked) { return raked ? 0 : 1; }

bool InRange(const SetupRecord& rec, int low, int high, double x) {
  return RealInRange(GetInt32Field(rec, low), GetInt32Field(rec, high), x);
}

// Whether the finish groups of the record's lists at the offsets give more
// or fewer than one item in the finish.
bool FinishGroupsFail(const SetupRecord& rec, const RecordLayout& layout, std::initializer_list<int> lists,
                      int32_t finish) {
  bool failed = false;
  for (int offset : lists) {
    // A fresh flag for each list, gathered below, so that a later list that passes cannot hide an
    // earlier failure.
    bool bad = false;
    CheckFinishGroups(ListAt(rec, layout, offset), finish, bad);
    failed = failed || bad;
  }
  return failed;
}

const SetupRecord* OpenerDetailsOf(const WindowBox& box) {
  return TableRecord(SetupTables.Openers, box.OpenerDetailsNumber);
}

}  // namespace

void FindHinge(int32_t first, int32_t openerCode, int32_t finish, int32_t furnitureType, bool raked, bool required,
               double width, double height, int32_t& hinge, bool& notFound) {
  namespace H = HingeRec;
  notFound = false;
  hinge = 0;
  if (first <= 0) return;
  const uint8_t hand = OpenerHand(openerCode);
  int32_t last = 0;
  int32_t found = FirstInChain(
      SetupTables.Hinges, first, H::N1,
      [&](int32_t, const SetupRecord& h) {
        return InRange(h, H::N2, H::N3, width + height) && InRange(h, H::N4, H::N5, width) &&
               InRange(h, H::N6, H::N7, height) && CodesMatch(GetInt16Field(h, H::N8), finish) &&
               CodesMatch(GetInt16Field(h, H::N9), furnitureType) &&
               MatchOrAll(GetFlagField(h, H::G1), GetByteField(h, H::G2), hand) &&
               MatchOrAll(GetFlagField(h, H::G3), GetByteField(h, H::G4), HeadValue(raked));
      },
      last);
  // Required excuses only the lack of a match. An optional position whose matching hinge fails its
  // finish groups still sets notFound below.
  if (found == 0 && !required) return;
  // The test for 0 comes first so that the record is dereferenced only when there is a match.
  notFound = found == 0 || FinishGroupsFail(*TableRecord(SetupTables.Hinges, found), HingeLayout, {H::L1, H::L2},
                                            finish);
  // A hinge other than 0 does not mean success, since the last candidate is given after a failure;
  // callers must test notFound.
  hinge = found != 0 ? found : last;
}

void FindBoxHinge(const WindowBox& box, int32_t k, double width, double height, int32_t& hinge, bool& notFound) {
  hinge = 0;
  notFound = false;
  const SetupRecord* opener = OpenerDetailsOf(box);
  // The range test on k also guards the two six-entry arrays: position 1 reads index 0 and
  // position 6 reads index 5.
  if (!opener || k < 1 || k > 6) return;
  FindHinge(GetInt16Field(*opener, OpenerHinges[k - 1]), box.OpenerCode, box.SashFinish, box.FurnitureType,
            box.Raked, GetFlagField(*opener, HingeRequired[k - 1]), width, height, hinge, notFound);
}

void FindBoxFurniture(const WindowBox& box, double width, double height, int32_t& furniture, bool& notFound) {
  namespace F = FurnitureRec;
  notFound = false;
  furniture = 0;
  const SetupRecord* opener = OpenerDetailsOf(box);
  // Missing opener details and details that name no furniture both come out as 0 and leave without
  // an error.
  const int32_t first = opener ? GetInt16Field(*opener, OpenerRec::N4) : 0;
  if (first < 1) return;
  const uint8_t hand = OpenerHand(box.OpenerCode);
  int32_t last = 0;
  int32_t found = FirstInChain(
      SetupTables.Furniture, first, F::N1,
      [&](int32_t, const SetupRecord& f) {
        // Width and height are tested separately, with no range for their sum as hinges have, and
        // the finish is the furniture's own, not the sash finish.
        return InRange(f, F::N2, F::N3, width) && InRange(f, F::N4, F::N5, height) &&
               CodesMatch(GetInt16Field(f, F::N8), box.FurnitureFinish) &&
               CodesMatch(GetInt16Field(f, F::N6), box.FurnitureType) &&
               MatchOrAll(GetFlagField(f, F::G2), GetByteField(f, F::G3), hand) &&
               MatchOrAll(GetFlagField(f, F::G4), GetByteField(f, F::G5), HeadValue(box.Raked));
      },
      last);
  // There is no required flag here: once the details name a first record, finding no match is an
  // error.
  notFound = found == 0 || FinishGroupsFail(*TableRecord(SetupTables.Furniture, found), FurnitureLayout,
                                            {F::L1, F::L2}, box.FurnitureFinish);
  furniture = found != 0 ? found : last;
}

void ClearHandFurnitureValues(WindowBox& box) { box.HandFurniture.fill(0); }

void SetHandFurnitureValues(WindowBox& box) {
  // Clearing first removes a value left in another group by an earlier opener code. When a code
  // goes from 7 to 8, a new call empties the first value and fills the second.
  ClearHandFurnitureValues(box);
  const SetupRecord* f = TableRecord(SetupTables.Furniture, box.FurnitureNumber);
  if (!f || !GetFlagField(*f, FurnitureRec::G1)) return;
  const auto value = static_cast<int16_t>(GetInt16Field(*f, FurnitureRec::N7));
  switch (box.OpenerCode) {
    case 7: case 10: case 12: case 14: case 18: box.HandFurniture[0] = value; break;
    case 8: case 11: case 13: case 15: case 17: case 19: box.HandFurniture[1] = value; break;
    case 9: box.HandFurniture[2] = value; break;
    default: break;
  }
}

void FindProfileForFinish(int32_t& profile, int32_t finish, bool& notFound) {
  namespace E = ExtrusionRec;
  notFound = false;
  const SetupRecord* start = TableRecord(SetupTables.Extrusions, profile);
  // A profile number without a record is left as it is and is not reported as an error.
  if (!start) return;
  const bool kind = GetFlagField(*start, E::G1);
  const std::string name = PickItemText(SetupTables.Names.Extrusions, profile, "");
  int32_t found = FirstInChain(SetupTables.Extrusions, profile, E::N1, [&](int32_t n, const SetupRecord& ext) {
    // Kind and name are compared with the starting profile's, so a different profile linked into
    // the same chain is passed over even if its finish suits.
    return GetFlagField(ext, E::G1) == kind && PickItemText(SetupTables.Names.Extrusions, n, "") == name &&
           CodesMatch(GetInt16Field(ext, E::N6), finish);
  });
  if (found == 0) {
    notFound = true;
    return;
  }
  const SetupRecord& variant = *TableRecord(SetupTables.Extrusions, found);
  // This flag decides where the finish groups are read: from the variant's own list, or from the
  // lists of up to four member profiles.
  if (GetFlagField(variant, E::G2)) {
    notFound = FinishGroupsFail(variant, ExtrusionLayout, {E::L1}, finish);
  } else {
    for (int member : {E::N2, E::N3, E::N4, E::N5}) {
      const SetupRecord* m = TableRecord(SetupTables.Extrusions, GetInt16Field(variant, member));
      // Members without a record are skipped, and one failing member is enough to reject the whole
      // variant.
      if (m && FinishGroupsFail(*m, ExtrusionLayout, {E::L1}, finish)) notFound = true;
    }
  }
  // The caller's number changes only after every check has passed.
  if (!notFound) profile = found;
}

void FindSillForFinish(WindowSpec& descriptor, bool& notFound) {
  notFound = false;
  // Sill numbers 0 and 1 are both left alone without an error.
  if (descriptor.SillNumber < 2) return;
  const SetupRecord* start = TableRecord(SetupTables.Sills, descriptor.SillNumber);
  if (!start) return;
  const double length = GetRealField(*start, SillRec::R2);
  int32_t found =
      FirstInChain(SetupTables.Sills, descriptor.SillNumber, SillRec::N1, [&](int32_t, const SetupRecord& s) {
        // The length is a real number, so it is compared with RealEqual rather than bit for bit.
        return CodesMatch(GetInt16Field(s, SillRec::N3), descriptor.SillFinish) &&
               RealEqual(GetRealField(s, SillRec::R2), length);
      });
  if (found == 0) {
    notFound = true;
    return;
  }
  notFound = FinishGroupsFail(*TableRecord(SetupTables.Sills, found), SillLayout, {SillRec::L1}, descriptor.SillFinish);
  if (!notFound) descriptor.SillNumber = static_cast<int16_t>(found);
}

void GetRoofSystemHeightAdd(double& value) {
  const SetupRecord* roof = CurrentRoofSystem();
  // The value passed in is overwritten, not added to.
  value = roof ? GetRealField(*roof, RoofSystemRec::HeightAdd) : 0;
}

}  // namespace kelvor
