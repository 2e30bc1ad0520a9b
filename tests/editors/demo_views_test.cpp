// The views of structures of the demo installation as the program sets them
// up: the lean-to's plan fitted and drawn where the fitting puts it by hand,
// its roof in the facet view, and a wall of the demo house in elevation
// with its house outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <set>
#include <utility>

#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_hits.h"
#include "editors/views/plan_views.h"
#include "editors/views/view_fitting.h"
#include "tests/editors/view_test_support.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "tests/model/demo_casement.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using Point = std::pair<int32_t, int32_t>;

class DemoViewTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    test::NewStructureTest::SetUp();
    InitElevation();
    SetWorkView();
    ClearScreen();
  }
};

TEST_F(DemoViewTest, TheLeanToPlanIsFittedWhereTheHandWorkingPutsIt) {
  SetUpDemoType(test::DemoTypes[2]);
  const Structure& st = CurrentStructure();
  ASSERT_EQ(st.SideCount, 4);
  // 4000 x 2500, centred on the origin, into 10..210 by 10..210 with the
  // screen's aspect a = (639 / 349) / (4 / 3) = 1.373209: -4000 / 200 = -20
  // mm a pixel beats -2500 / 200 / a = -9.10; the plan takes 2500 / a / 20
  // = 91.03 of the height, 54 above it. x' = 10 + (2000 - x) / 20,
  // y' = 64 + truncate((y + 1250) / a / 20).
  const double aspect = Screen.PixelScale;
  EXPECT_NEAR(aspect, 1.373209, 1e-6);
  MapPlanToView(10, 10, 210, 210, aspect);
  std::set<Point> corners;
  for (const PlanSide& side : st.PlanSides.Nodes) corners.insert({side.ScreenStart.X, side.ScreenStart.Y});
  EXPECT_EQ(corners, (std::set<Point>{{10, 64}, {210, 64}, {210, 155}, {10, 155}}));
  // The house wall (side 1) is one of the long sides.
  const PlanSide& wall = st.PlanSides.Nodes.front();
  EXPECT_EQ(wall.ScreenStart.Y, wall.ScreenEnd.Y);
  EXPECT_EQ(std::abs(wall.ScreenEnd.X - wall.ScreenStart.X), 200);

  DrawPlanView(PlanJointTicks | PlanBlankDashed, aspect);
  for (auto [x, y] : {Point(110, 155), Point(10, 110), Point(210, 110)})
    EXPECT_TRUE(test::ViewTest::Inked(x, y)) << x << "," << y;
  EXPECT_EQ(test::ViewTest::InkIn(15, 70, 205, 150), 0);

  // The pointer at a corner finds it, from inside the plan.
  test::ViewTest::PointAt(15, 68);
  int32_t side = 0, corner = 0;
  FindPlanSideAtCursor(side, corner, false);
  EXPECT_GT(side, 0);
  EXPECT_EQ(corner, 1);
}

TEST_F(DemoViewTest, TheLeanToRoofLiesInsideTheFacetView) {
  SetUpDemoType(test::DemoTypes[2]);
  MapRoofPlanToView(20, 20, 420, 260, Screen.PixelScale);
  ASSERT_GT(FacetView.Scale, 0);
  int mapped = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Proper || !s.Active || s.NotAFacet) continue;
    ++mapped;
    for (const ScreenPoint& p : {s.FacetEaveStart, s.FacetEaveEnd, s.FacetStartTop, s.FacetEndTop}) {
      EXPECT_GE(p.X, 20);
      EXPECT_LE(p.X, 420);
      EXPECT_GE(p.Y, 20);
      EXPECT_LE(p.Y, 260);
    }
    // The eave is the facet's bottom edge, its top corners above it.
    EXPECT_EQ(s.FacetEaveStart.Y, s.FacetEaveEnd.Y);
    EXPECT_LT(s.FacetStartTop.Y, s.FacetEaveStart.Y);
    DrawRoofSegment(s);
  }
  EXPECT_EQ(mapped, 1);
  EXPECT_GT(test::ViewTest::InkIn(20, 20, 420, 260), 0);
}

