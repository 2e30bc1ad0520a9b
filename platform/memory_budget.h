#pragma once
// The heap budget: how much memory the program may hold in the blocks and
// list nodes it takes through the foundation. On DOS the heap was a fixed
// region and the run time answered "free memory" and "largest free block"
// from it; here a budget plays that part, so that running short (the reserve,
// the low-memory callback, refused allocations) happens when a test or
// TQHEAP says so. Unlimited by default.
#include <cstdint>

namespace kelvor::platform {

// What an unlimited budget answers for free memory and for the largest free
// block: far more than the program ever asks for, and still within the 32-bit
// counts the program's own records hold.
constexpr int64_t UnlimitedHeapFree = 0x7FFFFFFF;

// Reads TQHEAP (a number of bytes); unset or not a number leaves the budget
// unlimited. The bytes taken are kept: they are what live blocks still hold.
void MemoryBudgetInit();
// Sets the budget to Bytes; a negative number makes it unlimited.
void SetHeapBudget(int64_t bytes);
bool HeapBudgetLimited();

// Bytes held back beyond a limited budget for reporting a fatal error: the
// report of a shortage must not run short itself. They can be taken only
// while the reserve is open.
constexpr int64_t ReportReserveBytes = 16384;
void OpenReportReserve(bool open);

// Free memory: the budget (with the report reserve while it is open) less
// the bytes taken, never below 0.
int64_t HeapFree();
// The largest block that can be given: the free memory, since a budget does
// not fragment.
int64_t LargestHeapBlock();
// The bytes held now.
int64_t HeapTaken();

// Records Bytes taken or given back. Taking never refuses: whether to take is
// the caller's decision, made from HeapFree and LargestHeapBlock. Giving back
// more than is held leaves nothing held.
void TakeHeap(int64_t bytes);
void ReturnHeap(int64_t bytes);

}  // namespace kelvor::platform
