#include "editors/styles/style_library.h"

#include <array>
#include <vector>

#include "editors/styles/style_records.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_groups.h"
#include "foundation/group_journal.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "model/box_chains.h"
#include "model/default_window.h"
#include "model/structures.h"

namespace kelvor {

StyleLibraryState StyleLibrary;

namespace {

// The files as an empty library lays them out.
struct StyleFile {
  const char* Name;
  int RecordSize;
  bool Trees;  // holds the root holders 3 to 9
};
constexpr StyleFile StyleFiles[] = {
    {StyleIndexFileName, IndexNodeSize, true},
    {StyleBoxFileName, BoxRecordSize, false},
    {PriceListFileName, PriceListRecordSize, false},
    {StyleIndexRecordFileName, StyleIndexRecordSize, false},
};

const std::array<GroupFile, 4> StyleGroupFiles = {{
    {&StyleLibrary.Index, StyleIndexFileName},
    {&StyleLibrary.Boxes, StyleBoxFileName},
    {&StyleLibrary.PriceLists, PriceListFileName},
    {&StyleLibrary.IndexRecords, StyleIndexRecordFileName},
}};
const FileGroup StyleGroup{ResourceStyleLibrary, StyleGroupFiles, StyleJournalFileName};

// The node holding Key in Tree (0 when none) and its target.
int32_t FindKey(int32_t tree, const std::string& key, int32_t& target) {
  int32_t node = tree;
  bool multi = false;
  target = 0;
  IndexSearch(StyleLibrary.Index, key, node, target, multi);
  return node;
}

// The category tree of a design: 7 when it is not raked; raked, 6 when one
// end of its head is higher than the other, else 5.
int32_t CategoryTree(const BoxList& list) {
  WindowSpec outline;
  SetWindowSizeFromBoxes(list, outline);
  if (!outline.Raked) return NotRakedTree;
  return outline.HeadDropLeft != outline.HeadDropRight ? OneEndHigherTree : LevelRakedTree;
}

int32_t ListTree(int category) {
  switch (category) {
    case StyleCategoryAll: return StyleTree;
    case StyleCategoryNotRaked: return NotRakedTree;
    case StyleCategoryLevelRaked: return LevelRakedTree;
    case StyleCategoryOneEndHigher: return OneEndHigherTree;
    case StyleCategoryBespoke: return BespokeTree;
    default: return 0;
  }
}

// Whether another station holds the edit lock on First: a lock this station
// holds is its own; otherwise a lock taken at once is given back.
bool EditedElsewhere(int32_t first) {
  if (StyleLibrary.EditLocks.count(first) != 0) return false;
  bool failed = false;
  TryLockRecord(RecordLockWindowStyle, static_cast<uint32_t>(first), failed);
  if (!failed) UnlockRecord(RecordLockWindowStyle, static_cast<uint32_t>(first));
  return failed;
}

// This station's edit lock follows its style from record From to record To.
void MoveEditLock(int32_t from, int32_t to) {
  if (StyleLibrary.EditLocks.erase(from) == 0) return;
  UnlockRecord(RecordLockWindowStyle, static_cast<uint32_t>(from));
  bool failed = false;
  TryLockRecord(RecordLockWindowStyle, static_cast<uint32_t>(to), failed);
  if (!failed) StyleLibrary.EditLocks.insert(to);
}

// Reads the design of Name from Tree into List. Stored styles and bespoke
// designs carry no glazing choices: the glass unit, its details and the
// glass choice go back to the first entries.
bool ReadDesign(int32_t tree, const std::string& name, BoxList& list) {
  {
    StyleFilesOpen open;
    int32_t first = 0;
    FindKey(tree, MakeStyleKey(name), first);
    ReadBoxChain(StyleLibrary.Boxes, first, list);
  }
  ResetWindowGlazing(list);
  return !list.Nodes.empty();
}

// Writes List as a new chain under the name's key and switches the key of
// Tree to it (and, for a style, the key of its category tree), then frees
// the old chain. False, with nothing written, while another station edits
// the style.
bool WriteDesign(int32_t tree, const std::string& name, const BoxList& list) {
  StyleFilesOpen open;
  const std::string key = MakeStyleKey(name);
  int32_t old = 0;
  int32_t node = FindKey(tree, key, old);
  if (tree == StyleTree && node != 0 && EditedElsewhere(old)) return false;
  int32_t first = 0;
  WriteBoxChain(StyleLibrary.Boxes, first, list, key);
  if (node == 0) {
    int32_t holder = tree;
    IndexInsert(StyleLibrary.Index, first, key, holder);
    if (tree == StyleTree) {
      holder = CategoryTree(list);
      IndexInsert(StyleLibrary.Index, first, key, holder);
    }
    return true;
  }
  IndexSetTarget(StyleLibrary.Index, node, first);
  if (tree == StyleTree) {
    for (int32_t category : CategoryTrees) {
      int32_t target = 0;
      int32_t held = FindKey(category, key, target);
      if (held != 0 && target == old) IndexSetTarget(StyleLibrary.Index, held, first);
    }
    MoveEditLock(old, first);
  }
  FreeRecordChain(StyleLibrary.Boxes, old, BoxRecordSize);
  return true;
}

}  // namespace

void StyleLibraryInit() {
  ResetFileGroup(StyleGroup, StyleLibrary.FilesOpen);
  StyleLibrary.EditLocks.clear();
}

int CreateStyleLibrary(const std::string& dir) {
  if (int rc = EraseJournal(dir, StyleJournalFileName)) return rc;
  for (const StyleFile& sf : StyleFiles) {
    const int32_t records = sf.Trees ? BespokeTree : SpaceRecord;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(records) * sf.RecordSize, 0);
    IndexNode holder;
    holder.Multi = 1;
    for (int32_t tree = PriceListTree; sf.Trees && tree <= BespokeTree; ++tree)
      PutIndexNode(bytes.data() + (tree - 1) * IndexNodeSize, holder);
    platform::DosFile f;
    int rc = platform::CreateFile(f, platform::ResolvePath(dir, sf.Name));
    if (rc == platform::IoOk) rc = platform::WriteAt(f, 0, bytes.data(), bytes.size());
    if (f.Handle >= 0) platform::CloseFile(f);
    if (rc != platform::IoOk) return rc;
  }
  return platform::IoOk;
}

