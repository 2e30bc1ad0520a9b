#pragma once
// The integrity walk of the design library, which the tests run after every
// change and which tells what is wrong with a damaged library.
#include <cstdint>
#include <string>

namespace kelvor {

struct DesignLibraryCheck {
  // "" when the library is sound, else the first fault found:
  //   - each of the trees 3 to 5 is a sound balanced tree of plain keys;
  //   - every design of a tree is a sound design chain in its kind's file
  //     (model/design_chains.h) whose records carry the design's key;
  //   - no record of any file is reached twice: by a tree, a design chain,
  //     a window's box chain or the free list.
  std::string Fault;
  // Records from 3 up reached by nothing: records a save cut short had taken
  // for its new chain. They waste room but harm nothing.
  int64_t Lost = 0;
};

// Walks the library; opens and closes the files.
DesignLibraryCheck CheckDesignLibrary();

}  // namespace kelvor
