#pragma once
// Random-stone walls: a panel (a wall run of a stone brick, or a long face
// of a base panel) is divided into a grid of cells about one brick in size,
// and stones of 1 to 4 cells by 1 to 3 cells are laid over it from a fixed
// seed, so the same panel always gets the same pattern. The joints between
// the stones are drawn as pen-2 lines, only the upper and right side of each
// stone: the panel's own outline is its caller's.
//
// Columns count from 1 at the panel's start, rows from 1 at its foot; cell
// (c, r) spans (c - 1) .. c cell widths along and (r - 1) .. r cell heights
// up.
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/walls/plan_side_context.h"
#include "foundation/memory_blocks.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// A cell's code: 0 free; else the sides of the cell on its stone's outline.
constexpr uint8_t StoneUpperSide = 1;
constexpr uint8_t StoneRightSide = 2;
constexpr uint8_t StoneLowerSide = 4;
constexpr uint8_t StoneLeftSide = 8;
constexpr uint8_t StoneInnerCell = 16;  // inside a stone, no side on its outline; also any cell outside the grid

// The grid's seed at the start of every panel.
constexpr uint32_t StoneSeed = 0x12345678;

struct StoneGrid {
  double Joint = 0;
  double CellHeight = 0;
  double CellWidth = 0;
  // The table of column pointers, then each column of RowCount cell codes;
  // a column that could not be taken, and every later one, is empty. Table
  // empty: the table itself could not be taken.
  MemoryBlock Table;
  std::vector<MemoryBlock> Columns;
  int16_t RowCount = 1;
  int16_t ColumnCount = 1;
  uint32_t Seed = StoneSeed;
};

// One joint, panel-relative: x from the panel's start, y up from its foot.
using StoneJointSink = std::function<void(double x1, double y1, double x2, double y2)>;

// Sizes, takes and clears the grid of a panel Length long and Height high
// for Brick (a BrickRec), and seeds the generator. Memory refused sets
// Failed.
void InitStoneGrid(StoneGrid& g, double length, double height, const SetupRecord& brick, bool& failed);
// 16 outside the grid (or in a column that could not be taken).
uint8_t GetStoneCell(const StoneGrid& g, int32_t c, int32_t r);
// Nothing outside the grid.
void SetStoneCell(StoneGrid& g, int32_t c, int32_t r, uint8_t code);
void FillStoneGrid(StoneGrid& g);
void DrawStoneGrid(const StoneGrid& g, const StoneJointSink& joint);
void FreeStoneGrid(StoneGrid& g);

// The stones of the context's wall run, its joints on the wall face (and
// the inner face with draw back).
void DrawRandomStone(PlanSideContext& c);

}  // namespace kelvor
