// SETUPS in the real program on a fresh demo installation: its menu tree
// entered and left, an item not built yet, a user of level 20, and the wait
// for sole use beside another station.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/multi_user.h"
#include "tests/e2e/other_station.h"
#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr std::array<uint8_t, 3> Black{0, 0, 0};

// Logs in as the demo user (level 0), or as the office user (level 20).
const std::string LoginKeys = LoginAs("DEMO", "DEMO");
const std::string OfficeLoginKeys = LoginAs("OFFICE", "OFFICE");

struct SetupsRunTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  bool Shows(const std::string& text) { return ImageShowsText(ReadPng(Top / "shot.png"), text, Black); }
  // Line N of the working settings, which holds setup-screen slot N - 103.
  std::string SettingsLine(int n) { return SplitLines(ReadWholeFile(Top / "pers/KVRVARS.DFT")).at(n - 1); }
};

// Into system setups (item 6) down to its third item and out, into window
// components (item 5) down to its fourth and out, out of SETUPS and out of
// the program: nothing was stored, so nothing is asked (the leave keys would
// go to box 131 and the run end without leaving), nothing written, and the
// working settings keep each menu's item.
TEST_F(SetupsRunTest, EnteringAndLeavingTheMenusWritesNothingAndKeepsTheirItems) {
  std::string demo = ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  MakeEventFile("SETUPS", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(5) + "key Enter\n" + Downs(2) + "key Esc\n" +
                              "key Up\nkey Enter\n" + Downs(3) + "key Esc\nkey Esc\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "SETUPS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(ReadWholeFile(Top / "setup/KVRUTILS.DFT"), demo);
  EXPECT_FALSE(std::filesystem::exists(Top / "setup/KVRUTILS.BAK"));
  EXPECT_EQ(SettingsLine(103 + 2), "5");  // menu 209: window components
  EXPECT_EQ(SettingsLine(103 + 5), "4");  // menu 219: pivot details
  EXPECT_EQ(SettingsLine(103 + 8), "3");  // menu 224: roof components
}

// System setups, roof components, item 1: the bell-end screen (shown by a
// prompt of its own form), where the run's keys end.
TEST_F(SetupsRunTest, TheFirstRoofComponentOpensTheBellEndScreen) {
  MakeEventFile("SYSTEMS", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(5) + "key Enter\n" + Downs(2) +
                               "key Enter\nkey Enter\n");
  EXPECT_EQ(Run({"/P", "SYSTEMS"}).Status, 3);
  EXPECT_TRUE(Shows("MOST FIXED RAFTERS"));
  EXPECT_EQ(DataLog(), "");
}

// BRICK WORK & BASE DETAILS: the outer leaf (line 4) typed 0 and F10 is
// refused (the screen stays at that line), then 100 and F10 stores; kept.
// Only the base's line changes, its fourth word from 102 to 100.
TEST_F(SetupsRunTest, ABrickBaseChangeIsCheckedAndReachesItsLineAlone) {
  std::vector<std::string> demo = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  const std::string was = "CAVITY_WALL_275_FACING_BRICK_AND_BLOCK               215    65   102    75   440   215   "
                          "100   10   10 0 0 0 N N";
  std::vector<std::string> expected = demo;
  auto at = std::find(expected.begin(), expected.end(), was);
  ASSERT_NE(at, expected.end());
  *at = "CAVITY_WALL_275_FACING_BRICK_AND_BLOCK               215    65   100    75   440   215   "
        "100   10   10 0 0 0 N N";
  MakeEventFile("BRICK", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(6) + "key Enter\n" + Downs(3) +
                             "key Ctrl-Y\ntype \"0\"\nkey F10\nkey Ctrl-Y\ntype \"100\"\nkey F10\n" +
                             "key Esc\ntype \"y\"\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "BRICK"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")), expected);
}

// OFFICE is of level 20: items 1 to 9 do nothing, item 10 opens its menu.
TEST_F(SetupsRunTest, AUserOfLevel20HasOnlyTheDevicesAndUsers) {
  MakeEventFile("OFFICE", "wait 0.3\n" + OfficeLoginKeys + SetupsKeys + Downs(6) + "key Enter\n");
  EXPECT_EQ(Run({"/P", "OFFICE"}).Status, 3);
  EXPECT_TRUE(Shows("Devices and Users"));  // menu 209 is still up
  EXPECT_FALSE(Shows("OUTER LEAF THICKNESS"));  // the brick work screen did not open
  MakeEventFile("OFFICE", "wait 0.3\n" + OfficeLoginKeys + SetupsKeys + "key End\nkey Enter\n");
  EXPECT_EQ(Run({"/P", "OFFICE"}).Status, 3);
  EXPECT_TRUE(Shows("Printer Details"));  // menu 677
  EXPECT_TRUE(Shows("Users and Passwords"));
}

