// The plan, the roof plan and the facet view of a structure built by hand:
// the screen points mapped, the lines drawn (pixels and drawing calls),
// what the pointer hits, and a display list drawn on the screen. Expected
// points are worked by hand in the comments.
#include "editors/views/plan_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "editors/views/plan_drawing.h"
#include "editors/views/plan_hits.h"
#include "model/structure_lists.h"
#include "setupdata/window_components.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

using Point = std::pair<int32_t, int32_t>;
Point P(const ScreenPoint& p) { return {p.X, p.Y}; }

// A square plan 2000 x 2000 whose sides run as the plan pass makes them,
// from the first side heading -x and turning right: side 1 from (1000,
// -1000) to (-1000, -1000), side 2 up to (-1000, 1000), side 3 to (1000,
// 1000), side 4 back down. Fitted into 20..220 by 20..220 at aspect 1 it
// takes -10 mm a pixel: x' = 20 + (1000 - x) / 10, y' = 20 + (y + 1000) / 10,
// so side 1 runs from (20, 20) to (220, 20), side 2 on to (220, 220),
// side 3 to (20, 220) and side 4 back to (20, 20).
void MakeSquarePlan() {
  Structure& st = CurrentStructure();
  const double corners[5][2] = {{1000, -1000}, {-1000, -1000}, {-1000, 1000}, {1000, 1000}, {1000, -1000}};
  const double directions[4] = {180, 90, 0, -90};
  bool failed = false;
  NewShape(st.PlanShape, 4, failed);
  for (int i = 0; i < 4; ++i) {
    PlanSide& side = NewPlanSide(st.PlanSides);
    side.Start = {corners[i][0], corners[i][1], 0};
    side.End = {corners[i + 1][0], corners[i + 1][1], 0};
    side.Direction = directions[i];
    side.Angle = 90;
    side.Length = 2000;
    st.PlanShape.Sides[static_cast<std::size_t>(i)].EndX = corners[i + 1][0];
    st.PlanShape.Sides[static_cast<std::size_t>(i)].EndY = corners[i + 1][1];
  }
  st.SideCount = 4;
  LinkPlanSides(st.PlanSides, 4);
}

// Windows 500, 600 and 700 wide with 10 mm connecting pieces on side 1,
// which starts 100 mm in (and ends 50 mm short).
void AddModules(PlanSide& side) {
  const int32_t widths[3] = {500, 600, 700};
  side.ModuleCount = 3;
  for (int i = 0; i < 3; ++i) {
    auto m = std::make_unique<Module>();
    m->Window.Width = widths[i];
    m->JunctionAllowance = 10;
    side.Modules[static_cast<std::size_t>(i)] = std::move(m);
  }
  side.StartEndOffset = 100;
  side.EndEndOffset = 50;
}

PlanSide& Side(int n) { return *GetListNode(CurrentStructure().PlanSides, n); }

class PlanViewTest : public test::ViewTest {
 public:
  void SetUp() override {
    test::ViewTest::SetUp();
    StructureTable.DesignMode = 5;
    MakeSquarePlan();
  }
};

TEST_F(PlanViewTest, ThePlanIsMappedSideBySideAndASideWithoutModulesIsOneLine) {
  MapPlanToView(20, 20, 220, 220, 1);
  EXPECT_EQ(P(Side(1).ScreenStart), Point(20, 20));
  EXPECT_EQ(P(Side(1).ScreenEnd), Point(220, 20));
  EXPECT_EQ(P(Side(2).ScreenEnd), Point(220, 220));
  EXPECT_EQ(P(Side(3).ScreenEnd), Point(20, 220));
  EXPECT_EQ(P(Side(4).ScreenEnd), Point(20, 20));
  EXPECT_EQ(Side(2).ScreenDirection, 90);
  platform::StartDrawingRecord();
  DrawPlanView(PlanJointTicks | PlanPackerLines, 1);
  EXPECT_EQ(Calls("Line").size(), 4u);
  for (auto [x, y] : {Point(120, 20), Point(220, 120), Point(120, 220), Point(20, 120)}) EXPECT_TRUE(Inked(x, y));
  EXPECT_EQ(InkIn(25, 25, 215, 215), 0);
}

