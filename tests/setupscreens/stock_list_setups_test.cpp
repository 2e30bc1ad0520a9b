// STOCK LIST SETUPS on the demo setup: the two forms by install mode and
// the second price, the per-metre item that must be cut to length, the
// percentages and the inverted switches, names that are in no list, the
// pickers of the cost codes, the GOTO with the stock search, a new item and
// the delete of an item with the references that follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/stock_list_setups.h"
#include "tests/setupscreens/setups_fixture.h"
#include "platform/graphics.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using namespace test;

SetupRecord& Item(int32_t n) { return *TableRecord(SetupTables.StockItems, n); }
double Price1(int32_t n) { return GetRealField(Item(n), StockItemRec::Price1); }
double Price2(int32_t n) { return GetRealField(Item(n), StockItemRec::Price2); }

// The demo's item 128: DPC 112MM POLYTHENE of Nene Valley (supplier 6),
// 0.48 a metre at both prices, cut to length.
constexpr int32_t Polythene = 128;
// The demo's item 64: a drainage slot cover of Chancery (supplier 3), 0.06
// each, not cut.
constexpr int32_t SlotCover = 64;

struct StockListSetupsTest : SetupsFixture {
  // The screen opened on item N; the keys pushed end by leaving it.
  void RunOn(int32_t n, bool install = false) {
    Env.InstallerMode = install;
    SessionVars.Settings.StockListPosition = static_cast<int16_t>(n);
    StockListSetups();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
  std::string Shown(std::size_t note) const { return Joined(Setups.Notes.at(note).Over); }
};

// Install mode shows one price; whatever is typed, every store makes the
// second price the first. The normal form stores the two apart.
TEST_F(StockListSetupsTest, WithoutASecondPriceOnTheFormEveryStoreMakesItTheFirst) {
  struct Case {
    const char* What;
    bool Install;
    const char* Price1Typed;  // nullptr: the line is left as it is
    const char* Price2Typed;
    double Price1, Price2;
  };
  const Case cases[] = {
      {"install mode, a new first price", true, "0.52", nullptr, 0.52, 0.52},
      {"install mode, nothing typed: the second price 9.99 follows", true, nullptr, nullptr, 0.48, 0.48},
      {"normal form, a new first price", false, "0.52", nullptr, 0.52, 9.99},
      {"normal form, both prices", false, "0.52", "0.61", 0.52, 0.61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetRealField(Item(Polythene), StockItemRec::Price1, 0.48);
    SetRealField(Item(Polythene), StockItemRec::Price2, 9.99);
    Setups.Notes.clear();
    PushNote();
    PushDown(6);  // line 7
    if (c.Price1Typed) {
      PushCtrlY();
      PushText(c.Price1Typed);
    }
    if (c.Price2Typed) {
      PushDown(4);  // line 11
      PushCtrlY();
      PushText(c.Price2Typed);
    }
    PushF(10);
    RunOn(Polythene, c.Install);
    EXPECT_NEAR(Price1(Polythene), c.Price1, 1e-9);
    EXPECT_NEAR(Price2(Polythene), c.Price2, 1e-9);
    EXPECT_EQ(Shown(0).find("PRICE 2") == std::string::npos, c.Install) << Shown(0);
    EXPECT_NE(Shown(0).find("DPC 112MM POLYTHENE"), std::string::npos) << Shown(0);
  }
}

// A per-metre item must be cut to length: with line 13 (12 in install mode)
// at N its store is refused there, with a beep, and nothing of the form is
// stored; an item priced each may be stored either way.
TEST_F(StockListSetupsTest, APerMetreItemStoredWithoutCutToLengthIsRefusedAtThatLine) {
  struct Case {
    const char* What;
    int32_t Item;
    bool Install;
    int CutLine;
    bool Refused;
  };
  const Case cases[] = {
      {"per metre", Polythene, false, 13, true},
      {"per metre, install mode", Polythene, true, 12, true},
      {"each", SlotCover, false, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetFlagField(Item(c.Item), StockItemRec::CutItem, true);
    std::string description = GetTextField(Item(c.Item), StockItemRec::Description);
    SetupScreens.SetupsChanged = false;
    int beeps = Beeps();
    PushDown(3);  // line 4: the description
    PushCtrlY();
    PushText("CHANGED");
    PushDown(c.CutLine - 4);
    PushChar(' ');  // cut to length: N
    PushF(10);
    if (c.Refused) {
      PushF(9);
      PushText("y");  // box 20
    }
    RunOn(c.Item, c.Install);
    EXPECT_EQ(Beeps() - beeps, c.Refused ? 1 : 0);
    EXPECT_EQ(GetFlagField(Item(c.Item), StockItemRec::CutItem), c.Refused);
    EXPECT_EQ(GetTextField(Item(c.Item), StockItemRec::Description), c.Refused ? description : "CHANGED");
    EXPECT_EQ(SetupScreens.SetupsChanged, !c.Refused);
    SetTextField(Item(c.Item), StockItemRec::Description, 50, description);
  }
}

// Whether the check box at Row and Column of the screen's window is filled
// (Y), read from the middle of its square on the screen.
bool CheckBoxFilled(int row, int column) {
  const TextWindow& w = Windows.Slots[TopWindow(0)];
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  int x = WorkAreaLeft + w.Left + (column - 1) * w.CharWidth + 3;
  int y = WorkAreaTop + w.Top + row * w.LineHeight - w.HalfSpacing - 3;
  return page[static_cast<std::size_t>(y * (platform::GetMaxX() + 1) + x)] == Screen.Ink;
}

// The check boxes of priced each (row 8), per metre (row 9) and switches 1
// and 2 (rows 11 and 14 of the right column) at each note.
struct ShownChecks {
  bool Each, PerMetre, Switch1, Switch2;
};
std::vector<ShownChecks> ChecksSeen;
bool NoteChecks() {
  ChecksSeen.push_back({CheckBoxFilled(8, 20), CheckBoxFilled(9, 20), CheckBoxFilled(11, 62), CheckBoxFilled(14, 62)});
  return true;
}

// The priced-each line shows Y only for an item priced neither per metre
// nor per square metre, and what is typed into it is not stored; the
// mark-ups are shown as percentages of their fractions; the calculation's
// switches are shown the other way round.
TEST_F(StockListSetupsTest, ThePricedEachLineThePercentagesAndTheSwitchesAsShown) {
  SetupRecord& item = Item(SlotCover);
  SetRealField(item, StockItemRec::MarkUp2, 0.125);
  SetRealField(item, StockItemRec::MarkUp1, 0.05);
  SetFlagField(item, StockItemRec::ItemSwitch(1), true);
  SetFlagField(item, StockItemRec::ItemSwitch(2), false);
  SetInt16Field(item, StockItemRec::ItemValue(3), -7);
  ChecksSeen.clear();
  Setups.OnNote = NoteChecks;
  PushNote();
  PushDown(7);    // line 8: priced each
  PushChar(' ');  // typed N: not stored
  PushDown(6);    // line 14: mark-up 2
  PushCtrlY();
  PushText("20");
  PushF(4);    // stored; item 63 shown
  PushF(6);    // item 64 shown again
  PushNote();
  PushUp(4);  // line 10 (the cursor stays on its line): per square metre Y
  PushChar(' ');
  PushF(4);
  PushF(6);
  PushNote();
  PushF(10);
  RunOn(SlotCover);
  std::vector<std::string> rows = Setups.Notes.at(0).Over;
  auto row = [&](const std::string& prompt) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(prompt) != std::string::npos; });
    return it == rows.end() ? std::string() : *it;
  };
  // 0.125 = 12.5 %, 0.05 = 5.0 %.
  EXPECT_NE(row("MARK-UP 2 %").find("12.5"), std::string::npos) << Shown(0);
  EXPECT_NE(row("MARK-UP 1 %").find("5.0"), std::string::npos) << Shown(0);
  EXPECT_NE(row("VALUE 3").find("-7"), std::string::npos) << Shown(0);
  EXPECT_NEAR(GetRealField(item, StockItemRec::MarkUp2), 0.2, 1e-9);  // 20 % stored as 0.2
  EXPECT_NEAR(GetRealField(item, StockItemRec::MarkUp1), 0.05, 1e-9);
  EXPECT_TRUE(GetFlagField(item, StockItemRec::ItemSwitch(1)));
  EXPECT_FALSE(GetFlagField(item, StockItemRec::ItemSwitch(2)));
  EXPECT_EQ(GetInt16Field(item, StockItemRec::ItemValue(3)), -7);
  EXPECT_FALSE(GetFlagField(item, StockItemRec::PerMetre));
  EXPECT_TRUE(GetFlagField(item, StockItemRec::PerSquareMetre));
  // Switch 1 set shows N, switch 2 clear shows Y; priced each is Y until
  // the item is priced per square metre, whatever was typed into it.
  ASSERT_EQ(ChecksSeen.size(), 3u);
  const ShownChecks expected[] = {{true, false, false, true}, {true, false, false, true}, {false, false, false, true}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    EXPECT_EQ(ChecksSeen[i].Each, expected[i].Each);
    EXPECT_EQ(ChecksSeen[i].PerMetre, expected[i].PerMetre);
    EXPECT_EQ(ChecksSeen[i].Switch1, expected[i].Switch1);
    EXPECT_EQ(ChecksSeen[i].Switch2, expected[i].Switch2);
  }
}

