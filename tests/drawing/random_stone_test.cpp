// Random-stone panels: the grid's size from the brick, the stones laid from
// the fixed seed, the joints drawn along their upper and right sides, and a
// stone wall run drawn through the real wall run (see wall_fixture.h: a
// height h above level 0 is side-local y = 2000 - h).
#include "drawing/walls/random_stone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "drawing/walls/wall_lines.h"
#include "drawing/walls/wall_runs.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/drawing/wall_fixture.h"

namespace kelvor {
namespace {

using test::DemoBrick;

constexpr double Datum = 2000;

struct Joint {
  double X1, Y1, X2, Y2;
};

class RandomStoneTest : public test::WallTest {
 public:
  StoneGrid Grid;
  void TearDown() override {
    FreeStoneGrid(Grid);
    platform::SetHeapBudget(-1);
    WallTest::TearDown();
  }
  SetupRecord& Brick() { return *TableRecord(SetupTables.Bricks, DemoBrick); }
  void SetBrick(int32_t length, int32_t height, int32_t joint1, int32_t joint2) {
    SetInt16Field(Brick(), BrickRec::OuterLength, length);
    SetInt16Field(Brick(), BrickRec::OuterHeight, height);
    SetInt16Field(Brick(), BrickRec::Joint1, joint1);
    SetInt16Field(Brick(), BrickRec::Joint2, joint2);
  }
  std::vector<Joint> Joints() const {
    std::vector<Joint> joints;
    DrawStoneGrid(Grid, [&](double x1, double y1, double x2, double y2) { joints.push_back({x1, y1, x2, y2}); });
    return joints;
  }
  // The joint lines of the model, each as its two ends rounded to 0.01.
  std::set<std::vector<long>> ModelJoints() const {
    std::set<std::vector<long>> lines;
    auto r = [](double v) { return std::lround(v * 100); };
    for (const ModelEdge& e : Model->Edges)
      if (e.Pen == JointPen) {
        std::vector<long> a{r(e.A->X), r(e.A->Y), r(e.A->Z)}, b{r(e.B->X), r(e.B->Y), r(e.B->Z)};
        if (b < a) std::swap(a, b);
        a.insert(a.end(), b.begin(), b.end());
        lines.insert(a);
      }
    return lines;
  }
};

// The stones of a filled grid, read back from the cell codes: each is the
// rectangle from a cell with its lower and left sides set, right to the
// cell with the right side and up to the one with the upper side. The grid
// is sound when the rectangles cover every cell exactly once, each stone is
// 1 to 4 cells long and 1 to 3 high and no higher than long, and every
// cell's code is the one its place in its stone gives.
struct Stone {
  int32_t C, R, W, H;  // W by H cells from (C, R)
};
::testing::AssertionResult ReadStones(const StoneGrid& g, std::vector<Stone>& stones) {
  const int32_t cols = g.ColumnCount, rows = g.RowCount;
  std::vector<int> owner(static_cast<std::size_t>(cols * rows), -1);
  auto at = [&](int32_t c, int32_t r) -> int& { return owner[static_cast<std::size_t>((r - 1) * cols + c - 1)]; };
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= cols; ++c) {
      const uint8_t code = GetStoneCell(g, c, r);
      if (code == 0) return ::testing::AssertionFailure() << "cell " << c << "," << r << " is free";
      if (at(c, r) >= 0) continue;
      if ((code & (StoneLowerSide | StoneLeftSide)) != (StoneLowerSide | StoneLeftSide) || code == StoneInnerCell)
        return ::testing::AssertionFailure() << "cell " << c << "," << r << " starts no stone: " << int(code);
      int32_t w = 1;
      while (!(GetStoneCell(g, c + w - 1, r) & StoneRightSide)) {
        if (c + w > cols) return ::testing::AssertionFailure() << "stone at " << c << "," << r << " leaves the grid";
        ++w;
      }
      int32_t h = 1;
      while (!(GetStoneCell(g, c, r + h - 1) & StoneUpperSide)) {
        if (r + h > rows) return ::testing::AssertionFailure() << "stone at " << c << "," << r << " leaves the grid";
        ++h;
      }
      if (w > 4 || h > 3 || h > w)
        return ::testing::AssertionFailure() << "stone at " << c << "," << r << " is " << w << " x " << h;
      for (int32_t i = 0; i < w; ++i)
        for (int32_t j = 0; j < h; ++j) {
          uint8_t want = 0;
          if (j == 0) want |= StoneLowerSide;
          if (j == h - 1) want |= StoneUpperSide;
          if (i == 0) want |= StoneLeftSide;
          if (i == w - 1) want |= StoneRightSide;
          if (!want) want = StoneInnerCell;
          if (at(c + i, r + j) >= 0 || GetStoneCell(g, c + i, r + j) != want)
            return ::testing::AssertionFailure() << "stone at " << c << "," << r << " overlaps at " << c + i << ","
                                                 << r + j;
          at(c + i, r + j) = static_cast<int>(stones.size());
        }
      stones.push_back({c, r, w, h});
    }
  return ::testing::AssertionSuccess();
}

// Joint 10, cell 215 + 10 = 225 and 65 + 10 = 75: 1000 / 225 = 4.44 gives
// 4 columns of 250, 600 / 75 = 8 rows of 75. A brick side below 20 makes a
// cell of 20 + joint: 1000 / 30 = 33.3 columns, 600 / 30 = 20 rows. A panel
// shorter than half a cell (100 < 112.5, 30 < 37.5) still has one column
// and one row. A joint that makes the cell 0 or less gives one of each.
TEST_F(RandomStoneTest, TheGridIsSizedFromTheBrickAndItsJoints) {
  struct Case {
    double Length, Height;
    int32_t BrickLength, BrickHeight, Joint1, Joint2;
    int16_t Columns, Rows;
    double CellWidth, CellHeight;
  };
  const Case cases[] = {
      {1000, 600, 215, 65, 10, 10, 4, 8, 250, 75},
      {1000, 600, 0, 65, 10, 10, 33, 8, 1000.0 / 33, 75},
      {1000, 600, 215, 0, 10, 10, 4, 20, 250, 30},
      {100, 30, 215, 65, 10, 10, 1, 1, 100, 30},
      {1000, 600, 0, 0, -20, -20, 1, 1, 1000, 600},   // cells of 20 - 20 = 0
      {1000, 600, 10, 15, -40, -30, 1, 1, 1000, 600},  // cells of 20 - 35 = -15
      {1000, 600, 215, 65, 15, 5, 4, 8, 250, 75},     // joint (15 + 5) / 2 = 10
  };
  for (const Case& k : cases) {
    SetBrick(k.BrickLength, k.BrickHeight, k.Joint1, k.Joint2);
    InitStoneGrid(Grid, k.Length, k.Height, Brick(), Failed);
    ASSERT_FALSE(Failed);
    EXPECT_EQ(Grid.ColumnCount, k.Columns) << k.Length << " " << k.BrickLength << " " << k.Joint1;
    EXPECT_EQ(Grid.RowCount, k.Rows) << k.Height << " " << k.BrickHeight << " " << k.Joint1;
    EXPECT_NEAR(Grid.CellWidth, k.CellWidth, 1e-9);
    EXPECT_NEAR(Grid.CellHeight, k.CellHeight, 1e-9);
    EXPECT_EQ(Grid.Seed, 305419896u);
    // Every cell free; outside the grid 16.
    EXPECT_EQ(GetStoneCell(Grid, 1, 1), 0);
    EXPECT_EQ(GetStoneCell(Grid, k.Columns, k.Rows), 0);
    EXPECT_EQ(GetStoneCell(Grid, 0, 1), StoneInnerCell);
    EXPECT_EQ(GetStoneCell(Grid, k.Columns + 1, 1), StoneInnerCell);
    EXPECT_EQ(GetStoneCell(Grid, 1, k.Rows + 1), StoneInnerCell);
    SetStoneCell(Grid, k.Columns + 1, 1, 5);
    EXPECT_EQ(GetStoneCell(Grid, k.Columns + 1, 1), StoneInnerCell);
  }
}

// The generator from seed 305419896: 305419896 x 134775813 + 1 mod 2^32 =
// 3411775577, and 3411775577 x 3 div 2^32 = 2, so w = 3; then 2046801342,
// x 3 div 2^32 = 1, so h = 1. The first stone takes columns 1 to 4 and
// rows 1 and 2 of the 4 x 8 demo panel: corner codes 12, 6, 9 and 3,
// lower edge 4 and upper edge 1 between. Its joint along its top runs the
// panel's width at 150; none lies at 75 across it; its right side is the
// panel's right edge.
TEST_F(RandomStoneTest, TheFirstStoneIsTheOneTheSeedGives) {
  InitStoneGrid(Grid, 1000, 600, Brick(), Failed);
  FillStoneGrid(Grid);
  const uint8_t first[4][2] = {{12, 9}, {4, 1}, {4, 1}, {6, 3}};
  for (int32_t c = 1; c <= 4; ++c)
    for (int32_t r = 1; r <= 2; ++r) EXPECT_EQ(GetStoneCell(Grid, c, r), first[c - 1][r - 1]) << c << "," << r;
  const std::vector<Joint> joints = Joints();
  auto has = [&](double x1, double y1, double x2, double y2) {
    return std::any_of(joints.begin(), joints.end(), [&](const Joint& j) {
      return std::fabs(j.X1 - x1) < 1e-9 && std::fabs(j.Y1 - y1) < 1e-9 && std::fabs(j.X2 - x2) < 1e-9 &&
             std::fabs(j.Y2 - y2) < 1e-9;
    });
  };
  EXPECT_TRUE(has(0, 150, 1000, 150));
  EXPECT_TRUE(has(1000, 0, 1000, 150) || std::any_of(joints.begin(), joints.end(), [](const Joint& j) {
                return j.X1 == 1000 && j.Y1 == 0 && j.Y2 >= 150;
              }));
  for (const Joint& j : joints) EXPECT_FALSE(j.Y1 == 75 && j.Y2 == 75) << j.X1 << " " << j.X2;
  // The panel's top: every top cell has its upper side, one joint along it.
  EXPECT_TRUE(has(0, 600, 1000, 600));
}

// Over 500 panels of random sizes every cell is covered by exactly one
// stone inside the grid, and the joints drawn are exactly the upper and
// right sides of the stones, as unit steps of the grid: runs that reach the
// last column or row are drawn too.
TEST_F(RandomStoneTest, StonesNeverOverlapOrLeaveTheGridAndTheirJointsAreTheirUpperAndRightSides) {
  std::mt19937 random(43);
  std::uniform_real_distribution<double> length(1, 6000), height(1, 1500);
  for (int n = 0; n < 500; ++n) {
    const double l = length(random), h = height(random);
    InitStoneGrid(Grid, l, h, Brick(), Failed);
    ASSERT_FALSE(Failed);
    FillStoneGrid(Grid);
    std::vector<Stone> stones;
    ASSERT_TRUE(ReadStones(Grid, stones)) << l << " x " << h;
    // Unit sides: (kind, c, r), kind 0 the upper side of cell (c, r), 1 its
    // right side.
    std::set<std::tuple<int, int32_t, int32_t>> want, drawn;
    for (const Stone& s : stones) {
      for (int32_t i = 0; i < s.W; ++i) want.insert({0, s.C + i, s.R + s.H - 1});
      for (int32_t j = 0; j < s.H; ++j) want.insert({1, s.C + s.W - 1, s.R + j});
    }
    const double cw = Grid.CellWidth, ch = Grid.CellHeight;
    for (const Joint& j : Joints()) {
      if (j.Y1 == j.Y2) {
        const int32_t r = static_cast<int32_t>(std::lround(j.Y1 / ch));
        for (int32_t c = static_cast<int32_t>(std::lround(j.X1 / cw)) + 1; c <= std::lround(j.X2 / cw); ++c)
          EXPECT_TRUE(drawn.insert({0, c, r}).second) << "drawn twice";
      } else {
        ASSERT_EQ(j.X1, j.X2);
        const int32_t c = static_cast<int32_t>(std::lround(j.X1 / cw));
        for (int32_t r = static_cast<int32_t>(std::lround(j.Y1 / ch)) + 1; r <= std::lround(j.Y2 / ch); ++r)
          EXPECT_TRUE(drawn.insert({1, c, r}).second) << "drawn twice";
      }
    }
    ASSERT_EQ(drawn, want) << l << " x " << h;
    FreeStoneGrid(Grid);
  }
}

// A stone wall run: its joints on the wall face in pen 2, the same on
// every drawing; and the run's top drawn by the wall run as before.
TEST_F(RandomStoneTest, AStoneWallRunDrawsTheSameJointsEveryTime) {
  ModelBuild.GroupBase = 1;
  C().Toggles[4] = 1;
  SetFlagField(Brick(), BrickRec::RandomStone, true);
  std::set<std::vector<long>> first;
  for (int pass = 0; pass < 2; ++pass) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    C().WallRunStartX = C().WallRunEndX = 0;
    C().WallRunHeight = 0;
    C().WallRunBrick = 0;
    C().ModuleX = 0;
    AddModuleToWallRun(C(), DemoBrick, 600, 0, 1000);
    C().ModuleX = 1000;
    AddModuleToWallRun(C(), 0, 0, 0, 0);
    ASSERT_FALSE(Failed);
    const std::set<std::vector<long>> joints = ModelJoints();
    // The stone's joint at 150 across the run, no course joint at 75.
    EXPECT_TRUE(HasLine(0, Datum - 150, 1000, Datum - 150));
    EXPECT_FALSE(HasLine(0, Datum - 75, 1000, Datum - 75));
    EXPECT_TRUE(HasLine(0, Datum - 600, 1000, Datum - 600));
    EXPECT_FALSE(joints.empty());
    if (pass == 0)
      first = joints;
    else
      EXPECT_EQ(joints, first);
  }
}

// With the table refused by the heap, the stones draw no line and the
// drawing's failed flag is set.
TEST_F(RandomStoneTest, ATableRefusedByTheHeapDrawsNoStonesAndSetsFailed) {
  SetFlagField(Brick(), BrickRec::RandomStone, true);
  C().WallRunStartX = 0;
  C().WallRunEndX = 1000;
  C().WallRunHeight = 600;
  C().WallRunBrick = DemoBrick;
  const std::size_t edges = Model->Edges.size();
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + 8);  // the table needs 16
  DrawRandomStone(C());
  platform::SetHeapBudget(-1);
  EXPECT_TRUE(Failed);
  EXPECT_EQ(Model->Edges.size(), edges);
  // Enough for the table but not for every column: the grid is freed whole.
  Failed = false;
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + 16 + 8 + 4);
  InitStoneGrid(Grid, 1000, 600, Brick(), Failed);
  platform::SetHeapBudget(-1);
  EXPECT_TRUE(Failed);
  FreeStoneGrid(Grid);
  EXPECT_TRUE(Grid.Columns.empty());
}

}  // namespace
}  // namespace kelvor
