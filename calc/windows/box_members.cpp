#include "calc/windows/box_members.h"

#include <algorithm>
#include <vector>

#include "calc/partslist/component_puts.h"
#include "calc/partslist/putting_parts.h"
#include "calc/windows/window_fields.h"
#include "calc/windows/window_step.h"
#include "model/box_outlines.h"
#include "model/profiles.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The members of a box: the level part of a raked head, the head (the
// sloping part of a raked one), the bottom and the two sides.
constexpr int Flat = 0, Top = 1, Bottom = 2, Left = 3, Right = 4;
constexpr int MemberCount = 5;

constexpr int16_t OriginMemberItems1 = 18, OriginMemberItems2 = 19;
constexpr int16_t OriginHinge1 = 20, OriginHinge2 = 21;

// One member as it is put: its corners at ends 1 and 2, the angles of its
// end cuts, and the origin of its put.
struct MemberCut {
  int Member;
  int16_t Origin;
  int Corner1, Corner2;
  double Angle1, Angle2;
};

// One member's reinforcement: its angled ends and the splits of its length.
struct MemberRein {
  int Member;
  int32_t Splits;
  double Angle1, Angle2;
};

bool HeadFallsRight(const WindowBox& box) { return box.Raked && box.FlatLeft; }
bool HeadRisesRight(const WindowBox& box) { return box.Raked && box.FlatRight; }

// The flag byte of a member's parts: 1 the head, 2 the bottom, 3 the left
// and 4 the right.
uint8_t MemberFlag(int member) { return static_cast<uint8_t>(member == Flat ? 1 : member); }
int16_t MemberReference(int member) { return member == Left || member == Right ? 2 : 1; }

// The profile a member is cut from: the box's sash member on that side (the
// head's for both parts of a raked head).
int32_t MemberProfile(const WindowBox& box, int member) {
  switch (member) {
    case Bottom: return box.SashMemberProfiles.Bottom;
    case Left: return box.SashMemberProfiles.Left;
    case Right: return box.SashMemberProfiles.Right;
    default: return box.SashMemberProfiles.Top;
  }
}

// The members of the box with their end cuts: a rectangular box's at its
// corner angles, a raked box's at the halves of its head's corner values.
std::vector<MemberCut> MemberCuts(const WindowBox& box, const std::array<double, 4>& corner) {
  if (!box.Raked)
    return {{Top, 14, CornerTopRight, CornerTopLeft, corner[CornerTopRight], corner[CornerTopLeft]},
            {Bottom, 15, CornerBottomLeft, CornerBottomRight, corner[CornerBottomLeft], corner[CornerBottomRight]},
            {Left, 16, CornerTopLeft, CornerBottomLeft, corner[CornerTopLeft], corner[CornerBottomLeft]},
            {Right, 17, CornerBottomRight, CornerTopRight, corner[CornerBottomRight], corner[CornerTopRight]}};
  const double left = box.CornerTopLeft / 2, right = box.CornerTopRight / 2, rake = box.CornerRake / 2;
  std::vector<MemberCut> cuts;
  if (HeadFallsRight(box))
    cuts = {{Flat, 6, CornerHead, CornerTopLeft, rake, 45}, {Top, 7, CornerTopRight, CornerHead, right, rake}};
  else if (HeadRisesRight(box))
    cuts = {{Flat, 8, CornerTopRight, CornerHead, 45, rake}, {Top, 9, CornerHead, CornerTopLeft, rake, left}};
  else
    cuts = {{Top, 10, CornerTopRight, CornerTopLeft, right, left}};
  cuts.push_back({Bottom, 11, CornerBottomLeft, CornerBottomRight, 45, 45});
  cuts.push_back({Left, 12, CornerTopLeft, CornerBottomLeft, left, 45});
  cuts.push_back({Right, 13, CornerBottomRight, CornerTopRight, 45, right});
  return cuts;
}

// The reinforcement of the members. The box's three hand-furniture values
// are the split counts of its bottom, left and right members.
std::vector<MemberRein> MemberReins(const WindowBox& box) {
  const int32_t bottom = box.HandFurniture[0], left = box.HandFurniture[1], right = box.HandFurniture[2];
  if (!box.Raked) return {{Top, 0, 0, 0}, {Bottom, bottom, 0, 0}, {Left, left, 0, 0}, {Right, right, 0, 0}};
  const double leftAngle = box.CornerTopLeft / 2, rightAngle = box.CornerTopRight / 2, rake = box.CornerRake / 2;
  std::vector<MemberRein> reins;
  if (HeadFallsRight(box))
    reins = {{Flat, 0, rake, 0}, {Top, 0, rightAngle, rake}};
  else if (HeadRisesRight(box))
    reins = {{Flat, 0, 0, rake}, {Top, 0, rake, leftAngle}};
  else
    reins = {{Top, 0, rightAngle, leftAngle}};
  reins.push_back({Bottom, bottom, 0, 0});
  reins.push_back({Left, left, leftAngle, 0});
  reins.push_back({Right, right, 0, rightAngle});
  return reins;
}

