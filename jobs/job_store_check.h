#pragma once
// The integrity walk of the job store, which the tests and the demo
// builder run after their changes and which tells what is wrong with a
// damaged store.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/dos_files.h"

namespace kelvor {

struct JobStoreCheck {
  // "" when the store is sound, else the first fault found:
  //   - trees 3 to 12 and every job's four trees are sound balanced trees;
  //   - the headers are the targets of tree 3, each a sound chain keyed in
  //     trees 3 to 5 by the name keys of its surname, first name, company;
  //   - the orders are the targets of tree 6, each a sound chain of a
  //     header, keyed by its quote number there and in its job's quote
  //     tree, by its reference's key in tree 9 and in the job's reference
  //     tree, by its order number in 7 and the job's order tree and by its
  //     invoice number in 8 and the job's invoice tree when it has them,
  //     and in tree 12 while it is an order not yet invoiced; trees 7 to 12
  //     hold nothing else, tree 11 only orders under their order numbers;
  //   - every order's items are a sound chain, and every item's design a
  //     sound design chain or box chain of its kind;
  //   - no record of any of the seven files is reached twice: by a tree, a
  //     chain of blocks, items, designs or boxes, or the free list.
  std::string Fault;
  // Records from 3 up reached by nothing: they waste room but harm nothing.
  int64_t Lost = 0;
  int32_t Headers = 0;
  int32_t Orders = 0;
  int32_t Items = 0;
};

// Walks the store; opens and closes the files.
JobStoreCheck CheckJobStore();

// The keys of the tree of Holder, each with its targets (one for a plain
// key, those of its subtree for a key with several).
std::map<std::string, std::set<int32_t>> IndexTreeEntries(platform::DosFile& index, int32_t holder);

}  // namespace kelvor
