// The heights of the windows along the demo lean-to's sides, the packers of
// a side's modules, and a stored window design made ready again.
#include "model/module_heights.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/default_window.h"
#include "model/module_allowances.h"
#include "setupdata/product_systems.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

PlanSide& Side(int32_t n) { return *GetListNode(CurrentStructure().PlanSides, n); }

// The lean-to's side frame 2, running from the wall (high) to the front,
// with modules of the widths given.
PlanSide& RakedSide(std::vector<int32_t> widths) {
  PlanSide& side = Side(2);
  side.ModuleCount = static_cast<int16_t>(widths.size());
  for (std::size_t i = 0; i < widths.size(); ++i) {
    side.Modules[i] = std::make_unique<Module>();
    side.Modules[i]->Window.Width = widths[i];
  }
  return side;
}

class ModuleHeightsTest : public StructureTest {
 public:
  void SetUp() override {
    StructureTest::SetUp();
    CompileDemoShapes();
    ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
    StructureTable.DesignMode = 5;
    // The roof base height: 3000 less the 62 mm rafter upright at the
    // front's pitch, 3000 - 62 / cos 16.391 = 2935.37; the side frames'
    // head drops 735.37 from the wall to the front, over 2500.
    ASSERT_NEAR(CurrentStructure().RoofBaseHeight, 3000 - 62 / std::cos(16.39121 * M_PI / 180), 0.001);
  }
};

TEST_F(ModuleHeightsTest, UnderARakedHeadTheWindowsFollowTheRake) {
  CurrentStructure().TypeFlags[1] = 1;
  PlanSide& side = RakedSide({1200, 1300});
  ASSERT_EQ(GetModuleHeadAllowance(side, 1), 0);
  FitModuleHeights(side);
  const WindowSpec& first = side.Modules[0]->Window;
  const WindowSpec& second = side.Modules[1]->Window;
  // The first window, 0 .. 1200 from the wall: the head drops 0 to 735 x
  // 1200 / 2500 = 352.8, 353; full height 2935.
  EXPECT_EQ(first.Raked, 1);
  EXPECT_EQ(first.Height, 2935);
  EXPECT_EQ(first.HeadDropLeft, 0);
  EXPECT_EQ(first.HeadDropRight, 353);
  // The second, 1200 .. 2500: drops 353 and 735; the smaller comes off both
  // drops and the height.
  EXPECT_EQ(second.Height, 2935 - 353);
  EXPECT_EQ(second.HeadDropLeft, 0);
  EXPECT_EQ(second.HeadDropRight, 735 - 353);
  EXPECT_EQ(second.RakeWidth, 0);
}

TEST_F(ModuleHeightsTest, WithoutARakedHeadTheWindowsTakeTheHeightAtTheLowEnd) {
  PlanSide& side = RakedSide({1200, 1300});
  side.Modules[1]->Window.HeadDropRight = 99;
  FitModuleHeights(side);
  // 2935.37 less the drop of 735 at the front end: 2200.37, 2200.
  for (const auto& m : {side.Modules[0].get(), side.Modules[1].get()}) {
    EXPECT_EQ(m->Window.Height, 2200);
    EXPECT_EQ(m->Window.Raked, 0);
    EXPECT_EQ(m->Window.HeadDropRight, 0);
  }
}

TEST_F(ModuleHeightsTest, ElsewhereWindowsReachTheBaseHeight) {
  Structure& s = CurrentStructure();
  s.TypeFlags[2] = 1;  // no raked windows on raked sides
  PlanSide& front = Side(3);
  front.Modules[0]->Packer = 2;  // the 20 mm head packer
  front.Modules[0]->Height = 600;  // on a dwarf wall of 600
  FitModuleHeights(front);
  EXPECT_EQ(front.Modules[0]->Window.Height, 2200 - 20 - 600);
  // The raked side frame between the blank wall and the windowed front
  // takes the front's first module's head allowance.
  PlanSide& side = RakedSide({1200});
  FitModuleHeights(side);
  EXPECT_EQ(side.Modules[0]->Window.Height, 2200 - 20);
}

TEST_F(ModuleHeightsTest, InAHouseEachHeadDropScalesFromItsOwnValue) {
  Structure& s = CurrentStructure();
  StructureTable.DesignMode = 2;
  s.OldHeight = 2000;
  s.Height = 3000;  // half as high again
  Module& m = *Side(3).Modules[0];
  m.Window.Height = 1200;
  m.Window.HeadDropLeft = 100;
  m.Window.HeadDropRight = 40;
  m.Links = {70, 200};
  FitModuleHeights(Side(3));
  EXPECT_EQ(m.Window.Height, 1800);
  EXPECT_EQ(m.Window.HeadDropLeft, 150);
  EXPECT_EQ(m.Window.HeadDropRight, 60);  // the rake is kept
  EXPECT_EQ(m.Links[0], 70);
  EXPECT_EQ(m.Links[1], 300);
}

