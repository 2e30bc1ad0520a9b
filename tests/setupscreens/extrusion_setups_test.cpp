// SINGLE and COMPOUND EXTRUSION SETUPS on the demo setup, whose fourteen
// extrusions are all single ("I" profiles) and all named EF70: each screen
// counts and numbers its own kind only, a compound is added with single
// members and saved as a "C" profile, and a delete renumbers what follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/extrusion_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int SingleSlot = 30, CompoundSlot = 32;


SetupRecord& Extrusion(int n) { return *TableRecord(SetupTables.Extrusions, n); }

// The rows of a window that hold text.
int TextRows(const std::vector<std::string>& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return !TrimBoth(r).empty(); }));
}

struct ExtrusionSetupsTest : SetupsFixture {};

TEST_F(ExtrusionSetupsTest, OnTheDemoTheSingleScreenHasFourteenAndTheCompoundOneOpensAtNew) {
  Slot(SingleSlot) = 1;
  Slot(CompoundSlot) = 1;
  PushLook();
  PushF(10);
  SingleExtrusionSetups();
  PushLook();
  PushF(9);
  CompoundExtrusionSetups();
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_EQ(TrimBoth(Look(0).RecordPos), "1 OF 14");
  EXPECT_EQ(TrimBoth(Look(1).RecordPos), "NEW OF 0");
  EXPECT_EQ(CountTableRecords(SetupTables.Extrusions), 14);  // leaving the new position creates nothing
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

// A compound of the first frame, sash, mullion and coupler profiles: record
// 1 of its screen, 15 of the table. Its line 4 in the setup file, written by
// hand from the extrusion line's form: "C" and the members top, bottom,
// left, right (w7); G1; five zeros; R5, R6, R7, R9, R8, R11, R10, R12, R13,
// R14, R15 (8.1); G3; the finish, N8, N7 (w3); G6, G4, G5; the same-name
// link (w3: its name is its own); R2 (8.1), R1 (5.1), R3, R4 (8.1); G7 to
// G12; the second code (p10, empty as "_").
TEST_F(ExtrusionSetupsTest, ACompoundIsAddedWithSingleMembersAndSavedAsACProfile) {
  Slot(CompoundSlot) = 1;
  PushCtrlY();
  PushText("EF70 FRAME AND COUPLER");
  PushDown();
  PushCtrlY();
  PushText("EF70C");
  PushDown();
  PushCtrlY();
  PushText("EF70-901");
  PushDown();
  PushPicked(1);   // the finish: the empty item, then WHITE
  PushPicked(0);   // the members: the single extrusions, 1 ...
  PushPicked(4);   // ... 5
  PushPicked(8);   // ... 9
  PushEnter();     // ... and the last, 14
  PushEnd();
  PushEnter();
  PushF(10);
  CompoundExtrusionSetups();

  ASSERT_EQ(CountTableRecords(SetupTables.Extrusions), 15);
  EXPECT_EQ(ExtrusionKindRecord(1, false), 15);
  EXPECT_EQ(Slot(CompoundSlot), 1);
  const SetupRecord& added = Extrusion(15);
  EXPECT_FALSE(GetFlagField(added, ExtrusionRec::SingleFlag));
  EXPECT_TRUE(added.Lists.at(0).Links.empty());
  EXPECT_EQ(PickItemText(SetupTables.Names.Extrusions, 15, ""), "EF70 FRAME AND COUPLER");
  EXPECT_EQ(PickItemId(SetupTables.Names.Extrusions, 15), 15);

  std::vector<std::string> lines = SplitLines(SetupInMemory());
  auto at = std::find(lines.begin(), lines.end(), "EF70_FRAME_AND_COUPLER  ");
  ASSERT_GE(lines.end() - at, 5);
  EXPECT_EQ(at[1], "EF70C     ");
  EXPECT_EQ(at[2], "EF70-901  ");
  std::string zero8 = "      0.0";  // a blank and 0.0 in 8
  std::string measures;
  for (int k = 0; k < 11; ++k) measures += zero8;
  EXPECT_EQ(at[3], "C       1       5       9      14 N 0 0 0 0 0" + measures + " N   1   0   0 N N N   0" + zero8 +
                       "   0.0" + zero8 + zero8 + " N N N N N N _         ");
  EXPECT_EQ(at[4], "    0 SLI. ");

  // The single screen still counts fourteen; a second compound's members
  // are offered from the single extrusions only: fourteen, not the first
  // compound.
  Shared.Looks.clear();
  PushLook();
  PushF(10);
  SingleExtrusionSetups();
  PushF(8);
  PushDown(4);
  PushEnter();
  PushLook();
  PushEsc();
  PushF(9);
  CompoundExtrusionSetups();
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_EQ(TrimBoth(Look(0).RecordPos), "1 OF 14");
  EXPECT_EQ(TextRows(Look(1).Over), 14) << Joined(Look(1).Over);
  EXPECT_EQ(Joined(Look(1).Over).find("FRAME AND"), std::string::npos);
  EXPECT_EQ(CountTableRecords(SetupTables.Extrusions), 15);
}

// With extrusion 2 made compound the table holds single, compound, single:
// the single screen's record 2 is table record 3 (finish 3, LIGHT OAK), its
// GOTO lists the thirteen single ones, and a store from it goes to record 3.
TEST_F(ExtrusionSetupsTest, EachScreenNumbersOnlyItsOwnKind) {
  SetFlagField(Extrusion(2), ExtrusionRec::SingleFlag, false);
  EXPECT_EQ(ExtrusionKindRecord(2, true), 3);
  EXPECT_EQ(ExtrusionKindRecord(1, false), 2);
  EXPECT_EQ(ExtrusionKindRecord(14, true), 0);
  Slot(SingleSlot) = 2;
  PushLook();
  PushF(2);
  PushLook();
  PushEsc();
  PushDown(3);
  PushCtrlY();
  PushText("EF70-103");
  PushF(10);
  SingleExtrusionSetups();
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_EQ(TrimBoth(Look(0).RecordPos), "2 OF 13");
  EXPECT_NE(Joined(Look(0).Over).find("LIGHT OAK"), std::string::npos) << Joined(Look(0).Over);
  EXPECT_EQ(TextRows(Look(1).Over), 13) << Joined(Look(1).Over);
  EXPECT_EQ(GetTextField(Extrusion(3), ExtrusionRec::ExtCode2), "EF70-103");
  EXPECT_EQ(GetTextField(Extrusion(2), ExtrusionRec::ExtCode2), "EF70-101");
  EXPECT_EQ(Slot(SingleSlot), 2);
}

// Install mode. Extrusion 12 is named by no record: it goes, the names are
// numbered again, what named 13 or 14 names them as 12 and 13, and the ring
// of the name EF70 closes over the thirteen. Extrusion 1, a frame of both
// window systems, is refused.
TEST_F(ExtrusionSetupsTest, ADeleteRenumbersTheNamesAndWhatNamesLaterExtrusions) {
  Env.InstallerMode = true;
  ASSERT_TRUE(FindSetupUsers(SetupList::Extrusions, 12).empty());
  ASSERT_EQ(GetInt16Field(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::SideExt4), 13);
  ASSERT_EQ(GetInt16Field(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::SideKind4Ext), 14);
  Slot(SingleSlot) = 1;
  PushF(11);
  PushText("y");  // box 86
  PushEsc();      // the refusal's message
  PushF(10);
  SingleExtrusionSetups();
  EXPECT_EQ(CountTableRecords(SetupTables.Extrusions), 14);

  Slot(SingleSlot) = 12;
  PushF(11);
  PushText("y");
  PushF(10);
  SingleExtrusionSetups();
  ASSERT_EQ(CountTableRecords(SetupTables.Extrusions), 13);
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(PickItemId(SetupTables.Names.Extrusions, n), n);
  EXPECT_EQ(PickItemText(SetupTables.Names.Extrusions, 12, ""), "64MM SASH T BAR");
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::SideExt4), 12);
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::SideKind4Ext), 13);
  EXPECT_EQ(GetInt16Field(Extrusion(12), ExtrusionRec::GroupLink), 13);
  EXPECT_EQ(GetInt16Field(Extrusion(13), ExtrusionRec::GroupLink), 1);
  EXPECT_EQ(Slot(SingleSlot), 12);
}

