#include "drawing/drawing_scale.h"

#include <gtest/gtest.h>

#include "drivers/output_channel.h"
#include "setupdata/fixed_blocks.h"
#include "shell/session_vars.h"

namespace kelvor {
namespace {

struct DrawingScaleTest : ::testing::Test {
  void SetUp() override {
    InitOutputChannel();
    FixedBlocksInit();
    Channel.Metrics.PageWidthMm = 210;
    Channel.Metrics.PageLengthMm = 297;
  }
  void TearDown() override {
    InitOutputChannel();
    FixedBlocksInit();
  }
};

// A drawing of S x 210 across the whole page width gives S before rounding.
TEST_F(DrawingScaleTest, RoundingAndTheStandardScales) {
  struct Case {
    double S;
    bool Standard;
    double Rounded;
  };
  for (Case c : {Case{4.2, true, 5}, Case{5.3, false, 6}, Case{5.3, true, 10}, Case{260, true, 260},
                 Case{7, true, 10}, Case{20, true, 20}, Case{21, true, 25}, Case{3, true, 3}}) {
    FixedBlocks.Misc.SnapPlot.FlagsB[1] = c.Standard;
    EXPECT_DOUBLE_EQ(ChooseDrawingScale(c.S * 210, 0, 1, 1, true), c.Rounded) << c.S << " " << c.Standard;
    EXPECT_NEAR(ChooseDrawingScale(c.S * 210, 0, 1, 1, false), c.S, 1e-9);
  }
}

// 2000 x 1000 into half the width and the whole height of 210 x 297:
// max(2000 / 105, 1000 / 297) = 19.05, rounded 20. Rotated, the width goes
// along the page's 297 mm and the height along half its 210 mm:
// max(2000 / 297, 1000 / 105) = 9.52.
TEST_F(DrawingScaleTest, TheLargerRatioOfDrawingToPaperWins) {
  FixedBlocks.Misc.SnapPlot.FlagsB[1] = true;
  EXPECT_NEAR(ChooseDrawingScale(2000, 1000, 0.5, 1, false), 2000.0 / 105, 1e-9);
  EXPECT_DOUBLE_EQ(ChooseDrawingScale(2000, 1000, 0.5, 1, true), 20);
  SessionVars.Settings.RotatePlot = true;
  EXPECT_NEAR(ChooseDrawingScale(2000, 1000, 0.5, 1, false), 1000.0 / 105, 1e-9);
}

// No area, or a drawing of no extent, is plotted at 1:1 rather than at an
// infinite or zero scale.
TEST_F(DrawingScaleTest, NoAreaOrNoDrawingGivesOne) {
  EXPECT_EQ(ChooseDrawingScale(100, 100, 0, 1, true), 1);
  EXPECT_EQ(ChooseDrawingScale(100, 100, 1, 0, false), 1);
  EXPECT_EQ(ChooseDrawingScale(0, 0, 1, 1, false), 1);
  Channel.Metrics.PageWidthMm = 0;
  Channel.Metrics.PageLengthMm = 0;
  EXPECT_EQ(ChooseDrawingScale(100, 100, 1, 1, false), 1);
}

}  // namespace
}  // namespace kelvor