TEST_F(ModuleHeightsTest, ModulesFitUnderAHeight) {
  Side(3).Modules[0]->Height = 600;
  EXPECT_TRUE(ModulesFitHeight(600));
  EXPECT_FALSE(ModulesFitHeight(599));
  StructureTable.DesignMode = 3;  // a house: always
  EXPECT_TRUE(ModulesFitHeight(0));
}

int Calls = 0;
bool CountCall() { return ++Calls > 0; }

TEST_F(ModuleHeightsTest, PackersComeFromTheTypesTablesByTheCurrentModulesOpener) {
  Structure& s = CurrentStructure();
  s.TypeNumber = 3;
  SetupRecord& type = *TableRecord(SetupTables.ConsSystems, 3);
  for (int offset = ConsSystemRec::Packers1; offset <= ConsSystemRec::Packer13; offset += 2)
    SetInt16Field(type, offset, 0);
  PlanSide& front = Side(3);
  front.ModuleCount = 2;
  front.Modules[1] = std::make_unique<Module>();
  front.CurrentModule = 1;
  Module& m = *front.Modules[0];
  NewDefaultWindow(m.Boxes);
  m.Boxes.Nodes.front().OpenerCode = 1;
  uint8_t r = 0, q = 0, changed = 0;
  Calls = 0;
  // No table: packer 1 (no opener of the second set on top).
  SetSidePackers(front, CountCall, CountCall, r, q, changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(m.Packer, 1);
  EXPECT_EQ(front.Modules[1]->Packer, 1);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(q, 1);  // packer 1 calls the second procedure too
  EXPECT_EQ(Calls, 2);

  // The first table (used as its default is set): opener 1 takes 281.
  SetInt16Field(type, ConsSystemRec::Packers1, 2);
  SetInt16Field(type, ConsSystemRec::Packers1 + 2, 3);
  r = q = 0;
  Calls = 0;
  SetSidePackers(front, CountCall, CountCall, r, q, changed);
  EXPECT_EQ(m.Packer, 3);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(q, 1);  // the modules had packer 1 and now a higher one
  // Again: nothing changes, nothing is called.
  r = q = 0;
  Calls = 0;
  SetSidePackers(front, CountCall, CountCall, r, q, changed);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Calls, 0);

  // An opener of the second set on the top outline (9): the second table
  // when it is in use, its codes-9-and-17 entry at 299.
  m.Boxes.Nodes.front().OpenerCode = 9;
  SetInt16Field(type, ConsSystemRec::Packers1 + 6, 4);
  SetSidePackers(front, CountCall, CountCall, r, q, changed);
  EXPECT_EQ(m.Packer, 4);
  SetInt16Field(type, ConsSystemRec::Packers2, 6);
  SetInt16Field(type, ConsSystemRec::Packers2 + 4, 5);
  SetSidePackers(front, CountCall, CountCall, r, q, changed);
  EXPECT_EQ(m.Packer, 5);

  // A blank current module, or a raked side, is left alone.
  m.Blank = 1;
  changed = 9;
  SetSidePackers(front, CountCall, CountCall, r, q, changed);
  EXPECT_EQ(changed, 9);
}

TEST_F(ModuleHeightsTest, AStoredWindowIsMadeReadyAgain) {
  // The default window in the casement system, white, glazed as the
  // system's set-up leaves it.
  BoxList boxes;
  NewDefaultWindow(boxes);
  WindowSpec descriptor;
  descriptor.SystemChoice = 1;
  descriptor.WindowSystem = 1;
  descriptor.FrameProfile = static_cast<int16_t>(PLSystemProfile(1, 1));
  descriptor.FrameFinish = 1;
  WindowBox& b = boxes.Nodes.front();
  b.BeadFinish = b.SashFinish = b.RightProfileFinish = b.BottomProfileFinish = 1;
  b.Glazed = 1;
  b.Marks[0] = 1;
  DoExistingWindowSetups(boxes, descriptor);
  EXPECT_EQ(b.BoxNumber, 1);
  EXPECT_EQ(b.Marks[0], 0);
  EXPECT_EQ(b.Profiles.Top, descriptor.FrameProfile);
  EXPECT_GT(b.GlassWidth, 0);
  EXPECT_GT(b.Beads.Top, 0);
  // In a finish no bead comes in, the setup cannot glaze it.
  b.BeadFinish = 9;
  EXPECT_EQ(test::FatalOf([&] { DoExistingWindowSetups(boxes, descriptor); }).first,
            "Setup Error in DoExistingWindowSetups");
}

}  // namespace
}  // namespace kelvor
