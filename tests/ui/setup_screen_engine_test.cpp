// The setup record-screen engine driven over a small table through the
// keyboard queue, with the screen read back while it waits.
#include "ui/setup_screen_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "platform/input.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/ui/setup_screen_fixture.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int SmallTableForm = 1090;  // NAME, AMOUNT, COLOUR (pick), ITEMS (item links), REMARK

// The small table the screen edits.
struct Row {
  std::string Name;
  std::string Amount;
  int16_t Colour = 0;
  std::string Remark;
};
std::vector<Row> Rows;
std::vector<int> LoadedRecords;  // the record of every load, in order
int RefuseLine = 0;              // what the store answers; 0 stores
int Stores = 0;                  // stores that wrote the record
int OwnKeyCalls = 0;

std::string Line(const SetupScreenRec& rec, int n) { return TrimTrailing(FormLineText(rec.FormLines, n, "")); }
void SetLine(SetupScreenRec& rec, int n, const std::string& s) { GetListNode(rec.FormLines, n)->Text = s; }

void LoadRow(SetupScreenRec& rec) {
  LoadedRecords.push_back(rec.CurrentRecord);
  const Row& r = Rows.at(rec.CurrentRecord - 1);
  SetLine(rec, 1, r.Name);
  SetLine(rec, 2, r.Amount);
  SetLine(rec, 3, r.Colour ? "COLOUR " + std::to_string(r.Colour) : "");
  rec.PickValues[0] = r.Colour;
  SetLine(rec, 5, r.Remark);
}

// Refuses RefuseLine when it is set, and an empty amount on line 2.
int StoreRow(SetupScreenRec& rec) {
  if (RefuseLine > 0) return RefuseLine;
  if (Line(rec, 2).empty()) return 2;
  if (rec.CheckOnly) return 0;
  Row& r = Rows.at(rec.CurrentRecord - 1);
  r.Name = Line(rec, 1);
  r.Amount = TrimLeading(Line(rec, 2));
  r.Colour = rec.PickValues[0];
  r.Remark = Line(rec, 5);
  ++Stores;
  return 0;
}

int16_t AddRow(SetupScreenRec&) {
  Rows.push_back({});
  return 0;
}

int16_t DeleteRow(SetupScreenRec& rec) {
  Rows.erase(Rows.begin() + (rec.CurrentRecord - 1));
  return 0;
}

int16_t CountOwnKey(SetupScreenRec&) {
  ++OwnKeyCalls;
  return 0;
}

// The colour picker: colour 7 on its first call, then cancelled (after
// changing its answer, which the engine must not take).
int PickCalls = 0;
void PickSevenThenCancel(std::string& text, SetupScreenRec& rec) {
  bool first = ++PickCalls == 1;
  text = first ? "COLOUR 7" : "NEVER SHOWN";
  if (first) rec.PickValues[rec.CurrentPick - 1] = 7;
  Keyboard.CommandCode = first ? CmdAccept : CmdEscape;
}

struct SetupScreenEngineTest : SetupScreenFixture {
  SetupScreenRec Rec;
  KeyHandlerTable Keys;
  FieldPickerTable Pickers;

  void SetUp() override {
    SetupScreenFixture::SetUp();
    SetupTablesInit();
    Rows = {{"OAK", "12.50", 3, "FIRST"}, {"ASH", "7.00", 0, ""}, {"ELM", "1.25", 5, "LAST"}};
    LoadedRecords.clear();
    RefuseLine = Stores = OwnKeyCalls = PickCalls = 0;
    InitScreenOps(Keys, Pickers);
    Keys[1] = [](SetupScreenRec&) -> int16_t { return 3; };  // F2 goes to record 3
    Keys[2] = CountOwnKey;                                   // F3
    Keys[7] = AddRow;                                        // F8
    Keys[10] = DeleteRow;                                    // F11
    Pickers[0] = PickSevenThenCancel;
    Rec.FormResource = SmallTableForm;
    Rec.KeyBarResource = 325;
    Rec.CheckComplete = true;
    Shared.Watched = &Rec;
  }
  void TearDown() override {
    SetupTablesInit();
    SetupScreenFixture::TearDown();
  }

