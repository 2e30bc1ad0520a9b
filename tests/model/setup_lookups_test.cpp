/*
 * Checks the look-ups that read finishes, choices, panels, sill lengths, comment numbers and
 * structure types out of the setup tables. The tests append records to the global tables and then
 * ask for them by number, counting from 1, so the order of the appends fixes the numbers expected.
 * A negative link element names a stock group the same way: -2 is the second group added. Results
 * come back as return values or are written into the descriptor, the current structure or a
 * reference argument.
 */
#include "model/setup_lookups.h"

#include <gtest/gtest.h>

#include "setupdata/text_lists.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class SetupLookupsTest : public ::testing::Test {
 protected:
  // A member, so GoogleTest makes it anew with the fixture for each test; the record numbers
  // written into the tests hold only if the tables start empty.
  test::CalcUnits Units;
  // Two tests fill the global TextLists, which outlive the fixture object.
  void TearDown() override { TextListsInit(); }
};

// Each system has two choices, the odd one glazed: 5 and 6 both give (choice + 1) / 2 = 3, and
// only 5 is glazed. Choice -1 is odd too, but gives system 0 and no glazing. Encoding goes back to
// the odd choice: system 4 gives 2 * 4 - 1 = 7.
TEST_F(SetupLookupsTest, ChoicesDecodeToSystemAndGlazing) {
  struct Case {
    int16_t Choice;
    int16_t System;
    bool Glazed;
  };
  for (const Case& c : std::vector<Case>{{5, 3, true}, {6, 3, false}, {0, 0, false}, {1, 1, true}, {-1, 0, false}}) {
    WindowSpec descriptor;
    descriptor.SystemChoice = c.Choice;
    DecodeSystemChoice(descriptor);
    EXPECT_EQ(descriptor.WindowSystem, c.System) << c.Choice;
    EXPECT_EQ(descriptor.Glazed != 0, c.Glazed) << c.Choice;
  }
  WindowSpec descriptor;
  descriptor.WindowSystem = 4;
  EncodeSystemChoice(descriptor);
  EXPECT_EQ(descriptor.SystemChoice, 7);
  EXPECT_TRUE(descriptor.Glazed);
  Structure& s = CurrentStructure();
  s.RoofSystemChoice = 2;
  DecodeRoofSystemChoice();
  EXPECT_EQ(s.RoofSystemNumber, 1);
  EXPECT_FALSE(s.GlazedRoof);
}

TEST_F(SetupLookupsTest, LinksSuitFinishesAndFinishGroupsNeedExactlyOneMember) {
  EXPECT_TRUE(LinkHasFinish(test::FinishLink(1, 0), 3));         // a link for any finish
  EXPECT_TRUE(LinkHasFinish(test::FinishLink(1, 2), 0));         // a request for any finish
  EXPECT_TRUE(LinkHasFinish(test::FinishLink(1, 2, {5, 3}), 3));  // a further finish
  EXPECT_FALSE(LinkHasFinish(test::FinishLink(1, 2, {5}), 3));
  // Group 1: two members for finish 2; group 2: one for each of 1 and 2;
  // group 3 is of another type and never checked.
  test::AddStockGroup(7, {test::FinishLink(1, 2), test::FinishLink(2, 2)});
  test::AddStockGroup(7, {test::FinishLink(3, 1), test::FinishLink(4, 2)});
  test::AddStockGroup(6, {test::FinishLink(5, 2), test::FinishLink(6, 2)});
  struct Case {
    int16_t Group;
    int32_t Finish;
    bool Bad;
  };
  // Group 1 is bad for finish 2 because two members suit it, group 2 for finish 5 because none
  // does. Group 3 also has two members for finish 2, yet passes by its type.
  for (const Case& c :
       std::vector<Case>{{-1, 2, true}, {-2, 2, false}, {-2, 1, false}, {-2, 5, true}, {-3, 2, false}}) {
    ItemLinkList list = test::Links({test::Link(9), test::Link(c.Group)});
    // Starts as the opposite of the expected result, so the check has to write false as well as
    // true to pass.
    bool bad = !c.Bad;
    CheckFinishGroups(list, c.Finish, bad);
    EXPECT_EQ(bad, c.Bad) << "group " << -c.Group << " finish " << c.Finish;
  }
  // The plain element 9 and group 3 are both passed over; the 1 is the finish of the first member
  // of group 2.
  ItemLinkList list = test::Links({test::Link(9), test::Link(-3), test::Link(-2)});
  EXPECT_EQ(FirstGroupFinish(list), 1);  // group 3 is not a finish group
  EXPECT_EQ(FirstGroupFinish(test::Links({test::Link(9)})), 0);
}

