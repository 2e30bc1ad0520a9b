/*
 * Converts form lines, display lines and key labels between fixed-offset byte records and structs,
 * and fills, copies, frees and measures the lists that hold them. A form line is read with its
 * prompt still packed in the value text; SplitPromptRecord unpacks it into a block and
 * WriteFormLineRecord packs it again, so the value of a line with a prompt never reaches the
 * record. The heap charge of a list has to stay in step with NodeHeapBytes as lines and their
 * prompt blocks come and go.
 */
#include "foundation/form_lines.h"

#include <algorithm>
#include <cstring>

#include "foundation/byte_order.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// Offsets of the form-line record. The three links (prompt at 0, previous
// at 231, next at 235) are written as zeros: the lists in memory hold them.
constexpr std::size_t FormColumnAt = 4;
constexpr std::size_t FormWidthAt = 5;
constexpr std::size_t FormRowAt = 6;
constexpr std::size_t FormKindAt = 8;
constexpr std::size_t FormReserved1At = 9;
constexpr std::size_t FormFreshAt = 13;
constexpr std::size_t FormReserved2At = 14;
constexpr std::size_t FormRequiredAt = 15;
constexpr std::size_t FormEditedAt = 16;
constexpr std::size_t FormTextAt = 17;
// Each text field takes 101 bytes: 17 + 101 = 118, and 118 + 101 = 219. The 12 spare bytes then
// end at 231, where the links start.
constexpr std::size_t FormSavedTextAt = 118;
constexpr std::size_t FormSpareAt = 219;

// Offsets of the display-line record; the next link at 104 is written as 0.
constexpr std::size_t DisplayCodedAt = 0;
constexpr std::size_t DisplayRowAt = 1;
constexpr std::size_t DisplayColumnAt = 2;
constexpr std::size_t DisplayTextAt = 3;

constexpr std::size_t LabelSize = CountedText<20>::DiskSize;

// The last column a text starting at Column takes.
int32_t LastColumn(int32_t column, std::size_t length) { return column + static_cast<int32_t>(length) - 1; }

}  // namespace

// A line with a prompt counts 239 + 105 = 344, the same sum that AppendFormLine has to charge.
int64_t NodeHeapBytes(const FormLine& line) { return FormLineBytes + (line.Prompt ? PromptBlockBytes : 0); }
int64_t NodeHeapBytes(const DisplayLine&) { return DisplayLineBytes; }

FormLine ReadFormLineRecord(const uint8_t* bytes) {
  FormLine line;
  line.Column = GetU8(bytes + FormColumnAt);
  line.Width = GetU8(bytes + FormWidthAt);
  line.Row = GetI16(bytes + FormRowAt);
  line.Kind = static_cast<char>(GetU8(bytes + FormKindAt));
  // The reserved and spare bytes are carried along uninterpreted, so a record that is read and
  // written back keeps them.
  std::copy_n(bytes + FormReserved1At, line.Reserved1.size(), line.Reserved1.begin());
  line.Fresh = GetU8(bytes + FormFreshAt);
  line.Reserved2 = GetU8(bytes + FormReserved2At);
  line.Required = GetU8(bytes + FormRequiredAt);
  line.Edited = GetU8(bytes + FormEditedAt);
  line.Text.Load(bytes + FormTextAt);
  line.SavedText.Load(bytes + FormSavedTextAt);
  std::copy_n(bytes + FormSpareAt, line.Spare.size(), line.Spare.begin());
  return line;
}

