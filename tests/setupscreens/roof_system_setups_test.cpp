// ROOF SYSTEM SETUPS on the demo setup: the main screen's checks, the new
// and deleted roof systems, and the pages of menu 248 with their lines
// written to the fields of the record. The offsets below are worked out by
// hand from the roof-system record: a 4-byte link, then 16-bit picks, 6-byte
// reals and 1-byte flags in the record's order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/item_links.h"
#include "ui/resource_file.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/roof_system_pages.h"
#include "setupscreens/roof_system_setups.h"
#include "setupscreens/roof_system_sides.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int RoofSlot = 48, RidgeSlot = 67, WallPlateSlot = 69;

// The record's fields, by hand: the preparation-times list at 4; the ridge's
// side rafters from 18 in pairs of left and right; the wall plate's from 94;
// the labour values from 249 (the rate an hour), 255 (the markup) and rate k
// at 261 + 6(k - 1); option k at 225 + k; the spacing flags at 379-381, set A
// at 382, set B at 466; the 65 item-link lists from 630, four bytes each.
constexpr int PrepTimesAt = 4;
constexpr int RatePerHourAt = 249, MarkupAt = 255;
constexpr int RateAt(int k) { return 261 + 6 * (k - 1); }
constexpr int OptionAt(int k) { return 225 + k; }
constexpr int RidgeRafterAt(int pair, int side) { return 18 + 4 * (pair - 1) + 2 * (side - 1); }
constexpr int WallPlateRafterAt(int pair, int side) { return 94 + 4 * (pair - 1) + 2 * (side - 1); }
constexpr int SpacingFlagAt(int k) { return 378 + k; }
constexpr int SetAAt(int k) { return 382 + 6 * (k - 1); }
constexpr int SetBAt(int k) { return 466 + 6 * (k - 1); }
constexpr int ListAtOffset(int n) { return 630 + 4 * (n - 1); }

SetupRecord& Roof(int n = 1) { return *TableRecord(SetupTables.RoofSystems, n); }


struct RoofSystemSetupsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(RoofSlot) = 1;
    SetupPages.SetupPageRecord = 1;
    SetupPages.SetupPageSide = 1;
  }
  std::string Name(const PickList& list, int n) { return PickItemName(list, n, ""); }
  // The main screen's form as its load fills it from roof system 1, line
  // Line given Text, and stored: the first bad line or 0.
  int StoredWith(int line, const std::string& text) {
    SetupScreenRec rec;
    rec.FormLines = std::move(LoadResource(610).FormLines);
    LoadScreenLines(rec, RoofSystemComponent().Lines, SetupList::RoofSystems, 1);
    GetListNode(rec.FormLines, line)->Text = text;
    int bad = StoreScreenLines(rec, RoofSystemComponent().Lines, SetupList::RoofSystems, 1);
    for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
    return bad;
  }
  // The texts the main screen's load gives roof system 1.
  std::vector<std::string> Loaded() {
    SetupScreenRec rec;
    rec.FormLines = std::move(LoadResource(610).FormLines);
    LoadScreenLines(rec, RoofSystemComponent().Lines, SetupList::RoofSystems, 1);
    std::vector<std::string> texts;
    for (const FormLine& line : rec.FormLines.Nodes) texts.push_back(TrimTrailing(line.Text.str()));
    for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
    return texts;
  }
};


TEST_F(RoofSystemSetupsTest, AnEmptyNameIsRefusedAtItsLineAndNothingIsStored) {
  const std::string longName = PickItemText(SetupTables.Names.RoofSystems, 1, "");
  const std::string shortName = Name(SetupTables.Names.RoofSystems, 1);
  for (int line : {1, 2}) {
    SCOPED_TRACE(line);
    int beeps = Beeps();
    Setups.Notes.clear();
    PushDown(line - 1);
    PushCtrlY();
    PushF(10);  // refused: the cursor stays on the line
    PushText("X");
    PushNote();
    PushAbandon();
    RunSetupComponent(RoofSystemComponent());
    EXPECT_EQ(Beeps() - beeps, 1);
    ASSERT_EQ(Setups.Notes.size(), 1u);
    // The X was typed into the refused line: it shows beside that line's label.
    std::string shown = Joined(Setups.Notes[0].Over);
    EXPECT_NE(shown.find(line == 1 ? "DESCRIPTION" : "NAME"), std::string::npos);
    EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 1, ""), longName);
    EXPECT_EQ(Name(SetupTables.Names.RoofSystems, 1), shortName);
    EXPECT_FALSE(SetupScreens.SetupsChanged);
  }
}