TEST_F(SetupLookupsTest, ProfileFinishesComeFromTheProfileItsGroupOrItsMembers) {
  test::AddStockGroup(7, {test::FinishLink(1, 6), test::FinishLink(2, 7)});
  const int32_t plain = test::AddProfile({});
  const int32_t own = test::AddProfile({.Finish = 4});
  const int32_t grouped = test::AddProfile({});
  SetupRecord& g = *TableRecord(SetupTables.Extrusions, grouped);
  SetFlagField(g, ExtrusionRec::G3, true);
  ListAt(g, ExtrusionLayout, ExtrusionRec::L1).Links = {test::Link(-1)};
  // The first member has no finish, the second has one.
  const int32_t compound = test::AddProfile({.Compound = true, .Members = {plain, own, 0, 0}});
  // A compound profile that is its own member: a damaged setup.
  const int32_t looped = test::AddProfile({.Compound = true});
  // Set after the append, since the profile's number is known only then. The look-up has to come
  // to an end on this loop and answer 0.
  SetInt16Field(*TableRecord(SetupTables.Extrusions, looped), ExtrusionRec::N2, looped);
  struct Case {
    int32_t Profile, Finish;
  };
  // The grouped profile takes 6 from the first of its group's two members, not 7 from the second.
  // Number 99 lies past the end of the table and gives 0, as number 0 does.
  for (const Case& c : std::vector<Case>{
           {0, 0}, {plain, 0}, {own, 4}, {grouped, 6}, {compound, 4}, {looped, 0}, {99, 0}})
    EXPECT_EQ(GetProfileFinish(c.Profile), c.Finish) << c.Profile;
}

TEST_F(SetupLookupsTest, BeadSillAndFurnitureFinishesFallBackToTheirGroups) {
  test::AddStockGroup(7, {test::FinishLink(1, 3)});
  SetupRecord& bead = test::AddRecord(SetupTables.Beads, BeadLayout);
  ListAt(bead, BeadLayout, BeadRec::L1).Links = {test::Link(-1)};
  SetInt16Field(test::AddRecord(SetupTables.Beads, BeadLayout), BeadRec::N3, 2);
  EXPECT_EQ(GetBeadFinish(1), 3);
  EXPECT_EQ(GetBeadFinish(2), 2);
  EXPECT_EQ(GetBeadFinish(0), 0);
  SetupRecord& sill = test::AddRecord(SetupTables.Sills, SillLayout);
  ListAt(sill, SillLayout, SillRec::L1).Links = {test::Link(-1)};
  EXPECT_EQ(GetSillFinish(1), 3);
  // Furniture: its own finish, else its first list's group, else its second's.
  SetupRecord& second = test::AddRecord(SetupTables.Furniture, FurnitureLayout);
  // This record has neither a finish of its own nor links in its first list, so the 3 can come
  // only from the second list.
  ListAt(second, FurnitureLayout, FurnitureRec::L2).Links = {test::Link(-1)};
  SetInt16Field(test::AddRecord(SetupTables.Furniture, FurnitureLayout), FurnitureRec::N8, 5);
  EXPECT_EQ(GetFurnitureFinish(1), 3);
  EXPECT_EQ(GetFurnitureFinish(2), 5);
  EXPECT_EQ(GetFurnitureFinish(3), 0);
}

TEST_F(SetupLookupsTest, SillLengthAddsBothHorns) {
  test::AddRecord(SetupTables.Sills, SillLayout);  // 1: no sill
  SetInt32Field(test::AddRecord(SetupTables.Sills, SillLayout), SillRec::N2, 30);
  WindowSpec descriptor;
  descriptor.Width = 1200;
  descriptor.SillLength = 7;
  descriptor.SillNumber = 2;
  CalcSillLength(descriptor);
  // 1200 + 2 * 30; the 7 put in before is replaced, not added to.
  EXPECT_EQ(descriptor.SillLength, 1260);
  descriptor.SillNumber = 1;
  CalcSillLength(descriptor);
  EXPECT_EQ(descriptor.SillLength, 0);
}

