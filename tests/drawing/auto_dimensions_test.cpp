#include "drawing/auto_dimensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/hidden_lines.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "tests/drawing/drawing_fixture.h"

namespace kelvor {
namespace {

using Segment = std::tuple<int32_t, int32_t, int32_t, int32_t>;

struct AutoDimensionsTest : test::DrawingTest {
  WindowDrawingSettings Settings{};
  std::size_t Drawn = 0;  // entities of the drawing before the dimensions

  void SetUp() override {
    test::DrawingTest::SetUp();
    // Text height 30, character width 20, chain offset 50, overall offset
    // 40 millimetres: at scale 1, U = 30 / 3 = 10, CW = 20, W1 = 50, W2 = 40.
    FixedBlocks.Misc.SnapPlot.Values = {30, 20, 50, 40};
  }
  void Line(double x1, double y1, double x2, double y2, bool marked = true) {
    AddDisplayEntity(HiddenLine.MainDisplayList, x1, y1, x2, y2, 1, marked, 0, "");
    ++Drawn;
  }
  void On(std::initializer_list<int> bytes) {
    for (int b : bytes) Settings[b] = 1;
  }
  void Annotate() { AnnotateDrawing(1, Settings); }
  // What the dimensions added: the entities before the drawing's own.
  std::vector<DisplayListEntity> Added() const {
    const auto& all = HiddenLine.MainDisplayList->Entities;
    return {all.begin(), std::prev(all.end(), static_cast<long>(Drawn))};
  }
  std::vector<Segment> Lines() const {
    std::vector<Segment> out;
    for (const auto& e : Added())
      if (e.Text.empty()) out.emplace_back(e.X1, e.Y1, e.X2, e.Y2);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::pair<std::string, Segment>> Texts() const {
    std::vector<std::pair<std::string, Segment>> out;
    for (const auto& e : Added())
      if (!e.Text.empty()) out.push_back({e.Text, {e.X1, e.Y1, e.X2, e.Y2}});
    std::sort(out.begin(), out.end());
    return out;
  }
  bool HasLine(Segment s) const {
    auto l = Lines();
    return std::find(l.begin(), l.end(), s) != l.end();
  }
  // Lines lying on the horizontal Y or the vertical X.
  int LinesAtY(int32_t y) const {
    int n = 0;
    for (auto [x1, y1, x2, y2] : Lines()) n += y1 == y && y2 == y && x1 != x2;
    return n;
  }
  int LinesAtX(int32_t x) const {
    int n = 0;
    for (auto [x1, y1, x2, y2] : Lines()) n += x1 == x && x2 == x && y1 != y2;
    return n;
  }
  void Rectangle() {
    Line(0, 0, 3000, 0);
    Line(3000, 0, 3000, 2000);
    Line(3000, 2000, 0, 2000);
    Line(0, 2000, 0, 0);
  }
};

TEST_F(AutoDimensionsTest, RectangleGetsOneChainAtLeastXAndOneAtGreatestY) {
  Rectangle();
  Annotate();
  // Vertical chain at x = 0 - W1 = -50, 0 to 2000. "2000" is 4 x 20 = 80
  // wide, centred on (-50, 1000): box -90..-10, 985..1015; grown by U:
  // 975..1025, so the line is cut to 0-975 and 1025-2000.
  // Horizontal chain at y = 2000 + W1 = 2050, 0 to 3000: box 1460..1540,
  // 2035..2065; grown 1450..1550; cut to 0-1450 and 1550-3000.
  EXPECT_EQ(Texts(), (std::vector<std::pair<std::string, Segment>>{{"2000", {-90, 985, -10, 1015}},
                                                                   {"3000", {1460, 2035, 1540, 2065}}}));
  EXPECT_TRUE(HasLine({-50, 0, -50, 975}));
  EXPECT_TRUE(HasLine({-50, 1025, -50, 2000}));
  EXPECT_TRUE(HasLine({0, 2050, 1450, 2050}));
  EXPECT_TRUE(HasLine({1550, 2050, 3000, 2050}));
  // Ticks 6U = 60 long, square to the line at each end.
  EXPECT_TRUE(HasLine({-80, 0, -20, 0}));
  EXPECT_TRUE(HasLine({0, 2080, 0, 2020}));
  // Arrowheads of the vertical chain's low end: A1 = (-50, 10), barbs
  // (-50 -+ 2/3 x 10, 10).
  EXPECT_TRUE(HasLine({-57, 10, -50, 0}));
  EXPECT_TRUE(HasLine({-50, 0, -43, 10}));
  // No chain at greatest x or least y, no overall dimension further out.
  EXPECT_EQ(LinesAtX(3050), 0);
  EXPECT_EQ(LinesAtY(-50), 0);
  EXPECT_EQ(LinesAtX(-90), 0);
  EXPECT_EQ(LinesAtY(2090), 0);
  // Per dimension: the line cut in two, two ticks, four arrowheads, a text.
  EXPECT_EQ(Added().size(), 2u * 9u);
}

TEST_F(AutoDimensionsTest, MarkedMiddleLineSplitsTheTopChainAndAddsTheOverallDimension) {
  Rectangle();
  Line(1500, 0, 1500, 2000);
  Annotate();
  // The top chain 0-1500-3000 at y = 2050, the overall line at 2050 + W2 =
  // 2090 from 0 to 3000 ("3000" box 1460..1540, cut at 1450 and 1550).
  EXPECT_EQ(Texts(), (std::vector<std::pair<std::string, Segment>>{{"1500", {710, 2035, 790, 2065}},
                                                                   {"1500", {2210, 2035, 2290, 2065}},
                                                                   {"2000", {-90, 985, -10, 1015}},
                                                                   {"3000", {1460, 2075, 1540, 2105}}}));
  EXPECT_TRUE(HasLine({0, 2090, 1450, 2090}));
  EXPECT_TRUE(HasLine({1550, 2090, 3000, 2090}));
  // B equals A: nothing at least y; C has one segment: no vertical overall.
  EXPECT_EQ(LinesAtY(-50), 0);
  EXPECT_EQ(LinesAtX(-90), 0);
}

TEST_F(AutoDimensionsTest, SwitchesMoveAndDropTheChains) {
  // S1 and S4: the chains go to greatest x and least y, no overall lines.
  Rectangle();
  Line(1500, 0, 1500, 2000);
  On({1, 4});
  Annotate();
  EXPECT_EQ(LinesAtX(-50), 0);
  EXPECT_EQ(LinesAtY(2050), 0);
  EXPECT_EQ(LinesAtY(2090), 0);
  // One vertical dimension at x = 3050 and the two of B (0, 1500, 3000) at
  // y = -50, each cut in two around its text.
  EXPECT_EQ(LinesAtX(3050), 2);
  EXPECT_EQ(LinesAtY(-50), 4);
}

TEST_F(AutoDimensionsTest, NoMarkedLineWithS0DoesNothing) {
  Line(0, 0, 1000, 0, false);
  On({0});
  Annotate();
  EXPECT_TRUE(Added().empty());
  // An empty drawing stays empty.
  FreeDisplayList(HiddenLine.MainDisplayList);
  Drawn = 0;
  Annotate();
  EXPECT_EQ(HiddenLine.MainDisplayList, nullptr);
}

// A marked horizontal line at y = -50 alone, labelled with S0, S5 and S12:
// no other line, so its dimension goes W1 = 50 to the positive side, onto
// y = 0, and no chains are drawn.
struct LabelCase {
  int32_t Length;
  std::vector<std::pair<std::string, Segment>> Texts;
  std::vector<Segment> Lines;
};

TEST_F(AutoDimensionsTest, HorizontalDimensionTextAndRoom) {
  const std::vector<LabelCase> cases = {
      // "1000" 80 wide: box 460..540; grown 450..550. Arrow points at
      // (10, 0) and (990, 0), barbs 2/3 x 10 = 6.67 either side.
      {1000,
       {{"1000", {460, -15, 540, 15}}},
       {{0, 0, 10, -7}, {0, 0, 450, 0}, {0, 30, 0, -30}, {10, 7, 0, 0},
        {550, 0, 1000, 0}, {990, 7, 1000, 0}, {1000, 0, 990, -7}, {1000, 30, 1000, -30}}},
      // "60" 40 wide fits (box 10..50, x1 = 0 left of 10), but the grown
      // box starts at 0, left of the arrow point 10: the line goes, the
      // text and the ticks stay, no arrowheads.
      {60, {{"60", {10, -15, 50, 15}}}, {{0, 30, 0, -30}, {60, 30, 60, -30}}},
      // "30" 40 wide is wider than the line (box from -5): no text, the
      // line keeps its ticks.
      {30, {}, {{0, 0, 30, 0}, {0, 30, 0, -30}, {30, 30, 30, -30}}},
      // Length 1: removed, nothing added.
      {1, {}, {}},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.Length);
    FreeDisplayList(HiddenLine.MainDisplayList);
    Drawn = 0;
    Settings = {};
    On({0, 5, 12});
    Line(0, -50, c.Length, -50);
    Annotate();
    EXPECT_EQ(Texts(), c.Texts);
    auto expected = c.Lines;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Lines(), expected);
  }
}

TEST_F(AutoDimensionsTest, CollinearDimensionLinesAreRedivided) {
  // Two marked lines 0-1000 and 500-1500 at y = -50 each see the other at
  // distance 0: both dimensions land on y = 0 and overlap. The union is
  // cut into 0-500, 500-1000 and 1000-1500, each "500" (60 wide) centred
  // on its stretch.
  On({0, 5, 12});
  Line(0, -50, 1000, -50);
  Line(500, -50, 1500, -50);
  Annotate();
  EXPECT_EQ(Texts(), (std::vector<std::pair<std::string, Segment>>{{"500", {220, -15, 280, 15}},
                                                                   {"500", {720, -15, 780, 15}},
                                                                   {"500", {1220, -15, 1280, 15}}}));
  // Cut around the texts (grown boxes 210..290, 710..790, 1210..1290).
  EXPECT_TRUE(HasLine({0, 0, 210, 0}));
  EXPECT_TRUE(HasLine({290, 0, 500, 0}));
  EXPECT_TRUE(HasLine({500, 0, 710, 0}));
  EXPECT_TRUE(HasLine({1290, 0, 1500, 0}));
}

TEST_F(AutoDimensionsTest, LabelGoesToTheSideWithLessInTheWay) {
  // A marked vertical 0..1000 at x = 1000; unmarked lines 300 to its left
  // and 100 to its right, over its whole span. |low| = 300 is not below
  // high = 100, so the dimension goes right at 100 + W1 = 150.
  On({0, 5, 12});
  Line(1000, 0, 1000, 1000);
  Line(700, 0, 700, 1000, false);
  Line(1100, 0, 1100, 1000, false);
  Annotate();
  // "1000" 80 wide centred on (1150, 500): box 1110..1190, 485..515; the
  // line is cut at 475 and 525.
  EXPECT_EQ(Texts(), (std::vector<std::pair<std::string, Segment>>{{"1000", {1110, 485, 1190, 515}}}));
  EXPECT_TRUE(HasLine({1150, 0, 1150, 475}));
  EXPECT_TRUE(HasLine({1150, 525, 1150, 1000}));

  // With the nearer line on the left it goes left, W1 beyond it.
  FreeDisplayList(HiddenLine.MainDisplayList);
  Drawn = 0;
  Line(1000, 0, 1000, 1000);
  Line(900, 200, 900, 800, false);
  Line(1400, -500, 1400, 1500, false);  // clipped to the span: 400 both ends
  Annotate();
  EXPECT_EQ(LinesAtX(850), 2);
}

TEST_F(AutoDimensionsTest, MemoryRunningShortStopsTheDimensionsAndKeepsTheDrawing) {
  // The list goes to its scratch file part way through: the run stops
  // there, and the drawing's own lines are all still in the list.
  Rectangle();
  Line(1500, 0, 1500, 2000);
  LeaveFree(DisplaySpillThreshold + 600);
  Annotate();
  ASSERT_TRUE(HiddenLine.MainDisplayList->Spilled);
  platform::SetHeapBudget(-1);
  bool failed = true;
  ReloadDisplayList(HiddenLine.MainDisplayList, failed);
  ASSERT_FALSE(failed);
  const auto& all = HiddenLine.MainDisplayList->Entities;
  std::vector<Segment> own;
  for (const auto& e : all)
    if (e.SecondStyle) own.emplace_back(e.X1, e.Y1, e.X2, e.Y2);
  std::sort(own.begin(), own.end());
  EXPECT_EQ(own, (std::vector<Segment>{{0, 0, 3000, 0},
                                       {0, 2000, 0, 0},
                                       {1500, 0, 1500, 2000},
                                       {3000, 0, 3000, 2000},
                                       {3000, 2000, 0, 2000}}));
  EXPECT_LT(all.size(), 5u + 4u * 9u);
}

TEST(CrossesDimensionLineTest, InteriorsEndsAndCorners) {
  auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DisplayListEntity e;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Pen = 1;
    return e;
  };
  DisplayListEntity v = line(500, 0, 500, 1000), h = line(0, 500, 1000, 500);
  struct Case {
    DisplayListEntity E, F;
    bool Crossed;
  };
  const Case cases[] = {
      {v, h, true},   // through each other's interiors: whichever is kept,
      {h, v, true},   // the other goes
      {v, line(500, 200, 1000, 200), false},  // F's end on V's interior: V is not kept over it
      {line(500, 200, 1000, 200), v, true},   // ... but removed when F is kept
      {v, line(500, 1000, 900, 1000), false},  // meeting at ends only
      {line(500, 1000, 900, 1000), v, false},
      {v, line(0, 1500, 1000, 1500), false},   // beyond V's end
      {v, line(0, 1000, 1000, 1000), true},    // through V's end
      {line(0, 0, 1000, 1000), h, false},      // an oblique line is never crossed
  };
  for (const Case& c : cases) EXPECT_EQ(CrossesDimensionLine(c.E, c.F), c.Crossed);
}

}  // namespace
}  // namespace kelvor
