#pragma once
// The parts list of one calculation step. It lives in memory; when memory
// runs short while it grows it moves whole to a scratch file of 390-byte
// records and continues there, and every operation then works on the file.
// Readers walk it front to back: RewindBDList, then the current entry and
// NextBDRecord until there is none; a reader that changes an entry calls
// RewriteBDRecord before moving on. Common items wait in a chain of their own
// until the common-items step appends them.
//
// The entry being built (the last one made by NewBDRecord or AppendBDChain)
// is pending: in the file form it is held in the one buffer and written
// exactly once, before the next entry is appended or a walk starts, so that a
// spilled list holds exactly the entries an in-memory one would.
#include <cstdint>
#include <list>
#include <string>

#include "calc/partslist/parts_list_entry.h"
#include "foundation/lists.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"

namespace kelvor {

// A chain of entries outside the list (a put's own entries, the common items,
// the optimisation's new entries), appended to the list by AppendBDChain.
using EntryChain = LinkedList<PartsListEntry>;

// Item types of a calculation step: the row of totals its costing feeds.
constexpr int ItemTypeWindow = 1;
constexpr int ItemTypeRoof = 2;
constexpr int ItemTypeSideJunctions = 4;
constexpr int ItemTypeCommonItems = 8;
constexpr int ItemTypeBase = 16;

// The scratch file while the list is spilled. Buffer holds the current entry:
// the pending entry at the end of the list (Pending), or record ReadIndex
// read by a walk (Read), or nothing when the walk has passed the end.
enum class BufferUse { None, Pending, Read };

struct PartsList {
  std::list<PartsListEntry> Entries;  // the in-memory entries
  int64_t EntriesCharge = 0;          // what they hold in the heap budget
  std::list<PartsListEntry>::iterator Current = Entries.end();  // end(): no current entry

  bool Spilled = false;
  platform::DosFile File;
  std::string FilePath;
  int32_t RecordCount = 0;  // records in the file
  PartsListEntry Buffer;
  BufferUse BufferHolds = BufferUse::None;
  int32_t ReadIndex = 0;
  int64_t BufferCharge = 0;

  bool Optimise = false;    // placeholders or common items were put: costing optimises
  int32_t Sequence = 0;     // the last sequence number given; restarts when the list is cleared
  int32_t EntriesMade = 0;  // over the run
  int32_t SpilledRecords = 0;
  EntryChain CommonItems;
  PickList OverLength;  // entries longer than their stock length, rebuilt by pricing
  // The stock groups whose bar search stopped at its limit (text the name,
  // value the group number), rebuilt by each costing: their bars may not be
  // the fewest.
  PickList CutShortGroups;
  bool Suppress = false;  // while set nothing is put and costing stops after its totals reset
  bool RoofPuts = false;  // set while a roof put runs
  // What is being put, as a calculation step names it (the window and its
  // component), for the fatal errors of the puts that the operator mends in
  // the setup; empty when the step names nothing.
  std::string PutContext;
};
extern PartsList BDList;

// The scratch file's name: BDDUMP<station>-<process id>.$$$, in the scratch
// directory, so that stations sharing that directory keep their own lists.
std::string BDFileName();

// Unit initialisation: an empty list in memory, the counters 0.
void InitBDList();
// Empties the list (deleting the scratch file when spilled), clears the
// optimise flag and the sequence numbers, and puts the default low-memory
// procedure back. The common items are kept.
void ClearBDList();
// Makes a new zeroed entry current at the end of the list.
void NewBDRecord();
// Moves the entries of Chain onto the end of the list in chain order, each
// with the next sequence number; Chain is empty afterwards.
void AppendBDChain(EntryChain& chain);
// Appends a zeroed entry to a chain and returns it.
PartsListEntry& NewChainEntry(EntryChain& chain);
// The next sequence number; more than a 16-bit field can hold is fatal.
int16_t NextBDSequence();

// The current entry, nullptr when there is none. The place is good until the
// next operation of this unit or the next heap allocation of any unit (which
// may move the list to its file): copy what is needed across either.
PartsListEntry* CurrentBDRecord();
void FirstBDRecord();
// The same as FirstBDRecord: the sequence numbers run on.
void RewindBDList();
// Must not be called without a current entry.
void NextBDRecord();
// Writes the current entry back after a change during a walk.
void RewriteBDRecord();
// The entry N (from 1); below 2 the first, one past the last none.
void GotoBDRecord(int32_t n);
void ClearBDRecord(PartsListEntry& entry);

void FreeCommonItems();
// Appends the common items to the list, and sets the optimise flag when
// there were any.
void FlushCommonItems();

// The low-memory procedure of a growing list: moves the in-memory entries to
// the scratch file. Never called directly.
bool OpenBDFileP();

}  // namespace kelvor
