/*
 * Runs four setup screens over window component records, each described by a SetupComponent that
 * is handed to RunSetupComponent. Reinforcing and bay poles rely on their line tables, while
 * hinges and furniture add load and store steps for the either-or pairs, which take two form lines
 * but are kept as one flag and one code. Loading fills the plain lines and then the pairs; storing
 * writes both, checks pairs and ranges, and copies the item links last. The pair and range tables
 * hold form line numbers counted from 1, so they must follow the order of the line tables.
 */
#include "setupscreens/hinge_furniture_setups.h"

#include <array>
#include <span>

#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

// An either-or pair on the form: its all flag's offset and its first line.
struct PairLines {
  // Offset of the all flag in the record; the code byte sits at Offset + 1.
  int Offset;
  // The second choice is taken to be on the very next form line.
  int FirstLine;
};
// A range on the form: its low and high lines.
struct RangeLines {
  // Form line numbers, not record offsets, because the check compares what stands on the form.
  int Low;
  int High;
};

// The hinge and furniture forms end with their two item-link lines.
constexpr int LinkLineCount = 2;

void LoadPairs(SetupScreenRec& rec, const SetupRecord& record, std::span<const PairLines> pairs) {
  for (const PairLines& pair : pairs)
    for (int line = 1; line <= 2; ++line)
      if (FormLine* form = GetListNode(rec.FormLines, pair.FirstLine + line - 1))
        form->Text = BoolToYN(MatchOrAll(record, pair.Offset, line));
}

// Every line is written (the pairs too) before the checks: a pair answered
// N, N is refused at its first line, the later pair winning; then each
// range whose high end is below its low, in the order given. Only a record
// that passes gets its item links. A new record is only checked.
int StorePaired(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupList list,
                std::span<const PairLines> pairs, std::span<const RangeLines> ranges, std::array<int, 2> links) {
  // The link lines are left off because their lists are copied only after the checks below, so
  // links must stay the last LinkLineCount entries of the table.
  int bad = StoreScreenLines(rec, lines.first(lines.size() - LinkLineCount), list, rec.CurrentRecord);
  if (bad != 0) return bad;
  // Null when only checking, so the same checks run below without a record to write.
  SetupRecord* record = rec.CheckOnly ? nullptr : TableRecord(*SetupListOf(list).Table, rec.CurrentRecord);
  int pairBad = 0;
  for (const PairLines& pair : pairs) {
    bool first = YNToBool(LineText(rec, pair.FirstLine));
    bool second = YNToBool(LineText(rec, pair.FirstLine + 1));
    if (record) SetEitherPair(*record, pair.Offset, first, second);
    if (!first && !second) pairBad = pair.FirstLine;
  }
  if (pairBad != 0) return pairBad;
  // Equal ends pass: 600 to 600 is accepted, while 600 to 599 returns the low line.
  for (const RangeLines& range : ranges)
    if (LineLong(rec, range.High) < LineLong(rec, range.Low)) return range.Low;
  // SubLists[i] goes to links[i], so the offsets must be given in the order of the link lines.
  // While Restoring, the record's lists are left alone.
  if (record && !rec.Restoring)
    for (std::size_t i = 0; i < links.size(); ++i)
      CopySubList(ListAt(*record, *SetupListOf(list).Layout, links[i]), rec.SubLists[i]);
  return 0;
}