TEST_F(DemoViewTest, AHouseWallIsDrawnInItsHouseOutline) {
  SetUpDemoType(test::DemoTypes[4]);
  const Structure& st = CurrentStructure();
  ASSERT_DOUBLE_EQ(st.BaseHeight, 5200);
  PlanSide& wall = CurrentStructure().PlanSides.Nodes.front();
  ASSERT_DOUBLE_EQ(wall.Length, 8000);
  // 8000 x 5200 into 0..400 by 0..290: 0.05 pixels a mm (the width
  // decides; 290 x a / 5200 = 0.0766); 5200 x 0.05 / a = 189.33 high, the
  // ground at 290 - (290 - 189) div 2 = 240, the eaves 189 above it.
  int32_t width = 0, height = 0;
  SideElevationExtent(wall, width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(8000, 5200));
  LayoutSideElevation(Elevation.Side, wall, -1, -1, 0, 0, 400, 290, Screen.PixelScale);
  const PlanSide& e = Elevation.Side;
  EXPECT_EQ(std::make_pair(e.HouseLeftX, e.HouseRightX), std::make_pair(0, 400));
  EXPECT_EQ(std::make_pair(e.HouseBottomY, e.HouseEavesY), std::make_pair(240, 51));
  EXPECT_EQ(std::make_pair(e.HouseRidgeX, e.HouseRidgeY), std::make_pair(0, 51));
  EXPECT_EQ(Dim4InsideHouseOS().size(), 4u);
  test::ViewTest::PointAt(200, 150);
  EXPECT_TRUE(IsPointerInsideHouse());
  test::ViewTest::PointAt(200, 40);
  EXPECT_FALSE(IsPointerInsideHouse());

  DrawSideWindows(Elevation.Side, false, true, 1);
  EXPECT_TRUE(test::ViewTest::Inked(200, 240));
  EXPECT_TRUE(test::ViewTest::Inked(400, 150));
  EXPECT_TRUE(test::ViewTest::Inked(200, 51));
}

TEST_F(DemoViewTest, TheDemoCasementWithGeorgianGlassDrawsBarsAtThirdsOfEachSash) {
  // The two-light casement glazed as the calculation glazes it, its panes
  // given the glass style that names the Georgian panel (style 2).
  BoxList boxes, drawn;
  WindowSpec descriptor;
  test::SetUpDemoCasement(boxes, descriptor, 1);
  bool glazingError = false;
  SetWindowQuick(boxes, descriptor, glazingError);
  for (WindowBox& b : boxes.Nodes) b.GlassUnitDetails[DetailGlassStyle] = 2;
  PrepareBoxPanels(boxes, descriptor);
  MapWindowToView(drawn, boxes, -1, 0, 0, 0, 20, 20, 320, 320, Screen.PixelScale);
  platform::StartDrawingRecord();
  DrawWindowDesign(nullptr, &drawn, false, 1, descriptor);
  platform::StopDrawingRecord();
  // Each sash outline (a closed polygon of its four corners) holds the
  // glass as drawn: the bars down it at a third and two thirds across.
  std::set<std::vector<int>> lines;
  for (const platform::DrawingCall& c : test::ViewTest::Calls("Line")) lines.insert(c.Arguments);
  int sashes = 0;
  for (const platform::DrawingCall& c : test::ViewTest::Calls("DrawPoly")) {
    if (c.Arguments.size() != 10) continue;
    ++sashes;
    const int left = c.Arguments[0], top = c.Arguments[1], right = c.Arguments[2], bottom = c.Arguments[5];
    for (double third : {1.0 / 3, 2.0 / 3}) {
      const int x = static_cast<int>(std::lround(left + (right - left) * third));
      const int y = static_cast<int>(std::lround(top + (bottom - top) * third));
      EXPECT_TRUE(lines.count({x, top, x, bottom})) << "down at " << x;
      EXPECT_TRUE(lines.count({left, y, right, y})) << "across at " << y;
    }
  }
  EXPECT_EQ(sashes, 2);
}

}  // namespace
}  // namespace kelvor
