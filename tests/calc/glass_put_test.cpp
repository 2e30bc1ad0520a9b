// The glass put: the pane's shape, its measured areas against hand
// calculations, its price band and the band's items.
#include "calc/partslist/glass_put.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/polygon_shapes.h"
#include "setupdata/glass_sections.h"
#include "setupdata/text_lists.h"
#include "tests/calc/calc_test_support.h"

namespace kelvor {
namespace {

using test::Link;

class GlassTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  int16_t Bead = test::AddStockItem(6000, true);
  int16_t Spacer = test::AddStockItem(6000, true);

  // Unit types 1 to 3 and glass types 0 to 2: rows for unit types 2 and 3.
  // The row of unit type 2 and glass type 1 has two bands, up to 0.5 and up
  // to 9.99 square metres, each with a bead by area and a spacer by perimeter.
  void SetUp() override {
    GlassPriceRow& row = test::MakeGlassPriceTable();
    for (double limit : {0.5, 9.99}) {
      SetupRecord line = NewSetupRecord(GlassPriceLineLayout);
      SetRealField(line, GlassPriceLineRec::L, limit);
      ListAt(line, GlassPriceLineLayout, GlassPriceLineRec::K1).Links = {Link(Bead)};
      ListAt(line, GlassPriceLineLayout, GlassPriceLineRec::K2).Links = {Link(Spacer)};
      row.Lines.push_back(std::move(line));
    }
  }
  void TearDown() override { TextListsInit(); }
  static GlassPriceRow& Row() { return SetupTables.GlassPriceLists[static_cast<std::size_t>(GlassPLSIndex(2, 1))]; }

