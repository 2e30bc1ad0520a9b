/*
 * Keeps one running count of bytes taken against a settable limit and works out what is left from
 * the two. Nothing is allocated here, so the figures hold only while callers report what they take
 * and give back.
 */
#include "platform/memory_budget.h"

#include <cerrno>
#include <cstdlib>

namespace kelvor::platform {

namespace {

struct MemoryBudgetState {
  int64_t Limit = -1;  // negative: unlimited
  int64_t Taken = 0;
  bool ReserveOpen = false;  // the report reserve may be taken
};
MemoryBudgetState Budget;

// A budget setting is a whole number of bytes and nothing else.
bool ReadBytes(const char* text, int64_t& bytes) {
  if (!text || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  // strtoll reports an overflow only through errno and does not clear it, so an old error would
  // fail a good number.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0') return false;
  bytes = value;
  return true;
}

}  // namespace

void MemoryBudgetInit() {
  int64_t bytes = -1;
  if (!ReadBytes(std::getenv("TQHEAP"), bytes)) bytes = -1;
  SetHeapBudget(bytes);
  Budget.ReserveOpen = false;
}

void SetHeapBudget(int64_t bytes) { Budget.Limit = bytes < 0 ? -1 : bytes; }

bool HeapBudgetLimited() { return Budget.Limit >= 0; }

int64_t HeapFree() {
  if (!HeapBudgetLimited()) return UnlimitedHeapFree;
  // With a limit of 1000 and 900 taken, the answer is 100, or 16484 while the reserve is open.
  int64_t limit = Budget.Limit + (Budget.ReserveOpen ? ReportReserveBytes : 0);
  return limit > Budget.Taken ? limit - Budget.Taken : 0;
}

void OpenReportReserve(bool open) { Budget.ReserveOpen = open; }

int64_t LargestHeapBlock() { return HeapFree(); }

int64_t HeapTaken() { return Budget.Taken; }

void TakeHeap(int64_t bytes) {
  if (bytes > 0) Budget.Taken += bytes;
}

void ReturnHeap(int64_t bytes) {
  if (bytes <= 0) return;
  Budget.Taken = bytes < Budget.Taken ? Budget.Taken - bytes : 0;
}

}  // namespace kelvor::platform
