// The demo fabricator's casement, 1200 x 1200 with a mullion and two
// side-hung sashes in white, calculated end to end on data/demo/KVRUTILS.DFT:
// every entry of its parts list, its glass, its labour and its totals at
// both price levels against a table worked by hand from the demo file; and
// the same window with its parts list moved to the scratch file early.
#include <gtest/gtest.h>

#include <memory>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

// The demo file, by hand.
//
// Window system 1 (EF70): frame corners M (mitred and welded), a weld
// allowance of 3 mm an end, bar ends V; labour at 24.00 an hour with the
// WINDOWS preparation times (ends M 1.50, S 2.00, V 3.00 minutes); minutes
// per box 1, weld 1, flagged member pair 2, mullion 3, sash 5, glazed pane
// 5, and 30 for every window. The descriptor's markup of 45 % makes the
// sell level 1.45 times the cost level (the stock items' two prices are the
// same).
//
// Profiles: frame EF70-101 (sight 50), Z sash EF70-201 (sight 76, sash
// offset -22, glass offset -12), T mullion EF70-301 (sight 82, depth 82, no
// butt width or V allowance); their steel EF70-901 (60 clear of each end),
// EF70-902 (85), EF70-903 (10).
//
// Frame: each side 1200 + 2 x 3 = 1206, mitred at 45; steel 1200 - 2 x 60 =
//   1080. Items per window width: the glazing packer kit (4 x 2 mm, 4 x 3
//   mm, 2 x 5 mm), 4 drainage slot covers, the white silicone, 8 screws; per
//   window height: a trickle vent.
// Mullion: between the frame's inner faces 1200 - 50 - 50 = 1100, each V
//   end reaching in by 82 - (82 - 0) / 2 = 41 and welded (3): 1100 + 2 x 44
//   = 1188; steel 1100 - 2 x 10 = 1080.
// Each sash (boxes 1 and 2): the opening 600 - 50 - 41 = 509 x 1200 - 100 =
//   1100; inside the sash 509 - 2 x (76 - 22) = 401 x 992; the sash 401 + 2
//   x 76 = 553 x 1144, its members + 2 x 3 weld = 559 and 1150, mitred; its
//   steel 553 - 170 = 383 and 1144 - 170 = 974. Two drainage slot covers;
//   stays for a sash 509 wide: 2 x CH-FS16SH with 12 screws; for 1100 high
//   the CH-ESP800 espagnolette with 3 keeps, its white handle; the sash's
//   two gaskets round the opening: 2 x (509 + 1100) = 3218.
// Each pane: glass 401 + 24 = 425 x 992 + 24 = 1016, its two gaskets round
//   it: 2 x (425 + 1016) = 2882; beads along the glazing line 16 beyond the
//   sash, 4 beyond the glass's edge: 433 and 1024.
// Sill: the 150 mm stub cill at the window's width, 1200, square; an end
//   cap at each end.
struct Expected {
  const char* Code;  // "GLASS" for a pane
  int32_t Quantity;
  double CutLength;
  uint8_t End1, End2;
  double Angle1, Angle2;
};

