/*
 * Keeps price lists and style index records under a style key and a number, found by two searches:
 * the first gives the style's node, the second looks in the subtree below it. Each operation
 * starts from that lookup, and a target of 0 means that nothing is stored. New data is written to
 * its own records before a key points to it, and a key is removed before its records are freed, so
 * the index does not point to unfinished or freed records in between. Some operations open the
 * files themselves, while the others stop with a fatal error when the files are not open.
 */
#include "editors/styles/style_price_lists.h"

#include <array>
#include <vector>

#include "editors/styles/style_library.h"
#include "editors/styles/style_records.h"
#include "foundation/byte_order.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// Guards the operations that leave opening to their caller; it stands before their first use of
// the index.
void NeedOpenFiles(const char* routine) {
  if (!StyleLibrary.FilesOpen) FatalError(std::string("Error in ") + routine, "The style files are not open", 0);
}

// Names the file and the record number, so that the damaged place can be found. Callers that must
// not go on with the bad record still return after this call.
void DamagedLibrary(const char* routine, const platform::DosFile& f, int32_t rec) {
  FatalError(std::string("Damaged style library in ") + routine, f.Path, rec);
}

// A record a tree points to lies in 3 .. the file's record count.
bool InFile(platform::DosFile& f, int size, int32_t rec) {
  return rec >= FirstFreeableRecord && rec <= RecordCount(f, size);
}

// Where the name's key and the number stand in Tree: the style key's node
// (0 when none), the number's node under it and its target (0 when none).
struct SubKey {
  std::string Key;
  std::string NumberKey;
  int32_t StyleNode = 0;
  int32_t NumberNode = 0;
  // Callers take 0 as "nothing stored", which works because records that can be pointed to start
  // at FirstFreeableRecord.
  int32_t Target = 0;
};

SubKey FindSubKey(const std::string& name, int32_t number, int32_t tree) {
  SubKey s{MakeStyleKey(name), PriceListKey(number)};
  // IndexSearch takes the holder to search under in this variable and leaves the node found there,
  // or 0. The number's search below uses NumberNode in the same way, starting from the style's
  // node.
  s.StyleNode = tree;
  int32_t target = 0;
  bool multi = false;
  IndexSearch(StyleLibrary.Index, s.Key, s.StyleNode, target, multi);
  // NumberNode and Target are still 0 here, so an unknown style looks to callers like a style
  // without this number.
  if (s.StyleNode == 0) return s;
  // A style key of these trees always heads a subtree: a plain node here
  // would send the search into records of another file.
  if (!multi) {
    DamagedLibrary("FindStyleSubKey", StyleLibrary.Index, s.StyleNode);
    return s;
  }
  s.NumberNode = s.StyleNode;
  IndexSearch(StyleLibrary.Index, s.NumberKey, s.NumberNode, s.Target, multi);
  return s;
}

// Enters Target under the number's key, the style key first entered with an
// empty subtree when it is not in the tree yet.
void EnterSubKey(int32_t tree, SubKey& s, int32_t target) {
  platform::DosFile& f = StyleLibrary.Index;
  // A style's first number needs two inserts, the style key and then the number; a further number
  // for the same style needs just the second.
  if (s.StyleNode == 0) {
    int32_t holder = tree;
    IndexInsert(f, 0, s.Key, holder);
    std::array<uint8_t, IndexNodeSize> bytes{};
    ReadRec(f, holder, bytes.data(), IndexNodeSize);
    IndexNode node = GetIndexNode(bytes.data());
    // Turns the new plain node into a pointer node with no subtree yet. This must be in the file
    // before the number is inserted, because that insert takes this node as its holder.
    node.Target = 0;
    node.Multi = 1;
    PutIndexNode(bytes.data(), node);
    WriteRec(f, holder, bytes.data(), IndexNodeSize);
    s.StyleNode = holder;
  }
  int32_t holder = s.StyleNode;
  IndexInsert(f, target, s.NumberKey, holder);
  // Brings the caller's copy into line with the tree, as if the key had been found by a search.
  s.NumberNode = holder;
  s.Target = target;
}