// A number of a list that is not in it shows as no name, and the store makes
// it 0; the cost-code pickers give the chosen key and its number, the blank
// line 0.
TEST_F(StockListSetupsTest, ANameNotInItsListStoresNoneAndThePickersStoreTheirChoice) {
  SetupRecord& item = Item(SlotCover);
  SetInt16Field(item, StockItemRec::Supplier, 99);
  SetInt16Field(item, StockItemRec::ItemFinish, 40);
  ASSERT_EQ(GetInt16Field(item, StockItemRec::AnalysisCode), 5);  // HARDWARE
  ASSERT_EQ(GetInt16Field(item, StockItemRec::DiscountCode), 2);  // HARDWARE
  ASSERT_EQ(GetInt16Field(item, StockItemRec::SetupBy), 1);       // D_HARTWELL
  PushDown();
  PushEnter();   // line 2, the setup-by picker: from D_HARTWELL
  PushDown();    // S_PATEL
  PushEnter();
  PushDown(15);  // a choice moves to line 3; line 18, the cost analysis code, from HARDWARE
  PushEnter();
  PushDown();    // ROOF
  PushEnter();
  PushDown();    // line 20: the discount code, from HARDWARE
  PushEnter();
  PushUp(2);     // the blank line
  PushEnter();
  PushF(10);
  RunOn(SlotCover);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::Supplier), 0);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::ItemFinish), 0);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::SetupBy), 2);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::AnalysisCode), 6);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::DiscountCode), 0);
}

