// ROOF SYSTEM SETUPS, RIDGE & WALL-PLATE, BELL-END and GUTTER CORNER SETUPS
// in the real program on a fresh demo installation: one value changed on a
// screen or page, kept on leaving SETUPS, and found in its own lines of
// KVRUTILS.DFT, the rest of the file and its backup as installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/setupdata/setup_test_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

const std::string LoginKeys = "type \"DEMO\"\nkey Enter\ntype \"DEMO\"\nkey Enter\n";
// Main menu entry 6, SETUPS; its item 6, system setups; its item 3, roof
// components (menu 241).
const std::string RoofComponentsKeys =
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
    "key Down\nkey Down\nkey Enter\n";
// Out of menus 241, 224 and 209, keeping the changes (box 131), and out of
// the program through the last entry of the main menu.
const std::string KeepAndLeaveKeys = "key Esc\nkey Esc\nkey Esc\ntype \"y\"\nwait 0.5\nkey End\nkey Enter\n";

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

struct RoofSetupsRunTest : InstalledProgramTest {
  std::string Installed;
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Installed = ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  }

  // Runs the keys after the login and checks the run: it ended by itself,
  // logged no error, kept the installed file as the backup and changed one
  // line of the setup file. Gives that line's number (from 0).
  // Runs the program on Keys from the roof components menu; it must end
  // well, log nothing and keep the installed setup as its backup.
  void RunRoofKeys(const std::string& keys) {
    MakeEventFile("ROOF", "wait 0.3\n" + LoginKeys + RoofComponentsKeys + keys + KeepAndLeaveKeys);
    ProgramRun run = Run({"/P", "ROOF"});
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");
    EXPECT_EQ(ReadWholeFile(Top / "setup/KVRUTILS.BAK"), Installed);
  }
  // The saved setup file holds Expected, line for line.
  void ExpectSetupFile(const std::vector<std::string>& expected) {
    std::vector<std::string> after = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(after[i], expected[i]) << "line " << i + 1;
  }
  std::size_t RunAndFindTheChangedLine(const std::string& keys) {
    RunRoofKeys(keys);
    std::vector<std::string> before = SplitLines(Installed);
    std::vector<std::string> after = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
    EXPECT_EQ(after.size(), before.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
      if (before[i] != after[i]) changed.push_back(i);
    EXPECT_EQ(changed.size(), 1u);
    return changed.empty() ? 0 : changed.front();
  }
};