// Removes the number's key; the style key goes with its last number.
void RemoveSubKey(int32_t tree, const SubKey& s) {
  platform::DosFile& f = StyleLibrary.Index;
  IndexDelete(f, s.StyleNode, s.Target, s.NumberKey);
  std::array<uint8_t, IndexNodeSize> bytes{};
  // The subtree's root is kept in the style's node in the file and not in s, so the node is read
  // again after the deletion. A target of 0 there means that the last number has gone.
  ReadRec(f, s.StyleNode, bytes.data(), IndexNodeSize);
  if (GetIndexNode(bytes.data()).Target == 0) IndexDelete(f, tree, 0, s.Key);
}

// Does no range check of its own: a caller must first have the number from InFile or from a chain
// walk without a fault.
PriceListRecord ReadPriceListRecord(int32_t rec) {
  PriceListRecord bytes{};
  ReadRec(StyleLibrary.PriceLists, rec, bytes.data(), PriceListRecordSize);
  return bytes;
}

// The header of the list at First; a target outside the file or a record
// that is no header is a damaged library.
PriceListRecord ReadHeader(int32_t first, const char* routine, int32_t& lastRow, int32_t& lastColumn) {
  PriceListRecord header{};
  // Tested before reading, since a number from a damaged index may lie past the end of the file.
  // The sizes then keep the values the caller gave them, and the header returned is all zeros.
  if (!InFile(StyleLibrary.PriceLists, PriceListRecordSize, first)) {
    DamagedLibrary(routine, StyleLibrary.PriceLists, first);
    return header;
  }
  header = ReadPriceListRecord(first);
  if (!GetPriceListSizes(header, lastRow, lastColumn)) DamagedLibrary(routine, StyleLibrary.PriceLists, first);
  return header;
}

// Writes Records as a new chain, each linked to the next; answers its first
// record.
int32_t WriteNewChain(std::vector<PriceListRecord>& records) {
  platform::DosFile& f = StyleLibrary.PriceLists;
  std::vector<int32_t> numbers;
  // All records are allocated before one is written, because each must hold the number of the
  // next. Records numbered 12, 7 and 20 get the links 7, 20 and 0, where 0 ends the chain.
  for (std::size_t i = 0; i < records.size(); ++i) numbers.push_back(NewClearedRecord(f, PriceListRecordSize));
  for (std::size_t i = 0; i < records.size(); ++i) {
    PutI32(records[i].data(), i + 1 < records.size() ? numbers[i + 1] : 0);
    WriteRec(f, numbers[i], records[i].data(), PriceListRecordSize);
  }
  // Needs at least one record, which PutPriceList provides, as its result includes the header.
  return numbers.front();
}

}  // namespace

std::string PriceListKey(int32_t number) { return number == 0 ? std::string() : std::to_string(number); }

// A style that exists without this number gives a node other than 0 and a target of 0, so the two
// results must be tested separately.
void FindStyleSubKey(const std::string& name, int32_t number, int32_t tree, int32_t& node, int32_t& target) {
  NeedOpenFiles("FindStyleSubKey");
  SubKey s = FindSubKey(name, number, tree);
  node = s.StyleNode;
  target = s.Target;
}

bool PriceListExists(const std::string& name, const WindowSpec& descriptor) {
  StyleFilesOpen open;
  // Answers from the index alone: the list itself is not read, so a true result does not show that
  // its records are sound.
  return FindSubKey(name, descriptor.SystemChoice, PriceListTree).Target != 0;
}

