#pragma once
// The current structure written to and read from a design chain (the
// records of model/design_records.h) in a design file, with the window of
// every module that has one as a box chain in the matching box file. The
// same chains serve the design library and the job store.
//
// A chain is written whole as a new chain before anything refers to it; the
// caller then points its index entry or order item at the new first record
// and frees the old chain, so that a save cut short at any write leaves the
// old design as it was. A chain is checked whole before it is read or freed:
// a chain that loops, leaves its file, has its serials out of order, counts
// more sides or segments than it holds, or whose modules' box chains are
// damaged or shared is refused with a message and nothing is changed.
#include <cstdint>
#include <string>
#include <vector>

#include "model/design_records.h"
#include "platform/dos_files.h"

namespace kelvor {

struct DesignChainsState {
  std::string Fault;  // why the last chain operation refused; "" after one that did not
};
extern DesignChainsState DesignChains;

// The records a sound chain takes: its own, in chain order with their bytes,
// and those of its modules' box chains.
struct DesignChainRecords {
  std::vector<int32_t> Records;
  std::vector<DesignRecord> Bytes;
  std::vector<int32_t> BoxChains;   // the first record of each module's box chain
  std::vector<int32_t> BoxRecords;  // every record of those chains
};

// "" when the chain from First is sound, with Found filled; otherwise what
// is wrong with it.
std::string CheckDesignChain(platform::DosFile& design, platform::DosFile& box, int32_t first,
                             DesignChainRecords& found);

// Writes the current structure under Key as a new chain: first the box
// chains of its windows, then its records, taken from the files' free lists
// or added at their ends. First := the chain's first record. Refused, with
// nothing written, when the structure has more than 333 sides or modules,
// 1000 ridges or 2000 rafters, more roof segments than sides, or a side
// count that is not its number of sides.
bool WriteNewStructureChain(platform::DosFile& design, platform::DosFile& box, const std::string& key,
                            int32_t& first);
// The save of a design held by First (0: a new design): a new chain, First
// := its first record, then the old chain freed (a damaged old chain is
// left in place, noted on the error log).
bool WriteStructureChain(platform::DosFile& design, platform::DosFile& box, int32_t& first, const std::string& key);

// The chain from First into the current structure, which is freed first:
// headers, plan sides with their roof segments (linked into rings), modules
// with their windows, ridges, rafters (sorted) and the script's answers;
// then the outlines and the saved roof-system copy. A module stored without
// a window is blank and gets the default window at its descriptor's size,
// set up with its window system when the window systems are loaded. A
// damaged chain is refused with the structure unchanged; a side never
// takes more than its 20 module slots.
bool ReadStructureChain(platform::DosFile& design, platform::DosFile& box, int32_t first);

// Frees the chain from First and its modules' box chains; a damaged chain is
// refused with the files unchanged.
bool FreeDesignChain(platform::DosFile& design, platform::DosFile& box, int32_t first);

// Whether the structure's answers are stored with it: it was answered, or
// some selection or number variable is set.
bool StructureHasAnswers(const Structure& s);

}  // namespace kelvor
