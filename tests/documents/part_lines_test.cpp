// The part lines of the production documents, built from a parts list of
// demo stock items given item numbers: position texts, width and height
// pieces, the cutting line's columns and tail, piece numbers, merging and
// numbering, the glass texts and the clean-up of template lines.
#include <gtest/gtest.h>

#include "calc/partslist/parts_list.h"
#include "documents/part_lines.h"
#include "documents/report_run.h"
#include "editors/views/elevation_side.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

using test::Columns;

std::string Times(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

TEST(PartPositionTextTest, NumbersAndLettersWithTheirEnds) {
  struct Case {
    int32_t Number;
    int EndType;
    const char* Text;
  };
  const Case cases[] = {
      {12, 3, "12L"},  {7, 0, " 7 "},   {0, 1, "T"},      {0, 0, " "},     {99, 4, "99R"},  {5, 9, " 5"},
      {-1, 5, " A"},   {-26, 2, " ZB"}, {-27, 2, "AAB"},  {-28, 0, "AB "}, {-53, 0, "BA "}, {-702, 1, "ZZT"},
      {-703, 0, "AAA "}, {-704, 0, "AAB "}, {-18278, 0, "ZZZ "}, {-18279, 0, "AAAA "},
  };
  for (const Case& c : cases) EXPECT_EQ(PartPositionText(c.Number, c.EndType), c.Text) << c.Number;
}

class PartLinesTest : public test::DocumentTest {
 protected:
  int32_t Bar = 1;    // the demo's first bar item, item number 14 here
  int32_t Other = 0;  // the first item that is not a bar, item number 5
  EntryChain Chain;

  void SetUp() override {
    test::DocumentTest::SetUp();
    for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n)
      if (!GetFlagField(*TableRecord(SetupTables.StockItems, n), StockItemRec::F8)) {
        Other = n;
        break;
      }
    ASSERT_GT(Other, 0);
    ASSERT_TRUE(GetFlagField(*TableRecord(SetupTables.StockItems, Bar), StockItemRec::F8));
    SetInt16Field(*TableRecord(SetupTables.StockItems, Bar), StockItemRec::I1, 14);
    SetInt16Field(*TableRecord(SetupTables.StockItems, Other), StockItemRec::I1, 5);
    // The works order's page: 80 columns.
    FixedBlocks.PaperLengths.Kinds[6].NormalWidth = 80;
    Channel.LineWidth = 132;
    ClearBDList();
  }
  void TearDown() override {
    FreeListNodes(Chain);
    ClearBDList();
    test::DocumentTest::TearDown();
  }

  static std::string Code(int32_t item) { return GetTextField(*TableRecord(SetupTables.StockItems, item), StockItemRec::C2); }
  static std::string Description(int32_t item) {
    return GetTextField(*TableRecord(SetupTables.StockItems, item), StockItemRec::D);
  }

  // A piece of Item in the chain: its quantity, width (1) or height (2),
  // cut length.
  PartsListEntry& Piece(int32_t item, int32_t quantity, int16_t widthHeight, double length) {
    PartsListEntry& e = NewChainEntry(Chain);
    e.Kind = EntryStockItem;
    e.StockItem = static_cast<int16_t>(item);
    e.Quantity = quantity;
    e.Stock.Reference = widthHeight;
    e.Stock.CutLength = length;
    return e;
  }
};

TEST_F(PartLinesTest, WidthPiecesNumberTwiceTheirItemAndHeightPiecesOneMore) {
  struct Case {
    int16_t WidthHeight;
    int32_t N;
    const char* Mark;
  };
  for (const Case& c : {Case{1, 28, "w"}, Case{2, 29, "h"}, Case{0, 28, ""}}) {
    PartsListEntry e;
    e.Stock.Reference = c.WidthHeight;
    int32_t n = 14;
    std::string mark = "?";
    WidthHeightNumber(e, n, mark);
    EXPECT_EQ(n, c.N);
    EXPECT_EQ(mark, c.Mark);
  }
  PartsListEntry e;
  int32_t n = 0;
  std::string mark = "kept";
  WidthHeightNumber(e, n, mark);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(mark, "kept");
}