// The angles of a rectangular box's corner cuts: mitred at 45 degrees, or
// square (0) where the corner is butted.
std::array<double, 4> CornerAngles(const MemberSet& set) {
  std::array<double, 4> corner{};
  for (std::size_t c = 0; c < corner.size(); ++c) corner[c] = set.CornerCodes[c] == EndSquare ? 0 : 45;
  return corner;
}

// Square corners: one of the two members, with its reinforcement, is
// shorter by the other's butt width.
void ButtSquareCorners(const WindowBox& box, const MemberSet& set, std::array<double, MemberCount>& length,
                       std::array<double, MemberCount>& rein) {
  struct Butt {
    int Corner;
    int Horizontal, Vertical;
  };
  static const Butt butts[] = {{CornerTopLeft, Top, Left},
                               {CornerBottomLeft, Bottom, Left},
                               {CornerBottomRight, Bottom, Right},
                               {CornerTopRight, Top, Right}};
  for (const Butt& b : butts) {
    if (set.CornerCodes[static_cast<std::size_t>(b.Corner)] != EndSquare) continue;
    const int shortened = set.HorizontalsThrough ? b.Vertical : b.Horizontal;
    const int against = set.HorizontalsThrough ? b.Horizontal : b.Vertical;
    const double butt = ProfileMeasure(MemberProfile(box, against), ProfileField::ButtWidth);
    length[static_cast<std::size_t>(shortened)] -= butt;
    rein[static_cast<std::size_t>(shortened)] -= butt;
  }
}

// Mitred corners whose two profiles lie differently in the corner: the
// first member gains what the second loses.
void ShiftMitredCorners(const WindowBox& box, const MemberSet& set, std::array<double, MemberCount>& length,
                        std::array<double, MemberCount>& rein) {
  struct Shift {
    int Corner;
    int First, Second;
  };
  static const Shift shifts[] = {{CornerTopLeft, Left, Top},
                                 {CornerBottomLeft, Bottom, Left},
                                 {CornerBottomRight, Right, Bottom},
                                 {CornerTopRight, Top, Right}};
  for (const Shift& s : shifts) {
    if (set.CornerCodes[static_cast<std::size_t>(s.Corner)] != EndMitred) continue;
    const double d = CornerOffsetDifference(MemberProfile(box, s.First), MemberProfile(box, s.Second));
    for (auto* lengths : {&length, &rein}) {
      (*lengths)[static_cast<std::size_t>(s.First)] += d;
      (*lengths)[static_cast<std::size_t>(s.Second)] -= d;
    }
  }
}

// The reinforcement of one member in Splits + 1 equal pieces; only the end
// pieces take the member's angled ends.
void PutMemberRein(const WindowBox& box, const MemberRein& r, double length, int16_t finish, int32_t size1,
                   int32_t size2) {
  const int32_t profile = MemberProfile(box, r.Member);
  const SetupRecord* rec = ExtrusionRecord(profile);
  if (!rec) return;
  const int16_t reinforcement = static_cast<int16_t>(GetInt16Field(*rec, ProfileField::FrameReinforcement));
  const int32_t pieces = std::max<int32_t>(r.Splits, 0) + 1;
  const double piece = length / pieces;
  for (int32_t k = 1; k <= pieces; ++k)
    Put2ListRein(reinforcement, MemberReference(r.Member), k == 1 ? r.Angle1 : 0, k == pieces ? r.Angle2 : 0, finish,
                 WindowStep.SecondDimension, box.BoxNumber, MemberFlag(r.Member), WindowStep.Side, size1, size2,
                 piece);
}

// The five corner codes from offset Codes of a record and its
// horizontals-through flag at Through.
MemberSet CornerJoints(const SetupRecord& rec, int codes, int through) {
  MemberSet set;
  for (std::size_t c = 0; c < set.CornerCodes.size(); ++c)
    set.CornerCodes[c] = static_cast<uint8_t>(GetByteField(rec, codes + static_cast<int>(c)));
  set.HorizontalsThrough = GetFlagField(rec, through);
  return set;
}

}  // namespace

