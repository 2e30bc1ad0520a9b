// The common pattern of a setup component over demo tables: its GOTO over a
// text- or key-named list, a new record with its name node, the same-name
// links rebuilt after the screen, the key bars and delete key by install
// mode, numbers its fields cannot hold, and the pages of a record.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/setupscreens/setups_fixture.h"
#include "ui/field_pickers.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int GasketSlot = 34, SupplierSlot = 13;

struct SetupComponentsTest : SetupsFixture {};

bool GasketScreen() {
  RunSetupComponent(GasketComponent());
  return false;
}

TEST_F(SetupComponentsTest, GotoChoosesFromTheNamesAndEscapeKeepsTheRecord) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    int Downs;
    bool Escape;
    int16_t Expected;
    const char* Shown;  // a name the GOTO list shows
  };
  const Case cases[] = {
      {"key-named: the names' keys", GasketScreen, GasketSlot, 2, false, 3, "EF70SEAL"},
      {"key-named, left with Escape", GasketScreen, GasketSlot, 2, true, 1, "ROOFGASKET"},
      {"text-named: the names' texts", SuppliersEntry, SupplierSlot, 1, false, 2, "EUROFRAME PROFILES LTD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Setups.Notes.clear();
    Slot(c.Slot) = 1;
    PushF(2);
    PushDown(c.Downs);
    PushNote();
    c.Escape ? PushEsc() : PushEnter();
    PushF(10);
    c.Screen();
    EXPECT_EQ(Slot(c.Slot), c.Expected);
    ASSERT_EQ(Setups.Notes.size(), 1u);
    EXPECT_NE(Joined(Setups.Notes[0].Over).find(c.Shown), std::string::npos) << Joined(Setups.Notes[0].Over);
  }
}

// A new gasket takes the name of the third: after the screen the two form a
// ring of same-name links, 3 to 5 and 5 to 3; the pair 1 and 2 stays.
TEST_F(SetupComponentsTest, ANewRecordGetsItsNameNodeAndJoinsTheRingOfItsName) {
  Slot(GasketSlot) = 4;
  PushF(8);
  PushCtrlY();
  PushText("EF70SEAL");
  PushDown();
  PushCtrlY();
  PushText("36");
  PushF(10);
  RunSetupComponent(GasketComponent());

  ASSERT_EQ(CountTableRecords(SetupTables.Gaskets), 5);
  const PickListNode& node = *GetListNode(SetupTables.Names.Gaskets, 5);
  EXPECT_EQ(node.Name.str(), "EF70SEAL");
  EXPECT_EQ(node.Id, 5);
  EXPECT_FALSE(node.Text.has_value());  // a key-named list
  const SetupRecord& added = *TableRecord(SetupTables.Gaskets, 5);
  EXPECT_EQ(GetInt16Field(added, GasketRec::SizeMm), 36);
  auto link = [](int n) { return GetInt16Field(*TableRecord(SetupTables.Gaskets, n), GasketRec::GroupLink); };
  EXPECT_EQ(link(1), 2);
  EXPECT_EQ(link(2), 1);
  EXPECT_EQ(link(3), 5);
  EXPECT_EQ(link(5), 3);
  EXPECT_EQ(link(4), 0);
  EXPECT_EQ(Slot(GasketSlot), 5);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
  EXPECT_TRUE(SetupTables.TablesAreLists);
}

TEST_F(SetupComponentsTest, ANewRecordOfATextNamedListGetsAnEmptyTextAndItsNumber) {
  Slot(SupplierSlot) = 6;
  PushF(8);
  PushDown();  // the name is the second line
  PushCtrlY();
  PushText("PEMBERTON TIMBER LTD");
  PushF(10);
  SuppliersEntry();
  ASSERT_EQ(CountListNodes(SetupTables.Names.Suppliers), 7);
  const PickListNode& node = *GetListNode(SetupTables.Names.Suppliers, 7);
  EXPECT_EQ(node.Text.value_or("(none)"), "PEMBERTON TIMBER LTD");
  EXPECT_EQ(node.Id, 7);
}

// The gasket's size is a 16-bit field: what it cannot hold is refused at
// its line, with a beep, and nothing of the form is stored.
TEST_F(SetupComponentsTest, ANumberItsFieldCannotHoldIsRefusedAtItsLine) {
  struct Case {
    const char* Typed;
    bool Stored;
    int16_t Size;
  };
  const Case cases[] = {{"70000", false, 24}, {"-40000", false, 24}, {"32767", true, 32767}, {"-32768", true, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    SetInt16Field(*TableRecord(SetupTables.Gaskets, 1), GasketRec::SizeMm, 24);
    SetupScreens.SetupsChanged = false;
    Slot(GasketSlot) = 1;
    int beeps = Beeps();
    PushCtrlY();
    PushText("EF70WEDGE2");  // line 1 changed as well
    PushDown();
    PushCtrlY();
    PushText(c.Typed);
    PushF(10);
    if (!c.Stored) {
      PushF(9);
      PushText("y");  // box 20: leave without storing
    }
    RunSetupComponent(GasketComponent());
    EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.Gaskets, 1), GasketRec::SizeMm), c.Size);
    EXPECT_EQ(PickItemName(SetupTables.Names.Gaskets, 1, ""), c.Stored ? "EF70WEDGE2" : "EF70WEDGE");
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_EQ(SetupScreens.SetupsChanged, c.Stored);
    SetPickItemName(SetupTables.Names.Gaskets, 1, "EF70WEDGE");
  }
}