TEST_F(StockListSetupsTest, TheSupplierAndFinishPickersGiveTheNameTheListKeeps) {
  SetupRecord& item = Item(SlotCover);
  PushDown(4);  // line 5: the finish, by its key
  PushEnter();
  PushDown(4);  // the blank line, WHITE ... ANTHRACITE GREY ON WHITE
  PushEnter();
  PushNote();
  PushEnter();  // line 6: the supplier, from CHANCERY
  PushDown(3);  // NENE VALLEY
  PushEnter();
  PushF(10);
  RunOn(SlotCover);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::ItemFinish), 4);
  EXPECT_EQ(GetInt16Field(item, StockItemRec::Supplier), 6);
  EXPECT_NE(Shown(0).find("ANTH/WHITE"), std::string::npos) << Shown(0);
}

// F2: the stock items with their numbers; the search finds the first item
// whose description holds the text (none of the groups is in the list), and
// the item chosen is remembered.
TEST_F(StockListSetupsTest, TheGotoSearchesTheItemsAndRemembersTheChoice) {
  SessionVars.Settings.FieldPickerSwitches = {true, false, false, true};  // by number, as at start-up
  PushF(2);
  PushNote();
  PushCtrlF();
  PushText("POLYTHENE");
  PushDown();
  PushChar(' ');  // not by number
  PushDown(2);
  PushChar(' ');  // "in the stock groups too", which looks in the descriptions as well
  PushF(1);
  PushNote();
  PushEnter();
  PushNote();
  PushF(10);
  RunOn(1);
  EXPECT_EQ(SessionVars.Settings.StockListPosition, Polythene);
  ASSERT_EQ(Setups.Notes.size(), 3u);
  EXPECT_NE(Shown(0).find("   1 EF70-101-W"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(1).find(" 128 NV-DPC112"), std::string::npos) << Shown(1);
  EXPECT_NE(Shown(2).find("DPC 112MM POLYTHENE"), std::string::npos) << Shown(2);
}

// F8 appends an item after the last: the count grows with it.
TEST_F(StockListSetupsTest, ANewItemIsAddedAfterTheLast) {
  const int32_t added = SetupTables.StockItemCount + 1;
  PushF(8);
  PushCtrlY();
  PushText("NV-SAND");
  PushDown(3);
  PushCtrlY();
  PushText("BUILDING SAND, BULK BAG");
  PushDown(3);  // line 7
  PushCtrlY();
  PushText("42.5");
  PushF(10);
  RunOn(Polythene);
  ASSERT_EQ(CountTableRecords(SetupTables.StockItems), added);
  EXPECT_EQ(SetupTables.StockItemCount, added);
  EXPECT_EQ(SetupRecordName(SetupList::StockItems, added), "NV-SAND");
  EXPECT_EQ(GetTextField(Item(added), StockItemRec::Description), "BUILDING SAND, BULK BAG");
  EXPECT_NEAR(Price1(added), 42.5, 1e-9);
  EXPECT_EQ(SessionVars.Settings.StockListPosition, added);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// The remembered position as a note found it.
int16_t PositionNoted = 0;
bool NotePosition() {
  PositionNoted = SessionVars.Settings.StockListPosition;
  return true;
}

// Item 98 is named by no record: it goes, and the records that named the
// items after it name them under their new numbers. The remembered position
// (98, from the GOTO) is not the last item and stays.
TEST_F(StockListSetupsTest, DeletingAnItemMovesTheLaterItemsDownAndTheirReferencesWithThem) {
  const int32_t count = SetupTables.StockItemCount;
  ASSERT_TRUE(FindSetupUsers(SetupList::StockItems, 98).empty());
  std::vector<SetupReference> usersOf110 = FindSetupUsers(SetupList::StockItems, 110);
  ASSERT_FALSE(usersOf110.empty());
  std::string code99 = SetupRecordName(SetupList::StockItems, 99);
  Setups.OnNote = NotePosition;
  SessionVars.Settings.FieldPickerSwitches = {true, false, false, true};
  PushF(2);  // the GOTO, searched by number
  PushCtrlF();
  PushText("98");
  PushF(1);
  PushEnter();
  PushF(11);
  PushText("y");  // box 86
  PushNote();
  PushF(10);
  RunOn(Polythene, true);
  EXPECT_EQ(CountTableRecords(SetupTables.StockItems), count - 1);
  EXPECT_EQ(SetupTables.StockItemCount, count - 1);
  EXPECT_EQ(SetupRecordName(SetupList::StockItems, 98), code99);
  std::vector<SetupReference> usersOf109 = FindSetupUsers(SetupList::StockItems, 109);
  ASSERT_EQ(usersOf109.size(), usersOf110.size());
  for (std::size_t i = 0; i < usersOf109.size(); ++i) {
    EXPECT_EQ(usersOf109[i].Holder, usersOf110[i].Holder);
    EXPECT_EQ(usersOf109[i].Record, usersOf110[i].Record);
  }
  EXPECT_EQ(PositionNoted, 98);
  EXPECT_EQ(SessionVars.Settings.StockListPosition, 98);  // the item shown when the screen closed
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// With the last item remembered, its delete steps the position back.
TEST_F(StockListSetupsTest, DeletingTheLastItemStepsTheRememberedPositionBack) {
  static int16_t last = 0;
  last = static_cast<int16_t>(SetupTables.StockItemCount);
  // The item's users let go of it for the test.
  for (const SetupReference& ref : FindSetupUsers(SetupList::StockItems, last)) {
    SetupRecord* holder = TableRecord(*SetupListOf(ref.Holder).Table, ref.Record);
    ASSERT_NE(holder, nullptr);
    for (ItemLinkList& list : holder->Lists)
      std::erase_if(list.Links, [](const ItemLink& link) { return link.Element == last; });
  }
  ASSERT_TRUE(FindSetupUsers(SetupList::StockItems, last).empty());
  Setups.OnNote = NotePosition;
  PushF(11);
  PushText("y");
  PushNote();
  PushF(10);
  RunOn(last, true);
  EXPECT_EQ(CountTableRecords(SetupTables.StockItems), last - 1);
  EXPECT_EQ(PositionNoted, last - 1);
  EXPECT_EQ(SessionVars.Settings.StockListPosition, last - 1);
}

}  // namespace
}  // namespace kelvor
