// PIVOT DETAILS, CONNECTING PIECE SETUP, LOCK TYPE SETUPS and LOCK AND
// FURNITURE TITLES on the demo setup: the pivot's range check, the formula
// kind by its text, the pivot test in its dialog and box, the rings of
// same-named records, an empty lock-type list, and the furniture title's
// lock type stored by its text.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text_convert.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/pivot_setups.h"
#include "shell/session_vars.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

// The demo's pivots: 2 CORNERPOST (kind 1, A 45, 0 to 180), 4 ROOFHEAD
// (kind 9, A 70, 0 to 89), 13 WALLSTARTER (kind 1, A 20, 0 to 180).
constexpr int32_t CornerPost = 2, RoofHead = 4, WallStarter = 13;

SetupRecord& Pivot(int32_t n) { return *TableRecord(SetupTables.Pivots, n); }
int32_t PivotLink(int32_t n) { return GetInt16Field(Pivot(n), PivotRec::GroupLink); }

struct PivotSetupsTest : SetupsFixture {
  void RunPivots(int16_t n) {
    Slot(PivotSlot) = n;
    PivotSetups();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
  std::string Shown(std::size_t note) const { return Joined(Setups.Notes.at(note).Over); }
  // F1 with the angle typed, Continue, the box noted and closed.
  void PushTest(const std::string& angle) {
    PushF(1);
    PushCtrlY();
    PushText(angle);
    PushF(1);  // Continue
    PushNote();
    PushEnter();
  }
};

// ANGLE TO below ANGLE FROM: refused at line 3 with a beep, nothing stored
// and the later lines kept on the form, so that mending line 3 alone stores
// them all.
TEST_F(PivotSetupsTest, AnEndAngleBelowTheStartIsRefusedAtLine3WithTheLaterLinesKept) {
  int beeps = Beeps();
  PushDown();
  PushCtrlY();
  PushText("90");
  PushDown();
  PushCtrlY();
  PushText("45");
  PushDown(2);
  PushCtrlY();
  PushText("99");  // value A
  PushF(10);
  PushNote();  // refused: still on the screen, at line 3
  PushCtrlY();
  PushText("120");
  PushF(10);
  RunPivots(CornerPost);
  EXPECT_EQ(Beeps() - beeps, 1);
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_EQ(GetInt32Field(Pivot(CornerPost), PivotRec::A1), 90);
  EXPECT_EQ(GetInt32Field(Pivot(CornerPost), PivotRec::A2), 120);
  EXPECT_DOUBLE_EQ(GetRealField(Pivot(CornerPost), PivotRec::R1), 99);
  EXPECT_EQ(GetByteField(Pivot(CornerPost), PivotRec::N2), 1);  // the kind kept by its text
}

// The formula line shows the kind's text from list 233 and its picker
// changes it; a kind whose text is not in the list is shown empty and
// stored as 0.
TEST_F(PivotSetupsTest, TheFormulaKindIsShownAndStoredByItsTextInTheList) {
  PushNote();
  PushDown(3);
  PushEnter();  // the PIVOT TYPE list, at kind 1
  PushDown(8);
  PushEnter();  // kind 9
  PushF(6);     // stored; record 3
  PushF(4);
  PushNote();
  PushF(10);
  RunPivots(CornerPost);
  EXPECT_EQ(GetByteField(Pivot(CornerPost), PivotRec::N2), 9);
  EXPECT_NE(Shown(0).find("FORMULA"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(1).find("A TAN + B"), std::string::npos) << Shown(1);

  SetByteField(Pivot(CornerPost), PivotRec::N2, 40);  // no such kind
  Setups.Notes.clear();
  PushNote();
  PushF(10);
  RunPivots(CornerPost);
  EXPECT_EQ(GetByteField(Pivot(CornerPost), PivotRec::N2), 0);
}

// The test in its dialog and box: the value of the group at the angle with
// one decimal, 0.0 where no range holds the angle, negated with the flag;
// the angle is kept for the next test.
TEST_F(PivotSetupsTest, ThePivotTestShowsTheGroupsValueAtTheAngle) {
  struct Case {
    const char* What;
    int32_t Record;
    bool Negate;
    const char* Angle;
    const char* Shown;
  };
  const Case cases[] = {
      {"kind 1 is its value A", CornerPost, false, "30", "THE PIVOT GIVES 45.0"},
      {"negated", CornerPost, true, "30", "THE PIVOT GIVES -45.0"},
      // ROOFHEAD covers 0 to 89 degrees only.
      {"outside every range", RoofHead, false, "120", "THE PIVOT GIVES 0.0"},
      // 70 x tan 45 = 70.
      {"kind 9, A tan + B", RoofHead, false, "45", "THE PIVOT GIVES 70.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetFlagField(Pivot(c.Record), PivotRec::G1, c.Negate);
    Setups.Notes.clear();
    PushTest(c.Angle);
    PushF(10);
    RunPivots(static_cast<int16_t>(c.Record));
    ASSERT_EQ(Setups.Notes.size(), 1u);
    EXPECT_NE(Shown(0).find(c.Shown), std::string::npos) << Shown(0);
    EXPECT_DOUBLE_EQ(SessionVars.Settings.PivotTestValues[0], TextToReal(c.Angle));
  }
}

// Cancel leaves the values as they were and shows no box.
TEST_F(PivotSetupsTest, CancelEndsTheTestWithTheValuesKept) {
  SessionVars.Settings.PivotTestValues = {12.5, 0, 0, 0};
  PushF(1);
  PushNote();
  PushCtrlY();
  PushText("80");
  PushF(2);  // Cancel
  PushNote();
  PushF(10);
  RunPivots(CornerPost);
  ASSERT_EQ(Setups.Notes.size(), 2u);
  EXPECT_NE(Shown(0).find("12.5"), std::string::npos) << Shown(0);  // dialog 208 with the kept angle
  EXPECT_EQ(Shown(1).find("THE PIVOT GIVES"), std::string::npos) << Shown(1);
  EXPECT_DOUBLE_EQ(SessionVars.Settings.PivotTestValues[0], 12.5);
}

// WALLSTARTER renamed CORNERPOST with the range 46 to 90 while CORNERPOST
// covers 0 to 45: the test on CORNERPOST at 45.2 degrees (rounded up to 46)
// finds the renamed record's value, 20, because the test rings the names
// first; after the screen the two link each other.
TEST_F(PivotSetupsTest, RecordsGivenOneNameRingBeforeEveryTestAndAfterTheScreen) {
  SetInt32Field(Pivot(CornerPost), PivotRec::A2, 45);
  SetInt32Field(Pivot(WallStarter), PivotRec::A1, 46);
  SetInt32Field(Pivot(WallStarter), PivotRec::A2, 90);
  ASSERT_EQ(PivotLink(CornerPost), 0);
  PushCtrlY();
  PushText("CORNERPOST");
  PushF(2);  // stored, then the GOTO
  PushDown();
  PushEnter();  // CORNERPOST
  PushTest("45.2");
  PushF(10);
  RunPivots(WallStarter);
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Shown(0).find("THE PIVOT GIVES 20.0"), std::string::npos) << Shown(0);
  EXPECT_EQ(PivotLink(CornerPost), WallStarter);
  EXPECT_EQ(PivotLink(WallStarter), CornerPost);
  EXPECT_EQ(PivotLink(1), 0);
}

// The connecting piece's name is its key; a second piece given it joins
// the first's ring when the screen is left.
TEST_F(PivotSetupsTest, ConnectingPiecesOfOneNameRingAfterTheScreen) {
  Slot(ConnectingPieceSlot) = 1;
  PushF(8);
  PushCtrlY();
  PushText("COUPLER 8MM, BROWN");
  PushDown();
  PushCtrlY();
  PushText("COUPLER8");
  PushF(10);
  ConnectingPieceSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(CountTableRecords(SetupTables.ConnectingPieces), 2);
  EXPECT_EQ(PickItemText(SetupTables.Names.ConnectingPieces, 2, ""), "COUPLER 8MM, BROWN");
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.ConnectingPieces, 1), ConnectingPieceRec::GroupLink), 2);
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.ConnectingPieces, 2), ConnectingPieceRec::GroupLink), 1);
}

