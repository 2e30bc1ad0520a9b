// The window system of a module from its structure type's preference rows,
// and a style put into a module, on the demo Edwardian: window system 1 is
// the casement (choices 1 glazed, 2 unglazed; opener details for codes 1,
// 7, 8, 9 and 17), system 2 the fixed light (choices 3 and 4; no opener
// details, so it makes fixed panes only).
#include <gtest/gtest.h>

#include <string>

#include "model/default_window.h"
#include "model/module_systems.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using test::DemoTypes;

constexpr int32_t EdwardianType = 2;

class ModuleSystemsTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    SetUpDemoType(DemoTypes[1]);
    ASSERT_EQ(CurrentStructure().TypeNumber, EdwardianType);
    // Every preference of the type cleared; each test names its own.
    for (int32_t row = 1; row <= 8; ++row)
      for (int32_t slot = 1; slot <= 12; ++slot) Prefer(row, slot, 0);
  }
  // Slot Slot of preference row Row := Choice (the row at 87 + 24 (row - 1),
  // the slot at 2 (slot - 1) in it).
  static void Prefer(int32_t row, int32_t slot, int32_t choice) {
    SetInt16Field(*TableRecord(SetupTables.ConsSystems, EdwardianType), 87 + 24 * (row - 1) + 2 * (slot - 1), choice);
  }
  static PlanSide& Front() { return *GetListNode(CurrentStructure().PlanSides, 3); }
  static Module& FrontModule() { return *SideModule(Front(), 1); }
  // The front module's design: one box per opener code, side by side.
  static void Design(std::initializer_list<int16_t> codes) {
    BoxList& boxes = FrontModule().Boxes;
    std::vector<int32_t> xs{0};
    for (std::size_t i = 0; i < codes.size(); ++i) xs.push_back(600 * static_cast<int32_t>(i + 1));
    test::MakeGrid(boxes, xs, {0, 1000});
    int n = 1;
    for (int16_t code : codes) test::BoxAt(boxes, n++).OpenerCode = code;
  }
};

TEST_F(ModuleSystemsTest, FixedPanesTakeRowsInRankOrder) {
  // Slot 1 of the rows in rank order: the unglazed casement (2) before the
  // glazed one (1), both of opener code 0. Trying them from the lowest
  // rank, as a sort that reverses equal keys would, picks 1.
  Design({0});
  Prefer(1, 1, 2);
  Prefer(2, 1, 1);
  Prefer(3, 1, 2);
  GetPreferredPLSystem(Front(), 1);
  EXPECT_EQ(FrontModule().Window.SystemChoice, 2);
  EXPECT_EQ(FrontModule().Window.WindowSystem, 1);
  EXPECT_EQ(FrontModule().Window.Glazed, 0);
  // A system that cannot make the design is passed over.
  Prefer(1, 1, 3);
  Design({7});
  Prefer(1, 3, 3);
  Prefer(2, 3, 1);
  GetPreferredPLSystem(Front(), 1);
  EXPECT_EQ(FrontModule().Window.SystemChoice, 1);
}

TEST_F(ModuleSystemsTest, TheHighestOpenerCodeChoosesFirst) {
  // A side-hung sash (code 7, slot 3) and a top-hung one (code 17, slot 4)
  // in row 1: the system preferred for code 17 is tried first, although
  // the code-7 box comes first in the design.
  Design({7, 17});
  Prefer(1, 3, 2);
  Prefer(1, 4, 1);
  GetPreferredPLSystem(Front(), 1);
  EXPECT_EQ(FrontModule().Window.SystemChoice, 1);
  Prefer(1, 3, 1);
  Prefer(1, 4, 2);
  GetPreferredPLSystem(Front(), 1);
  EXPECT_EQ(FrontModule().Window.SystemChoice, 2);
}

TEST_F(ModuleSystemsTest, ADesignWithASideOfKind5UsesSlots8And9) {
  // The casement given opener details for code 12 (column 80) so that it
  // can make a code-12 sash; slot 6 prefers choice 2, slot 8 choice 1.
  SetInt16Field(*TableRecord(SetupTables.PLSystems, 1), 80, 2);
  Prefer(1, 6, 2);
  Prefer(1, 8, 1);
  for (bool kind5 : {false, true}) {
    Design({12});
    if (kind5) test::BoxAt(FrontModule().Boxes, 1).SideKinds.Left = SideKindSpecial5;
    GetPreferredPLSystem(Front(), 1);
    EXPECT_EQ(FrontModule().Window.SystemChoice, kind5 ? 1 : 2) << kind5;
  }
}

