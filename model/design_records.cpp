#include "model/design_records.h"

#include "foundation/byte_order.h"
#include "model/window_spec_slot.h"

namespace kelvor {

namespace {

constexpr int KeyAt = 4;
constexpr int SerialAt = 17;
constexpr int PayloadAt = 19;
constexpr int RealSize = 6;
constexpr int CommentSlot = 51;  // a counted text of 50
using CommentText = CountedText<50>;

void PutText50(uint8_t* p, const std::string& text) { CommentText(text).Store(p); }
std::string GetText50(const uint8_t* p) {
  CommentText t;
  t.Load(p);
  return t.str();
}

void PutText12(uint8_t* p, const std::string& text) { CountedText<12>(text).Store(p); }
std::string GetText12(const uint8_t* p) {
  CountedText<12> t;
  t.Load(p);
  return t.str();
}

template <std::size_t N>
void PutReals(uint8_t* p, const std::array<double, N>& values) {
  for (std::size_t i = 0; i < N; ++i) PutFloat6(p + i * RealSize, values[i]);
}
template <std::size_t N>
void GetReals(const uint8_t* p, std::array<double, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = GetFloat6(p + i * RealSize);
}

template <std::size_t N>
void PutWords(uint8_t* p, const std::array<int16_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) PutI16(p + i * 2, values[i]);
}
template <std::size_t N>
void GetWords(const uint8_t* p, std::array<int16_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = GetI16(p + i * 2);
}

// Header 1: the type, shape and roof choices, the heights, the overall
// dimensions and the second batch assignment.
void PutHeader1(uint8_t* b, const Structure& s) {
  PutI16(b + 19, s.ShapeNumber);
  PutI16(b + 21, s.TypeNumber);
  PutI16(b + 23, s.RoofSystemChoice);
  PutI16(b + 25, s.SideCount);
  PutU8(b + 27, s.TypeFlags[1]);
  PutU8(b + 28, s.IntegerSizeFlag);
  PutFloat6(b + 29, s.BaseHeight);
  PutFloat6(b + 35, s.RoofBaseHeight);
  PutFloat6(b + 41, s.Height);
  PutFloat6(b + 47, s.TypeIntegerSize);
  PutU8(b + 53, s.RoofOptions[2]);
  PutU8(b + 54, s.RoofOptions[1]);
  PutU8(b + 55, s.RoofOptions[0]);
  PutI16(b + 56, s.RoofSystemWord);
  PutFloat6(b + 58, s.RoofSystemSize);
  PutU8(b + 64, s.RightToLeft);
  PutU8(b + 65, s.TypeFlags[0]);
  PutU8(b + 66, s.FurtherRoofOption);
  PutReals(b + 67, s.OverallHeights);
  PutReals(b + 97, s.OverallWidths);
  PutText12(b + 127, s.EnteredShapeKey);
  PutI16(b + 140, s.BatchBins[2]);
  PutI16(b + 142, s.BatchBins[3]);
  PutI32(b + 144, s.BatchNumbers[1]);
  PutU8(b + 148, s.TypeFlags[2]);
}

void GetHeader1(const uint8_t* b, Structure& s) {
  s.ShapeNumber = GetI16(b + 19);
  s.TypeNumber = GetI16(b + 21);
  s.RoofSystemChoice = GetI16(b + 23);
  s.SideCount = GetI16(b + 25);
  s.TypeFlags[1] = GetU8(b + 27);
  s.IntegerSizeFlag = GetU8(b + 28);
  s.BaseHeight = GetFloat6(b + 29);
  s.RoofBaseHeight = GetFloat6(b + 35);
  s.Height = GetFloat6(b + 41);
  s.TypeIntegerSize = GetFloat6(b + 47);
  s.RoofOptions[2] = GetU8(b + 53);
  s.RoofOptions[1] = GetU8(b + 54);
  s.RoofOptions[0] = GetU8(b + 55);
  s.RoofSystemWord = GetI16(b + 56);
  s.RoofSystemSize = GetFloat6(b + 58);
  s.RightToLeft = GetU8(b + 64);
  s.TypeFlags[0] = GetU8(b + 65);
  s.FurtherRoofOption = GetU8(b + 66);
  GetReals(b + 67, s.OverallHeights);
  GetReals(b + 97, s.OverallWidths);
  s.EnteredShapeKey = GetText12(b + 127);
  s.BatchBins[2] = GetI16(b + 140);
  s.BatchBins[3] = GetI16(b + 142);
  s.BatchNumbers[1] = GetI32(b + 144);
  s.TypeFlags[2] = GetU8(b + 148);
}

// Header 2: two plan comment lines, the first batch assignment, the
// technical values and roof options 4 and 5.
void PutHeader2(uint8_t* b, const Structure& s) {
  PutText50(b + 19, s.PlanComments[0]);
  PutText50(b + 19 + CommentSlot, s.PlanComments[1]);
  PutI16(b + 121, s.BatchBins[0]);
  PutI16(b + 123, s.BatchBins[1]);
  PutI32(b + 125, s.BatchNumbers[0]);
  PutWords(b + 129, s.TechnicalWords);
  PutReals(b + 133, s.TechnicalValues);
  PutU8(b + 145, s.RoofOptions[3]);
  PutU8(b + 146, s.RoofOptions[4]);
}

void GetHeader2(const uint8_t* b, Structure& s) {
  s.PlanComments[0] = GetText50(b + 19);
  s.PlanComments[1] = GetText50(b + 19 + CommentSlot);
  s.BatchBins[0] = GetI16(b + 121);
  s.BatchBins[1] = GetI16(b + 123);
  s.BatchNumbers[0] = GetI32(b + 125);
  GetWords(b + 129, s.TechnicalWords);
  GetReals(b + 133, s.TechnicalValues);
  s.RoofOptions[3] = GetU8(b + 145);
  s.RoofOptions[4] = GetU8(b + 146);
}

// Header 3: the third plan comment, the first roof comment, the site code,
// sizes, the finish and the segment count.
void PutHeader3(uint8_t* b, const Structure& s) {
  PutText50(b + 19, s.PlanComments[2]);
  PutText50(b + 19 + CommentSlot, s.RoofComments[0]);
  PutText12(b + 121, s.SiteCode);
  PutFloat6(b + 134, s.TypeSize);
  PutI16(b + 140, s.Finish);
  PutFloat6(b + 142, s.BoxGutterSize);
  PutI16(b + 148, s.SegmentCount);
}

void GetHeader3(const uint8_t* b, Structure& s) {
  s.PlanComments[2] = GetText50(b + 19);
  s.RoofComments[0] = GetText50(b + 19 + CommentSlot);
  s.SiteCode = GetText12(b + 121);
  s.TypeSize = GetFloat6(b + 134);
  s.Finish = GetI16(b + 140);
  s.BoxGutterSize = GetFloat6(b + 142);
  s.SegmentCount = GetI16(b + 148);
}

// Header 4: the other two roof comments and the shape key found.
void PutHeader4(uint8_t* b, const Structure& s) {
  PutText50(b + 19, s.RoofComments[1]);
  PutText50(b + 19 + CommentSlot, s.RoofComments[2]);
  PutText12(b + 121, s.FoundShapeKey);
}

void GetHeader4(const uint8_t* b, Structure& s) {
  s.RoofComments[1] = GetText50(b + 19);
  s.RoofComments[2] = GetText50(b + 19 + CommentSlot);
  s.FoundShapeKey = GetText12(b + 121);
}

// The glass-unit words 1 to 5 of a segment lie around its unit type.
constexpr int GlassWordsAt[] = {38, 40, 44, 46, 48};
constexpr int GlassWordCount = 5;

}  // namespace