TEST_F(PlanViewTest, JointsFollowTheModuleWidthsFromTheEndTheSidesStartAt) {
  AddModules(Side(1));
  MapPlanToView(20, 20, 220, 220, 1);
  auto joints = [] {
    std::vector<int32_t> xs;
    for (int i = 1; i <= 3; ++i) xs.push_back(SideModule(Side(1), i)->ScreenJoint.X);
    return xs;
  };
  // From the start: 100 + 510 = 610 of 2000 (0.305, 61 pixels), + 610 =
  // 1220 (122 pixels), and the end.
  EXPECT_EQ(joints(), (std::vector<int32_t>{81, 142, 220}));
  // Sides numbered right to left: from the other end, after its 50 mm:
  // 560 (0.28), 1170 (0.585), the whole side; each 1 - f of the way.
  CurrentStructure().RightToLeft = 1;
  MapModulePoints();
  EXPECT_EQ(joints(), (std::vector<int32_t>{164, 103, 20}));
  // House walls: evenly spaced whatever the widths, 2000 / 3 apart.
  CurrentStructure().RightToLeft = 0;
  StructureTable.DesignMode = 2;
  MapModulePoints();
  EXPECT_EQ(joints(), (std::vector<int32_t>{87, 153, 220}));

  // Drawn with joint ticks and packer lines: at the first two joints the
  // tick's second half, from 3 pixels under the side (the side's screen
  // direction, 0, plus 90) to the joint, and the packer line of the second
  // module (packer 2) 3 pixels above the side (direction minus 90) from
  // joint 1 back.
  StructureTable.DesignMode = 5;
  MapModulePoints();
  SideModule(Side(1), 2)->Packer = 2;
  platform::StartDrawingRecord();
  DrawPlanView(PlanJointTicks | PlanPackerLines, 1);
  std::vector<std::vector<int>> lines;
  for (const platform::DrawingCall& c : Calls("Line")) lines.push_back(c.Arguments);
  const std::vector<std::vector<int>> side1{
      {20, 20, 81, 20}, {81, 23, 81, 20}, {81, 20, 142, 20}, {142, 17, 81, 17}, {142, 23, 142, 20}, {142, 20, 220, 20}};
  ASSERT_GE(lines.size(), side1.size());
  EXPECT_EQ(std::vector<std::vector<int>>(lines.begin(), lines.begin() + 6), side1);
}

TEST_F(PlanViewTest, BayPoleMarksAreSquareOrRoundByThePolesShape) {
  // Pole 1 square, pole 2 round (its mark-shape flag set).
  test::AddRecord(SetupTables.BayPoles, BayPoleLayout);
  SetFlagField(test::AddRecord(SetupTables.BayPoles, BayPoleLayout), BayPoleRec::MarkShape, true);
  AddModules(Side(2));
  MapPlanToView(20, 20, 220, 220, 1);
  // At side 2's start (220, 20): b = (360 - 90) / 2 + 90 = 225, 4.25 x
  // cos and sin b = -3 each (cut); the x part turned, so (223, 17).
  Side(2).StartBayPole = 2;
  platform::StartDrawingRecord();
  DrawPlanView(PlanBayPoles, 1);
  ASSERT_EQ(Calls("FillEllipse").size(), 1u);
  EXPECT_EQ(Calls("FillEllipse")[0].Arguments, (std::vector<int>{223, 17, 3, 3}));
  EXPECT_TRUE(Calls("Bar").empty());
  EXPECT_TRUE(Inked(223, 15));
  Side(2).StartBayPole = 1;  // a pole below 2 takes no mark
  platform::StartDrawingRecord();
  DrawPlanView(PlanBayPoles, 1);
  EXPECT_TRUE(Calls("FillEllipse").empty());
  EXPECT_TRUE(Calls("Bar").empty());
  // Every mark asked for: square whatever the pole.
  Side(2).StartBayPole = 2;
  platform::StartDrawingRecord();
  DrawPlanView(PlanBayPoles | PlanAllMarks, 1);
  const std::vector<platform::DrawingCall> bars = Calls("Bar");
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(bars[1].Arguments, (std::vector<int>{220, 14, 226, 20}));
}

