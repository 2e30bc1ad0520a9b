/*
 * Reads plan shapes from an indexed record file and turns them into the current structure's plan
 * sides and ridge definitions. LoadShape opens the file, finds the key, collects the records and
 * checks them, so the two setup functions only build from values already tested.
 * SetupPlanAndRoofFromShape builds everything anew, roof facets included;
 * SetupExistingPlanAndRoofFromShapes refreshes a stored design and keeps its measurements. Both
 * then renumber the ridge definitions from shape sides to plan sides and mirror the shape when the
 * structure runs from right to left. The reason for a refusal is left in ShapeFiles.
 */
#include "model/shape_file.h"

#include <algorithm>
#include <cmath>

#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/memory_blocks.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "model/shape_bows.h"
#include "model/structure_lists.h"

namespace kelvor {

// Shared by all calls: the directory the file is looked for in and the last refusal, which
// OpenShapeFile clears at the start of each attempt.
ShapeFileState ShapeFiles;

namespace {

constexpr const char* ShapeFileName = "KELVOR.SHP";
// No plan side or height of a real structure comes near this.
constexpr double LargestLength = 1e6;

// Notes a fault the program survives; Refuse also keeps it as the reason
// the caller shows.
void NoteShapeFault(const std::string& note) { LogNote(std::string(ShapeFileName) + ": " + note); }

// Answers false so that a caller can log, keep the reason and fail in one return statement.
bool Refuse(const std::string& why) {
  ShapeFiles.Fault = why;
  NoteShapeFault(why);
  return false;
}

// A shape read from the file: its records from its first one, and what each
// side record's bow gives (index for index; empty for other records).
struct LoadedShape {
  std::string Key;
  int32_t FirstRecord = 0;
  std::vector<ShapeRecord> Records;
  std::vector<BowSides> Bows;
  // A bow counts with the number of its sides, so this can differ from the number of side records.
  int32_t SideCount = 0;  // the plan sides the shape gives
};

bool IsTermRecord(const ShapeRecord& r) {
  return r.FirstAcrossTerm || r.FirstAlongTerm || r.SecondAcrossTerm || r.SecondAlongTerm;
}

std::string RecordText(const LoadedShape& shape, std::size_t i) {
  return "shape " + ShapeKeyText(shape.Key) + ", record " + std::to_string(shape.FirstRecord + static_cast<int32_t>(i));
}

// The finite test keeps out infinities and values that are not numbers, which damaged record bytes
// may hold.
bool InRange(double x, double low, double high) { return std::isfinite(x) && x >= low && x <= high; }

// Works out every side record's bow and the plan's side count, and refuses
// values no plan can have.
bool CheckShape(LoadedShape& shape, const std::string& enteredKey) {
  shape.Bows.assign(shape.Records.size(), BowSides{});
  shape.SideCount = 0;
  for (std::size_t i = 0; i < shape.Records.size(); ++i) {
    const ShapeRecord& r = shape.Records[i];
    if (!r.SideRecord) continue;
    // The range lets 0 through, so the second test shuts it out: a side must have a length above
    // 0, while the heights below may be 0.
    if (!InRange(r.Length, 0, LargestLength) || r.Length <= 0)
      return Refuse(RecordText(shape, i) + ": a side length of " + RealToText(r.Length, 0, 3));
    // Strictly between 0 and 360, so that 360 minus the stored angle, which the plan uses, also
    // lies strictly between them.
    if (!InRange(r.StoredAngle, 0, 360) || r.StoredAngle <= 0 || r.StoredAngle >= 360)
      return Refuse(RecordText(shape, i) + ": a side angle of " + RealToText(r.StoredAngle, 0, 3));
    if (!InRange(r.BaseHeight, 0, LargestLength) || !InRange(r.Height, 0, LargestLength))
      return Refuse(RecordText(shape, i) + ": a height outside 0 to 1000000");
    bool tooMany = false;
    shape.Bows[i] = ReadBowSides(r, enteredKey, tooMany);
    const BowSides& bow = shape.Bows[i];
    // A bow whose count is below 1 adds nothing here, while a record without a bow adds one side.
    // The sum is tested after each record, so reading stops at the first one that goes over the
    // limit.
    shape.SideCount += bow.Kind ? static_cast<int32_t>(bow.Sides.size()) : 1;
    if (tooMany || shape.SideCount > MaxPlanSides)
      return Refuse("shape " + ShapeKeyText(shape.Key) + " gives more than " + std::to_string(MaxPlanSides) + " sides");
  }
  // The setup of a new plan takes the first side of the list without a test, which needs at least
  // one side here.
  if (shape.SideCount == 0) return Refuse("shape " + ShapeKeyText(shape.Key) + " gives no side");
  return true;
}

// Opens the file, finds Key and reads and checks its shape. Found is false
// when the key is not in the file.
bool LoadShape(const std::string& key, const std::string& enteredKey, LoadedShape& shape, bool& found) {
  // Stays false both when the file cannot be used and when the key is missing. Callers tell the
  // two apart by ShapeFiles.Fault, which is empty only for a missing key.
  found = false;
  platform::DosFile f;
  if (!OpenShapeFile(f)) return false;
  shape.Key = key;
  bool ok = ReadShapeRecords(f, key, shape.Records, shape.FirstRecord, found);
  // Closed before the result is looked at, so neither outcome leaves the file open; the check
  // needs only the records in memory.
  platform::CloseFile(f);
  return ok && CheckShape(shape, enteredKey);
}

// A term as read; a kind outside 1 .. 5, a slot outside 1 .. 5 or a divisor
// of 0 is damage that makes the term count 0, and is noted.
RidgeRef TermFromRecord(const LoadedShape& shape, std::size_t i) {
  const ShapeRecord& r = shape.Records[i];
  RidgeRef ref{r.TermKind, r.TermNumber, r.Divisor};
  std::string fault;
  if (r.TermKind < TermZero || r.TermKind > TermLength)
    fault = "term kind " + std::to_string(r.TermKind);
  else if ((r.TermKind == TermWidth || r.TermKind == TermHeight) && (r.TermNumber < 1 || r.TermNumber > DimensionSlots))
    fault = "dimension slot " + std::to_string(r.TermNumber);
  else if (!std::isfinite(r.Divisor) || RealEqual(r.Divisor, 0))
    fault = "divisor " + RealToText(r.Divisor, 0, 3);
  if (!fault.empty()) {
    NoteShapeFault(RecordText(shape, i) + ": " + fault + " counts 0");
    // The divisor is set to 1 with the kind, so a damaged term no longer carries a divisor of 0 or
    // one that is not finite.
    ref = RidgeRef{TermZero, 0, 1};
  }
  return ref;
}

// Appends the ridge definition of record I and its terms to the structure;
// answers the index of the record that ended it (the end of the shape when
// its terms run to the last record).
std::size_t ReadRidgeDef(const LoadedShape& shape, std::size_t i, Structure& s) {
  // The side numbers copied here still count the side records of the shape;
  // SetRoofShapeSide2PlanSide turns them into plan side numbers later.
  const ShapeRecord& r = shape.Records[i];
  RidgeDef& def = NewRidgeDef(s.RidgeDefs);
  def.Always = r.Always;
  def.Variant = r.Variant;
  def.FirstSide = r.FirstSide;
  def.SecondSide = r.SecondSide;
  std::size_t j = i + 1;
  for (; j < shape.Records.size() && IsTermRecord(shape.Records[j]); ++j) {
    const ShapeRecord& t = shape.Records[j];
    // A record with several term flags goes to the first list in this order only.
    LinkedList<RidgeRef>& list = t.FirstAcrossTerm  ? def.FirstAcross
                                 : t.FirstAlongTerm ? def.FirstAlong
                                 : t.SecondAcrossTerm ? def.SecondAcross
                                                      : def.SecondAlong;
    NewRidgeRef(list) = TermFromRecord(shape, j);
  }
  // At least one past I, so the caller's loop moves on even for a definition without terms.
  return j;
}

// The sides a side record stands for: its bow's, or one of its own length
// and angle; the index of the one that takes the record's roof-shape side
// number (the last of a bow C, else the first).
std::vector<BowSide> RecordSides(const ShapeRecord& r, const BowSides& bow, std::size_t& numbered) {
  // The same expansion serves new and stored plans, so their sides come out in the same number and
  // order. An empty bow gives an empty list, not one straight side.
  std::vector<BowSide> sides = bow.Kind ? bow.Sides : std::vector<BowSide>{BowSide{r.Length, 360 - r.StoredAngle}};
  numbered = bow.Kind == 'C' && !sides.empty() ? sides.size() - 1 : 0;
  return sides;
}

// What a side record gives every side it stands for, new or stored.
void RefreshSide(Structure& s, PlanSide& side, const ShapeRecord& r, int16_t roofShapeSide) {
  // Each side writes the structure's code again, so the last side of the shape decides it. Writing
  // code and selections from the record also undoes an earlier mirroring, which MirrorShape then
  // applies once more.
  s.ShapeCode = r.StructureCode;
  side.Selections = r.Selections;
  side.SegmentDefault = r.SideFlags[0];
  side.Blank = r.SideFlags[1];
  side.RoofShapeSide = roofShapeSide;
}

// The carries from one side record to the sides after it.
struct Carries {
  double NextLength = 0;
  double Angle = 0;
};

// Appends the record's sides to the plan. A is the running number of the side record; only one
// side of a bow gets it and the others get 0, so a ridge definition can refer to the bow by one
// side.
void AddSidesFromRecord(Structure& s, const ShapeRecord& r, const BowSides& bow, int16_t a, Carries& carries) {
  // A bow B hands its depth back to the side already in the list, so this must come before the new
  // sides are appended.
  if (PlanSide* previous = LastListNode(s.PlanSides)) previous->Length += bow.PreviousLength;
  std::size_t numbered = 0;
  std::vector<BowSide> sides = RecordSides(r, bow, numbered);
  for (std::size_t k = 0; k < sides.size(); ++k) {
    ++s.SideCount;
    PlanSide& side = NewPlanSide(s.PlanSides);
    RefreshSide(s, side, r, k == numbered ? a : 0);
    // Heights, rake, length and angle are set only for new sides; RefreshSide leaves them out so
    // that a stored design keeps its own. The heights of the last side stay in the structure.
    s.BaseHeight = r.BaseHeight;
    s.Height = r.Height;
    side.Raked = r.SideFlags[2];
    side.RakeDirection = r.SideFlags[3];
    side.Length = sides[k].Length + carries.NextLength;
    // A carried angle of 0 means none was handed on. After a bow A of 3 sides the next side takes
    // 225 in place of its own angle.
    side.Angle = RealEqual(carries.Angle, 0) ? sides[k].Angle : carries.Angle;
    // Only the first side of the record takes the carries; the rest of a bow keeps its own lengths
    // and angles.
    carries = Carries{};
  }
  carries = Carries{bow.NextLength, bow.NextAngle};
}

}  // namespace

std::string ShapeFilePath() { return platform::ResolvePath(ShapeFiles.Directory, ShapeFileName); }

// The words of a key from 0 to ShapeParameters, parted by spaces, for use in messages.
std::string ShapeKeyText(const std::string& key) {
  std::string text;
  for (int i = 0; i <= ShapeParameters; ++i) text += (i ? " " : "") + std::to_string(ShapeKeyWord(key, i));
  return text;
}

// On success the file is left open and the caller has to close it; after a refusal it is closed
// already. The index is checked before anyone searches it, because a search follows the links
// stored in it.
bool OpenShapeFile(platform::DosFile& f) {
  ShapeFiles.Fault.clear();
  if (platform::OpenFile(f, ShapeFilePath(), platform::FileMode::ReadOnly) != platform::IoOk)
    return Refuse("the shape file cannot be opened");
  std::string fault;
  // Both index trees start at fixed records, so the file must reach at least the second of them
  // before they can be checked.
  if (RecordCount(f, IndexNodeSize) < ShapeCountTree) fault = "the file is too short to hold its index";
  std::vector<bool> reached;
  // The second tree is checked only when nothing was wrong before, so the message names the first
  // fault found.
  for (int32_t holder : {ShapeKeyTree, ShapeCountTree})
    if (fault.empty()) fault = CheckIndexTree(f, holder, reached);
  if (fault.empty()) return true;
  platform::CloseFile(f);
  return Refuse("the index is damaged: " + fault);
}

bool ReadShapeRecords(platform::DosFile& f, const std::string& key, std::vector<ShapeRecord>& records, int32_t& first,
                      bool& found) {
  records.clear();
  int32_t node = ShapeKeyTree, target = 0;
  bool multi = false;
  IndexSearch(f, key, node, target, multi);
  first = target;
  // A node of 0 is how the search reports a missing key. This gives false without setting a fault;
  // the caller decides how serious it is.
  found = node != 0;
  if (!found) return false;
  int32_t count = RecordCount(f, ShapeRecordSize);
  for (int32_t rec = target;; ++rec) {
    // Tested for each record, so a shape whose last record lacks the Last flag stops at the end of
    // the file instead of reading on. The first record is tested too, because its number comes
    // from the index.
    if (rec < 1 || rec > count)
      return Refuse("shape " + ShapeKeyText(key) + (rec == target ? " starts" : " runs on") + " past the end of the file");
    uint8_t bytes[ShapeRecordSize];
    ReadRec(f, rec, bytes, ShapeRecordSize);
    records.push_back(GetShapeRecord(bytes));
    if (records.back().Last) return true;
  }
}

// Needs FoundShapeKey, which locates the records, and EnteredShapeKey, which gives the counts of
// the bows. The old plan is cleared before the file is read, so a false answer leaves the
// structure without sides, facets and ridge definitions.
bool SetupPlanAndRoofFromShape() {
  Structure& s = CurrentStructure();
  FreePlanSideList(s.PlanSides);
  FreeRoofSegmentList(s.RoofSegments);
  FreeRidgeDefs(s.RidgeDefs);
  s.SideCount = 0;
  s.SegmentCount = 0;
  LoadedShape shape;
  bool found = false;
  if (!LoadShape(s.FoundShapeKey, s.EnteredShapeKey, shape, found)) {
    // Keeps a fault noted during loading; only the missing key, which sets none, gets its reason
    // here.
    if (!found && ShapeFiles.Fault.empty()) Refuse("no shape " + ShapeKeyText(s.FoundShapeKey) + " in the file");
    return false;
  }
  Carries carries;
  int16_t a = 0;
  for (std::size_t i = 0; i < shape.Records.size();) {
    const ShapeRecord& r = shape.Records[i];
    if (r.SideRecord) {
      // The number grows with every side record, even one whose bow is empty, because ridge
      // definitions count the records and not the sides.
      AddSidesFromRecord(s, r, shape.Bows[i], ++a, carries);
      ++i;
    } else if (r.RidgeDefRecord) {
      i = ReadRidgeDef(shape, i, s);
    } else {
      // Records that are neither, such as a term without a definition before it, are passed over.
      ++i;
    }
  }
  // The plan is closed, so what the last record hands on goes to the first side: a shape ending in
  // a bow C adds the depth of the bow to it. This has to wait until all records are read.
  PlanSide& first = s.PlanSides.Nodes.front();
  if (!RealEqual(carries.Angle, 0)) first.Angle = carries.Angle;
  first.Length += carries.NextLength;
  LinkPlanSides(s.PlanSides, s.SideCount);
  SetRoofShapeSide2PlanSide();
  if (s.RightToLeft) MirrorShape();
  // Facets are built one for each side in the same order, so a side's own number is also that of
  // its facet.
  for (PlanSide& side : s.PlanSides.Nodes) {
    side.RoofSegmentNumber = side.OwnNumber;
    side.BoxGutter = 0;
  }
  // Copies lengths and angles from the sides, so it must come after the carries were added to the
  // first side.
  BuildRoofSegmentsFromSides();
  GetPF_RF_BRS();
  return true;
}

// Refreshes a stored design from the shape file: codes, selections, flags and ridge definitions
// are replaced, while lengths, angles, heights and roof facets stay as they are. A refusal leaves
// the design untouched.
bool SetupExistingPlanAndRoofFromShapes() {
  Structure& s = CurrentStructure();
  LoadedShape shape;
  bool found = false;
  if (!LoadShape(s.FoundShapeKey, s.EnteredShapeKey, shape, found)) {
    if (!found && ShapeFiles.Fault.empty()) FatalError("Error in SetupExistingPlanAndRoofFromShapes", "", 0);
    return false;
  }
  // Equal counts also keep the iterator below inside the list, since it moves on once for each
  // side the shape gives.
  if (shape.SideCount != CountListNodes(s.PlanSides))
    return Refuse("shape " + ShapeKeyText(shape.Key) + " now gives " + std::to_string(shape.SideCount) +
                  " sides and the design has " + std::to_string(CountListNodes(s.PlanSides)) +
                  ": the design's sides are kept as stored");
  // Freed only after all checks have passed, so a refused shape does not cost the design its ridge
  // definitions.
  FreeRidgeDefs(s.RidgeDefs);
  auto side = s.PlanSides.Nodes.begin();
  int16_t a = 0;
  for (std::size_t i = 0; i < shape.Records.size();) {
    const ShapeRecord& r = shape.Records[i];
    if (r.SideRecord) {
      ++a;
      std::size_t numbered = 0;
      std::vector<BowSide> sides = RecordSides(r, shape.Bows[i], numbered);
      for (std::size_t k = 0; k < sides.size(); ++k, ++side) RefreshSide(s, *side, r, k == numbered ? a : 0);
      ++i;
    } else if (r.RidgeDefRecord) {
      i = ReadRidgeDef(shape, i, s);
    } else {
      ++i;
    }
  }
  SetRoofShapeSide2PlanSide();
  if (s.RightToLeft) MirrorShape();
  return true;
}

// Works on freshly read definitions and must run once for them, since a second run would take plan
// side numbers for shape numbers. With a straight side, a bow A of 3 and a straight side, plan
// sides 1, 2 and 5 carry the shape numbers 1, 2 and 3, so a definition naming side 3 comes to name
// side 5.
void SetRoofShapeSide2PlanSide() {
  Structure& s = CurrentStructure();
  int32_t count = CountListNodes(s.PlanSides);
  if (!ChargeBlock(sizeof(int16_t), count)) FatalError("Out of memory in SetRoofShapeSide2PlanSide", "", count);
  // One element more than there are sides, so shape numbers from 1 can be used directly; numbers
  // no side carries stay 0.
  std::vector<int16_t> table(static_cast<std::size_t>(count) + 1, 0);
  for (const PlanSide& side : s.PlanSides.Nodes)
    if (side.RoofShapeSide > 0 && side.RoofShapeSide <= count)
      table[static_cast<std::size_t>(side.RoofShapeSide)] = side.OwnNumber;
  // A number outside the plan, or one no side carries, becomes 0.
  auto map = [&](int16_t k) -> int16_t { return k >= 1 && k <= count ? table[static_cast<std::size_t>(k)] : 0; };
  for (RidgeDef& def : s.RidgeDefs.Nodes) {
    def.FirstSide = map(def.FirstSide);
    def.SecondSide = map(def.SecondSide);
    for (LinkedList<RidgeRef>* list : {&def.FirstAlong, &def.SecondAlong, &def.FirstAcross, &def.SecondAcross})
      for (RidgeRef& ref : list->Nodes)
        if (ref.Kind == TermLength) ref.Number = map(ref.Number);
  }
  // Must give back the same size as was charged above.
  ReleaseCharge(static_cast<int64_t>(sizeof(int16_t)) * count);
}

// Turns the order of the dimension slots in use, so that slot k becomes slot m - k + 1. With m =
// 3, slots 1, 2 and 3 become 3, 2 and 1, in the flags as well as in the width and height terms of
// the ridge definitions. Length terms name sides and keep their numbers.
void MirrorShape() {
  Structure& s = CurrentStructure();
  // The highest slot flagged in any side's selection arrays of even index. Each scan stops at the
  // best found so far, and with no slot flagged there is nothing to turn.
  int m = 0;
  for (const PlanSide& side : s.PlanSides.Nodes)
    for (std::size_t array = 0; array < DimensionSelections; array += 2)
      for (int slot = DimensionSlots; slot > m; --slot)
        if (side.Selections[array][static_cast<std::size_t>(slot - 1)]) m = slot;
  if (m == 0) return;
  auto reverse = [m](SlotFlags& flags) { std::reverse(flags.begin(), flags.begin() + m); };
  reverse(s.ShapeCode);
  for (PlanSide& side : s.PlanSides.Nodes)
    for (SlotFlags& flags : side.Selections) reverse(flags);
  for (RidgeDef& def : s.RidgeDefs.Nodes)
    for (LinkedList<RidgeRef>* list : {&def.FirstAlong, &def.SecondAlong, &def.FirstAcross, &def.SecondAcross})
      for (RidgeRef& ref : list->Nodes)
        if (ref.Kind == TermWidth || ref.Kind == TermHeight) ref.Number = static_cast<int16_t>(m - ref.Number + 1);
}

// Makes one facet for each plan side, in the order of the sides, and drops the facets there were.
// Lengths and angles are copied, so a later change to a side does not reach its facet until this
// runs again.
void BuildRoofSegmentsFromSides() {
  Structure& s = CurrentStructure();
  FreeRoofSegmentList(s.RoofSegments);
  s.SegmentCount = s.SideCount;
  for (const PlanSide& side : s.PlanSides.Nodes) {
    RoofSegment& segment = NewRoofSegment(s.RoofSegments);
    segment.Length = side.Length;
    segment.Angle = side.Angle;
    segment.NotAFacetDefault = side.SegmentDefault;
    segment.NotRoofed = side.Raked;
    // A new facet lies over a single side, so both ends of its range name that side.
    segment.FirstPlanSide = side.OwnNumber;
    segment.SecondPlanSide = side.OwnNumber;
  }
  LinkRoofSegments(s.RoofSegments, s.SegmentCount);
}

// Puts the directory back to its default along with the fault, so a directory has to be set after
// this call.
void ShapeFileInit() { ShapeFiles = ShapeFileState{}; }

}  // namespace kelvor