void PutDesignHead(DesignRecord& r, int32_t next, const std::string& key, int32_t serial) {
  PutI32(r.data(), next);
  PutText12(r.data() + KeyAt, key);
  PutI16(r.data() + SerialAt, static_cast<int16_t>(serial));
}

int32_t DesignNext(const DesignRecord& r) { return GetI32(r.data()); }
int32_t DesignSerial(const DesignRecord& r) { return GetI16(r.data() + SerialAt); }

void PutHeaderRecord(DesignRecord& r, int n, const Structure& s) {
  switch (n) {
    case 1: PutHeader1(r.data(), s); break;
    case 2: PutHeader2(r.data(), s); break;
    case 3: PutHeader3(r.data(), s); break;
    default: PutHeader4(r.data(), s); break;
  }
}

void GetHeaderRecord(const DesignRecord& r, int n, Structure& s) {
  switch (n) {
    case 1: GetHeader1(r.data(), s); break;
    case 2: GetHeader2(r.data(), s); break;
    case 3: GetHeader3(r.data(), s); break;
    default: GetHeader4(r.data(), s); break;
  }
}

int32_t HeaderSideCount(const DesignRecord& first) { return GetI16(first.data() + 25); }
int32_t HeaderSegmentCount(const DesignRecord& third) { return GetI16(third.data() + 148); }