TEST_F(PlanViewTest, TheCornerOrSideUnderThePointerIsFound) {
  MapPlanToView(20, 20, 220, 220, 1);
  int32_t side = 0, corner = 0;
  // 13 pixels right of side 2's start (220, 20), outside the plan: its
  // corner seen from outside; 14 pixels is not near it (nor any line).
  PointAt(233, 20);
  FindPlanSideAtCursor(side, corner, false);
  EXPECT_EQ(std::make_pair(side, corner), std::make_pair(2, 2));
  PointAt(234, 20);
  FindPlanSideAtCursor(side, corner, false);
  EXPECT_EQ(std::make_pair(side, corner), std::make_pair(0, 0));
  // 10 left and 10 down, inside: 100 + 100 / aspect^2 is below 196.
  PointAt(210, 30);
  FindPlanSideAtCursor(side, corner, false);
  EXPECT_EQ(std::make_pair(side, corner), std::make_pair(2, 1));
  // With the right button held, or sides only, the side line instead.
  PointAt(210, 22, true);
  FindPlanSideAtCursor(side, corner, false);
  EXPECT_EQ(std::make_pair(side, corner), std::make_pair(1, 0));
  PointAt(210, 22);
  FindPlanSideAtCursor(side, corner, true);
  EXPECT_EQ(std::make_pair(side, corner), std::make_pair(1, 0));
  PointAt(120, 120);
  FindPlanSideAtCursor(side, corner, false);
  EXPECT_EQ(side, 0);
  EXPECT_TRUE(IsCursorInPlan());
  // A side line without length is its one point.
  EXPECT_TRUE(IsNearSideLine(50, 50, 50, 50, 60, 50, 196));
  EXPECT_FALSE(IsNearSideLine(50, 50, 50, 50, 64, 50, 196));
}

TEST_F(PlanViewTest, TheSideArrowPointsAcrossTheSideAtItsModule) {
  AddModules(Side(1));
  MapPlanToView(20, 20, 220, 220, 1);
  // Module 2 lies between the joints at 81 and 142: the arrow from 111,
  // across side 1 (direction 180 - 90 = 90, up), its tip 14 pixels away.
  platform::StartDrawingRecord();
  DrawSideArrow(1, 2, 0);
  ASSERT_EQ(Calls("FillPoly").size(), 1u);
  const std::vector<int> head = Calls("FillPoly")[0].Arguments;
  EXPECT_EQ(head[0], 111);
  EXPECT_EQ(head[1], RoundEps(20 - 14 / Screen.PixelScale));
  // Side 0: nothing.
  platform::StartDrawingRecord();
  DrawSideArrow(0, 0, 0);
  EXPECT_TRUE(platform::RecordedDrawingCalls().empty());
}

// A facet with its eave from (X0, Y0) along +x for Width, its top corners
// Inset in from each end and Depth across, at the structure's height 1000
// over an eave at 0, pitched 45 degrees.
RoofSegment& AddFacet(double x0, double y0, double width, double inset, double depth) {
  Structure& st = CurrentStructure();
  RoofSegment& s = NewRoofSegment(st.RoofSegments);
  s.EaveStart = {x0, y0, 0};
  s.EaveEnd = {x0 + width, y0, 0};
  s.StartTop = {x0 + inset, y0 + depth, 1000};
  s.EndTop = {x0 + width - inset, y0 + depth, 1000};
  s.Pitch = 45;
  s.Active = 1;
  s.Proper = 1;
  s.TopEdge = 1;
  return s;
}

