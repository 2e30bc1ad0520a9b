// The glass menu's screens on the demo setup (4 glass types, 7 unit types,
// 25 glass price lists of which 10 are in use): the price-list table kept at
// (glass types + 1) x (unit types - 2) lists by every new and delete, each
// list staying with its own types; the unit types between the fixed first
// and last; the names and keys required; the second price column following
// the first in install mode; and the panel picker's reload mark.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "setupscreens/glass_price_lists.h"
#include "setupscreens/glass_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int UnitTypeSlot = 15, GlassTypeSlot = 16, GlassPatternSlot = 17, GlassStyleSlot = 18, SpacerSlot = 19;

// Every list in use: its unit type, glass type, smallest area and bands.
using ListInUse = std::tuple<int32_t, int32_t, double, std::size_t>;
std::vector<ListInUse> ListsInUse() {
  std::vector<ListInUse> lists;
  for (std::size_t i = 0; i < SetupTables.GlassPriceLists.size(); ++i) {
    const GlassPriceRow& row = SetupTables.GlassPriceLists[i];
    if (!GetFlagField(row.Row, GlassPriceListRec::Has)) continue;
    int32_t u = 0, g = 0;
    SplitGlassPLSIndex(static_cast<int32_t>(i), u, g);
    lists.emplace_back(u, g, GetRealField(row.Row, GlassPriceListRec::MinimumArea), row.Lines.size());
  }
  return lists;
}

// A new record's form starts with the texts of the record shown before.
void TypeNew(const std::string& name, const std::string& key) {
  PushF(8);
  PushCtrlY();
  PushText(name);
  PushDown();
  PushCtrlY();
  PushText(key);
  PushF(10);
}

// The first window system, which may name a unit type; the tables change
// form while records are added and removed.
SetupRecord& FirstSystem() { return *TableRecord(SetupTables.PLSystems, 1); }

struct GlassSetupsTest : SetupsFixture {};

// A new glass type and a new unit type add their empty lists, their deletes
// (install mode) take them away again; the demo's lists keep their types
// throughout, and the setup ends as it was loaded. The new unit type is the
// last record of its screen, before the fixed last unit type, whose users
// follow its number.
TEST_F(GlassSetupsTest, NewAndDeletedGlassAndUnitTypesKeepEveryListWithItsTypes) {
  ASSERT_EQ(TextLists.GlassTypeCount, 4);
  ASSERT_EQ(SetupTables.UnitTypeCount, 7);
  ASSERT_EQ(SetupTables.GlassPriceLists.size(), 25u);
  const std::vector<ListInUse> demo = ListsInUse();
  ASSERT_EQ(demo.size(), 10u);
  int16_t kept = static_cast<int16_t>(GetInt16Field(FirstSystem(), PLSystemRec::LargeUnitType));
  SetInt16Field(FirstSystem(), PLSystemRec::LargeUnitType, 7);  // the fixed last unit type
  std::string lastName = PickItemText(SetupTables.Names.UnitTypes, 7, "");

  Slot(GlassTypeSlot) = 1;
  TypeNew("LAMINATED", "LAM");
  GlassTypeSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(TextLists.GlassTypeCount, 5);
  EXPECT_EQ(PickItemName(SetupTables.Names.GlassTypes, 5, ""), "LAM");
  EXPECT_EQ(SetupTables.GlassPriceLists.size(), 30u);  // 6 x 5
  EXPECT_EQ(ListsInUse(), demo);

  Slot(UnitTypeSlot) = 1;
  TypeNew("4-12-4 UNIT", "4-12-4");
  UnitTypeSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(SetupTables.UnitTypeCount, 8);
  EXPECT_EQ(Slot(UnitTypeSlot), 6);  // the screen's last record, unit type 7
  EXPECT_EQ(PickItemText(SetupTables.Names.UnitTypes, 7, ""), "4-12-4 UNIT");
  EXPECT_EQ(PickItemText(SetupTables.Names.UnitTypes, 8, ""), lastName);
  EXPECT_EQ(GetListNode(SetupTables.Names.UnitTypes, 8)->Id, 8);
  EXPECT_EQ(CountTableRecords(SetupTables.UnitTypes), 8);
  EXPECT_EQ(GetInt16Field(FirstSystem(), PLSystemRec::LargeUnitType), 8);
  EXPECT_EQ(SetupTables.GlassPriceLists.size(), 36u);  // 6 x 6
  EXPECT_EQ(ListsInUse(), demo);
  // Its group is the table's last, every list empty.
  for (int32_t g = 0; g <= 5; ++g) {
    const GlassPriceRow* row = GlassPriceRowFor(7, g);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, &SetupTables.GlassPriceLists[static_cast<std::size_t>(30 + g)]);
    EXPECT_FALSE(GetFlagField(row->Row, GlassPriceListRec::Has));
    EXPECT_EQ(GetInt32Field(row->Row, GlassPriceListRec::A2), 99999);
  }
  EXPECT_EQ(GlassPriceRowFor(8, 1), nullptr);

  Env.InstallerMode = true;
  PushF(11);
  PushText("y");
  PushF(10);
  UnitTypeSetups();  // at record 6, the new one
  Slot(GlassTypeSlot) = 5;
  PushF(11);
  PushText("y");
  PushF(10);
  GlassTypeSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(SetupTables.UnitTypeCount, 7);
  EXPECT_EQ(TextLists.GlassTypeCount, 4);
  EXPECT_EQ(SetupTables.GlassPriceLists.size(), 25u);
  EXPECT_EQ(GetInt16Field(FirstSystem(), PLSystemRec::LargeUnitType), 7);
  EXPECT_EQ(ListsInUse(), demo);
  SetInt16Field(FirstSystem(), PLSystemRec::LargeUnitType, kept);
  EXPECT_EQ(SetupInMemory(), Original);
}

