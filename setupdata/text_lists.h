#pragma once
// Comment texts, the text-list sections of the setup file, the derived name
// lists (glass suppliers, finish sub-list) and the addressing of the glass
// price-list table.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "setupdata/setup_file.h"

namespace kelvor {

constexpr std::size_t CommentLineLength = 132;
// What the heap gives one comment line: its next link and its text.
constexpr int64_t CommentLineBytes = 4 + 133;

// One comment text, shared by every system that names it. A free entry has
// an empty name.
struct CommentEntry {
  CountedText<12> Name;
  std::vector<CountedText<CommentLineLength>> Lines;
  int64_t LinesCharge = 0;  // what the lines hold in the heap budget
};

struct TextListsState {
  std::vector<CommentEntry> Comments;
  int64_t CommentCharge = 0;  // what the table's entries hold in the heap budget
  int32_t GlassTypeCount = 0;  // items of the glass-type section, counted at load
  PickList GlassSuppliers;
  PickList FinishSubList;
};
extern TextListsState TextLists;

// Replaces the comment table with one entry for each name offered (the
// comment names of the roof, conservatory and window systems, in that order)
// and loads each distinct name once.
void LoadComments(const std::vector<std::string>& names);
// Nothing when the name is empty, not a plain file name, or its file is not
// in the setup directory; otherwise gives the name an entry and loads it.
void LoadCommentFor(const std::string& name);
// Reads entry N's file NAME.DFT: its first two lines skipped, "_" read as
// blanks, each line cut to 132 characters.
void LoadComment(std::size_t n);
// Empties the entry's lines and gives their memory back; the entry keeps its
// name.
void FreeCommentLines(CommentEntry& entry);

// Text-list sections: items of a text line and, with names, a name line,
// ended by an empty line. Id and value count every line of blanks too.
void ReadTextList(SetupReader& in, PickList& list);
void ReadTextListPlain(SetupReader& in, PickList& list, bool wordsAsNames);
void WriteTextList(SetupWriter& out, const PickList& list);
void WriteTextListPlain(SetupWriter& out, const PickList& list);

// The derived lists: copies of a name list keeping the nodes whose
// record (the node's value) the predicate accepts, renumbered 1, 2, ...; values keep the record numbers.
void BuildGlassSupplierList(const PickList& supplierNames, PickPredicate isGlassSupplier);
void BuildFinishSubList(const PickList& finishNames, PickPredicate inSubList);

// The row of the glass price-list table for a unit type (from 2) and a glass
// type (0 to the glass-type count), and back.
int32_t GlassPLSIndex(int32_t unitType, int32_t glassType);
void SplitGlassPLSIndex(int32_t row, int32_t& unitType, int32_t& glassType);
// The band (from 1) of a row's price lines that applies to Value: the first
// line whose limit is above it, else the last; 0 for a row without lines. A
// value equal to a limit falls in the next band.
int32_t FindGlassPriceBand(const std::vector<double>& bandLimits, double value);

void TextListsInit();

}  // namespace kelvor
