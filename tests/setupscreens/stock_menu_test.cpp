// The five lists of the stock and supplier menu on the demo setup: a new
// entry at the end of each, a deleted one with the stock items' numbers
// following, the cost analysis codes' totals sized with their count, the
// glass suppliers and the finish sub-list rebuilt when their screens close,
// and the slot the cost analysis codes share with the setup-by names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupscreens/stock_menu.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int FinishSlot = 12, SupplierSlot = 13, DiscountCodeSlot = 73, CodeSlot = 77;

SetupRecord& Item(int32_t n) { return *TableRecord(SetupTables.StockItems, n); }

struct StockMenuTest : SetupsFixture {};

TEST_F(StockMenuTest, ANewEntryIsAddedAtTheEndOfItsListWithTheNextNumber) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    SetupList List;
    std::vector<std::string> Typed;  // line by line from line 1
    int32_t Number;
    std::string Name;  // as the list shows it
  };
  const Case cases[] = {
      {"finish", FinishSetups, FinishSlot, SetupList::Finishes, {"SATIN BRONZE", "BRONZE", ""}, 7, "SATIN BRONZE"},
      {"supplier", SuppliersEntry, SupplierSlot, SetupList::Suppliers, {"Timber", "PEMBERTON TIMBER LTD"}, 7,
       "PEMBERTON TIMBER LTD"},
      {"cost analysis code", CostAnalysisCodeSetups, CodeSlot, SetupList::AnalysisCodes, {"GLAZING"}, 8, "GLAZING"},
      {"discount code", DiscountCodeSetups, DiscountCodeSlot, SetupList::DiscountCodes, {"TRADE", "12.5"}, 6,
       "TRADE"},
      {"setup-by name", SetupBySetups, CodeSlot, SetupList::SetupBy, {"J_BROWN"}, 3, "J_BROWN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Slot(c.Slot) = 1;
    PushF(8);
    for (std::size_t i = 0; i < c.Typed.size(); ++i) {
      if (i > 0) PushDown();
      if (c.Typed[i].empty()) continue;
      PushCtrlY();
      PushText(c.Typed[i]);
    }
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting());
    EXPECT_EQ(CountSetupRecords(c.List), c.Number);
    EXPECT_EQ(SetupRecordName(c.List, c.Number), c.Name);
    const PickListNode& node = *GetListNode(*SetupListOf(c.List).Names, c.Number);
    EXPECT_EQ(node.Id, c.Number);
    EXPECT_EQ(node.Value, c.Number);
    EXPECT_EQ(Slot(c.Slot), c.Number);
  }
  EXPECT_EQ(PickItemName(SetupTables.Names.Finishes, 7, ""), "BRONZE");
  EXPECT_EQ(SetupTables.DiscountCodeCount, 6);
  EXPECT_NEAR(GetRealField(*TableRecord(SetupTables.DiscountCodes, 6), DiscountCodeRec::DiscountPercent), 12.5, 1e-9);
  // The calculation's totals have room for the new code at once.
  EXPECT_EQ(SetupTables.AnalysisCodeCount, 8);
  EXPECT_EQ(SetupTables.AnalysisCodes.size(), 8u);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// Every text is accepted: a name emptied on a form with other lines is
// stored empty, the record kept in its place.
TEST_F(StockMenuTest, AnEmptiedNameIsStoredEmpty) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    SetupList List;
    int NameLine;
  };
  const Case cases[] = {
      {"finish", FinishSetups, FinishSlot, SetupList::Finishes, 1},
      {"supplier", SuppliersEntry, SupplierSlot, SetupList::Suppliers, 2},
      {"discount code", DiscountCodeSetups, DiscountCodeSlot, SetupList::DiscountCodes, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    int32_t count = CountSetupRecords(c.List);
    ASSERT_NE(SetupRecordName(c.List, 2), "");
    Slot(c.Slot) = 2;
    int beeps = Beeps();
    if (c.NameLine > 1) PushDown(c.NameLine - 1);
    PushCtrlY();
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting());
    EXPECT_EQ(Beeps(), beeps);
    EXPECT_EQ(CountSetupRecords(c.List), count);
    EXPECT_EQ(SetupRecordName(c.List, 2), "");
  }
}

