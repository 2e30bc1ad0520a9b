// Designs fitted into screen rectangles: windows kept in proportion under
// the screen's aspect and centred, the extent of a side's elevation and the
// side laid out module by module, shapes fitted and their outlines drawn.
// Expected pixels are worked by hand in the comments.
#include "editors/views/view_fitting.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <tuple>

#include "editors/views/elevation_side.h"
#include "model/structure_lists.h"
#include "setupdata/glass_sections.h"
#include "setupdata/window_components.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

using Rect = std::tuple<int32_t, int32_t, int32_t, int32_t>;

Rect Extents(const BoxList& list) {
  int32_t l = 0, t = 0, r = 0, b = 0;
  GetBoxExtents(list, l, t, r, b);
  return {l, t, r, b};
}

class ViewFittingTest : public test::ViewTest {};

TEST_F(ViewFittingTest, AWindowFillsTheViewInOneDirectionAndIsCentredInTheOther) {
  struct Case {
    const char* What;
    int32_t Width, Height;
    Rect View;
    double Aspect;
    Rect Expected;
  };
  const Case cases[] = {
      // 2000 x 1000 in 200 x 200: 0.1 pixel a mm, 100 high, 50 above and
      // below.
      {"twice as wide in a square", 2000, 1000, {0, 0, 200, 200}, 1, {0, 50, 200, 150}},
      // 1000 x 1000 in 400 x 200: 0.2 a mm, 200 wide, 100 either side.
      {"square in twice as wide", 1000, 1000, {0, 0, 400, 200}, 1, {100, 0, 300, 200}},
      // 1000 x 2000 in 200 x 200 with pixels twice as high as wide: 0.2 a
      // mm across, 2000 x 0.2 / 2 = 200 down; it fills the view.
      {"tall under a tall pixel", 1000, 2000, {0, 0, 200, 200}, 2, {0, 0, 200, 200}},
      // 1000 x 500 at aspect 2 in 100 x 100: 0.1 a mm, 25 high, 37 above.
      {"wide under a tall pixel", 1000, 500, {10, 10, 110, 110}, 2, {10, 47, 110, 73}},
  };
  for (const Case& c : cases) {
    BoxList boxes, fitted;
    test::AddBox(boxes, test::MakeBox(0, 0, c.Width, c.Height, {1, 1, 1, 1}));
    const auto [l, t, r, b] = c.View;
    MapWindowToView(fitted, boxes, -1, 0, 0, 0, l, t, r, b, c.Aspect);
    EXPECT_EQ(Extents(fitted), c.Expected) << c.What;
  }
}

TEST_F(ViewFittingTest, ADesignWithoutExtentMapsToTheMiddleOfTheView) {
  // A design of one point, and a flat one: the missing extent in the middle.
  BoxList point, flat, fitted;
  test::AddBox(point, test::MakeBox(500, 500, 500, 500, {1, 1, 1, 1}));
  MapWindowToView(fitted, point, -1, 0, 0, 0, 0, 0, 200, 100, 1);
  EXPECT_EQ(Extents(fitted), (Rect{100, 50, 100, 50}));
  test::AddBox(flat, test::MakeBox(0, 300, 1000, 300, {1, 1, 1, 1}));
  MapWindowToView(fitted, flat, -1, 0, 0, 0, 0, 0, 200, 100, 1);
  EXPECT_EQ(Extents(fitted), (Rect{0, 50, 200, 50}));
}

// A conservatory side of three windows 1000 wide and 1200 high on modules
// 500 high; the second has a packer of 40.
void ThreeModuleSide(PlanSide& side) {
  SetupRecord& packer = test::AddRecord(SetupTables.Packers, PackerLayout);
  SetRealField(packer, PackerRec::R1, 40);
  side.ModuleCount = 3;
  for (int i = 0; i < 3; ++i) {
    auto m = std::make_unique<Module>();
    m->Window.Width = 1000;
    m->Window.Height = 1200;
    m->Height = 500;
    m->FirstSetupNumber = 1;
    test::AddBox(m->Boxes, test::MakeBox(0, 0, 1000, 1200, {1, 1, 1, 1}));
    side.Modules[static_cast<std::size_t>(i)] = std::move(m);
  }
  side.Modules[1]->Packer = 1;
}