MemberSet FrameMemberSet(const SetupRecord* system) {
  return system ? CornerJoints(*system, WindowSystemField::CornerCodes, WindowSystemField::HorizontalsThrough)
                : MemberSet{};
}

MemberSet SashMemberSet(const SetupRecord* opener) {
  if (!opener) return MemberSet{};
  MemberSet set = CornerJoints(*opener, OpenerRec::C1, OpenerRec::G1);
  set.Items1 = &ListAt(*opener, OpenerLayout, OpenerRec::L1);
  set.Items2 = &ListAt(*opener, OpenerLayout, OpenerRec::L2);
  return set;
}

void PutBoxMembers(const WindowBox& box, const MemberSet& set, int16_t finish, bool reverseBars, int32_t size1,
                   int32_t size2) {
  std::array<double, MemberCount> length{};
  double total = 0;
  CalcBoxSideLengths(box, length[Top], length[Bottom], length[Left], length[Right], length[Flat], total);
  std::array<double, MemberCount> rein = length;
  const std::vector<MemberCut> cuts = MemberCuts(box, CornerAngles(set));

  // Each mitred and welded end lengthens its member by the weld and the
  // profile's own allowance.
  const double weld = WindowSystemReal(WindowSystemField::WeldAllowance);
  int32_t mitredEnds = 0;
  if (!reverseBars)
    for (const MemberCut& c : cuts)
      for (int end : {c.Corner1, c.Corner2})
        if (set.CornerCodes[static_cast<std::size_t>(end)] == EndMitred) {
          length[static_cast<std::size_t>(c.Member)] +=
              weld + ProfileMeasure(MemberProfile(box, c.Member), ProfileField::MAllowance);
          ++mitredEnds;
        }
  if (!box.Raked) {
    ButtSquareCorners(box, set, length, rein);
    ShiftMitredCorners(box, set, length, rein);
  }

  PutArgs args = WindowPutArgs(0, finish, box.BoxNumber, size1, size2, 0);
  if (!reverseBars)
    for (const MemberCut& c : cuts) {
      const int32_t profile = MemberProfile(box, c.Member);
      const SetupRecord* rec = ExtrusionRecord(profile);
      if (!rec) continue;
      const double l = length[static_cast<std::size_t>(c.Member)];
      PutArgs put = args;
      put.Reference = MemberReference(c.Member);
      SetPutEnds(put, set.CornerCodes[static_cast<std::size_t>(c.Corner1)],
                 set.CornerCodes[static_cast<std::size_t>(c.Corner2)], c.Angle1, c.Angle2);
      put.FlagByte = MemberFlag(c.Member);
      put.FirstLength = MitreReducedLength(l, profile, c.Angle1, c.Angle2);
      put.SecondLength = l;
      put.Origin = c.Origin;
      Put2List(ListAt(*rec, ExtrusionLayout, ExtrusionRec::L1), put);
    }

  for (const MemberRein& r : MemberReins(box))
    PutMemberRein(box, r, rein[static_cast<std::size_t>(r.Member)], finish, size1, size2);

  if (set.Items1) {
    PutArgs put = args;
    put.Reference = 1;
    put.FirstLength = put.SecondLength = length[Bottom];
    put.Origin = OriginMemberItems1;
    Put2List(*set.Items1, put);
  }
  if (set.Items2) {
    PutArgs put = args;
    put.Reference = 2;
    put.FirstLength = put.SecondLength = std::max(length[Left], length[Right]);
    put.Origin = OriginMemberItems2;
    Put2List(*set.Items2, put);
  }
  WindowStep.Counts.Welds += mitredEnds / 2;
}

void PutBoxHinge(const WindowBox& box, int slot, int32_t size1, int32_t size2, double width, double height) {
  if (slot < 1 || slot > static_cast<int>(box.Hinges.size())) return;
  const int32_t hinge = box.Hinges[static_cast<std::size_t>(slot - 1)];
  const SetupRecord* rec = hinge > 0 ? TableRecord(SetupTables.Hinges, hinge) : nullptr;
  if (!rec) return;
  PutArgs args = WindowPutArgs(1, box.SashFinish, box.BoxNumber, size1, size2, OriginHinge1);
  args.FirstLength = args.SecondLength = width;
  Put2List(ListAt(*rec, HingeLayout, HingeRec::L1), args);
  args = WindowPutArgs(2, box.SashFinish, box.BoxNumber, size1, size2, OriginHinge2);
  args.FirstLength = args.SecondLength = height;
  Put2List(ListAt(*rec, HingeLayout, HingeRec::L2), args);
}

}  // namespace kelvor
