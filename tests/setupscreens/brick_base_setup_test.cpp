// BRICK WORK & BASE DETAILS on the demo setup: the checks of its integers,
// a zero shown empty and stored back as 0, and a change typed on the screen
// reaching only the record's line of the setup file. The offsets are worked
// out by hand from the record: a 4-byte link, nine 16-bit integers from 4,
// the two yes/no bytes at 22 and 23, then the three item-link lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/brick_base_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int IntegerAt(int k) { return 4 + 2 * (k - 1); }

SetupRecord& Brick(int n) { return *TableRecord(SetupTables.Bricks, n); }

struct BrickBaseSetupTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(BrickBaseSlot) = 1;
  }
};

// The screen run with line K (from 2) typed as Text, F10 pressed, and F9
// with box 20 when the store is refused.
void TypeAndStore(int line, const std::string& text, bool refused) {
  for (int i = 1; i < line; ++i) PushDown();
  TypeLine(text);
  PushF(10);
  if (refused) PushAbandon();
  BrickBaseSetup();
}

// The demo's first base (215 65 102 440 215 100 75 10 10 by record order)
// with one line changed at a time: refused at its own line with the record
// left as it was, or stored. Integer 3 (line 4) is never 0; integer 7
// (line 8) needs integer 6 (line 7); integer 9 (line 10) is not below
// integer 8 (line 9); a number a 16-bit field cannot hold is refused.
TEST_F(BrickBaseSetupTest, TheIntegerChecksRefuseAtTheirLines) {
  struct Case {
    int Line;
    const char* Text;
    int BadLine;  // 0: stored
  };
  const Case cases[] = {
      {4, "", 4},     {4, "0", 4},   {4, "100", 0},    {7, "0", 8},      {8, "0", 0},    {7, "2", 0},
      {10, "9", 10},  {10, "10", 0}, {9, "11", 10},    {2, "70000", 2},  {5, "-40000", 5}, {6, "-32768", 0},
  };
  const auto demo = Brick(1).Image;
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.Line) + " = '" + c.Text + "'");
    Brick(1).Image = demo;
    std::vector<std::string> lines = {"CAVITY", "215", "65", "102", "440", "215", "100", "75",
                                      "10",     "10",  "N",  "N",   "",    "",    ""};
    lines[static_cast<std::size_t>(c.Line - 1)] = c.Text;
    int bad = StoreFilledForm(BrickBaseComponent().Store, 542, lines, 1, 1, false, &BrickBaseComponent());
    EXPECT_EQ(bad, c.BadLine);
    if (c.BadLine != 0) {
      EXPECT_EQ(Brick(1).Image, demo);
    } else {
      EXPECT_EQ(GetInt16Field(Brick(1), IntegerAt(c.Line - 1)), std::stoi(c.Text[0] ? c.Text : "0"));
      EXPECT_EQ(SetupRecordName(SetupList::Bricks, 1), "CAVITY");
    }
  }
}

// Integer 6 = 0 with integer 7 = 5 is refused at line 8, 6 = 2 accepted;
// the refused form leaves the record as it was.
TEST_F(BrickBaseSetupTest, ACavityWithoutAnInnerLeafIsRefusedOnTheScreen) {
  SetInt16Field(Brick(1), IntegerAt(6), 0);
  SetInt16Field(Brick(1), IntegerAt(7), 0);
  int beeps = Beeps();
  TypeAndStore(8, "5", true);
  EXPECT_EQ(Beeps() - beeps, 1);
  EXPECT_EQ(GetInt16Field(Brick(1), IntegerAt(7)), 0);

  SetInt16Field(Brick(1), IntegerAt(6), 2);
  beeps = Beeps();
  TypeAndStore(8, "5", false);
  EXPECT_EQ(Beeps() - beeps, 0);
  EXPECT_EQ(GetInt16Field(Brick(1), IntegerAt(7)), 5);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// A zero integer shows as an empty field and is stored back as 0.
TEST_F(BrickBaseSetupTest, AZeroShowsEmptyAndStaysZero) {
  SetInt16Field(Brick(1), IntegerAt(1), 0);
  const SetupRecord before = ImageOf(Brick(1));
  PushNote();
  PushF(10);
  BrickBaseSetup();
  ASSERT_EQ(Setups.Notes.size(), 1u);
  const std::vector<std::string>& rows = Setups.Notes[0].Over;
  ASSERT_GE(rows.size(), 12u);
  EXPECT_EQ(rows[1].find_first_of("0123456789"), std::string::npos) << Joined(rows);
  EXPECT_NE(rows[2].find("65"), std::string::npos) << Joined(rows);
  EXPECT_EQ(ImageOf(Brick(1)).Image, before.Image);
}

// Line 4 typed 100 changes the fourth word of the base's line in the setup
// file (the third integer, after the name) from 102 to 100 and nothing else.
TEST_F(BrickBaseSetupTest, AStoredChangeReachesOnlyTheBasesLine) {
  ASSERT_EQ(SetupInMemory(), Original);
  TypeAndStore(4, "100", false);
  EXPECT_EQ(GetInt16Field(Brick(1), IntegerAt(3)), 100);
  std::string expected = Original;
  const std::string was = "CAVITY_WALL_275_FACING_BRICK_AND_BLOCK               215    65   102    75   440";
  std::size_t at = expected.find(was);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(expected.find(was, at + 1), std::string::npos);
  expected.replace(at, was.size(), "CAVITY_WALL_275_FACING_BRICK_AND_BLOCK               215    65   100    75   440");
  EXPECT_EQ(SetupInMemory(), expected);
}

}  // namespace
}  // namespace kelvor
