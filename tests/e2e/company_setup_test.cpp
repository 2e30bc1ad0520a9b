// The company setups in the real program on a fresh demo installation:
// DEMO renames the company; the saved setup file differs from the installed
// one in the first line and the company block's name line only.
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

}  // namespace
}  // namespace kelvor
