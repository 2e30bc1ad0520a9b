// The walk of the setup's references over the demo setup: who uses a record,
// the delete of a component that refuses a record in use and renumbers the
// references to later records, as the setup file then holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "setupdata/product_systems.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

using Holder = std::pair<SetupList, int32_t>;

std::vector<Holder> Users(SetupList target, int32_t n) {
  std::vector<Holder> holders;
  for (const SetupReference& ref : FindSetupUsers(target, n)) {
    EXPECT_EQ(ref.Target, target);
    EXPECT_EQ(ref.Number, n);
    holders.emplace_back(ref.Holder, ref.Record);
  }
  return holders;
}

SetupRecord& Record(SetupTable<SetupRecord>& table, int32_t n) { return *TableRecord(table, n); }

struct SetupReferencesTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Setups.Screen = [] { RunSetupComponent(GasketComponent()); };
  }
  // The gaskets screen opened on gasket N, in install mode.
  void RunGaskets(int16_t n) {
    Env.InstallerMode = true;
    SessionVars.Settings.SetupScreenSlots[34 - 1] = n;
    RunSetupComponent(GasketComponent());
  }
};

// The demo's third gasket, EF70SEAL, is the fourth gasket of each of its
// three sash descriptions (their fourth line: "1 3 0 0") and the second
// gasket of both window systems (their gasket line: "1 3").
TEST_F(SetupReferencesTest, TheDemoSealIsUsedByEverySashDescriptionAndBothWindowSystems) {
  ASSERT_EQ(PickItemName(SetupTables.Names.Gaskets, 3, ""), "EF70SEAL");
  std::vector<Holder> expected = {{SetupList::Openers, 1},
                                  {SetupList::Openers, 2},
                                  {SetupList::Openers, 3},
                                  {SetupList::PLSystems, 1},
                                  {SetupList::PLSystems, 2}};
  EXPECT_EQ(Users(SetupList::Gaskets, 3), expected);
}

TEST_F(SetupReferencesTest, DeletingARecordInUseIsRefusedNamingItsFirstUser) {
  PushF(11);
  PushText("y");  // box 86
  PushNote();     // on the refusal
  PushEsc();
  PushF(10);
  RunGaskets(3);

  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::string message = Joined(Setups.Notes[0].Over);
  EXPECT_NE(message.find("NOT DELETED"), std::string::npos) << message;
  EXPECT_NE(message.find("The gasket EF70SEAL"), std::string::npos) << message;
  EXPECT_NE(message.find("is used by the sash description TOP HUNG."), std::string::npos) << message;
  EXPECT_EQ(CountTableRecords(SetupTables.Gaskets), 4);
  EXPECT_EQ(CountListNodes(SetupTables.Names.Gaskets), 4);
  EXPECT_FALSE(SetupScreens.SetupsChanged);  // the engine kept the changed flag
  EXPECT_EQ(SessionVars.Settings.SetupScreenSlots[34 - 1], 3);
  EXPECT_EQ(SetupInMemory(), Original);
}

TEST_F(SetupReferencesTest, ARecordAddedThenDeletedGoes) {
  PushF(8);  // a new gasket after the fourth, from its texts
  PushCtrlY();
  PushText("TESTSEAL");
  PushF(4);  // stored as the fifth, back to the fourth
  PushF(6);
  PushF(11);
  PushText("y");
  PushF(10);
  RunGaskets(4);
  EXPECT_EQ(CountTableRecords(SetupTables.Gaskets), 4);
  EXPECT_EQ(CountListNodes(SetupTables.Names.Gaskets), 4);
  EXPECT_EQ(FindPickItem("TESTSEAL", SetupTables.Names.Gaskets, false), 0);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
  EXPECT_EQ(SetupInMemory(), Original);
}

// Gasket 2 is used by no record: it goes, and what named gasket 3 or 4
// names it under its new number. The sash descriptions' fourth line, "1 3
// 0 0" in the demo file, then reads "1 2 0 0".
TEST_F(SetupReferencesTest, DeletingAFreeRecordRenumbersTheReferencesToLaterRecords) {
  ASSERT_TRUE(Users(SetupList::Gaskets, 2).empty());
  std::vector<Holder> usersOf4 = Users(SetupList::Gaskets, 4);
  ASSERT_FALSE(usersOf4.empty());
  PushF(11);
  PushText("y");
  PushF(10);
  RunGaskets(2);
  EXPECT_EQ(CountTableRecords(SetupTables.Gaskets), 3);
  EXPECT_EQ(PickItemName(SetupTables.Names.Gaskets, 2, ""), "EF70SEAL");
  EXPECT_EQ(PickItemId(SetupTables.Names.Gaskets, 3), 3);  // the names numbered again
  EXPECT_EQ(Users(SetupList::Gaskets, 3), usersOf4);
  std::vector<std::string> saved = SplitLines(SetupInMemory());
  std::vector<std::string> original = SplitLines(Original);
  int openers = 0;
  for (std::size_t i = 0; i < original.size(); ++i)
    if (original[i] == "  1   3 0 0") ++openers;
  ASSERT_EQ(openers, 3);
  int renumbered = 0;
  for (const std::string& line : saved) renumbered += line == "  1   2 0 0";
  EXPECT_EQ(renumbered, 3);
}

