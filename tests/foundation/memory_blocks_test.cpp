/*
 * Exercises the budgeted heap: when a block may be taken, what a refusal does, and that the count
 * of taken bytes returns to its starting point once blocks are given back. Tests use LeaveFree to
 * place the limit a chosen distance above what is held, then make requests around that edge.
 * CountingCallback serves as the low-memory callback, and its globals record calls and choose
 * whether it frees a block or allocates one. A refusal shows as the failed flag of AllocBlock, or
 * as FatalExit from SafeGetMem, SwapMem and LargeBuffer.
 */
#include "foundation/memory_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using platform::HeapFree;
using platform::HeapTaken;

int CallbackCalls = 0;
MemoryBlock* CallbackFrees = nullptr;  // a block the callback gives back
bool CallbackAllocates = false;        // the callback tries an allocation of its own

bool CountingCallback() {
  ++CallbackCalls;
  if (CallbackFrees) FreeBlock(*CallbackFrees);
  if (CallbackAllocates) {
    MemoryBlock inner;
    bool failed = false;
    // This 1 GiB request is refused under the tight budget of the test that sets the flag, so the
    // callback would be entered again if it were still installed.
    AllocBlock(inner, 1 << 30, 1, failed);
  }
  return true;
}

class MemoryBlocksTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Data.Dir();
    platform::SetHeapBudget(-1);
    // The callback globals outlive a test, so the count and a pointer to a former test's local
    // block must be cleared here.
    CallbackCalls = 0;
    CallbackFrees = nullptr;
    CallbackAllocates = false;
  }
  void TearDown() override {
    ErrorUnitInit();
    BaseUnitInit();
    platform::SetHeapBudget(-1);
  }
  // Leaves exactly Bytes free beyond what is held now.
  static void LeaveFree(int64_t bytes) { platform::SetHeapBudget(HeapTaken() + bytes); }
  static std::string FatalMessage() {
    // The message is the first node of the last report; an empty list or a missing text gives an
    // empty string to compare.
    const auto& nodes = ErrorLog.LastErrorList.Nodes;
    return nodes.empty() ? std::string() : nodes.front().Text.value_or("");
  }
};

TEST_F(MemoryBlocksTest, CanGetMemRefusesOnlyWhatTheBudgetCannotGive) {
  struct Case {
    int64_t Free;  // -1: unlimited
    int64_t Size, Reserve;
    bool Expected;
  };
  // Size plus reserve must stay strictly below what is free: with 100,000 free and a reserve of
  // 20,480, a size of 79,519 makes 99,999 and passes, while 79,520 makes 100,000 and is refused.
  // By the same rule size 0 needs one free byte; a negative size is refused.
  const std::vector<Case> cases = {
      // Blocks beyond 64 KB are fine while the budget can give them.
      {-1, 65520, 0, true},          {-1, 1 << 24, 20480, true},  {100000, 65520, 0, true},
      {65520, 65520, 0, false},      {65521, 65520, 0, true},     {100000, 79519, 20480, true},
      {100000, 79520, 20480, false}, {100000, 99999, 0, true},    {100000, 100000, 0, false},
      {1, 0, 0, true},               {0, 0, 0, false},            {100000, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "free " << c.Free << " size " << c.Size << " reserve " << c.Reserve);
    if (c.Free < 0)
      platform::SetHeapBudget(-1);
    else
      LeaveFree(c.Free);
    EXPECT_EQ(CanGetMem(c.Size, c.Reserve), c.Expected);
  }
}

TEST_F(MemoryBlocksTest, AllocBlockTakesTheProductAndGivesItBack) {
  int64_t base = HeapTaken();
  MemoryBlock p;
  bool failed = true;
  AllocBlock(p, 239, 300, failed);  // beyond the old 64 KB block limit
  EXPECT_FALSE(failed);
  EXPECT_EQ(p.Bytes.size(), 239u * 300u);
  EXPECT_EQ(HeapTaken(), base + 239 * 300);
  FreeBlock(p);
  EXPECT_TRUE(p.Bytes.empty());
  EXPECT_EQ(HeapTaken(), base);
  FreeBlock(p);  // freeing an empty block changes nothing
  EXPECT_EQ(HeapTaken(), base);
  {
    MemoryBlock scoped;
    AllocBlock(scoped, 1000, 1, failed);
    // Both blocks are destroyed at the end of this scope, yet the 1,000 bytes may be given back
    // only once.
    MemoryBlock moved = std::move(scoped);
    EXPECT_EQ(HeapTaken(), base + 1000);
  }
  EXPECT_EQ(HeapTaken(), base);
}

