// A window design set up with a window system made by hand: frame, bars,
// sashes and furniture from the system and its opener details; and the
// system filters and suitability tests.
#include "model/window_setup.h"

#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "model/box_numbering.h"
#include "model/member_flags.h"
#include "model/system_filters.h"
#include "model/system_suitability.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class WindowSetupTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  BoxList Boxes;
  WindowSpec Descriptor;

  // Window system 1: profiles 1 and 2 the two frames, 3 transom, 4 the
  // alternative transom, 5 mullion, 6 and 7 the inner transom and mullion,
  // 8 and 9 the special members; every head allowed. Opener details 1 for
  // codes 9 and 17: sash profile 10 (rosewood), furniture 1 (type 3), beads
  // 2 and 4. Beads 1 to 4 carry finish 1 to 4.
  void SetUp() override {
    MathsInit();
    for (int32_t n = 1; n <= 10; ++n) test::AddProfile({.Finish = n == 10 ? 2 : 1});
    for (int slot = 1; slot <= 7; ++slot) test::SetSystemProfile(slot, slot);
    SetupRecord& system = test::System();
    SetInt16Field(system, PLSystemRec::Profiles2, 8);
    SetInt16Field(system, PLSystemRec::Profiles2 + 2, 9);
    SetInt16Field(system, PLSystemRec::Beads, 1);
    for (int k = 0; k < 3; ++k) SetFlagField(system, PLSystemRec::HeadSlopes + k, true);
    test::SetSystemOpener(56, 1);
    SetupRecord& o = test::AddRecord(SetupTables.Openers, OpenerLayout);
    SetInt16Field(o, OpenerRec::N2, 10);
    SetInt16Field(o, OpenerRec::N4, 1);
    SetInt16Field(o, OpenerRec::B1, 2);
    SetInt16Field(o, OpenerRec::B3, 4);
    SetupRecord& f = test::AddRecord(SetupTables.Furniture, FurnitureLayout);
    SetInt16Field(f, FurnitureRec::N6, 3);
    SetInt16Field(f, FurnitureRec::N8, 5);
    for (int finish = 1; finish <= 4; ++finish)
      SetInt16Field(test::AddRecord(SetupTables.Beads, BeadLayout), BeadRec::N3, finish);
    Descriptor.WindowSystem = 1;
    Descriptor.SystemChoice = 1;
  }
  void TearDown() override { FreeListNodes(Boxes); }

  void Prepare() {
    ApplyOutlineRake(Boxes);
    AssignBoxMembers(Boxes, false, Descriptor);
    NumberBoxes(Boxes);
  }
};