// The installed setup file's lines, with the one at Index (from 0) as
// Changed: what a kept change of one field must leave.
std::vector<std::string> WithLine(const std::string& file, std::size_t index, const std::string& changed) {
  std::vector<std::string> lines = SplitLines(file);
  if (index < lines.size()) lines[index] = changed;
  return lines;
}
std::size_t IndexOf(const std::string& file, const std::string& line) {
  std::vector<std::string> lines = SplitLines(file);
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Leaves a page, its menu and the screen (each storing), the submenu and
// menu 209, keeps the changes (box 131: Yes) and leaves the program.
const std::string KeepAndLeaveKeys = "key F10\nkey Esc\nkey F10\nkey Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys;

// CONSERVATORY SYSTEM SETUPS opens on record 1 of 3; F6 goes to the
// Edwardian, F3 to its pages, LABOUR COSTS line 9 (the base markup, 35.00)
// typed 40; the page, its menu and the screen stored and left, the changes
// kept. Only the Edwardian's last line changes, from "35.00 28.00     3" (the
// base markup, labour rate and preparation times) to "40.00 28.00     3".
TEST_F(SetupsRunTest, ABaseMarkupTypedOnTheLabourPageReachesTheEdwardiansLastLine) {
  std::vector<std::string> expected = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  auto type = std::find(expected.begin(), expected.end(), "EDWARDIAN_CONSERVATORY                 3   1 ");
  ASSERT_NE(type, expected.end());
  auto last = std::find(type, expected.end(), "35.00 28.00     3");
  ASSERT_NE(last, expected.end());
  *last = "40.00 28.00     3";
  MakeEventFile("CONS", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(5) + "key Enter\n" + Downs(4) + "key Enter\n" +
                            "key F6\nkey F3\nkey Enter\n" + Downs(8) + "key Ctrl-Y\ntype \"40\"\n" + KeepAndLeaveKeys);
  ProgramRun run = Run({"/P", "CONS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")), expected);
}

// INDUSTRY STANDARDS of the first window system: its second line, the
// largest fixed-pane width, from 2400 to 2500. The file's line 12 of the
// system (172 in 21 characters, 176, 180 and 184 in 5, a blank) is the one
// line that changes; the old file is the backup.
TEST_F(SetupsRunTest, AWindowSystemsIndustryStandardKeptChangesItsOneLine) {
  std::string demo = ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  std::size_t first = IndexOf(demo, "EUROFRAME_70MM_CHAMFERED_CASEMENT");
  ASSERT_EQ(SplitLines(demo).at(first + 11), "                  200  2400   200  2400 ");
  MakeEventFile("WS", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(5) + "key Enter\n" + Downs(1) + "key Enter\n" +
                          "key F3\n" + Downs(1) + "key Enter\n" + Downs(1) + "key Ctrl-Y\ntype \"2500\"\n" +
                          KeepAndLeaveKeys);
  ProgramRun run = Run({"/P", "WS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")),
            WithLine(demo, first + 11, "                  200  2500   200  2400 "));
  EXPECT_EQ(ReadWholeFile(Top / "setup/KVRUTILS.BAK"), demo);
}

// SINGLE EXTRUSION SETUPS, record 1, its second code to EF70-101X: only the
// first extrusion's fourth line changes, its last word (the second code,
// padded to 10) now "EF70-101X ". Every extrusion of the demo is named EF70:
// the ring of same-name links made again on leaving is the one the file
// holds.
TEST_F(SetupsRunTest, ASingleExtrusionsSecondCodeKeptChangesItsOneLine) {
  std::string demo = ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  std::size_t first = IndexOf(demo, "14  Extrusion") + 1;
  std::string line4 = SplitLines(demo).at(first + 3);
  ASSERT_EQ(line4.substr(line4.size() - 10), "EF70-101  ");
  MakeEventFile("EXT", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(4) + "key Enter\n" + Downs(5) + "key Enter\n" +
                           Downs(3) + "key Ctrl-Y\ntype \"EF70-101X\"\n" +
                           "key F10\nkey Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "EXT"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")),
            WithLine(demo, first + 3, line4.substr(0, line4.size() - 10) + "EF70-101X "));
  EXPECT_EQ(ReadWholeFile(Top / "setup/KVRUTILS.BAK"), demo);
}