// Two entries added, an item given the second, the first deleted: the
// second takes its number, and the item follows it. The cost analysis
// codes' count and totals come back to seven.
TEST_F(StockMenuTest, DeletingAnEntryMovesTheLaterOnesDownAndTheItemsFollow) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    SetupList List;
    int ItemField;
    int32_t Count;  // before
  };
  const Case cases[] = {
      {"cost analysis codes", CostAnalysisCodeSetups, CodeSlot, SetupList::AnalysisCodes, StockItemRec::AnalysisCode, 7},
      {"setup-by names", SetupBySetups, CodeSlot, SetupList::SetupBy, StockItemRec::SetupBy, 2},
      {"discount codes", DiscountCodeSetups, DiscountCodeSlot, SetupList::DiscountCodes, StockItemRec::DiscountCode, 5},
  };
  Env.InstallerMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_EQ(CountSetupRecords(c.List), c.Count);
    Slot(c.Slot) = static_cast<int16_t>(c.Count);
    for (const char* name : {"FIRST", "SECOND"}) {
      PushF(8);
      PushCtrlY();
      PushText(name);
    }
    PushF(10);
    c.Screen();
    ASSERT_EQ(CountSetupRecords(c.List), c.Count + 2);
    SetInt16Field(Item(62), c.ItemField, c.Count + 2);
    Slot(c.Slot) = static_cast<int16_t>(c.Count + 1);
    PushF(11);
    PushText("y");
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting());
    EXPECT_EQ(CountSetupRecords(c.List), c.Count + 1);
    EXPECT_EQ(SetupRecordName(c.List, c.Count + 1), "SECOND");
    EXPECT_EQ(GetInt16Field(Item(62), c.ItemField), c.Count + 1);
  }
  // Added two, deleted one: eight codes, and totals for eight.
  EXPECT_EQ(SetupTables.AnalysisCodeCount, 8);
  EXPECT_EQ(SetupTables.AnalysisCodes.size(), 8u);
  EXPECT_EQ(SetupTables.DiscountCodeCount, 6);

  // A code added and deleted again leaves the count as it was.
  Slot(CodeSlot) = 8;
  PushF(8);
  PushCtrlY();
  PushText("THIRD");
  PushF(4);  // stored as the ninth; the eighth
  PushF(6);  // the ninth again
  PushF(11);
  PushText("y");
  PushF(10);
  CostAnalysisCodeSetups();
  EXPECT_EQ(SetupTables.AnalysisCodeCount, 8);
  EXPECT_EQ(SetupTables.AnalysisCodes.size(), 8u);
}

// The derived lists are rebuilt when their screen closes, not while it
// runs. Of the new suppliers 7 and 8 the glass supplier, 8, becomes 7 when
// the other is deleted, and is found a glass supplier by its new number.
int32_t GlassSuppliersSeen = 0, FinishSubListSeen = 0;
bool NoteDerivedLists() {
  GlassSuppliersSeen = CountListNodes(TextLists.GlassSuppliers);
  FinishSubListSeen = CountListNodes(TextLists.FinishSubList);
  return true;
}

TEST_F(StockMenuTest, TheGlassSuppliersAndTheFinishSubListChangeWhenTheirScreenCloses) {
  ASSERT_EQ(CountListNodes(TextLists.GlassSuppliers), 1);  // Northants Glass
  ASSERT_EQ(CountListNodes(TextLists.FinishSubList), 4);   // the four frame colours
  Setups.OnNote = NoteDerivedLists;
  Env.InstallerMode = true;
  Slot(SupplierSlot) = 1;
  PushDown(9);    // line 10: glass supplier
  PushChar(' ');  // Y
  PushF(6);       // stored
  PushNote();
  PushF(10);
  SuppliersEntry();
  EXPECT_EQ(GlassSuppliersSeen, 1);
  ASSERT_EQ(CountListNodes(TextLists.GlassSuppliers), 2);
  EXPECT_EQ(PickItemText(TextLists.GlassSuppliers, 1, ""), "EUROFRAME PROFILES LTD");

  Slot(SupplierSlot) = 6;
  PushF(8);
  PushDown();
  PushCtrlY();
  PushText("PLAIN LTD");  // not glass: the texts of supplier 6, shown last
  PushF(8);
  PushDown();
  PushCtrlY();
  PushText("CLEAR GLASS LTD");
  PushDown(8);
  PushChar(' ');  // glass, from the texts of PLAIN LTD
  PushF(4);       // stored as 8; back to 7
  PushF(11);
  PushText("y");
  PushF(10);
  SuppliersEntry();
  EXPECT_EQ(SetupRecordName(SetupList::Suppliers, 7), "CLEAR GLASS LTD");
  ASSERT_EQ(CountListNodes(TextLists.GlassSuppliers), 3);
  EXPECT_EQ(PickItemText(TextLists.GlassSuppliers, 3, ""), "CLEAR GLASS LTD");

  Slot(FinishSlot) = 5;  // CHROME, not in the sub-list
  PushDown(2);
  PushChar(' ');
  PushF(6);
  PushNote();
  PushF(10);
  FinishSetups();
  EXPECT_EQ(FinishSubListSeen, 4);
  EXPECT_EQ(CountListNodes(TextLists.FinishSubList), 5);
}

// The cost analysis codes and the setup-by names keep their record in one
// slot: each opens where either was left, or at its last record.
TEST_F(StockMenuTest, TheCostAnalysisCodesAndTheSetupByNamesShareTheirSlot) {
  Slot(CodeSlot) = 1;
  PushF(6);  // record 2 of 2
  PushF(10);
  SetupBySetups();
  EXPECT_EQ(Slot(CodeSlot), 2);
  PushNote();
  PushF(6);
  PushF(6);
  PushF(6);
  PushF(6);  // record 6 of 7
  PushF(10);
  CostAnalysisCodeSetups();
  EXPECT_EQ(Slot(CodeSlot), 6);
  PushNote();
  PushF(10);
  SetupBySetups();
  EXPECT_EQ(Slot(CodeSlot), 2);
  ASSERT_EQ(Setups.Notes.size(), 2u);
  EXPECT_NE(Joined(Setups.Notes[0].Over).find("GLASS"), std::string::npos) << Joined(Setups.Notes[0].Over);
  EXPECT_NE(Joined(Setups.Notes[1].Over).find("S PATEL"), std::string::npos) << Joined(Setups.Notes[1].Over);
}

}  // namespace
}  // namespace kelvor