bool ReadPriceGrid(const std::string& name, PriceGrid& grid, WindowSpec& descriptor) {
  StyleFilesOpen open;
  const int32_t first = FindSubKey(name, descriptor.SystemChoice, PriceListTree).Target;
  if (first == 0) return false;
  int32_t lastRow = 0;
  int32_t lastColumn = 0;
  PriceListRecord header = ReadHeader(first, "ReadPriceGrid", lastRow, lastColumn);
  // The chain is followed within the file's records and must hold exactly
  // the records of the header's sizes before any cell is taken.
  BoundedWalk walk;
  std::vector<int32_t> chain = FollowRecordChain(StyleLibrary.PriceLists, first, PriceListRecordSize, walk);
  if (walk.Fault || chain.size() != static_cast<std::size_t>(CountPriceListRecords(lastRow, lastColumn))) {
    // Reports the record where the walk failed, or the list's first record when the walk went well
    // but the count is wrong.
    DamagedLibrary("ReadPriceGrid", StyleLibrary.PriceLists, walk.Fault ? static_cast<int32_t>(walk.FaultAt) : first);
    return false;
  }
  std::vector<PriceListRecord> records;
  for (int32_t r : chain) records.push_back(ReadPriceListRecord(r));
  if (!GetPriceListCells(records, grid)) {
    DamagedLibrary("ReadPriceGrid", StyleLibrary.PriceLists, first);
    return false;
  }
  // The descriptor is filled only after the cells have been accepted, so a list refused above
  // changes neither grid nor descriptor.
  GetPriceListHeader(header, descriptor);
  const auto& cells = grid.Cells;
  // Column 0 holds the widths by row and row 0 the heights by column. Widths of 600, 800 and 1000
  // give a first width of 600, a last of 1000 and a step of 200. The step comes from the first two
  // sizes alone, and is 0 when there is no second one.
  grid.FirstWidth = TruncEps(cells[1][0].Value);
  grid.LastWidth = TruncEps(cells[grid.LastRow][0].Value);
  grid.WidthStep = grid.LastRow > 1 ? TruncEps(cells[2][0].Value - cells[1][0].Value) : 0;
  grid.FirstHeight = TruncEps(cells[0][1].Value);
  grid.LastHeight = TruncEps(cells[0][grid.LastColumn].Value);
  grid.HeightStep = grid.LastColumn > 1 ? TruncEps(cells[0][2].Value - cells[0][1].Value) : 0;
  return true;
}

bool WritePriceGrid(const std::string& name, const PriceGrid& grid, const WindowSpec& descriptor) {
  // Refused before the files are opened and before a record is allocated, so a bad grid leaves the
  // library as it was.
  if (!PriceListFits(grid, descriptor)) return false;
  StyleFilesOpen open;
  SubKey s = FindSubKey(name, descriptor.SystemChoice, PriceListTree);
  std::vector<PriceListRecord> records = PutPriceList(s.Key + "+" + s.NumberKey, grid, descriptor);
  const int32_t first = WriteNewChain(records);
  if (s.Target == 0) {
    EnterSubKey(PriceListTree, s, first);
  } else {
    // The key is switched to the finished new chain first and the old chain freed afterwards. In
    // the other order the key would point to freed records for a time.
    IndexSetTarget(StyleLibrary.Index, s.NumberNode, first);
    FreeRecordChain(StyleLibrary.PriceLists, s.Target, PriceListRecordSize);
  }
  return true;
}

void DeletePriceGrid(const std::string& name, const WindowSpec& descriptor) {
  NeedOpenFiles("DeletePriceGrid");
  SubKey s = FindSubKey(name, descriptor.SystemChoice, PriceListTree);
  if (s.Target == 0) return;
  RemoveSubKey(PriceListTree, s);
  // The target was copied into s by the lookup, so the chain can still be found after its key has
  // gone.
  FreeRecordChain(StyleLibrary.PriceLists, s.Target, PriceListRecordSize);
}

bool ReadPriceListHeader(const std::string& name, WindowSpec& descriptor) {
  NeedOpenFiles("ReadPriceListHeader");
  const int32_t first = FindSubKey(name, descriptor.SystemChoice, PriceListTree).Target;
  if (first == 0) return false;
  int32_t lastRow = 0;
  int32_t lastColumn = 0;
  // Reads the first record only; unlike ReadPriceGrid it does not follow the chain or compare its
  // length with the sizes.
  PriceListRecord header = ReadHeader(first, "ReadPriceListHeader", lastRow, lastColumn);
  GetPriceListHeader(header, descriptor);
  return true;
}

