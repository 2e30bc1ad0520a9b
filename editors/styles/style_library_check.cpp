/*
 * Walks the four style files and answers the first inconsistency as text, or an empty text when
 * all five checks pass. A file's check keeps one flag per record: the trees or chains set flags
 * first, the free list is taken next, and a flag still clear at the end means a lost record. The
 * category check only compares trees with each other and keeps no flags. The tree check has to
 * pass before the others run, because they list the same trees to find their targets.
 */
#include "editors/styles/style_library_check.h"

#include <map>
#include <vector>

#include "editors/styles/style_library.h"
#include "editors/styles/style_records.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "model/box_chains.h"

namespace kelvor {

namespace {

// One key as the checks need it: Node is the key's own record in the index file, Target the record
// it points to, and Pointer tells a key that heads a subtree from a plain one.
struct TreeEntry {
  int32_t Node = 0;
  int32_t Target = 0;
  bool Pointer = false;
};
using TreeEntries = std::map<std::string, TreeEntry>;

// The keys of the tree of Holder with their nodes and targets.
TreeEntries EntriesOf(int32_t holder) {
  TreeEntries entries;
  for (const PickListNode& n : LoadIndexList(StyleLibrary.Index, holder).Nodes)
    entries[n.Name] = TreeEntry{n.Value, n.Id, n.Flag == 1};
  return entries;
}

// Reached, one flag per record of the file from 0, with records 1 and 2
// (and in the index file the root holders) counted as reached.
std::vector<bool> Reached(platform::DosFile& f, int size, int32_t owned) {
  // Record numbers start at 1, so a file of 10 records gets 11 flags and flag 0 stands for no
  // record.
  std::vector<bool> reached(static_cast<std::size_t>(RecordCount(f, size)) + 1, false);
  // The second bound matters for a file shorter than its owned records: a file of one record has
  // two flags, and just flag 1 is set.
  for (int32_t r = 1; r <= owned && r < static_cast<int32_t>(reached.size()); ++r) reached[r] = true;
  return reached;
}

std::string Lost(const char* file, const std::vector<bool>& reached) {
  for (std::size_t r = 1; r < reached.size(); ++r)
    if (!reached[r]) return std::string(file) + " record " + std::to_string(r) + " is lost";
  return "";
}

// The file's free list, which must hold only records reached nowhere else,
// and then every record of the file reached: the first fault, or "".
std::string FreeListAndLost(const char* file, platform::DosFile& f, int size, std::vector<bool>& reached) {
  // Has to come before the search for lost records, since a free record hangs on no tree or chain
  // and would be reported as lost.
  std::string fault = CheckFreeList(f, size, reached);
  if (!fault.empty()) return std::string(file) + ": " + fault;
  return Lost(file, reached);
}

// Marks the chain from First; its records must be in the file and reached
// nowhere else.
std::string MarkChain(const char* file, platform::DosFile& f, int size, int32_t first, std::vector<bool>& reached,
                      std::vector<int32_t>& chain) {
  BoundedWalk walk;
  chain = FollowRecordChain(f, first, size, walk);
  // The numbers in the chain serve as indexes into the flags below, so a walk that left the file
  // must be refused first.
  if (walk.Fault) return std::string(file) + " chain from " + std::to_string(first) + " leaves the file";
  // A caller may take chain.front() after a return without a fault because an empty chain ends
  // here.
  if (chain.empty()) return std::string(file) + ": an empty chain";
  for (int32_t r : chain) {
    // Two owners sharing a record are caught at the second one, whose key the caller puts in the
    // message.
    if (reached[static_cast<std::size_t>(r)]) return std::string(file) + " record " + std::to_string(r) + " reached twice";
    reached[static_cast<std::size_t>(r)] = true;
  }
  return "";
}

std::string CheckTrees() {
  platform::DosFile& f = StyleLibrary.Index;
  if (RecordCount(f, IndexNodeSize) < BespokeTree) return std::string(StyleIndexFileName) + " lacks its root holders";
  // One set of flags serves all the trees, so that a node hanging in two of them can be noticed.
  std::vector<bool> reached = Reached(f, IndexNodeSize, BespokeTree);
  for (int32_t tree = PriceListTree; tree <= BespokeTree; ++tree) {
    const bool twoLevels = tree == PriceListTree || tree == StyleIndexTree;
    std::string fault = CheckIndexTree(f, tree, reached, twoLevels);
    if (!fault.empty()) return "tree " + std::to_string(tree) + ": " + fault;
    // The later checks use the node of a key in a two-level tree as the holder of a subtree, so a
    // plain key there must be refused now.
    for (const auto& [key, entry] : EntriesOf(tree))
      if (entry.Pointer != twoLevels) return "tree " + std::to_string(tree) + ": key \"" + key + "\" has the wrong kind";
  }
  return FreeListAndLost(StyleIndexFileName, f, IndexNodeSize, reached);
}

std::string CheckCategories() {
  TreeEntries styles = EntriesOf(StyleTree);
  std::map<std::string, int> categories;
  for (int32_t tree : CategoryTrees)
    for (const auto& [key, entry] : EntriesOf(tree)) {
      auto style = styles.find(key);
      // The same key is not enough: both entries must point to the same first box record.
      if (style == styles.end() || style->second.Target != entry.Target)
        return "tree " + std::to_string(tree) + ": \"" + key + "\" is no style of that design";
      ++categories[key];
    }
  // Indexing creates a count of 0 for a style that no category tree holds, so it is reported as
  // being in 0 categories, and one entered in two trees as being in 2.
  for (const auto& [key, entry] : styles)
    if (categories[key] != 1) return "style \"" + key + "\" is in " + std::to_string(categories[key]) + " categories";
  return "";
}

std::string CheckDesigns() {
  platform::DosFile& f = StyleLibrary.Boxes;
  std::vector<bool> reached = Reached(f, BoxRecordSize, SpaceRecord);
  std::vector<int32_t> chain;
  // Both trees mark the same flags, so a style and a bespoke design cannot share a box record
  // unnoticed.
  for (int32_t tree : {StyleTree, BespokeTree})
    for (const auto& [key, entry] : EntriesOf(tree)) {
      std::string fault = MarkChain(StyleBoxFileName, f, BoxRecordSize, entry.Target, reached, chain);
      if (!fault.empty()) return "design \"" + key + "\": " + fault;
    }
  return FreeListAndLost(StyleBoxFileName, f, BoxRecordSize, reached);
}

std::string CheckPriceLists() {
  platform::DosFile& f = StyleLibrary.PriceLists;
  std::vector<bool> reached = Reached(f, PriceListRecordSize, SpaceRecord);
  std::vector<int32_t> chain;
  for (const auto& [key, style] : EntriesOf(PriceListTree))
    for (const auto& [number, entry] : EntriesOf(style.Node)) {
      std::string list = "price list \"" + key + "\" " + number + ": ";
      std::string fault = MarkChain(PriceListFileName, f, PriceListRecordSize, entry.Target, reached, chain);
      if (!fault.empty()) return list + fault;
      PriceListRecord header{};
      ReadRec(f, chain.front(), header.data(), PriceListRecordSize);
      int32_t lastRow = 0;
      int32_t lastColumn = 0;
      if (!GetPriceListSizes(header, lastRow, lastColumn)) return list + "no header";
      // For a last row of 10 and a last column of 3, each of the 4 columns takes 2 records of 9
      // cells, so the chain must hold 1 + 4 * 2 = 9 records.
      if (chain.size() != static_cast<std::size_t>(CountPriceListRecords(lastRow, lastColumn)))
        return list + std::to_string(chain.size()) + " records for its sizes";
    }
  return FreeListAndLost(PriceListFileName, f, PriceListRecordSize, reached);
}

std::string CheckIndexRecords() {
  platform::DosFile& f = StyleLibrary.IndexRecords;
  std::vector<bool> reached = Reached(f, StyleIndexRecordSize, SpaceRecord);
  for (const auto& [key, style] : EntriesOf(StyleIndexTree))
    for (const auto& [number, entry] : EntriesOf(style.Node)) {
      const int32_t r = entry.Target;
      // The range tests stand before the flag is read: with 10 records there are 11 flags, and a
      // target of 11 stops at the size test. These records stand alone, so no chain is followed.
      if (r < FirstFreeableRecord || r >= static_cast<int32_t>(reached.size()) || reached[static_cast<std::size_t>(r)])
        return "style index record \"" + key + "\" " + number + " at " + std::to_string(r) + " is not its own";
      reached[static_cast<std::size_t>(r)] = true;
    }
  return FreeListAndLost(StyleIndexRecordFileName, f, StyleIndexRecordSize, reached);
}

}  // namespace

std::string CheckStyleLibrary() {
  // Keeps the files open for all the checks and closes them on each return, after a fault too.
  StyleFilesOpen open;
  // The trees first: the later checks list them, which a damaged tree would
  // make a fatal error.
  for (auto check : {CheckTrees, CheckCategories, CheckDesigns, CheckPriceLists, CheckIndexRecords}) {
    std::string fault = check();
    if (!fault.empty()) return fault;
  }
  return "";
}

}  // namespace kelvor