// Lines 7 to 9 and 13 are stored by the name shown: a name in the list
// stores its number, one that is not stores 0 and shows empty on the next
// load.
TEST_F(RoofSystemSetupsTest, APickIsStoredByTheNameShownAndAnUnknownNameStoresNone) {
  struct Case {
    int Line;
    int Offset;
    const PickList* Names;
  };
  const Case cases[] = {{7, 6, &SetupTables.Names.UnitTypes},
                        {8, 8, &SetupTables.Names.GlassTypes},
                        {9, 10, &SetupTables.Names.Finishes},
                        {13, 339, &SetupTables.Names.Pivots}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    ASSERT_GE(CountListNodes(*c.Names), 2);
    EXPECT_EQ(StoredWith(c.Line, Name(*c.Names, 2)), 0);
    EXPECT_EQ(GetInt16Field(Roof(), c.Offset), 2);
    EXPECT_EQ(StoredWith(c.Line, "NO SUCH NAME"), 0);
    EXPECT_EQ(GetInt16Field(Roof(), c.Offset), 0);
    EXPECT_EQ(Loaded().at(static_cast<std::size_t>(c.Line - 1)), "");
  }
}

// The question script and the comments file name files of the setup
// directory: a changed name, even of case alone, has the setup read again;
// a name that is no plain file name, or holds "_", is refused at its line.
TEST_F(RoofSystemSetupsTest, AScriptNameChangedEvenInCaseAsksForAReloadAndABadOneIsRefused) {
  ASSERT_EQ(GetTextField(Roof(), 579), "ROOFQUES");
  struct Case {
    int Line;
    const char* Typed;
    bool Stored;
    bool Reload;
  };
  const Case cases[] = {
      {3, "ROOFQUES", true, false}, {3, "roofques", true, true},  {4, "", true, false},
      {4, "COMMENTS", true, true},  {3, "ROOF_QUES", false, false}, {3, "..\\ROOFQUES", false, false},
      {4, "C:NOTES", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    SetTextField(Roof(), 579, 12, "ROOFQUES");
    SetTextField(Roof(), 566, 12, "");
    SetupFile.SetupReloadNeeded = false;
    int beeps = Beeps();
    PushDown(c.Line - 1);
    TypeLine(c.Typed);
    PushF(10);
    if (!c.Stored) PushAbandon();
    RunSetupComponent(RoofSystemComponent());
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_EQ(SetupFile.SetupReloadNeeded, c.Reload);
    const std::string expected = c.Stored ? c.Typed : (c.Line == 3 ? "ROOFQUES" : "");
    EXPECT_EQ(TrimTrailing(GetTextField(Roof(), c.Line == 3 ? 579 : 566)), expected);
  }
}

// F8 and a refused store add nothing; a stored new roof system gets the new
// record's values, its names and a script entry of its own.
TEST_F(RoofSystemSetupsTest, ANewRoofSystemIsAddedOnlyOnceItsFormIsStored) {
  ASSERT_EQ(CountTableRecords(SetupTables.RoofSystems), 1);
  const std::size_t scripts = SetupTables.RoofScripts.size();
  PushF(8);
  PushCtrlY();  // the long name left empty
  PushF(10);
  PushAbandon();
  RunSetupComponent(RoofSystemComponent());
  EXPECT_EQ(CountTableRecords(SetupTables.RoofSystems), 1);
  EXPECT_EQ(CountListNodes(SetupTables.Names.RoofSystems), 1);
  EXPECT_EQ(SetupTables.RoofScripts.size(), scripts);

  PushF(8);
  TypeLine("LEAN-TO ROOF 35MM");
  TypeLine("LEANTO");
  TypeLine("");
  PushF(10);
  RunSetupComponent(RoofSystemComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.RoofSystems), 2);
  EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 2, ""), "LEAN-TO ROOF 35MM");
  EXPECT_EQ(Name(SetupTables.Names.RoofSystems, 2), "LEANTO");
  EXPECT_EQ(PickItemId(SetupTables.Names.RoofSystems, 2), 2);
  EXPECT_EQ(SetupTables.RoofScripts.size(), scripts + 1);
  EXPECT_EQ(Slot(RoofSlot), 2);
  const SetupRecord& added = Roof(2);
  EXPECT_EQ(GetRealField(added, SetAAt(2)), 99999);
  EXPECT_EQ(GetRealField(added, 598), 500);  // the first roof-light value
  EXPECT_EQ(GetRealField(added, SetBAt(1)), 0);
  EXPECT_TRUE(GetFlagField(added, OptionAt(6)));
  EXPECT_FALSE(GetFlagField(added, OptionAt(1)));
  EXPECT_TRUE(GetFlagField(added, SpacingFlagAt(1)));
  EXPECT_EQ(TrimTrailing(GetTextField(added, 579)), "");
}

