// SNAP PLOT DETAILS on the demo setup: each switch line stores its word of
// the snap-plot line (some inverted), word 6 also as word 20, the four sizes
// with their lines' decimals, and the words every store clears; the saved
// line read back as the setup file holds it.
#include <gtest/gtest.h>

#include <string>

#include "setupdata/fixed_blocks.h"
#include "setupscreens/snap_plot_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

using SnapPlotTest = SetupsFixture;

// Word W (1 to 29) of the snap-plot line, as the file counts them.
bool SwitchWord(int w) {
  const SnapPlotDetails& s = FixedBlocks.Misc.SnapPlot;
  if (w <= 7) return s.FlagsA[static_cast<std::size_t>(w - 1)];
  if (w <= 14) return s.FlagsB[static_cast<std::size_t>(w - 12)];
  return s.FlagsC[static_cast<std::size_t>(w - 16)];
}

TEST_F(SnapPlotTest, SwitchLinesStoreTheirWords) {
  struct Case {
    int Line;
    int Word;
    bool Inverted;
  };
  const Case cases[] = {{1, 12, false}, {2, 1, true},   {3, 21, true},  {5, 14, true},
                        {11, 23, false}, {17, 22, false}, {18, 13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    FixedBlocks.Misc.SnapPlot = {};
    // All words clear: an inverted line shows Y, the others N.
    PushDown(c.Line - 1);
    PushChar(' ');
    PushF(10);
    SnapPlotSetup();
    for (int w = 1; w <= 29; ++w) {
      if (w >= 8 && w <= 11) continue;
      if (w == 15) continue;
      // The line turned over sets its word whichever way it is shown;
      // untouched inverted lines show Y and store their words clear again.
      EXPECT_EQ(SwitchWord(w), w == c.Word) << "word " << w;
    }
  }
}

// Line 10 is word 6, written again as word 20; words 16 to 19 and 29 are
// cleared by the store.
TEST_F(SnapPlotTest, WordSixIsAlsoWordTwentyAndTheSpareWordsAreCleared) {
  FixedBlocks.Misc.SnapPlot = {};
  for (int i : {0, 1, 2, 3, 13}) FixedBlocks.Misc.SnapPlot.FlagsC[static_cast<std::size_t>(i)] = true;
  PushDown(9);
  PushChar(' ');
  PushF(10);
  SnapPlotSetup();
  EXPECT_TRUE(SwitchWord(6));
  EXPECT_TRUE(SwitchWord(20));
  for (int w : {16, 17, 18, 19, 29}) EXPECT_FALSE(SwitchWord(w)) << w;
}

// Lines 19 to 22 are words 8 to 11, kept with two decimals; the saved line
// holds them in six characters each.
TEST_F(SnapPlotTest, SizeLinesStoreWordsEightToEleven) {
  FixedBlocks.Misc.SnapPlot = {};
  PushDown(18);
  for (const char* typed : {"12.5", "7.25", "3", "0.35"}) TypeLine(typed);
  PushF(10);
  SnapPlotSetup();
  const SnapPlotDetails& s = FixedBlocks.Misc.SnapPlot;
  EXPECT_DOUBLE_EQ(s.Values[0], 12.5);
  EXPECT_DOUBLE_EQ(s.Values[1], 7.25);
  EXPECT_DOUBLE_EQ(s.Values[2], 3);
  EXPECT_DOUBLE_EQ(s.Values[3], 0.35);
  // Words 1 to 7 (line 2 inverted, so word 1 stays clear), the sizes, words
  // 12 to 14 (line 1, line 18, line 5 inverted), the 0, words 16 to 29.
  EXPECT_EQ(WriteSnapPlotLine(s), "N N N N N N N  12.50   7.25   3.00   0.35 N N N 0 N N N N N N N N N N N N N N");
}

}  // namespace
}  // namespace kelvor
