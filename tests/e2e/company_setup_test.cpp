// The company, preparation-time and report setups in the real program on a
// fresh demo installation: DEMO renames the company, and changes a time of
// the ROOF set or a custom report's file; the saved setup file differs from
// the installed one in those lines only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

using CompanySetupRunTest = InstalledProgramTest;

// The lines of the setup file now that differ from Before, in file order,
// each as "was -> now".
std::vector<std::string> ChangedLines(const std::vector<std::string>& before, const std::vector<std::string>& now) {
  std::vector<std::string> changed;
  if (now.size() != before.size())
    return {"lines: " + std::to_string(before.size()) + " -> " + std::to_string(now.size())};
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != before[i]) changed.push_back(before[i] + " -> " + now[i]);
  return changed;
}

struct KeptSetupRunTest : InstalledProgramTest {
  // Logs in as DEMO and enters SETUPS, then Keys, which keep the changes
  // and leave; the run must end cleanly. The setup file's changed lines.
  std::vector<std::string> KeptChanges(const std::string& keys) {
    const std::vector<std::string> setup = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
    MakeEventFile("KEPT", "wait 0.3\n" + LoginAs("DEMO", "DEMO") + SetupsKeys + keys);
    ProgramRun run = Run({"/P", "KEPT"});
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");
    return ChangedLines(setup, SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")));
  }
};

TEST_F(CompanySetupRunTest, ARenamedCompanyChangesTwoLinesOfTheSetupFile) {
  const std::vector<std::string> setup = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  // Item 9 of menu 209, item 1 of menu 657; out of both, keeping the change.
  MakeEventFile("COMPANY", "wait 0.3\n" + LoginAs("DEMO", "DEMO") + SetupsKeys + "key End\nkey Up\nkey Enter\n" +
                               "key Home\nkey Enter\nkey Ctrl-Y\ntype \"HARTWELL WINDOWS LTD\"\nkey F10\n" +
                               "key Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "COMPANY"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");

  const std::vector<std::string> saved = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  ASSERT_EQ(saved.size(), setup.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < saved.size(); ++i)
    if (saved[i] != setup[i]) changed.push_back(setup[i] + " -> " + saved[i]);
  EXPECT_EQ(changed, (std::vector<std::string>{
                         "KELVOR Windows and Conservatories Setup File 01:06:2024 1.0 HARTWELL GLAZING LTD -> "
                         "KELVOR Windows and Conservatories Setup File 01:06:2024 1.0 HARTWELL WINDOWS LTD",
                         "HARTWELL_GLAZING_LTD -> HARTWELL_WINDOWS_LTD"}));
}

// COMPANY DETAILS as above, then PREPARATION TIMES (item 1 of menu 224):
// the next set (ROOF), its pages, page 1, the first value 3.00 typed 3.5;
// out of all, keeping the changes.
TEST_F(KeptSetupRunTest, ACompanyNameAndAPreparationTimeChangeTheirLinesAlone) {
  EXPECT_EQ(KeptChanges("key End\nkey Up\nkey Enter\nkey Home\nkey Enter\n"
                        "key Ctrl-Y\ntype \"HARTWELL WINDOWS LTD\"\nkey F10\nkey Esc\n"
                        "key Up\nkey Up\nkey Up\nkey Enter\nkey Home\nkey Enter\n"
                        "key F6\nkey F3\nkey Home\nkey Enter\nkey Ctrl-Y\ntype \"3.5\"\n"
                        "key F10\nkey Esc\nkey F10\nkey Esc\nkey Esc\ntype \"y\"\n" +
                        LeaveKeys),
            (std::vector<std::string>{
                "KELVOR Windows and Conservatories Setup File 01:06:2024 1.0 HARTWELL GLAZING LTD -> "
                "KELVOR Windows and Conservatories Setup File 01:06:2024 1.0 HARTWELL WINDOWS LTD",
                " 3.00  4.00  6.00  8.00 10.00 15.00  5.00  4.00  2.00 20.00  -> "
                " 3.50  4.00  6.00  8.00 10.00 15.00  5.00  4.00  2.00 20.00 ",
                "HARTWELL_GLAZING_LTD -> HARTWELL_WINDOWS_LTD"}));
}

// CUSTOM REPORTS (item 14 of menu 220), slot 1: its file name CUTSHEET
// typed MONTHLY. Only the slot's line changes, in its second word; the setup is
// read back after the save, and the run ends cleanly.
TEST_F(KeptSetupRunTest, ACustomReportsFileNameChangesItsSlotsLineAlone) {
  EXPECT_EQ(KeptChanges("key End\nkey Up\nkey Up\nkey Enter\nkey End\nkey Enter\nkey Home\nkey Enter\n"
                        "key Down\nkey Ctrl-Y\ntype \"MONTHLY\"\n"
                        "key F10\nkey Esc\nkey Esc\nkey Esc\ntype \"y\"\n" +
                        LeaveKeys),
            (std::vector<std::string>{"CUT_SHEET                                 CUTSHEET      Y Y Y N N -> "
                                      "CUT_SHEET                                 MONTHLY       Y Y Y N N"}));
}

}  // namespace
}  // namespace kelvor