TEST_F(SetupLookupsTest, ScriptVariablesClearAndAnswersIgnoreOptions) {
  Structure& s = CurrentStructure();
  s.Answered = 1;
  s.Options[2] = 1;
  EXPECT_TRUE(IsScriptOptionSet(3));
  EXPECT_TRUE(IsScriptOptionSet(0));
  // Answered is 1 here as well, so the result shows that this flag does not count as an answer
  // either.
  EXPECT_FALSE(AnyScriptAnswer());  // options are not answers
  s.Numbers[25] = 4;
  EXPECT_TRUE(AnyScriptAnswer());
  // Variables are numbered from 1, so number 26 reads Numbers[25], just as option 3 above reads
  // Options[2].
  EXPECT_EQ(ScriptNumberVariable(26), 4);
  ClearScriptVariables();
  EXPECT_FALSE(AnyScriptAnswer());
  EXPECT_FALSE(IsScriptOptionSet(3));
  EXPECT_EQ(s.Answered, 0);
}

TEST_F(SetupLookupsTest, CommentNumbersStopAtAFreeEntryAndAMissingNameIsNoComment) {
  int32_t n = -1;
  // n starts at -1, so the 0 must have been written by the call.
  GetCommentNo("GUARANTEE", n);
  EXPECT_EQ(n, 0);  // an empty table
  TextLists.Comments.resize(4);
  TextLists.Comments[0].Name = "TERMS";
  TextLists.Comments[1].Name = "GUARANTEE";
  TextLists.Comments[3].Name = "DELIVERY";
  GetCommentNo("GUARANTEE", n);
  EXPECT_EQ(n, 2);
  GetCommentNo("DELIVERY", n);
  EXPECT_EQ(n, 3);  // the free entry 3 comes first
  // With the gap filled no free entry stops the search, so a name that matches none of the four
  // gives 0 instead of 3.
  TextLists.Comments[2].Name = "FITTING";
  // A design naming a comment that has since gone from the comment files.
  GetCommentNo("WITHDRAWN", n);
  EXPECT_EQ(n, 0);
  GetCommentNo("", n);
  EXPECT_EQ(n, 0);
}

TEST_F(SetupLookupsTest, PanelsComeFromThePriceListOrTheGlassStyle) {
  // Unit types 1 and 2, one glass type: price-list rows for unit 2.
  test::AddUnitType(0);
  test::AddUnitType(24);
  TextLists.GlassTypeCount = 1;
  SetupTables.GlassPriceLists.resize(static_cast<std::size_t>(GlassPLSIndex(2, 1) + 1));
  // Each row gets a record of its own, as the Panel field is later written into one of them.
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) row.Row = NewSetupRecord(GlassPriceListLayout);
  SetInt16Field(test::AddRecord(SetupTables.GlassStyles, GlassStyleLayout), GlassStyleRec::P, 0);
  SetInt16Field(test::AddRecord(SetupTables.GlassStyles, GlassStyleLayout), GlassStyleRec::P, 3);
  WindowBox box;
  box.GlassUnit = 2;
  box.GlassUnitDetails = {1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(BoxHasPanel(box));
  box.GlassUnitDetails[5] = 2;  // the glass style with a panel
  EXPECT_TRUE(BoxHasPanel(box));
  box.GlassUnitDetails[5] = 1;
  // The style is back to the one without a panel, so the price-list row alone must give the panel.
  SetInt16Field(SetupTables.GlassPriceLists[static_cast<std::size_t>(GlassPLSIndex(2, 1))].Row,
                GlassPriceListRec::Panel, 1);
  EXPECT_TRUE(BoxHasPanel(box));
  box.GlassUnit = 1;  // unglazed
  EXPECT_FALSE(BoxHasPanel(box));
  BoxList list;
  test::AddBox(list, box);
  box.GlassUnit = 2;
  test::AddBox(list, box);
  // The box without a panel comes first, so the search has to go on past it.
  EXPECT_TRUE(AnyBoxHasPanel(list));
}

TEST_F(SetupLookupsTest, StructureTypesAreSortedByTheirShape) {
  // The types are numbered in this order: type 1 has shape -1 (house), type 2 shape 2
  // (conservatory), type 3 shape 0 (bay). The node holds the type's number, not its shape, so the
  // filters have to look the shape up.
  for (int shape : {-1, 2, 0})
    SetInt16Field(test::AddRecord(SetupTables.ConsSystems, ConsSystemLayout), ConsSystemRec::ShapeNumber, shape);
  PickListNode node;
  struct Case {
    int32_t Type;
    bool House, Conservatory, Bay;
  };
  for (const Case& c : std::vector<Case>{{1, true, false, false}, {2, false, true, false}, {3, false, false, true}}) {
    node.Value = c.Type;
    EXPECT_EQ(KeepHouseType(node), c.House) << c.Type;
    EXPECT_EQ(KeepConservatoryType(node), c.Conservatory) << c.Type;
    EXPECT_EQ(KeepBayType(node), c.Bay) << c.Type;
  }
}

}  // namespace
}  // namespace kelvor
