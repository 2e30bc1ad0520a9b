// The toggle screens of the report and output setups on the demo setup:
// each line writes the toggle it stands for (the report toggles counted by
// the words of their ten lines), inverted lines the other way round, the
// works order's third line only shown, the packing report's two choices of
// three, and the glass order's number refused when it does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupscreens/company_setup.h"
#include "setupscreens/report_toggles_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

struct ReportTogglesTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    InitReportToggles();
  }
  void TearDown() override {
    InitReportToggles();
    SetupsFixture::TearDown();
  }
};

// Turns over the box of line Line (Space) and leaves with F10.
void TypeYes(bool (*screen)(), int line) {
  PushDown(line - 1);
  PushChar(' ');
  PushF(10);
  screen();
}

TEST_F(ReportTogglesTest, EveryLineWritesItsToggle) {
  enum Place { Report, Output, Document };
  struct Case {
    const char* What;
    bool (*Screen)();
    int Line;
    Place Where;
    int N;  // from 1
    bool Inverted;
  };
  // Report toggles: line 1 of the block has 1 word, line 2 1, line 3 3,
  // line 4 3, line 5 8, line 6 2, lines 7 and 8 4, line 9 10, line 10 4;
  // so 4.1 is 1+1+3+1 = 6, 9.1 is 1+1+3+3+8+2+4+4+1 = 27, 9.10 is 36,
  // 10.1 37, 10.2 38, 10.4 40, 3.2 4, 9.2 28, 9.9 35.
  const Case cases[] = {
      {"works order 16, 10.2 inverted", WorksOrderTogglesSetup, 16, Report, 38, true},
      {"works order 7, 4.1", WorksOrderTogglesSetup, 7, Report, 6, false},
      {"cost 7, 9.1", CostReportTogglesSetup, 7, Report, 27, false},
      {"cost 2, output 8", CostReportTogglesSetup, 2, Output, 8, false},
      {"glass order 6, 9.10", GlassOrderSetup, 6, Report, 36, false},
      {"toggles 5, 10.1", TogglesSetup, 5, Report, 37, false},
      {"toggles 6, misc line 13", TogglesSetup, 6, Document, 0, false},
      {"toggles 3, output 3", TogglesSetup, 3, Output, 3, false},
      {"miscellaneous 8, 10.4", MiscellaneousSetup, 8, Report, 40, false},
      {"packing 2, 3.2", PackingTogglesSetup, 2, Report, 4, false},
      {"batch demand 1, 9.2", BatchDemandTogglesSetup, 1, Report, 28, false},
      {"glass summary 6, 9.9", GlassSummaryTogglesSetup, 6, Report, 35, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    bool& place = c.Where == Report   ? FixedBlocks.Toggles40[static_cast<std::size_t>(c.N - 1)]
                  : c.Where == Output ? FixedBlocks.Toggles10[static_cast<std::size_t>(c.N - 1)]
                                      : FixedBlocks.Misc.DocumentFlag;
    place = c.Inverted;  // shown N
    TypeYes(c.Screen, c.Line);
    EXPECT_EQ(place, !c.Inverted);
  }
}

// Lines 1 to 3 are one choice; line 3 is only shown, from lines 1 and 2:
// chosen, it clears them; stored unchanged, it touches neither.
TEST_F(ReportTogglesTest, WorksOrderLineThreeIsShownFromLinesOneAndTwo) {
  FixedBlocks.Toggles40[0] = true;
  FixedBlocks.Toggles40[1] = false;
  TypeYes(WorksOrderTogglesSetup, 3);
  EXPECT_FALSE(FixedBlocks.Toggles40[0]);
  EXPECT_FALSE(FixedBlocks.Toggles40[1]);

  FixedBlocks.Toggles40[0] = FixedBlocks.Toggles40[1] = true;
  const std::string before = SetupInMemory();
  PushF(10);
  WorksOrderTogglesSetup();
  EXPECT_EQ(SetupInMemory(), before);
}

// Lines 6 to 8 are one choice over P = toggle 5 (also 15) and Q = toggle
// 16: line 6 stores Q, line 8 stores P inverted, line 7 nothing.
TEST_F(ReportTogglesTest, PackingChoicesStoreTheirPair) {
  struct Case {
    int Line;
    bool P, Q;
  };
  const Case cases[] = {{6, true, true}, {7, true, false}, {8, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    FixedBlocks.Toggles40[4] = FixedBlocks.Toggles40[14] = true;  // shown on line 7
    FixedBlocks.Toggles40[15] = false;
    TypeYes(PackingTogglesSetup, c.Line);
    EXPECT_EQ(FixedBlocks.Toggles40[4], c.P);
    EXPECT_EQ(FixedBlocks.Toggles40[14], c.P);
    EXPECT_EQ(FixedBlocks.Toggles40[15], c.Q);
  }
}

// The run-only toggles are kept for the run: they start N.
TEST_F(ReportTogglesTest, RunOnlyTogglesStartClearAndHoldForTheRun) {
  EXPECT_EQ(ReportToggles.RunOnly, (std::array<bool, RunOnlyToggleCount>{}));
  const std::string before = SetupInMemory();
  TypeYes(CostReportTogglesSetup, 1);
  EXPECT_TRUE(ReportToggles.RunOnly[CostToggleA]);
  EXPECT_EQ(SetupInMemory(), before);
}

// The glass order's number is a 16-bit integer.
TEST_F(ReportTogglesTest, GlassOrderNumberMustFit) {
  const std::string before = SetupInMemory();
  int beeps = Beeps();
  PushDown(4);
  PushCtrlY();
  PushText("40000");
  PushF(10);
  PushF(9);
  PushEnter();
  GlassOrderSetup();
  EXPECT_EQ(Beeps() - beeps, 1);
  EXPECT_EQ(SetupInMemory(), before);
}

}  // namespace
}  // namespace kelvor
