// The labels of the document pictures on the headless screen, read back
// from the drawing record: where a corner's angle stands (60 pixels out for
// a wide label of an angle above 90, else 30), that a straight joint gets
// no angle, a dimension line's arrows and text one level out, the chain
// dimensions' levels (two too wide for their spans on levels of their own,
// fitting ones sharing level 1) and their arrows left out when the span
// has no room beside the text, and the margins a window picture asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/picture_labels.h"
#include "drawing/window_picture.h"
#include "editors/views/view_fitting.h"
#include "model/box_numbering.h"
#include "model/polygon_shapes.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class PictureLabelsTest : public test::ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    SetFullView();
    platform::StartDrawingRecord();
  }
  // The texts drawn, with their points.
  static std::vector<platform::DrawingCall> Texts(const std::string& text) {
    std::vector<platform::DrawingCall> found;
    for (const platform::DrawingCall& c : Calls("Text"))
      if (c.Text == text) found.push_back(c);
    return found;
  }
  static std::pair<int, int> At(const platform::DrawingCall& c) { return {c.Arguments[0], c.Arguments[1]}; }
};

TEST_F(PictureLabelsTest, AnAngleStandsOnTheOuterBisectorThirtyOrSixtyPixelsOut) {
  struct Case {
    double Angle;
    bool Wide;
    std::string Text;
    std::pair<int, int> Centre;
  };
  // From (300, 150), the outline running on at 0 degrees: the bisector is at
  // 0 - (360 - angle) / 2, each offset x + 0.0001 cut towards zero. 120
  // wide: -120 degrees at 60 pixels, cos -0.5 and sin -0.866: -30 + 0.0001
  // gives -29 and -51.96 gives -51: (271, 150 + 51). Not wide: 30 pixels,
  // -15 and -25.98: (286, 175). 90 wide stays at 30: -135 degrees, -21.21
  // both ways: (279, 171).
  const std::vector<Case> cases = {{120, true, " 120.0 ", {271, 201}},
                                   {120, false, " 120.0 ", {286, 175}},
                                   {90, true, " 90.0 ", {279, 171}}};
  for (const Case& k : cases) {
    platform::StartDrawingRecord();
    CornerAngleLabel({300, 150}, k.Angle, 0, k.Wide);
    const std::vector<platform::DrawingCall> texts = Texts(k.Text);
    ASSERT_EQ(texts.size(), 1u) << k.Angle << " " << k.Wide;
    EXPECT_EQ(At(texts[0]), k.Centre) << k.Angle << " " << k.Wide;
    // Ringed by a circle of half the text's width about the same centre.
    const std::vector<platform::DrawingCall> rings = Calls("Circle");
    ASSERT_EQ(rings.size(), 1u);
    SetScaledText();
    EXPECT_EQ(rings[0].Arguments, (std::vector<int>{k.Centre.first, k.Centre.second, platform::TextWidth(k.Text) / 2}));
  }
}

// A dimension line from (100, 100) to (160, 100) running at 0 degrees, level
// 1: both points move to the right of the direction (down the screen) by
// -TruncEps(sin -90 x 15) = -TruncEps(-15), and -15 + 0.0001 cut towards
// zero is -14: to y 114; the arrows' tips sit on them; "60" stands another
// 14 lower at the middle, (130, 128).
TEST_F(PictureLabelsTest, ADimensionLineStandsOneLevelOutWithItsArrowsOnTheEnds) {
  DimensionLine(0, {100, 100}, {160, 100}, 1, 60, 1);
  const std::vector<platform::DrawingCall> heads = Calls("FillPoly");
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(std::make_pair(heads[0].Arguments[0], heads[0].Arguments[1]), std::make_pair(100, 114));
  EXPECT_EQ(std::make_pair(heads[1].Arguments[0], heads[1].Arguments[1]), std::make_pair(160, 114));
  // The shafts, half the length each, meet in the middle.
  const std::vector<platform::DrawingCall> shafts = Calls("Line");
  ASSERT_EQ(shafts.size(), 2u);
  EXPECT_EQ(shafts[0].Arguments, (std::vector<int>{100, 114, 130, 114}));
  EXPECT_EQ(shafts[1].Arguments, (std::vector<int>{160, 114, 130, 114}));
  const std::vector<platform::DrawingCall> texts = Texts("60");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(At(texts[0]), std::make_pair(130, 128));
  // A value of 0 writes nothing; level -1 lies on the other side, 15 up.
  platform::StartDrawingRecord();
  DimensionLine(0, {100, 100}, {160, 100}, -1, 0.2, 1);
  EXPECT_TRUE(Calls("Text").empty());
  EXPECT_EQ(Calls("FillPoly")[0].Arguments[1], 85);
}