// Glass type 2 of 4 deleted: the lists of glass types 3 and 4 move down with
// their types; those of glass type 2 go, with their bands.
TEST_F(GlassSetupsTest, DeletingGlassType2KeepsTheListsOfTypes3And4WithThem) {
  std::vector<ListInUse> expected;
  for (const ListInUse& list : ListsInUse()) {
    auto [u, g, area, bands] = list;
    if (g != 2) expected.emplace_back(u, g > 2 ? g - 1 : g, area, bands);
  }
  RemoveGlassTypeRows(2);
  EXPECT_EQ(TextLists.GlassTypeCount, 3);
  EXPECT_EQ(SetupTables.GlassPriceLists.size(), 20u);
  EXPECT_EQ(ListsInUse(), expected);
  TextLists.GlassTypeCount = 4;  // the name list still has four
}

// The delete of a glass type, pattern, style, spacer or unit type that
// another record names is refused with the frame's message, nothing
// changed.
TEST_F(GlassSetupsTest, ADeleteOfATypeInUseIsRefused) {
  Env.InstallerMode = true;
  struct Case {
    bool (*Screen)();
    int Slot;
    SetupList List;
    int32_t FirstShown;  // the list's record shown as screen record 1
  };
  const Case cases[] = {{GlassTypeSetups, GlassTypeSlot, SetupList::GlassTypes, 1},
                        {GlassPatternSetups, GlassPatternSlot, SetupList::GlassPatterns, 1},
                        {GlassStyleSetups, GlassStyleSlot, SetupList::GlassStyles, 1},
                        {SpacerTypeSetups, SpacerSlot, SetupList::Spacers, 1},
                        {UnitTypeSetups, UnitTypeSlot, SetupList::UnitTypes, 2}};
  int refused = 0;
  for (const Case& c : cases) {
    // The first record that another names.
    int32_t n = c.FirstShown;
    while (n <= CountSetupRecords(c.List) && FindSetupUsers(c.List, n).empty()) ++n;
    if (n > CountSetupRecords(c.List)) continue;
    SCOPED_TRACE(SetupRecordName(c.List, n));
    ++refused;
    Setups.Notes.clear();
    Slot(c.Slot) = static_cast<int16_t>(n - c.FirstShown + 1);
    PushF(11);
    PushText("y");
    PushNote();
    PushEsc();
    PushF(10);
    c.Screen();
    ASSERT_EQ(Setups.Notes.size(), 1u);
    EXPECT_NE(Joined(Setups.Notes[0].Over).find("NOT DELETED"), std::string::npos) << Joined(Setups.Notes[0].Over);
  }
  EXPECT_GE(refused, 3);
  EXPECT_EQ(SetupTables.GlassPriceLists.size(), 25u);
  EXPECT_EQ(SetupInMemory(), Original);
}

// A name or key emptied is refused at its own line: the cursor stays there,
// and what is typed next is stored in it.
TEST_F(GlassSetupsTest, AnEmptyNameOrKeyIsRefusedAtItsLine) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    SetupList List;
    int32_t Record;  // of the list, screen record 1
  };
  const Case cases[] = {{"glass type", GlassTypeSetups, GlassTypeSlot, SetupList::GlassTypes, 1},
                        {"pattern", GlassPatternSetups, GlassPatternSlot, SetupList::GlassPatterns, 1},
                        {"style", GlassStyleSetups, GlassStyleSlot, SetupList::GlassStyles, 1},
                        {"spacer", SpacerTypeSetups, SpacerSlot, SetupList::Spacers, 1},
                        {"unit type", UnitTypeSetups, UnitTypeSlot, SetupList::UnitTypes, 2}};
  for (const Case& c : cases) {
    for (int line : {1, 2}) {
      SCOPED_TRACE(std::string(c.What) + ", line " + std::to_string(line));
      Slot(c.Slot) = 1;
      if (line == 2) PushDown();
      PushCtrlY();
      PushF(10);  // refused
      PushText("Q");
      PushF(10);
      c.Screen();
      EXPECT_FALSE(platform::KeyWaiting());
      const PickList& names = *SetupListOf(c.List).Names;
      EXPECT_EQ(line == 1 ? PickItemText(names, c.Record, "") : PickItemName(names, c.Record, ""), "Q");
    }
  }
}