TEST_F(ViewFittingTest, ASideOfModulesIsLaidOutWithGapsBetweenThem) {
  StructureTable.DesignMode = 5;
  PlanSide& source = NewPlanSide(CurrentStructure().PlanSides);
  ThreeModuleSide(source);
  // 3000 + truncate(3000 x 2 x 0.03) = 3180 wide; 1200 + 500 + 40 high.
  int32_t width = 0, height = 0;
  SideElevationExtent(source, width, height);
  EXPECT_EQ(width, 3180);
  EXPECT_EQ(height, 1740);
  GetElevationExtent(width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(3180, 1740));

  // Into 318 x 400 at aspect 1: 0.1 a mm (the width decides), the ground
  // line at 400 - (400 - 174) div 2 = 287; each window 100 wide with a gap
  // of 3000 x 0.03 x 0.1 = 9, so at 0, 109 and 218.
  PlanSide& side = Elevation.Side;
  LayoutSideElevation(side, source, -1, -1, 0, 0, 318, 400, 1);
  EXPECT_EQ(side.ScreenOrigin.X, 0);
  EXPECT_EQ(side.ScreenOrigin.Y, 287);
  const Module& first = *SideModule(side, 1);
  const Module& second = *SideModule(side, 2);
  const Module& third = *SideModule(side, 3);
  // The frame: the module's 500 mm, 50 pixels up from the ground; no
  // packer; the window 120 high on top.
  EXPECT_EQ(std::make_tuple(first.ScreenFrame.Left, first.ScreenFrame.Top, first.ScreenFrame.Right,
                            first.ScreenFrame.Bottom),
            std::make_tuple(0, 237, 100, 287));
  EXPECT_EQ(Extents(first.Boxes), (Rect{0, 117, 100, 237}));
  EXPECT_EQ(std::make_tuple(first.ScreenArrow.X, first.ScreenArrow.Y), std::make_tuple(50, 292));
  // The second: a packer of 4 pixels between its frame and its window.
  EXPECT_EQ(std::make_tuple(second.ScreenPacker.Left, second.ScreenPacker.Top, second.ScreenPacker.Right,
                            second.ScreenPacker.Bottom),
            std::make_tuple(109, 233, 209, 237));
  EXPECT_EQ(Extents(second.Boxes), (Rect{109, 113, 209, 233}));
  EXPECT_EQ(Extents(third.Boxes), (Rect{218, 117, 318, 237}));

  // The pointer over the second window, over the first module's frame and
  // in the gap between them.
  PointAt(150, 150);
  EXPECT_EQ(ModuleAtPointer(), 2);
  PointAt(50, 260);
  EXPECT_EQ(ModuleAtPointer(), 1);
  EXPECT_TRUE(IsPointerInModuleFrame(1));
  PointAt(105, 150);
  EXPECT_EQ(ModuleAtPointer(), 0);
  // A window's extents reach 3 pixels further across.
  PointAt(102, 150);
  EXPECT_EQ(ModuleAtPointer(), 1);
}

TEST_F(ViewFittingTest, ASideWithoutModulesHasNoExtentAndSitsInTheMiddle) {
  StructureTable.DesignMode = 5;
  PlanSide& source = NewPlanSide(CurrentStructure().PlanSides);
  int32_t width = -1, height = -1;
  SideElevationExtent(source, width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0));
  LayoutSideElevation(Elevation.Side, source, -1, -1, 0, 0, 300, 200, 1);
  EXPECT_EQ(std::make_pair(Elevation.Side.ScreenOrigin.X, Elevation.Side.ScreenOrigin.Y), std::make_pair(150, 100));
  EXPECT_EQ(Elevation.Side.ModuleCount, 0);
  EXPECT_EQ(ModuleAtPointer(), 0);
}