// The stock items of Nene Valley Builders Merchants (supplier 6) as the
// demo file holds them: the line up to the supplier's number (the number,
// code, second code and description, finish 0 and supplier 6), the price
// word (both prices alike), the price raised by 10 % by hand, and the rest
// of the line.
struct NeneItem {
  int Number;
  const char* Start;
  const char* Price;
  const char* Raised;
  const char* Rest;
};
// 36.50 x 1.1 = 40.15, 14.20 x 1.1 = 15.62, 9.80 x 1.1 = 10.78, 62.00 x 1.1
// = 68.20, 6.40 x 1.1 = 7.04, 1.15 x 1.1 = 1.265, 16.80 x 1.1 = 18.48,
// 15.60 x 1.1 = 17.16, 28.50 x 1.1 = 31.35, 0.48 x 1.1 = 0.528, 35.00 x 1.1
// = 38.50, 12.60 x 1.1 = 13.86, 6.90 x 1.1 = 7.59, 23.00 x 1.1 = 25.30,
// 45.00 x 1.1 = 49.50, 48.50 x 1.1 = 53.35.
const NeneItem NeneItems[] = {
    {119, " 119 NV-FB102         _                FACING_BRICKWORK_102MM_OUTER_LEAF_(60/M2)             0   6",
     "   36.5000", "   40.1500",
     " N       0  5.0  5.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {120, " 120 NV-BL100         _                BLOCKWORK_100MM_INNER_LEAF                            0   6",
     "   14.2000", "   15.6200",
     " N       0  5.0  5.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {121, " 121 NV-CWT75         _                CAVITY_BATTS_75MM_AND_WALL_TIES                       0   6",
     "    9.8000", "   10.7800",
     " N       0  5.0  5.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {122, " 122 NV-BRKLY         _                BRICKLAYING_DWARF_WALL_(SUBCONTRACT)                  0   6",
     "   62.0000", "   68.2000",
     " N       0  0.0  0.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {123, " 123 NV-HC150         _                HARDCORE_150MM_COMPACTED                              0   6",
     "    6.4000", "    7.0400",
     " N       0 10.0 10.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {124, " 124 NV-DPM12         _                DAMP_PROOF_MEMBRANE_1200_GAUGE                        0   6",
     "    1.1500", "    1.2650",
     " N       0 10.0 10.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {125, " 125 NV-PIR100        _                FLOOR_INSULATION_PIR_100MM                            0   6",
     "   16.8000", "   18.4800",
     " N       0  5.0  5.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {126, " 126 NV-CS100         _                CONCRETE_SLAB_100MM_C25                               0   6",
     "   15.6000", "   17.1600",
     " N       0  5.0  5.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {127, " 127 NV-TF600         _                TRENCH_FILL_FOUNDATION_600_X_450                      0   6",
     "   28.5000", "   31.3500",
     " Y       0  5.0  5.0  0.00     0 Y     7 N     5 Y N N     0     0     0     0     0     1 N N     0     0"},
    {128, " 128 NV-DPC112        _                DPC_112MM_POLYTHENE                                   0   6",
     "    0.4800", "    0.5280",
     " Y       0 10.0 10.0  0.00     0 Y     7 N     5 Y N N     0     0     0     0     0     1 N N     0     0"},
    {130, " 130 NV-EXC600        _                FOOTING_EXCAVATION_600_WIDE_(SUBCONTRACT)             0   6",
     "   35.0000", "   38.5000",
     " Y       0  0.0  0.0  0.00     0 Y     7 N     5 Y N N     0     0     0     0     0     1 N N     0     0"},
    {131, " 131 NV-ENG300        _                ENGINEERING_BRICK_TO_DPC_300_HIGH_(PER_M)             0   6",
     "   12.6000", "   13.8600",
     " Y       0  5.0  5.0  0.00     0 Y     7 N     5 Y N N     0     0     0     0     0     1 N N     0     0"},
    {132, " 132 NV-BLK300        _                BLOCKWORK_TO_DPC_300_HIGH_(PER_M)                     0   6",
     "    6.9000", "    7.5900",
     " Y       0  5.0  5.0  0.00     0 Y     7 N     5 Y N N     0     0     0     0     0     1 N N     0     0"},
    {133, " 133 NV-BRKDPC        _                BRICKLAYING_TO_DPC_(SUBCONTRACT)                      0   6",
     "   23.0000", "   25.3000",
     " Y       0  0.0  0.0  0.00     0 Y     7 N     5 Y N N     0     0     0     0     0     1 N N     0     0"},
    {134, " 134 NV-GWK100        _                SLAB_GROUNDWORKS_(SUBCONTRACT)                        0   6",
     "   45.0000", "   49.5000",
     " N       0  0.0  0.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
    {135, " 135 NV-RSW100        _                RECONSTITUTED_STONE_WALLING_100MM_(M2)                0   6",
     "   48.5000", "   53.3500",
     " N       0  5.0  5.0  0.00     0 N     7 N     5 Y N Y     0     0     0     0     0     1 N N     0     0"},
};
constexpr std::size_t PolytheneItem = 9;  // item 128

std::string NeneLine(const NeneItem& item, const char* price1, const char* price2) {
  return std::string(item.Start) + price1 + price2 + item.Rest;
}
// The index of item N's line in the setup file: the line after the stock
// list's header, "COUNT Item List.", and N - 1 more.
std::size_t ItemLineIndex(const std::vector<std::string>& lines, int n) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(" Item List.") != std::string::npos) return i + static_cast<std::size_t>(n);
  return lines.size();
}