void WriteStyleIndexRec(const std::string& name, const WindowSpec& descriptor, const StyleIndexRecord& rec) {
  StyleFilesOpen open;
  platform::DosFile& f = StyleLibrary.IndexRecords;
  SubKey s = FindSubKey(name, descriptor.SystemChoice, StyleIndexTree);
  int32_t target = s.Target;
  // An existing record is overwritten in place, so its key stays as it is. A new one is entered in
  // the tree at the end, where s.Target is still 0 although target has been set.
  if (target == 0) {
    target = NewClearedRecord(f, StyleIndexRecordSize);
  } else if (!InFile(f, StyleIndexRecordSize, target)) {
    DamagedLibrary("WriteStyleIndexRec", f, target);
    return;
  }
  StyleIndexRecord stored = rec;
  stored.Present = 1;
  std::array<uint8_t, StyleIndexRecordSize> bytes{};
  PutStyleIndexRecord(bytes.data(), stored);
  // The record is complete before a key points to it.
  WriteRec(f, target, bytes.data(), StyleIndexRecordSize);
  if (s.Target == 0) EnterSubKey(StyleIndexTree, s, target);
}

void GetStyleIndexRec(const std::string& name, const WindowSpec& descriptor, StyleIndexRecord& rec) {
  NeedOpenFiles("GetStyleIndexRec");
  platform::DosFile& f = StyleLibrary.IndexRecords;
  const int32_t target = FindSubKey(name, descriptor.SystemChoice, StyleIndexTree).Target;
  if (target == 0) {
    // The cleared record has a present byte of 0, by which a caller can tell it from a stored one.
    rec = StyleIndexRecord{};
    return;
  }
  if (!InFile(f, StyleIndexRecordSize, target)) {
    DamagedLibrary("GetStyleIndexRec", f, target);
    return;
  }
  std::array<uint8_t, StyleIndexRecordSize> bytes{};
  ReadRec(f, target, bytes.data(), StyleIndexRecordSize);
  rec = GetStyleIndexRecord(bytes.data());
  rec.Present = 1;
}

void ReadStyleIndexRec(const std::string& name, const WindowSpec& descriptor, StyleIndexRecord& rec) {
  StyleFilesOpen open;
  GetStyleIndexRec(name, descriptor, rec);
}

void DeleteAllPriceLists(const std::string& name) {
  NeedOpenFiles("DeleteAllPriceLists");
  for (const int32_t tree : {PriceListTree, StyleIndexTree}) {
    // Only the style's node is wanted, so the number passed does not matter.
    const int32_t styleNode = FindSubKey(name, 0, tree).StyleNode;
    if (styleNode == 0) continue;
    // The numbers are listed before anything is deleted, since each deletion changes the subtree
    // and the last one removes the style's node too. Each delete call searches again from the name
    // for the same reason.
    const PickList numbers = LoadIndexList(StyleLibrary.Index, styleNode);
    for (const PickListNode& n : numbers.Nodes) {
      WindowSpec descriptor;
      descriptor.SystemChoice = static_cast<int16_t>(TextToReal(n.Name.str()));
      if (tree == PriceListTree)
        DeletePriceGrid(name, descriptor);
      else
        DeleteStyleIndexRec(name, descriptor);
    }
  }
}

void DeleteStyleIndexRec(const std::string& name, const WindowSpec& descriptor) {
  NeedOpenFiles("DeleteStyleIndexRec");
  SubKey s = FindSubKey(name, descriptor.SystemChoice, StyleIndexTree);
  if (s.Target == 0) return;
  // Tested before the key is removed, so a target outside the file changes neither the tree nor
  // the free list.
  if (!InFile(StyleLibrary.IndexRecords, StyleIndexRecordSize, s.Target)) {
    DamagedLibrary("DeleteStyleIndexRec", StyleLibrary.IndexRecords, s.Target);
    return;
  }
  RemoveSubKey(StyleIndexTree, s);
  FreeRecord(StyleLibrary.IndexRecords, s.Target, StyleIndexRecordSize);
}

}  // namespace kelvor