// A rectangle of 2000 x 1000 whose bottom side is split at a straight joint
// (five sides, the second corner 180 degrees): every angle labelled gives
// the four right angles and nothing at the joint; only the odd ones, none.
TEST_F(PictureLabelsTest, AStraightJointNeverGetsAnAngleAndSquareCornersOnlyWhenAskedFor) {
  PolygonShape shape;
  bool failed = false;
  NewShape(shape, 5, failed);
  ASSERT_FALSE(failed);
  const double lengths[5] = {1000, 1000, 1000, 2000, 1000};
  const double angles[5] = {90, 180, 90, 90, 90};
  for (int i = 0; i < 5; ++i) {
    shape.Sides[static_cast<std::size_t>(i)].Length = lengths[i];
    shape.Sides[static_cast<std::size_t>(i)].Angle = angles[i];
  }
  CalcShapePoints(shape, 0);
  MapShapeToRect(shape, 100, 50, 500, 250, 1);
  ShapeDimensions(shape, LabelAllAngles, MirroredShapeDirection(0), 1);
  EXPECT_EQ(Texts(" 90.0 ").size(), 4u);
  EXPECT_TRUE(Texts(" 180.0 ").empty());
  platform::StartDrawingRecord();
  ShapeDimensions(shape, LabelOddAngles | LabelSideNumbers, MirroredShapeDirection(0), 1);
  EXPECT_TRUE(Calls("Circle").empty());
  // The side numbers stand inside the outline, the dimension lines outside.
  for (int i = 1; i <= 5; ++i) {
    const std::vector<platform::DrawingCall> n = Texts(std::to_string(i));
    ASSERT_EQ(n.size(), 1u) << i;
    EXPECT_GT(n[0].Arguments[0], 100);
    EXPECT_LT(n[0].Arguments[0], 500);
    EXPECT_GT(n[0].Arguments[1], 50);
    EXPECT_LT(n[0].Arguments[1], 250);
  }
  platform::StartDrawingRecord();
  ShapeDimensions(shape, LabelDimensionLines, MirroredShapeDirection(0), 1);
  // The outline fills 100..500 across and 50..250 down; the 2000 side (side
  // 4, the bottom on the screen, running to the left) has its text two
  // steps of 14 below it, outside.
  const std::vector<platform::DrawingCall> longSide = Texts("2000");
  ASSERT_EQ(longSide.size(), 1u);
  EXPECT_EQ(At(longSide[0]), std::make_pair(300, 250 + 28));
  EXPECT_EQ(Texts("1000").size(), 4u);
  // With only the selected sides, a side whose flag is clear has none.
  shape.Sides[3].SideFlag = 0;
  platform::StartDrawingRecord();
  ShapeDimensions(shape, LabelDimensionLines | LabelSelectedSides, MirroredShapeDirection(0), 1);
  EXPECT_TRUE(Texts("2000").empty());
}

TEST_F(PictureLabelsTest, ChainDimensionsTakeTheLowestLevelThatIsFree) {
  // Fitting and apart (touching is apart): both on level 1; one overlapping
  // them: level 2; two whose texts are wider than their spans: a level each,
  // above those, as nothing may join them; one more that fits beside the
  // first two: level 1; the other side counts on its own.
  ChainList chains;
  AddChainDimension(chains, 0, 0, 100, 100, 20);
  AddChainDimension(chains, 0, 100, 200, 100, 20);
  AddChainDimension(chains, 0, 50, 150, 100, 20);
  AddChainDimension(chains, 0, 300, 310, 10, 30);
  AddChainDimension(chains, 0, 320, 330, 10, 30);
  AddChainDimension(chains, 0, 400, 500, 100, 20);
  AddChainDimension(chains, 1, 0, 1000, 1000, 20);
  std::vector<int> levels;
  for (const ChainDimension& d : chains.Items) levels.push_back(d.Level);
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 3, 4, 1, 1}));
  EXPECT_EQ(chains.Highest[0], 4);
  EXPECT_EQ(chains.Highest[1], 1);
}

TEST_F(PictureLabelsTest, AChainWithoutRoomBesideItsTextHasNoArrows) {
  SetScaledText();
  const int w = platform::TextWidth(ChainText(500));
  WindowBox box;
  box.LeftX = 100;
  box.RightX = 400;
  box.TopY = 100;
  box.BottomY = 200;
  struct Case {
    int Span;
    std::size_t Heads;
  };
  // The shaft is half the span less half the text: more than 4 pixels takes
  // a span of the text's width and 9 or 10 more.
  for (const Case& k : std::vector<Case>{{w + 8, 0}, {w + 10, 2}, {w - 5, 0}}) {
    ChainList chains;
    AddChainDimension(chains, 0, 100, 100 + k.Span, 500, w);
    platform::StartDrawingRecord();
    DrawChains(chains, false, box);
    EXPECT_EQ(Calls("FillPoly").size(), k.Heads) << k.Span - w;
    // Below the window: 4 + 12 per level under its bottom, the text 2
    // pixels above the line.
    const std::vector<platform::DrawingCall> t = Texts(ChainText(500));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Arguments[1], 200 + 4 + 12 * chains.Items[0].Level - 2);
  }
}