// With no lock types the screen opens at NEW, its GOTO offers nothing and
// stays there; a text typed there becomes the first lock type.
TEST_F(PivotSetupsTest, LockTypesOverAnEmptyListOpenAtNew) {
  FreePickList(SetupTables.Names.LockTypes);
  Slot(LockTypeSlot) = 1;
  PushNote();
  PushF(2);
  PushNote();
  PushText("SASH JAMMER");  // typed into the new record
  PushF(10);
  LockTypeSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(Setups.Notes.size(), 2u);
  EXPECT_EQ(Shown(1).find("LOCK TYPE GOTO"), std::string::npos) << Shown(1);
  EXPECT_EQ(Slot(LockTypeSlot), 1);
  ASSERT_EQ(CountListNodes(SetupTables.Names.LockTypes), 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.LockTypes, 1, ""), "SASH JAMMER");
}

// The title's lock type is stored by its text (the picker's choice), its
// finish by its key.
TEST_F(PivotSetupsTest, AFurnitureTitleStoresItsLockTypeByItsText) {
  Slot(FurnitureTitleSlot) = 4;  // COCKSPUR_HANDLE_WHITE: finish 1, lock type 2
  PushNote();
  PushDown();
  PushEnter();  // ITEM FINISH, at WHITE
  PushDown(4);
  PushEnter();  // CHROME
  PushEnter();  // LOCK TYPE, at COCKSPUR_HANDLE
  PushDown();
  PushEnter();  // MULTIPOINT_DOOR_LOCK
  PushF(10);
  FurnitureTitleSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  const SetupRecord& title = *TableRecord(SetupTables.FurnTypes, 4);
  EXPECT_EQ(GetInt16Field(title, FurnTypeRec::Finish), 5);
  EXPECT_EQ(GetInt16Field(title, FurnTypeRec::LockType), 3);
  EXPECT_NE(Shown(0).find("COCKSPUR HANDLE"), std::string::npos) << Shown(0);
}

}  // namespace
}  // namespace kelvor
