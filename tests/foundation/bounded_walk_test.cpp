/*
 * Checks a walk along linked record numbers that has to end even when the links are damaged.
 * Follow asks WalkStep about each number before recording it or reading its link, so a refused
 * number never reaches the visited list. The walk object carries the step count and the fault from
 * call to call, which is why each chain gets a fresh one.
 */
#include "foundation/bounded_walk.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kelvor {
namespace {

// Follows Links (number -> next) from Start and answers the numbers visited.
std::vector<int64_t> Follow(BoundedWalk& walk, const std::map<int64_t, int64_t>& links, int64_t start) {
  std::vector<int64_t> visited;
  // A number with no entry in links is taken to lead to 0, the normal end.
  for (int64_t r = start; WalkStep(walk, r); r = links.count(r) ? links.at(r) : 0) visited.push_back(r);
  return visited;
}

struct WalkCase {
  const char* Name;
  // When set, coming back to Start is a normal end; otherwise the same path is a loop and ends in
  // a fault.
  bool Ring;
  std::map<int64_t, int64_t> Links;  // in a table of 5 records numbered 1..5
  int64_t Start;
  std::vector<int64_t> Visited;
  bool Fault;
  // Compared only when Fault is true; the 0 in the other rows is a filler.
  int64_t FaultAt;
};

TEST(BoundedWalkTest, EndsAtZeroAtTheStartOfARingOrAtAFault) {
  const std::vector<WalkCase> cases = {
      {"chain to 0", false, {{2, 4}, {4, 1}, {1, 0}}, 2, {2, 4, 1}, false, 0},
      {"start at 0", false, {}, 0, {}, false, 0},
      {"every record once", false, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}}, 1, {1, 2, 3, 4, 5}, false, 0},
      {"ring back to start", true, {{3, 5}, {5, 1}, {1, 3}}, 3, {3, 5, 1}, false, 0},
      {"ring of one", true, {{4, 4}}, 4, {4}, false, 0},
      {"ring that ends at 0", true, {{3, 5}, {5, 0}}, 3, {3, 5}, false, 0},
      // A loop that does not pass the start again: only the count stops it.
      {"ring with a loop past the start", true, {{1, 2}, {2, 3}, {3, 2}}, 1, {1, 2, 3, 2, 3}, true, 2},
      {"chain that loops", false, {{2, 4}, {4, 2}}, 2, {2, 4, 2, 4, 2}, true, 4},
      {"chain back to its start is a loop", false, {{1, 1}}, 1, {1, 1, 1, 1, 1}, true, 1},
      {"past the end", false, {{2, 6}}, 2, {2}, true, 6},
      {"negative", false, {{2, -1}}, 2, {2}, true, -1},
      {"bad start", false, {}, 9, {}, true, 9},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Numbers 1 to 5 allow five steps. In "chain that loops" 2, 4, 2, 4, 2 use them up, and the
    // sixth call, with 4, is the fault.
    BoundedWalk walk{.Lowest = 1, .Highest = 5, .Ring = c.Ring};
    EXPECT_EQ(Follow(walk, c.Links, c.Start), c.Visited);
    EXPECT_EQ(walk.Fault, c.Fault);
    if (c.Fault) {
      EXPECT_EQ(walk.FaultAt, c.FaultAt);
    }
  }
}

TEST(BoundedWalkTest, LowestBoundsTheRangeAndTheSteps) {
  // Numbers 3..6 are valid: four steps at most.
  BoundedWalk walk{.Lowest = 3, .Highest = 6};
  EXPECT_EQ(Follow(walk, {{3, 4}, {4, 5}, {5, 6}, {6, 0}}, 3), (std::vector<int64_t>{3, 4, 5, 6}));
  EXPECT_FALSE(walk.Fault);

  BoundedWalk low{.Lowest = 3, .Highest = 6};
  EXPECT_EQ(Follow(low, {{4, 2}}, 4), (std::vector<int64_t>{4}));
  EXPECT_TRUE(low.Fault);
  EXPECT_EQ(low.FaultAt, 2);

  BoundedWalk loop{.Lowest = 3, .Highest = 6};
  // 3, 6, 3, 6 are the four steps that 3..6 allows; the fifth is refused although 3 is in range.
  EXPECT_EQ(Follow(loop, {{3, 6}, {6, 3}}, 3).size(), 4u);
  EXPECT_TRUE(loop.Fault);
}

TEST(BoundedWalkTest, AFaultStaysAndAnEmptyTableHasNoValidNumber) {
  BoundedWalk walk{.Lowest = 1, .Highest = 3};
  EXPECT_FALSE(WalkStep(walk, 7));
  EXPECT_TRUE(walk.Fault);
  // 1 is in range, but the earlier fault still refuses it. FaultAt keeps the first bad number, and
  // refused numbers add nothing to Steps.
  EXPECT_FALSE(WalkStep(walk, 1));
  EXPECT_EQ(walk.FaultAt, 7);
  EXPECT_EQ(walk.Steps, 0);

  // With Highest below Lowest no number is valid, yet 0 still ends the walk without a fault.
  BoundedWalk empty{.Lowest = 1, .Highest = 0};
  EXPECT_FALSE(WalkStep(empty, 0));
  EXPECT_FALSE(empty.Fault);
  EXPECT_FALSE(WalkStep(empty, 1));
  EXPECT_TRUE(empty.Fault);
}

}  // namespace
}  // namespace kelvor
