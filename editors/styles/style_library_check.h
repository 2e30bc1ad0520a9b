#pragma once
// The integrity walk of the style library, which the tests run after every
// change and which tells what is wrong with a damaged library.
#include <string>

namespace kelvor {

// "" when the library is sound, else a message for the first fault found:
//   - each of the trees 3 to 9 is a sound balanced tree, trees 3 and 8 of
//     pointer nodes only, the others of plain nodes only;
//   - every style of tree 4 is in exactly one of the category trees 5, 6 and
//     7 with the same target, and those trees hold no other key;
//   - every design of trees 4 and 9 is a box chain within the box file, and
//     every price list of tree 3 a chain of a header and the data records of
//     its sizes, every target of tree 8 a record of the index-record file;
//   - in each of the four files every record from 3 up is reached exactly
//     once: by a tree, a chain or the free list (in the index file records 3
//     to 9 are the root holders).
// Opens and closes the files.
std::string CheckStyleLibrary();

}  // namespace kelvor