// Stock List Setups: the GOTO searched for POLYTHENE in the descriptions
// (not by number; with the groups, so that descriptions are searched),
// item 128 taken, its first price from 0.48 to 0.52, kept. The setup file
// then differs in that item's line only, at its first price.
TEST_F(SetupsRunTest, AStockPriceChangedOnTheStockListReachesTheSetupFileAlone) {
  std::vector<std::string> demo = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  const NeneItem& polythene = NeneItems[PolytheneItem];
  std::size_t at = ItemLineIndex(demo, polythene.Number);
  ASSERT_LT(at, demo.size());
  ASSERT_EQ(demo[at], NeneLine(polythene, polythene.Price, polythene.Price));
  MakeEventFile("STOCK", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(1) + "key Enter\n" +
                             "key F2\nkey Ctrl-F\ntype \"POLYTHENE\"\nkey Down\ntype \" \"\n" +
                             "key Down\nkey Down\ntype \" \"\nkey F1\nkey Enter\n" + Downs(6) +
                             "key Ctrl-Y\ntype \"0.52\"\nkey F10\nkey Esc\ntype \"y\"\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "STOCK"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  std::vector<std::string> expected = demo;
  expected[at] = NeneLine(polythene, "    0.5200", "    0.4800");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")), expected);
  EXPECT_EQ(SettingsLine(67), "128");  // StockListPosition
}

// Stock and Suppliers, Suppliers Entry, GOTO Nene Valley (the sixth), F1:
// 10 percent with the options as they start (raise, the second price
// follows, this supplier only), Update, Yes; kept. Exactly the lines of its
// items (119 to 128 and 130 to 135) change, both prices of each times 1.1.
TEST_F(SetupsRunTest, ASupplierPriceUpdateReachesTheSetupFileInItsItemsLinesAlone) {
  std::vector<std::string> demo = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  std::vector<std::string> expected = demo;
  for (const NeneItem& item : NeneItems) {
    std::size_t at = ItemLineIndex(demo, item.Number);
    ASSERT_LT(at, demo.size());
    ASSERT_EQ(demo[at], NeneLine(item, item.Price, item.Price));
    expected[at] = NeneLine(item, item.Raised, item.Raised);
  }
  MakeEventFile("PRICES", "wait 0.3\n" + LoginKeys + SetupsKeys + "key Enter\n" + Downs(1) + "key Enter\n" +
                              "key F2\n" + Downs(5) + "key Enter\nkey F1\nkey Ctrl-Y\ntype \"10\"\nkey F1\n" +
                              "type \"y\"\nkey F10\nkey Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "PRICES"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")), expected);
  EXPECT_EQ(SettingsLine(65), "Y");  // raise
  EXPECT_EQ(SettingsLine(66), "10.0");
  EXPECT_EQ(SettingsLine(68), "Y");  // the second price follows
  EXPECT_EQ(SettingsLine(81), "N");  // this supplier only
}

// Window Components (item 5), Gasket Setups (its item 9), GOTO the third
// gasket, EF70SEAL, its size from 0 to 5, kept. The setup file then differs
// in that gasket's line alone: the name padded to 15, the size and the
// same-name link 3 wide; the two EF70WEDGE records still link each other.
TEST_F(SetupsRunTest, AGasketsSizeChangedReachesItsLineOfTheSetupFileAlone) {
  std::vector<std::string> demo = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  std::vector<std::string> expected = demo;
  std::size_t at = 0;
  while (at < demo.size() && demo[at] != "EF70SEAL          0   0") ++at;
  ASSERT_LT(at, demo.size());
  ASSERT_EQ(demo[at - 4], "EF70WEDGE        24   2");
  ASSERT_EQ(demo[at - 2], "EF70WEDGE        28   1");
  expected[at] = "EF70SEAL          5   0";
  MakeEventFile("GASKET", "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(4) + "key Enter\n" + Downs(8) +
                              "key Enter\nkey F2\n" + Downs(2) + "key Enter\nkey Down\nkey Ctrl-Y\ntype \"5\"\n" +
                              "key F10\nkey Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "GASKET"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")), expected);
}