  // Opens the screen on the table as it is, runs it on the keys pushed, and
  // closes it.
  void Run(int16_t current = 1) {
    Rec.RecordCount = static_cast<int16_t>(Rows.size());
    Rec.CurrentRecord = current;
    OpenSetupScreen("SMALL TABLE", Rec);
    RunSetupScreen(Rec, Keys, Pickers, false, LoadRow, StoreRow);
    CloseSetupScreen(Rec);
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
};

TEST_F(SetupScreenEngineTest, AnEmptyTableWithoutAnAddKeyDoesNotOpen) {
  Rows.clear();
  Keys[7] = DefaultKeyHandler;
  Rec.RecordCount = 0;
  OpenSetupScreen("SMALL TABLE", Rec);
  PushEsc();
  RunSetupScreen(Rec, Keys, Pickers, false, LoadRow, StoreRow);
  CloseSetupScreen(Rec);
  EXPECT_TRUE(platform::KeyWaiting());  // the screen never asked for a key
  platform::FlushKeys();
  EXPECT_TRUE(LoadedRecords.empty());
  EXPECT_EQ(Stores, 0);
}

TEST_F(SetupScreenEngineTest, AnEmptyTableOpensOnANewRecordAndTheAddMakesTheCountOne) {
  Rows.clear();
  PushText("PINE");
  PushDown();
  PushText("3");
  PushLook();
  PushF(10);
  Run();
  ASSERT_EQ(Shared.Looks.size(), 1u);
  EXPECT_NE(Look(0).RecordPos.find(" NEW OF 0"), std::string::npos);
  EXPECT_EQ(Look(0).Rows.at(0).find("NAME"), 1u);
  EXPECT_TRUE(LoadedRecords.empty());  // a new record is not loaded
  ASSERT_EQ(Rows.size(), 1u);
  EXPECT_EQ(Rows[0].Name, "PINE");
  EXPECT_EQ(Rec.RecordCount, 1);
  EXPECT_TRUE(Rec.RecordChanged);
  EXPECT_TRUE(SetupScreens.SetupTablesListed);
  EXPECT_TRUE(SetupTables.TablesAreLists);
  EXPECT_TRUE(SetupScreens.SetupsChanged);  // passed on when the screen closed
}

TEST_F(SetupScreenEngineTest, TheRecordPositionShowsTheRecordAndIsBlankedOnClosing) {
  PushLook();
  PushF(6);
  PushLook();
  PushF(8);
  PushLook();
  PushF(9);
  Run();
  ASSERT_EQ(Shared.Looks.size(), 3u);
  // Right-aligned, ending one column before the work window's edge.
  int columns = Windows.Slots[Screen.WorkWindow].Columns;
  EXPECT_EQ(Look(0).RecordPos, std::string(columns - 7, ' ') + "1 OF 3");
  EXPECT_EQ(Look(1).RecordPos, std::string(columns - 7, ' ') + "2 OF 3");
  EXPECT_EQ(Look(2).RecordPos, std::string(columns - 9, ' ') + "NEW OF 3");
  EXPECT_EQ(WindowRowText(Screen.WorkWindow, 1), "");
  EXPECT_EQ(LoadedRecords, (std::vector<int>{1, 2}));
}

TEST_F(SetupScreenEngineTest, SteppingPastEitherEndBeeps) {
  PushF(6);          // on the last record
  PushDown(4);
  PushEnter();       // past the last field: the next record, which there is not
  PushLook();
  PushF(4);
  PushF(4);
  PushF(4);          // on the first record
  PushLook();
  PushEsc();
  Run(3);
  EXPECT_EQ(Beeps(), 3);
  EXPECT_EQ(LoadedRecords, (std::vector<int>{3, 2, 1}));
  EXPECT_NE(Look(0).RecordPos.find("3 OF 3"), std::string::npos);
  EXPECT_NE(Look(1).RecordPos.find("1 OF 3"), std::string::npos);
}

TEST_F(SetupScreenEngineTest, ARefusedStorePutsTheCursorOnItsLineAndKeepsTheRecord) {
  RefuseLine = 3;
  PushCtrlY();
  PushText("BIRCH");
  PushF(6);
  PushLook();
  PushF(9);   // the change is not stored: box 20 asks
  PushLook();
  PushChar('y');
  Run();
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_EQ(Look(0).CurrentField, 3);
  EXPECT_NE(Look(0).RecordPos.find("1 OF 3"), std::string::npos);
  EXPECT_NE(Look(0).Rows.at(0).find("BIRCH"), std::string::npos);  // the form keeps what was typed
  EXPECT_NE(Look(1).Over.at(0).find("LEAVE WITHOUT SAVING?"), std::string::npos);
  EXPECT_EQ(Rows[0].Name, "OAK");
  EXPECT_EQ(Stores, 0);
  EXPECT_EQ(LoadedRecords, (std::vector<int>{1}));
  EXPECT_FALSE(Rec.RecordChanged);
}

TEST_F(SetupScreenEngineTest, RefusingBox20KeepsTheScreenAndItsChanges) {
  PushCtrlY();
  PushText("BIRCH");
  PushF(9);
  PushChar('n');
  PushF(10);
  Run();
  EXPECT_EQ(Rows[0].Name, "BIRCH");
  EXPECT_TRUE(Rec.RecordChanged);
  EXPECT_FALSE(SetupScreens.SetupTablesListed);  // no record added or deleted
}

TEST_F(SetupScreenEngineTest, ARefusedNewRecordLeavesTheTableAsItWas) {
  PushF(8);
  PushDown();
  PushCtrlY();  // no amount: the store refuses line 2
  PushF(10);
  PushLook();
  PushF(9);
  PushChar('y');
  Run();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Look(0).CurrentField, 2);
  EXPECT_NE(Look(0).RecordPos.find("NEW OF 3"), std::string::npos);
  EXPECT_EQ(Rows.size(), 3u);
  EXPECT_EQ(Rec.RecordCount, 3);
  EXPECT_FALSE(Rec.RecordChanged);
  EXPECT_FALSE(SetupScreens.SetupTablesListed);
  EXPECT_FALSE(SetupTables.TablesAreLists);
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

TEST_F(SetupScreenEngineTest, ANewRecordStartsWithTheTextsLastShownAndIsAppendedOnce) {
  PushF(8);  // from ELM: its texts, but no colour
  PushLook();
  PushCtrlY();
  PushText("YEW");
  PushF(8);  // stores YEW, then a second new record
  PushLook();
  PushF(9);
  Run(3);
  ASSERT_EQ(Rows.size(), 4u);
  EXPECT_EQ(Rows[3].Name, "YEW");
  EXPECT_EQ(Rows[3].Amount, "1.25");
  EXPECT_EQ(Rows[3].Remark, "LAST");
  EXPECT_EQ(Rows[3].Colour, 0);
  EXPECT_NE(Look(0).Rows.at(0).find("ELM"), std::string::npos);
  EXPECT_EQ(Look(0).Rows.at(2), " COLOUR");  // the prompt alone
  EXPECT_NE(Look(1).RecordPos.find("NEW OF 4"), std::string::npos);
  EXPECT_EQ(Rec.RecordCount, 4);
  EXPECT_TRUE(Rec.RecordChanged);
}

TEST_F(SetupScreenEngineTest, APositionFromTheSettingsIsBroughtIntoTheTable) {
  struct Case {
    int16_t Saved;
    int Shown;
  };
  for (Case c : {Case{-4, 1}, Case{0, 1}, Case{2, 2}, Case{9, 3}}) {
    LoadedRecords.clear();
    PushEsc();
    Run(c.Saved);
    EXPECT_EQ(LoadedRecords, std::vector<int>{c.Shown}) << c.Saved;
    EXPECT_EQ(Rec.CurrentRecord, c.Shown);
  }
}

TEST_F(SetupScreenEngineTest, DeletingAsksBox86AndTheLastDeletionClosesTheScreen) {
  PushF(11);
  PushChar('n');  // No: nothing happens
  PushF(11);
  PushChar('y');
  PushLook();
  PushF(11);
  PushChar('y');
  PushLook();
  PushF(11);
  PushChar('y');
  Run(2);
  EXPECT_TRUE(Rows.empty());
  EXPECT_EQ(Rec.RecordCount, 0);
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_NE(Look(0).RecordPos.find("2 OF 2"), std::string::npos);  // ELM took ASH's place
  EXPECT_NE(Look(0).Rows.at(0).find("ELM"), std::string::npos);
  EXPECT_NE(Look(1).RecordPos.find("1 OF 1"), std::string::npos);  // back from the end
  EXPECT_EQ(LoadedRecords, (std::vector<int>{2, 2, 1}));
  EXPECT_TRUE(Rec.RecordChanged);
  EXPECT_TRUE(SetupScreens.SetupTablesListed);
}

TEST_F(SetupScreenEngineTest, DeletingOnTheNewRecordDeletesAndChangesNothing) {
  PushF(8);
  PushF(11);
  PushChar('y');
  PushLook();
  PushF(9);
  Run();
  EXPECT_NE(Look(0).RecordPos.find("NEW OF 3"), std::string::npos);
  EXPECT_EQ(Rows.size(), 3u);
  EXPECT_FALSE(Rec.RecordChanged);
  EXPECT_FALSE(SetupScreens.SetupTablesListed);
  EXPECT_FALSE(SetupTables.TablesAreLists);
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

TEST_F(SetupScreenEngineTest, APickFillsTheFieldAndMovesOnAndEscapeLeavesIt) {
  PushDown(2);
  PushEnter();  // the colour picker answers 7
  PushLook();
  platform::PushKey(72, 0);  // Up, back to the colour
  PushEnter();  // cancelled
  PushLook();
  PushF(10);
  Run();
  EXPECT_EQ(PickCalls, 2);
  EXPECT_NE(Look(0).Rows.at(2).find("COLOUR 7"), std::string::npos);
  EXPECT_EQ(Look(0).CurrentField, 4);
  EXPECT_NE(Look(1).Rows.at(2).find("COLOUR 7"), std::string::npos);
  EXPECT_EQ(Look(1).CurrentField, 3);
  EXPECT_EQ(Rows[0].Colour, 7);
}

TEST_F(SetupScreenEngineTest, LeavingWithoutStoringPutsBackAPickedValue) {
  PushDown(2);
  PushEnter();  // colour 7, not stored
  PushF(9);
  PushChar('y');
  Run();
  EXPECT_EQ(Rows[0].Colour, 3);
  EXPECT_EQ(Rows[0].Name, "OAK");
  EXPECT_FALSE(Rec.RecordChanged);
}

TEST_F(SetupScreenEngineTest, AnOwnKeyStoresFirstAndLeavingWithoutStoringUndoesIt) {
  PushCtrlY();
  PushText("BIRCH");
  PushF(3);  // stored, the handler, loaded again
  PushLook();
  PushF(9);  // nothing changed since: no box; the record as it was shown is put back
  Run();
  EXPECT_EQ(OwnKeyCalls, 1);
  EXPECT_EQ(LoadedRecords, (std::vector<int>{1, 1}));
  EXPECT_NE(Look(0).Rows.at(0).find("BIRCH"), std::string::npos);
  EXPECT_EQ(Rows[0].Name, "OAK");
  EXPECT_EQ(Stores, 2);
}

TEST_F(SetupScreenEngineTest, GoToAndKeysWithoutAHandler) {
  PushF(5);  // no handler: a beep
  PushF(2);  // the handler answers record 3
  PushLook();
  PushEsc();
  Run();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(LoadedRecords, (std::vector<int>{1, 3}));
  EXPECT_NE(Look(0).Rows.at(0).find("ELM"), std::string::npos);
}

TEST_F(SetupScreenEngineTest, ASettingsPageStoresAndShowsItselfAgain) {
  Rec.SingleRecord = true;
  Rows.resize(1);
  PushDown(4);
  PushText("!");
  PushEnter();  // past the last field: stored and shown again
  PushLook();
  PushF(4);     // no record keys on a settings page
  PushF(10);
  Run();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Rows[0].Remark, "FIRST!");
  EXPECT_EQ(LoadedRecords, (std::vector<int>{1, 1}));
  EXPECT_EQ(Look(0).RecordPos, "");  // no record position
  EXPECT_EQ(Stores, 2);
}

TEST(ChainSameNames, LinksEachNameGroupIntoARing) {
  test::StartBaseUnits();
  SetupTable<SetupRecord> table;
  table.RecordBytes = PivotLayout.Size;
  PickList names;
  for (const char* name : {"A", "B", "A", "C", "A"}) {
    AddPickItem(name, names, 0, true);
    GetNewLink(table.Nodes) = NewSetupRecord(PivotLayout);
  }
  table.ListForm = true;
  SetInt16Field(*TableRecord(table, 2), PivotRec::N1, 99);  // a stale link
  ChainSameNames(names, table);
  std::vector<int32_t> links;
  for (int i = 1; i <= 5; ++i) links.push_back(GetInt16Field(*TableRecord(table, i), PivotRec::N1));
  EXPECT_EQ(links, (std::vector<int32_t>{3, 0, 5, 0, 1}));
  FreeSetupTable(table);
}

}  // namespace
}  // namespace kelvor