void WriteFormLineRecord(const FormLine& line, uint8_t* out) {
  // Clearing first is what leaves the link bytes, 0 to 3 and 231 to 238, as zeros; no later line
  // writes them.
  std::memset(out, 0, FormLineRecordSize);
  PutU8(out + FormColumnAt, line.Column);
  PutU8(out + FormWidthAt, line.Width);
  PutI16(out + FormRowAt, line.Row);
  PutU8(out + FormKindAt, static_cast<uint8_t>(line.Kind));
  std::copy(line.Reserved1.begin(), line.Reserved1.end(), out + FormReserved1At);
  PutU8(out + FormFreshAt, line.Fresh);
  PutU8(out + FormReserved2At, line.Reserved2);
  PutU8(out + FormRequiredAt, line.Required);
  PutU8(out + FormEditedAt, line.Edited);
  CountedText<100> stored = line.Prompt ? CountedText<100>(PromptRecordText(*line.Prompt)) : line.Text;
  stored.Store(out + FormTextAt);
  line.SavedText.Store(out + FormSavedTextAt);
  std::copy(line.Spare.begin(), line.Spare.end(), out + FormSpareAt);
}

DisplayLine ReadDisplayLineRecord(const uint8_t* bytes) {
  DisplayLine line;
  line.Coded = GetU8(bytes + DisplayCodedAt);
  line.Row = GetU8(bytes + DisplayRowAt);
  line.Column = GetU8(bytes + DisplayColumnAt);
  line.Text.Load(bytes + DisplayTextAt);
  return line;
}

void WriteDisplayLineRecord(const DisplayLine& line, uint8_t* out) {
  std::memset(out, 0, DisplayLineRecordSize);
  PutU8(out + DisplayCodedAt, line.Coded);
  PutU8(out + DisplayRowAt, line.Row);
  PutU8(out + DisplayColumnAt, line.Column);
  line.Text.Store(out + DisplayTextAt);
}

KeyBarLabels ReadKeyBarRecord(const uint8_t* bytes) {
  KeyBarLabels labels;
  for (std::size_t i = 0; i < labels.Labels.size(); ++i) labels.Labels[i].Load(bytes + i * LabelSize);
  return labels;
}

void WriteKeyBarRecord(const KeyBarLabels& labels, uint8_t* out) {
  // Twelve labels of 21 bytes fill the 252-byte record with no gap, so there are no link bytes to
  // clear first.
  for (std::size_t i = 0; i < labels.Labels.size(); ++i) labels.Labels[i].Store(out + i * LabelSize);
}

// Row 3, column 12 and the text "Name" give "0000300012Name". Ten digits and at most 90 characters
// of text just fit the 100 of the value text.
std::string PromptRecordText(const PromptBlock& prompt) {
  return ZeroPadNumber(prompt.Row, 5) + ZeroPadNumber(prompt.Column, 5) + prompt.Text.str().substr(0, PromptTextLimit);
}

// Meant for a line fresh from its record: a value filled in later would be parsed as a prompt. The
// line's NodeHeapBytes grows by 105 here but no list is charged, so the split belongs before
// AppendFormLine.
void SplitPromptRecord(FormLine& line) {
  if (line.Text.empty()) return;
  const std::string& record = line.Text.str();
  PromptBlock prompt;
  prompt.Row = static_cast<int16_t>(TextToLong(record.substr(0, 5)));
  // substr throws when its start lies past the end, so the start is held to the record's length; a
  // record of three characters gives an empty column text.
  prompt.Column = static_cast<uint8_t>(TextToLong(record.substr(std::min<std::size_t>(5, record.size()), 5)));
  if (record.size() > PromptRecordDigits) prompt.Text = std::string_view(record).substr(PromptRecordDigits);
  line.Prompt = prompt;
  // Cleared last, because record may still refer to this text while the prompt is being filled.
  line.Text = "";
}

FormLine& AppendFormLine(FormLineList& list, const FormLine& line) {
  // The new node has no prompt until the copy on the next line, so the block's 105 bytes are
  // charged separately afterwards.
  FormLine& node = GetNewLink(list);
  node = line;
  // The prompt block is a block of its own, taken as SafeGetMem takes one.
  if (node.Prompt) {
    ChargeSafe(PromptBlockBytes);
    list.Charge += PromptBlockBytes;
  }
  return node;
}

std::string FormLineText(const FormLineList& list, int32_t n, const std::string& deflt) {
  if (n == 0) return deflt;
  const FormLine* line = GetListNode(list, n);
  return line ? line->Text.str() : "ERROR";
}

