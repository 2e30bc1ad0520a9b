#pragma once
// The style library: the firm's window styles (named window designs), the
// bespoke designs (named designs that are not offered as styles), and for
// each style and price-list number a price list and a style index record.
// It lives in four record files in the data directory, shared by every
// station under group lock 4 of the lock file:
//
//   KVR2D.NDX  27-byte index nodes: the trees below, each at its root holder
//   KVR2D.BOX  145-byte box records: one box chain per design
//   KVR2D.TAB  84-byte price-list records: one chain per price list
//   KVR2D.IND  40-byte style index records: one per style and number
//   KVR2D.JNL  the rollback journal of the group (foundation/group_journal.h)
//
// Trees of KVR2D.NDX (the tree number is its holder's record number):
//   3  price lists: style key, under it a subtree keyed by the price-list
//      number, target the list's first KVR2D.TAB record
//   4  every style: style key, target the first KVR2D.BOX record
//   5  raked styles whose head meets both sides at the same height
//   6  raked styles whose head is higher at one side
//   7  styles that are not raked (5 to 7 as tree 4)
//   8  style index records: as tree 3, target the KVR2D.IND record
//   9  bespoke designs: design key, target the first KVR2D.BOX record
// A style is in tree 4 and in the one category tree 5, 6 or 7 chosen when it
// was first stored. Records 1 and 2 of each file are the owner's header and
// the record engine's space record.
//
// Every operation opens the files at its start and closes them at its end,
// except those said to work on open files, which callers use between
// OpenStyleFiles and CloseStyleFiles. A design is saved as a new chain that
// the index is then switched to, so that a save cut short leaves the old
// design in place. A style's edit lock (record lock kind 5 on its first box
// record) is held while a station edits it; saving or deleting a style that
// another station is editing is refused.
#include <cstdint>
#include <set>
#include <string>

#include "foundation/file_groups.h"
#include "foundation/pick_lists.h"
#include "model/box_chains.h"
#include "model/window_boxes.h"
#include "platform/dos_files.h"

namespace kelvor {

// The trees of KVR2D.NDX.
constexpr int32_t PriceListTree = 3;
constexpr int32_t StyleTree = 4;
constexpr int32_t LevelRakedTree = 5;
constexpr int32_t OneEndHigherTree = 6;
constexpr int32_t NotRakedTree = 7;
constexpr int32_t StyleIndexTree = 8;
constexpr int32_t BespokeTree = 9;
// The three category trees, each holding every style of its kind of design.
inline constexpr int32_t CategoryTrees[] = {LevelRakedTree, OneEndHigherTree, NotRakedTree};

// The categories of ListStyles.
constexpr int StyleCategoryAll = 0;
constexpr int StyleCategoryNotRaked = 1;
constexpr int StyleCategoryLevelRaked = 2;
constexpr int StyleCategoryOneEndHigher = 4;
constexpr int StyleCategoryBespoke = 8;

constexpr const char* StyleIndexFileName = "KVR2D.NDX";
constexpr const char* StyleBoxFileName = "KVR2D.BOX";
constexpr const char* PriceListFileName = "KVR2D.TAB";
constexpr const char* StyleIndexRecordFileName = "KVR2D.IND";
constexpr const char* StyleJournalFileName = "KVR2D.JNL";

struct StyleLibraryState {
  platform::DosFile Index;         // KVR2D.NDX
  platform::DosFile Boxes;         // KVR2D.BOX
  platform::DosFile PriceLists;    // KVR2D.TAB
  platform::DosFile IndexRecords;  // KVR2D.IND
  bool FilesOpen = false;
  std::set<int32_t> EditLocks;  // first box records of the styles this station has locked
};
extern StyleLibraryState StyleLibrary;

// Closes files left open and forgets the edit locks.
void StyleLibraryInit();

// Lays out an empty library in Dir: each file its record 1 and space record
// (no free record), KVR2D.NDX with the empty root holders 3 to 9. Files
// already there are replaced, and a journal left there is erased. Answers
// the I/O result.
int CreateStyleLibrary(const std::string& dir);

// Waits for group lock 4 and opens the four files for reading and writing
// (foundation/file_groups.h); a file that cannot be opened ends the program
// through the run-time error. Opening them while they are open is a fatal
// error (the wait would never end).
void OpenStyleFiles();
// Commits what was written, closes the four files and releases group lock
// 4.
void CloseStyleFiles();

// The style files open for the life of a block, closed at its end however
// it ends.
using StyleFilesOpen = FilesOpenFor<OpenStyleFiles, CloseStyleFiles>;

// List := the names of a category in key order, each with every blank
// removed and its mark cleared (value the node record, id the first box
// record): 0 all styles, 1 not raked, 2 raked with level ends, 4 raked with
// one end higher, 8 bespoke designs. Any other category gives an empty list.
void ListStyles(int category, PickList& list);

bool StyleExists(const std::string& name);
bool BespokeExists(const std::string& name);

// List := the stored design of the style (bespoke design) with every box's
// glazing choices reset to the first entries; false, with List empty, when
// there is none.
bool ReadStyleDesign(const std::string& name, BoxList& list);
bool ReadBespokeDesign(const std::string& name, BoxList& list);

// Stores List as the style's design, new or replacing the old one. A new
// style enters tree 4 and the category tree of its outline; a style stored
// again keeps its category. False, with nothing changed, while another
// station holds the style's edit lock; an edit lock this station holds
// moves to the new first record.
bool WriteStyle(const std::string& name, const BoxList& list);
// Stores List as a bespoke design, new or replacing the old one.
void WriteBespokeDesign(const std::string& name, const BoxList& list);

// Removes the style: its keys from tree 4 and from whichever category tree
// holds it, and its design; a bespoke design of the same name goes too. Its
// price lists and style index records are removed one number at a time
// (DeletePriceGrid, DeleteStyleIndexRec). False, with nothing changed,
// while another station holds the style's edit lock; a style not stored
// changes nothing.
bool DeleteStyle(const std::string& name);

// Takes the style's edit lock: true when another station holds it; false
// when this station now holds it (or held it already), or when the style is
// not stored (no lock is taken then).
bool LockStyle(const std::string& name);
// Releases the style's edit lock; nothing for a style not stored.
void UnlockStyle(const std::string& name);

}  // namespace kelvor
