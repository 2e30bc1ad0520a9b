#pragma once
// The walk along a chain of setup records: each record names the next
// candidate (a same-name ring or a next-record chain) in the 16-bit field at
// LinkOffset, and the chooser wants the first record that suits. The walk
// stops at 0, back at its first record, or at a damaged link (a number
// outside the table, or a loop that misses the start), which counts as no
// record found.
#include <cstdint>

#include "foundation/bounded_walk.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// The first record from First on for which Suits (number, record) holds;
// 0 when none does. Last is the last record tried (0 when none was).
template <typename Suits>
int32_t FirstInChain(const SetupTable<SetupRecord>& table, int32_t first, int linkOffset, Suits suits,
                     int32_t& last) {
  last = 0;
  BoundedWalk walk;
  walk.Highest = CountTableRecords(table);
  walk.Ring = true;
  for (int64_t n = first; WalkStep(walk, n);) {
    const int32_t number = static_cast<int32_t>(n);
    const SetupRecord& rec = *TableRecord(table, number);
    last = number;
    if (suits(number, rec)) return number;
    n = GetInt16Field(rec, linkOffset);
  }
  return 0;
}

template <typename Suits>
int32_t FirstInChain(const SetupTable<SetupRecord>& table, int32_t first, int linkOffset, Suits suits) {
  int32_t last = 0;
  return FirstInChain(table, first, linkOffset, suits, last);
}

}  // namespace kelvor