TEST_F(PlanViewTest, FacetsAreCentredInTheFacetView) {
  CurrentStructure().Height = 1000;
  // 4000 wide and 2000 wide, both 1000 across and 1000 up: up the slope
  // 1000 cos 45 + 1000 sin 45 = 1414.21.
  RoofSegment& wide = AddFacet(0, 0, 4000, 1000, 1000);
  RoofSegment& narrow = AddFacet(0, 5000, 2000, 500, 1000);
  // Into 400 x 400: 10 mm a pixel (4000 / 400 beats 1414 / 400); the
  // facets' height 141.42 pixels leaves round((400 - 141.42) / 2) = 129
  // above. The narrow one moves round((4000 - 2000) / 2 / 10) = 100 across.
  MapRoofPlanToView(0, 0, 400, 400, 1);
  EXPECT_DOUBLE_EQ(FacetView.Scale, 10);
  EXPECT_EQ(FacetView.OriginY, 129);
  EXPECT_EQ(P(wide.FacetEaveStart), Point(0, 270));
  EXPECT_EQ(P(wide.FacetEaveEnd), Point(400, 270));
  EXPECT_EQ(P(wide.FacetStartTop), Point(100, 129));
  EXPECT_EQ(P(narrow.FacetShift), Point(100, 0));
  EXPECT_EQ(P(narrow.FacetEaveStart), Point(100, 270));
  EXPECT_EQ(P(narrow.FacetEaveEnd), Point(300, 270));
  EXPECT_EQ(P(narrow.FacetStartTop), Point(150, 129));
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetRoofSegmentExtent(narrow, left, top, right, bottom);
  EXPECT_EQ(std::make_tuple(left, top, right, bottom), std::make_tuple(100, 129, 300, 270));
}

TEST_F(PlanViewTest, AFacetReachingBelowNoughtStaysInsideTheFacetView) {
  CurrentStructure().Height = 1000;
  // Top corners 500 beyond each end of a 2000 eave: x from -500 to 2500,
  // 3000 wide. Scaled by the width, 10 mm a pixel in 300 pixels; the
  // largest x alone (2500 / 300) would take 360 pixels for it.
  RoofSegment& s = AddFacet(0, 0, 2000, -500, 1000);
  MapRoofPlanToView(0, 0, 300, 300, 1);
  EXPECT_DOUBLE_EQ(FacetView.Scale, 10);
  for (const ScreenPoint& p : {s.FacetEaveStart, s.FacetEaveEnd, s.FacetStartTop, s.FacetEndTop}) {
    EXPECT_GE(p.X, 0);
    EXPECT_LE(p.X, 300);
  }
  EXPECT_EQ(P(s.FacetStartTop).first, 0);
  EXPECT_EQ(P(s.FacetEndTop).first, 300);
  // No facet that takes part in the roof: nothing is mapped.
  s.Active = 0;
  s.FacetEaveStart = {-7, -7};
  MapRoofPlanToView(0, 0, 300, 300, 1);
  EXPECT_EQ(FacetView.Scale, 0);
  EXPECT_EQ(P(s.FacetEaveStart), Point(-7, -7));
}

TEST_F(PlanViewTest, TheFacetViewLabelSitsOnAPaperBarInItsMiddle) {
  FacetView.X1 = 100;
  FacetView.Y1 = 50;
  FacetView.X2 = 300;
  FacetView.Y2 = 150;
  platform::StartDrawingRecord();
  ShowFacetViewLabel("FACET 2");
  const std::vector<platform::DrawingCall> bars = Calls("Bar"), texts = Calls("Text");
  ASSERT_EQ(bars.size(), 1u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "FACET 2");
  EXPECT_EQ(texts[0].Arguments, (std::vector<int>{200, 100}));
  EXPECT_EQ(texts[0].Colour, Screen.Ink);
  EXPECT_EQ(bars[0].FillColour, Screen.Paper);
  // 10 pixels beyond the text each side, 4 above and below the letter Z.
  const std::vector<int>& bar = bars[0].Arguments;
  EXPECT_EQ(bar[0] + bar[2], 400);
  EXPECT_EQ(bar[1] + bar[3], 200);
  EXPECT_GE(bar[2] - bar[0], 20);
  EXPECT_GE(bar[3] - bar[1], 8);
  EXPECT_EQ(Screen.CurrentTextStyle, TextStyle::Normal);
}