TEST_F(PartLinesTest, TheCuttingLineHasItsColumnsAndATailOfItsDetails) {
  PartsListEntry& e = Piece(Bar, 3, 1, 1234.4);
  e.Component = 12;
  e.FlagByte = 3;
  e.Stock.EndCode1 = 2;
  e.Stock.EndAngle1 = 67.5;
  e.Stock.EndCode2 = 1;
  e.Stock.EndAngle2 = 90;
  e.Stock.Girth = 20;    // byte 85
  e.Stock.Extra5 = 7;    // byte 97
  e.Stock.Note = "SLOT";
  e.HoleBlockCount = 1;
  e.Holes[0].Count = 2;
  e.Holes[0].Values = {150, 400};
  Channel.LineWidth = 80;
  std::string line;
  CutLine(e, line, 14, "CODE-1", "A DESCRIPTION LONGER THAN NINETEEN", 6, 1, true);
  ASSERT_EQ(line.size() > 80, true);
  const std::string visible = line.substr(0, 80);
  EXPECT_EQ(Columns(visible, 1, 1), "\xBA");
  EXPECT_EQ(Columns(visible, 2, 4), " 28");
  EXPECT_EQ(Columns(visible, 6, 11), "CODE-1");
  EXPECT_EQ(Columns(visible, 17, 35), "A DESCRIPTION LONGE");
  EXPECT_EQ(Columns(visible, 37, 39), "  6");
  EXPECT_EQ(Columns(visible, 41, 46), " 1234w");
  ASSERT_LE(GetFinishName(1).size(), 9u);
  EXPECT_EQ(Columns(visible, 48, 56), GetFinishName(1) + Times(9 - static_cast<int>(GetFinishName(1).size()), ' '));
  EXPECT_EQ(Columns(visible, 57, 65), "M    67.5");
  EXPECT_EQ(Columns(visible, 67, 75), "N        ");  // a square end has no angle
  EXPECT_EQ(Columns(visible, 77, 80), "12L\xBA");
  // The tail: the holes, their running totals, the note, then the seven
  // cut details, each apart from the next.
  EXPECT_EQ(line.substr(80), " 150 400 150 550 SLOT 20 7 0 0 0 0 0");
}

// Pieces are numbered by their sorted lines: the width piece of item 14
// (28) before its height piece (29), each taking as many numbers as it has
// pieces, then the other parts.
TEST_F(PartLinesTest, PieceNumbersFollowTheSortedLinesAndTheirQuantities) {
  Piece(Other, 2, 0, 0);         // sequence 1
  Piece(Bar, 1, 2, 900);         // 2: the height piece
  Piece(Bar, 3, 1, 1200);        // 3: the width piece
  Piece(Bar, 1, 1, 1200).StockItem = 0;  // 4: no stock item
  AppendBDChain(Chain);
  PickList numbers;
  int32_t counter = 10;
  BuildPartLines(2, numbers, counter);
  EXPECT_EQ(NodeValueByNumber(3, numbers), 10);  // 6 pieces: 10 to 15
  EXPECT_EQ(NodeValueByNumber(2, numbers), 16);  // 2 pieces
  EXPECT_EQ(NodeValueByNumber(1, numbers), 18);  // 4 parts
  EXPECT_EQ(NodeValueByNumber(4, numbers), 0);
  EXPECT_EQ(counter, 22);
  EXPECT_EQ(CountListNodes(numbers), 3);
  for (const PickListNode& node : numbers.Nodes) EXPECT_FALSE(node.Text.has_value());
  // The profile labels name their lines by piece number.
  PickList lines;
  for (int32_t seq : {3, 1, 9}) AddPickItem("", lines, seq + 100, true);
  NamePiecesByNumber(lines, 1, numbers, 100);
  EXPECT_EQ(GetListNode(lines, 1)->Name.str(), "");
  EXPECT_EQ(GetListNode(lines, 2)->Name.str(), "18");
  EXPECT_EQ(GetListNode(lines, 3)->Name.str(), "");
  FreePickList(lines);
  FreePickList(numbers);
}

