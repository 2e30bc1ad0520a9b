// The where-used search of the stock screens on the demo setup, read from
// its boxes, and the deletes of stock and of the lists it names refused
// while a record still names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/stock_list_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

// The demo's item 64 (CH-DSC-W, a drainage slot cover) is in an item link of
// each of its three sash descriptions and of both window systems; item 62
// (CH-CR) is in none.
constexpr int16_t SlotCover = 64;
constexpr int16_t Unused = 62;

ItemLink LinkTo(int16_t element) {
  ItemLink link;
  ClearItemLink(link);
  link.Element = element;
  return link;
}

void AddLink(SetupList holder, int32_t record, int16_t element, std::size_t list = 0) {
  SetupRecord& rec = *TableRecord(*SetupListOf(holder).Table, record);
  AppendItemLink(rec.Lists.at(list), LinkTo(element));
}

// The named line of a box: the row that holds " #".
std::string NamedRow(const SetupsNote& note) {
  for (const std::string& row : note.Over)
    if (row.find(" #") != std::string::npos) return TrimBoth(row);
  return "(" + Joined(note.Over) + ")";
}

struct StockWhereUsedTest : SetupsFixture {
  // F1 on item Element of the stock list (or on group -Element of the stock
  // groups), noting Boxes boxes, each left with Continue, Escape on the
  // last when EscapeLast; then the screen is left. The named lines noted.
  std::vector<std::string> Boxes(int16_t element, std::size_t boxes, bool escapeLast = false) {
    Setups.Notes.clear();
    PushF(1);
    for (std::size_t i = 0; i < boxes; ++i) {
      PushNote();
      escapeLast && i + 1 == boxes ? PushEsc() : PushEnter();
    }
    PushNote();  // the screen again
    PushF(10);
    if (element > 0) {
      SessionVars.Settings.StockListPosition = element;
      StockListSetups();
    } else {
      Slot(StockGroupSlot) = static_cast<int16_t>(-element);
      StockGroupSetups();
    }
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
    std::vector<std::string> named;
    for (std::size_t i = 0; i + 1 < Setups.Notes.size(); ++i) named.push_back(NamedRow(Setups.Notes[i]));
    return named;
  }
};

TEST_F(StockWhereUsedTest, TheDemoSlotCoverIsInThreeSashDescriptionsAndTwoWindowSystems) {
  std::vector<std::string> expected = {"SASH DESCRIPTION #1", "SASH DESCRIPTION #2", "SASH DESCRIPTION #3",
                                       "WINDOW SYSTEM #1", "WINDOW SYSTEM #2"};
  EXPECT_EQ(Boxes(SlotCover, 5), expected);
  // Named twice in one record, the record is named once.
  AddLink(SetupList::Openers, 2, SlotCover, 1);
  EXPECT_EQ(Boxes(SlotCover, 5), expected);
}

TEST_F(StockWhereUsedTest, EscapeOnTheFirstBoxEndsTheList) {
  EXPECT_EQ(Boxes(SlotCover, 1, true), std::vector<std::string>{"SASH DESCRIPTION #1"});
  EXPECT_NE(Joined(Setups.Notes.back().Over).find("CH-DSC-W"), std::string::npos);  // the screen
}

TEST_F(StockWhereUsedTest, AnItemThatNoRecordUsesGetsItsOwnBox) {
  Setups.Notes.clear();
  PushF(1);
  PushNote();
  PushEnter();
  PushF(10);
  SessionVars.Settings.StockListPosition = Unused;
  StockListSetups();
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Joined(Setups.Notes[0].Over).find("NOT USED"), std::string::npos) << Joined(Setups.Notes[0].Over);
}

// The uses come in the order of the kinds of record, whatever the order of
// the setup's tables: stock groups, beads ... hips, valleys ... sills.
TEST_F(StockWhereUsedTest, TheUsesComeInTheOrderOfTheKindsOfRecord) {
  AddLink(SetupList::Sills, 1, Unused);
  AddLink(SetupList::Valleys, 1, Unused);
  AddLink(SetupList::Hips, 1, Unused);
  AddLink(SetupList::Beads, 2, Unused);
  AddLink(SetupList::StockGroups, 4, Unused);
  EXPECT_EQ(Boxes(Unused, 5), (std::vector<std::string>{"STOCK GROUP #4", "BEAD #2", "HIP #1", "VALLEY #1",
                                                         "SILL #1"}));
}

