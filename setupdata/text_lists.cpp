/*
 * Loads comment texts from their own files, reads and writes list sections of the setup file,
 * derives filtered name lists and converts glass price-table rows. The comments, the derived lists
 * and the glass-type count share one global state, TextLists. LoadComments sizes the comment
 * table, then LoadCommentFor gives a name an entry and LoadComment fills it. Memory is charged to
 * the heap budget before it is filled, and the amount is kept beside the data so that the same
 * amount is released. The row conversions need GlassTypeCount to be set first.
 */
#include "setupdata/text_lists.h"

#include <algorithm>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"

namespace kelvor {

TextListsState TextLists;

namespace {

// What the heap gives one comment entry.
constexpr int64_t CommentEntryBytes = 21;

std::string CommentPath(const std::string& name) {
  return platform::ResolvePath(Env.SetupDirectory, name + ".DFT");
}

// True for an empty line too, since all_of accepts an empty range.
bool LineIsBlank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

void ReadTextItems(SetupReader& in, PickList& list, bool withNames, bool wordsAsNames) {
  FreePickList(list);
  int32_t n = 0;
  std::string last;
  do {
    ++n;
    last = ReadSetupLine(in);
    // In a do-while, continue still tests the condition: an empty line ends the list, while a line
    // of spaces only uses up a number. Lines "A", " ", "B" without names give the numbers 1 and 3.
    if (LineIsBlank(last)) continue;
    AddPickItem(GetWord(last, 1), list, n, wordsAsNames);
    if (withNames) {
      last = ReadSetupLine(in);
      list.Nodes.back().Name = GetWord(last, 1);
    }
  } while (!last.empty());
}

void WriteTextItems(SetupWriter& out, const PickList& list, bool withNames) {
  for (const PickListNode& node : list.Nodes) {
    WriteSetupLine(out, PackWord(node.Text.value_or(std::string()), 0, ' '));
    if (withNames) WriteSetupLine(out, PackWord(node.Name.str(), 0, ' '));
  }
  // The empty line is what stops ReadTextItems.
  WriteSetupLine(out, "");
}

void BuildFilteredList(PickList& dest, const PickList& source, PickPredicate keep) {
  CopyPickList(dest, source);
  FilterPickList(dest, keep);
  RenumberPickList(dest);
}

void ReleaseComments() {
  // Each entry holds its own line charge, so these are released before clear() discards the
  // amounts.
  for (CommentEntry& entry : TextLists.Comments) FreeCommentLines(entry);
  TextLists.Comments.clear();
  ReleaseCharge(TextLists.CommentCharge);
  TextLists.CommentCharge = 0;
}

}  // namespace

void LoadComments(const std::vector<std::string>& names) {
  ReleaseComments();
  int64_t count = static_cast<int64_t>(names.size());
  if (!ChargeBlock(CommentEntryBytes, count))
    FatalError("Out of Memory in LoadComments", "", static_cast<int32_t>(count));
  TextLists.CommentCharge = CommentEntryBytes * count;
  TextLists.Comments.resize(names.size());
  for (const std::string& name : names) LoadCommentFor(name);
}

void LoadCommentFor(const std::string& name) {
  if (name.empty() || !IsPlainFileName(name) || !platform::FileExists(CommentPath(name))) return;
  // The key is cut to the 12 characters an entry's name can hold, so that a longer name still
  // matches its stored form.
  std::string key = UpperStr(name.substr(0, 12));
  auto& entries = TextLists.Comments;
  // Entries are filled from the front, so a name already loaded is met before the first free
  // entry. A match or a full table ends the call without loading.
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const CommentEntry& e) { return e.Name.empty() || UpperStr(e.Name) == key; });
  if (found == entries.end() || !found->Name.empty()) return;
  found->Name = name;
  LoadComment(static_cast<std::size_t>(found - entries.begin()));
}

void LoadComment(std::size_t n) {
  CommentEntry& entry = TextLists.Comments.at(n);
  std::vector<std::string> lines;
  int result = platform::ReadTextLines(CommentPath(entry.Name), lines);
  if (result != 0) RunTimeError(result);
  FreeCommentLines(entry);
  // A file of two lines or fewer leaves the entry named but without lines or charge.
  if (lines.size() <= 2) return;
  int64_t keep = static_cast<int64_t>(lines.size()) - 2;
  if (!ChargeBlock(CommentLineBytes, keep))
    FatalError("Out of memory in LoadComment", "", static_cast<int32_t>(keep));
  entry.LinesCharge = CommentLineBytes * keep;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    UnderscoresToBlanks(lines[i]);
    entry.Lines.emplace_back(lines[i]);
  }
}

void FreeCommentLines(CommentEntry& entry) {
  entry.Lines.clear();
  ReleaseCharge(entry.LinesCharge);
  entry.LinesCharge = 0;
}

void ReadTextList(SetupReader& in, PickList& list) { ReadTextItems(in, list, true, false); }

void ReadTextListPlain(SetupReader& in, PickList& list, bool wordsAsNames) {
  ReadTextItems(in, list, false, wordsAsNames);
}

void WriteTextList(SetupWriter& out, const PickList& list) { WriteTextItems(out, list, true); }

void WriteTextListPlain(SetupWriter& out, const PickList& list) { WriteTextItems(out, list, false); }

void BuildGlassSupplierList(const PickList& supplierNames, PickPredicate isGlassSupplier) {
  BuildFilteredList(TextLists.GlassSuppliers, supplierNames, isGlassSupplier);
}

void BuildFinishSubList(const PickList& finishNames, PickPredicate inSubList) {
  BuildFilteredList(TextLists.FinishSubList, finishNames, inSubList);
}

int32_t GlassPLSIndex(int32_t unitType, int32_t glassType) {
  // With 4 glass types a unit type spans 5 rows: unit type 3, glass type 2 gives 2 + 5 * 1 = row
  // 7.
  return glassType + (TextLists.GlassTypeCount + 1) * (unitType - 2);
}

void SplitGlassPLSIndex(int32_t row, int32_t& unitType, int32_t& glassType) {
  int32_t span = TextLists.GlassTypeCount + 1;
  // Adding two spans undoes the offset of unit type 2: row 7 becomes 17, and 17 / 5 = 3, 17 % 5 =
  // 2.
  int32_t k = row + 2 * span;
  unitType = k / span;
  glassType = k % span;
}

int32_t FindGlassPriceBand(const std::vector<double>& bandLimits, double value) {
  auto above = std::find_if(bandLimits.begin(), bandLimits.end(), [&](double limit) { return limit > value; });
  // Must precede the step back below, which an empty vector does not allow.
  if (bandLimits.empty()) return 0;
  if (above == bandLimits.end()) --above;
  return static_cast<int32_t>(above - bandLimits.begin()) + 1;
}

void TextListsInit() {
  ReleaseComments();
  TextLists.GlassTypeCount = 0;
  FreePickList(TextLists.GlassSuppliers);
  FreePickList(TextLists.FinishSubList);
}

}  // namespace kelvor