// The forms of reference, each set up by hand on a demo record.
TEST_F(SetupReferencesTest, TheWalkReadsEachFormOfReference) {
  {
    SCOPED_TRACE("structure systems name window systems as choices 2n - 1 and 2n");
    SetupRecord& cons = Record(SetupTables.ConsSystems, 1);
    for (int slot = 0; slot < ConsSystemRec::GroupRows * ConsSystemRec::GroupSlots; ++slot)
      SetInt16Field(cons, ConsSystemRec::WindowGroups + 2 * slot, 0);
    SetInt16Field(cons, ConsSystemRec::WindowGroups, 3);       // system 2 glazed
    SetInt16Field(cons, ConsSystemRec::WindowGroups + 2, 4);   // system 2 un-glazed
    SetInt16Field(cons, ConsSystemRec::WindowGroups + 30, 6);  // system 3 un-glazed
    std::vector<Holder> users = Users(SetupList::PLSystems, 2);
    EXPECT_EQ(std::count(users.begin(), users.end(), Holder{SetupList::ConsSystems, 1}), 2);
    RenumberSetupReferences(SetupList::PLSystems, 1);
    EXPECT_EQ(GetInt16Field(cons, ConsSystemRec::WindowGroups), 1);
    EXPECT_EQ(GetInt16Field(cons, ConsSystemRec::WindowGroups + 2), 2);
    EXPECT_EQ(GetInt16Field(cons, ConsSystemRec::WindowGroups + 30), 4);
  }
  {
    SCOPED_TRACE("item links name stock items as n, stock groups as -n");
    // The demo gaskets' links name stock items 41, 42, 43 and 94; the first
    // window system's first list (the third "SLI." line of its record in
    // the file) names stock group 2 first.
    auto element = [](SetupTable<SetupRecord>& table, int32_t n, int list) -> int16_t {
      const std::vector<ItemLink>& links = Record(table, n).Lists.at(static_cast<std::size_t>(list)).Links;
      return links.empty() ? 0 : links.front().Element;
    };
    ASSERT_EQ(element(SetupTables.Gaskets, 1, 0), 41);
    ASSERT_EQ(element(SetupTables.Gaskets, 3, 0), 43);
    ASSERT_EQ(element(SetupTables.PLSystems, 1, 0), -2);
    RenumberSetupReferences(SetupList::StockItems, 42);
    EXPECT_EQ(element(SetupTables.Gaskets, 1, 0), 41);
    EXPECT_EQ(element(SetupTables.Gaskets, 3, 0), 42);
    EXPECT_EQ(element(SetupTables.Gaskets, 4, 0), 93);
    EXPECT_EQ(element(SetupTables.PLSystems, 1, 0), -2);
    RenumberSetupReferences(SetupList::StockGroups, 1);
    EXPECT_EQ(element(SetupTables.PLSystems, 1, 0), -1);
    EXPECT_EQ(element(SetupTables.Gaskets, 3, 0), 42);
  }
  {
    SCOPED_TRACE("an item link's finishes and end pivots");
    ItemLink& link = Record(SetupTables.Gaskets, 2).Lists[0].Links.front();
    link.Finishes = {};
    link.Finishes[5] = 3;
    link.Pivot2 = 2;
    std::vector<Holder> finishUsers = Users(SetupList::Finishes, 3);
    EXPECT_NE(std::find(finishUsers.begin(), finishUsers.end(), Holder{SetupList::Gaskets, 2}), finishUsers.end());
    std::vector<Holder> pivotUsers = Users(SetupList::Pivots, 2);
    EXPECT_NE(std::find(pivotUsers.begin(), pivotUsers.end(), Holder{SetupList::Gaskets, 2}), pivotUsers.end());
    RenumberSetupReferences(SetupList::Finishes, 1);
    RenumberSetupReferences(SetupList::Pivots, 1);
    EXPECT_EQ(link.Finishes[5], 2);
    EXPECT_EQ(link.Pivot2, 1);
  }
  {
    SCOPED_TRACE("a bell end's rows, eleven of 120 bytes");
    SetupRecord& bellEnd = Record(SetupTables.BellEnds, 1);
    int pivot8OfRow3 = BellEndRec::Row(3) + BellEndRow::K(14);
    SetByteField(bellEnd, pivot8OfRow3, 9);
    std::vector<Holder> users = Users(SetupList::Pivots, 9);
    EXPECT_NE(std::find(users.begin(), users.end(), Holder{SetupList::BellEnds, 1}), users.end());
    SetByteField(bellEnd, BellEndRec::Row(3) + BellEndRow::K(13), 9);  // a cut, not a pivot
    SetByteField(bellEnd, pivot8OfRow3, 0);
    users = Users(SetupList::Pivots, 9);
    EXPECT_EQ(std::find(users.begin(), users.end(), Holder{SetupList::BellEnds, 1}), users.end());
  }
  {
    SCOPED_TRACE("a single profile's member fields are not in use");
    SetupRecord& ext = Record(SetupTables.Extrusions, 1);
    SetInt16Field(ext, ExtrusionRec::Component1 + 2, 5);
    SetFlagField(ext, ExtrusionRec::SingleFlag, true);
    std::vector<Holder> users = Users(SetupList::Extrusions, 5);
    EXPECT_EQ(std::find(users.begin(), users.end(), Holder{SetupList::Extrusions, 1}), users.end());
    SetFlagField(ext, ExtrusionRec::SingleFlag, false);
    users = Users(SetupList::Extrusions, 5);
    EXPECT_NE(std::find(users.begin(), users.end(), Holder{SetupList::Extrusions, 1}), users.end());
  }
}

}  // namespace
}  // namespace kelvor
