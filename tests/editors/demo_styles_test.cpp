// The demo installation's style library, as the build makes it from
// data/demo/styles.txt: sound, its four styles listed and designed as the
// source says, made of the demo setup's own window-system profiles, and its
// four price lists holding the source's prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/styles/price_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/window_components.h"
#include "tests/editors/style_library_support.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor {
namespace {

class DemoStylesTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  test::TempDir Top;
  std::filesystem::path OldCwd;

  void SetUp() override {
    test::StartSetupUnits();
    OldCwd = test::LoadDemoSetup(Top);
    test::StartStyleLibraryUnits(Data);
    test::CopyDemoStyleLibrary(Data);
  }
  void TearDown() override {
    StyleLibraryInit();
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
  }
};

TEST_F(DemoStylesTest, TheFiveStylesAreListedAndDesignedAsTheSourceSays) {
  EXPECT_EQ(CheckStyleLibrary(), "");
  const std::vector<std::string> all = {"3LIGHT", "CASEMENT", "FIXED", "SIDEHUNG", "TOPHUNG"};
  EXPECT_EQ(test::Listed(StyleCategoryAll), all);
  EXPECT_EQ(test::Listed(StyleCategoryNotRaked), all);
  EXPECT_TRUE(test::Listed(StyleCategoryLevelRaked).empty());
  EXPECT_TRUE(test::Listed(StyleCategoryBespoke).empty());
  struct Case {
    const char* Name;
    std::vector<int16_t> Openers;  // in box order
    int32_t Width, Height;
  };
  // In the style screens' drawing units, a fifth of the millimetres of the
  // windows they were drawn from: 1000 x 1000, 600 x 1000, 1200 x 1200,
  // 1000 x 1200 and 1800 x 1200.
  const Case cases[] = {{"FIXED", {0}, 200, 200},
                        {"SIDEHUNG", {7}, 120, 200},
                        {"CASEMENT", {7, 8}, 240, 240},
                        {"TOPHUNG", {9, 0}, 200, 240},
                        {"3LIGHT", {7, 0, 8}, 360, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BoxList design;
    ASSERT_TRUE(ReadStyleDesign(c.Name, design));
    std::vector<int16_t> openers;
    for (const WindowBox& b : design.Nodes) openers.push_back(b.OpenerCode);
    EXPECT_EQ(openers, c.Openers);
    WindowSpec outline;
    SetWindowSizeFromBoxes(design, outline);
    EXPECT_EQ(outline.Width, c.Width);
    EXPECT_EQ(outline.Height, c.Height);
    EXPECT_EQ(outline.Raked, 0);
  }
}

// Frame sides take the window system's frame profile, vertical bars its
// mullion and horizontal bars its transom; a sash the sash extrusion of the
// opener details the system gives its opener code.
TEST_F(DemoStylesTest, TheStylesAreMadeOfTheDemoWindowSystemsProfiles) {
  const int16_t frame = static_cast<int16_t>(PLSystemProfile(1, 1));
  const int16_t transom = static_cast<int16_t>(PLSystemProfile(1, 3));
  const int16_t mullion = static_cast<int16_t>(PLSystemProfile(1, 5));
  ASSERT_GT(frame, 0);
  for (const char* name : {"FIXED", "SIDEHUNG", "CASEMENT", "TOPHUNG", "3LIGHT"}) {
    SCOPED_TRACE(name);
    BoxList design;
    ASSERT_TRUE(ReadStyleDesign(name, design));
    for (const WindowBox& b : design.Nodes) {
      EXPECT_EQ(b.Profiles.Left, b.Outline.Left ? frame : mullion);
      EXPECT_EQ(b.Profiles.Right, b.Outline.Right ? frame : mullion);
      EXPECT_EQ(b.Profiles.Top, b.Outline.Top ? frame : transom);
      EXPECT_EQ(b.Profiles.Bottom, b.Outline.Bottom ? frame : transom);
      EXPECT_EQ(b.SideKinds.Left, b.Outline.Left ? SideKindFrame : SideKindBar);
      EXPECT_EQ(b.SideKinds.Top, b.Outline.Top ? SideKindFrame : SideKindBar);
      if (b.OpenerCode == 0) {
        EXPECT_EQ(b.SashProfile, 0);
        continue;
      }
      const SetupRecord* opener = TableRecord(SetupTables.Openers, PLOpenerDetails(1, b.OpenerCode, 1));
      ASSERT_NE(opener, nullptr) << "opener code " << b.OpenerCode;
      EXPECT_EQ(b.SashProfile, GetInt16Field(*opener, OpenerRec::N2));
    }
  }
}

TEST_F(DemoStylesTest, FourStylesCarryPriceListsOfTheSourcesPrices) {
  WindowSpec glazed;
  glazed.SystemChoice = 1;  // the demo window system, glazed
  EXPECT_FALSE(PriceListExists("3LIGHT", glazed));
  WindowSpec unglazed;
  unglazed.SystemChoice = 2;
  EXPECT_FALSE(PriceListExists("FIXED", unglazed));

  // FIXED: priced from its grid with a markup of 20; 1000 x 1000 costs
  // 301.20, a window wider than 1200 has no grid price.
  PriceGrid grid;
  WindowSpec descriptor = glazed;
  ASSERT_TRUE(ReadPriceGrid("FIXED", grid, descriptor));
  EXPECT_EQ(descriptor.PriceFromGrid, 1);
  EXPECT_EQ(descriptor.Markup, 20);
  EXPECT_EQ(descriptor.SillNumber, 1);
  EXPECT_EQ(grid.LastRow, 4);
  EXPECT_EQ(grid.LastColumn, 4);
  EXPECT_EQ(grid.FirstWidth, 600);
  EXPECT_EQ(grid.LastWidth, 1200);
  EXPECT_EQ(grid.WidthStep, 200);
  EXPECT_EQ(grid.HeightStep, 200);
  int32_t rowWidth = 0, columnHeight = 0;
  EXPECT_NEAR(LookupPriceGrid(1000, 1000, rowWidth, columnHeight, grid), 301.20, 1e-6);
  EXPECT_NEAR(LookupPriceGrid(601, 590, rowWidth, columnHeight, grid), 202.40, 1e-6);
  EXPECT_EQ(rowWidth, 800);
  EXPECT_EQ(columnHeight, 600);
  EXPECT_EQ(LookupPriceGrid(1201, 600, rowWidth, columnHeight, grid), 0);
  EXPECT_EQ(rowWidth, 0);

  // SIDEHUNG: priced from its design scaled to the cell, with a markup of 25
  // and the 150 mm stub cill.
  descriptor = glazed;
  ASSERT_TRUE(ReadPriceGrid("SIDEHUNG", grid, descriptor));
  EXPECT_EQ(descriptor.PriceFromGrid, 0);
  EXPECT_EQ(descriptor.Markup, 25);
  EXPECT_EQ(descriptor.SillNumber, 2);
  EXPECT_EQ(PickItemText(SetupTables.Names.Sills, descriptor.SillNumber, ""), "150MM STUB CILL");
  EXPECT_EQ(grid.LastRow, 3);
  EXPECT_EQ(grid.LastColumn, 4);
  EXPECT_NEAR(LookupPriceGrid(600, 1000, rowWidth, columnHeight, grid), 217.00, 1e-6);
  for (int r = 1; r <= grid.LastRow; ++r)
    for (int c = 1; c <= grid.LastColumn; ++c) {
      EXPECT_FALSE(grid.Cells[r][c].HandEntered);
      EXPECT_FALSE(grid.Cells[r][c].AlternativeGlass);
    }

  // CASEMENT and TOPHUNG: priced from their designs with the window
  // system's markup of 45 and the stub cill.
  const struct {
    const char* Name;
    int32_t Width, Height;  // a window and the cell it falls into
    int32_t CellWidth, CellHeight;
    double Price;
  } designPriced[] = {{"CASEMENT", 1100, 1150, 1200, 1200, 483.00}, {"TOPHUNG", 1000, 780, 1000, 800, 304.00}};
  for (const auto& c : designPriced) {
    SCOPED_TRACE(c.Name);
    descriptor = glazed;
    ASSERT_TRUE(ReadPriceGrid(c.Name, grid, descriptor));
    EXPECT_EQ(descriptor.PriceFromGrid, 0);
    EXPECT_EQ(descriptor.Markup, 45);
    EXPECT_EQ(descriptor.SillNumber, 2);
    EXPECT_NEAR(LookupPriceGrid(c.Width, c.Height, rowWidth, columnHeight, grid), c.Price, 1e-6);
    EXPECT_EQ(rowWidth, c.CellWidth);
    EXPECT_EQ(columnHeight, c.CellHeight);
  }
}

}  // namespace
}  // namespace kelvor
