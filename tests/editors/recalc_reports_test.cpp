// The reports after a recalculation on the headless screen with the
// program's resource file: the over-length parts of a real pricing pass,
// the totals per analysis code worked out by hand, and the ten checks of a
// window in their order.
#include "editors/design/recalc_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/pricing.h"
#include "calc/partslist/total_sets.h"
#include "setupdata/glass_sections.h"
#include "setupdata/stock_sections.h"
#include "shell/users.h"
#include "tests/editors/picker_support.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

constexpr char U = '\x15';  // the underline mark

class RecalcReportsTest : public test::PickerTest {
 public:
  void SetUp() override {
    test::PickerTest::SetUp();
    InitBDList();
    Env.ScratchDirectory = Dir.Dir();
  }
  void TearDown() override {
    InitBDList();
    Users.Level = 0;
    test::PickerTest::TearDown();
  }
};

// A stock item priced each, per metre or per square metre, with its texts.
int16_t AddItem(int32_t stockLength, int16_t kind) {
  const int16_t n = test::AddStockItem(stockLength, kind == PricedPerMetre);
  SetupRecord& rec = *TableRecord(SetupTables.StockItems, n);
  SetFlagField(rec, StockItemRec::PerSquareMetre, kind == PricedPerSquareMetre);
  SetTextField(rec, StockItemRec::Description, 50, "OUTER FRAME WHITE");
  SetTextField(rec, StockItemRec::StockCode, 20, "EF70-101");
  return n;
}

void PutCut(int16_t item, double length) {
  NewBDRecord();
  PartsListEntry& e = *CurrentBDRecord();
  e.Kind = EntryStockItem;
  e.Sequence = NextBDSequence();
  e.StockItem = item;
  e.Quantity = 1;
  e.Stock.CutLength = length;
  e.SecondLength = length;
  e.Stock.Girth = 100;
}

TEST_F(RecalcReportsTest, EachPartOverItsStockLengthHasItsBox) {
  const struct {
    int16_t Kind;
    int32_t StockLength;
    double Cut;
    const char* Title;  // the text list chosen: 734 to 736, or 737 to 739 for a length of 0
    const char* Stock;
    const char* Length;
  } cases[] = {
      // The two numbers right-aligned to the longer: " 650" and "6500".
      {PricedEach, 650, 6500, "\x03PART LONGER THAN ITS STOCK", "Stock length :  650 mm", "Length cut   : 6500 mm"},
      {PricedPerMetre, 5850, 6000, "\x03PART LONGER THAN ITS STOCK (PER METRE)", "Stock length : 5850 mm",
       "Length cut   : 6000 mm"},
      {PricedPerSquareMetre, 2400, 2450, "\x03PIECE LARGER THAN ITS STOCK (PER SQ. METRE)", "Stock size   : 2400 mm",
       "Length cut   : 2450 mm"},
      // A stock length below 0 makes a part of 0 too long.
      {PricedEach, -100, 0, "\x03STOCK LENGTH NOT VALID", "Stock length : -100 mm", "Length cut   :    0 mm"},
      {PricedPerMetre, -100, 0, "\x03STOCK LENGTH NOT VALID (PER METRE)", "Stock length : -100 mm",
       "Length cut   :    0 mm"},
      {PricedPerSquareMetre, -100, 0, "\x03STOCK SIZE NOT VALID (PER SQ. METRE)", "Stock size   : -100 mm",
       "Length cut   :    0 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    SetupTablesInit();
    ClearBDList();
    const int16_t item = AddItem(c.StockLength, c.Kind);
    PutCut(item, c.Cut);
    uint8_t error = 0;
    PriceBDList(false, 0, error);
    ASSERT_EQ(CountListNodes(BDList.OverLength), 1);
    test::Waits.clear();
    Keys("\n");
    ShowOverLengthItems();
    EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{218}));
    const std::vector<std::string> lines = test::LinesSeenIn(218);
    EXPECT_EQ(lines, (std::vector<std::string>{c.Title, "STOCK ITEM " + std::to_string(item), " OUTER FRAME WHITE",
                                               " EF70-101", c.Stock, c.Length}));
  }
  // One box a part, in list order; none for an empty list.
  ClearBDList();
  PutCut(AddItem(1000, PricedEach), 1500);
  PutCut(AddItem(2000, PricedEach), 2500);
  uint8_t error = 0;
  PriceBDList(false, 0, error);
  test::Waits.clear();
  Keys("\n");
  Pause();
  Keys("\n");
  ShowOverLengthItems();
  // The second box waits twice: for the pause and for its Enter.
  ASSERT_EQ(test::Waits.size(), 3u);
  EXPECT_EQ(test::Waits.front().Lines.at(4), "Stock length : 1000 mm");
  EXPECT_EQ(test::Waits.back().Lines.at(4), "Stock length : 2000 mm");
  ClearBDList();
  PriceBDList(false, 0, error);
  test::Waits.clear();
  ShowOverLengthItems();
  EXPECT_TRUE(test::Waits.empty());
}