TEST_F(MemoryBlocksTest, CountZeroGivesNothingAndAsksNoOne) {
  // With nothing free, CanGetMem refuses even 0 bytes, so the successes below show that a zero
  // product is not put to that check.
  LeaveFree(0);
  SetLowMemoryCallback(CountingCallback);
  int64_t base = HeapTaken();
  MemoryBlock p;
  bool failed = true;
  AllocBlock(p, 500, 0, failed);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(p.Bytes.empty());
  AllocBlock(p, 0, 7, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(CallbackCalls, 0);
  EXPECT_EQ(HeapTaken(), base);
}

TEST_F(MemoryBlocksTest, RefusedAllocBlockKeepsTheReserveAndLeavesPAsItWas) {
  MemoryBlock p;
  bool failed = false;
  AllocBlock(p, 10, 1, failed);
  ASSERT_FALSE(failed);
  // 20,480 bytes stay free: a block that would cut into them is refused.
  LeaveFree(HeapReserveBytes + 100);
  // 100 + 20,480 is not below the 20,580 free. The 10 bytes p still holds do not count as
  // available, or this request would pass.
  AllocBlock(p, 100, 1, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(p.Bytes.size(), 10u);
  AllocBlock(p, 99, 1, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(p.Bytes.size(), 99u);
}

TEST_F(MemoryBlocksTest, CallbackIsCalledAtMostOncePerInstallation) {
  LeaveFree(HeapReserveBytes);
  SetLowMemoryCallback(CountingCallback);
  MemoryBlock p;
  bool failed = false;
  AllocBlock(p, 100, 1, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(CallbackCalls, 1);
  // Being asked once takes the callback out, which is why the next refusal leaves the count at 1.
  EXPECT_EQ(MemoryBlocks.LowMemoryCallback, &NoHook);
  AllocBlock(p, 100, 1, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(CallbackCalls, 1);
  // Installed again, it is asked again.
  SetLowMemoryCallback(CountingCallback);
  AllocBlock(p, 100, 1, failed);
  EXPECT_EQ(CallbackCalls, 2);
  // An allocation made by the callback itself does not call it again.
  SetLowMemoryCallback(CountingCallback);
  CallbackAllocates = true;
  AllocBlock(p, 100, 1, failed);
  EXPECT_TRUE(failed);
  // One more call than before, although the inner request was refused too: the callback is already
  // out while it runs.
  EXPECT_EQ(CallbackCalls, 3);
  // nullptr puts the do-nothing procedure back.
  SetLowMemoryCallback(CountingCallback);
  SetLowMemoryCallback(nullptr);
  EXPECT_EQ(MemoryBlocks.LowMemoryCallback, &NoHook);
}

TEST_F(MemoryBlocksTest, SecondAttemptGetsWhatTheCallbackFreed) {
  MemoryBlock evictable;
  bool failed = true;
  AllocBlock(evictable, 5000, 1, failed);
  ASSERT_FALSE(failed);
  // The 5,000 bytes are already taken when this limit is set, so the callback has to free them;
  // then 4,000 + 20,480 is below 25,480.
  LeaveFree(HeapReserveBytes);
  CallbackFrees = &evictable;
  SetLowMemoryCallback(CountingCallback);
  MemoryBlock p;
  AllocBlock(p, 4000, 1, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(CallbackCalls, 1);
  EXPECT_TRUE(evictable.Bytes.empty());
  EXPECT_EQ(p.Bytes.size(), 4000u);
}

TEST_F(MemoryBlocksTest, SafeGetMemDrawsOnTheReserveAfterAskingTheCallback) {
  SetLowMemoryCallback(CountingCallback);
  MemoryBlock p = SafeGetMem(1000);
  EXPECT_EQ(p.Bytes.size(), 1000u);
  EXPECT_EQ(CallbackCalls, 0);
  // Nothing can be granted while the reserve is kept, so the callback is asked first; it frees
  // nothing, and the reserve is then used to its last byte, an exact fit that CanGetMem would
  // refuse.
  LeaveFree(HeapReserveBytes);
  int64_t base = HeapTaken();
  MemoryBlock q = SafeGetMem(HeapReserveBytes);  // the whole reserve
  EXPECT_EQ(q.Bytes.size(), static_cast<std::size_t>(HeapReserveBytes));
  EXPECT_EQ(CallbackCalls, 1);
  EXPECT_EQ(HeapTaken(), base + HeapReserveBytes);
  EXPECT_EQ(HeapFree(), 0);
}

TEST_F(MemoryBlocksTest, SafeGetMemBeyondTheBudgetIsFatalAndStillReported) {
  LeaveFree(500);
  SetLowMemoryCallback(CountingCallback);
  int64_t base = HeapTaken();
  EXPECT_THROW(SafeGetMem(501), FatalExit);
  EXPECT_EQ(CallbackCalls, 1);
  // The report's own list got its memory although nothing was left for it.
  EXPECT_EQ(FatalMessage(), "Out of Memory in SafeGetMem");
  EXPECT_NE(test::ReadWholeFile(Data / "ERROR.LOG").find("Out of Memory in SafeGetMem\r\n\r\n203\r\n"),
            std::string::npos);
  EXPECT_FALSE(MemoryBlocks.ReportReserveOpen);
  // Nothing was taken for the refused block: only the report's list is held.
  FreePickList(ErrorLog.LastErrorList);
  EXPECT_EQ(HeapTaken(), base);
}

TEST_F(MemoryBlocksTest, SwapMemExchangesFloat6Values) {
  std::array<uint8_t, 6> a = EncodeFloat6(1234.5);
  std::array<uint8_t, 6> b = EncodeFloat6(-0.25);
  SwapMem(a.data(), b.data(), a.size());
  EXPECT_EQ(DecodeFloat6(a.data()), -0.25);
  EXPECT_EQ(DecodeFloat6(b.data()), 1234.5);
}

TEST_F(MemoryBlocksTest, SwapMemOver256BytesUsesTheHeapAndGivesItBack) {
  // 256 and 257 sit on either side of the size beyond which a heap buffer is used.
  for (std::size_t n : {256u, 257u, 300u, 5000u}) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> a(n), b(n);
    std::iota(a.begin(), a.end(), uint8_t{1});
    // The two runs differ by 99 at every index, even after wrapping past 255, so a byte left
    // unswapped shows up.
    std::iota(b.begin(), b.end(), uint8_t{100});
    std::vector<uint8_t> wantA = b, wantB = a;
    LeaveFree(100000);
    int64_t before = HeapTaken();
    SwapMem(a.data(), b.data(), n);
    EXPECT_EQ(a, wantA);
    EXPECT_EQ(b, wantB);
    EXPECT_EQ(HeapTaken(), before);
  }
  // Up to 256 bytes no heap is needed; beyond, the budget must give the buffer.
  std::vector<uint8_t> a(300, 1), b(300, 2);
  LeaveFree(0);
  SwapMem(a.data(), b.data(), 256);
  EXPECT_EQ(a[255], 2);
  LeaveFree(299);
  EXPECT_THROW(SwapMem(a.data(), b.data(), 300), FatalExit);
  EXPECT_EQ(FatalMessage(), "Out of Memory in SafeGetMem");
}

TEST_F(MemoryBlocksTest, LargeBufferIsTheLargestBlockInWholeUnits) {
  struct Case {
    int64_t Free;  // -1: unlimited
    int64_t Unit;
    std::size_t Bytes;
  };
  // LargeBuffer does not keep the reserve and may use up all that is free: 5,000 / 300 gives 16
  // units, or 4,800 bytes, and the cap of 1,048,576 gives 1,048 units of 1,000.
  const std::vector<Case> cases = {
      {-1, 1, 1 << 20},          // capped at 1 MiB
      {-1, 1000, 1048000},       // whole units within the cap
      {200000, 1, 200000},       // beyond the old 65,519 bytes
      {5000, 300, 4800},         // 16 units
      {300, 300, 300},           // exactly one unit
      {5000, 0, 5000},           // a unit below 1 is taken as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "free " << c.Free << " unit " << c.Unit);
    if (c.Free < 0)
      platform::SetHeapBudget(-1);
    else
      LeaveFree(c.Free);
    int64_t before = HeapTaken();
    {
      MemoryBlock buffer = LargeBuffer(c.Unit);
      EXPECT_EQ(buffer.Bytes.size(), c.Bytes);
      EXPECT_EQ(HeapTaken(), before + static_cast<int64_t>(c.Bytes));
    }
    EXPECT_EQ(HeapTaken(), before);
  }
  // Not even one unit: a copy through an empty buffer could never end.
  LeaveFree(299);
  EXPECT_THROW(LargeBuffer(300), FatalExit);
  EXPECT_EQ(FatalMessage(), "Out of Memory in LargeBuffer");
}

TEST_F(MemoryBlocksTest, BaseUnitInitRestoresTheReserveAndTheCallback) {
  // Both settings are moved off their defaults first, or the checks would pass even if
  // BaseUnitInit did nothing.
  MemoryBlocks.HeapReserve = 5;
  SetLowMemoryCallback(CountingCallback);
  BaseUnitInit();
  EXPECT_EQ(MemoryBlocks.HeapReserve, 20480);
  EXPECT_EQ(MemoryBlocks.LowMemoryCallback, &NoHook);
}

}  // namespace
}  // namespace kelvor