std::vector<Expected> HandTable() {
  std::vector<Expected> t = {
      {"EF70-101-W", 1, 1206, 2, 2, 45, 45}, {"EF70-101-W", 1, 1206, 2, 2, 45, 45},
      {"EF70-101-W", 1, 1206, 2, 2, 45, 45}, {"EF70-101-W", 1, 1206, 2, 2, 45, 45},
      {"EF70-901", 1, 1080, 3, 3, 0, 0},     {"EF70-901", 1, 1080, 3, 3, 0, 0},
      {"EF70-901", 1, 1080, 3, 3, 0, 0},     {"EF70-901", 1, 1080, 3, 3, 0, 0},
      {"SM-GP2", 4, 1200, 0, 0, 0, 0},       {"SM-GP3", 4, 1200, 0, 0, 0, 0},
      {"SM-GP5", 2, 1200, 0, 0, 0, 0},       {"CH-DSC-W", 4, 1200, 0, 0, 0, 0},
      {"SM-LM-W", 1, 1200, 0, 0, 0, 0},      {"SM-S19", 8, 1200, 0, 0, 0, 0},
      {"CH-TV2500", 1, 1200, 0, 0, 0, 0},    {"EF70-301-W", 1, 1188, 4, 4, 0, 0},
      {"EF70-903", 1, 1080, 3, 3, 0, 0}};
  const std::vector<Expected> sash = {
      {"EF70-201-W", 1, 559, 2, 2, 45, 45}, {"EF70-201-W", 1, 559, 2, 2, 45, 45},
      {"EF70-201-W", 1, 1150, 2, 2, 45, 45}, {"EF70-201-W", 1, 1150, 2, 2, 45, 45},
      {"EF70-902", 1, 383, 3, 3, 0, 0},      {"EF70-902", 1, 383, 3, 3, 0, 0},
      {"EF70-902", 1, 974, 3, 3, 0, 0},      {"EF70-902", 1, 974, 3, 3, 0, 0},
      {"CH-DSC-W", 2, 559, 0, 0, 0, 0},      {"CH-FS16SH", 2, 509, 0, 0, 0, 0},
      {"SM-S19", 12, 1100, 0, 0, 0, 0},      {"CH-EH-W", 1, 509, 0, 0, 0, 0},
      {"CH-ESP800", 1, 1100, 0, 0, 0, 0},    {"CH-MK", 3, 1100, 0, 0, 0, 0},
      {"EF70-801", 1, 3218, 0, 0, 0, 0},     {"EF70-803", 1, 3218, 0, 0, 0, 0}};
  const std::vector<Expected> pane = {
      {"EF70-401-W", 1, 433, 2, 2, 0, 0},  {"EF70-401-W", 1, 433, 2, 2, 0, 0},
      {"EF70-401-W", 1, 1024, 2, 2, 0, 0}, {"EF70-401-W", 1, 1024, 2, 2, 0, 0},
      {"EF70-801", 1, 2882, 0, 0, 0, 0},   {"EF70-803", 1, 2882, 0, 0, 0, 0},
      {"GLASS", 1, 0, 0, 0, 0, 0}};
  for (const auto* part : {&sash, &sash, &pane, &pane}) t.insert(t.end(), part->begin(), part->end());
  t.push_back({"EF70-501-W", 1, 1200, 3, 3, 0, 0});
  t.push_back({"EF70-551", 1, 1, 3, 3, 0, 0});
  t.push_back({"EF70-551", 1, 1, 3, 3, 0, 0});
  return t;
}

// Glass: 425 x 1016 = 0.4318 m2, the 4-16-4 unit's glass type 2 in its
// first band (to 0.50 m2, 6 minutes), the warm-edge spacer's treatment of
// 0.55 a metre of edge, 5 % wastage; both levels hold the same prices, and
// the sell is the cost marked up once, by the window's 45 %:
//   cost 6.00 + 0.4318 x 28.00 + 2.882 x 0.55 = 19.6755, wastage 0.983775;
//   sell 19.6755 x 1.45 = 28.529475, wastage 0.983775 x 1.45 = 1.42647375.
constexpr double GlassArea = 0.4318;
constexpr double GlassCost = 19.6755, GlassCostWastage = 0.983775;
constexpr double GlassSell = 28.529475, GlassSellWastage = 1.42647375;


class DemoWindowCalcTest : public ::testing::Test {
 protected:
  std::unique_ptr<test::DemoCalcUnits> Demo = std::make_unique<test::DemoCalcUnits>();
  BoxList Boxes;
  WindowSpec Descriptor;

  void TearDown() override {
    FreeListNodes(Boxes);
    Demo.reset();
  }

  // The window calculated as the designer prices it, the markup the window
  // system gives new designs; Squeezed leaves room in memory for only a few
  // entries, so that the list moves to its scratch file early.
  std::vector<PartsListEntry> Calculate(bool squeezed) {
    test::SetUpDemoCasement(Boxes, Descriptor, 1);
    Descriptor.Markup = 45;
    ResetAllTotals();
    if (squeezed) test::LeaveRoomFor(8);
    DoWindowBD(1, Boxes, Descriptor, StyleIndexRecord{}, -1, 0, true, true);
    EXPECT_EQ(BDList.Spilled, squeezed);
    platform::SetHeapBudget(-1);
    return test::WalkBDList();
  }