// Roof system 1 is named by the demo's structure systems: deleting it is
// refused, naming its user. A new one that nothing names goes, with its
// script entry.
TEST_F(RoofSystemSetupsTest, DeletingIsRefusedWhileAStructureSystemNamesTheRoofSystem) {
  Env.InstallerMode = true;
  const std::size_t scripts = SetupTables.RoofScripts.size();
  PushF(11);
  PushText("y");  // box 86
  PushNote();
  PushEsc();
  PushF(10);
  RunSetupComponent(RoofSystemComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::string message = Joined(Setups.Notes[0].Over);
  EXPECT_NE(message.find("NOT DELETED"), std::string::npos) << message;
  EXPECT_NE(message.find("is used by the structure system"), std::string::npos) << message;
  EXPECT_EQ(CountTableRecords(SetupTables.RoofSystems), 1);

  PushF(8);
  TypeLine("SPARE ROOF");
  TypeLine("SPARE");
  PushF(10);
  RunSetupComponent(RoofSystemComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.RoofSystems), 2);
  ASSERT_EQ(SetupTables.RoofScripts.size(), scripts + 1);
  Slot(RoofSlot) = 2;
  PushF(11);
  PushText("y");
  PushF(10);
  RunSetupComponent(RoofSystemComponent());
  EXPECT_EQ(CountTableRecords(SetupTables.RoofSystems), 1);
  EXPECT_EQ(CountListNodes(SetupTables.Names.RoofSystems), 1);
  EXPECT_EQ(SetupTables.RoofScripts.size(), scripts);
  EXPECT_EQ(Name(SetupTables.Names.RoofSystems, 1), "GLAZED ROOF");
}

// Menu 248 opens on the record shown; leaving it comes back to that record.
TEST_F(RoofSystemSetupsTest, ThePageMenuEditsTheRecordShownAndComesBackToIt) {
  PushF(8);
  TypeLine("SECOND ROOF");
  TypeLine("SECOND");
  PushF(10);
  RunSetupComponent(RoofSystemComponent());
  ASSERT_EQ(Slot(RoofSlot), 2);
  Slot(RoofSystemPagesSlot) = 1;
  PushF(3);
  PushNote();   // menu 248, titled with the long name
  PushEnter();  // the labour page
  PushDown(4);
  TypeLine("7.5");  // rate 8
  PushF(10);
  PushEsc();
  PushNote();  // the main screen again
  PushF(10);
  RunSetupComponent(RoofSystemComponent());
  EXPECT_EQ(GetRealField(Roof(2), RateAt(8)), 7.5);
  EXPECT_NE(GetRealField(Roof(1), RateAt(8)), 7.5);
  EXPECT_EQ(Slot(RoofSlot), 2);
  ASSERT_EQ(Setups.Notes.size(), 2u);
  EXPECT_EQ(Setups.Notes[0].Depth, 2);
  EXPECT_NE(Joined(Setups.Notes[0].Over).find("A. Labour"), std::string::npos) << Joined(Setups.Notes[0].Over);
  EXPECT_NE(Joined(Setups.Notes[1].Over).find("SECOND ROOF"), std::string::npos) << Joined(Setups.Notes[1].Over);
}