// The hinge: its name, the three ranges (width plus height, width,
// height), finish and lock type, the two pairs and two item-link lists.
const std::array<ScreenLine, 15> HingeLines = {{
    {LineKind::Name},
    {LineKind::Int32, HingeRec::N4, 0, true},
    {LineKind::Int32, HingeRec::N5, 0, true},
    {LineKind::Int32, HingeRec::N6, 0, true},
    {LineKind::Int32, HingeRec::N7, 0, true},
    {LineKind::Int32, HingeRec::N2, 0, true},
    {LineKind::Int32, HingeRec::N3, 0, true},
    ReferenceLine(HingeRec::ItemFinish, SetupList::Finishes, true),
    ReferenceLine(HingeRec::LockType, SetupList::LockTypes),
    {LineKind::Shown},
    {LineKind::Shown},
    {LineKind::Shown},
    {LineKind::Shown},
    {LineKind::Links, HingeRec::L1},
    {LineKind::Links, HingeRec::L2},
}};
const std::array<PairLines, 2> HingePairs = {{{HingeRec::G1, 10}, {HingeRec::G3, 12}}};
const std::array<RangeLines, 3> HingeRanges = {{{2, 3}, {4, 5}, {6, 7}}};

// The plain lines come from the component loader, the pair lines from the flag and code bytes.
// CurrentRecord must name an existing hinge.
void LoadHinge(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  LoadPairs(rec, *TableRecord(SetupTables.Hinges, rec.CurrentRecord), HingePairs);
}

// Returns 0, or the number of the refused line. L1 and L2 stand in the same order as the last two
// entries of HingeLines.
int StoreHinge(SetupScreenRec& rec) {
  return StorePaired(rec, HingeLines, SetupList::Hinges, HingePairs, HingeRanges, {HingeRec::L1, HingeRec::L2});
}

std::string HingeGotoLine(int32_t n) {
  const SetupRecord& rec = *TableRecord(SetupTables.Hinges, n);
  using namespace HingeRec;
  return RangesGotoLine(PickItemName(SetupTables.Names.Hinges, n, ""), GetInt32Field(rec, N4), GetInt32Field(rec, N5),
                        GetInt32Field(rec, N6), GetInt32Field(rec, N7));
}

int16_t HingeGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "HINGE GOTO", CountSetupRecords(SetupList::Hinges), HingeGotoLine);
}

// The furniture: its name, the sash width and height ranges, lock type,
// finish, number and flag, the two pairs and two item-link lists.
const std::array<ScreenLine, 15> FurnitureLines = {{
    {LineKind::Name},
    {LineKind::Int32, FurnitureRec::N2, 0, true},
    {LineKind::Int32, FurnitureRec::N3, 0, true},
    {LineKind::Int32, FurnitureRec::N4, 0, true},
    {LineKind::Int32, FurnitureRec::N5, 0, true},
    ReferenceLine(FurnitureRec::ItemFinish, SetupList::Finishes, true),
    ReferenceLine(FurnitureRec::LockType, SetupList::LockTypes),
    {LineKind::Int16, FurnitureRec::FurnNumber, 0, true},
    {LineKind::Flag, FurnitureRec::G1},
    {LineKind::Shown},
    {LineKind::Shown},
    {LineKind::Shown},
    {LineKind::Shown},
    {LineKind::Links, FurnitureRec::L1},
    {LineKind::Links, FurnitureRec::L2},
}};
const std::array<PairLines, 2> FurniturePairs = {{{FurnitureRec::G2, 10}, {FurnitureRec::G4, 12}}};
const std::array<RangeLines, 2> FurnitureRanges = {{{2, 3}, {4, 5}}};

void LoadFurniture(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  LoadPairs(rec, *TableRecord(SetupTables.Furniture, rec.CurrentRecord), FurniturePairs);
}

int StoreFurniture(SetupScreenRec& rec) {
  return StorePaired(rec, FurnitureLines, SetupList::Furniture, FurniturePairs, FurnitureRanges,
                     {FurnitureRec::L1, FurnitureRec::L2});
}

// Unlike the hinge's line, this one shows both of the record's ranges in full.
std::string FurnitureGotoLine(int32_t n) {
  const SetupRecord& rec = *TableRecord(SetupTables.Furniture, n);
  using namespace FurnitureRec;
  return RangesGotoLine(PickItemName(SetupTables.Names.Furniture, n, ""), GetInt32Field(rec, N2),
                        GetInt32Field(rec, N3), GetInt32Field(rec, N4), GetInt32Field(rec, N5));
}