// Pivot Details (item 4), GOTO CORNERPOST (kind 1, value A 45, 0 to 180
// degrees), F1, the angle 30, Continue: box 209 shows 45.0. The same keys
// and a plain leave keep the angle as the first pivot-test value of the
// working settings.
TEST_F(SetupsRunTest, ThePivotTestShowsItsValueAndKeepsTheAngle) {
  std::string demo = ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  const std::string testKeys = "wait 0.3\n" + LoginKeys + SetupsKeys + Downs(4) + "key Enter\n" + Downs(3) +
                               "key Enter\nkey F2\nkey Down\nkey Enter\nkey F1\nkey Ctrl-Y\ntype \"30\"\nkey F1\n";
  MakeEventFile("PIVOT", testKeys);
  EXPECT_EQ(Run({"/P", "PIVOT"}).Status, 3);
  EXPECT_TRUE(Shows("THE PIVOT GIVES 45.0"));
  EXPECT_EQ(DataLog(), "");

  MakeEventFile("PIVOT", testKeys + "key Enter\nkey F10\nkey Esc\nkey Esc\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "PIVOT"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(SettingsLine(77), "30.0");
  EXPECT_EQ(ReadWholeFile(Top / "setup/KVRUTILS.DFT"), demo);
}

// Signed on for 3 s, finding the setup lock free at 2.5 s; then it holds
// the lock, signed off, until 4 s.
void SignedOnThenHoldingTheLock(int report) {
  usleep(2500 * 1000);
  bool busy = true;
  TestResource(ResourceSetupArea, busy);
  char seen = busy ? 'b' : 'f';
  usleep(500 * 1000);
  bool failed = true;
  for (int i = 0; i < 20 && failed; ++i) {
    TryLockResource(ResourceSetupArea, failed);
    if (failed) usleep(5000);
  }
  char taken = failed ? 'n' : 'y';
  ReleaseStation();
  usleep(1000 * 1000);
  UnlockResource(ResourceSetupArea);
  if (write(report, &seen, 1) != 1 || write(report, &taken, 1) != 1) _exit(1);
}

// SETUPS waits, not holding the setup lock, while the other station is
// signed on and then while it holds the lock; when it has gone, menu 209
// opens and takes the key typed meanwhile.
TEST_F(SetupsRunTest, SetupsWaitsWhileAnotherStationIsSignedOnOrHoldsTheSetupLock) {
  WriteWholeFile(Top / "KELVOR.MU", "");
  MakeEventFile("WAIT", LoginKeys + SetupsKeys + "wait 5\nkey Down\n");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t other = StartStation(Top.Path.string(), pipeEnds, SignedOnThenHoldingTheLock);
  ProgramRun run = Run({"/P", "WAIT"});
  double elapsed = SecondsSince(start);
  char seen = 0, taken = 0;
  EXPECT_EQ(read(pipeEnds[0], &seen, 1), 1);
  EXPECT_EQ(read(pipeEnds[0], &taken, 1), 1);
  waitpid(other, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);

  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_GE(elapsed, 3.9);
  EXPECT_EQ(seen, 'f');   // the lock free while SETUPS waited for the other to sign off
  EXPECT_EQ(taken, 'y');  // and free to take
  EXPECT_TRUE(Shows("Devices and Users"));  // menu 209, its second item highlighted
  EXPECT_TRUE(Shows("Stock List Setups"));
  EXPECT_EQ(DataLog(), "");
}

void SignedOnUntilKilled(int) { pause(); }

TEST_F(SetupsRunTest, EscapeWhileWaitingGoesBackToTheMainMenu) {
  WriteWholeFile(Top / "KELVOR.MU", "");
  MakeEventFile("WAIT", LoginKeys + SetupsKeys + "key Esc\n");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t other = StartStation(Top.Path.string(), pipeEnds, SignedOnUntilKilled);
  ProgramRun run = Run({"/P", "WAIT"});
  kill(other, SIGTERM);
  waitpid(other, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_TRUE(Shows("Change User or Setup File"));  // the main menu
  EXPECT_FALSE(Shows("Devices and Users"));
  EXPECT_EQ(DataLog(), "");
}

}  // namespace
}  // namespace kelvor
