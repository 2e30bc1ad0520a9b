// The opener symbols on a box 400 wide and 1200 high (left 0, top 0), the
// module at x 0 with its window's top at y 0, so that module-relative
// points are side-local ones; and the demo casement drawn on its own with
// its symbols.
#include "drawing/walls/opening_symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/walls/structure_walls.h"
#include "model/box_outlines.h"
#include "model/quick_setup.h"
#include "tests/drawing/wall_fixture.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

struct Segment {
  double X1, Y1, X2, Y2;
};

class OpeningSymbolsTest : public test::WallTest {
 public:
  WindowBox Box = test::WorkBox(0, 0, 400, 1200);

  void SetUp() override {
    WallTest::SetUp();
    C().ModuleX = 0;
    C().ModuleBase = 0;
  }
  void Draw(int16_t code) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    Box.OpenerCode = code;
    DrawOpeningSymbol(C(), Box);
  }
  // The model holds exactly these lines on the wall face.
  ::testing::AssertionResult HoldsExactly(const std::vector<Segment>& lines) const {
    for (const Segment& s : lines)
      if (!HasLine(s.X1, s.Y1, s.X2, s.Y2))
        return ::testing::AssertionFailure() << "no line " << s.X1 << "," << s.Y1 << " - " << s.X2 << "," << s.Y2;
    if (Model->Edges.size() != lines.size())
      return ::testing::AssertionFailure() << Model->Edges.size() << " edges for " << lines.size() << " lines";
    return ::testing::AssertionSuccess();
  }
  // The closed polygon through the points.
  static void AddRing(std::vector<Segment>& lines, const std::vector<std::pair<double, double>>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
      const auto& a = p[k];
      const auto& b = p[(k + 1) % p.size()];
      lines.push_back({a.first, a.second, b.first, b.second});
    }
  }
};

// The lines meeting at the middle of each side: bottom-middle (200, 1200),
// left-middle (0, 600), right-middle (400, 600), head-middle (200, 0).
const std::vector<Segment> ToLeftMiddle = {{400, 1200, 0, 600}, {0, 600, 400, 0}};
const std::vector<Segment> ToRightMiddle = {{0, 1200, 400, 600}, {400, 600, 0, 0}};
const std::vector<Segment> ToBottomMiddle = {{0, 0, 200, 1200}, {200, 1200, 400, 0}};

