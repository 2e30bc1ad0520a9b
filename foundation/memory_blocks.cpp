#include "foundation/memory_blocks.h"

#include <array>
#include <cstring>
#include <utility>

#include "foundation/error_log.h"
#include "platform/memory_budget.h"

namespace kelvor {

MemoryBlocksState MemoryBlocks;

namespace {

// The run-time error number of a heap overflow, which ended the program when
// an allocation could not be met.
constexpr int32_t HeapOverflowCode = 203;

// The callback is put back to the do-nothing procedure before it runs, so an
// allocation made by the callback itself cannot call it again.
void CallLowMemoryCallback() {
  LowMemoryProc callback = MemoryBlocks.LowMemoryCallback;
  MemoryBlocks.LowMemoryCallback = NoHook;
  callback();
}

// The fatal error of an allocation the budget cannot meet. The report takes
// its own memory from the reserve that FatalError opens for it.
void ReportOutOfMemory(const char* message) { FatalError(message, "", HeapOverflowCode); }

// The reserve that allocations keep free: none while a fatal error is being
// reported, since the reserve is there for that report.
int64_t ReserveKept() { return MemoryBlocks.ReportReserveOpen ? 0 : MemoryBlocks.HeapReserve; }

// A block of Bytes bytes whose charge has been taken already.
MemoryBlock ChargedBlock(int64_t bytes) {
  MemoryBlock block;
  block.Bytes.resize(static_cast<std::size_t>(bytes));
  block.Charge = bytes;
  return block;
}

}  // namespace

MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : Bytes(std::move(other.Bytes)), Charge(std::exchange(other.Charge, 0)) {
  other.Bytes.clear();
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
  if (this != &other) {
    ReleaseCharge(Charge);
    Bytes = std::move(other.Bytes);
    other.Bytes.clear();
    Charge = std::exchange(other.Charge, 0);
  }
  return *this;
}

MemoryBlock::~MemoryBlock() { ReleaseCharge(Charge); }

void OpenFatalReportReserve(bool open) {
  MemoryBlocks.ReportReserveOpen = open;
  platform::OpenReportReserve(open);
}

void SetLowMemoryCallback(LowMemoryProc proc) { MemoryBlocks.LowMemoryCallback = proc ? proc : NoHook; }

bool CanGetMem(int64_t size, int64_t reserve) {
  return size >= 0 && size < platform::LargestHeapBlock() && size + reserve < platform::HeapFree();
}

void ChargeSafe(int64_t size) {
  if (size == 0) return;
  if (!CanGetMem(size, ReserveKept())) CallLowMemoryCallback();
  bool givable = size > 0 && size <= platform::HeapFree();
  if (!givable) ReportOutOfMemory("Out of Memory in SafeGetMem");
  platform::TakeHeap(size);
}

MemoryBlock SafeGetMem(int64_t size) {
  ChargeSafe(size);
  return ChargedBlock(size > 0 ? size : 0);
}

bool ChargeBlock(int64_t size, int64_t count) {
  int64_t product = 0;
  if (__builtin_mul_overflow(size, count, &product) || product < 0) return false;
  if (product == 0) return true;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    if (attempt == 2) CallLowMemoryCallback();
    if (CanGetMem(product, ReserveKept())) {
      platform::TakeHeap(product);
      return true;
    }
  }
  return false;
}

void AllocBlock(MemoryBlock& p, int64_t size, int64_t count, bool& failed) {
  failed = !ChargeBlock(size, count);
  if (!failed) p = ChargedBlock(size * count);
}

void FreeBlock(MemoryBlock& p) { p = MemoryBlock{}; }

void ReleaseCharge(int64_t bytes) { platform::ReturnHeap(bytes); }

void SwapMem(void* a, void* b, std::size_t n) {
  if (n == 0) return;
  std::array<uint8_t, 256> stackBuffer;
  MemoryBlock heapBuffer;
  uint8_t* buffer = stackBuffer.data();
  if (n > stackBuffer.size()) {
    heapBuffer = SafeGetMem(static_cast<int64_t>(n));
    buffer = heapBuffer.Bytes.data();
  }
  std::memcpy(buffer, a, n);
  std::memcpy(a, b, n);
  std::memcpy(b, buffer, n);
}

MemoryBlock LargeBuffer(int64_t unitSize) {
  int64_t unit = unitSize < 1 ? 1 : unitSize;
  int64_t largest = platform::LargestHeapBlock();
  int64_t count = (largest < LargeBufferLimit ? largest : LargeBufferLimit) / unit;
  if (count == 0) {
    ReportOutOfMemory("Out of Memory in LargeBuffer");
    count = 1;
  }
  platform::TakeHeap(count * unit);
  return ChargedBlock(count * unit);
}

void BaseUnitInit() {
  MemoryBlocks.HeapReserve = HeapReserveBytes;
  MemoryBlocks.LowMemoryCallback = NoHook;
  OpenFatalReportReserve(false);
}

}  // namespace kelvor