int16_t FurnitureGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "FURNITURE GOTO", CountSetupRecords(SetupList::Furniture), FurnitureGotoLine);
}

const std::array<FieldPicker, 2> FinishAndLockPickers = {PickItemFinish, PickLockType};

// A bay pole's angle range ends no lower than it starts.
bool AngleEndAllowed(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 3));
}

// The bay pole: its name and key (both required), the angle range, the
// end-kind and head-slope flags, its reinforcing and the pivots of its two
// sides, the mark's shape and the hand, and two item-link lists.
const std::array<ScreenLine, 16> BayPoleLines = {{
    {LineKind::Name, 0, 0, false, SetupList::Suppliers, NotEmpty},
    {LineKind::Key, 0, 0, false, SetupList::Suppliers, NotEmpty},
    {LineKind::Real, BayPoleRec::R1, 0, true},
    {LineKind::Real, BayPoleRec::R2, 0, true, SetupList::Suppliers, AngleEndAllowed},
    {LineKind::Flag, BayPoleRec::G3},
    {LineKind::Flag, BayPoleRec::G4},
    {LineKind::Flag, BayPoleRec::G5},
    {LineKind::Flag, BayPoleRec::G2},
    {LineKind::Flag, BayPoleRec::G1},
    ReferenceLine(BayPoleRec::PoleReinforcing, SetupList::Reinforcing),
    ReferenceLine(BayPoleRec::Pivot1, SetupList::Pivots),
    ReferenceLine(BayPoleRec::Pivot2, SetupList::Pivots),
    {LineKind::Flag, BayPoleRec::G6},
    {LineKind::Flag, BayPoleRec::G7},
    {LineKind::Links, BayPoleRec::L1},
    {LineKind::Links, BayPoleRec::L2},
}};
const std::array<FieldPicker, 3> BayPolePickers = {PickReinforcing, PickPivot, PickPivot};

std::string BayPoleGotoLine(int32_t n) {
  const SetupRecord& rec = *TableRecord(SetupTables.BayPoles, n);
  return PadRight(PickItemName(SetupTables.Names.BayPoles, n, ""), 15) +
         RealToText(GetRealField(rec, BayPoleRec::R1), 7, 0) + " to" +
         RealToText(GetRealField(rec, BayPoleRec::R2), 7, 0) + " Degrees";
}

int16_t BayPoleGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "BAY-POLE GOTO", CountSetupRecords(SetupList::BayPoles), BayPoleGotoLine);
}

// The reinforcing: its name (required), the two ranges, its value and flag
// and its item links. The four settings the screen does not show start as
// 1, 0, 1, 0.
const std::array<ScreenLine, 8> ReinforcingLines = {{
    {LineKind::Name, 0, 0, false, SetupList::Suppliers, NotEmpty},
    {LineKind::Int32, ReinforcingRec::N4, 0, true},
    {LineKind::Int32, ReinforcingRec::N5, 0, true},
    {LineKind::Int32, ReinforcingRec::N2, 0, true},
    {LineKind::Int32, ReinforcingRec::N3, 0, true},
    {LineKind::Real, ReinforcingRec::R1},
    {LineKind::Flag, ReinforcingRec::G5},
    {LineKind::Links, ReinforcingRec::L1},
}};

int16_t NewReinforcing(SetupScreenRec& rec) {
  NewComponentRecord(rec);
  // The count is taken after the addition, so this relies on the new record being the last in the
  // table.
  SetupRecord& added = *TableRecord(SetupTables.Reinforcing, CountTableRecords(SetupTables.Reinforcing));
  using namespace ReinforcingRec;
  SetInt16Field(added, GroupLink, 0);
  // None of these four has a line in ReinforcingLines, so their starting values cannot be changed
  // from this screen.
  SetFlagField(added, G1, true);
  SetFlagField(added, G2, false);
  SetFlagField(added, G3, true);
  SetFlagField(added, G4, false);
  return 0;
}

}  // namespace

