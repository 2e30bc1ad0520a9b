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
  //     a window's box chain or the free list;
  //   - no sound design chain is reached by nothing: that is a design lost
  //     from its index, named by its key.
  std::string Fault;
  // Records from 3 up reached by nothing else: the records of a damaged
  // chain that a delete or a save left in place rather than free them.
  // They waste room but harm nothing.
  int64_t Lost = 0;
};

// Walks the library; opens and closes the files.
DesignLibraryCheck CheckDesignLibrary();

// With the library open: "" when the free lists of its files hold only
// records that no tree, design chain or window's box chain reaches (also
// where that chain or tree is damaged), else which file's free list holds
// a record in use. A save that took such a record would write over it.
std::string CheckFreeRecords();

}  // namespace kelvor