// Install mode: the style and spacer forms have the first price column; a
// store makes the second equal to it, cell for cell.
TEST_F(GlassSetupsTest, InInstallModeTheSecondPriceColumnFollowsTheFirst) {
  Env.InstallerMode = true;
  struct Case {
    bool (*Screen)();
    int Slot;
    SetupTable<SetupRecord>* Table;
    int Downs;  // to the first cell
    int First, ColumnBytes, FixedAmount;
  };
  const Case cases[] = {
      {GlassStyleSetups, GlassStyleSlot, &SetupTables.GlassStyles, 3, GlassStyleRec::First,
       3 * GlassStyleRec::GroupBytes, GlassStyleRec::Measure(1, 1, 1)},
      {SpacerTypeSetups, SpacerSlot, &SetupTables.Spacers, 2, SpacerRec::First, 3 * SpacerRec::GroupBytes,
       SpacerRec::Measure(1, 1, 1)},
  };
  for (const Case& c : cases) {
    Slot(c.Slot) = 1;
    PushDown(c.Downs);
    PushCtrlY();
    PushText("1.25");
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting());
    const SetupRecord& rec = *TableRecord(*c.Table, 1);
    EXPECT_NEAR(GetRealField(rec, c.FixedAmount), 1.25, 1e-9);
    EXPECT_NEAR(GetRealField(rec, c.FixedAmount + c.ColumnBytes), 1.25, 1e-9);
    std::vector<uint8_t> first(rec.Image.begin() + c.First, rec.Image.begin() + c.First + c.ColumnBytes);
    std::vector<uint8_t> second(rec.Image.begin() + c.First + c.ColumnBytes,
                                rec.Image.begin() + c.First + 2 * c.ColumnBytes);
    EXPECT_EQ(first, second);
  }
}

// The panel picker on a glass style: the same panel again leaves the setup
// unmarked, another marks it for reloading and is stored.
TEST_F(GlassSetupsTest, AnotherPanelMarksTheSetupForReloadingAndTheSameDoesNot) {
  ASSERT_GE(CountListNodes(SetupTables.Names.Panels), 2);
  ASSERT_EQ(GetInt16Field(*TableRecord(SetupTables.GlassStyles, 1), GlassStyleRec::PanelPattern), 0);
  Slot(GlassStyleSlot) = 1;
  PushDown(2);
  PushEnter();  // the picker, at the blank line: taken again
  PushEnter();
  PushF(10);
  GlassStyleSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_FALSE(SetupFile.SetupReloadNeeded);
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.GlassStyles, 1), GlassStyleRec::PanelPattern), 0);

  PushDown(2);
  PushEnter();
  PushDown(2);  // the second panel
  PushEnter();
  PushF(10);
  GlassStyleSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_TRUE(SetupFile.SetupReloadNeeded);
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.GlassStyles, 1), GlassStyleRec::PanelPattern), 2);
}

// With only the two fixed unit types the unit type screen opens at its new
// record, and the price lists do not open; nor without glass types.
TEST_F(GlassSetupsTest, WithTwoUnitTypesTheScreenOpensAtNewAndThePriceListsNotAtAll) {
  TextLists.GlassTypeCount = 0;
  PushF(10);
  GlassPriceListSetups();
  EXPECT_TRUE(platform::KeyWaiting());
  platform::FlushKeys();
  TextLists.GlassTypeCount = 4;

  for (int32_t u = 6; u >= 2; --u) {
    RemoveUnitTypeRows(u);
    RemoveSetupRecord(SetupList::UnitTypes, u);
  }
  ASSERT_EQ(SetupTables.UnitTypeCount, 2);
  EXPECT_TRUE(SetupTables.GlassPriceLists.empty());
  Shared.Looks.clear();
  PushLook();
  PushF(9);
  UnitTypeSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(Shared.Looks.size(), 1u);
  EXPECT_NE(Shared.Looks[0].RecordPos.find("NEW OF 0"), std::string::npos) << Shared.Looks[0].RecordPos;

  PushF(10);
  GlassPriceListSetups();
  EXPECT_TRUE(platform::KeyWaiting());  // nothing opened to take the key
  platform::FlushKeys();
}

}  // namespace
}  // namespace kelvor
