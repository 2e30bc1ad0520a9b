// STOCK GROUP SETUPS on the demo setup: the group type shown from its list
// and changed only through its picker, the members edited as stock items
// only, a new group with the group count, and the GOTO by the groups' names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/stock_list_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

SetupRecord& Group(int32_t n) { return *TableRecord(SetupTables.StockGroups, n); }
int32_t TypeOf(int32_t n) { return GetInt16Field(Group(n), StockGroupRec::GroupType); }

struct StockGroupsTest : SetupsFixture {
  void RunOn(int16_t n, bool install = false) {
    Env.InstallerMode = install;
    Slot(StockGroupSlot) = n;
    StockGroupSetups();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
  std::string Shown(std::size_t note) const { return Joined(Setups.Notes.at(note).Over); }
};

// The demo's first group, ESPAG_HANDLE, is of type 7: a kit with one member
// for each finish. Its picker opens at that type; a choice is stored, Escape
// keeps it, and leaving without storing puts it back.
TEST_F(StockGroupsTest, TheTypeIsShownFromItsListAndChangesOnlyThroughItsPicker) {
  struct Case {
    const char* What;
    bool Escape;  // in the picker
    bool Abort;   // F9 (and box 20) instead of F10
    int32_t Type;
  };
  const Case cases[] = {
      {"the next type picked", false, false, 8},
      {"the picker left with Escape", true, false, 7},
      {"picked, then left without storing", false, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetInt16Field(Group(1), StockGroupRec::GroupType, 7);
    Setups.Notes.clear();
    PushNote();
    PushDown();
    PushText("BOXES");  // typed into the type: nothing
    PushEnter();        // its picker
    PushNote();
    PushDown();
    c.Escape ? PushEsc() : PushEnter();
    if (c.Abort) {
      PushF(9);
      PushText("y");
    } else {
      PushF(10);
    }
    RunOn(1);
    EXPECT_EQ(TypeOf(1), c.Type);
    EXPECT_NE(Shown(0).find("KIT, ONE MEMBER A FINISH"), std::string::npos) << Shown(0);
    // The picker's list: the types, fifteen to a page.
    EXPECT_NE(Shown(1).find("BOXES BY BOX SIZE"), std::string::npos) << Shown(1);
    EXPECT_NE(Shown(1).find("KIT OF ITS MEMBERS"), std::string::npos) << Shown(1);
  }
}

// The members' list offers the stock items only: its last line is the last
// item, and no group is in it.
TEST_F(StockGroupsTest, TheMembersAreStockItemsOnly) {
  PushDown(6);  // line 7: the members
  PushEnter();  // STOCK LIST INCLUSION ENTRY on the first member
  PushEnter();  // its stock list
  platform::PushKey(79, 0);  // End
  PushNote();
  PushEsc();
  PushF(10);
  PushF(10);
  RunOn(2);
  EXPECT_NE(Shown(0).find(" 128 NV-DPC112"), std::string::npos) << Shown(0);
  EXPECT_EQ(Shown(0).find("GROUP"), std::string::npos) << Shown(0);
}

// F8: a group appended after the sixth, of type 0 until a type is picked,
// with no members; the group count follows. F2 finds it by its name.
TEST_F(StockGroupsTest, ANewGroupRaisesTheCountAndTheGotoListsTheGroupsByName) {
  ASSERT_EQ(SetupTables.StockGroupCount, 6);
  PushF(8);
  PushCtrlY();
  PushText("TRICKLE VENTS");
  PushF(2);  // stored as group 7, then the GOTO
  PushNote();
  PushDown(2);
  PushEnter();
  PushF(10);
  RunOn(6);
  EXPECT_EQ(SetupTables.StockGroupCount, 7);
  ASSERT_EQ(CountTableRecords(SetupTables.StockGroups), 7);
  EXPECT_EQ(SetupRecordName(SetupList::StockGroups, 7), "TRICKLE VENTS");
  EXPECT_EQ(TypeOf(7), 0);
  EXPECT_TRUE(StockGroupMembers(Group(7)).Links.empty());
  EXPECT_EQ(Slot(StockGroupSlot), 3);  // the third group, from the GOTO
  EXPECT_NE(Shown(0).find("OGEE GUTTER LENGTHS"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(0).find("TRICKLE VENTS"), std::string::npos) << Shown(0);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

}  // namespace
}  // namespace kelvor