TEST_F(WindowSetupTest, ATopHungVentOverTwoPanesTakesItsMembersFromTheSystem) {
  // A transom at 400 under a top-hung vent; a mullion at 500 below it.
  test::MakeTransomOverMullion(Boxes);
  for (WindowBox& b : Boxes.Nodes) b.SideKinds = {1, 1, 1, 1};
  test::BoxAt(Boxes, 1).SideKinds.Bottom = SideKindBar;
  test::BoxAt(Boxes, 2).SideKinds = {1, SideKindBar, SideKindBar, 1};
  test::BoxAt(Boxes, 3).SideKinds = {SideKindSpecial4, 1, SideKindBar, 1};
  test::BoxAt(Boxes, 1).OpenerCode = 9;
  Prepare();
  SetupWindowWithSystem(Boxes, Descriptor);
  // The vent's top lies on the head: the second frame profile.
  EXPECT_EQ(Descriptor.FrameProfile, 2);
  EXPECT_EQ(Descriptor.FrameFinish, 1);
  const WindowBox& vent = test::BoxAt(Boxes, 1);
  EXPECT_EQ(vent.OpenerDetailsNumber, 1);
  EXPECT_EQ(vent.Profiles.Top, 2);
  EXPECT_EQ(vent.Profiles.Bottom, 4);  // the vent's bottom line: the alternative transom
  EXPECT_EQ(vent.SashProfile, 10);
  EXPECT_EQ(vent.SashFinish, 2);
  EXPECT_EQ(vent.FurnitureNumber, 1);
  EXPECT_EQ(vent.FurnitureType, 3);
  EXPECT_EQ(vent.FurnitureFinish, 5);
  EXPECT_EQ(vent.BeadFinish, 4);  // the largest of the opener details' beads
  EXPECT_EQ(vent.Glazed, 1);
  EXPECT_EQ(vent.GlassUnitDetails, (std::array<int16_t, 6>{1, 0, 1, 0, 1, 1}));
  const WindowBox& left = test::BoxAt(Boxes, 2);
  EXPECT_EQ(left.Profiles.Top, 4);
  EXPECT_EQ(left.Profiles.Right, 5);
  EXPECT_EQ(left.SashProfile, 0);
  EXPECT_EQ(left.FurnitureNumber, 0);
  EXPECT_EQ(left.BeadFinish, 1);  // the system's fixed-pane bead
  EXPECT_EQ(test::BoxAt(Boxes, 3).Profiles.Left, 8);

  // Made a fixed pane, the vent gives up its sash and furniture with their
  // finishes, and takes the fixed-pane bead's finish.
  test::BoxAt(Boxes, 1).OpenerCode = 0;
  SetupWindowWithSystem(Boxes, Descriptor);
  EXPECT_EQ(std::make_tuple(vent.SashProfile, vent.SashFinish, vent.FurnitureNumber, vent.FurnitureType,
                            vent.FurnitureFinish, vent.BeadFinish),
            std::make_tuple(0, 0, 0, 0, 0, 1));
}

TEST_F(WindowSetupTest, BoxesInsideASashTakeTheInnerBarsAndTheSashsOpener) {
  WindowBox& sash = test::AddBox(Boxes, test::MakeBox(0, 0, 800, 1000, {1, 1, 1, 1}));
  sash.Internal = 1;
  sash.OpenerCode = 17;
  for (int32_t x : {0, 400}) {
    WindowBox& pane = test::AddBox(Boxes, test::MakeBox(x, 0, x + 400, 1000, {1, 1, 1, 1}));
    pane.Level = 1;
    pane.Frame = {x == 0, x == 400, 1, 1};
    pane.Outline = pane.Frame;
    pane.SideKinds = {static_cast<uint8_t>(x == 0 ? 1 : 2), static_cast<uint8_t>(x == 0 ? 2 : 1), 1, 1};
  }
  Prepare();
  SetupWindowWithSystem(Boxes, Descriptor);
  const WindowBox& pane = test::BoxAt(Boxes, 2);
  EXPECT_EQ(pane.Profiles.Right, 7);  // the inner mullion
  EXPECT_EQ(pane.OpenerDetailsNumber, 1);
  EXPECT_EQ(pane.SashProfile, 10);  // the sash of its internal box's opener
}

TEST_F(WindowSetupTest, OpenersWithoutDetailsOrSashesAreFatal) {
  test::TempDir dir;
  Env.DataDirectory = dir.Dir();
  test::MakeGrid(Boxes, {0, 600}, {0, 1000});
  test::BoxAt(Boxes, 1).OpenerCode = 7;  // the system has no details for 7
  Prepare();
  auto [message, code] = test::FatalOf([&] { SetupWindowWithSystem(Boxes, Descriptor); });
  EXPECT_EQ(message, "OpenerDetailsNo=0 in SetupWindowWithSystem");
  EXPECT_EQ(code, "1");
  test::BoxAt(Boxes, 1).OpenerCode = 9;
  SetInt16Field(*TableRecord(SetupTables.Openers, 1), OpenerRec::N2, 0);
  EXPECT_EQ(test::FatalOf([&] { SetupWindowWithSystem(Boxes, Descriptor); }).first, "SashExt=0 in SetSashExt");
}