// Analysis codes by hand: code 1 costs 10.00 of parts and 1.00 of wastage
// at level 1 and sells at 15.00 and 1.50; code 2 20.00, 2.00, 30.00, 3.00.
void SetCodes(int count) {
  SetupTables.AnalysisCodes.assign(static_cast<std::size_t>(count), AnalysisCodeRec{});
  SetupTables.AnalysisCodeCount = count;
  FreePickList(SetupTables.Names.AnalysisCodes);
  for (int i = 1; i <= count; ++i) AddPickItem("CODE" + std::to_string(i), SetupTables.Names.AnalysisCodes, i, true);
  auto set = [](int code, double part1, double waste1, double part2, double waste2) {
    AnalysisCodeRec& r = SetupTables.AnalysisCodes[static_cast<std::size_t>(code - 1)];
    r.PartValue[0][0] = part1;
    r.WastageValue[0][0] = waste1;
    r.PartValue[1][0] = part2;
    r.WastageValue[1][0] = waste2;
  };
  if (count >= 1) set(1, 10, 1, 15, 1.5);
  if (count >= 2) set(2, 20, 2, 30, 3);
}
void SetFurtherTotal(int code, double part1) {
  SetupTables.AnalysisCodes[static_cast<std::size_t>(code - 1)].PartValue[0][0] = part1;
}

struct Shown {
  int Row, Column;
  std::string Text;
  bool operator==(const Shown&) const = default;
};
std::vector<Shown> LinesOf(const DisplayLineList& lines) {
  std::vector<Shown> shown;
  for (const DisplayLine& l : lines.Nodes) shown.push_back({l.Row, l.Column, l.Text.str()});
  return shown;
}

TEST_F(RecalcReportsTest, TheFirstTwoCodesAlwaysShowAndTheTotalsFollowThem) {
  DisplayLineList lines;
  SetCodes(2);
  EXPECT_FALSE(AnalysisTotalsLines(0, lines));  // two codes or fewer: no box
  EXPECT_TRUE(lines.Nodes.empty());

  // Five codes, only the first two with totals: exactly two code lines, the
  // second underlined as the last, the totals a row further down. Totals:
  // cost 30 + 3 = 33, sell 45 + 4.5 = 49.5, 50 % more; cost less sell -15
  // and -1.5.
  SetCodes(5);
  ASSERT_TRUE(AnalysisTotalsLines(0, lines));
  const std::vector<Shown> expected = {
      {1, 2, "\x03" "ANALYSIS OF COSTS"},
      {3, 2, "CODE"},
      {3, 20, "PARTS     WASTAGE"},
      {4, 2, "CODE1"},
      {4, 18, "   10.00"},
      {4, 28, "    1.00"},
      {5, 2, "CODE2"},
      {5, 18, U + std::string("   20.00")},
      {5, 28, U + std::string("    2.00")},
      {7, 2, U + std::string("COST               30.00")},
      {7, 28, U + std::string("    3.00")},
      {10, 2, U + std::string("MARK-UP          50%")},
      {9, 2, U + std::string("COST - SELL       -15.00")},
      {9, 28, U + std::string("   -1.50")},
      {8, 2, "SELL"},
      {8, 18, U + std::string("   45.00")},
      {8, 28, U + std::string("    4.50")},
      {11, 2, "TOTAL SELL"},
      {11, 28, U + std::string("   49.50")},
  };
  EXPECT_EQ(LinesOf(lines), expected);
  EXPECT_EQ(GetListNode(lines, 8)->Coded, 1);  // underlined lines are coded

  // Level 30 and above: one selling value a code and one total.
  ASSERT_TRUE(AnalysisTotalsLines(30, lines));
  EXPECT_EQ(LinesOf(lines), (std::vector<Shown>{{1, 2, "\x03" "ANALYSIS OF PRICES"},
                                                {3, 2, "CODE              PRICE"},
                                                {4, 2, "CODE1"},
                                                {4, 18, "   16.50"},
                                                {5, 2, "CODE2"},
                                                {5, 18, U + std::string("   33.00")},
                                                {7, 2, U + std::string("TOTAL              49.50")}}));
}