void SaveFormTexts(FormLineList& list) {
  for (FormLine& line : list.Nodes) line.SavedText = line.Text;
}

bool FormIncomplete(const FormLineList& list) {
  bool anyText = false;
  for (const FormLine& line : list.Nodes) {
    if (!line.Text.empty())
      anyText = true;
    else if (line.Required)
      return true;
  }
  // Reached when no required field is empty. An empty list, or one with only empty optional
  // fields, still counts as incomplete.
  return !anyText;
}

void PutRealLine(FormLine& line, double x, bool showZero) {
  // Kind '2' gives two decimals; a letter or a blank gives none.
  int decimals = line.Kind >= '0' && line.Kind <= '9' ? line.Kind - '0' : 0;
  line.Text = showZero ? RealToText(x, line.Width, decimals) : RealToTextOrEmpty(x, line.Width, decimals);
}

// Repeated calls fill successive fields. After the last one the pointer is null, and further calls
// find no node and change nothing.
void PutRealLineNext(FormLineList& list, FormLine*& line, double x, bool showZero) {
  auto it = FindListNode(list, line);
  if (it == list.Nodes.end()) return;
  PutRealLine(*it, x, showZero);
  ++it;
  line = it == list.Nodes.end() ? nullptr : &*it;
}

void CopyFormLines(FormLineList& dest, const FormLineList& source) {
  // Freeing dest would empty the source as well if both were the same list.
  if (&dest == &source) return;
  FreeFormLines(dest);
  for (const FormLine& line : source.Nodes) AppendFormLine(dest, line);
}

void DeleteFormLines(FormLineList& list, FormLine*& line, int32_t count) {
  auto it = FindListNode(list, line);
  if (it == list.Nodes.end()) return;
  // Erasing gives the node that follows, so deleting 2 from the second of five lines leaves Line
  // at the old fourth. A count past the end stops there; zero or less frees nothing.
  for (int32_t i = 0; i < count && it != list.Nodes.end(); ++i) it = EraseListNode(list, it);
  line = it == list.Nodes.end() ? nullptr : &*it;
}

// The pointer is passed by value, so the caller's copy is left dangling once the line is freed.
void FreeFormLine(FormLineList& list, FormLine* line) {
  auto it = FindListNode(list, line);
  if (it != list.Nodes.end()) EraseListNode(list, it);
}

void FreeFormLines(FormLineList& list) { FreeListNodes(list); }
void FreeDisplayLines(DisplayLineList& list) { FreeListNodes(list); }
void FreeBarLabels(std::optional<KeyBarLabels>& labels) { labels.reset(); }

int32_t MaxFormRow(const FormLineList& list) {
  int32_t row = 0;
  for (const FormLine& line : list.Nodes) {
    row = std::max<int32_t>(row, line.Row);
    if (line.Prompt) row = std::max<int32_t>(row, line.Prompt->Row);
  }
  return row;
}

int32_t MaxFormColumn(const FormLineList& list) {
  int32_t column = -1;
  for (const FormLine& line : list.Nodes) {
    // A field at column 10 with width 8 ends at 17. Width 0 gives the column before its start,
    // which can be -1.
    column = std::max(column, LastColumn(line.Column, line.Width));
    if (line.Prompt) column = std::max(column, LastColumn(line.Prompt->Column, line.Prompt->Text.size()));
  }
  return column;
}

int32_t MaxDisplayRow(const DisplayLineList& list) {
  int32_t row = 0;
  // Starting from 0 makes an empty list and a list using only row 0 give the same answer.
  for (const DisplayLine& line : list.Nodes) row = std::max<int32_t>(row, line.Row);
  return row;
}

int32_t MaxDisplayColumn(const DisplayLineList& list) {
  int32_t column = -1;
  for (const DisplayLine& line : list.Nodes) column = std::max(column, LastColumn(line.Column, line.Text.size()));
  return column;
}

}  // namespace kelvor
