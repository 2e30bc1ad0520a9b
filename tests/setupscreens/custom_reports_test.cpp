// The CUSTOM REPORTS menu on the demo setup: item n edits slot n; a changed
// definition file name asks for the setup to be read again, a name that is
// no plain file name or holds "_" is refused at its line; the switch lines
// are the slot's bytes, lines 3 and 7 kept for the run only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupdata/fixed_blocks.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_file.h"
#include "setupscreens/custom_reports_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

using CustomReportsTest = SetupsFixture;

TEST_F(CustomReportsTest, AChangedFileNameAsksForTheSetupToBeReadAgain) {
  ASSERT_EQ(FixedBlocks.ReportSlots[0].FileName.str(), "CUTSHEET");
  SetupFile.SetupReloadNeeded = false;
  Setups.Screen = [] { CustomReportsMenu(); };
  PushEnter();  // slot 1
  PushF(10);    // stored unchanged
  PushDown();
  PushEnter();  // slot 2
  PushCtrlY();
  PushText("Quarterly Sales");
  PushF(10);
  PushEsc();
  RunTestScreen();
  EXPECT_FALSE(SetupFile.SetupReloadNeeded);
  EXPECT_EQ(FixedBlocks.ReportSlots[1].Name.str(), "Quarterly Sales");

  PushDown();
  PushCtrlY();
  PushText("MONTHLY");
  PushF(10);
  SetupPages.SetupPageRecord = 2;
  CustomReportSetup();
  EXPECT_TRUE(SetupFile.SetupReloadNeeded);
  EXPECT_EQ(FixedBlocks.ReportSlots[1].FileName.str(), "MONTHLY");
  EXPECT_EQ(FixedBlocks.ReportSlots[0].FileName.str(), "CUTSHEET");
}

TEST_F(CustomReportsTest, AFileNameThatIsNoPlainNameIsRefused) {
  SetupPages.SetupPageRecord = 1;
  for (const char* typed : {"../WEEKLY", "/tmp/X", "MY_REPORT", ".HIDDEN"}) {
    SCOPED_TRACE(typed);
    SetupFile.SetupReloadNeeded = false;
    PushCtrlY();
    PushText("Renamed");  // line 1, not stored either
    PushDown();
    PushCtrlY();
    PushText(typed);
    EXPECT_TRUE(RefusedWithNothingStored(CustomReportSetup));
    EXPECT_FALSE(SetupFile.SetupReloadNeeded);
  }
}

// Lines 3 to 9 are bytes 2, 3, 4, 5, 1, 6, 7: bytes 1 and 2 for the run
// only, bytes 3 to 7 the five the setup file keeps (words 3 to 7 of the
// slot's line).
TEST_F(CustomReportsTest, SwitchLinesAreTheSlotsBytes) {
  SetupPages.SetupPageRecord = 3;
  CustomReportSlot& slot = FixedBlocks.ReportSlots[2];
  struct Case {
    int Line;
    int Word;  // of the slot's saved line; 0 for a run-only byte
    int RunOnly;
  };
  const Case cases[] = {{3, 0, 1}, {4, 3, -1}, {5, 4, -1}, {6, 5, -1}, {7, 0, 0}, {8, 6, -1}, {9, 7, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    slot.Flags = {};
    slot.RunOnly = {};
    PushDown(c.Line - 1);
    PushChar(' ');
    PushF(10);
    CustomReportSetup();
    SetupWriter out;
    WriteCustomReportSlots(out);
    std::string line = SplitLines(out.Text)[2];
    std::vector<std::string> words;
    for (int w = 1; w <= 7; ++w) words.push_back(GetWord(line, w));
    for (int w = 3; w <= 7; ++w) EXPECT_EQ(words[static_cast<std::size_t>(w - 1)], w == c.Word ? "Y" : "N") << w;
    std::array<bool, 2> runOnly{};
    if (c.RunOnly >= 0) runOnly[static_cast<std::size_t>(c.RunOnly)] = true;
    EXPECT_EQ(slot.RunOnly, runOnly);
  }
}

}  // namespace
}  // namespace kelvor