// A glass price list is named by its own number, once for each price band
// whose links use the item, however many of the band's two lists do.
TEST_F(StockWhereUsedTest, AGlassPriceListIsNamedOnceForEachBandThatUsesTheItem) {
  GlassPriceRow& row = SetupTables.GlassPriceLists.at(1);  // price list 2
  ASSERT_EQ(row.Lines.size(), 4u);
  AppendItemLink(row.Lines[0].Lists.at(0), LinkTo(Unused));
  AppendItemLink(row.Lines[0].Lists.at(1), LinkTo(Unused));
  AppendItemLink(row.Lines[2].Lists.at(1), LinkTo(Unused));
  EXPECT_EQ(Boxes(Unused, 2), (std::vector<std::string>{"GLASS PRICE LIST #2", "GLASS PRICE LIST #2"}));
}

// A group's search finds the records that name the group, not those that
// name its members: the demo's glazing packer kit (group 2) is in both
// window systems; its first member is in a packer as well.
TEST_F(StockWhereUsedTest, AGroupIsFoundWhereTheGroupItselfIsNamed) {
  int16_t member = StockGroupMembers(*StockGroupRecord(2)).Links.at(0).Element;
  ASSERT_GT(member, 0);
  AddLink(SetupList::Packers, 1, member);
  EXPECT_EQ(Boxes(-2, 2), (std::vector<std::string>{"WINDOW SYSTEM #1", "WINDOW SYSTEM #2"}));
}

// A record still named by another is not deleted, on every stock screen:
// the box names it and its first user, and the table keeps its count.
TEST_F(StockWhereUsedTest, ADeleteOfStockOrOfAListItNamesIsRefusedWhileARecordNamesIt) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;  // 0: the stock list's own position
    int16_t Record;
    SetupList List;
    const char* Named;
    const char* User;
  };
  const Case cases[] = {
      {"stock item", StockListSetups, 0, SlotCover, SetupList::StockItems, "The stock item CH-DSC-W",
       "is used by the sash description"},
      {"stock group", StockGroupSetups, StockGroupSlot, 2, SetupList::StockGroups,
       "The stock group GLAZING PACKER KIT", "is used by the window system"},
      {"supplier", SuppliersEntry, 13, 1, SetupList::Suppliers, "The supplier EUROFRAME PROFILES LTD",
       "is used by the stock item EF70-101-W"},
      {"finish", FinishSetups, 12, 1, SetupList::Finishes, "The finish WHITE", "is used by the stock item EF70-101-W"},
      {"cost analysis code", CostAnalysisCodeSetups, 77, 4, SetupList::AnalysisCodes,
       "The cost analysis code PROFILE", "is used by the stock item EF70-101-W"},
      {"discount code", DiscountCodeSetups, 73, 1, SetupList::DiscountCodes, "The discount code PROFILE",
       "is used by the stock item EF70-101-W"},
      {"setup-by name", SetupBySetups, 77, 1, SetupList::SetupBy, "The setup-by name D HARTWELL",
       "is used by the stock item EF70-101-W"},
  };
  Env.InstallerMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Setups.Notes.clear();
    int32_t count = CountSetupRecords(c.List);
    if (c.Slot == 0) {
      SessionVars.Settings.StockListPosition = c.Record;
    } else {
      Slot(c.Slot) = c.Record;
    }
    PushF(11);
    PushText("y");  // box 86
    PushNote();
    PushEnter();
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
    ASSERT_EQ(Setups.Notes.size(), 1u);
    std::string message = Joined(Setups.Notes[0].Over);
    EXPECT_NE(message.find(c.Named), std::string::npos) << message;
    EXPECT_NE(message.find(c.User), std::string::npos) << message;
    EXPECT_EQ(CountSetupRecords(c.List), count);
    EXPECT_FALSE(SetupScreens.SetupsChanged);
  }
  EXPECT_EQ(SetupInMemory(), Original);
}

}  // namespace
}  // namespace kelvor