TEST_F(PlanViewTest, TheDisplayListsLinesAreDrawnInThePensColours) {
  // Pens 1 to 4 in colours 0, 6, 1 and 2, pen 5 in 0; a text, an arc and
  // a line of pen 0 are left out.
  DisplayListPtr list;
  auto add = [&](int y, uint16_t pen, double sweep = 0, const std::string& text = "", bool second = false) {
    AddDisplayEntity(list, 10, y, 100, y, pen, second, sweep, text);
  };
  add(40, 1);
  add(80, 2);
  add(120, 3);
  add(160, 4, 0, "", true);  // the second line style keeps pen 4
  add(200, 5);
  add(240, 2, 90);
  add(280, 2, 0, "TEXT");
  add(320, 0);
  platform::StartDrawingRecord();
  DrawDisplayListLines(*list, 1.0);
  EXPECT_EQ(Calls("Line").size(), 5u);
  auto colourAt = [](int y) { return platform::GetPixel(50, static_cast<int>(std::lround(y / Screen.PixelScale))); };
  EXPECT_EQ(colourAt(40), 0);
  EXPECT_EQ(colourAt(80), 6);
  EXPECT_EQ(colourAt(120), 1);
  EXPECT_EQ(colourAt(160), 2);
  EXPECT_EQ(colourAt(200), 0);
  EXPECT_EQ(colourAt(240), Screen.Paper);
  EXPECT_EQ(colourAt(280), Screen.Paper);
  EXPECT_EQ(colourAt(320), Screen.Paper);
  EXPECT_EQ(platform::GetColour(), 0);
}

TEST_F(PlanViewTest, TheRoofPlanDrawsRaftersByHandSolidAndTheOthersDotted) {
  Structure& st = CurrentStructure();
  bool failed = false;
  NewShape(st.RoofShape, 1, failed);
  RoofSegment& s = AddFacet(0, 0, 2000, 500, 1000);
  s.HipAtStart = 1;
  Rafter& fixed = GetNewLink(s.Rafters);
  fixed.Kind = RafterFixed;
  fixed.Foot = {1000, 0, 0};
  fixed.Top = {1000, 1000, 1000};
  Rafter& automatic = GetNewLink(s.Rafters);
  automatic.Foot = {1500, 0, 0};
  automatic.Top = {1500, 1000, 1000};
  // The roof outline's fitting by hand: 1 mm a pixel from (2000, 0).
  st.RoofShape.Scale = -1;
  st.RoofShape.Aspect = 1;
  st.RoofShape.MaxX = 2000;
  st.RoofShape.OriginX = 10;
  st.RoofShape.OriginY = 10;
  MapRoofDetails();
  EXPECT_EQ(P(fixed.PlanFoot), Point(1010, 10));
  EXPECT_EQ(P(fixed.PlanTop), Point(1010, 1010));
  platform::StartDrawingRecord();
  DrawRoofPlanView(RoofPlanRafters | RoofPlanEdges);
  std::vector<uint16_t> rafterStyles;
  int edges = 0;
  for (const platform::DrawingCall& c : Calls("Line")) {
    if (c.Arguments[0] == c.Arguments[2] && c.Arguments[1] == 10) rafterStyles.push_back(c.LinePattern);
    if (c.Arguments[0] != c.Arguments[2] && c.Arguments[1] != c.Arguments[3]) ++edges;
  }
  EXPECT_EQ(rafterStyles, (std::vector<uint16_t>{0xFFFF, 0xCCCC}));
  EXPECT_EQ(edges, 1);  // the hip at the start
}

}  // namespace
}  // namespace kelvor