// The labour page's line 5 is rate 8. The roof system's labour line holds,
// in file order, the values at 249, 255, 261, 267, 273, 279, 291, 297 and
// 303 first: rate 8 (261 + 6 x 7 = 303) is its ninth word, 6.0 as installed.
TEST_F(RoofSetupsRunTest, ARateTypedOnTheLabourPageIsSavedInItsPlaceOfTheLabourLine) {
  std::string keys;
  for (int i = 0; i < 10; ++i) keys += "key Down\n";
  keys += "key Enter\n";                              // ROOF SYSTEM SETUPS, roof system 1
  keys += "key F3\nkey Enter\n";                      // menu 248: the labour page
  keys += "key Down\nkey Down\nkey Down\nkey Down\n";  // line 5
  keys += "key Ctrl-Y\ntype \"7.5\"\nkey F10\n";       // stored, the page left
  keys += "key Esc\nkey F10\n";                       // menu 248 left, then the main screen
  std::size_t n = RunAndFindTheChangedLine(keys);
  std::vector<std::string> was = Words(SplitLines(Installed).at(n));
  std::vector<std::string> now = Words(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")).at(n));
  ASSERT_GE(was.size(), 9u);
  EXPECT_EQ(was[0], "28.0");
  EXPECT_EQ(was[1], "30.0");
  EXPECT_EQ(was[2], "45.0");
  EXPECT_EQ(was[8], "6.0");
  std::vector<std::string> expected = was;
  expected[8] = "7.5";
  EXPECT_EQ(now, expected);
}

// FLAT ROOFING SETUPS (item 10), record 2 of the family SOLID_ROOF renamed
// FLATDECK: on leaving the screen neither record has another of its name.
// By hand from the installed section "2 FR": the third line of each record
// ends with its same-name link and its name; record 1's "2 SOLID_ROOF"
// becomes "0 SOLID_ROOF", record 2's "1 SOLID_ROOF" becomes "0 FLATDECK".
// Nothing else changes.
TEST_F(RoofSetupsRunTest, AFlatRoofingRenamedApartLeavesBothRecordsUnlinked) {
  std::string keys;
  for (int i = 0; i < 9; ++i) keys += "key Down\n";
  keys += "key Enter\n";                               // FLAT ROOFING SETUPS, record 1
  keys += "key F6\n";                                  // record 2 of 2
  keys += "key Ctrl-Y\ntype \"FLATDECK\"\nkey F10\n";  // stored, the screen left
  RunRoofKeys(keys);

  std::vector<std::string> expected = SplitLines(Installed);
  std::size_t section = 0;
  while (section < expected.size() && expected[section] != "2 FR") ++section;
  ASSERT_LT(section + 14, expected.size());
  ASSERT_EQ(expected[section + 3], "       0.0    10000.0      200.0  1.000E+00          2 SOLID_ROOF");
  ASSERT_EQ(expected[section + 10], "       0.0    10000.0      200.0  1.000E+00          1 SOLID_ROOF");
  expected[section + 3] = "       0.0    10000.0      200.0  1.000E+00          0 SOLID_ROOF";
  expected[section + 10] = "       0.0    10000.0      200.0  1.000E+00          0 FLATDECK";
  ExpectSetupFile(expected);
}

// ROOF-LIGHT SETUPS (item 8), F3, the dimensions page: line 6 is value 6.
// The roof light's record holds values 5 to 8 as 5, 8, 7, 6, and the second
// line of its section in the setup file values 5, 8, 6, 7, 9, 10 and 11:
// value 6 is the third word, 0.0 as installed (values 9, 10 and 11, the
// lift and the two frames, are 60, 40 and 25), and nothing else changes.
TEST_F(RoofSetupsRunTest, AValueTypedOnTheRoofLightDimensionsPageIsSavedInItsPlace) {
  std::string keys;
  for (int i = 0; i < 7; ++i) keys += "key Down\n";
  keys += "key Enter\n";                              // ROOF-LIGHT SETUPS, ROOF_VENT
  keys += "key F3\nkey Enter\n";                      // menu 653: the dimensions page
  for (int i = 0; i < 5; ++i) keys += "key Down\n";    // line 6
  keys += "key Ctrl-Y\ntype \"45\"\nkey F10\n";        // stored, the page left
  keys += "key Esc\nkey F10\n";                       // menu 653 left, then the main screen
  std::size_t n = RunAndFindTheChangedLine(keys);
  std::vector<std::string> was = Words(SplitLines(Installed).at(n));
  std::vector<std::string> now = Words(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")).at(n));
  ASSERT_EQ(SplitLines(Installed).at(n - 2), "ROOF_VENT");
  EXPECT_EQ(was, (std::vector<std::string>{"0.0", "0.0", "0.0", "0.0", "60.0", "40.0", "25.0"}));
  std::vector<std::string> expected = was;
  expected[2] = "45.0";
  EXPECT_EQ(now, expected);
}

// The second ridge & wall-plate record, WALL_PLATE, has the angle range 5 to
// 45 in the fourth word of its line "0 N 5.0 45.0 ...": line 3 typed 40
// changes that word only.
TEST_F(RoofSetupsRunTest, AnAngleTypedOnTheRidgeAndWallPlateScreenIsSavedInItsPlace) {
  std::string keys = "key Down\nkey Enter\n";     // RIDGE & WALL-PLATE SETUPS, record 1
  keys += "key F6\n";                             // WALL_PLATE
  keys += "key Down\nkey Down\n";                 // line 3, the angle to
  keys += "key Ctrl-Y\ntype \"40\"\nkey F10\n";  // stored, the screen left
  std::size_t n = RunAndFindTheChangedLine(keys);
  std::vector<std::string> was = Words(SplitLines(Installed).at(n));
  std::vector<std::string> now = Words(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")).at(n));
  ASSERT_GE(was.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(was.begin(), was.begin() + 4),
            (std::vector<std::string>{"0", "N", "5.0", "45.0"}));
  std::vector<std::string> expected = was;
  expected[3] = "40.0";
  EXPECT_EQ(now, expected);
}


// GUTTER CORNER SETUPS through the gutters menu (item 9, then item 2): the
// third of the three GUTTERANGLE corners (146 to 160) renamed GUTTER150.
// The other two stay a ring of two, the renamed one is linked to none: by
// hand from the installed section, the name line of corner 3 becomes
// GUTTER150, corner 2's link line "3 8 8" becomes "1 8 8" and corner 3's
// "1 8 8" becomes "0 8 8"; corner 1 keeps "2 8 8". Nothing else changes.
TEST_F(RoofSetupsRunTest, AGutterCornerRenamedApartLeavesItsFamilyARingOfTwo) {
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += "key Down\n";
  keys += "key Enter\n";                               // menu 242
  keys += "key Down\nkey Enter\n";                     // GUTTER CORNER SETUPS, corner 1
  keys += "key F6\nkey F6\n";                          // corner 3 of 3
  keys += "key Ctrl-Y\ntype \"GUTTER150\"\nkey F10\n";  // stored, the screen left
  keys += "key Esc\n";                                 // menu 242 left
  RunRoofKeys(keys);

  std::vector<std::string> expected = SplitLines(Installed);
  std::size_t section = 0;
  while (section < expected.size() && expected[section] != "3 GutterCorner") ++section;
  ASSERT_LT(section + 12, expected.size());
  // Each corner: its name, its angles, its link and pivots, its items.
  const std::vector<std::string> was = {"GUTTERANGLE", "85.0 95.0", "2 8 8", "GUTTERANGLE", "125.0 145.0", "3 8 8",
                                        "GUTTERANGLE", "146.0 160.0", "1 8 8"};
  for (std::size_t k = 0; k < was.size(); ++k) {
    std::size_t line = section + 1 + 4 * (k / 3) + k % 3;
    std::string words;
    for (const std::string& w : Words(expected[line])) words += (words.empty() ? "" : " ") + w;
    ASSERT_EQ(words, was[k]) << "line " << line;
  }
  expected[section + 9] = "GUTTER150";
  expected[section + 7] = "     1      8      8";
  expected[section + 11] = "     0      8      8";
  ExpectSetupFile(expected);
}

// BELL-END SETUPS, record 1: line 6, the most facets, typed 0 (no upper
// limit). Its line "2 4 11 Y Y" (same-name link, fewest and most facets,
// the two end switches) is saved as "2 4 99 Y Y", as the file reads a 0.
TEST_F(RoofSetupsRunTest, AMostFacetsOf0IsSavedAs99) {
  std::string keys = "key Enter\n";                    // BELL-END SETUPS, record 1
  for (int i = 0; i < 5; ++i) keys += "key Down\n";    // line 6
  keys += "key Ctrl-Y\ntype \"0\"\nkey F10\n";         // stored, the screen left
  std::size_t n = RunAndFindTheChangedLine(keys);
  EXPECT_EQ(Words(SplitLines(Installed).at(n)), (std::vector<std::string>{"2", "4", "11", "Y", "Y"}));
  EXPECT_EQ(Words(SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT")).at(n)),
            (std::vector<std::string>{"2", "4", "99", "Y", "Y"}));
}

}  // namespace
}  // namespace kelvor