// A window 1000 x 1000 with columns of 100, 100 and 800 and rows of 100,
// 100 and 800, measured in the picture of 240 x 140 pixels: 14 pixels a
// narrow column, too narrow for "100  ". Below: the two narrow widths on
// levels 1 and 2, the wide one after them on 3; above, the whole width.
// Right: the rows the same, 3 levels; left: the whole height on 1. The left
// margin takes 2 columns a level of the left-hand chains, the right margin
// those of the right-hand chains.
TEST_F(PictureLabelsTest, AWindowPicturesMarginsCountTheLevelsOfItsOwnSides) {
  BoxList list;
  test::MakeGrid(list, {0, 100, 200, 1000}, {0, 100, 200, 1000});
  NumberBoxes(list);
  WindowSpec window;
  window.Width = 1000;
  window.Height = 1000;
  int top = 0, bottom = 0, left = 0, right = 0;
  SidePictureMargins(list, window, WindowChainsOverall | WindowChainsDivisions, top, bottom, left, right);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 3);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 6);
  // Without the divisions: the whole width above and the whole height at
  // the left only.
  top = bottom = left = right = 0;
  SidePictureMargins(list, window, WindowChainsOverall, top, bottom, left, right);
  EXPECT_EQ(std::vector<int>({top, bottom, left, right}), std::vector<int>({1, 0, 2, 0}));
  // Drawn: the two narrow widths 12 pixels apart under the window.
  platform::StartDrawingRecord();
  DrawSidePicture(list, 0, 0, 240, 140, window, WindowChainsOverall | WindowChainsDivisions, 1, 1);
  std::vector<int> ys;
  for (const platform::DrawingCall& c : Texts(ChainText(100)))
    if (c.Arguments[1] > 140) ys.push_back(c.Arguments[1]);
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_EQ(std::abs(ys[0] - ys[1]), 12);
  FreeListNodes(list);
}

// A window 1000 x 1000 under a raked head, level for 200 at the left at
// the top, falling to 400 down at the right (the boxes of MakeRakedPair).
// The slope runs 800 across and 400 down: atan(400 / 800) = 26.57 degrees,
// 894.4 long. Its inside angles: 90 at the left, 180 - 26.57 = 153.4 where
// the level part ends, 90 + 26.57 = 116.6 at the right. The heights: 1000
// at the left (side 1), 1000 - 400 = 600 at the right (side 0); the whole
// width below, as the head is raked. The angles take two lines more above.
TEST_F(PictureLabelsTest, ARakedHeadGetsItsLengthItsAnglesAndItsTwoHeights) {
  BoxList list;
  test::MakeRakedPair(list);
  WindowSpec window;
  window.Width = 1000;
  window.Height = 1000;
  window.HeadDropLeft = 0;
  window.HeadDropRight = 400;
  window.RakeWidth = 200;
  window.Raked = 1;
  window.FlatLeft = 1;
  const uint16_t flags = WindowChainsOverall | WindowHeadAngles;
  DrawSidePicture(list, 100, 60, 400, 300, window, flags, 1, 1);
  for (const char* t : {"894", " 90.0 ", " 153.4 ", " 116.6 ", "600  "}) EXPECT_EQ(Texts(t).size(), 1u) << t;
  EXPECT_EQ(Calls("Circle").size(), 3u);
  // Fitted into 300 x 240 pixels: 240 square, x 130 to 370, y 60 to 300.
  // The whole width stands below the window (300 + 4 + 12 - 2), the left
  // height at its left (130 - 12 - 3), the right height at its right (370 +
  // 12 - 3), each at the middle of its span.
  std::vector<std::pair<int, int>> thousands;
  for (const platform::DrawingCall& c : Texts("1000  ")) thousands.push_back(At(c));
  std::sort(thousands.begin(), thousands.end());
  EXPECT_EQ(thousands, (std::vector<std::pair<int, int>>{{115, 180}, {250, 314}}));
  ASSERT_EQ(Texts("600  ").size(), 1u);
  EXPECT_EQ(At(Texts("600  ")[0]).first, 379);
  int top = 0, bottom = 0, left = 0, right = 0;
  SidePictureMargins(list, window, flags, top, bottom, left, right);
  EXPECT_EQ(std::vector<int>({top, bottom, left, right}), std::vector<int>({2, 1, 2, 2}));
  FreeListNodes(list);
}

}  // namespace
}  // namespace kelvor