TEST_F(ViewFittingTest, ASideDrawsItsWindowsWithTheirMarks) {
  StructureTable.DesignMode = 5;
  PlanSide& source = NewPlanSide(CurrentStructure().PlanSides);
  ThreeModuleSide(source);
  source.Modules[2]->Blank = 1;
  PlanSide& side = Elevation.Side;
  LayoutSideElevation(side, source, -1, -1, 0, 0, 318, 400, 1);
  platform::StartDrawingRecord();
  DrawSideWindows(side, false, false, 1);
  // Drawn as the old design every mark is in the paper colour: "NS" over
  // the third module, the frames and the packer.
  std::vector<platform::DrawingCall> texts = Calls("Text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "NS");
  EXPECT_EQ(texts[0].Colour, Screen.Paper);
  EXPECT_EQ(texts[0].Arguments, (std::vector<int>{268, 177}));
  const std::vector<platform::DrawingCall> frames = Calls("Rectangle");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].Arguments, (std::vector<int>{0, 240, 100, 287}));
  for (const platform::DrawingCall& f : frames) EXPECT_EQ(f.Colour, Screen.Paper);
  const std::vector<platform::DrawingCall> bars = Calls("Bar");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].Arguments, (std::vector<int>{109, 233, 209, 237}));
  // As the new design, in the ink.
  platform::StartDrawingRecord();
  DrawSideWindows(side, false, true, 1);
  texts = Calls("Text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Colour, Screen.Ink);
  EXPECT_TRUE(Inked(50, 240));
}

