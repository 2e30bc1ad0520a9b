// The stock-list inclusion screens and the stock-list picker on the demo
// setup, opened from the item-link field of a small screen and driven
// through the keyboard queue.
#include "ui/stock_list_inclusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/input.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "shell/session_vars.h"
#include "tests/ui/setup_screen_fixture.h"
#include "ui/keyboard.h"
#include "ui/stock_list_picker.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int SmallTableForm = 1090;  // line 4 is the item-link field

// The calling screen's one record: its item-link list.
ItemLinkList CallerLinks;

void LoadCaller(SetupScreenRec& rec) {
  CopyItemLinks(rec.SubLists[0], CallerLinks);
  GetListNode(rec.FormLines, 1)->Text = "CALLER";
  GetListNode(rec.FormLines, 2)->Text = "1.00";
  GetListNode(rec.FormLines, 4)->Text = SubListMark(rec.SubLists[0]);
}

int StoreCaller(SetupScreenRec& rec) {
  if (!rec.CheckOnly && !rec.Restoring) CopySubList(CallerLinks, rec.SubLists[0]);
  return 0;
}

ItemLink LinkTo(int16_t element) {
  ItemLink link;
  ClearItemLink(link);
  link.Element = element;
  return link;
}

// Links written as the setup file holds them and read back, with the
// running numbers the reader gives them cleared.
ItemLinkList ReadBack(const ItemLinkList& links) {
  std::vector<std::string> lines = ItemLines(links);
  SetupReader in;
  in.Lines.assign(lines.begin() + 1, lines.end());
  int lineCount = 0;
  ItemLinkList back;
  ReadItem(in, lines.front(), lineCount, back, ItemLinkLimits{SetupTables.StockItemCount, SetupTables.StockGroupCount});
  for (ItemLink& link : back.Links) link.LinkNumber = 0;
  return back;
}

// Keys that open the entry screen from the caller (Enter on its line 4).
void PushOpenEntry() {
  PushDown(3);
  PushEnter();
}

struct StockListInclusionTest : DemoSetupScreenFixture {
  SetupScreenRec Caller;
  KeyHandlerTable Keys;
  FieldPickerTable Pickers;

  void SetUp() override {
    DemoSetupScreenFixture::SetUp();
    FreeItemLinks(CallerLinks);
    InitScreenOps(Keys, Pickers);
    Caller.FormResource = SmallTableForm;
    Caller.SingleRecord = true;
    Caller.RecordCount = 1;
  }
  void TearDown() override {
    FreeItemLinks(CallerLinks);
    DemoSetupScreenFixture::TearDown();
  }

