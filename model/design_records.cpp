/*
 * Moves a structure's fields to and from fixed byte offsets in its 150-byte records. Each layout
 * routine is a template that stores or loads by its Store argument, so one list of offsets serves
 * both directions. The Put and Get functions at the end choose the direction, and the Field
 * overloads convert each value by its type. No state is kept and nothing is cleared: a writer
 * leaves the bytes it does not own as they were, so unused bytes must be 0 beforehand. The head is
 * written separately, by PutDesignHead.
 */
#include "model/design_records.h"

#include <iterator>

#include "foundation/byte_order.h"
#include "model/window_descriptor_slot.h"

namespace kelvor {

namespace {

// The head fills bytes 0 to 18: the next record's number in 0 to 3, the key's length byte and 12
// characters in 4 to 16, the serial in 17 and 18. The payload therefore starts at 19.
constexpr int KeyAt = 4;
constexpr int SerialAt = 17;
constexpr int PayloadAt = 19;
// Length byte plus 50 characters. Two slots from 19 run to byte 120, which is why the fields after
// a pair of texts begin at 121.
constexpr int CommentSlot = 51;  // a counted text of 50

// Each record kind is laid out once, by a routine that moves every field
// between the record's bytes and the structure: into the bytes when Store
// is set, out of them otherwise.
template <bool Store>
void Field(uint8_t* p, uint8_t& v) {
  // The storing branch must not assign v: the writers cast const away from their arguments and
  // rely on this to leave them unchanged.
  if constexpr (Store)
    PutU8(p, v);
  else
    v = GetU8(p);
}
template <bool Store>
void Field(uint8_t* p, int16_t& v) {
  if constexpr (Store)
    PutI16(p, v);
  else
    v = GetI16(p);
}
template <bool Store>
void Field(uint8_t* p, int32_t& v) {
  if constexpr (Store)
    PutI32(p, v);
  else
    v = GetI32(p);
}
template <bool Store>
void Field(uint8_t* p, double& v) {
  if constexpr (Store)
    PutFloat6(p, v);
  else
    v = GetFloat6(p);
}
// A key or name takes a counted text of 12.
template <bool Store>
void Field(uint8_t* p, CountedText<12>& t) {
  if constexpr (Store)
    t.Store(p);
  else
    t.Load(p);
}
// A comment or text line of at most 40 characters takes a counted text of
// 50; a longer stored text comes back cut to 40.
template <bool Store>
void Field(uint8_t* p, CountedText<40>& t) {
  CountedText<50> slot;
  if constexpr (Store) {
    slot = t.str();
    slot.Store(p);
  } else {
    slot.Load(p);
    t = slot.str();
  }
}

// The step Fields takes per element, which must agree with what the matching Field overload moves.
// An array of bytes or 32-bit numbers makes the call ambiguous and does not compile. The overloads
// stand before Fields because built-in types are looked up where the template is defined.
constexpr int StoredSize(const int16_t&) { return 2; }
constexpr int StoredSize(const double&) { return 6; }

// Lays the elements end to end and stores no count, so the array length is part of the record
// format. Three reals from offset 22 would lie at 22, 28 and 34.
template <bool Store, typename T, std::size_t N>
void Fields(uint8_t* p, std::array<T, N>& values) {
  for (T& v : values) {
    Field<Store>(p, v);
    p += StoredSize(v);
  }
}

// Header 1: the type, shape and roof choices, the heights, the overall
// dimensions and the second batch assignment.
template <bool Store>
void Header1(uint8_t* b, Structure& s) {
  Field<Store>(b + 19, s.ShapeNumber);
  Field<Store>(b + 21, s.TypeNumber);
  Field<Store>(b + 23, s.RoofSystemChoice);
  // HeaderSideCount reads this offset straight from the record, so the two must move together.
  Field<Store>(b + 25, s.SideCount);
  Field<Store>(b + 27, s.TypeFlags[1]);
  Field<Store>(b + 28, s.IntegerSizeFlag);
  Field<Store>(b + 29, s.BaseHeight);
  Field<Store>(b + 35, s.RoofBaseHeight);
  Field<Store>(b + 41, s.Height);
  Field<Store>(b + 47, s.TypeIntegerSize);
  // Options 3, 2 and 1 lie in descending order here, unlike 4 and 5 in header 2.
  Field<Store>(b + 53, s.RoofOptions[2]);
  Field<Store>(b + 54, s.RoofOptions[1]);
  Field<Store>(b + 55, s.RoofOptions[0]);
  Field<Store>(b + 56, s.RoofSystemWord);
  Field<Store>(b + 58, s.RoofSystemSize);
  Field<Store>(b + 64, s.RightToLeft);
  Field<Store>(b + 65, s.TypeFlags[0]);
  Field<Store>(b + 66, s.FurtherRoofOption);
  // The 30 bytes from 67 and the 30 from 97 have room for five six-byte reals each; a longer array
  // would run into the next field.
  Fields<Store>(b + 67, s.OverallHeights);
  Fields<Store>(b + 97, s.OverallWidths);
  Field<Store>(b + 127, s.EnteredShapeKey);
  Field<Store>(b + 140, s.BatchBins[2]);
  Field<Store>(b + 142, s.BatchBins[3]);
  Field<Store>(b + 144, s.BatchNumbers[1]);
  Field<Store>(b + 148, s.TypeFlags[2]);
}

// Header 2: two plan comment lines, the first batch assignment, the
// technical values and roof options 4 and 5.
template <bool Store>
void Header2(uint8_t* b, Structure& s) {
  Field<Store>(b + 19, s.PlanComments[0]);
  Field<Store>(b + 19 + CommentSlot, s.PlanComments[1]);
  Field<Store>(b + 121, s.BatchBins[0]);
  Field<Store>(b + 123, s.BatchBins[1]);
  Field<Store>(b + 125, s.BatchNumbers[0]);
  Fields<Store>(b + 129, s.TechnicalWords);
  Fields<Store>(b + 133, s.TechnicalValues);
  Field<Store>(b + 145, s.RoofOptions[3]);
  Field<Store>(b + 146, s.RoofOptions[4]);
}

// Header 3: the third plan comment, the first roof comment, the site code,
// sizes, the finish and the segment count.
template <bool Store>
void Header3(uint8_t* b, Structure& s) {
  Field<Store>(b + 19, s.PlanComments[2]);
  Field<Store>(b + 19 + CommentSlot, s.RoofComments[0]);
  Field<Store>(b + 121, s.SiteCode);
  Field<Store>(b + 134, s.TypeSize);
  Field<Store>(b + 140, s.Finish);
  Field<Store>(b + 142, s.BoxGutterSize);
  // Takes the record's last two bytes, 148 and 149, which HeaderSegmentCount also reads.
  Field<Store>(b + 148, s.SegmentCount);
}

// Header 4: the other two roof comments and the shape key found.
template <bool Store>
void Header4(uint8_t* b, Structure& s) {
  Field<Store>(b + 19, s.RoofComments[1]);
  Field<Store>(b + 19 + CommentSlot, s.RoofComments[2]);
  Field<Store>(b + 121, s.FoundShapeKey);
}

template <bool Store>
void Header(uint8_t* b, int n, Structure& s) {
  switch (n) {
    case 1: Header1<Store>(b, s); break;
    case 2: Header2<Store>(b, s); break;
    case 3: Header3<Store>(b, s); break;
    // There is no range check: a number other than 1 to 3 is laid out as header 4, so callers keep
    // n within 1 to 4.
    default: Header4<Store>(b, s); break;
  }
}

// The glass-unit words 1 to 5 of a segment lie around its unit type.
constexpr int GlassWordsAt[] = {38, 40, 44, 46, 48};

// A plan side's three records, with the fields of the roof segment stored
// with it when there is one.
template <bool Store>
void Side(DesignRecord* records, PlanSide& side, RoofSegment* segment) {
  // Side and segment fields are interleaved in this record: the segment's byte at 31 sits between
  // the side's angle, 25 to 30, and its start pole at 32. A new field for either has to be checked
  // against both lists.
  uint8_t* b = records[0].data();
  Field<Store>(b + 19, side.Length);
  Field<Store>(b + 25, side.Angle);
  Field<Store>(b + 32, side.StartBayPole);
  Field<Store>(b + 34, side.EndBayPole);
  Field<Store>(b + 50, side.Raked);
  Field<Store>(b + 53, side.RakeDirection);
  Field<Store>(b + 54, side.StartDimension);
  Field<Store>(b + 60, side.EndDimension);
  Field<Store>(b + 66, side.RoofSegmentNumber);
  Field<Store>(b + 85, side.StartFixed);
  Field<Store>(b + 86, side.EndFixed);
  Field<Store>(b + 87, side.BoxGutter);
  // Without a segment the second and third records are not touched, and the segment's bytes in the
  // first keep what the caller put there.
  if (!segment) return;
  Field<Store>(b + 31, segment->NotAFacet);
  for (std::size_t i = 0; i < std::size(GlassWordsAt); ++i)
    Field<Store>(b + GlassWordsAt[i], segment->GlassUnitDetails[i]);
  Field<Store>(b + 42, segment->UnitType);
  Field<Store>(b + 68, segment->Length);
  Field<Store>(b + 74, segment->Angle);
  Field<Store>(b + 80, segment->NotRoofed);
  Field<Store>(b + 81, segment->FirstPlanSide);
  Field<Store>(b + 83, segment->SecondPlanSide);
  Field<Store>(b + 88, segment->StoredByte);
  Fields<Store>(b + 89, segment->StoredValues);
  uint8_t* second = records[1].data();
  Field<Store>(second + 19, segment->RaftersUnderJoints);
  Field<Store>(second + 20, segment->SpacedRafters);
  Field<Store>(second + 21, segment->AutoRafters);
  Fields<Store>(second + 22, segment->Spacing2);
  // Spacing1 goes in the third record and Spacing2 in the second, the reverse of what their
  // numbers suggest.
  Fields<Store>(records[2].data() + 19, segment->Spacing1);
}

// The side number and first box are not moved through the Module, so they travel as separate
// references that the writer supplies and the reader drops.
template <bool Store>
void ModuleRecords(DesignRecord* records, Module& m, int16_t& sideNumber, int32_t& firstBox) {
  uint8_t* b = records[0].data();
  Field<Store>(b + 19, m.StyleName);
  Field<Store>(b + ModuleFirstBoxAt, firstBox);
  Field<Store>(b + 36, m.Height);
  Field<Store>(b + ModuleSideAt, sideNumber);
  Field<Store>(b + 42, m.Packer);
  Field<Store>(b + 44, m.FirstSetupNumber);
  Field<Store>(b + 46, m.ConnectingPiece);
  Field<Store>(b + 48, m.Links[0]);
  Field<Store>(b + 52, m.Links[1]);
  if constexpr (Store)
    PutWindowSpec(b + ModuleWindowAt, m.Window);
  else
    m.Window = GetWindowSpec(b + ModuleWindowAt);
  Field<Store>(records[1].data() + 19, m.Texts[0]);
  Field<Store>(records[1].data() + 19 + CommentSlot, m.Texts[1]);
  Field<Store>(records[2].data() + 19, m.Texts[2]);
}

template <bool Store>
void RidgeRecord(uint8_t* b, Ridge& ridge) {
  Field<Store>(b + 19, ridge.FirstSegment);
  Field<Store>(b + 21, ridge.SecondSegment);
  Field<Store>(b + 23, ridge.FirstAlong);
  Field<Store>(b + 29, ridge.FirstAcross);
  Field<Store>(b + 35, ridge.SecondAlong);
  Field<Store>(b + 41, ridge.SecondAcross);
}

template <bool Store>
void RafterRecord(uint8_t* b, Rafter& rafter, int16_t& segmentNumber) {
  Field<Store>(b + RafterSegmentAt, segmentNumber);
  Field<Store>(b + 21, rafter.Position);
  Field<Store>(b + 27, rafter.RoofLightStart);
  Field<Store>(b + 33, rafter.RoofLightLength);
  Field<Store>(b + 39, rafter.Kind);
  Field<Store>(b + 40, rafter.Creator);
}

template <bool Store>
void AnswersRecord(uint8_t* b, Structure& s) {
  Field<Store>(b + PayloadAt, s.Answered);
  // Selections have the 52 bytes from 30 to 81 and numbers the 68 from 82 to the record's end;
  // neither array can outgrow its space without a new layout.
  Fields<Store>(b + 30, s.Selections);
  Fields<Store>(b + 82, s.Numbers);
}

}  // namespace

// The writers hand the routines above the records in memory as they are,
// which the routines only read when they store.

void PutDesignHead(DesignRecord& r, int32_t next, const std::string& key, int32_t serial) {
  PutI32(r.data(), next);
  CountedText<12>(key).Store(r.data() + KeyAt);
  // Serials are kept in 16 bits; the highest one in use, 8000, is well under the limit of 32767.
  PutI16(r.data() + SerialAt, static_cast<int16_t>(serial));
}

int32_t DesignNext(const DesignRecord& r) { return GetI32(r.data()); }
int32_t DesignSerial(const DesignRecord& r) { return GetI16(r.data() + SerialAt); }

void PutHeaderRecord(DesignRecord& r, int n, const Structure& s) {
  Header<true>(r.data(), n, const_cast<Structure&>(s));
}
void GetHeaderRecord(const DesignRecord& r, int n, Structure& s) {
  Header<false>(const_cast<uint8_t*>(r.data()), n, s);
}

// Gives the count without loading a structure. It holds for header 1 alone, since other records
// keep other data at this offset.
int32_t HeaderSideCount(const DesignRecord& first) { return GetI16(first.data() + 25); }
int32_t HeaderSegmentCount(const DesignRecord& third) { return GetI16(third.data() + 148); }

void PutSideRecords(DesignRecord* records, const PlanSide& side, const RoofSegment* segment) {
  Side<true>(records, const_cast<PlanSide&>(side), const_cast<RoofSegment*>(segment));
}
void GetSideRecords(const DesignRecord* records, PlanSide& side, RoofSegment* segment) {
  Side<false>(const_cast<DesignRecord*>(records), side, segment);
}

void PutModuleRecords(DesignRecord* records, const Module& m, int32_t sideNumber, int32_t firstBox) {
  int16_t side = static_cast<int16_t>(sideNumber);
  ModuleRecords<true>(records, const_cast<Module&>(m), side, firstBox);
}
void GetModuleRecords(const DesignRecord* records, Module& m) {
  // These receive the two values the layout routine insists on moving. ModuleSideNumber and
  // ModuleFirstBox read them from the record instead.
  int16_t side = 0;
  int32_t firstBox = 0;
  ModuleRecords<false>(const_cast<DesignRecord*>(records), m, side, firstBox);
}

int32_t ModuleSideNumber(const DesignRecord& first) { return GetI16(first.data() + ModuleSideAt); }
int32_t ModuleFirstBox(const DesignRecord& first) { return GetI32(first.data() + ModuleFirstBoxAt); }

void PutRidgeRecord(DesignRecord& r, const Ridge& ridge) { RidgeRecord<true>(r.data(), const_cast<Ridge&>(ridge)); }
void GetRidgeRecord(const DesignRecord& r, Ridge& ridge) { RidgeRecord<false>(const_cast<uint8_t*>(r.data()), ridge); }

void PutRafterRecord(DesignRecord& r, const Rafter& rafter, int32_t segmentNumber) {
  int16_t segment = static_cast<int16_t>(segmentNumber);
  RafterRecord<true>(r.data(), const_cast<Rafter&>(rafter), segment);
}
void GetRafterRecord(const DesignRecord& r, Rafter& rafter) {
  // Dropped after loading; the caller gets it from RafterSegmentNumber on the same record to find
  // the segment the rafter belongs to.
  int16_t segment = 0;
  RafterRecord<false>(const_cast<uint8_t*>(r.data()), rafter, segment);
}

int32_t RafterSegmentNumber(const DesignRecord& r) { return GetI16(r.data() + RafterSegmentAt); }

void PutAnswersRecord(DesignRecord& r, const Structure& s) { AnswersRecord<true>(r.data(), const_cast<Structure&>(s)); }
void GetAnswersRecord(const DesignRecord& r, Structure& s) {
  AnswersRecord<false>(const_cast<uint8_t*>(r.data()), s);
}

}  // namespace kelvor