TEST_F(WindowSetupTest, ProfileListsNarrowToTheirUsesAndTheSystemsChain) {
  namespace E = ExtrusionRec;
  // Profile 1 frame use (G6), 2 bar use (G4), 3 none; the system's chain
  // from profile 1: 1 -> 2 -> 0.
  SetFlagField(*TableRecord(SetupTables.Extrusions, 1), E::G6, true);
  SetFlagField(*TableRecord(SetupTables.Extrusions, 2), E::G4, true);
  SetInt16Field(*TableRecord(SetupTables.Extrusions, 1), E::N1, 2);
  SetInt16Field(test::System(), PLSystemRec::FirstProfile, 1);
  auto values = [](const PickList& list) {
    std::vector<int32_t> v;
    for (const PickListNode& node : list.Nodes) v.push_back(node.Value);
    return v;
  };
  PickList list;
  CopyPickList(list, SetupTables.Names.Extrusions);
  FilterProfilesByUse(list, true, true, true);
  EXPECT_EQ(values(list).size(), 10u);
  FilterProfilesByUse(list, true, false, false);
  EXPECT_EQ(values(list), std::vector<int32_t>{1});
  CopyPickList(list, SetupTables.Names.Extrusions);
  FilterProfilesBySystem(list, Descriptor);
  EXPECT_EQ(values(list), std::vector<int32_t>{2});  // a chain that ends with 0 leaves out its first
  SetInt16Field(*TableRecord(SetupTables.Extrusions, 2), E::N1, 1);
  EXPECT_TRUE(IsInSystemChain(1, Descriptor));
  EXPECT_FALSE(IsInSystemChain(3, Descriptor));
  FreePickList(list);
}

TEST_F(WindowSetupTest, FurnitureTypesAndSystemChoicesForTheWindow) {
  // Furniture types: 1 finish 5 type 3 (furniture 1 has both), 2 finish 6
  // type 3, 3 any finish type 0.
  for (auto [finish, type] : std::vector<std::pair<int, int>>{{5, 3}, {6, 3}, {0, 0}}) {
    SetupRecord& t = test::AddRecord(SetupTables.FurnTypes, FurnTypeLayout);
    SetInt16Field(t, FurnTypeRec::N1, finish);
    SetInt16Field(t, FurnTypeRec::N2, type);
  }
  PickList list;
  for (int32_t n = 1; n <= 3; ++n) AddPickItem("TYPE", list, n, true);
  test::AddBox(Boxes, test::MakeBox(0, 0, 600, 1000)).OpenerDetailsNumber = 1;
  FilterFurnTypesForBoxes(list, Boxes);
  ASSERT_EQ(CountListNodes(list), 2);
  EXPECT_EQ(list.Nodes.front().Value, 1);
  EXPECT_EQ(list.Nodes.back().Value, 3);
  AddPickItem("CASEMENT", SetupTables.Names.PLSystems, 1, false);
  AddPickItem("FLUSH", SetupTables.Names.PLSystems, 2, false);
  ListWindowSystemChoices(list);
  std::vector<std::string> texts;
  for (const PickListNode& node : list.Nodes)
    texts.push_back(node.Text.value_or("") + "=" + std::to_string(node.Value));
  EXPECT_EQ(texts, (std::vector<std::string>{"CASEMENT GLAZED=1", "CASEMENT UN-GLAZED=2", "FLUSH GLAZED=3",
                                             "FLUSH UN-GLAZED=4"}));
  FreePickList(list);
  struct Case {
    std::vector<int16_t> Codes;
    int32_t Value;
  };
  for (const Case& c : std::vector<Case>{{{0, 0}, 100}, {{1}, 1}, {{8, 0}, 7}, {{9, 17}, 9}, {{11}, 10}, {{7, 13}, 12},
                                         {{16}, 14}, {{19}, 18}, {{20}, 20}, {{21, 1}, 21}, {{255}, 100}}) {
    FreeListNodes(Boxes);
    for (int16_t code : c.Codes) test::AddBox(Boxes, test::MakeBox(0, 0, 10, 10)).OpenerCode = code;
    int32_t result = 0;
    PickValueByOpener(result, Boxes, 100, 1, 7, 9, 10, 12, 18, 20, 21, 14);
    EXPECT_EQ(result, c.Value) << c.Codes.front();
  }
}