  void ExpectTheHandTable(const std::vector<PartsListEntry>& entries) {
    const std::vector<Expected> table = HandTable();
    ASSERT_EQ(entries.size(), table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
      SCOPED_TRACE("entry " + std::to_string(k + 1) + " " + table[k].Code);
      const PartsListEntry& e = entries[k];
      const Expected& x = table[k];
      EXPECT_EQ(e.Quantity, x.Quantity);
      if (std::string(x.Code) == "GLASS") {
        ASSERT_EQ(e.Kind, EntryGlassPane);
        EXPECT_NEAR(e.Glass.Sides[0], 425, 1e-6);
        EXPECT_NEAR(e.Glass.Sides[1], 1016, 1e-6);
        EXPECT_EQ(e.ShapeCode, 2);  // a rectangle
        EXPECT_NEAR(e.SecondLength, GlassArea, 1e-9);
        EXPECT_NEAR(e.PartValue1, GlassCost, 1e-6);
        EXPECT_NEAR(e.WastageValue1, GlassCostWastage, 1e-6);
        EXPECT_NEAR(e.PartValue2, GlassSell, 1e-6);
        EXPECT_NEAR(e.WastageValue2, GlassSellWastage, 1e-6);
        EXPECT_NEAR(e.Labour, 6, 1e-9);
        continue;
      }
      ASSERT_EQ(e.Kind, EntryStockItem);
      EXPECT_EQ(test::ItemCode(e.StockItem), x.Code);
      EXPECT_NEAR(e.Stock.CutLength, x.CutLength, 1e-6);
      EXPECT_EQ(e.Stock.EndCode1, x.End1);
      EXPECT_EQ(e.Stock.EndCode2, x.End2);
      EXPECT_NEAR(e.Stock.EndAngle1, x.Angle1, 1e-9);
      EXPECT_NEAR(e.Stock.EndAngle2, x.Angle2, 1e-9);
    }
  }

  void ExpectTheHandTotals() {
    const WindowCounts& c = WindowStep.Counts;
    EXPECT_EQ(c.Boxes, 4);
    EXPECT_EQ(c.Welds, 14);
    EXPECT_EQ(c.FlaggedBoxes, 0);
    EXPECT_EQ(c.FlaggedPairs, 2);
    EXPECT_EQ(c.Transoms, 0);
    EXPECT_EQ(c.Mullions, 1);
    EXPECT_EQ(c.Sashes, 2);
    EXPECT_EQ(c.GlazedPanes, 2);
    EXPECT_EQ(c.UnglazedPanes, 0);
    EXPECT_DOUBLE_EQ(WindowLabourMinutes(TableRecord(SetupTables.PLSystems, 1), c, StyleIndexRecord{}),
                     test::ElementMinutes);
    // Every set gets the window: both all-sets flags were set.
    for (int set = 1; set <= TotalSetCount; ++set) {
      SCOPED_TRACE("set " + std::to_string(set));
      const ItemTypeRow& row = ItemTypeTotals(ItemTypeWindow, set);
      EXPECT_NEAR(row[RowMinutes1], test::Minutes, 1e-6);
      EXPECT_NEAR(row[RowMinutes2], test::Minutes, 1e-6);
      EXPECT_NEAR(row[RowLabourCost], test::LabourCost, 1e-6);
      EXPECT_NEAR(row[RowLabourSell], test::LabourSell, 1e-6);
      EXPECT_NEAR(row[LevelTotalValue(ItemTypeWindow, 1)], test::Level1Total, 1e-5);
      EXPECT_NEAR(row[LevelTotalValue(ItemTypeWindow, 2)], test::Level2Total, 1e-5);
    }
    EXPECT_EQ(Descriptor.Error, 0);
    EXPECT_EQ(Descriptor.GlassNotFound, 0);
    EXPECT_EQ(Descriptor.GlassSizeOutOfRange, 0);
  }
};

TEST_F(DemoWindowCalcTest, TheCasementComesOutAsTheHandCalculation) {
  ExpectTheHandTable(Calculate(false));
  ExpectTheHandTotals();
}

TEST_F(DemoWindowCalcTest, TheCasementSpilledToItsScratchFileComesOutTheSame) {
  ExpectTheHandTable(Calculate(true));
  ExpectTheHandTotals();
}

}  // namespace
}  // namespace kelvor