TEST_F(PartLinesTest, TheLineBuildersTakeBarsAndOtherPartsApartAndReportWhatTheyMet) {
  Piece(Bar, 2, 1, 1200).HoleBlockCount = 1;
  Piece(Other, 4, 0, 0).Stock.Note = "FIX WITH SCREWS";
  Piece(Bar, 1, 0, 600).Stock.Extra3 = 15;  // a cut detail at byte 133
  PartsListEntry& pane = NewChainEntry(Chain);
  pane.Kind = EntryGlassPane;
  AppendBDChain(Chain);
  PickList cut, parts;
  PartLineFlags flags;
  bool notes = false;
  CutLines(3, false, cut, flags);
  PartsLines(3, true, parts, notes);
  ASSERT_EQ(CountListNodes(cut), 2);
  ASSERT_EQ(CountListNodes(parts), 1);
  EXPECT_TRUE(flags.HasHoles);
  EXPECT_TRUE(flags.HasDetails);
  EXPECT_FALSE(flags.HasSecondLength);
  EXPECT_FALSE(flags.HasNotes);
  EXPECT_TRUE(notes);  // the works order's notes are on
  EXPECT_EQ(GetListNode(cut, 1)->Value, 1);
  EXPECT_EQ(Columns(*GetListNode(cut, 1)->Text, 37, 39), "  6");
  // The parts line: item 5, its code and description, 3 x 4, its position.
  const std::string& p = *GetListNode(parts, 1)->Text;
  EXPECT_EQ(p.size(), 80u);
  EXPECT_EQ(Columns(p, 2, 4), "  5");
  EXPECT_EQ(Columns(p, 6, 5 + static_cast<int>(Code(Other).size())), Code(Other));
  EXPECT_EQ(Columns(p, 17, 62), Description(Other).substr(0, 46) + Times(46 - static_cast<int>(std::min<std::size_t>(Description(Other).size(), 46)), ' '));
  EXPECT_EQ(Columns(p, 63, 66), "  12");
  EXPECT_EQ(Columns(p, 77, 78), "  ");
  // The width in force is put back.
  EXPECT_EQ(Channel.LineWidth, 132);
  FreePickList(cut);
  FreePickList(parts);
}

// Merging sums the quantity field of equal lines; lines that differ only
// in their tail, however far past the printed columns, stay apart.
TEST_F(PartLinesTest, EqualLinesMergeAndLinesDifferingPastColumn255StayApart) {
  for (int n = 0; n < 3; ++n) {
    PartsListEntry& e = Piece(Bar, n == 1 ? 2 : 1, 1, 1200);
    e.HoleBlockCount = 2;
    for (HoleBlock& h : e.Holes) {
      h.Count = 19;
      h.Values.fill(12345);
    }
    // The third piece differs in its last hole only.
    if (n == 2) e.Holes[1].Values[18] = 12346;
  }
  AppendBDChain(Chain);
  PickList cut;
  PartLineFlags flags;
  CutLines(1, false, cut, flags);
  ASSERT_EQ(CountListNodes(cut), 3);
  const std::string& first = *GetListNode(cut, 1)->Text;
  const std::string& third = *GetListNode(cut, 3)->Text;
  ASSERT_GT(first.size(), 300u);
  const std::size_t differ = std::mismatch(first.begin(), first.end(), third.begin()).first - first.begin();
  EXPECT_GT(differ, 255u);
  MergeEqualLines(cut, 36, 3);
  ASSERT_EQ(CountListNodes(cut), 2);
  // 1 + 2 pieces merged; the third alone.
  std::vector<std::string> quantities;
  for (const PickListNode& node : cut.Nodes) quantities.push_back(Columns(*node.Text, 37, 39));
  std::sort(quantities.begin(), quantities.end());
  EXPECT_EQ(quantities, (std::vector<std::string>{"  1", "  3"}));
  CutLinesToWidth(cut);
  Channel.LineWidth = 80;
  CutLinesToWidth(cut);
  for (const PickListNode& node : cut.Nodes) EXPECT_EQ(node.Text->size(), 80u);
  FreePickList(cut);
}

TEST_F(PartLinesTest, MergingAndNumberingWorkOnTheirFields) {
  PickList lines;
  for (const char* text : {"|B  2|", "|A  4|", "|B  5|", "|C   |", "|A   |"}) AddPickItem(text, lines, 1, false);
  MergeEqualLines(lines, 2, 3);
  std::vector<std::string> texts;
  for (const PickListNode& node : lines.Nodes) texts.push_back(*node.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"|A  4|", "|B  7|", "|C   |"}));
  // No number column: nothing numbered. Numbered from 8 in the field after
  // column 1 (character 2), stepping by the quantity in the field after 2,
  // by 1 for a blank one.
  int32_t counter = 8;
  NumberLines(counter, lines, 0, 2, 2, 3);
  EXPECT_EQ(counter, 8);
  NumberLines(counter, lines, 1, 1, 2, 3);
  EXPECT_EQ(counter, 20);  // 8 + 4 + 7 + 1
  texts.clear();
  std::vector<int32_t> ids;
  for (const PickListNode& node : lines.Nodes) {
    texts.push_back(*node.Text);
    ids.push_back(node.Id);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"|8  4|", "|12 7|", "|19  |"}));
  EXPECT_EQ(ids, (std::vector<int32_t>{8, 12, 19}));
  // Without a step column: 1, 2, 3.
  counter = 1;
  NumberLines(counter, lines, 5, 1, 0, 0);
  EXPECT_EQ(counter, 4);
  FreePickList(lines);
}