  // Runs the calling screen on the keys pushed (which end by leaving it).
  void Run(bool groupsAllowed = false) {
    OpenSetupScreen("CALLER", Caller);
    RunSetupScreen(Caller, Keys, Pickers, groupsAllowed, LoadCaller, StoreCaller);
    CloseSetupScreen(Caller);
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
  const ItemLink& Link(std::size_t n) { return CallerLinks.Links.at(n); }
};

TEST_F(StockListInclusionTest, AFieldWithoutLinksOpensOnANewLinkAndStoringMakesTheFirst) {
  PushOpenEntry();
  PushLook();
  PushEnter();  // the stock list, from its first item
  PushLook();
  PushEnter();
  PushLook();
  PushF(10);
  PushLook();
  PushF(10);
  Run();
  ASSERT_EQ(Shared.Looks.size(), 4u);
  EXPECT_NE(Look(0).RecordPos.find(" NEW OF 0"), std::string::npos);
  EXPECT_NE(Look(0).Over.at(0).find("STOCK ITEM OR GROUP"), std::string::npos);
  // Defaults on the new link's form: multiplier 1, the whole length range.
  EXPECT_EQ(TrimLeading(Look(0).Over.at(3).substr(19, 5)), "1");
  EXPECT_NE(Look(0).Over.at(16).find("99999"), std::string::npos);
  // The list's lines: the number in four, the code in 15, the description.
  EXPECT_EQ(Look(1).Over.at(0), "     1 EF70-101-W     70MM CHAMFERED OUTER FRAME WHITE");
  EXPECT_NE(Look(2).Over.at(1).find("   1 EF70-101-W     70MM CHAMFERED OUTER FRAME WHITE"), std::string::npos);
  EXPECT_NE(Look(3).Over.at(3).find("*"), std::string::npos);  // the caller's field marks its list
  ASSERT_EQ(CallerLinks.Links.size(), 1u);
  EXPECT_EQ(Link(0), LinkTo(1));
  EXPECT_EQ(SessionVars.Settings.StockListPosition, 1);
}

// Each refusal beeps and keeps the cursor on the refused line, so that what
// is typed next mends that line and the link is then stored.
TEST_F(StockListInclusionTest, ARefusedLineKeepsTheCursorUntilItIsMended) {
  struct Case {
    const char* What;
    int DownToLine;                  // Down presses from line 1 to the first line typed
    std::vector<std::string> Typed;  // into that line and the ones after it
    std::string Mend;                // typed into the refused line after the refusal
    bool (*Stored)(const ItemLink& link);
  };
  const std::vector<Case> cases = {
      {"a multiplier of 0 (line 3)", 2, {"0"}, "4", [](const ItemLink& l) { return l.Multiplier == 4; }},
      {"a range of 500 to 300 (line 16)", 14, {"500", "300"}, "900",
       [](const ItemLink& l) { return l.LengthFrom == 500 && l.LengthTo == 900; }},
      {"an angle range of 90 to 45 (line 18)", 16, {"90", "45"}, "135",
       [](const ItemLink& l) { return l.AngleFrom == 90 && l.AngleTo == 135; }},
      {"a note with a comma (line 2)", 1, {"A,B"}, "AB", [](const ItemLink& l) { return l.Note->str() == "AB"; }},
      {"a piece length with a multiplier (line 4)", 2, {"2", "500"}, "",
       [](const ItemLink& l) { return l.Multiplier == 2 && l.PieceLength == 0; }},
  };
  for (const Case& c : cases) {
    FreeItemLinks(CallerLinks);
    AppendItemLink(CallerLinks, LinkTo(12));
    int beeps = Beeps();
    PushOpenEntry();
    PushDown(c.DownToLine);
    for (std::size_t i = 0; i < c.Typed.size(); ++i) {
      if (i > 0) PushDown();
      PushCtrlY();
      PushText(c.Typed[i]);
    }
    PushF(10);  // refused
    PushCtrlY();
    PushText(c.Mend);
    PushF(10);
    PushF(10);
    Run();
    EXPECT_EQ(Beeps() - beeps, 1) << c.What;
    ASSERT_EQ(CallerLinks.Links.size(), 1u) << c.What;
    EXPECT_TRUE(c.Stored(Link(0))) << c.What;
  }
}

TEST_F(StockListInclusionTest, AnAcceptedLinkReadsBackThroughTheSetupFileCodec) {
  // The first pivot name in order, as the pivot picker offers it after its
  // empty item, and the record it names.
  std::vector<std::string> pivotNames;
  for (const PickListNode& node : SetupTables.Names.Pivots.Nodes) pivotNames.push_back(node.Name.str());
  ASSERT_FALSE(pivotNames.empty());
  std::string firstPivot = *std::min_element(pivotNames.begin(), pivotNames.end());
  int32_t pivot = FindPickItem(firstPivot, SetupTables.Names.Pivots, false);

  SessionVars.Settings.FieldPickerText = "";
  PushOpenEntry();
  PushEnter();     // the stock list
  PushCtrlF();     // its search: by number, from the start
  PushText("23");
  PushF(1);        // Continue
  PushEnter();     // item 23 chosen; the cursor goes on to the note
  PushText("TWO WORDS");
  PushDown();
  PushCtrlY();
  PushText("2");   // multiplier
  PushDown(3);
  PushText("1200");  // fixed length
  PushDown();
  PushText("3");     // count
  PushDown();
  PushCtrlY();
  PushText("1.5");   // length factor
  PushDown();
  PushText("2.5");
  PushDown();
  PushText("3.5");
  PushDown();
  PushEnter();     // pivot at end 1: the empty item, then the first name
  PushDown();
  PushEnter();
  PushDown();      // pivot at end 2 stays empty
  PushEnter();     // cut at end 1: the empty item, N, then M
  PushDown(2);
  PushEnter();
  PushDown();      // cut at end 2 stays empty
  PushCtrlY();
  PushText("100");
  PushDown();
  PushCtrlY();
  PushText("2000");
  PushDown();
  PushCtrlY();
  PushText("10");
  PushDown();
  PushCtrlY();
  PushText("90");
  PushDown();
  PushEnter();     // finish: the empty item, then finish 1
  PushDown();
  PushEnter();
  PushDown(11);
  PushEnter();     // option 2
  PushDown(2);
  PushEnter();
  PushEnter();     // number 1
  PushDown();
  PushEnter();
  PushChar(' ');   // switch A
  PushF(10);
  PushF(10);
  Run();

  ItemLink expected = LinkTo(23);
  expected.Note = CountedText<30>("TWO WORDS");
  expected.Multiplier = 2;
  expected.FixedLength = 1200;
  expected.Count = 3;
  expected.LengthFactor = 1.5;
  expected.EndAllowance1 = 2.5;
  expected.EndAllowance2 = 3.5;
  expected.Pivot1 = static_cast<uint8_t>(pivot);
  expected.EndCut1 = 2;
  expected.LengthFrom = 100;
  expected.LengthTo = 2000;
  expected.AngleFrom = 10;
  expected.AngleTo = 90;
  expected.Finishes[0] = 1;
  expected.OptionCode = 2;
  expected.NumberCode = 1;
  expected.SwitchA = true;
  ASSERT_EQ(CallerLinks.Links.size(), 1u);
  EXPECT_EQ(Link(0), expected);

  ItemLinkList back = ReadBack(CallerLinks);
  ASSERT_EQ(back.Links.size(), 1u);
  EXPECT_EQ(back.Links[0], expected);
}

TEST_F(StockListInclusionTest, TheGoToListShowsEachLinkWithItsMultiplier) {
  ItemLink three = LinkTo(12);
  three.Multiplier = 3;
  AppendItemLink(CallerLinks, three);
  AppendItemLink(CallerLinks, LinkTo(-3));
  PushOpenEntry();
  PushF(2);
  PushLook();
  PushDown();
  PushEnter();  // the second link
  PushLook();
  PushF(9);
  PushF(10);
  Run();
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_EQ(Look(0).Over.at(0), "   3 of EF70-301-AW    82MM T MULLION/TRANSOM ANTHRACITE/WHITE");
  EXPECT_EQ(Look(0).Over.at(1), "        GROUP          OGEE GUTTER LENGTHS");
  EXPECT_NE(Look(1).RecordPos.find("2 OF 2"), std::string::npos);
}

TEST_F(StockListInclusionTest, EscapeStoresTheLinkAndLeavingWithoutStoringKeepsIt) {
  struct Case {
    bool Escape;
    int16_t Multiplier;
  };
  for (Case c : {Case{true, 7}, Case{false, 1}}) {
    FreeItemLinks(CallerLinks);
    AppendItemLink(CallerLinks, LinkTo(12));
    PushOpenEntry();
    PushDown(2);
    PushCtrlY();
    PushText("7");
    if (c.Escape) {
      PushEsc();
    } else {
      PushF(9);
      PushChar('y');
    }
    PushF(10);
    Run();
    ASSERT_EQ(CallerLinks.Links.size(), 1u);
    EXPECT_EQ(Link(0).Multiplier, c.Multiplier) << c.Escape;
  }
}

TEST_F(StockListInclusionTest, NewAndDeletedLinksComeBackToTheField) {
  AppendItemLink(CallerLinks, LinkTo(12));
  AppendItemLink(CallerLinks, LinkTo(13));
  PushOpenEntry();
  PushF(11);  // delete link 1
  PushChar('y');
  PushF(8);   // a new link starts with link 13's texts: its element must be chosen
  PushF(10);  // refused: no element
  PushEnter();
  PushEnter();  // the stock list opens at the element chosen last (none yet: 1)
  PushF(10);
  PushF(10);
  Run();
  ASSERT_EQ(CallerLinks.Links.size(), 2u);
  EXPECT_EQ(Link(0), LinkTo(13));
  EXPECT_EQ(Link(1).Element, 1);
  EXPECT_TRUE(SetupScreens.SetupTablesListed);
}

TEST_F(StockListInclusionTest, TheConstructionDetailsEditAnExtraPieceEntry) {
  AppendItemLink(CallerLinks, LinkTo(12));
  PushOpenEntry();
  PushF(3);        // menu 684
  PushLook();
  PushDown();
  PushEnter();     // extra piece 2
  PushLook();
  PushDown(2);
  PushChar(' ');   // kind B, which clears "no extra piece"
  PushDown(2);
  PushText("250");  // the first value
  PushDown(2);
  PushText("40");   // the third value
  PushF(10);
  PushEsc();       // the menu
  PushF(10);
  PushF(10);
  Run();
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_NE(Look(1).Over.at(0).find("NO EXTRA PIECE"), std::string::npos);
  ExtraPiece expected;
  expected.ExtraFlagB = true;
  expected.ExtraValueA = 250;
  expected.ExtraValueB = 40;
  EXPECT_EQ(Link(0).Extras[1], expected);
  EXPECT_EQ(Link(0).Extras[0], ExtraPiece{});
  // The entry is written with the link and read back.
  ItemLinkList back = ReadBack(CallerLinks);
  ASSERT_EQ(back.Links.size(), 1u);
  EXPECT_EQ(back.Links[0].Extras[1], expected);
}

// The stock-list picker and its search, from the entry screen of an empty
// field: each case sets the search settings, types the text into the search
// dialog and takes the item the list moved to.
TEST_F(StockListInclusionTest, TheStockListSearchFindsItemsAndGroups) {
  struct Case {
    const char* Text;
    bool ByNumber, InCode, Groups, FromStart;
    bool GroupsAllowed;
    int16_t StartElement;  // of the link the search starts on; 0 a new link
    int16_t Found;         // the element chosen
  };
  int16_t code = static_cast<int16_t>(FindStockItem("EF70-501-LO"));
  ASSERT_GT(code, 0);
  const std::vector<Case> cases = {
      {"23", true, false, false, true, false, 0, 23},
      {"EF70-501-LO", false, true, false, true, false, 0, code},
      // The dialog takes a search only by number, in the code or with the
      // groups: with the groups switch a text is looked for in the
      // descriptions too.
      {"STUB CILL", false, false, true, true, false, 0, 21},
      {"STUB CILL", false, false, true, false, false, 21, 22},  // after the current item
      {"LENGTHS", false, false, true, true, true, 0, -3},
      {"LENGTHS", false, false, true, true, false, 5, 5},  // no groups in the list: a beep, no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    FreeItemLinks(CallerLinks);
    if (c.StartElement) AppendItemLink(CallerLinks, LinkTo(c.StartElement));
    SessionVars.Settings.FieldPickerText = "";
    SessionVars.Settings.FieldPickerSwitches = {c.ByNumber, c.InCode, c.Groups, c.FromStart};
    int beeps = Beeps();
    PushOpenEntry();
    PushEnter();
    PushCtrlF();
    PushText(c.Text);
    PushF(1);
    PushEnter();
    PushF(10);
    PushF(10);
    Run(c.GroupsAllowed);
    ASSERT_EQ(CallerLinks.Links.size(), 1u) << c.Text;
    EXPECT_EQ(Link(0).Element, c.Found) << c.Text;
    EXPECT_EQ(Beeps() - beeps, c.Found == c.StartElement ? 1 : 0) << c.Text;
    EXPECT_EQ(SessionVars.Settings.FieldPickerText.str(), c.Text);
  }
  // The search's text and switches last to the next run too.
  WriteSessionVars();
  InitStockListPicker();
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_EQ(SessionVars.Settings.FieldPickerText.str(), "LENGTHS");
  EXPECT_EQ(SessionVars.Settings.FieldPickerSwitches, (std::array<bool, 4>{false, false, true, true}));
}

TEST_F(StockListInclusionTest, TheSearchDialogRefusesAnEmptyTextAndNoWayToSearch) {
  SessionVars.Settings.FieldPickerSwitches = {false, false, false, true};
  SessionVars.Settings.FieldPickerText = "";
  PushOpenEntry();
  PushEnter();
  PushCtrlF();
  PushF(1);          // no text: back to field 1
  PushText("12");
  PushF(1);          // no way to search: back to field 2
  PushChar(' ');     // by number
  PushF(1);
  PushEnter();
  PushF(10);
  PushF(10);
  Run();
  EXPECT_EQ(Beeps(), 2);
  ASSERT_EQ(CallerLinks.Links.size(), 1u);
  EXPECT_EQ(Link(0).Element, 12);
  EXPECT_TRUE(SessionVars.Settings.FieldPickerSwitches[SearchByNumber]);
}

TEST_F(StockListInclusionTest, ThePickerStartsAtTheFieldsElementOrTheOneChosenLast) {
  SessionVars.Settings.StockListPosition = 40;
  AppendItemLink(CallerLinks, LinkTo(12));
  PushOpenEntry();
  PushEnter();     // from the link's own element, 12
  platform::PushKey(72, 0);  // Up
  PushEnter();     // 11
  PushF(8);        // a new link: from the position chosen last, 11
  PushEnter();
  PushLook();
  PushEnter();
  PushF(10);
  PushF(10);
  Run();
  ASSERT_EQ(CallerLinks.Links.size(), 2u);
  EXPECT_EQ(Link(0).Element, 11);
  EXPECT_EQ(Link(1).Element, 11);
  EXPECT_EQ(SessionVars.Settings.StockListPosition, 11);
  // The position lasts to the next run in the working settings.
  WriteSessionVars();
  SessionVars.Settings.StockListPosition = 0;
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_EQ(SessionVars.Settings.StockListPosition, 11);
  // Elements in the list being edited are marked.
  bool marked = std::any_of(Look(0).Over.begin(), Look(0).Over.end(),
                            [](const std::string& row) { return row.rfind(" *  11 EF70-301-LO", 0) == 0; });
  EXPECT_TRUE(marked);
}

TEST(ElementHelpers, PositionsAndElementsOfFiveHundredItems) {
  StartBaseUnits();
  SetupTablesInit();
  SetupTables.StockItemCount = 500;
  SetupTables.StockGroupCount = 4;
  EXPECT_EQ(ElementRef(12), 12);
  EXPECT_EQ(ElementRef(500), 500);
  EXPECT_EQ(ElementRef(503), -3);
  int32_t value = -3;
  NormaliseElementPos(value);
  EXPECT_EQ(value, 503);
  value = 12;
  NormaliseElementPos(value);
  EXPECT_EQ(value, 12);
  SetupTablesInit();
}

}  // namespace
}  // namespace kelvor