TEST_F(ModuleSystemsTest, NoPreferredOrNoSuitableSystemIsFatal) {
  Design({7});
  EXPECT_EQ(test::FatalOf([] { GetPreferredPLSystem(Front(), 1); }).first, "Null System List in GetPreferredPLSystem");
  Prefer(1, 3, 3);  // only the fixed light, which has no sashes
  EXPECT_EQ(test::FatalOf([] { GetPreferredPLSystem(Front(), 1); }).first,
            "Valid System not found in GetPreferredPLSystem");
}

TEST_F(ModuleSystemsTest, ANewSystemSetsTheDesignUpAgainAndKeepsTheSill) {
  Prefer(1, 1, 3);
  Module& m = FrontModule();
  // A window made in the casement system, which the fixed light now takes.
  m.Window.SystemChoice = 1;
  DecodeSystemChoice(m.Window);
  m.Window.SillNumber = 5;
  m.Window.SillFinish = 2;
  m.Window.Mirrored = 1;
  bool changed = false;
  ApplyModuleSystem(Front(), 1, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(m.Window.WindowSystem, 2);
  EXPECT_EQ(m.Window.SillNumber, 5);
  EXPECT_EQ(m.Window.SillFinish, 2);
  EXPECT_EQ(m.Window.Mirrored, 1);
  // The fixed light's frame, from its set-up, and the style defaults: its
  // markup (45 percent, field 240) with no price list.
  EXPECT_EQ(m.Window.FrameProfile, 1);
  EXPECT_EQ(m.Window.Markup, 45);
  // The same preference again changes nothing.
  m.Window.Markup = 7;
  ApplyModuleSystem(Front(), 1, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(m.Window.Markup, 7);
}

TEST_F(ModuleSystemsTest, AStyleNoCandidateCanMakeLeavesTheModuleUnchanged) {
  Prefer(1, 1, 1);
  Prefer(1, 3, 1);
  Module& m = FrontModule();
  const ModuleFields before = m;
  const int32_t boxes = CountListNodes(m.Boxes);
  PickList fixedLight;
  AddPickItem("", fixedLight, 2, true);
  bool polesChanged = false, refreshedA = false, refreshedB = false, failed = false;
  // The demo style SIDEHUNG is a side-hung sash, which the fixed light
  // cannot make.
  PutStyleInModule(Front(), 1, "SIDEHUNG", fixedLight, false, NoHook, NoHook, polesChanged, refreshedA, refreshedB,
                   failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(m.StyleName.str(), before.StyleName.str());
  EXPECT_EQ(m.Window.WindowSystem, before.Window.WindowSystem);
  EXPECT_EQ(m.Window.SystemChoice, before.Window.SystemChoice);
  EXPECT_EQ(m.Window.Width, before.Window.Width);
  EXPECT_EQ(CountListNodes(m.Boxes), boxes);
  EXPECT_EQ(m.Boxes.Nodes.front().OpenerCode, 0);
  FreePickList(fixedLight);
}

TEST_F(ModuleSystemsTest, AStylePutIntoAModuleTakesItsDesignAndSystem) {
  Prefer(1, 3, 1);
  PickList casement;
  AddPickItem("", casement, 1, true);
  bool polesChanged = false, refreshedA = false, refreshedB = false, failed = true;
  // With the choice kept the module is sized again: the side's one module
  // is scaled to its window and the side's rafters placed again.
  PutStyleInModule(Front(), 1, "SIDEHUNG", casement, true, NoHook, NoHook, polesChanged, refreshedA, refreshedB,
                   failed);
  EXPECT_FALSE(failed);
  Module& m = FrontModule();
  EXPECT_EQ(m.StyleName.str(), "SIDEHUNG");
  EXPECT_EQ(m.Window.SystemChoice, 1);
  ASSERT_EQ(CountListNodes(m.Boxes), 1);
  EXPECT_EQ(m.Boxes.Nodes.front().OpenerCode, 7);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(m.Boxes, left, top, right, bottom);
  EXPECT_EQ(right, m.Window.Width);
  EXPECT_EQ(bottom, m.Window.Height);
  // The style's price list (choice 1) gives its markup; the module keeps
  // its sill (the type's, 6) over the list's.
  EXPECT_EQ(m.Window.Markup, 25);
  EXPECT_EQ(m.Window.SillNumber, 6);
  // The opener flag by the type's rule (flag 327 set: no opener of the
  // tilt set, so the window opens).
  EXPECT_EQ(m.Window.Options[SpecOpening], 1);
  FreePickList(casement);
}

}  // namespace
}  // namespace kelvor
