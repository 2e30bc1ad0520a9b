// A plan side seen from inside: the demo Edwardian's house wall (side 1,
// 4000 long, no roof facet of its own) is met by the side frames' facets at
// walls, so it shows the roof's gable against it: floor, the two ends up to
// the base height of 2200, and the two slopes to the apex at the height of
// 3300, half way along (the ridge meets the wall at its middle).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/roof_queries.h"
#include "model/side_queries.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using Lines = std::vector<std::array<double, 4>>;

Lines LinesOf(const std::vector<InsideDimPoint>& points) {
  Lines lines;
  for (const InsideDimPoint& p : points) lines.push_back({p.X1, p.Y1, p.X2, p.Y2});
  return lines;
}

using test::StructureTest;

TEST_F(StructureTest, TheHouseWallSeenFromInsideShowsTheGable) {
  SetUpType(2, 3);
  LinkedList<PlanSide>& sides = CurrentStructure().PlanSides;
  PlanSide& wall = *GetListNode(sides, 1);
  PlanSide& front = *GetListNode(sides, 3);
  EXPECT_TRUE(IsInsideHouseSide(wall));
  EXPECT_FALSE(IsInsideHouseSide(front));
  // The apex's fraction comes out of the plan's cosines and sines: near 0.5.
  const Lines gable = LinesOf(Dim4InsideHouse(wall));
  const Lines expected = {{0, 0, 4000, 0}, {4000, 0, 4000, 2200}, {4000, 2200, 0.5, 3300}, {0.5, 3300, 0, 2200}, {0, 2200, 0, 0}};
  ASSERT_EQ(gable.size(), expected.size());
  for (std::size_t i = 0; i < gable.size(); ++i)
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(gable[i][j], expected[i][j], 1e-9) << i << " " << j;
  // Any other side shows a plain rectangle up to the base height.
  EXPECT_EQ(LinesOf(Dim4InsideHouse(front)),
            (Lines{{0, 0, 4000, 0}, {4000, 0, 4000, 2200}, {4000, 2200, 0, 2200}, {0, 2200, 0, 0}}));
  // A wall running straight along Y takes its apex from its run in Y.
  PlanSide& frame = *GetListNode(sides, 2);
  frame.RoofNotAFacet = 1;
  GetListNode(sides, 1)->WallAtEnd = 1;
  GetListNode(sides, 3)->WallAtStart = 1;
  ASSERT_TRUE(IsInsideHouseSide(frame));
  // The side frame runs from the wall at y 1750 to the front at -1750, all
  // at x -2000; its hip facet reaches its top at the wall, where the side
  // starts: fraction 0.
  ASSERT_NEAR(frame.Start.X, -2000, 1e-6);
  ASSERT_NEAR(frame.End.X, -2000, 1e-6);
  ASSERT_NEAR(frame.Start.Y, 1750, 1e-6);
  ASSERT_NEAR(frame.End.Y, -1750, 1e-6);
  EXPECT_NEAR(Dim4InsideHouse(frame)[2].X2, 0, 1e-9);
  // With the facet's top starting 875 along the run, (875 - 1750) / (-1750
  // - 1750) = 0.25 of the way.
  RoofSegment& over = *GetListNode(CurrentStructure().RoofSegments, frame.RoofSegmentNumber);
  over.StartTop.Y = 875;
  const std::vector<InsideDimPoint> shifted = Dim4InsideHouse(frame);
  EXPECT_NEAR(shifted[2].X2, 0.25, 1e-9);
  EXPECT_NEAR(shifted[3].X1, 0.25, 1e-9);
  // No roof segment: not inside a house.
  wall.RoofSegmentNumber = 0;
  EXPECT_FALSE(IsInsideHouseSide(wall));
}

}  // namespace
}  // namespace kelvor