// Every line of the labour page goes to its own field and nothing else of
// the record changes: lines 3-15 are rates 1, 2, 8, 7, 10, 9, 3, 6, 4, 5,
// 13, 11, 12.
TEST_F(RoofSystemSetupsTest, EachLabourLineWritesItsOwnField) {
  const std::array<int, 15> offsets = {MarkupAt,   RatePerHourAt, RateAt(1),  RateAt(2),  RateAt(8),
                                       RateAt(7),  RateAt(10),    RateAt(9),  RateAt(3),  RateAt(6),
                                       RateAt(4),  RateAt(5),     RateAt(13), RateAt(11), RateAt(12)};
  SetupRecord expected = ImageOf(Roof());
  for (std::size_t k = 0; k < offsets.size(); ++k) {
    double value = 10.5 + static_cast<double>(k);
    TypeLine(std::to_string(static_cast<int>(value)) + ".5");
    SetRealField(expected, offsets[k], value);
  }
  SetInt16Field(Roof(), PrepTimesAt, 0);
  SetInt16Field(expected, PrepTimesAt, 0);
  PickFirst();
  PushF(10);
  LabourPage();
  EXPECT_TRUE(OnlyPicked(Roof(), expected, {PrepTimesAt}));
}

// Option lines 1-9 are options 2, 4, 5, 3, 6, 7, 8, 9, 1: each line turned
// over turns its own option only.
TEST_F(RoofSystemSetupsTest, EachOptionLineTurnsItsOwnOption) {
  const std::array<int, 9> options = {2, 4, 5, 3, 6, 7, 8, 9, 1};
  for (std::size_t line = 0; line < options.size(); ++line) {
    SCOPED_TRACE(line + 1);
    for (int k = 1; k <= 9; ++k) SetFlagField(Roof(), OptionAt(k), false);
    SetupRecord expected = ImageOf(Roof());
    SetFlagField(expected, OptionAt(options[line]), true);
    PushDown(static_cast<int>(line));
    PushChar(' ');
    PushF(10);
    OptionsPage();
    EXPECT_EQ(Roof().Image, expected.Image);
  }
}

// The first spacing must be 0 or at least 200: 199.9 is refused at line 3
// and nothing of the page is stored; 200 and -5 are taken.
TEST_F(RoofSystemSetupsTest, AFirstSpacingAbove0AndBelow200IsRefusedAtLine3) {
  struct Case {
    const char* Typed;
    bool Stored;
    double Value;
  };
  const Case cases[] = {{"199.9", false, 0}, {"200", true, 200}, {"-5", true, -5}, {"0", true, 0}};
  for (bool pageA : {true, false}) {
    const int first = pageA ? SetAAt(1) : SetBAt(1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(pageA ? "page A " : "page B ") + c.Typed);
      SetRealField(Roof(), first, 700);
      SetFlagField(Roof(), SpacingFlagAt(2), false);
      int beeps = Beeps();
      PushChar(' ');  // line 1 turned over as well
      PushDown(2);
      TypeLine(c.Typed);
      PushF(10);
      if (!c.Stored) PushAbandon();
      pageA ? SpacingPageA() : SpacingPageB();
      EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
      EXPECT_EQ(GetRealField(Roof(), first), c.Stored ? c.Value : 700);
    }
  }
}

