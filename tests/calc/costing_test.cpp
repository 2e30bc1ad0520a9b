// The costing of a parts list: parts priced per piece, per metre and per
// square metre, glass by its band with treatment and surcharge, labour, the
// order's discounts, the over-length list and the running totals in their
// five sets, against amounts worked out by hand.
#include "calc/partslist/costing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/partslist/glass_put.h"
#include "calc/partslist/pricing.h"
#include "calc/partslist/putting_parts.h"
#include "calc/partslist/total_sets.h"
#include "setupdata/glass_sections.h"
#include "setupdata/roof_components.h"
#include "setupdata/text_lists.h"
#include "tests/calc/calc_test_support.h"

namespace kelvor {
namespace {

using test::Link;

// What a stock item is priced by.
struct ItemPrices {
  double Price1 = 0;
  double Price2 = 0;
  double Wastage = 0;              // fraction, every design but conservatories
  double ConservatoryWastage = 0;  // fraction, conservatory modes
  double LabourPerUnit = 0;
  bool PerMetre = false;
  bool PerSquareMetre = false;
  bool PrepTimes = false;
  int32_t StockLength = 0;
  int16_t AnalysisCode = 0;
  int16_t DiscountCode = 0;
};

int16_t AddPricedItem(const ItemPrices& p) {
  int16_t n = test::AddStockItem(p.StockLength, p.PerMetre);
  SetupRecord& rec = *TableRecord(SetupTables.StockItems, n);
  SetFlagField(rec, StockItemRec::PerSquareMetre, p.PerSquareMetre);
  SetFlagField(rec, StockItemRec::PrepTimes, p.PrepTimes);
  SetRealField(rec, StockItemRec::Price1, p.Price1);
  SetRealField(rec, StockItemRec::Price2, p.Price2);
  SetRealField(rec, StockItemRec::SavedPrice1, p.Price1);
  SetRealField(rec, StockItemRec::SavedPrice2, p.Price2);
  SetRealField(rec, StockItemRec::WastageGeneral, p.Wastage);
  SetRealField(rec, StockItemRec::WastageConservatory, p.ConservatoryWastage);
  SetRealField(rec, StockItemRec::LabourPerUnit, p.LabourPerUnit);
  SetInt16Field(rec, StockItemRec::AnalysisCode, p.AnalysisCode);
  SetInt16Field(rec, StockItemRec::DiscountCode, p.DiscountCode);
  return n;
}

// A stock-item entry appended as a put leaves it.
struct Part {
  int16_t Item = 0;
  int32_t Quantity = 1;
  double CutLength = 0;
  double SecondLength = 0;
  double Girth = 0;
  uint8_t AreaPriced = 0;
  uint8_t EndCode1 = 0;
  uint8_t EndCode2 = 0;
  int16_t Reference = 0;
  uint8_t Excluded = 0;
};

void PutPart(const Part& p) {
  NewBDRecord();
  PartsListEntry& e = *CurrentBDRecord();
  e.Kind = EntryStockItem;
  e.Sequence = NextBDSequence();
  e.StockItem = p.Item;
  e.Quantity = p.Quantity;
  e.Stock.CutLength = p.CutLength;
  e.SecondLength = p.SecondLength;
  e.Stock.Girth = p.Girth;
  e.Stock.AreaPriced = p.AreaPriced;
  e.Stock.EndCode1 = p.EndCode1;
  e.Stock.EndCode2 = p.EndCode2;
  e.Stock.Reference = p.Reference;
  e.Excluded = p.Excluded;
}

CostArgs FullCosting(int16_t count = 1, double markup = 1) {
  CostArgs args;
  args.Count = count;
  args.Markup = markup;
  args.AllSets1 = args.AllSets2 = true;
  return args;
}

PartsListEntry Only(const std::vector<PartsListEntry>& entries) {
  EXPECT_EQ(entries.size(), 1u);
  return entries.at(0);
}

double AnalysisPart(int code, int level, int set) {
  return SetupTables.AnalysisCodes.at(static_cast<std::size_t>(code - 1))
      .PartValue[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(set - 1)];
}
double AnalysisWastage(int code, int level, int set) {
  return SetupTables.AnalysisCodes.at(static_cast<std::size_t>(code - 1))
      .WastageValue[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(set - 1)];
}

class CostingTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  uint8_t ErrorByte = 0;