TEST_F(ViewFittingTest, AModuleCopiedForTheElevationTakesItsPlaceAndItsGlassInMillimetres) {
  StructureTable.DesignMode = 5;
  PlanSide& source = NewPlanSide(CurrentStructure().PlanSides);
  ThreeModuleSide(source);
  LayoutSideElevation(Elevation.Side, source, -1, -1, 0, 0, 318, 400, 1);
  // The second window becomes two fixed panes of Georgian glass (style 1
  // naming a panel of bars at a third and two thirds across, written by
  // hand: fields of a 16-bit first and second offset, a six-byte real
  // factor and a centring byte; 1/3 is 7F AB AA AA AA 2A, 2/3 80 AB ...).
  PanelEntry panel;
  panel.Loaded = true;
  const std::array<uint8_t, 11> top{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::array<uint8_t, 11> bottom{0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0, 0};
  for (uint8_t exponent : {0x7F, 0x80}) {
    const std::array<uint8_t, 11> at{0, 0, 0, 0, exponent, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A, 0};
    PanelLine line;
    line.Fields = {at, top, at, bottom};
    panel.Lines.push_back(line);
  }
  SetupTables.Panels.push_back(panel);
  SetInt16Field(test::AddRecord(SetupTables.GlassStyles, GlassStyleLayout), GlassStyleRec::P, 1);
  Module& m = *source.Modules[1];
  test::MakeGrid(m.Boxes, {0, 300, 1000}, {0, 1200});
  for (WindowBox& b : m.Boxes.Nodes) {
    b.GlassUnit = 2;
    b.GlassUnitDetails[5] = 1;
  }
  m.Blank = 1;
  CopyModuleForElevation(source, 2);
  const Module& e = *SideModule(Elevation.Side, 2);
  // Resized into the module's place, 109..209 by 113..233: the bar at 300
  // of 1000 falls at 109 + 30; the glass of each pane is sized in
  // millimetres (no profiles: the pane itself) before it goes to the screen.
  EXPECT_EQ(Extents(e.Boxes), (Rect{109, 113, 209, 233}));
  EXPECT_EQ(e.Boxes.Nodes.front().RightX, 139);
  EXPECT_DOUBLE_EQ(e.Boxes.Nodes.back().Work.LeftX, 300);
  EXPECT_DOUBLE_EQ(e.Boxes.Nodes.back().Work.RightX, 1000);
  EXPECT_EQ(e.Blank, 1);
  EXPECT_EQ(e.Packer, 1);
  // Drawn, the second pane's glass lies inside its frame's 3-pixel inset,
  // 139..206 by 116..230: its bars at a third and two thirds of the 700 mm
  // glass, 139 + 233.3 x 67 / 700 = 161.3 and 139 + 466.7 x 67 / 700 = 183.7;
  // the first pane's, 112..139 for 300 mm, at 112 + 9 and 112 + 18.
  platform::StartDrawingRecord();
  DrawElevationModule(2);
  std::set<int> downs;
  for (const platform::DrawingCall& c : Calls("Line"))
    if (c.Arguments[0] == c.Arguments[2] && c.Arguments[1] == 116 && c.Arguments[3] == 230)
      downs.insert(c.Arguments[0]);
  EXPECT_EQ(downs, (std::set<int>{121, 130, 161, 184}));
  ASSERT_EQ(Calls("Text").size(), 1u);
  EXPECT_EQ(Calls("Text")[0].Colour, Screen.Ink);
  // As the old design, in the paper colour; the module arrow points up at
  // the arrow point under the window.
  platform::StartDrawingRecord();
  DrawCopiedModule(source, 2);
  EXPECT_EQ(Calls("Text")[0].Colour, Screen.Paper);
  platform::StartDrawingRecord();
  DrawModuleArrow(2);
  ASSERT_EQ(Calls("Line").size(), 1u);
  EXPECT_EQ(Calls("Line")[0].Arguments, (std::vector<int>{159, 292, 159, 292 + RoundEps(10 / Screen.PixelScale)}));

  // The largest window of the structure's sides, by its boxes' extents.
  int32_t width = 0, height = 0;
  GetLargestWindowSize(width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(1000, 1200));
}

TEST_F(ViewFittingTest, AShapeIsFittedWithItsGreatestXAtTheLeft) {
  // A triangle (0, 0), (100, 0), (0, 50) into 0..200 by 0..200 at aspect
  // 1: -0.5 mm a pixel by x (the larger need), 100 pixels of the height
  // used, 50 above and below. x' = (x - 100) / -0.5, y' = 50 + (0 - y) / -0.5.
  PolygonShape shape;
  bool failed = false;
  NewShape(shape, 3, failed);
  ASSERT_FALSE(failed);
  const double points[3][2] = {{100, 0}, {0, 50}, {0, 0}};
  for (int i = 0; i < 3; ++i) {
    shape.Sides[static_cast<std::size_t>(i)].EndX = points[i][0];
    shape.Sides[static_cast<std::size_t>(i)].EndY = points[i][1];
  }
  MapShapeToRect(shape, 0, 0, 200, 200, 1);
  EXPECT_DOUBLE_EQ(shape.Scale, -0.5);
  EXPECT_EQ(std::make_pair(shape.Sides[0].ScreenX, shape.Sides[0].ScreenY), std::make_pair(0, 50));
  EXPECT_EQ(std::make_pair(shape.Sides[1].ScreenX, shape.Sides[1].ScreenY), std::make_pair(200, 150));
  EXPECT_EQ(std::make_pair(shape.Sides[2].ScreenX, shape.Sides[2].ScreenY), std::make_pair(200, 50));

  // The outline through the points, closed; with only the flagged sides
  // and none flagged, nothing.
  platform::StartDrawingRecord();
  DrawShapeOutline(shape, 0);
  EXPECT_EQ(Calls("Line").size(), 3u);
  for (ShapeSide& s : shape.Sides) s.SideFlag = 0;
  platform::StartDrawingRecord();
  DrawShapeOutline(shape, OutlineFlaggedSides);
  EXPECT_TRUE(Calls("Line").empty());
  // Side 2 flagged: its line alone, from side 1's end to its own; thick.
  shape.Sides[1].SideFlag = 1;
  platform::StartDrawingRecord();
  DrawShapeOutline(shape, OutlineFlaggedSides | OutlineThick);
  const std::vector<platform::DrawingCall> lines = Calls("Line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Arguments, (std::vector<int>{0, 50, 200, 150}));
  EXPECT_EQ(lines[0].Thickness, 3);

  // A shape of one point lies in the middle.
  for (ShapeSide& s : shape.Sides) s.EndX = s.EndY = 7;
  MapShapeToRect(shape, 0, 0, 200, 100, 1);
  EXPECT_EQ(std::make_pair(shape.Sides[0].ScreenX, shape.Sides[0].ScreenY), std::make_pair(100, 50));
  EXPECT_EQ(GetInternalExternalText(true), "INTERNAL");
  EXPECT_EQ(GetInternalExternalText(false), "EXTERNAL");
}

}  // namespace
}  // namespace kelvor