// Page A shows set A with the middle-rafter length on line 4; page B shows
// the third flag on line 4 and its set's second value on line 5, and has no
// line of set A.
TEST_F(RoofSystemSetupsTest, TheSpacingPagesWriteTheirLinesToTheirSets) {
  SetupRecord expected = ImageOf(Roof());
  SetFlagField(Roof(), SpacingFlagAt(3), false);
  SetFlagField(expected, SpacingFlagAt(3), true);
  PushDown(3);
  PushChar(' ');  // line 4: the third flag
  PushDown();
  TypeLine("12");  // line 5: set B's second value
  for (int k = 3; k <= 14; ++k) {
    TypeLine(std::to_string(1000 + k));
    SetRealField(expected, SetBAt(k), 1000 + k);
  }
  SetRealField(expected, SetBAt(2), 12);
  PushF(10);
  SpacingPageB();
  EXPECT_EQ(Roof().Image, expected.Image);

  PushDown(3);
  for (int k = 2; k <= 14; ++k) {
    TypeLine(std::to_string(2000 + k));
    SetRealField(expected, SetAAt(k), 2000 + k);
  }
  PushF(10);
  SpacingPageA();
  EXPECT_EQ(Roof().Image, expected.Image);
}

// The left and the right rafters pages show and change their own side of
// each pair: ridge line 6 is pair 7, line 10 pair 6; wall-plate line 1 is
// pair 4.
TEST_F(RoofSystemSetupsTest, TheSidePagesChangeTheirOwnSideOfEachPair) {
  struct Case {
    bool (*Menu)();
    int MenuSlot;
    int Item;
    int Line;
    int Offset;
    int OtherSide;
  };
  const Case cases[] = {
      {RidgeMenu, RidgeSlot, 2, 6, RidgeRafterAt(7, 1), RidgeRafterAt(7, 2)},
      {RidgeMenu, RidgeSlot, 2, 10, RidgeRafterAt(6, 1), RidgeRafterAt(6, 2)},
      {RidgeMenu, RidgeSlot, 3, 10, RidgeRafterAt(6, 2), RidgeRafterAt(6, 1)},
      {WallPlateMenu, WallPlateSlot, 2, 1, WallPlateRafterAt(4, 1), WallPlateRafterAt(4, 2)},
      {WallPlateMenu, WallPlateSlot, 3, 1, WallPlateRafterAt(4, 2), WallPlateRafterAt(4, 1)},
  };
  ASSERT_GE(CountListNodes(SetupTables.Names.Rafters), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Item) + " line " + std::to_string(c.Line));
    SetInt16Field(Roof(), c.Offset, 0);
    SetInt16Field(Roof(), c.OtherSide, 0);
    SetupRecord before = ImageOf(Roof());
    Slot(c.MenuSlot) = static_cast<int16_t>(c.Item);
    PushEnter();
    PushDown(c.Line - 1);
    PickFirst();
    PushF(10);
    PushEsc();
    c.Menu();
    EXPECT_TRUE(OnlyPicked(Roof(), before, {c.Offset}));
  }
}