  static GlassPut Pane(std::vector<double> sides, std::vector<double> angles) {
    GlassPut pane;
    pane.UnitType = 2;
    pane.Word2 = 1;
    pane.Word4 = 0;
    pane.Component = 6;
    for (std::size_t i = 0; i < sides.size(); ++i) pane.Sides[i] = sides[i];
    for (std::size_t i = 0; i < angles.size(); ++i) pane.Angles[i] = angles[i];
    return pane;
  }
  static std::vector<PartsListEntry> Put(const GlassPut& pane, GlassFlags& flags) {
    ClearBDList();
    Put2ListGlass(pane, flags);
    return test::WalkBDList();
  }
};

TEST_F(GlassTest, ARectangleAndItsBandItems) {
  GlassFlags flags;
  std::vector<PartsListEntry> entries = Put(Pane({1000, 800, 1000, 800}, {90, 90, 90, 89.97}), flags);
  ASSERT_EQ(entries.size(), 3u);
  const PartsListEntry& glass = entries[0];
  EXPECT_EQ(glass.Kind, EntryGlassPane);
  EXPECT_EQ(glass.ShapeCode, 2);
  EXPECT_EQ(glass.Glass.ShapeClass, 0);
  EXPECT_EQ(glass.Quantity, 1);
  EXPECT_EQ(glass.AnalysisCode, 2);
  EXPECT_EQ(glass.Component, -6);
  EXPECT_EQ(glass.Sequence, 1);
  EXPECT_EQ(glass.Glass.Words, (std::array<int16_t, 7>{2, 1, 0, 0, 0, 0, 0}));
  // 1000 x 800 = 0.8 square metres, perimeter 2 x (1000 + 800) = 3600;
  // 0.8 is past the first band's 0.5: band 2.
  EXPECT_DOUBLE_EQ(glass.Glass.OwnArea, 0.8);
  EXPECT_DOUBLE_EQ(glass.Glass.EnclosingArea, 0.8);
  EXPECT_DOUBLE_EQ(glass.Glass.ChargeableArea, 0.8);
  EXPECT_DOUBLE_EQ(glass.Glass.Perimeter, 3600);
  // The row of unit type 2 and glass type 1 with glass types 0 to 2: the
  // rows run from unit type 2, three to a unit type, so it is row 1.
  EXPECT_EQ(glass.Glass.GlassType, 1);
  EXPECT_EQ(glass.Glass.Band, 2);
  // The band's bead by the area and spacer by the perimeter, with the pane's
  // sizes and the negated component.
  EXPECT_EQ(entries[1].StockItem, Bead);
  EXPECT_DOUBLE_EQ(entries[1].Stock.CutLength, 0.8);
  EXPECT_EQ(entries[1].Stock.AreaPriced, 1);
  EXPECT_EQ(entries[1].Stock.Size1, 1000);
  EXPECT_EQ(entries[1].Stock.Size2, 800);
  EXPECT_EQ(entries[1].Component, -6);
  EXPECT_EQ(entries[2].StockItem, Spacer);
  EXPECT_DOUBLE_EQ(entries[2].Stock.CutLength, 3600);
  EXPECT_EQ(entries[2].Stock.AreaPriced, 0);
  EXPECT_FALSE(flags.GlassNotFound || flags.SizeOutOfRange || flags.BadShape);

  // A corner of 89.9 makes it another four-sided pane, measured (without an
  // outline) as a trapezium of height 1000 between sides of 800: 0.8 again.
  entries = Put(Pane({1000, 800, 1000, 800}, {90, 90, 90, 89.9}), flags);
  EXPECT_EQ(entries[0].ShapeCode, 4);
  EXPECT_EQ(entries[0].Glass.ShapeClass, 1);
  EXPECT_DOUBLE_EQ(entries[0].Glass.OwnArea, 0.8);
  EXPECT_EQ(entries[1].Stock.Size1, 0);
}

TEST_F(GlassTest, ABadShapePutsNothing) {
  for (std::vector<double> sides : {std::vector<double>{0, 800, 1000}, std::vector<double>{-1000, 800, 1000},
                                    std::vector<double>{1000, -800, 1000, 800}, std::vector<double>{1000, 0, -5}}) {
    GlassFlags flags;
    EXPECT_TRUE(Put(Pane(sides, {60, 60, 60}), flags).empty());
    EXPECT_TRUE(flags.BadShape);
  }
}

TEST_F(GlassTest, TriangleAreas) {
  // Base s1 = 1000; s3 = 600 rises from its start at a1 = 120: height
  // 600 sin 120 = 519.6152; the pane overhangs the base there by
  // s3 cos 60 = 300, so it is 1300 wide: enclosing 1300 x 519.6152 =
  // 0.675500 m2, own 1000 x 519.6152 / 2 = 0.259808 m2.
  GlassFlags flags;
  PartsListEntry e = Put(Pane({1000, 1400, 600}, {120, 21.787, 38.213}), flags).at(0);
  EXPECT_EQ(e.ShapeCode, 3);
  EXPECT_EQ(e.Glass.ShapeClass, 2);
  EXPECT_NEAR(e.Glass.EnclosingArea, 0.675500, 1e-6);
  EXPECT_NEAR(e.Glass.OwnArea, 0.259808, 1e-6);
  EXPECT_DOUBLE_EQ(e.Glass.Perimeter, 3000);
  // The overhang at the far end: a1 = 30, a2 = 120, s2 = 500, s3 = 1000:
  // height 1000 sin 30 = 500, width 1000 + 500 cos 60 = 1250.
  e = Put(Pane({1000, 500, 1000}, {30, 120, 30}), flags).at(0);
  EXPECT_NEAR(e.Glass.EnclosingArea, 0.625, 1e-9);
  EXPECT_NEAR(e.Glass.OwnArea, 0.25, 1e-9);
}

TEST_F(GlassTest, FiveSidesWithoutAnOutline) {
  // s2 = 800 > s5 = 600: a trapezium of height 1000 - 300 = 700 between 800
  // and 600 (own 0.49, enclosing 800 x 700 = 0.56) and a rectangle of
  // 800 x 300 = 0.24 on both.
  GlassFlags flags;
  PartsListEntry e = Put(Pane({1000, 800, 300, 200, 600}, {90, 90, 90, 135, 135}), flags).at(0);
  EXPECT_EQ(e.ShapeCode, 5);
  EXPECT_NEAR(e.Glass.OwnArea, 0.73, 1e-9);
  EXPECT_NEAR(e.Glass.EnclosingArea, 0.80, 1e-9);
}

TEST_F(GlassTest, AnOutlineMeasuresFourSidedPanes) {
  // A right trapezium: 1000 along the bottom, 800 high, 600 along the top;
  // its slanted side is 894.427 long at corners of 63.435 and 116.565.
  // Area (1000 + 600) / 2 x 800 = 0.64; the extent 1000 x 800 = 0.8.
  std::vector<double> sides = {1000, 894.4272, 600, 800}, angles = {90, 63.4349, 116.5651, 90};
  PolygonShape outline;
  bool failed = false;
  NewShape(outline, 4, failed);
  ASSERT_FALSE(failed);
  for (int i = 0; i < 4; ++i) {
    outline.Sides[static_cast<std::size_t>(i)].Length = sides[static_cast<std::size_t>(i)];
    outline.Sides[static_cast<std::size_t>(i)].Angle = angles[static_cast<std::size_t>(i)];
  }
  CalcShapePoints(outline, 0);
  GlassPut pane = Pane(sides, angles);
  pane.Outline = &outline;
  GlassFlags flags;
  PartsListEntry e = Put(pane, flags).at(0);
  EXPECT_EQ(e.ShapeCode, 4);
  EXPECT_NEAR(e.Glass.OwnArea, 0.64, 1e-6);
  EXPECT_NEAR(e.Glass.EnclosingArea, 0.8, 1e-6);
  // Without the enclosing-area flag the pane is charged by its own area.
  SetFlagField(Row().Row, GlassPriceListRec::Q2, false);
  EXPECT_NEAR(Put(pane, flags).at(0).Glass.ChargeableArea, 0.64, 1e-6);
}

TEST_F(GlassTest, SizesGlassNotFoundAndNoPrice) {
  // Widths up to 900, heights up to 1200: 1000 x 800 fits only turned.
  SetInt32Field(Row().Row, GlassPriceListRec::A2, 900);
  SetInt32Field(Row().Row, GlassPriceListRec::B2, 1200);
  GlassFlags flags;
  SetFlagField(Row().Row, GlassPriceListRec::Q3, true);
  Put(Pane({1000, 800, 1000, 800}, {90, 90, 90, 90}), flags);
  EXPECT_FALSE(flags.SizeOutOfRange);
  SetFlagField(Row().Row, GlassPriceListRec::Q3, false);
  Put(Pane({1000, 800, 1000, 800}, {90, 90, 90, 90}), flags);
  EXPECT_TRUE(flags.SizeOutOfRange);

  // Glass type 2 has no price list: the pane is put, without items.
  GlassFlags missing;
  GlassPut pane = Pane({1000, 800, 1000, 800}, {90, 90, 90, 90});
  pane.Word4 = 2;
  std::vector<PartsListEntry> entries = Put(pane, missing);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(missing.GlassNotFound);
  EXPECT_EQ(entries[0].Glass.GlassType, -1);

  // Not priced: excluded, no items, no error.
  GlassFlags quiet;
  pane.Word4 = 0;
  pane.NoPrice = true;
  entries = Put(pane, quiet);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Excluded, 1);
  EXPECT_FALSE(quiet.GlassNotFound);
}

}  // namespace
}  // namespace kelvor
