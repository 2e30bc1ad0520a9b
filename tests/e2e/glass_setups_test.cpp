// The glass menu in the real program on a fresh demo installation: a price
// band's amount changed through the glass price lists, and a new glass type,
// each kept when SETUPS is left; the setup file changes in those lines alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/setupdata/setup_test_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

const std::string LoginKeys = "type \"DEMO\"\nkey Enter\ntype \"DEMO\"\nkey Enter\n";
const std::string LeaveKeys = "key End\nkey Enter\n";
// Main menu entry 6, then setups item 4, the glass menu.
const std::string GlassMenuKeys =
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Enter\n";
// Out of the glass menu and SETUPS, keeping the changes, and out.
const std::string KeepKeys = "key Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys;

struct GlassSetupsRunTest : InstalledProgramTest {
  std::vector<std::string> SetupLines() { return SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")); }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
};

// Glass Price List Setups, record 1 (4-16-4 with CLEAR), F3, band 1: its
// first grid value (column 1, options 0 and 0, the fixed amount) from 6.00
// to 6.50. The band's first grid line alone changes.
TEST_F(GlassSetupsRunTest, APriceBandAmountReachesTheSetupFileInItsGridLineAlone) {
  std::vector<std::string> demo = SetupLines();
  auto header = std::find(demo.begin(), demo.end(), "10 GlassPLS");
  ASSERT_NE(header, demo.end());
  // The list's "2 1", its settings, its band count, band 1's limits, then
  // its first grid line.
  std::size_t at = static_cast<std::size_t>(header - demo.begin()) + 5;
  ASSERT_EQ(demo[at], "  6.00  24.00   6.00  27.60  19.00  36.00  19.00  41.40  22.00  48.00  22.00  55.20 ");
  MakeEventFile("BAND", "wait 0.3\n" + LoginKeys + GlassMenuKeys +
                            "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n" +
                            "key F3\nkey Down\nkey Down\nkey Ctrl-Y\ntype \"6.50\"\nkey F10\nkey F10\n" + KeepKeys);
  ProgramRun run = Run({"/P", "BAND"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  std::vector<std::string> expected = demo;
  expected[at] = "  6.50  24.00   6.00  27.60  19.00  36.00  19.00  41.40  22.00  48.00  22.00  55.20 ";
  EXPECT_EQ(SetupLines(), expected);
}

// Glass Type Setups, F8, LAMINATED and LAM, kept: the glass-type list gains
// the two lines after SOLAR; the new type's price lists are empty and not
// written, and every list of the demo keeps its unit type and glass type.
TEST_F(GlassSetupsRunTest, ANewGlassTypeAddsItsTwoLinesAndNothingElse) {
  std::vector<std::string> demo = SetupLines();
  auto solar = std::find(demo.begin(), demo.end(), "SOLAR");
  ASSERT_NE(solar, demo.end());
  MakeEventFile("GLASS", "wait 0.3\n" + LoginKeys + GlassMenuKeys + "key Enter\n" +
                             "key F8\nkey Ctrl-Y\ntype \"LAMINATED\"\nkey Down\nkey Ctrl-Y\ntype \"LAM\"\nkey F10\n" + KeepKeys);
  ProgramRun run = Run({"/P", "GLASS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  std::vector<std::string> expected = demo;
  expected.insert(expected.begin() + (solar - demo.begin()) + 1, {"LAMINATED", "LAM"});
  EXPECT_EQ(SetupLines(), expected);

  // Read again by a new run, left at once: the same file.
  MakeEventFile("AGAIN", "wait 0.3\n" + LoginKeys + GlassMenuKeys + "key Esc\nkey Esc\n" + LeaveKeys);
  ProgramRun again = Run({"/P", "AGAIN"});
  EXPECT_EQ(again.Status, 0) << again.Output;
  EXPECT_EQ(SetupLines(), expected);
}

}  // namespace
}  // namespace kelvor