void PutSideRecords(DesignRecord* records, const PlanSide& side, const RoofSegment* segment) {
  uint8_t* b = records[0].data();
  PutFloat6(b + 19, side.Length);
  PutFloat6(b + 25, side.Angle);
  PutI16(b + 32, side.StartBayPole);
  PutI16(b + 34, side.EndBayPole);
  PutU8(b + 50, side.Raked);
  PutU8(b + 53, side.RakeDirection);
  PutFloat6(b + 54, side.StartDimension);
  PutFloat6(b + 60, side.EndDimension);
  PutI16(b + 66, side.RoofSegmentNumber);
  PutU8(b + 85, side.StartFixed);
  PutU8(b + 86, side.EndFixed);
  PutU8(b + 87, side.BoxGutter);
  if (!segment) return;
  PutU8(b + 31, segment->NotAFacet);
  for (int i = 0; i < GlassWordCount; ++i) PutI16(b + GlassWordsAt[i], segment->GlassUnitDetails[i]);
  PutI16(b + 42, segment->UnitType);
  PutFloat6(b + 68, segment->Length);
  PutFloat6(b + 74, segment->Angle);
  PutU8(b + 80, segment->NotRoofed);
  PutI16(b + 81, segment->FirstPlanSide);
  PutI16(b + 83, segment->SecondPlanSide);
  PutU8(b + 88, segment->StoredByte);
  PutReals(b + 89, segment->StoredValues);
  uint8_t* second = records[1].data();
  PutU8(second + 19, segment->RaftersUnderJoints);
  PutU8(second + 20, segment->SpacedRafters);
  PutU8(second + 21, segment->AutoRafters);
  PutReals(second + 22, segment->Spacing2);
  PutReals(records[2].data() + 19, segment->Spacing1);
}

void GetSideRecords(const DesignRecord* records, PlanSide& side, RoofSegment* segment) {
  const uint8_t* b = records[0].data();
  side.Length = GetFloat6(b + 19);
  side.Angle = GetFloat6(b + 25);
  side.StartBayPole = GetI16(b + 32);
  side.EndBayPole = GetI16(b + 34);
  side.Raked = GetU8(b + 50);
  side.RakeDirection = GetU8(b + 53);
  side.StartDimension = GetFloat6(b + 54);
  side.EndDimension = GetFloat6(b + 60);
  side.RoofSegmentNumber = GetI16(b + 66);
  side.StartFixed = GetU8(b + 85);
  side.EndFixed = GetU8(b + 86);
  side.BoxGutter = GetU8(b + 87);
  if (!segment) return;
  segment->NotAFacet = GetU8(b + 31);
  for (int i = 0; i < GlassWordCount; ++i) segment->GlassUnitDetails[i] = GetI16(b + GlassWordsAt[i]);
  segment->UnitType = GetI16(b + 42);
  segment->Length = GetFloat6(b + 68);
  segment->Angle = GetFloat6(b + 74);
  segment->NotRoofed = GetU8(b + 80);
  segment->FirstPlanSide = GetI16(b + 81);
  segment->SecondPlanSide = GetI16(b + 83);
  segment->StoredByte = GetU8(b + 88);
  GetReals(b + 89, segment->StoredValues);
  const uint8_t* second = records[1].data();
  segment->RaftersUnderJoints = GetU8(second + 19);
  segment->SpacedRafters = GetU8(second + 20);
  segment->AutoRafters = GetU8(second + 21);
  GetReals(second + 22, segment->Spacing2);
  GetReals(records[2].data() + 19, segment->Spacing1);
}

