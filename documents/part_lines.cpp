/*
 * Turns parts list entries into fixed-column text lines and then works on those lines as text.
 * CutLines and PartsLines collect them through WalkPartEntries; MergeEqualLines and NumberLines
 * find quantities and numbers by column, so a field moved in a builder must also move in the calls
 * that read it. BuildPartLines runs this chain without merging and keeps sequence numbers with
 * their first piece numbers, for NodeValueByNumber and NamePiecesByNumber to look up. The walks
 * share one current entry, so a walk started inside another would move the outer one's place.
 */
#include "documents/part_lines.h"

#include <algorithm>
#include <utility>

#include "calc/partslist/parts_list.h"
#include "documents/entry_bytes.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "editors/views/elevation_side.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/report_toggles.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {

const std::string BoxDrawingCharacters =
    "\xB3\xB4\xB6\xBA\xBB\xBC\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCD\xCF\xD1\xD9\xDA";

namespace {

constexpr uint8_t CommandEscape = 25;

std::string Whole(double x, int width) { return RealToTextOrEmpty(x, width, 0); }

const SetupRecord* StockItemOf(const EntryBytes& e) {
  const int16_t n = e.Word(EntryStockItemAt);
  return n > 0 ? TableRecord(SetupTables.StockItems, n) : nullptr;
}

bool IsBarItem(const SetupRecord& item) { return GetFlagField(item, StockItemRec::F8); }

// Characters C + 1 to C + W of the line (blanks where the line is shorter).
std::string FieldAfter(const std::string& line, int32_t column, int32_t width) {
  std::string field;
  for (int32_t i = column; i < column + width; ++i)
    field += i >= 0 && i < static_cast<int32_t>(line.size()) ? line[static_cast<std::size_t>(i)] : ' ';
  return field;
}

void BlankFieldAfter(std::string& line, int32_t column, int32_t width) {
  for (int32_t i = column; i < column + width && i < static_cast<int32_t>(line.size()); ++i)
    if (i >= 0) line[static_cast<std::size_t>(i)] = ' ';
}

// Writes a number right-aligned in the field after Column, Width (nothing
// for 0).
void WriteNumberAfter(std::string& line, int32_t column, int32_t width, int64_t n) {
  // Padded to the full width, the number covers what stood in the field: 7 goes over an item
  // number 998 as two blanks and a 7.
  std::string text = Whole(static_cast<double>(n), width);
  if (!text.empty()) OverwriteAt(text, line, column + 1);
}

// The works order's page width while lines are built, the width in force
// put back after.
struct WorksOrderWidth {
  // Initialised before the constructor body runs, so it holds the width in force and not the new
  // one.
  int32_t Saved = Channel.LineWidth;
  WorksOrderWidth() { Channel.LineWidth = FixedBlocks.PaperLengths.Kinds[7 - 1].NormalWidth; }
  WorksOrderWidth(const WorksOrderWidth&) = delete;
  WorksOrderWidth& operator=(const WorksOrderWidth&) = delete;
  ~WorksOrderWidth() { Channel.LineWidth = Saved; }
};

// Calls Visit(entry, stock item) on each stock-item entry of the parts list
// that has a line: its item is a bar item (Bars) or not, and its item
// number is above 0.
template <typename Visit>
void WalkPartEntries(bool bars, Visit visit) {
  for (RewindBDList(); PartsListEntry* current = CurrentBDRecord(); NextBDRecord()) {
    const PartsListEntry entry = *current;
    const EntryBytes e(entry);
    const SetupRecord* item = e.Byte(EntryKindAt) == EntryStockItem ? StockItemOf(e) : nullptr;
    if (!item || IsBarItem(*item) != bars) continue;
    // Outside install mode an item number of 0 is not raised to 499, so the entry gets no line.
    const int32_t itemNo = PartItemNumber(entry);
    if (itemNo <= 0) continue;
    visit(entry, e, *item, itemNo);
  }
}

std::string PaneName(const PickList& list, int32_t n) { return PickItemName(list, n, " "); }

}  // namespace