// The key bar's F11 button has ink only in install mode, and F11 deletes
// only there: outside it the key beeps.
TEST_F(SetupComponentsTest, TheDeleteKeyAndItsLabelComeWithInstallMode) {
  Setups.OnNote = CountKeyBarInk;
  for (bool install : {false, true}) {
    SCOPED_TRACE(install ? "install mode" : "not install mode");
    Env.InstallerMode = install;
    Slot(GasketSlot) = 2;  // a gasket no record uses
    int beeps = Beeps();
    PushNote();
    PushF(11);
    if (install) PushText("y");
    PushF(10);
    RunSetupComponent(GasketComponent());
    EXPECT_EQ(KeyBarInk[10] > 0, install);
    EXPECT_EQ(CountTableRecords(SetupTables.Gaskets), install ? 3 : 4);
    EXPECT_EQ(Beeps() - beeps, install ? 0 : 1);
  }
}

// The window system's pages: a page menu titled with its name, one page for
// each gasket of its pair, stored into that gasket only.
const std::array<ScreenLine, 1> DescriptionLines = {{{LineKind::Name}}};
const std::array<ScreenLine, 1> GasketPageLines = {
    {{LineKind::Reference, PLSystemRec::Gasket1, 0, false, SetupList::Gaskets, nullptr, Int16Bytes}}};
const std::array<FieldPicker, 1> GasketPagePickers = {PickGasket};
SetupComponent GasketPage() {
  return {.Title = "WINDOW SYSTEM GASKET",
          .List = SetupList::PLSystems,
          .Form = 1095,
          .Lines = GasketPageLines,
          .Pickers = GasketPagePickers,
          .CheckComplete = false};
}
bool FirstGasketPage() {
  RunSidePage(GasketPage(), 1);
  return false;
}
bool SecondGasketPage() {
  RunSidePage(GasketPage(), 2);
  return false;
}
int16_t WindowSystemPages(SetupScreenRec& rec) {
  static const std::array<MenuOp, 2> ops = {FirstGasketPage, SecondGasketPage};
  RunPageMenu(rec, 1094, 70, ops);
  return 0;
}
const std::array<ComponentKey, 1> WindowSystemKeys = {{{3, WindowSystemPages}}};
SetupComponent WindowSystemComponent() {
  return {.Title = "WINDOW SYSTEM SETUPS",
          .GotoTitle = "WINDOW SYSTEM GOTO",
          .List = SetupList::PLSystems,
          .Form = 1096,
          .InstallKeyBar = PagedRecordKeyBarInstall,
          .KeyBar = PagedRecordKeyBar,
          .Slot = 41,
          .Lines = DescriptionLines,
          .Keys = WindowSystemKeys};
}

TEST_F(SetupComponentsTest, APageStoresTheSideOfThePairItIsOpenedFor) {
  Slot(41) = 2;
  Slot(70) = 1;
  const SetupRecord& system = *TableRecord(SetupTables.PLSystems, 2);
  ASSERT_EQ(GetInt16Field(system, PLSystemRec::Gasket1), 1);
  ASSERT_EQ(GetInt16Field(system, PLSystemRec::Gasket2), 3);
  PushF(3);     // the page menu
  PushNote();   // titled with the system's name
  PushDown();   // the second gasket
  PushEnter();
  PushNote();   // the page shows the second gasket
  PushEnter();  // its picker: EF70SEAL highlighted
  PushDown();   // EF70WEDGE, then ROOFGASKET
  PushDown();
  PushEnter();
  PushF(10);
  PushEsc();  // leaves the page menu: the main screen again
  PushF(10);
  RunSetupComponent(WindowSystemComponent());

  EXPECT_EQ(GetInt16Field(system, PLSystemRec::Gasket2), 4);
  EXPECT_EQ(GetInt16Field(system, PLSystemRec::Gasket1), 1);
  EXPECT_EQ(SetupPages.SetupPageRecord, 2);
  EXPECT_EQ(SetupPages.SetupPageSide, 2);
  EXPECT_EQ(Slot(70), 2);
  EXPECT_EQ(Slot(41), 2);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
  ASSERT_EQ(Setups.Notes.size(), 2u);
  EXPECT_EQ(Setups.Notes[0].Depth, 2);  // the page menu runs below the main menu
  EXPECT_NE(Joined(Setups.Notes[1].Over).find("EF70SEAL"), std::string::npos) << Joined(Setups.Notes[1].Over);
}

}  // namespace
}  // namespace kelvor