TEST_F(PartLinesTest, TheGlassUnitTextAndTheGlassEntriesOfAUnit) {
  PartsListEntry pane;
  pane.Kind = EntryGlassPane;
  pane.Glass.Words = {1, 1, 0, 2, 0, 0, 0};
  pane.Glass.ShapeClass = 2;  // shaped
  pane.Glass.SizeClass = 1;   // obscure
  const SetupNameLists& names = SetupTables.Names;
  EXPECT_EQ(GlassUnitText(pane), PickItemName(names.UnitTypes, 1, "") + "/SHAPED/" +
                                     PickItemName(names.GlassTypes, 2, "") + "/OBSCURE/ / ");
  pane.Glass.Words[0] = 0;
  pane.Glass.Words[6] = 999;
  pane.Glass.ShapeClass = 1;
  pane.Glass.SizeClass = 0;
  EXPECT_EQ(GlassUnitText(pane), "/OBLIQUE/" + PickItemName(names.GlassTypes, 2, "") + "/ /ERROR");

  // Units 1 and 2: the inner pane of unit 1 found after its outer pane, a
  // later unit met on the way.
  const int16_t units[][2] = {{1, 1}, {2, 1}, {1, 0}, {2, 0}};
  for (const auto& u : units) {
    PartsListEntry& e = NewChainEntry(Chain);
    e.Kind = EntryGlassPane;
    e.Component = static_cast<int16_t>(-u[0]);
    e.Glass.Present = static_cast<uint8_t>(u[1]);
  }
  AppendBDChain(Chain);
  bool later = false;
  FindGlassEntry(1, 0, later);
  ASSERT_NE(CurrentBDRecord(), nullptr);
  EXPECT_EQ(CurrentBDRecord()->Sequence, 3);
  EXPECT_TRUE(later);
  FindGlassEntry(2, 0, later);
  EXPECT_EQ(CurrentBDRecord()->Sequence, 4);
  EXPECT_FALSE(later);
  FindGlassEntry(3, 1, later);
  EXPECT_EQ(CurrentBDRecord(), nullptr);
}

TEST_F(PartLinesTest, CleaningATemplateLineAndFilteringSteps) {
  std::string line = "\xB3 NAME_OF \xC4\xC5 PART";
  CleanReportLine(line);
  EXPECT_EQ(line, "\xB3 NAME OF \xC4\xC5 PART");
  SessionVars.Settings.ReportBoxLines = false;
  ApplyReportOptions();
  line = "\xB3 NAME_OF \xC4\xC5 PART\xCD";
  CleanReportLine(line);
  EXPECT_EQ(line, "  NAME OF    PART ");
  uint16_t flags = StepFirst | StepBase | StepJunctions | StepWindow | StepRoof | StepCommon;
  StepFilter(flags, false, true, false, true, false);
  EXPECT_EQ(flags, StepFirst | StepJunctions | StepRoof);
}

// The custom-report lines of an entry: once when the definition merges on
// a quantity column, else once per piece.
TEST_F(PartLinesTest, EntryTemplateLinesComeOncePerPieceWithoutAQuantityColumn) {
  Piece(Bar, 2, 1, 1200);
  AppendBDChain(Chain);
  RewindBDList();
  PickList lines;
  LabelDataRecord data;
  // The code in three characters, the group line (the quantity, 3 x 2) and
  // the body line (the cut length), expanded for the entry.
  EntryTemplateLines(3, lines, data, 42, "<9 0>", " <10 0>", 0);
  ASSERT_EQ(CountListNodes(lines), 6);
  EXPECT_EQ(*GetListNode(lines, 1)->Text, " 42  6   1200  ");
  EXPECT_EQ(GetListNode(lines, 6)->Value, 1);
  EntryTemplateLines(3, lines, data, 42, "<9 0>", "", 5);
  EXPECT_EQ(CountListNodes(lines), 7);
  FreePickList(lines);
}

}  // namespace
}  // namespace kelvor