std::vector<Segment> Join(std::vector<Segment> a, const std::vector<Segment>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(OpeningSymbolsTest, EachCodeDrawsItsLinesAndCodesOutsideSevenToTwentyOneNone) {
  struct Case {
    int16_t Code;
    std::vector<Segment> Lines;
  };
  const std::vector<Case> cases = {
      {7, ToRightMiddle},
      {8, ToLeftMiddle},
      {9, {{0, 1200, 200, 0}, {200, 0, 400, 1200}}},
      {10, Join(ToBottomMiddle, ToRightMiddle)},
      {11, Join(ToBottomMiddle, ToLeftMiddle)},
      {17, ToBottomMiddle},
      // The diamond through the four middles; code 20's marks a sixth of
      // the width (400 / 6) in from the side corners, 21's a sixth of the
      // height (1200 / 6 = 200) in from the head and bottom corners.
      {20, {{200, 1200, 400, 600}, {400, 600, 200, 0}, {200, 1200, 0, 600}, {0, 600, 200, 0},
            {400, 600, 400 - 400.0 / 6, 600}, {0, 600, 400.0 / 6, 600}}},
      {21, {{200, 1200, 400, 600}, {400, 600, 200, 0}, {200, 1200, 0, 600}, {0, 600, 200, 0},
            {200, 0, 200, 200}, {200, 1200, 200, 1000}}},
      {0, {}}, {1, {}}, {6, {}}, {22, {}}, {-1, {}},
  };
  for (const Case& k : cases) {
    Draw(k.Code);
    EXPECT_TRUE(HoldsExactly(k.Lines)) << "code " << k.Code;
  }
}

// Code 16: a = 400 / 16 = 25; vm = 600; c = (1200 - 600) / 8 = 75 capped at
// a = 25. The octagon round (200, 600): (-a, -2c) = (175, 550), (225, 550),
// (2a, -c) = (250, 575), (250, 625), (225, 650), (175, 650), (150, 625),
// (150, 575).
TEST_F(OpeningSymbolsTest, CodeSixteenIsAnOctagonRoundTheMiddleCappedByTheWidth) {
  Draw(16);
  std::vector<Segment> ring;
  AddRing(ring, {{175, 550}, {225, 550}, {250, 575}, {250, 625}, {225, 650}, {175, 650}, {150, 625}, {150, 575}});
  EXPECT_TRUE(HoldsExactly(ring));
  // A flat box, 1600 wide and 400 high: a = 100, c = (400 - 200) / 8 = 25,
  // under the cap: squeezed into the height, (700, 150) to (900, 150).
  Box = test::WorkBox(0, 0, 1600, 400);
  Draw(16);
  EXPECT_TRUE(HasLine(700, 150, 900, 150));
  EXPECT_TRUE(HasLine(1000, 175, 1000, 225));
}

// Codes 12, 13, 18 and 19: vm = 1200 / 3 = 400, a = 400 / 32 = 12.5, c =
// (1200 - 400) / 8 = 100 capped at 2a = 25. The left ring from (-4a, -2c)
// = (150, 350); the right one its mirror; the bar's serifs from 5a to a
// (262.5 to 212.5) at 350 and 450, its stem at 3a = 237.5.
TEST_F(OpeningSymbolsTest, RingAndBarCodesDrawTheirSideLinesThenTheirGlyphs) {
  std::vector<Segment> left, right;
  AddRing(left, {{150, 350}, {175, 350}, {187.5, 375}, {187.5, 425}, {175, 450}, {150, 450}, {137.5, 425}, {137.5, 375}});
  AddRing(right, {{250, 350}, {225, 350}, {212.5, 375}, {212.5, 425}, {225, 450}, {250, 450}, {262.5, 425}, {262.5, 375}});
  const std::vector<Segment> bar = {{262.5, 350, 212.5, 350}, {237.5, 350, 237.5, 450}, {262.5, 450, 212.5, 450}};
  const struct {
    int16_t Code;
    std::vector<Segment> Lines;
  } cases[] = {
      {12, Join(Join(ToRightMiddle, left), right)},
      {13, Join(Join(ToLeftMiddle, left), right)},
      {18, Join(Join(ToRightMiddle, left), bar)},
      {19, Join(Join(ToLeftMiddle, left), bar)},
  };
  for (const auto& k : cases) {
    Draw(k.Code);
    EXPECT_TRUE(HoldsExactly(k.Lines)) << "code " << k.Code;
  }
}

// A raked box, its head at 200 on the left and 400 on the right: code 14
// centres on the left head, vm = (200 + 1200) / 2 = 700, a = 50, c =
// (1200 - 700) / 4 = 125 capped at 50: its shaft from (150, 650) to
// (250, 650), the head from (250, 650) to (225, 625) and (225, 675). Code
// 15 on the right head, vm = 800: shaft (150, 750) to (250, 750), head
// from (150, 750). The side lines of code 7 run to the middle of the
// rake's right part, (1200 + 400) / 2 = 800, and back to the left head.
TEST_F(OpeningSymbolsTest, OnARakedBoxTheArrowsCentreOnTheirOwnHeadLevels) {
  Box.Raked = 1;
  Box.Work.HeadYLeft = 200;
  Box.Work.HeadYRight = 400;
  Draw(14);
  EXPECT_TRUE(HoldsExactly({{150, 650, 250, 650},
                            {250, 650, 225, 625},
                            {250, 650, 225, 675},
                            {150, 700, 250, 800},
                            {150, 800, 250, 700}}));
  Draw(15);
  EXPECT_TRUE(HasLine(150, 750, 250, 750));
  EXPECT_TRUE(HasLine(150, 750, 175, 725));
  EXPECT_TRUE(HasLine(150, 750, 175, 775));
  Draw(7);
  EXPECT_TRUE(HoldsExactly({{0, 1200, 400, 800}, {400, 800, 0, 200}}));
  // Code 9 meets at the head's middle: halfway up the rake, 300.
  Draw(9);
  EXPECT_TRUE(HasLine(0, 1200, 200, 300));
}

TEST_F(OpeningSymbolsTest, TheHeadFollowsTheRakeAndItsFlatPart) {
  Box.Raked = 1;
  Box.Work.HeadYLeft = 200;
  Box.Work.HeadYRight = 400;
  Box.Work.RakeWidth = 100;
  EXPECT_DOUBLE_EQ(HeadLevelAt(Box, 200), 300);
  Box.FlatLeft = 1;  // level from 0 to 100, then 200 to 400 over 100 to 400
  EXPECT_DOUBLE_EQ(HeadLevelAt(Box, 50), 200);
  EXPECT_DOUBLE_EQ(HeadLevelAt(Box, 250), 300);
  Box.FlatLeft = 0;
  Box.FlatRight = 1;  // 200 to 400 over 0 to 300, then level
  EXPECT_DOUBLE_EQ(HeadLevelAt(Box, 150), 300);
  EXPECT_DOUBLE_EQ(HeadLevelAt(Box, 350), 400);
  Box.Raked = 0;
  EXPECT_DOUBLE_EQ(HeadLevelAt(Box, 350), 0);
}

// With the side drawn in depth, the symbol stays on the outer face, and
// the side's draw-back switch is left as it was.
TEST_F(OpeningSymbolsTest, NoSymbolOnTheInnerFace) {
  C().DrawBack = true;
  Draw(12);
  EXPECT_TRUE(C().DrawBack);
  ASSERT_FALSE(Model->Vertices.empty());
  for (const ModelVertex& v : Model->Vertices) EXPECT_NEAR(v.Z, 0, 1e-9);
}

// The demo casement on its own with its left sash (code 7) made internal:
// the right sash (8), not internal, gets its symbol on its glass before
// its frame's opening is drawn; the internal one on its sash outline after
// that outline. Module-relative points are side-local: the window stands
// at module x 0 with its top at the datum less 1200 and the sill, y 0.
TEST_F(OpeningSymbolsTest, AnInternalBoxGetsItsSymbolAfterItsSash) {
  StructureTable.DesignMode = 1;
  Side.ModuleCount = 1;
  Side.Modules[0] = std::make_unique<Module>();
  Module& m = *Side.Modules[0];
  test::SetUpDemoCasement(m.Boxes, m.Window, 1);
  SetBoxesQuick(m.Boxes, m.Window);
  WindowBox& left = m.Boxes.Nodes.front();
  WindowBox& right = *std::next(m.Boxes.Nodes.begin());
  ASSERT_EQ(left.OpenerCode, 7);
  ASSERT_EQ(right.OpenerCode, 8);
  left.Internal = 1;
  DrawingToggles toggles{};
  toggles[2] = toggles[3] = 1;
  DrawSingleWindow(Side, toggles, WindowDrawingSettings{}, Model, Failed);
  ASSERT_FALSE(Failed);
  ASSERT_DOUBLE_EQ(ModelBuild.HeightDatum, 1230);
  // The creation numbers of the symbol's first line, from the bottom
  // corner at X0 to the middle of the other side, and of the outline's
  // bottom edge.
  auto serials = [&](const WorkingOutline& w, double x0, double x1) {
    auto serial = [&](double xa, double ya, double xb, double yb) -> int64_t {
      const std::vector<const ModelEdge*> e = EdgesBetween(xa, ya, 0, xb, yb, 0);
      return e.empty() ? -1 : e.front()->Serial;
    };
    return std::pair{serial(x0, w.BottomY, x1, (w.TopY + w.BottomY) / 2),
                     serial(w.LeftX, w.BottomY, w.RightX, w.BottomY)};
  };
  WindowBox sash = left;
  CalcBoxSashSize(sash);
  const auto [symbol, outline] = serials(sash.Work, sash.Work.LeftX, sash.Work.RightX);
  ASSERT_GT(symbol, 0);
  ASSERT_GT(outline, 0);
  EXPECT_GT(symbol, outline);
  WindowBox glass = right;
  CalcBoxInnerSize(glass);
  const auto [before, opening] = serials(glass.Work, glass.Work.RightX, glass.Work.LeftX);
  ASSERT_GT(before, 0);
  ASSERT_GT(opening, 0);
  EXPECT_LT(before, opening);
}

}  // namespace
}  // namespace kelvor