TEST_F(RecalcReportsTest, FurtherCodesShowWhenTheyHaveTotalsUpToNine) {
  DisplayLineList lines;
  SetCodes(14);
  SetFurtherTotal(4, 5);  // code 3 has none
  ASSERT_TRUE(AnalysisTotalsLines(0, lines));
  std::vector<Shown> shown = LinesOf(lines);
  EXPECT_EQ(shown[6], (Shown{5, 2, "CODE2"}));
  EXPECT_EQ(shown[7], (Shown{5, 18, "   20.00"}));  // no longer the last
  EXPECT_EQ(shown[9], (Shown{6, 2, "CODE4"}));
  EXPECT_EQ(shown[10], (Shown{6, 18, U + std::string("    5.00")}));
  EXPECT_EQ(shown[12].Row, 8);  // the totals two rows down

  // Nine further codes fit; a tenth refuses the box with the error beep.
  for (int code = 3; code <= 11; ++code) SetFurtherTotal(code, 1);
  ASSERT_TRUE(AnalysisTotalsLines(0, lines));
  EXPECT_EQ(CountListNodes(lines), 3 + 11 * 3 + 10);
  SetFurtherTotal(12, 1);
  const int tones = platform::ToneCount();
  EXPECT_FALSE(AnalysisTotalsLines(0, lines));
  EXPECT_GT(platform::ToneCount(), tones);

  // The box itself, for the user logged in.
  SetCodes(3);
  Users.Level = 10;
  Keyboard.CommandCode = 7;
  Keys("\n");
  ShowAnalysisTotals();
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{220}));
  EXPECT_EQ(test::LinesSeenIn(220).at(3), "CODE1");
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
}

// A window of 1200 x 1000 whose style allows at most 1000 wide.
struct CheckedWindow {
  BoxList Boxes;
  WindowSpec Window;
  StyleIndexRecord Index;
  CheckedWindow() {
    GetNewLink(Boxes) = test::DesignBox(0, 0, 1200, 1000, SideBytes{1, 1, 1, 1});
    Window.Width = 1200;
    Window.Height = 1000;
    Index.Present = 1;
    Index.MaxWidth = 1000;
  }
};

