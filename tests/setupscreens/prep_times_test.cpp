// PREPARATION TIMES on the demo setup (sets WINDOWS, ROOF, CONSERVATORY):
// a new set shows empty fields on every page, a long name is cut to 12,
// page values are saved and read back, the GOTO over no sets offers
// nothing, and a set a system still names cannot be deleted.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/prep_times_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

struct PrepTimesTest : SetupsFixture {
  std::string Shown(std::size_t note) const { return Joined(Setups.Notes.at(note).Over); }
};

int32_t SetCount() { return CountTableRecords(SetupTables.PrepTimes); }
// Value K (1 to 175) of set N.
double Value(int32_t n, int k) { return GetRealField(*TableRecord(SetupTables.PrepTimes, n), PrepTimesRec::T(k + 1)); }
std::string SetName(int32_t n) { return PickItemName(SetupTables.Names.PrepTimes, n, "?"); }

// Page P (1 to 7) from the pages menu, its highlight left at page P - 1.
void OpenPage(int p) {
  if (p > 1) PushDown();
  PushEnter();
}

// A number shown in a field: digits around a decimal point.
bool ShowsANumber(const std::string& shown) { return std::regex_search(shown, std::regex("[0-9]\\.[0-9]")); }

TEST_F(PrepTimesTest, ANewSetShowsEmptyFieldsOnEveryPage) {
  Slot(PrepTimesSlot) = 1;
  Slot(PrepTimesPagesSlot) = 1;
  PushF(3);
  PushEnter();  // WINDOWS, page 1: 1.50 2.00 ...
  PushNote();
  PushF(10);
  PushEsc();
  PushF(8);
  PushCtrlY();  // the name starts as the last one shown
  PushText("GLAZING");
  PushF(3);
  for (int p = 1; p <= 7; ++p) {
    OpenPage(p);
    PushNote();
    PushF(10);
  }
  PushEsc();
  PushF(10);
  PrepTimesSetup();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(Setups.Notes.size(), 8u);
  EXPECT_TRUE(ShowsANumber(Shown(0))) << Shown(0);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_FALSE(ShowsANumber(Shown(i))) << i << "\n" << Shown(i);
  EXPECT_NE(Shown(7).find("PREP. 9"), std::string::npos) << Shown(7);
  ASSERT_EQ(SetCount(), 4);
  EXPECT_EQ(SetName(4), "GLAZING");
  for (int k = 1; k <= 175; ++k) EXPECT_EQ(Value(4, k), 0) << k;
}

// The name field holds 12 characters; typed 14, the first 12 are the name.
TEST_F(PrepTimesTest, ANameIsCutToTwelve) {
  Slot(PrepTimesSlot) = 3;
  PushCtrlY();
  PushText("CONSERVATORYXY");
  PushF(10);
  PrepTimesSetup();
  EXPECT_EQ(SetName(3), "CONSERVATORY");
  Slot(PrepTimesSlot) = 3;
  PushCtrlY();
  PushText("LEAN TO ROOFS");
  PushF(10);
  PrepTimesSetup();
  EXPECT_EQ(SetName(3), "LEAN TO ROOF");
}

// Page 7 holds values 167 to 175 of the set, saved on the set's last line
// of the setup file and read back.
TEST_F(PrepTimesTest, PageSevenValuesSurviveASaveAndReload) {
  Slot(PrepTimesSlot) = 2;
  Slot(PrepTimesPagesSlot) = 7;
  PushF(3);
  PushEnter();  // page 7, remembered
  TypeLine("1.25");
  PushDown(7);
  TypeLine("9.75");  // line 9, value 175
  PushF(10);
  PushEsc();
  PushF(10);
  PrepTimesSetup();
  EXPECT_EQ(Value(2, 167), 1.25);
  EXPECT_EQ(Value(2, 175), 9.75);

  ASSERT_EQ(TrySaveSetupFile(), 0);
  FreeSetupTables();
  LoadSetupFile();
  ASSERT_EQ(SetName(2), "ROOF");
  EXPECT_EQ(Value(2, 166), 0);
  EXPECT_EQ(Value(2, 167), 1.25);
  EXPECT_EQ(Value(2, 174), 0);
  EXPECT_EQ(Value(2, 175), 9.75);
  EXPECT_EQ(Value(2, 1), 3);  // the first value as it was
}

// With no sets the screen opens at a new one; its GOTO shows no list.
TEST_F(PrepTimesTest, TheGotoOverNoSetsShowsNothing) {
  SetupTables.PrepTimes.Block.clear();
  FreePickList(SetupTables.Names.PrepTimes);
  Slot(PrepTimesSlot) = 1;
  PushF(2);
  PushNote();
  PushF(9);
  PrepTimesSetup();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_EQ(Shown(0).find("PREPARATION TIMES GOTO"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(0).find("SET NAME"), std::string::npos) << Shown(0);
  EXPECT_EQ(SetCount(), 0);
}

// In install mode F11 deletes a set, but not while a system names it by
// number: the demo's roof system names ROOF.
TEST_F(PrepTimesTest, ASetANamedSystemUsesIsNotDeleted) {
  Env.InstallerMode = true;
  Slot(PrepTimesSlot) = 2;
  PushF(11);
  PushText("y");
  PushNote();  // on the refusal
  PushEsc();
  PushF(10);
  PrepTimesSetup();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Shown(0).find("preparation times list ROOF"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(0).find("roof system GLAZED CONSERVATORY ROOF 24MM"), std::string::npos) << Shown(0);
  EXPECT_EQ(SetCount(), 3);
  EXPECT_EQ(SetName(2), "ROOF");

  Slot(PrepTimesSlot) = 1;
  PushF(8);
  PushCtrlY();
  PushText("SPARE");
  PushF(4);  // stored as set 4, on to set 3
  PushNote();
  PushF(6);
  PushF(11);
  PushText("y");
  PushF(10);
  Setups.Screen = [] { PrepTimesSetup(); };
  Setups.OnNote = [] {
    EXPECT_EQ(SetCount(), 4);
    return true;
  };
  RunTestScreen();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(SetCount(), 3);
  EXPECT_EQ(SetName(3), "CONSERVATORY");
}

// Systems name sets by number: when a set goes, those naming a later set
// follow it down. The roof system moved from ROOF to CONSERVATORY leaves
// ROOF unnamed; deleted, CONSERVATORY is set 2 and the roof system names 2.
TEST_F(PrepTimesTest, DeletingASetRenumbersTheSystemsNamingLaterSets) {
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  ASSERT_EQ(GetInt16Field(roof, RoofSystemRec::PrepTimes), 2);
  SetInt16Field(roof, RoofSystemRec::PrepTimes, 3);
  Env.InstallerMode = true;
  Slot(PrepTimesSlot) = 2;
  PushF(11);
  PushText("y");
  PushF(10);
  PrepTimesSetup();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(SetCount(), 2);
  EXPECT_EQ(SetName(2), "CONSERVATORY");
  EXPECT_EQ(Value(2, 1), 10);  // CONSERVATORY's first time
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemRec::PrepTimes), 2);
}

}  // namespace
}  // namespace kelvor