void PutModuleRecords(DesignRecord* records, const Module& m, int32_t sideNumber, int32_t firstBox) {
  uint8_t* b = records[0].data();
  PutText12(b + 19, m.StyleName);
  PutI32(b + ModuleFirstBoxAt, firstBox);
  PutI32(b + 36, m.Height);
  PutI16(b + ModuleSideAt, static_cast<int16_t>(sideNumber));
  PutI16(b + 42, m.Packer);
  PutI16(b + 44, m.FirstSetupNumber);
  PutI16(b + 46, m.ConnectingPiece);
  PutI32(b + 48, m.Links[0]);
  PutI32(b + 52, m.Links[1]);
  PutWindowSpec(b + ModuleWindowAt, m.Window);
  PutText50(records[1].data() + 19, m.Texts[0]);
  PutText50(records[1].data() + 19 + CommentSlot, m.Texts[1]);
  PutText50(records[2].data() + 19, m.Texts[2]);
}

void GetModuleRecords(const DesignRecord* records, Module& m) {
  const uint8_t* b = records[0].data();
  m.StyleName = GetText12(b + 19);
  m.Height = GetI32(b + 36);
  m.Packer = GetI16(b + 42);
  m.FirstSetupNumber = GetI16(b + 44);
  m.ConnectingPiece = GetI16(b + 46);
  m.Links[0] = GetI32(b + 48);
  m.Links[1] = GetI32(b + 52);
  m.Window = GetWindowSpec(b + ModuleWindowAt);
  m.Texts[0] = GetText50(records[1].data() + 19);
  m.Texts[1] = GetText50(records[1].data() + 19 + CommentSlot);
  m.Texts[2] = GetText50(records[2].data() + 19);
}

int32_t ModuleSideNumber(const DesignRecord& first) { return GetI16(first.data() + ModuleSideAt); }
int32_t ModuleFirstBox(const DesignRecord& first) { return GetI32(first.data() + ModuleFirstBoxAt); }

void PutRidgeRecord(DesignRecord& r, const Ridge& ridge) {
  uint8_t* b = r.data();
  PutI16(b + 19, ridge.FirstSegment);
  PutI16(b + 21, ridge.SecondSegment);
  PutFloat6(b + 23, ridge.FirstAlong);
  PutFloat6(b + 29, ridge.FirstAcross);
  PutFloat6(b + 35, ridge.SecondAlong);
  PutFloat6(b + 41, ridge.SecondAcross);
}

void GetRidgeRecord(const DesignRecord& r, Ridge& ridge) {
  const uint8_t* b = r.data();
  ridge.FirstSegment = GetI16(b + 19);
  ridge.SecondSegment = GetI16(b + 21);
  ridge.FirstAlong = GetFloat6(b + 23);
  ridge.FirstAcross = GetFloat6(b + 29);
  ridge.SecondAlong = GetFloat6(b + 35);
  ridge.SecondAcross = GetFloat6(b + 41);
}

void PutRafterRecord(DesignRecord& r, const Rafter& rafter, int32_t segmentNumber) {
  uint8_t* b = r.data();
  PutI16(b + RafterSegmentAt, static_cast<int16_t>(segmentNumber));
  PutFloat6(b + 21, rafter.Position);
  PutFloat6(b + 27, rafter.RoofLightStart);
  PutFloat6(b + 33, rafter.RoofLightLength);
  PutU8(b + 39, rafter.Kind);
  PutU8(b + 40, rafter.Creator);
}

void GetRafterRecord(const DesignRecord& r, Rafter& rafter) {
  const uint8_t* b = r.data();
  rafter.Position = GetFloat6(b + 21);
  rafter.RoofLightStart = GetFloat6(b + 27);
  rafter.RoofLightLength = GetFloat6(b + 33);
  rafter.Kind = GetU8(b + 39);
  rafter.Creator = GetU8(b + 40);
}

int32_t RafterSegmentNumber(const DesignRecord& r) { return GetI16(r.data() + RafterSegmentAt); }

void PutAnswersRecord(DesignRecord& r, const Structure& s) {
  PutU8(r.data() + PayloadAt, s.Answered);
  PutWords(r.data() + 30, s.Selections);
  PutWords(r.data() + 82, s.Numbers);
}

void GetAnswersRecord(const DesignRecord& r, Structure& s) {
  s.Answered = GetU8(r.data() + PayloadAt);
  GetWords(r.data() + 30, s.Selections);
  GetWords(r.data() + 82, s.Numbers);
}

}  // namespace kelvor