// The pages of a single extrusion: the flags and the dimensions, each line
// on the field the page's table names.
TEST_F(ExtrusionSetupsTest, ThePagesOfASingleExtrusionStoreTheirFieldsInTheirOrder) {
  Slot(SingleSlot) = 14;
  PushF(3);
  PushEnter();  // A. Flags: the third line, the first use (G6), turned over
  PushDown(2);
  PushChar(' ');
  PushF(10);
  PushDown();  // B. Dimensions
  PushEnter();
  // Line k gets k, in the page's order: R12 R13 R14 R5 R6 R7 R1 R9 R8 R10
  // R11 R4 R2 R3 R15.
  for (int k = 1; k <= 15; ++k) {
    PushCtrlY();
    PushText(std::to_string(k));
    if (k < 15) PushDown();
  }
  PushF(10);
  PushEsc();
  PushF(10);
  bool use1 = GetFlagField(Extrusion(14), ExtrusionRec::G6);
  SingleExtrusionSetups();
  EXPECT_EQ(GetFlagField(Extrusion(14), ExtrusionRec::G6), !use1);
  const int order[15] = {ExtrusionRec::R12, ExtrusionRec::R13, ExtrusionRec::R14, ExtrusionRec::R5,
                         ExtrusionRec::R6,  ExtrusionRec::R7,  ExtrusionRec::R1,  ExtrusionRec::R9,
                         ExtrusionRec::R8,  ExtrusionRec::R10, ExtrusionRec::R11, ExtrusionRec::R4,
                         ExtrusionRec::R2,  ExtrusionRec::R3,  ExtrusionRec::R15};
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(GetRealField(Extrusion(14), order[k - 1]), k) << "line " << k;
}

}  // namespace
}  // namespace kelvor