// The code counts only while the all flag is off: code 1 gives Y, N and code 0 gives N, Y. With
// the flag on, both lines are Y whatever the code.
bool MatchOrAll(const SetupRecord& rec, int offset, int line) {
  if (GetFlagField(rec, offset)) return true;
  return GetByteField(rec, offset + 1) == (line == 1 ? 1 : 0);
}

// Y, Y stores the flag on and code 0; Y, N the flag off and code 1; N, Y the flag off and code 0.
// N, N gives the same bytes as N, Y and would read back as that, so StorePaired has to refuse it.
void SetEitherPair(SetupRecord& rec, int offset, bool first, bool second) {
  SetFlagField(rec, offset, first && second);
  SetByteField(rec, offset + 1, first && !second ? 1 : 0);
}

// No separator is written between the two ranges, so any gap there comes from the width of the
// third number.
std::string RangesGotoLine(const std::string& key, int32_t low1, int32_t high1, int32_t low2, int32_t high2) {
  return PadRight(key, 15) + RealToText(low1, 7, 0) + "mm to" + RealToText(high1, 7, 0) + "mm" +
         RealToText(low2, 7, 0) + "mm to" + RealToText(high2, 7, 0) + "mm";
}

// Only New is replaced, for the settings with no line on the form; the line table covers the rest.
bool ReinforcingSetups() {
  static const SetupComponent reinforcing{.Title = "REINFORCING SETUPS",
                                          .GotoTitle = "REINFORCING GOTO",
                                          .List = SetupList::Reinforcing,
                                          .Form = 504,
                                          .Slot = ReinforcingSlot,
                                          .Lines = ReinforcingLines,
                                          .Groups = true,
                                          .New = NewReinforcing};
  RunSetupComponent(reinforcing);
  return false;
}

// BayPoleGoto passes the list's title itself, so no GotoTitle is set. The angle rule is a check in
// the line table and needs no Store of its own.
bool BayPoleSetups() {
  static const SetupComponent poles{.Title = "BAYPOLE SETUPS",
                                    .List = SetupList::BayPoles,
                                    .Form = 503,
                                    .Slot = BayPoleSlot,
                                    .Lines = BayPoleLines,
                                    .Pickers = BayPolePickers,
                                    .Groups = true,
                                    .Goto = BayPoleGoto};
  RunSetupComponent(poles);
  return false;
}

// Load and Store belong together: one fills the Shown lines of the pairs and the other writes them
// back.
bool FurnitureSetups() {
  static const SetupComponent furniture{.Title = "FURNITURE SETUPS",
                                        .List = SetupList::Furniture,
                                        .Form = 500,
                                        .InstallKeyBar = RecordKeyBar,
                                        .Slot = FurnitureSlot,
                                        .Lines = FurnitureLines,
                                        .Pickers = FinishAndLockPickers,
                                        .DeleteAlways = true,
                                        .Groups = true,
                                        .Goto = FurnitureGoto,
                                        .Load = LoadFurniture,
                                        .Store = StoreFurniture};
  RunSetupComponent(furniture);
  return false;
}

// Pairs and ranges go through the same helpers as furniture, so a change to LoadPairs or
// StorePaired affects both screens.
bool HingeSetups() {
  static const SetupComponent hinges{.Title = "HINGE SETUPS",
                                     .List = SetupList::Hinges,
                                     .Form = 192,
                                     .InstallKeyBar = RecordKeyBar,
                                     .Slot = HingeSlot,
                                     .Lines = HingeLines,
                                     .Pickers = FinishAndLockPickers,
                                     .DeleteAlways = true,
                                     .Groups = true,
                                     .Goto = HingeGoto,
                                     .Load = LoadHinge,
                                     .Store = StoreHinge};
  RunSetupComponent(hinges);
  return false;
}

}  // namespace kelvor
