#include "model/spread_evenly.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <vector>

namespace kelvor {
namespace {

// The parts of Total in N, and that they add up to Total.
std::vector<int32_t> Spread(int32_t total, int n, bool leftFirst) {
  std::vector<int32_t> parts(static_cast<std::size_t>(n), 12345);
  SpreadEvenly(total, leftFirst, parts);
  EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), int64_t{0}), total);
  return parts;
}

TEST(SpreadEvenly, RemainderGoesToTheOutermostPartsFirstEndFirst) {
  struct Case {
    int32_t total;
    int n;
    bool leftFirst;
    std::vector<int32_t> parts;
  };
  const Case cases[] = {
      {10, 4, true, {3, 2, 2, 3}},     // 2 each, 2 over: parts 1 and 4
      {11, 4, true, {3, 3, 2, 3}},     // 3 over: parts 1, 4, 2
      {11, 4, false, {3, 2, 3, 3}},    // 3 over: parts 4, 1, 3
      {2, 5, false, {1, 0, 0, 0, 1}},  // parts 5, 1
      {3, 5, true, {1, 1, 0, 0, 1}},   // parts 1, 5, 2
      {-10, 4, true, {-3, -2, -2, -3}},
      {-11, 4, false, {-3, -2, -3, -3}},
      {0, 3, true, {0, 0, 0}},
      {7, 1, false, {7}},
      // Parts beyond a 16-bit number.
      {100001, 2, true, {50001, 50000}},
      {INT32_MIN, 1, true, {INT32_MIN}},
      {INT32_MIN, 2, false, {-1073741824, -1073741824}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Spread(c.total, c.n, c.leftFirst), c.parts) << c.total << " over " << c.n << (c.leftFirst ? " left" : "");
}

TEST(SpreadEvenly, NoPartsIsNothingToDo) {
  std::vector<int32_t> none;
  SpreadEvenly(10, true, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace kelvor