TEST_F(RecalcReportsTest, TheTenChecksShowTheirBoxesInTheirOrder) {
  const struct {
    void (*Set)(CheckedWindow& w);
    int16_t Box;
  } checks[] = {
      {[](CheckedWindow& w) { w.Window.Error = 1; }, 122},
      {[](CheckedWindow& w) { w.Window.GlassNotFound = 1; }, 124},
      {[](CheckedWindow& w) { w.Window.HingeNotFound = 1; }, 35},
      {[](CheckedWindow& w) { w.Window.FurnitureNotFound = 1; }, 36},
      {[](CheckedWindow& w) { w.Window.SetupWarning = 1; }, 37},
      {[](CheckedWindow& w) { w.Window.GlassSizeOutOfRange = 1; }, 140},
      {[](CheckedWindow& w) { w.Window.FurtherWarning = 1; }, 33},
      {[](CheckedWindow& w) { w.Index.YesNo = 0; }, 32},  // over its size limit
      {[](CheckedWindow& w) { w.Window.PriceFromGrid = 1; w.Window.NoGridPrice = 1; }, 102},
      {[](CheckedWindow& w) { w.Window.NoGridPrice = 1; }, 101},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.Box);
    CheckedWindow w;
    if (c.Box != 32) w.Index.MaxWidth = 0;  // no limit broken
    c.Set(w);
    test::Waits.clear();
    Keys("\n");
    Keyboard.CommandCode = 7;
    bool ok = false;
    CheckStyleSettings(w.Boxes, w.Window, w.Index, ok);
    EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{c.Box}));
    EXPECT_EQ(ok, c.Box != 32);  // only the size limits clear Ok
    EXPECT_EQ(Keyboard.CommandCode, 7);
  }

  // All at once, in the table's order.
  for (bool fromGrid : {true, false}) {
    CheckedWindow w;
    w.Index.YesNo = 0;
    for (const auto& c : checks) c.Set(w);
    w.Window.PriceFromGrid = fromGrid;
    test::Waits.clear();
    for (int i = 0; i < 9; ++i) {
      Pause();
      Keys("\n");
    }
    bool ok = true;
    CheckStyleSettings(w.Boxes, w.Window, w.Index, ok);
    EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{122, 124, 35, 36, 37, 140, 33, 32, int16_t(fromGrid ? 102 : 101)}));
    EXPECT_FALSE(ok);
  }

  // A style that waives its limits shows box 32 and stays accepted; a
  // window within them shows nothing.
  CheckedWindow waived;
  test::Waits.clear();
  Keys("\n");
  bool ok = false;
  CheckStyleSettings(waived.Boxes, waived.Window, waived.Index, ok);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{32}));
  EXPECT_TRUE(ok);
  CheckedWindow within;
  within.Index.MaxWidth = 1200;
  test::Waits.clear();
  CheckStyleSettings(within.Boxes, within.Window, within.Index, ok);
  EXPECT_TRUE(test::Waits.empty());
  EXPECT_TRUE(ok);
}

TEST_F(RecalcReportsTest, AGlassUnitDetailIsSetByItsKind) {
  // Unit type 1's words for glazing side 0 are 11 to 16 (its second set
  // 21 to 26); the details take them in the order 3, 1, 4, 2, 6, 5.
  test::AddUnitType(1, {11, 12, 13, 14, 15, 16});
  const struct {
    uint8_t Kind;
    int Detail;  // -1: none set
  } cases[] = {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {8, 4}, {9, 5}, {1, -1}, {10, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    std::array<int16_t, 6> details = {1, 2, 3, 4, 5, 6};
    uint16_t unit = 9;
    bool failed = false;
    SetUnitDetailByKind(c.Kind, 40, 0, details, unit, failed);
    std::array<int16_t, 6> expected = {1, 2, 3, 4, 5, 6};
    if (c.Detail >= 0) expected[static_cast<std::size_t>(c.Detail)] = 40;
    EXPECT_EQ(details, expected);
    EXPECT_FALSE(failed);
    EXPECT_EQ(unit, 9);
    // A detail the unit does not take (0) fails and stays 0.
    if (c.Detail < 0) continue;
    details[static_cast<std::size_t>(c.Detail)] = 0;
    SetUnitDetailByKind(c.Kind, 41, 0, details, unit, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(details[static_cast<std::size_t>(c.Detail)], 0);
  }
  std::array<int16_t, 6> details{};
  uint16_t unit = 0;
  bool failed = false;
  SetUnitDetailByKind(7, 1, 0, details, unit, failed);
  EXPECT_EQ(unit, 1);
  std::array<int16_t, 6> expected = {13, 11, 14, 12, 16, 15};
  EXPECT_EQ(details, expected);
}

}  // namespace
}  // namespace kelvor