std::string PositionLetters(int64_t n) {
  std::string letters;
  // The last letter comes out first, and the 1 taken off makes up for there being no letter for
  // zero: 52 gives Z (51 % 26 = 25), then 51 / 26 = 1 gives A, so "AZ".
  for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string PartPositionText(int32_t number, int endType) {
  std::string text;
  if (number < 0) {
    // Widened before the sign changes, as the lowest 32-bit number has no positive counterpart.
    text = PositionLetters(-static_cast<int64_t>(number));
    if (text.size() < 2) text.insert(text.begin(), ' ');
  } else {
    text = Whole(number, 2);
  }
  static const char* const ends[] = {" ", "T", "B", "L", "R"};
  if (endType >= 0 && endType <= 4) text += ends[endType];
  return text;
}

int32_t PartItemNumber(const PartsListEntry& entry) {
  const SetupRecord* item = StockItemOf(EntryBytes(entry));
  const int32_t n = item ? GetInt16Field(*item, StockItemRec::I1) : 0;
  return n == 0 && Env.InstallerMode ? 499 : n;
}

void WidthHeightNumber(const PartsListEntry& entry, int32_t& n, std::string& mark) {
  if (n <= 0) return;
  const std::string m = WidthHeightMark(entry);
  // Doubling lets the width and height pieces of one item sort next to each other yet apart: item
  // 12 gives 24 and 25. N is changed in place, so a second call on it would double it again.
  n = 2 * n + (m == "h" ? 1 : 0);
  mark = m;
}

void CutLine(const PartsListEntry& entry, std::string& line, int32_t itemNo, const std::string& code,
             const std::string& description, int32_t quantity, int32_t finish, bool showPosition) {
  const EntryBytes e(entry);
  int32_t n = itemNo;
  std::string mark;
  WidthHeightNumber(entry, n, mark);
  line = BlankBoxLine(ReportOptions.OuterLineStyle);
  OverwriteAt(Whole(n, 3), line, 2);
  OverwriteAt(code, line, 6);
  OverwriteAt(description.substr(0, 19), line, 17);
  OverwriteAt(Whole(quantity, 3), line, 37);
  OverwriteAt(Whole(e.Real(EntryCutLengthAt), 5) + mark, line, 41);
  OverwriteAt(GetFinishName(finish), line, 48);
  OverwriteAt(EndCutName(e.Byte(EntryFirstEndCutAt)), line, 57);
  if (OddAngle(e.Real(EntryFirstAngleAt))) OverwriteAt(RealToText(e.Real(EntryFirstAngleAt), 5, 1), line, 61);
  OverwriteAt(EndCutName(e.Byte(EntrySecondEndCutAt)), line, 67);
  if (OddAngle(e.Real(EntrySecondAngleAt))) OverwriteAt(RealToText(e.Real(EntrySecondAngleAt), 5, 1), line, 71);
  if (showPosition) OverwriteAt(PartPositionText(e.Word(EntryPositionAt), e.Byte(EntryEndTypeAt)), line, 77);
  // The tail: each part separated by a blank, so that different values can
  // never run together into the same text.
  const int blocks = std::clamp<int>(e.Word(EntryHoleBlocksAt), 0, 2);
  for (int i = 1; i <= blocks; ++i) line += " " + HolePositionsText(entry, i) + " " + HoleRunningText(entry, i);
  line += " " + e.Note(EntryNoteAt);
  for (int at : EntryCutDetailsAt) line += " " + RealToText(e.Real(at), 0, 0);
}

void CutLines(int32_t multiplier, bool showPositions, PickList& lines, PartLineFlags& flags) {
  FreePickList(lines);
  // Has to live through the walk: the lines are laid out on the width it sets, and the caller's
  // width returns when it goes out of scope.
  WorksOrderWidth width;
  WalkPartEntries(true, [&](const PartsListEntry& entry, const EntryBytes& e, const SetupRecord& item, int32_t no) {
    std::string line;
    CutLine(entry, line, no, GetTextField(item, StockItemRec::C2), GetTextField(item, StockItemRec::D),
            multiplier * e.Long(EntryQuantityAt), GetInt16Field(item, StockItemRec::I12), showPositions);
    AddPickLine(line, lines, e.Word(EntrySequenceAt));
    if (e.Word(EntryHoleBlocksAt) > 0) flags.HasHoles = true;
    if (e.Real(EntrySecondLengthAt) > 0) flags.HasSecondLength = true;
    if (WorksOrderNotes() && !e.Note(EntryNoteAt).empty()) flags.HasNotes = true;
    // The second length has its own flag above and does not count as a detail.
    for (int at : EntryCutDetailsAt)
      if (at != EntrySecondLengthAt && !RealEqual(e.Real(at), 0)) flags.HasDetails = true;
  });
}

void PartsLines(int32_t multiplier, bool showPositions, PickList& lines, bool& hasNotes) {
  FreePickList(lines);
  WorksOrderWidth width;
  WalkPartEntries(false, [&](const PartsListEntry&, const EntryBytes& e, const SetupRecord& item, int32_t no) {
    std::string line = BlankBoxLine(ReportOptions.OuterLineStyle);
    OverwriteAt(GetFinishName(GetInt16Field(item, StockItemRec::I12)), line, 68);
    OverwriteAt(GetTextField(item, StockItemRec::C2), line, 6);
    OverwriteAt(GetTextField(item, StockItemRec::D).substr(0, 47), line, 17);
    // Written after the description, whose 47 characters from 17 reach column 63, the first of
    // this field.
    OverwriteAt(Whole(static_cast<double>(multiplier) * e.Long(EntryQuantityAt), 4), line, 63);
    OverwriteAt(Whole(no, 3), line, 2);
    if (showPositions) OverwriteAt(PartPositionText(e.Word(EntryPositionAt), e.Byte(EntryEndTypeAt)), line, 77);
    AddPickLine(line, lines, e.Word(EntrySequenceAt));
    if (WorksOrderNotes() && !e.Note(EntryNoteAt).empty()) hasNotes = true;
  });
}

void BuildPartLines(int32_t multiplier, PickList& numbers, int32_t& counter) {
  FreePickList(numbers);
  PickList cut, parts;
  PartLineFlags flags;
  bool notes = false;
  CutLines(multiplier, false, cut, flags);
  PartsLines(multiplier, false, parts, notes);
  // Sorting comes first because numbers are given in list order. With quantities 2 and 1 from
  // counter 1 the cut lines get 1 and 3, and the parts go on from 4.
  SortPickList(cut, false, true);
  NumberLines(counter, cut, 1, 3, 36, 3);
  SortPickList(parts, false, true);
  NumberLines(counter, parts, 1, 3, 62, 4);
  numbers = std::move(cut);
  // Charge moves along with the nodes; parts is left at 0, so it no longer accounts for nodes it
  // has given up.
  numbers.Charge += std::exchange(parts.Charge, 0);
  numbers.Nodes.splice(numbers.Nodes.end(), parts.Nodes);
  FreePickTexts(numbers);
}

int32_t NodeValueByNumber(int32_t number, const PickList& numbers) {
  for (const PickListNode& node : numbers.Nodes)
    if (node.Value == number) return node.Id;
  return 0;
}

void NamePiecesByNumber(PickList& lines, int32_t after, const PickList& numbers, int32_t offset) {
  int32_t n = 0;
  for (PickListNode& node : lines.Nodes)
    if (++n > after) node.Name = Whole(NodeValueByNumber(node.Value - offset, numbers), 0);
}

void MergeEqualLines(PickList& lines, int32_t column, int32_t width) {
  if (column > 0)
    for (PickListNode& node : lines.Nodes) {
      if (!node.Text) continue;
      // With the quantity out of the text, lines that differ in it alone become equal and sort
      // side by side: 3 and 5 end as one line with 8. The id holds the quantity meanwhile.
      node.Id = TextToLong(FieldAfter(*node.Text, column, width));
      BlankFieldAfter(*node.Text, column, width);
    }
  SortPickList(lines, false, true);
  if (column <= 0) return;
  for (auto it = lines.Nodes.begin(); it != lines.Nodes.end(); ++it) {
    if (!it->Text) continue;
    int64_t sum = it->Id;
    auto next = std::next(it);
    // The node kept has its own value, and those of the erased nodes are lost. A list that must
    // still lead from every sequence number to a piece number, as in BuildPartLines, is therefore
    // numbered unmerged.
    while (next != lines.Nodes.end() && next->Text == it->Text) {
      sum += next->Id;
      next = EraseListNode(lines, next);
    }
    WriteNumberAfter(*it->Text, column, width, sum);
  }
}

void NumberLines(int32_t& counter, PickList& lines, int32_t numberColumn, int32_t numberWidth, int32_t stepColumn,
                 int32_t stepWidth) {
  if (numberColumn <= 0) return;
  for (PickListNode& node : lines.Nodes) {
    if (!node.Text || node.Text->empty()) continue;
    // From 5 with a quantity of 3 this line gets 5 and the next one 8. Lines without text were
    // passed over above and use no number.
    int32_t step = stepColumn <= 0 ? 1 : TextToLong(FieldAfter(*node.Text, stepColumn, stepWidth));
    if (step == 0) step = 1;
    node.Id = counter;
    WriteNumberAfter(*node.Text, numberColumn, numberWidth, counter);
    counter += step;
  }
}

void CutLinesToWidth(PickList& lines) {
  // A negative width cast to size_t would be huge and cut nothing, so it counts as 0. Cut after
  // merging, since the tail that keeps different pieces apart goes too.
  const std::size_t width = static_cast<std::size_t>(std::max(Channel.LineWidth, 0));
  for (PickListNode& node : lines.Nodes)
    if (node.Text && node.Text->size() > width) node.Text->resize(width);
}

void EntryTemplateLines(int32_t multiplier, PickList& lines, const LabelDataRecord& data, int32_t code,
                        const std::string& groupLine, const std::string& bodyLine, int32_t quantityColumn) {
  const PartsListEntry* current = CurrentBDRecord();
  if (!current) return;
  const PartsListEntry entry = *current;
  const EntryBytes e(entry);
  // Without a quantity column the text is repeated per piece: multiplier 2 and quantity 3 give six
  // equal lines, expanded just once.
  const int64_t count = quantityColumn > 0 ? 1 : static_cast<int64_t>(multiplier) * e.Long(EntryQuantityAt);
  std::string line;
  int32_t counter = 0;
  bool found = false;
  ExpandTemplateLine(data, &entry, multiplier, line, Whole(code, 3) + groupLine + bodyLine, FieldDirect, counter,
                     found);
  for (int64_t i = 0; i < count; ++i) AddPickLine(line, lines, e.Word(EntrySequenceAt));
}

std::string GlassUnitText(const PartsListEntry& entry) {
  const EntryBytes e(entry);
  const SetupNameLists& names = SetupTables.Names;
  std::string text = PickItemName(names.UnitTypes, e.Word(GlassUnitTypeAt), "");
  const uint8_t shape = e.Byte(GlassShapeAt);
  if (shape == 1) text += "/OBLIQUE";
  if (shape == 2) text += "/SHAPED";
  // One glass type stands for both panes, the one with the higher number: 2 inside and 5 outside
  // names 5.
  text += "/" + PaneName(names.GlassTypes, std::max(e.Word(GlassInnerTypeAt), e.Word(GlassOuterTypeAt)));
  if (e.Byte(GlassObscureAt) == 1) text += "/OBSCURE";
  text += "/" + PaneName(names.GlassStyles, e.Word(GlassStyleAt));
  text += "/" + PaneName(names.Spacers, e.Word(GlassSpacerAt));
  return text;
}

void FindGlassEntry(int32_t unit, int pane, bool& laterUnit) {
  // A later unit anywhere in the list counts, also one after the entry
  // found: the units' walk must not stop before the list's last unit. The
  // unit number is minus the position word (the component), the pane the
  // glass entry's present byte.
  laterUnit = false;
  for (RewindBDList(); PartsListEntry* current = CurrentBDRecord(); NextBDRecord())
    if (current->Kind == EntryGlassPane && -current->Component > unit) laterUnit = true;
  // This walk has to come last: its early return leaves the found entry current, and the walk
  // above would move on from it.
  for (RewindBDList(); PartsListEntry* current = CurrentBDRecord(); NextBDRecord())
    if (current->Kind == EntryGlassPane && -current->Component == unit && current->Glass.Present == pane) return;
}

void CleanReportLine(std::string& line) {
  if (ReportOptions.InnerLineStyle == 0) line = BlankCharSet(line);
  UnderscoresToBlanks(line);
}

void StepFilter(uint16_t& flags, bool base, bool sideJunctions, bool window, bool roof, bool common) {
  const auto clear = [&](bool on, uint16_t bit) {
    // Bits are just cleared, so a switch that is on cannot add a step missing from Flags.
    if (!on) flags = static_cast<uint16_t>(flags & ~bit);
  };
  clear(base, StepBase);
  clear(sideJunctions, StepJunctions);
  clear(window, StepWindow);
  clear(roof, StepRoof);
  clear(common, StepCommon);
}

void SelectGlassSupplier(int32_t& supplier) {
  // Cleared first, or an Escape left from before would end the routine even when no list is shown.
  Keyboard.CommandCode = 0;
  int32_t choice = 1;
  PickList& suppliers = TextLists.GlassSuppliers;
  if (CountListNodes(suppliers) > 1) SelectFromList("SELECT GLASS SUPPLIER", 10, suppliers, choice);
  if (Keyboard.CommandCode == CommandEscape) return;
  if (const PickListNode* node = GetListNode(suppliers, choice)) supplier = node->Value;
}

}  // namespace kelvor
