#pragma once
// A page buffer: the lines of a report page composed before it is printed,
// as many as the longest page of the report paper-lengths table. Its memory
// is taken with the heap reserve kept, so a shortage is a failure the
// caller reports, never the end of the program.
#include <cstdint>
#include <vector>

#include "foundation/counted_text.h"

namespace kelvor {

constexpr int PageLineSize = 141;  // a CountedText of 140

struct PageBuffer {
  std::vector<CountedText<140>> Lines;  // page line n is Lines[n - 1]
  int64_t Charge = 0;                   // the bytes held in the heap budget

  PageBuffer() = default;
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;
  PageBuffer(PageBuffer&& other) noexcept;
  PageBuffer& operator=(PageBuffer&& other) noexcept;
  ~PageBuffer();
};

// Buffer := empty lines for the longest page; Failed (and Buffer left
// empty) when the memory cannot be had with the reserve kept.
void NewPageBuffer(PageBuffer& buffer, bool& failed);
void ClearPageBuffer(PageBuffer& buffer);
void FreePageBuffer(PageBuffer& buffer);

}  // namespace kelvor