  void SetUp() override {
    SetupTables.AnalysisCodes.assign(5, AnalysisCodeRec{});
    SetupTables.AnalysisCodeCount = 5;
  }
};

// The three examples of pricing: the part put through its item link as a
// window step would, then costed for one element, markup 1.25.
TEST_F(CostingTest, PartsArePricedPerMetrePerSquareMetreAndEach) {
  struct Case {
    const char* Name;
    ItemPrices Prices;
    int16_t Multiplier;
    int16_t Girth;
    double Length;
    double Priced, Wastage, Part1, Waste1, Part2, Waste2;
  };
  const Case cases[] = {
      // 3 x 1500 mm = 4.5 m; wastage 8 % = 0.36 m; at 5.85 and 7.00 a metre:
      // 26.325 and 2.106, and 4.5 x 7 x 1.25 = 39.375, 0.36 x 7 x 1.25 = 3.15.
      {"per metre", {.Price1 = 5.85, .Price2 = 7, .Wastage = 0.08, .PerMetre = true}, 3, 0, 1500,
       4.5, 0.36, 26.325, 2.106, 39.375, 3.15},
      // 2 x 200 mm girth x 2000 mm = 0.8 m2; wastage 10 % = 0.08; at 12.50
      // and 20.00: 10.00, 1.00, 0.8 x 20 x 1.25 = 20.00, 0.08 x 20 x 1.25 = 2.00.
      {"per square metre", {.Price1 = 12.5, .Price2 = 20, .Wastage = 0.1, .PerSquareMetre = true}, 2, 200, 2000,
       0.8, 0.08, 10, 1, 20, 2},
      // 10 pieces, wastage 5 % = 0.5; at 2.00 and 3.00: 20.00, 1.00,
      // 10 x 3 x 1.25 = 37.50, 0.5 x 3 x 1.25 = 1.875.
      {"each", {.Price1 = 2, .Price2 = 3, .Wastage = 0.05}, 10, 0, 800, 10, 0.5, 20, 1, 37.5, 1.875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ClearBDList();
    int16_t item = AddPricedItem(c.Prices);
    ItemLink link = Link(item);
    link.Multiplier = c.Multiplier;
    link.Count = c.Girth;
    PutArgs put;
    put.FirstLength = put.SecondLength = c.Length;
    Put2List(test::Links({link}), put);
    CostBDList(FullCosting(1, 1.25), ErrorByte);
    PartsListEntry e = Only(test::WalkBDList());
    EXPECT_NEAR(e.SecondLength, c.Priced, 1e-9);
    EXPECT_NEAR(e.WastageQuantity, c.Wastage, 1e-9);
    EXPECT_NEAR(e.PartValue1, c.Part1, 1e-9);
    EXPECT_NEAR(e.WastageValue1, c.Waste1, 1e-9);
    EXPECT_NEAR(e.PartValue2, c.Part2, 1e-9);
    EXPECT_NEAR(e.WastageValue2, c.Waste2, 1e-9);
    EXPECT_EQ(e.AnalysisCode, 3);
  }
  EXPECT_EQ(ErrorByte, 0);
}

// Quantity 10 at 2.00 with 5 % wastage, for 3 identical elements: the
// window row of every set gets 3 x (20.00 + 1.00) = 63.00 at level 1 (its
// sixth value), the stock item 3 x 10 = 30 pieces and 3 x 0.5 = 1.5 of
// wastage, analysis code 3 (the item has none) 60.00 and 3.00.
TEST_F(CostingTest, EveryTotalOfAPieceIsTakenForTheCount) {
  int16_t item = AddPricedItem({.Price1 = 2, .Price2 = 2, .Wastage = 0.05});
  PutPart({.Item = item, .Quantity = 10, .CutLength = 500, .SecondLength = 500});
  CostBDList(FullCosting(3), ErrorByte);
  for (int set = 1; set <= 5; ++set) {
    SCOPED_TRACE(set);
    EXPECT_NEAR(ItemTypeTotals(ItemTypeWindow, set)[5], 63, 1e-9);
    EXPECT_NEAR(ItemTypeTotals(ItemTypeWindow, set)[4], 63, 1e-9);  // level 2 at the same price, markup 1
    EXPECT_NEAR(StockPricedTotal(item, 1, set), 30, 1e-9);
    EXPECT_NEAR(StockWastageTotal(item, 1, set), 1.5, 1e-9);
    EXPECT_NEAR(AnalysisPart(3, 1, set), 60, 1e-9);
    EXPECT_NEAR(AnalysisWastage(3, 1, set), 3, 1e-9);
    EXPECT_NEAR(AnalysisPart(3, 2, set), 60, 1e-9);
  }
  // A stock item's totals hold quantities: the same in both levels.
  EXPECT_NEAR(StockPricedTotal(item, 2, 1), 30, 1e-9);
}

// A first costing fills every set; a second with both all-sets bytes clear
// (so no reset) adds its part (4 x 2.50 = 10.00, wastage 10 % = 1.00) and its
// labour (30 minutes at 12.00 an hour = 6.00 cost, 7.20 sell at markup 1.2)
// to set 1 only, and of the item-type row only the labour.
TEST_F(CostingTest, WithBothAllSetsClearOnlySetOneChanges) {
  int16_t item = AddPricedItem({.Price1 = 2.5, .Price2 = 2.5, .Wastage = 0.1});
  PutPart({.Item = item, .Quantity = 4, .SecondLength = 100});
  CostBDList(FullCosting(), ErrorByte);
  TotalSets before = Totals;
  std::vector<AnalysisCodeRec> codesBefore = SetupTables.AnalysisCodes;

  ClearBDList();
  PutPart({.Item = item, .Quantity = 4, .SecondLength = 100});
  CostArgs args;
  args.Markup = 1.2;
  args.ElementMinutes = 30;
  args.LabourRate = 12;
  CostBDList(args, ErrorByte);

  for (int set = 2; set <= 5; ++set) {
    SCOPED_TRACE(set);
    EXPECT_EQ(Totals.ItemRows[0][static_cast<std::size_t>(set)], before.ItemRows[0][static_cast<std::size_t>(set)]);
    EXPECT_NEAR(StockPricedTotal(item, 1, set), 4, 1e-9);
    EXPECT_NEAR(StockPricedTotal(item, 2, set), 4, 1e-9);
    for (int level = 1; level <= 2; ++level) {
      EXPECT_EQ(AnalysisPart(3, level, set), codesBefore[2].PartValue[level - 1][set - 1]);
      EXPECT_EQ(AnalysisPart(1, level, set), 0);
    }
  }
  EXPECT_NEAR(StockPricedTotal(item, 1, 1), 8, 1e-9);
  EXPECT_NEAR(StockWastageTotal(item, 1, 1), 0.8, 1e-9);
  EXPECT_NEAR(AnalysisPart(3, 1, 1), 20, 1e-9);
  EXPECT_NEAR(AnalysisPart(3, 2, 1), 10 + 10 * 1.2, 1e-9);
  EXPECT_NEAR(AnalysisPart(1, 1, 1), 6, 1e-9);
  EXPECT_NEAR(AnalysisPart(1, 2, 1), 7.2, 1e-9);
  // Set 1 of the window row: the first costing's 11.00 of material at each
  // level, plus now only the labour.
  const ItemTypeRow& row = ItemTypeTotals(ItemTypeWindow, 1);
  EXPECT_NEAR(row[RowMinutes1], 30, 1e-9);
  EXPECT_NEAR(row[RowMinutes2], 30, 1e-9);
  EXPECT_NEAR(row[RowLabourCost], 6, 1e-9);
  EXPECT_NEAR(row[RowLabourSell], 7.2, 1e-9);
  EXPECT_NEAR(row[5], 11 + 6, 1e-9);
  EXPECT_NEAR(row[4], 11 + 7.2, 1e-9);
}

// The labour of a step: 2 elements of 30 minutes, and 4 pieces of 1.5
// minutes each per element: 2 x 30 + 2 x 4 x 1.5 = 72 minutes; at 12.00 an
// hour 14.40, sold at markup 1.5 for 21.60. The window and roof tables keep
// level 1 in their sixth value, the others in their fifth; an item type
// with several bits is booked under the lowest.
TEST_F(CostingTest, LabourGoesIntoTheRowOfTheItemTypeAndAnalysisCodeOne) {
  struct Case {
    int16_t ItemType;
    int Table;
    int Level1;
  };
  const Case cases[] = {{1, 0, 5}, {2, 1, 5}, {4, 2, 4}, {8, 3, 4}, {16, 4, 4}, {6, 1, 5}, {24, 3, 4}};
  int16_t item = AddPricedItem({.LabourPerUnit = 1.5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ItemType);
    ResetAllTotals();
    ClearBDList();
    PutPart({.Item = item, .Quantity = 4});
    CostArgs args = FullCosting(2, 1.5);
    args.ItemType = c.ItemType;
    args.LabourPerItem = true;
    args.ElementMinutes = 30;
    args.LabourRate = 12;
    CostBDList(args, ErrorByte);
    EXPECT_NEAR(test::WalkBDList().at(0).Labour, 6, 1e-9);
    for (int set = 1; set <= 5; ++set) {
      const ItemTypeRow& row = Totals.ItemRows[static_cast<std::size_t>(c.Table)][static_cast<std::size_t>(set)];
      EXPECT_NEAR(row[RowMinutes1], 72, 1e-9);
      EXPECT_NEAR(row[RowMinutes2], 72, 1e-9);
      EXPECT_NEAR(row[RowLabourCost], 14.4, 1e-9);
      EXPECT_NEAR(row[RowLabourSell], 21.6, 1e-9);
      EXPECT_NEAR(row[static_cast<std::size_t>(c.Level1)], 14.4, 1e-9);
      EXPECT_NEAR(row[static_cast<std::size_t>(9 - c.Level1)], 21.6, 1e-9);
      EXPECT_NEAR(AnalysisPart(1, 1, set), 14.4, 1e-9);
      EXPECT_NEAR(AnalysisPart(1, 2, set), 21.6, 1e-9);
    }
  }
}

// Without labour per item an entry keeps the labour its put gave it.
TEST_F(CostingTest, WithoutLabourPerItemAnEntryKeepsItsLabour) {
  int16_t item = AddPricedItem({.LabourPerUnit = 1.5});
  PutPart({.Item = item, .Quantity = 4});
  CurrentBDRecord()->Labour = 2.5;
  CostArgs args = FullCosting();
  args.LabourRate = 60;
  CostBDList(args, ErrorByte);
  EXPECT_NEAR(test::WalkBDList().at(0).Labour, 2.5, 1e-9);
  EXPECT_NEAR(ItemTypeTotals(ItemTypeWindow, 1)[RowLabourCost], 2.5, 1e-9);
}

// A preparation-times list holds slots 2 to 176. Codes 90 to 167 take slot
// code - 78 and 177 to 185 slot code - 9; a code whose slot lies outside the
// list (186 and above, and below 2) has no time.
TEST_F(CostingTest, PreparationTimesByEndCode) {
  SetupRecord list = NewSetupRecord(PrepTimesLayout);
  for (int t = 2; t <= 176; ++t) SetRealField(list, PrepTimesRec::T(t), t / 100.0);
  const struct {
    int32_t Code;
    double Time;
  } cases[] = {{0, 0},     {1, 0},     {2, 0.02},  {89, 0.89},  {90, 0.12},  {167, 0.89}, {168, 1.68},
               {176, 1.76}, {177, 1.68}, {185, 1.76}, {186, 0},   {200, 0},    {255, 0}};
  for (const auto& c : cases) EXPECT_NEAR(PrepTimeFor(list, c.Code), c.Time, 1e-9) << c.Code;

  // Through the costing: a cut item of 2 pieces with ends 3 and 177 gains
  // 2 x (0.03 + 1.68) = 3.42 minutes on its 2 x 1 of labour per unit; an
  // item that is not cut gains nothing; without a list neither does.
  SetupTables.PrepTimes.Block.push_back(std::move(list));
  int16_t cut = AddPricedItem({.LabourPerUnit = 1, .PrepTimes = true});
  int16_t plain = AddPricedItem({.LabourPerUnit = 1});
  for (int16_t prepList : {1, 0}) {
    ClearBDList();
    PutPart({.Item = cut, .Quantity = 2, .EndCode1 = 3, .EndCode2 = 177});
    PutPart({.Item = plain, .Quantity = 2, .EndCode1 = 3, .EndCode2 = 177});
    CostArgs args = FullCosting();
    args.LabourPerItem = true;
    args.PrepTimes = prepList;
    CostBDList(args, ErrorByte);
    std::vector<PartsListEntry> entries = test::WalkBDList();
    EXPECT_NEAR(entries.at(0).Labour, prepList ? 2 + 3.42 : 2, 1e-9) << prepList;
    EXPECT_NEAR(entries.at(1).Labour, 2, 1e-9) << prepList;
  }
}

TEST_F(CostingTest, PartsLongerThanTheirStockLengthAreReported) {
  int16_t bar = AddPricedItem({.PerMetre = true, .StockLength = 5850});
  int16_t endless = AddPricedItem({});
  PutPart({.Item = bar, .CutLength = 6000, .SecondLength = 6000, .Reference = 7});
  PutPart({.Item = bar, .CutLength = 5850.0005, .SecondLength = 5850});  // equal within 0.001
  PutPart({.Item = bar, .CutLength = 5000, .SecondLength = 5000});
  PutPart({.Item = endless, .CutLength = 9000, .SecondLength = 9000});  // no stock length
  CostBDList(FullCosting(), ErrorByte);
  EXPECT_EQ(ErrorByte, 1);
  ASSERT_EQ(CountListNodes(BDList.OverLength), 1);
  OverLengthItem part = ReadOverLengthItem(BDList.OverLength.Nodes.front());
  EXPECT_EQ(part.StockItem, bar);
  EXPECT_DOUBLE_EQ(part.CutLength, 6000);
  EXPECT_EQ(part.Reference, 7);
  EXPECT_EQ(part.PricingKind, PricedPerMetre);

  // The next costing rebuilds the list; the error byte is never cleared.
  ClearBDList();
  PutPart({.Item = bar, .CutLength = 5000, .SecondLength = 5000});
  CostBDList(FullCosting(), ErrorByte);
  EXPECT_EQ(CountListNodes(BDList.OverLength), 0);
  EXPECT_EQ(ErrorByte, 1);
}

TEST_F(CostingTest, AreaPricingThatTheItemCannotTakeIsFatal) {
  int16_t metre = AddPricedItem({.PerMetre = true});
  int16_t square = AddPricedItem({.Price1 = 10, .PerSquareMetre = true});
  const struct {
    Part Entry;
    const char* Fatal;
    double Priced;
  } cases[] = {
      {{.Item = metre, .SecondLength = 1000, .AreaPriced = 1}, "Per M2 Price used with Per M pricing", 0},
      {{.Item = square, .SecondLength = 1000}, "Per M2 price with Zero Girth", 0},
      // An area, or a negative girth: the second length is the area.
      {{.Item = square, .Quantity = 3, .SecondLength = 0.75, .AreaPriced = 1}, nullptr, 0.75},
      {{.Item = square, .Quantity = 3, .SecondLength = 0.6, .Girth = -1}, nullptr, 0.6},
  };
  for (const auto& c : cases) {
    ClearBDList();
    PutPart(c.Entry);
    if (c.Fatal) {
      EXPECT_THROW(CostBDList(FullCosting(), ErrorByte), FatalExit);
      EXPECT_EQ(test::LastFatalMessage(), c.Fatal);
      const auto& nodes = ErrorLog.LastErrorList.Nodes;
      ASSERT_GE(nodes.size(), 3u);
      EXPECT_EQ(std::next(nodes.begin(), 2)->Text.value_or(""), std::to_string(c.Entry.Item));  // the stock item
    } else {
      CostBDList(FullCosting(), ErrorByte);
      PartsListEntry e = Only(test::WalkBDList());
      EXPECT_NEAR(e.SecondLength, c.Priced, 1e-9);
      EXPECT_NEAR(e.PartValue1, c.Priced * 10, 1e-9);
    }
  }
}

// Excluded entries, placeholders left by the optimisation (stock item 0)
// and entries of a kind that is neither are neither priced nor totalled.
TEST_F(CostingTest, ExcludedAndUnpricedEntriesAddNothing) {
  int16_t item = AddPricedItem({.Price1 = 5, .Price2 = 5});
  PutPart({.Item = item, .Quantity = 2, .Excluded = 1});
  PutPart({.Item = 0, .Quantity = 2});
  CostBDList(FullCosting(), ErrorByte);
  for (const PartsListEntry& e : test::WalkBDList()) EXPECT_EQ(e.PartValue1, 0);
  EXPECT_EQ(ItemTypeTotals(ItemTypeWindow, 1)[5], 0);
  EXPECT_EQ(StockPricedTotal(item, 1, 1), 0);
}

class GlassCostingTest : public CostingTest {
 protected:
  void SetUp() override {
    CostingTest::SetUp();
    // Unit types 1 to 3, glass types 0 to 2; the row of unit type 2 and
    // glass type 1 has bands up to 0.5 and 9.99 m2, a minimum area of 0.75
    // m2 and wastage of 10 % (20 % for conservatories).
    GlassPriceRow& row = test::MakeGlassPriceTable();
    SetRealField(row.Row, GlassPriceListRec::MinimumArea, 0.75);
    SetRealField(row.Row, GlassPriceListRec::WastageGeneral, 0.1);
    SetRealField(row.Row, GlassPriceListRec::WastageConservatory, 0.2);
    for (double limit : {0.5, 9.99}) {
      SetupRecord line = NewSetupRecord(GlassPriceLineLayout);
      SetRealField(line, GlassPriceLineRec::L, limit);
      SetRealField(line, GlassPriceLineRec::Labour, limit * 15);
      // Shape class 1, size class 1: 10.00 + 40.00 a m2 at level 1, 15.00 +
      // 60.00 at level 2; every other cell 1000 so that a wrong cell shows.
      for (int level = 1; level <= 2; ++level)
        for (int shape = 0; shape <= 2; ++shape)
          for (int size = 0; size <= 1; ++size) {
            SetRealField(line, GlassPriceLineRec::FixedPrice(level, shape, size), 1000);
            SetRealField(line, GlassPriceLineRec::AreaPrice(level, shape, size), 1000);
          }
      SetRealField(line, GlassPriceLineRec::FixedPrice(1, 1, 1), 10);
      SetRealField(line, GlassPriceLineRec::AreaPrice(1, 1, 1), 40);
      SetRealField(line, GlassPriceLineRec::FixedPrice(2, 1, 1), 15);
      SetRealField(line, GlassPriceLineRec::AreaPrice(2, 1, 1), 60);
      ListAt(line, GlassPriceLineLayout, GlassPriceLineRec::K2).Links = {Link(Spacer)};
      row.Lines.push_back(std::move(line));
    }
    // Spacer 1 is the treatment, glass style 1 the second-glass surcharge;
    // their group 2 prices shape class 1.
    SetupRecord spacer = NewSetupRecord(SpacerLayout);
    SetupRecord style = NewSetupRecord(GlassStyleLayout);
    const double t[2][4] = {{1, 2, 3, 0.1}, {2, 4, 6, 0.2}};
    const double u[2][3] = {{0.5, 4, 0.05}, {1, 8, 0.1}};
    for (int level = 1; level <= 2; ++level) {
      for (int k = 1; k <= 3; ++k) SetRealField(spacer, SpacerRec::Measure(level, 2, k), t[level - 1][k - 1]);
      SetRealField(spacer, SpacerRec::Percentage(level, 2), t[level - 1][3]);
      for (int k = 1; k <= 2; ++k) SetRealField(style, GlassStyleRec::Measure(level, 2, k), u[level - 1][k - 1]);
      SetRealField(style, GlassStyleRec::Percentage(level, 2), u[level - 1][2]);
    }
    SetupTables.Spacers.Block.push_back(std::move(spacer));
    SetupTables.GlassStyles.Block.push_back(std::move(style));
  }
  void TearDown() override { TextListsInit(); }

  // A four-sided pane that is not a rectangle (shape class 1): height 1000,
  // parallel sides 600 and 400; charged by the enclosing 600 x 1000 = 0.6 m2
  // (band 2), perimeter 3000 mm; size class 1, treatment and surcharge 1.
  static void PutPane(bool treated = true) {
    GlassPut pane;
    pane.UnitType = 2;
    pane.Word2 = 1;
    pane.Word3 = 2;
    pane.Word6 = treated;
    pane.Word7 = treated;
    pane.Sides = {1000, 600, 1000, 400, 0, 0};
    pane.Angles = {90, 90, 78.69, 101.31, 0, 0};
    GlassFlags flags;
    Put2ListGlass(pane, flags);
    EXPECT_FALSE(flags.GlassNotFound);
  }
  int16_t Spacer = AddPricedItem({.Price1 = 1, .Price2 = 1, .PerMetre = true});
};

// Charged at the minimum 0.75 m2, with wastage 10 %:
// level 1: X = 0.75 x 40 + 10 = 40.00; treatment T = 1 + 0.75 x 2 + 3.0 x 3 +
// 40 x 0.1 = 15.50; surcharge U = 0.5 + 0.75 x 4 + 55.50 x 0.05 = 6.275; part
// 61.775, wastage 6.1775.
// level 2: X = 0.75 x 60 + 15 = 60.00; T = 2 + 0.75 x 4 + 3.0 x 6 + 60 x 0.2 =
// 35.00; U = 1 + 0.75 x 8 + 95.00 x 0.1 = 16.50; part value 111.50, wastage 11.15.
TEST_F(GlassCostingTest, APaneIsPricedByItsBandWithTreatmentAndSurcharge) {
  PutPane();
  CostArgs args = FullCosting(2);
  args.LabourPerItem = true;
  CostBDList(args, ErrorByte);
  std::vector<PartsListEntry> entries = test::WalkBDList();
  ASSERT_EQ(entries.size(), 2u);
  const PartsListEntry& glass = entries[0];
  EXPECT_NEAR(glass.SecondLength, 0.6, 1e-9);       // the area before the minimum
  EXPECT_NEAR(glass.WastageQuantity, 0.075, 1e-9);  // 0.75 x 0.1
  EXPECT_NEAR(glass.Labour, 9.99 * 15, 1e-9);       // band 2's minutes
  EXPECT_NEAR(glass.PartValue1, 61.775, 1e-9);
  EXPECT_NEAR(glass.WastageValue1, 6.1775, 1e-9);
  EXPECT_NEAR(glass.PartValue2, 111.5, 1e-9);
  EXPECT_NEAR(glass.WastageValue2, 11.15, 1e-9);
  // The band's perimeter item: 3000 mm of spacer bar at 1.00 a metre.
  EXPECT_NEAR(entries[1].PartValue1, 3, 1e-9);
  for (int set = 1; set <= 5; ++set) {
    const GlassTotals& g = Totals.Glass[0][static_cast<std::size_t>(set - 1)];
    EXPECT_NEAR(g.Area, 1.2, 1e-9);
    EXPECT_NEAR(g.WastageArea, 0.15, 1e-9);
    EXPECT_NEAR(g.PartValue, 123.55, 1e-9);
    EXPECT_NEAR(g.WastageValue, 12.355, 1e-9);
    EXPECT_NEAR(Totals.Glass[1][static_cast<std::size_t>(set - 1)].PartValue, 223, 1e-9);
    EXPECT_NEAR(AnalysisPart(2, 1, set), 123.55, 1e-9);
    EXPECT_NEAR(AnalysisWastage(2, 2, set), 22.3, 1e-9);
  }
}

// In a conservatory the row's conservatory wastage, 20 %, applies; without
// labour per item the pane has no labour; an untreated pane is X alone.
TEST_F(GlassCostingTest, AConservatoryPaneTakesItsOwnWastage) {
  StructureTable.DesignMode = 5;
  PutPane(false);
  CostBDList(FullCosting(), ErrorByte);
  PartsListEntry glass = test::WalkBDList().at(0);
  EXPECT_NEAR(glass.WastageQuantity, 0.15, 1e-9);
  EXPECT_NEAR(glass.PartValue1, 40, 1e-9);
  EXPECT_NEAR(glass.WastageValue1, 8, 1e-9);
  EXPECT_EQ(glass.Labour, 0);
}

// A pane without glass is not priced; one whose glass found no band keeps
// its area as the priced quantity and costs nothing.
TEST_F(GlassCostingTest, PanesWithoutGlassOrBandCostNothing) {
  PutPane();
  PutPane();
  GotoBDRecord(1);
  CurrentBDRecord()->Glass.Present = 0;
  GotoBDRecord(3);
  CurrentBDRecord()->Glass.Band = 0;
  CostBDList(FullCosting(), ErrorByte);
  std::vector<PartsListEntry> entries = test::WalkBDList();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Kind, EntryGlassPane);
  EXPECT_EQ(entries[0].SecondLength, 0);
  EXPECT_EQ(entries[0].PartValue1, 0);
  EXPECT_EQ(entries[2].Kind, EntryGlassPane);
  EXPECT_NEAR(entries[2].SecondLength, 0.6, 1e-9);
  EXPECT_EQ(entries[2].PartValue1, 0);
  EXPECT_EQ(entries[2].WastageQuantity, 0);
  EXPECT_NEAR(Totals.Glass[0][0].Area, 0.6, 1e-9);
  EXPECT_EQ(Totals.Glass[0][0].PartValue, 0);
}

// An order's discounts apply while it is costed: 20 % off code 2 makes 10.00
// cost 8.00 at both levels (the second price follows the first, as the
// discount screen sets them), so the sell is 8.00 x 1.5 = 12.00; an item of
// no code, or of a code the setup does not have, keeps its prices; the
// prices are back after the costing.
TEST_F(CostingTest, AnOrdersDiscountsApplyWhileItIsCosted) {
  SetupTables.DiscountCodeCount = 3;
  int16_t coded = AddPricedItem({.Price1 = 10, .Price2 = 15, .DiscountCode = 2});
  int16_t plain = AddPricedItem({.Price1 = 4, .Price2 = 6});
  int16_t unknown = AddPricedItem({.Price1 = 10, .Price2 = 15, .DiscountCode = 4});
  struct Case {
    bool HasDiscounts;
    double Coded1, Coded2;
  };
  for (Case c : {Case{false, 10, 22.5}, Case{true, 8, 12}}) {
    SCOPED_TRACE(c.HasDiscounts);
    ClearOrderDiscounts();
    OrderDiscounts.HasOrderDiscounts = c.HasDiscounts;
    OrderDiscounts.Percent[1] = 20;
    OrderDiscounts.Percent[3] = 50;
    ClearBDList();
    for (int16_t item : {coded, plain, unknown}) PutPart({.Item = item});
    CostBDList(FullCosting(1, 1.5), ErrorByte);
    std::vector<PartsListEntry> entries = test::WalkBDList();
    EXPECT_NEAR(entries.at(0).PartValue1, c.Coded1, 1e-9);
    EXPECT_NEAR(entries.at(0).PartValue2, c.Coded2, 1e-9);
    EXPECT_NEAR(entries.at(1).PartValue1, 4, 1e-9);
    EXPECT_NEAR(entries.at(1).PartValue2, 9, 1e-9);
    EXPECT_NEAR(entries.at(2).PartValue1, 10, 1e-9);
    EXPECT_NEAR(entries.at(2).PartValue2, 22.5, 1e-9);
    const SetupRecord& rec = *StockItemRecord(coded);
    EXPECT_EQ(GetRealField(rec, StockItemRec::Price1), 10);
    EXPECT_EQ(GetRealField(rec, StockItemRec::Price2), 15);
  }
}

// Sets 1 and 2 are cleared by every full costing; 3, 4 and 5 once, until a
// new order item (set 3), a new order of a batch (3 and 4) or a new run
// (all) clears their flags. Row 0 (the job total) is never cleared here.
TEST_F(CostingTest, TotalSetsAreClearedOverTheirOwnSpans) {
  int16_t item = AddPricedItem({.Price1 = 1, .Price2 = 1});
  Totals.ItemRows[0][0][4] = 99;
  auto costOne = [&] {
    ClearBDList();
    PutPart({.Item = item});
    CostBDList(FullCosting(), ErrorByte);
  };
  auto level1 = [](int set) { return ItemTypeTotals(ItemTypeWindow, set)[5]; };
  costOne();
  costOne();
  EXPECT_EQ(level1(1), 1);
  EXPECT_EQ(level1(2), 1);
  EXPECT_EQ(level1(3), 2);
  EXPECT_EQ(level1(5), 2);
  EXPECT_NEAR(StockPricedTotal(item, 1, 3), 2, 1e-9);
  ResetItemTotals();
  costOne();
  EXPECT_EQ(level1(3), 1);
  EXPECT_EQ(level1(4), 3);
  ResetOrderTotals();
  costOne();
  EXPECT_EQ(level1(3), 1);
  EXPECT_EQ(level1(4), 1);
  EXPECT_EQ(level1(5), 4);
  ResetAllTotals();
  costOne();
  EXPECT_EQ(level1(5), 1);
  EXPECT_NEAR(StockPricedTotal(item, 1, 5), 1, 1e-9);
  EXPECT_EQ(Totals.ItemRows[0][0][4], 99);
}

// While the suppress byte is set a costing resets the totals and stops.
TEST_F(CostingTest, ASuppressedCostingOnlyResets) {
  int16_t item = AddPricedItem({.Price1 = 1, .Price2 = 1});
  Totals.ItemRows[0][1][5] = 50;
  PutPart({.Item = item});
  BDList.Suppress = true;
  CostBDList(FullCosting(), ErrorByte);
  BDList.Suppress = false;
  EXPECT_EQ(Totals.ItemRows[0][1][5], 0);
  EXPECT_EQ(test::WalkBDList().at(0).PartValue1, 0);
}

TEST_F(CostingTest, AnItemTypeWithoutATableIsFatal) {
  CostArgs args = FullCosting();
  args.ItemType = 32;
  EXPECT_THROW(CostBDList(args, ErrorByte), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "Error in CostBDList");
}

// A length group whose bar search stops at its limit is named in the
// cut-short groups of that costing; the next costing rebuilds the list.
// Five members of about 100 mm for 10000 mm take far more combinations
// than the limit.
TEST_F(CostingTest, ABarSearchCutShortIsNamedForTheOperator) {
  std::vector<ItemLink> members;
  for (int32_t length = 97; length <= 101; ++length) members.push_back(Link(AddPricedItem({.StockLength = length})));
  int16_t group = test::AddStockGroup(2, members, false, "SHORT BARS");
  PutArgs put;
  put.FirstLength = put.SecondLength = 10000;
  Put2List(test::Links({Link(static_cast<int16_t>(-group))}), put);
  CostBDList(FullCosting(), ErrorByte);
  ASSERT_EQ(CountListNodes(BDList.CutShortGroups), 1);
  EXPECT_EQ(BDList.CutShortGroups.Nodes.front().Text.value_or(""), "SHORT BARS");
  EXPECT_EQ(BDList.CutShortGroups.Nodes.front().Value, group);
  EXPECT_EQ(ErrorByte, 0);

  ClearBDList();
  PutPart({.Item = members[0].Element});
  CostBDList(FullCosting(), ErrorByte);
  EXPECT_EQ(CountListNodes(BDList.CutShortGroups), 0);
}

TEST_F(CostingTest, BarOptimisedItems) {
  const struct {
    bool Optimise, Cut;
    int32_t Length;
    const char* Code;
    bool Expected;
  } cases[] = {{true, true, 6000, "P1", true},   {false, true, 6000, "P1", false}, {true, false, 6000, "P1", false},
               {true, true, 0, "P1", false},     {true, true, -5, "P1", false},    {true, true, 6000, "", false}};
  for (const auto& c : cases) {
    int16_t n = AddPricedItem({.PrepTimes = c.Cut, .StockLength = c.Length});
    SetupRecord& rec = *TableRecord(SetupTables.StockItems, n);
    SetFlagField(rec, StockItemRec::Optimise, c.Optimise);
    SetTextField(rec, StockItemRec::SecondCode, 20, c.Code);
    EXPECT_EQ(IsBarOptimisedItem(n), c.Expected) << n;
  }
  EXPECT_FALSE(IsBarOptimisedItem(0));
  EXPECT_FALSE(IsBarOptimisedItem(SetupTables.StockItemCount + 1));
}

// A list that moved to its file before the costing is priced and totalled
// in the file: the entries read back carry their prices and the markup, and
// the totals are those of the list in memory.
TEST_F(CostingTest, ASpilledListIsCostedAsInMemory) {
  int16_t bar = AddPricedItem({.Price1 = 5.85, .Price2 = 7, .Wastage = 0.08, .PerMetre = true});
  int16_t piece = AddPricedItem({.Price1 = 0.4, .Price2 = 0.6, .LabourPerUnit = 0.5});
  auto run = [&](bool squeezed) {
    ClearBDList();
    Totals = TotalSets{};
    ResetAllTotals();
    for (int i = 0; i < 12; ++i) {
      if (squeezed && i == 3) test::LeaveRoomFor(2);
      PutPart({.Item = i % 2 ? piece : bar, .Quantity = 1 + i, .CutLength = 500.0 + i, .SecondLength = 500.0 + i});
    }
    CostArgs args = FullCosting(2, 1.3);
    args.LabourPerItem = true;
    args.LabourRate = 18;
    CostBDList(args, ErrorByte);
    platform::SetHeapBudget(-1);
    return test::WalkBDList();
  };
  std::vector<PartsListEntry> inMemory = run(false);
  TotalSets memoryTotals = Totals;
  double memoryStock = StockPricedTotal(bar, 2, 4);
  std::vector<PartsListEntry> spilled = run(true);
  ASSERT_TRUE(BDList.Spilled);
  ASSERT_EQ(spilled.size(), inMemory.size());
  for (std::size_t i = 0; i < spilled.size(); ++i) {
    EXPECT_NEAR(spilled[i].PartValue2, inMemory[i].PartValue2, 1e-9) << i;
    EXPECT_NEAR(spilled[i].WastageValue2, inMemory[i].WastageValue2, 1e-9) << i;
    EXPECT_NEAR(spilled[i].Labour, inMemory[i].Labour, 1e-9) << i;
  }
  // Entry 1: 1 x 500 mm = 0.5 m at 7.00, times 1.3: 4.55.
  EXPECT_NEAR(spilled[0].PartValue2, 4.55, 1e-9);
  for (std::size_t t = 0; t < 5; ++t)
    for (std::size_t s = 0; s <= 5; ++s)
      for (std::size_t v = 0; v < 6; ++v)
        EXPECT_NEAR(Totals.ItemRows[t][s][v], memoryTotals.ItemRows[t][s][v], 1e-9) << t << s << v;
  EXPECT_NEAR(StockPricedTotal(bar, 2, 4), memoryStock, 1e-9);
}

}  // namespace
}  // namespace kelvor
