#include "drawing/walls/random_stone.h"

#include <cmath>

#include "drawing/walls/wall_lines.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// A brick side shorter than this makes a cell of this size.
constexpr int32_t LeastStoneSize = 20;
// Counts are 16-bit: a cell a fraction of a millimetre long (a joint of
// -19.5 on a brick side below 20) is held to this many.
constexpr double MostCells = 32767;
// The table holds one 4-byte pointer per column.
constexpr int64_t ColumnPointerBytes = 4;

// Length / cell rounded half away from zero, at least 1: a cell of 0 or
// less (a negative joint from the setup) gives one.
int16_t CellCount(double length, double cell) {
  if (cell <= 0) return 1;
  const double n = std::round(length / cell);
  if (!(n >= 1)) return 1;
  return static_cast<int16_t>(n > MostCells ? MostCells : n);
}

// The run-time library's generator: the seed advanced, then a number from 0
// to n - 1.
int32_t NextRandom(StoneGrid& g, int32_t n) {
  g.Seed = g.Seed * 134775813u + 1u;
  return static_cast<int32_t>((static_cast<uint64_t>(g.Seed) * static_cast<uint64_t>(n)) >> 32);
}

bool Column(const StoneGrid& g, int32_t c) {
  return c >= 1 && c <= g.ColumnCount && static_cast<std::size_t>(c) <= g.Columns.size() &&
         !g.Columns[static_cast<std::size_t>(c - 1)].Bytes.empty();
}

// The joints of one line of cells (a row with the upper side, or a column
// with the right side): runs of cells with the bit, from the start of the
// first to the end of the last.
template <typename Cell, typename Emit>
void JointRuns(int32_t count, uint8_t bit, Cell cell, Emit emit) {
  int32_t s = count + 1, last = 0;
  for (int32_t k = 1; k <= count; ++k) {
    if (cell(k) & bit) {
      if (k < s) s = k - 1;
      last = k;
    } else if (s < k) {
      emit(s, last);
      s = count + 1;
    }
  }
  if (s < last) emit(s, last);
}

}  // namespace

void InitStoneGrid(StoneGrid& g, double length, double height, const SetupRecord& brick, bool& failed) {
  FreeStoneGrid(g);
  g.Joint = (GetInt16Field(brick, BrickRec::Joint1) + GetInt16Field(brick, BrickRec::Joint2)) / 2.0;
  const int32_t brickLength = GetInt16Field(brick, BrickRec::OuterLength);
  const int32_t brickHeight = GetInt16Field(brick, BrickRec::OuterHeight);
  const double cellLength = (brickLength >= LeastStoneSize ? brickLength : LeastStoneSize) + g.Joint;
  const double cellRise = (brickHeight >= LeastStoneSize ? brickHeight : LeastStoneSize) + g.Joint;
  g.ColumnCount = CellCount(length, cellLength);
  g.RowCount = CellCount(height, cellRise);
  g.CellWidth = length / g.ColumnCount;
  g.CellHeight = height / g.RowCount;
  bool refused = false;
  AllocBlock(g.Table, ColumnPointerBytes, g.ColumnCount, refused);
  if (!refused) {
    g.Columns.resize(static_cast<std::size_t>(g.ColumnCount));
    for (MemoryBlock& column : g.Columns) {
      AllocBlock(column, 1, g.RowCount, refused);
      if (refused) break;
    }
  }
  if (refused) failed = true;
  g.Seed = StoneSeed;
}

uint8_t GetStoneCell(const StoneGrid& g, int32_t c, int32_t r) {
  if (!Column(g, c) || r < 1 || r > g.RowCount) return StoneInnerCell;
  return g.Columns[static_cast<std::size_t>(c - 1)].Bytes[static_cast<std::size_t>(r - 1)];
}

void SetStoneCell(StoneGrid& g, int32_t c, int32_t r, uint8_t code) {
  if (!Column(g, c) || r < 1 || r > g.RowCount) return;
  g.Columns[static_cast<std::size_t>(c - 1)].Bytes[static_cast<std::size_t>(r - 1)] = code;
}

void FillStoneGrid(StoneGrid& g) {
  for (int32_t r = 1; r <= g.RowCount; ++r)
    for (int32_t c = 1; c <= g.ColumnCount; ++c) {
      if (GetStoneCell(g, c, r) != 0) continue;
      // W further columns and H further rows, never higher than long.
      int32_t w = NextRandom(g, 3) + 1;
      int32_t h = NextRandom(g, 3);
      if (w < h) std::swap(w, h);
      for (int32_t f = w; f >= 1; --f)
        if (GetStoneCell(g, c + f, r) != 0) w = f - 1;
      if (h > w) h = w;
      for (int32_t k = 0; k <= w; ++k)
        for (int32_t f = h; f >= 1; --f)
          if (GetStoneCell(g, c + k, r + f) != 0) h = f - 1;
      for (int32_t i = 0; i <= w; ++i)
        for (int32_t j = 0; j <= h; ++j) {
          uint8_t code = 0;
          if (j == 0) code |= StoneLowerSide;
          if (j == h) code |= StoneUpperSide;
          if (i == 0) code |= StoneLeftSide;
          if (i == w) code |= StoneRightSide;
          SetStoneCell(g, c + i, r + j, code ? code : StoneInnerCell);
        }
    }
}

void DrawStoneGrid(const StoneGrid& g, const StoneJointSink& joint) {
  const double cw = g.CellWidth, ch = g.CellHeight;
  for (int32_t r = 1; r <= g.RowCount; ++r)
    JointRuns(
        g.ColumnCount, StoneUpperSide, [&](int32_t c) { return GetStoneCell(g, c, r); },
        [&](int32_t s, int32_t last) { joint(s * cw, r * ch, last * cw, r * ch); });
  for (int32_t c = 1; c <= g.ColumnCount; ++c)
    JointRuns(
        g.RowCount, StoneRightSide, [&](int32_t r) { return GetStoneCell(g, c, r); },
        [&](int32_t s, int32_t last) { joint(c * cw, s * ch, c * cw, last * ch); });
}

void FreeStoneGrid(StoneGrid& g) {
  for (MemoryBlock& column : g.Columns) FreeBlock(column);
  g.Columns.clear();
  FreeBlock(g.Table);
}

void DrawRandomStone(PlanSideContext& c) {
  const SetupRecord* brick = TableRecord(SetupTables.Bricks, c.WallRunBrick);
  if (!brick) return;
  const double x0 = c.WallRunStartX, hd = ModelBuild.HeightDatum;
  StoneGrid g;
  InitStoneGrid(g, c.WallRunEndX - x0, c.WallRunHeight, *brick, c.Failed);
  if (!c.Failed) {
    FillStoneGrid(g);
    DrawStoneGrid(g, [&](double x1, double y1, double x2, double y2) {
      AddSideLine(c, JointPen, false, false, 0, false, x0 + x1, hd - y1, x0 + x2, hd - y2, 0, 0);
    });
  }
  FreeStoneGrid(g);
}

}  // namespace kelvor
