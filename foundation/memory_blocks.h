#pragma once
// Every block of heap memory the program takes goes through this unit, which
// keeps a reserve of free heap for the screens, dialogs and fatal-error
// report, and gives the one owner of a large evictable structure a chance to
// free memory (the low-memory callback) before an allocation is refused.
// Free memory is what the heap budget (platform/memory_budget.h) answers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvor {

// The reserve that SafeGetMem and AllocBlock keep free.
constexpr int64_t HeapReserveBytes = 20480;
// The largest copy buffer LargeBuffer gives, however much memory is free.
constexpr int64_t LargeBufferLimit = 1 << 20;

// A procedure with no arguments whose result is ignored.
using LowMemoryProc = bool (*)();
bool NoHook();  // the do-nothing procedure, defined with the configuration

struct MemoryBlocksState {
  int64_t HeapReserve = HeapReserveBytes;
  // Called once when memory runs short, then put back to the do-nothing
  // procedure; an owner that wants to be asked again installs it again.
  LowMemoryProc LowMemoryCallback = NoHook;
  // A fatal error is being reported: its display may use the reserve and
  // the bytes the heap budget holds back for it.
  bool ReportReserveOpen = false;
};
extern MemoryBlocksState MemoryBlocks;

// A block of heap bytes, charged to the heap budget while it holds them and
// given back when it is freed or destroyed. Charge is the bytes charged.
struct MemoryBlock {
  std::vector<uint8_t> Bytes;
  int64_t Charge = 0;

  MemoryBlock() = default;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;
  MemoryBlock(MemoryBlock&& other) noexcept;
  MemoryBlock& operator=(MemoryBlock&& other) noexcept;
  ~MemoryBlock();
};

// Opens (or closes again) the memory kept for reporting a fatal error: the
// heap reserve and the budget's report reserve. FatalError opens it for as
// long as it logs and shows the error.
void OpenFatalReportReserve(bool open);

// Installs the low-memory callback; nullptr installs the do-nothing procedure.
void SetLowMemoryCallback(LowMemoryProc proc);

// True when Size is less than the largest free block and Size + Reserve is
// less than the free memory. A negative Size is never given.
bool CanGetMem(int64_t size, int64_t reserve);

// Size bytes in any case: when they would cut into the reserve the low-memory
// callback is called first. When the budget cannot give them at all the
// program ends with "Out of Memory in SafeGetMem".
MemoryBlock SafeGetMem(int64_t size);

// Size x Count bytes into P, in at most two attempts that keep the reserve
// free, the low-memory callback called before the second. A product of 0
// gives an empty P and not Failed; when both attempts are refused, Failed is
// set and P is left as it was.
void AllocBlock(MemoryBlock& p, int64_t size, int64_t count, bool& failed);

// Gives P's bytes back; P is left empty.
void FreeBlock(MemoryBlock& p);

// The budget side of SafeGetMem, AllocBlock and FreeBlock, for owners that
// keep their data in standard containers and charge its size: ChargeSafe
// takes Size bytes as SafeGetMem does, ChargeBlock as AllocBlock does (false
// when refused), ReleaseCharge gives Bytes back.
void ChargeSafe(int64_t size);
bool ChargeBlock(int64_t size, int64_t count);
void ReleaseCharge(int64_t bytes);

// Exchanges the N bytes at A and at B (which must not overlap): through a
// buffer of 256 bytes on the stack when N is at most 256, otherwise through a
// heap block of N bytes taken for the exchange.
void SwapMem(void* a, void* b, std::size_t n);

// The largest block the budget can give, at most LargeBufferLimit bytes, as
// whole units of UnitSize bytes: its size is Count x UnitSize, with Count =
// Bytes.size() / UnitSize. When not even one unit can be given the program
// ends with "Out of Memory in LargeBuffer".
MemoryBlock LargeBuffer(int64_t unitSize);

// The memory part of the base unit's initialisation: the reserve and the
// do-nothing low-memory callback.
void BaseUnitInit();

}  // namespace kelvor