TEST_F(WindowSetupTest, SystemsSuitDesignsTheyCanMake) {
  test::MakeGrid(Boxes, {0, 600, 1200}, {0, 1200});
  test::BoxAt(Boxes, 1).OpenerCode = 9;
  EXPECT_TRUE(SystemSuitsDesign("CASEMENT", Boxes, Descriptor));
  // A level head needs the level-head permission.
  SetFlagField(test::System(), PLSystemRec::HeadSlopes + 2, false);
  EXPECT_FALSE(SystemSuitsDesign("CASEMENT", Boxes, Descriptor));
  Descriptor.HeadDropRight = 100;  // lower at the right
  EXPECT_TRUE(SystemSuitsDesign("CASEMENT", Boxes, Descriptor));
  Descriptor.HeadDropRight = 0;
  SetFlagField(test::System(), PLSystemRec::HeadSlopes + 2, true);
  // The mullion needs the system's mullion; an opener its opener details.
  test::SetSystemProfile(5, 0);
  EXPECT_FALSE(SystemSuitsDesign("CASEMENT", Boxes, Descriptor));
  test::SetSystemProfile(5, 5);
  test::BoxAt(Boxes, 1).OpenerCode = 7;
  EXPECT_FALSE(SystemSuitsDesign("CASEMENT", Boxes, Descriptor));
  test::BoxAt(Boxes, 1).OpenerCode = 9;
  // System 2's mask claims door styles, which system 1, without a mask,
  // then refuses; the suitability debug bit leaves masks out.
  SetupRecord& doors = test::AddRecord(SetupTables.PLSystems, PLSystemLayout);
  SetTextField(doors, PLSystemRec::StyleMask, 12, "DOOR*");
  EXPECT_FALSE(SystemSuitsDesign("DOOR 2", Boxes, Descriptor));
  EXPECT_TRUE(SystemSuitsDesign("CASEMENT", Boxes, Descriptor));
  Env.DebugBits = DebugSuitability;
  EXPECT_TRUE(SystemSuitsDesign("DOOR 2", Boxes, Descriptor));
  Env.DebugBits = 0;
  WindowSpec none;
  EXPECT_TRUE(SystemSuitsDesign("DOOR 2", Boxes, none));
  // System 2 lacks frame profiles.
  Descriptor.WindowSystem = 2;
  EXPECT_FALSE(SystemSuitsDesign("DOOR 2", Boxes, Descriptor));
}

TEST_F(WindowSetupTest, TheSearchTriesCandidatesAndLeavesTheDescriptorWhenNoneSuits) {
  test::MakeGrid(Boxes, {0, 1200}, {0, 1200});
  test::AddRecord(SetupTables.PLSystems, PLSystemLayout);  // system 2: no frame
  Descriptor.WindowSystem = 7;
  Descriptor.SystemChoice = 14;
  PickList candidates;
  EXPECT_TRUE(FindSystemForDesign("", Boxes, Descriptor, candidates));
  EXPECT_EQ(Descriptor.SystemChoice, 14);
  AddPickItem("2", candidates, 2, true);
  EXPECT_FALSE(FindSystemForDesign("", Boxes, Descriptor, candidates));
  EXPECT_EQ(Descriptor.WindowSystem, 7);
  EXPECT_EQ(Descriptor.SystemChoice, 14);
  AddPickItem("1", candidates, 1, true);
  EXPECT_TRUE(FindSystemForDesign("", Boxes, Descriptor, candidates));
  EXPECT_EQ(Descriptor.WindowSystem, 1);
  EXPECT_EQ(Descriptor.SystemChoice, 1);
  FreePickList(candidates);
  // Two panes across and one up make 1200 x 600.
  test::MakeGrid(Boxes, {0, 300, 700}, {0, 250});
  SizeWindowByPanes(Boxes);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(Boxes, left, top, right, bottom);
  EXPECT_EQ(right, 1200);
  EXPECT_EQ(bottom, 600);
}

}  // namespace
}  // namespace kelvor
