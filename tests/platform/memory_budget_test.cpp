/*
 * Checks the process-wide count of heap bytes taken and the budget that free space is worked out
 * from, set either by TQHEAP through MemoryBudgetInit or directly by SetHeapBudget. Nothing is
 * allocated here: TakeHeap and ReturnHeap only move the count. Because that count outlives a test,
 * the fixture notes its starting value in Base, expectations are relative to it, and each test
 * must hand back what it takes.
 */
#include "platform/memory_budget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace kelvor::platform {
namespace {

class MemoryBudgetTest : public ::testing::Test {
 protected:
  std::optional<std::string> SavedHeap;
  int64_t Base = 0;  // what other units hold when the test starts
  void SetUp() override {
    if (const char* v = std::getenv("TQHEAP")) SavedHeap = v;
    Base = HeapTaken();
  }
  void TearDown() override {
    // An unset variable is put back as unset, not as an empty string. The budget is lifted
    // separately, since changing TQHEAP alone does not alter a budget already set.
    if (SavedHeap)
      setenv("TQHEAP", SavedHeap->c_str(), 1);
    else
      unsetenv("TQHEAP");
    SetHeapBudget(-1);
  }
};

TEST_F(MemoryBudgetTest, UnlimitedAnswersAVeryLargeFreeAndStillRecords) {
  unsetenv("TQHEAP");
  MemoryBudgetInit();
  EXPECT_FALSE(HeapBudgetLimited());
  EXPECT_EQ(HeapFree(), UnlimitedHeapFree);
  EXPECT_EQ(LargestHeapBlock(), UnlimitedHeapFree);
  TakeHeap(1 << 20);
  EXPECT_EQ(HeapTaken(), Base + (1 << 20));
  EXPECT_EQ(HeapFree(), UnlimitedHeapFree);
  ReturnHeap(1 << 20);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(MemoryBudgetTest, TqHeapIsAWholeNumberOfBytes) {
  struct Case {
    const char* Value;
    bool Limited;
    int64_t Limit;
  };
  // Only plain digits that fit int64_t set a limit; a sign, space, suffix or overflow leaves the
  // heap unlimited. "0" is a real limit, and 5000000000 needs more than 32 bits.
  const std::vector<Case> cases = {
      {"100000", true, 100000}, {"0", true, 0},     {"5000000000", true, 5000000000},
      {"", false, 0},           {"12k", false, 0},  {"-5", false, 0},
      {" 100", false, 0},       {"abc", false, 0},  {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    setenv("TQHEAP", c.Value, 1);
    MemoryBudgetInit();
    EXPECT_EQ(HeapBudgetLimited(), c.Limited);
    if (c.Limited) {
      // With Base at 40000, "100000" leaves 60000 free, while "0" leaves 0, not -40000.
      int64_t expected = c.Limit > Base ? c.Limit - Base : 0;
      EXPECT_EQ(HeapFree(), expected);
      EXPECT_EQ(LargestHeapBlock(), expected);
    }
  }
}

TEST_F(MemoryBudgetTest, InitKeepsWhatLiveBlocksHold) {
  TakeHeap(300);
  setenv("TQHEAP", "1000", 1);
  MemoryBudgetInit();
  EXPECT_EQ(HeapTaken(), Base + 300);
  ReturnHeap(300);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(MemoryBudgetTest, FreeIsTheBudgetLessWhatIsTaken) {
  SetHeapBudget(Base + 10000);
  EXPECT_TRUE(HeapBudgetLimited());
  EXPECT_EQ(HeapFree(), 10000);
  TakeHeap(4000);
  EXPECT_EQ(HeapFree(), 6000);
  EXPECT_EQ(LargestHeapBlock(), 6000);
  // Taking never refuses; beyond the budget nothing is free.
  TakeHeap(7000);
  EXPECT_EQ(HeapTaken(), Base + 11000);
  EXPECT_EQ(HeapFree(), 0);
  ReturnHeap(11000);
  EXPECT_EQ(HeapFree(), 10000);
  // Nothing or a negative amount changes nothing.
  TakeHeap(0);
  TakeHeap(-50);
  ReturnHeap(-50);
  EXPECT_EQ(HeapTaken(), Base);
  // A budget below what is held leaves nothing free; a negative one lifts it.
  TakeHeap(500);
  SetHeapBudget(Base + 100);
  EXPECT_EQ(HeapFree(), 0);
  SetHeapBudget(-1);
  EXPECT_FALSE(HeapBudgetLimited());
  EXPECT_EQ(HeapFree(), UnlimitedHeapFree);
  ReturnHeap(500);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(MemoryBudgetTest, GivingBackMoreThanIsHeldLeavesNothingHeld) {
  // The count stops at 0 instead of reaching -123, which would make the free space below 923
  // instead of 800.
  ReturnHeap(HeapTaken() + 123);
  EXPECT_EQ(HeapTaken(), 0);
  SetHeapBudget(800);
  EXPECT_EQ(HeapFree(), 800);
  // Restore what the other units hold.
  TakeHeap(Base);
}

}  // namespace
}  // namespace kelvor::platform