// Ridge links 1 line 1 is the ridge's first list, ridge links 2 line 1 its
// 22nd. An item link added on a page goes back into the list of its line;
// F9 right after adding it leaves the list as it was.
TEST_F(RoofSystemSetupsTest, AnItemLinkAddedOnALinksPageGoesBackToTheListOfItsLine) {
  ItemLinkList& first = ListAt(Roof(), RoofSystemLayout, ListAtOffset(1));
  ItemLinkList& twentySecond = ListAt(Roof(), RoofSystemLayout, ListAtOffset(22));
  ItemLinkList& twelfth = ListAt(Roof(), RoofSystemLayout, ListAtOffset(12));
  struct Case {
    int Item;
    ItemLinkList* List;
    bool Abandon;
  };
  const Case cases[] = {{5, &first, true}, {5, &first, false}, {6, &twentySecond, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    FreeItemLinks(first);
    FreeItemLinks(twentySecond);
    FreeItemLinks(twelfth);
    Slot(RidgeSlot) = static_cast<int16_t>(c.Item);
    PushEnter();  // the page
    PushEnter();  // line 1: the entry screen, on a new link
    PushEnter();  // the stock list
    PushEnter();  // its first item
    PushF(10);    // the link stored, back on the page
    c.Abandon ? PushAbandon() : PushF(10);
    PushEsc();
    RidgeMenu();
    EXPECT_EQ(c.List->Links.size(), c.Abandon ? 0u : 1u);
    if (!c.Abandon) {
      EXPECT_EQ(c.List->Links.front().Element, 1);
    }
    EXPECT_TRUE(twelfth.Links.empty());
    EXPECT_EQ(first.Links.size() + twentySecond.Links.size(), c.Abandon ? 0u : 1u);
  }
  // The list shows again on its line: the mark of ridge links 2 line 1.
  Setups.Notes.clear();
  Slot(RidgeSlot) = 6;
  PushEnter();
  PushNote();
  PushF(10);
  PushEsc();
  RidgeMenu();
  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::vector<std::string> rows = Setups.Notes[0].Over;
  int marks = 0;
  for (const std::string& row : rows) {
    if (row.find('*') == std::string::npos) continue;
    ++marks;
    EXPECT_NE(row.find("ITEMS 1 "), std::string::npos) << row;  // line 1
  }
  EXPECT_EQ(marks, 1) << Joined(rows);
}

// Ridge & wall-plate records that share a name are one family: the ridge
// main page lists the name once and stores the family's first record.
TEST_F(RoofSystemSetupsTest, TheRidgePickerListsAFamilyOnceAndStoresItsFirstRecord) {
  const std::string family = Name(SetupTables.Names.RidgeWallPlates, 1);
  SetPickItemName(SetupTables.Names.RidgeWallPlates, 2, family);
  SetInt16Field(Roof(), 12, 0);  // the ridge's record
  Slot(RidgeSlot) = 1;
  PushEnter();  // the ridge main page
  PushEnter();  // its picker
  PushNote();
  PushDown();
  PushEnter();
  PushF(10);
  PushEsc();
  RidgeMenu();
  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::string shown = Joined(Setups.Notes[0].Over);
  std::size_t at = shown.find(family);
  ASSERT_NE(at, std::string::npos) << shown;
  EXPECT_EQ(shown.find(family, at + 1), std::string::npos) << shown;
  EXPECT_EQ(GetInt16Field(Roof(), 12), 1);
}

// The pickers: a shared name once; the box gutter from the eaves-beam names;
// a gutter-corner name that three records share listed once.
TEST_F(RoofSystemSetupsTest, ThePickersListEachNameOnceAndTheBoxGutterTheEavesBeams) {
  struct Case {
    bool (*Page)();
    int Line;
    const char* Shown;
    int Offset;
    int Expected;
  };
  ASSERT_GE(CountListNodes(SetupTables.Names.EavesBeams), 1);
  const std::string eavesBeam = Name(SetupTables.Names.EavesBeams, 1);
  const Case cases[] = {
      {BoxGutterPage, 1, eavesBeam.c_str(), 618, 1},
      {EavesBeamPage, 1, eavesBeam.c_str(), 616, 1},
      {GutterDownpipePage, 7, "GUTTERANGLE", 622, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    SetInt16Field(Roof(), c.Offset, 0);
    Setups.Notes.clear();
    PushDown(c.Line - 1);
    PushEnter();  // the picker, on its blank first line
    PushNote();
    PushDown();
    PushEnter();
    PushF(10);
    c.Page();
    EXPECT_EQ(GetInt16Field(Roof(), c.Offset), c.Expected);
    ASSERT_EQ(Setups.Notes.size(), 1u);
    std::string shown = Joined(Setups.Notes[0].Over);
    std::size_t at = shown.find(c.Shown);
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.Shown, at + 1), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace kelvor