void OpenStyleFiles() { OpenFileGroup(StyleGroup, StyleLibrary.FilesOpen, "OpenStyleFiles"); }

void CloseStyleFiles() { CloseFileGroup(StyleGroup, StyleLibrary.FilesOpen); }

void ListStyles(int category, PickList& list) {
  FreeListNodes(list);
  int32_t tree = ListTree(category);
  if (tree == 0) return;
  {
    StyleFilesOpen open;
    list = LoadIndexList(StyleLibrary.Index, tree);
  }
  for (PickListNode& node : list.Nodes) {
    node.Name = StripBlanks(node.Name);
    node.Mark = 0;
  }
}

bool StyleExists(const std::string& name) {
  StyleFilesOpen open;
  int32_t first = 0;
  return FindKey(StyleTree, MakeStyleKey(name), first) != 0;
}

bool BespokeExists(const std::string& name) {
  StyleFilesOpen open;
  int32_t first = 0;
  return FindKey(BespokeTree, MakeStyleKey(name), first) != 0;
}

bool ReadStyleDesign(const std::string& name, BoxList& list) { return ReadDesign(StyleTree, name, list); }

bool ReadBespokeDesign(const std::string& name, BoxList& list) { return ReadDesign(BespokeTree, name, list); }

bool WriteStyle(const std::string& name, const BoxList& list) { return WriteDesign(StyleTree, name, list); }

void WriteBespokeDesign(const std::string& name, const BoxList& list) { WriteDesign(BespokeTree, name, list); }

bool DeleteStyle(const std::string& name) {
  StyleFilesOpen open;
  const std::string key = MakeStyleKey(name);
  int32_t first = 0;
  if (FindKey(StyleTree, key, first) == 0) return true;
  if (EditedElsewhere(first)) return false;
  // The keys go before the records they point to, so that no key is left
  // pointing at freed records. The category is looked up in the trees, not
  // worked out from the design: a style stored again under another shape
  // keeps the category it was first stored under.
  IndexDelete(StyleLibrary.Index, StyleTree, first, key);
  for (int32_t category : CategoryTrees) {
    int32_t target = 0;
    if (FindKey(category, key, target) != 0) IndexDelete(StyleLibrary.Index, category, target, key);
  }
  int32_t bespoke = 0;
  if (FindKey(BespokeTree, key, bespoke) != 0) {
    IndexDelete(StyleLibrary.Index, BespokeTree, bespoke, key);
    if (bespoke != first) FreeRecordChain(StyleLibrary.Boxes, bespoke, BoxRecordSize);
  }
  FreeRecordChain(StyleLibrary.Boxes, first, BoxRecordSize);
  if (StyleLibrary.EditLocks.erase(first) != 0) UnlockRecord(RecordLockWindowStyle, static_cast<uint32_t>(first));
  return true;
}

bool LockStyle(const std::string& name) {
  // The lock is taken while the files are open, so that no save can move
  // the style to other records between the search and the lock.
  StyleFilesOpen open;
  int32_t first = 0;
  if (FindKey(StyleTree, MakeStyleKey(name), first) == 0) return false;
  if (StyleLibrary.EditLocks.count(first) != 0) return false;
  bool failed = false;
  TryLockRecord(RecordLockWindowStyle, static_cast<uint32_t>(first), failed);
  if (!failed) StyleLibrary.EditLocks.insert(first);
  return failed;
}

void UnlockStyle(const std::string& name) {
  StyleFilesOpen open;
  int32_t first = 0;
  if (FindKey(StyleTree, MakeStyleKey(name), first) == 0) return;
  UnlockRecord(RecordLockWindowStyle, static_cast<uint32_t>(first));
  StyleLibrary.EditLocks.erase(first);
}

}  // namespace kelvor
