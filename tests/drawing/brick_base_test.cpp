// The brick base under plan sides: a structure of two sides, side 1 along
// the model's first axis from (0, 0) to (3020, 0) with three modules 1000
// wide and junctions of 10 (module starts 0, 1010 and 2020), side 2 its
// neighbour across both corners. The datum is 2000, the base's outer face
// at depth 205; the demo cavity wall's outer leaf is 102 wide, so it runs
// from depth 205 to 103, its inner leaf (after the 75 cavity) from 28 to
// -72. A height h above level 0 is side-local y = 2000 - h.
#include "drawing/walls/brick_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "drawing/walls/wall_lines.h"
#include "foundation/lists.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/drawing/wall_fixture.h"

namespace kelvor {
namespace {

constexpr double Datum = 2000;
constexpr double D = 205;

class BrickBaseTest : public test::WallTest {
 public:
  WindowDrawingSettings Settings{};
  int16_t Counter = 0;
  std::array<double, 4> SnapValues{};

  void SetUp() override {
    WallTest::SetUp();
    SnapValues = FixedBlocks.Misc.SnapPlot.Values;
    Structure& s = CurrentStructure();
    s.BaseDepth = D;
    s.BaseHeight = Datum;
    s.Height = 3000;
    MakeSide({0, 0, 0}, {3020, 0, 0}, 0, {600, 600, 600});
    MakeSide({3020, 0, 0}, {0, 0, 0}, 180, {0});
    SideNo(2).Modules[0]->Blank = 1;
    for (int n : {1, 2}) SideNo(n).Angle = 180;
  }
  void TearDown() override {
    FixedBlocks.Misc.SnapPlot.Values = SnapValues;
    WallTest::TearDown();
  }
  static PlanSide& SideNo(int n) { return *GetListNode(CurrentStructure().PlanSides, n); }
  // A side with a module 1000 wide of each height, junctions of 10.
  static void MakeSide(Point3D start, Point3D end, double direction, const std::vector<int32_t>& heights) {
    PlanSide& side = GetNewLink(CurrentStructure().PlanSides);
    side.Start = start;
    side.End = end;
    side.Direction = direction;
    side.ModuleCount = static_cast<int16_t>(heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) {
      side.Modules[i] = std::make_unique<Module>();
      Module& m = *side.Modules[i];
      m.FirstSetupNumber = test::DemoBrick;
      m.Height = heights[i];
      m.Window.Width = 1000;
      m.JunctionAllowance = 10;
    }
  }
  SetupRecord& Brick() { return *TableRecord(SetupTables.Bricks, test::DemoBrick); }
  void DrawSide1(bool planMode = false, bool numbered = false, bool leafA = false, bool leafB = false) {
    ModelBuild.SideCos = 1;
    ModelBuild.SideSin = 0;
    ModelBuild.HeightDatum = Datum;
    DrawBaseSide(SideNo(1), numbered ? 10 : 0, D, Counter, Model, Failed, planMode, numbered, leafA, leafB, numbered,
                 Settings);
  }
  // The top edge of a leaf's face at depth Z from X1 to X2 on a run H high.
  bool Top(double x1, double x2, double h, double z) const { return HasEdge(x1, Datum - h, z, x2, Datum - h, z); }
};

TEST_F(BrickBaseTest, ThreeModulesOfOneHeightMakeOneRun) {
  DrawSide1();
  ASSERT_FALSE(Failed);
  EXPECT_TRUE(Top(0, 3020, 600, D));
  EXPECT_TRUE(Top(0, 3020, 600, 103));
  EXPECT_TRUE(Top(0, 3020, 600, 28));
  EXPECT_TRUE(Top(0, 3020, 600, -72));
  EXPECT_FALSE(Top(0, 1000, 600, D));
  // Two leaves of six groups each.
  EXPECT_EQ(ModelBuild.GroupBase, 12);
}

// A lower middle module: three runs; the first ends at the middle
// module's start (1010), the third starts at its end (2010), so the higher
// runs cover the gaps.
TEST_F(BrickBaseTest, ALowerMiddleModuleMakesThreeRunsTheHigherCoveringTheGaps) {
  SideNo(1).Modules[1]->Height = 300;
  DrawSide1();
  ASSERT_FALSE(Failed);
  EXPECT_TRUE(Top(0, 1010, 600, D));
  EXPECT_TRUE(Top(1010, 2010, 300, D));
  EXPECT_TRUE(Top(2010, 3020, 600, D));
  EXPECT_FALSE(Top(0, 3020, 600, D));
  // The middle run's ends are hidden where the higher runs cover them.
  for (double x : {1010.0, 2010.0})
    for (const ModelEdge* e : EdgesBetween(x, Datum - 300, 103, x, Datum - 300, 103)) EXPECT_NE(e->Pen, 1);
}

// Side 1's two corners are with side 2. At corners of 90 (halved: 45)
// onto windowed modules of the same height the run's ends are cut: tan
// (45 - 90) = -1, so at depth 205 the run starts 205 in and ends 205
// short, at 103 by 103. A blank module at the corner squares the end.
TEST_F(BrickBaseTest, ACornerBetweenWindowedModulesCutsTheRunAndABlankModuleSquaresIt) {
  PlanSide& other = SideNo(2);
  other.Modules[0]->Blank = 0;
  other.Modules[0]->Height = 600;
  SideNo(1).Angle = other.Angle = 90;
  DrawSide1();
  ASSERT_FALSE(Failed);
  EXPECT_TRUE(Top(205, 3020 - 205, 600, D));
  EXPECT_TRUE(Top(103, 3020 - 103, 600, 103));
  // The mitre: the outer leaf's top runs across from (205, 205) to (103, 103).
  EXPECT_TRUE(HasEdge(205, Datum - 600, D, 103, Datum - 600, 103));

  FreeModel3D(Model);
  ASSERT_TRUE(NewModel3D(Model));
  other.Modules[0]->Blank = 1;
  other.Modules[0]->Height = 0;
  DrawSide1();
  EXPECT_TRUE(Top(0, 3020, 600, D));
  EXPECT_TRUE(HasEdge(0, Datum - 600, D, 0, Datum - 600, 103));
}

// Numbered mode: a run for every module, each with a tag over it; the tag
// numbers run on from side to side. A tag over the junction after module
// 1 stands at x = 1000 + 10 / 2 = 1005 on the base's outer face; with the
// tag text 3 wide and 5 high (the setup's snap-plot words 9 and 8) and the
// label scale 10, its two characters take 60 by 50: the text line's x is
// 1005 and it runs over world Z from -205 + 25 to -205 - 25, 3000 up.
TEST_F(BrickBaseTest, NumberedModeGivesOneRunAndOneTagPerModuleNumberedOn) {
  FixedBlocks.Misc.SnapPlot.Values[0] = 5;
  FixedBlocks.Misc.SnapPlot.Values[1] = 3;
  Counter = 4;  // the sides before
  DrawSide1(false, true);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(Counter, 7);
  EXPECT_TRUE(Top(0, 1000, 600, D));
  EXPECT_TRUE(Top(1000, 2010, 600, D));
  EXPECT_TRUE(Top(2010, 3020, 600, D));
  std::vector<int16_t> pens;
  for (const ModelEdge& e : Model->Edges)
    if (e.Pen > 2) pens.push_back(e.Pen);
  std::sort(pens.begin(), pens.end());
  EXPECT_EQ(pens, (std::vector<int16_t>{7, 8, 9}));
  auto at = [](const ModelVertex& v, double x, double y, double z) {
    return std::fabs(v.X - x) < 0.01 && std::fabs(v.Y - y) < 0.01 && std::fabs(v.Z - z) < 0.01;
  };
  const auto tag = std::find_if(Model->Edges.begin(), Model->Edges.end(), [](const ModelEdge& e) { return e.Pen == 7; });
  ASSERT_NE(tag, Model->Edges.end());
  EXPECT_TRUE(at(*tag->A, 1005, -3000 + 10, -180));
  EXPECT_TRUE(at(*tag->B, 1005, -3000 + 10, -230));
  // The box round it, 10 clear: from X 965 to 1045 and Z -240 to -170.
  EXPECT_TRUE(std::any_of(Model->Edges.begin(), Model->Edges.end(), [&](const ModelEdge& e) {
    return e.Pen == 1 && at(*e.A, 965, -2990, -240) && at(*e.B, 1045, -2990, -240);
  }));
  // In numbered mode only the tops are drawn: nothing at the foot.
  for (const ModelVertex& v : Model->Vertices) EXPECT_LT(v.Y, 10 - 1);
}

// A mirrored structure numbers each side's tags the other way: the pen of
// module i's tag is counter + 3 - 2 i + 3.
TEST_F(BrickBaseTest, AMirroredStructureNumbersItsTagsTheOtherWay) {
  CurrentStructure().RightToLeft = 1;
  FixedBlocks.Misc.SnapPlot.Values[0] = 5;
  FixedBlocks.Misc.SnapPlot.Values[1] = 3;
  DrawSide1(false, true);
  std::vector<int16_t> pens;  // newest first
  for (const ModelEdge& e : Model->Edges)
    if (e.Pen > 2) pens.push_back(e.Pen);
  EXPECT_EQ(pens, (std::vector<int16_t>{3, 4, 5}));
}

TEST_F(BrickBaseTest, ARunOfNoHeightDrawsNothingOutsidePlanAndNumberedMode) {
  for (int i = 0; i < 3; ++i) SideNo(1).Modules[static_cast<std::size_t>(i)]->Height = 0;
  DrawSide1();
  EXPECT_TRUE(Model->Edges.empty());
  EXPECT_EQ(ModelBuild.GroupBase, 0);
  // A blank run of no height draws nothing even in plan mode.
  for (int i = 0; i < 3; ++i) SideNo(1).Modules[static_cast<std::size_t>(i)]->Blank = 1;
  DrawSide1(true);
  EXPECT_TRUE(Model->Edges.empty());
}

// In plan mode a run of no height under a solid brick (the demo wall with
// no inner leaf) shows its footprint at level 0, marked for dimensioning:
// with settings bytes 19 and 20 the leaf's outline from 205 to 103; with
// 19 alone the line at 205; with neither a line at 205 not marked.
TEST_F(BrickBaseTest, InPlanModeASolidBricksFootprintFollowsItsFaceMarks) {
  SetInt16Field(Brick(), BrickRec::InnerWidth, 0);
  for (int i = 0; i < 3; ++i) SideNo(1).Modules[static_cast<std::size_t>(i)]->Height = 0;
  struct Case {
    uint8_t S19, S20;
    bool Outer, Inner;
    uint8_t Style;
  };
  const Case cases[] = {{1, 1, true, true, 1}, {1, 0, true, false, 1}, {0, 1, false, true, 1}, {0, 0, true, false, 0}};
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    Settings[19] = k.S19;
    Settings[20] = k.S20;
    DrawSide1(true);
    ASSERT_FALSE(Failed);
    const std::vector<const ModelEdge*> outer = EdgesBetween(0, Datum, D, 3020, Datum, D);
    const std::vector<const ModelEdge*> inner = EdgesBetween(0, Datum, 103, 3020, Datum, 103);
    EXPECT_EQ(!outer.empty(), k.Outer) << int(k.S19) << int(k.S20);
    EXPECT_EQ(!inner.empty(), k.Inner) << int(k.S19) << int(k.S20);
    for (const auto* list : {&outer, &inner})
      for (const ModelEdge* e : *list) {
        EXPECT_EQ(e->LineStyle, k.Style);
        EXPECT_EQ(e->Pen, OutlinePen);
      }
    EXPECT_EQ(HasEdge(0, Datum, D, 0, Datum, 103), k.Outer && k.Inner);
  }
}

// Under a plan side's windows with only the leaf in front of the frames
// (leaf A) of a structure whose frames stand off: one panel from the base
// depth to the frame depth, its bottom loose in group 1, no top.
TEST_F(BrickBaseTest, LeafAAloneUnderAFrameOffsetStructureIsOnePanelToTheFrameDepth) {
  Structure& s = CurrentStructure();
  s.FrameOffset = 1;
  s.FrameDepth = 70;
  DrawSide1(false, false, true, false);
  ASSERT_FALSE(Failed);
  EXPECT_TRUE(Top(0, 3020, 600, D));
  EXPECT_TRUE(Top(0, 3020, 600, 70));
  EXPECT_FALSE(Top(0, 3020, 600, 103));
  EXPECT_EQ(LooseCount(1), 4u);
  // Two long faces and two end faces.
  EXPECT_EQ(ModelBuild.GroupBase, 4);
}

// DrawBase draws every side in a new model, its groups numbered from 1:
// side 1's two leaves, higher than side 2's 300 at both corners (square,
// the corners being 180), six groups each; side 2's, lower at both ends,
// have no end faces: four each.
TEST_F(BrickBaseTest, DrawBaseMakesANewModelOfEverySide) {
  ModelBuild.GroupBase = 40;
  Failed = true;
  SideNo(2).Modules[0]->Blank = 0;
  SideNo(2).Modules[0]->Height = 300;
  DrawBase(0, Model, Failed, false, false, Settings);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(ModelBuild.GroupBase, 20);
  ModelBuild.SideOriginX = 0;
  ModelBuild.SideCos = 1;
  EXPECT_TRUE(Top(0, 3020, 600, D));
  // Side 2 runs back along the first axis from 3020: its top at 300.
  ModelBuild.SideOriginX = 3020;
  ModelBuild.SideCos = -1;
  ModelBuild.SideSin = 0;
  EXPECT_TRUE(Top(0, 1000, 300, D));
}

}  // namespace
}  // namespace kelvor
