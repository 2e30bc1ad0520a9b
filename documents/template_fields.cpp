/*
 * Fills the fields of template lines and supplies a few texts for parts-list entries.
 * ExpandTemplateLine blanks the fields, finds their codes and, by mode, collects, places or
 * replays each value. Collecting and replaying meet only through TemplateFields.FieldValueList and
 * the order of its nodes, so both passes must go through the same fields in the same order.
 * InitTemplateFields empties the list.
 */
#include "documents/template_fields.h"

#include <algorithm>
#include <vector>

#include "documents/entry_bytes.h"
#include "foundation/text_convert.h"
#include "ui/resource_file.h"

namespace kelvor {

TemplateFieldsState TemplateFields;

namespace {

// The end-cut list: codes 1 to 4 are N, M, S and V, then the further cuts.
constexpr int32_t EndCutList = 227;

// Hole block Block's values (from its byte 17) and how many it holds (its
// count at byte 15, at most the 19 the block has room for).
std::vector<int32_t> HoleValues(const PartsListEntry& entry, int block) {
  std::vector<int32_t> values;
  if (block < 1 || block > 2) return values;
  const EntryBytes e(entry);
  const int at = EntryHoleBlockAt + EntryHoleBlockSize * (block - 1);
  // The count is limited before a value is read, so a wrong one does not lead past the block. The
  // values are 4 bytes each, at 17, 21, 25 and so on from the block's start.
  const int count = std::clamp<int>(e.Word(at + 15), 0, MaxHoleValues);
  for (int i = 0; i < count; ++i) values.push_back(e.Long(at + 17 + 4 * i));
  return values;
}

std::string JoinWholeNumbers(const std::vector<int64_t>& values) {
  std::string text;
  for (int64_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// The step of one field: its value appended to the collected values.
void CollectField(const std::string& value, int32_t& counter) {
  PickList& list = TemplateFields.FieldValueList;
  // The ordinal comes from the list, not from Counter, so the count the caller passes in has no
  // effect here.
  const int32_t ordinal = CountListNodes(list) + 1;
  AddPickLine(value, list, ordinal);
  counter = ordinal + 1;
}

// Its value written over Out from the field's column; nothing without an
// entry.
void PlaceField(const std::string& value, bool haveEntry, std::string& out, int column, int32_t& counter) {
  if (!haveEntry) return;
  OverwriteAt(value, out, column);
  ++counter;
}

// Collected value number Counter written over Out from the field's column
// (nothing when there are fewer values).
void ReplayField(std::string& out, int column, int32_t& counter) {
  if (const PickListNode* node = GetListNode(TemplateFields.FieldValueList, counter))
    OverwriteAt(node->Text.value_or(""), out, column);
  // The count moves on even when no value was found, to stay in step with the fields.
  ++counter;
}

bool IsLabelCounterCode(int32_t code) { return code >= 25 && code <= 27; }

}  // namespace

bool OddAngle(double angle) { return !RealEqual(angle, 0) && !RealEqual(angle, 45) && !RealEqual(angle, 90); }

std::string EndCutName(int code) {
  // Code 0 is answered without loading the list.
  if (code == 0) return "";
  ResourceItem list = LoadResource(EndCutList);
  const std::string text = PickItemText(list.TextList, code, "");
  return text == "ERROR" ? text : GetWord(text, 1);
}

std::string HolePositionsText(const PartsListEntry& entry, int block) {
  std::vector<int64_t> values;
  for (int32_t v : HoleValues(entry, block)) values.push_back(v);
  return JoinWholeNumbers(values);
}

std::string HoleRunningText(const PartsListEntry& entry, int block) {
  std::vector<int64_t> values;
  int64_t sum = 0;
  // Positions 100, 250 and 250 give "100 350 600". The sum has 64 bits because up to 19 values of
  // 32 bits are added.
  for (int32_t v : HoleValues(entry, block)) values.push_back(sum += v);
  return JoinWholeNumbers(values);
}

std::string WidthHeightMark(const PartsListEntry& entry) {
  const int16_t kind = EntryBytes(entry).Word(EntryWidthHeightAt);
  return kind == 1 ? "w" : kind == 2 ? "h" : "";
}

std::string FormatFieldCut(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier,
                           int32_t code, int32_t width) {
  std::string value;
  FormatField(data, entry, multiplier, code, value);
  // The leading characters are kept: "12345" at width 3 gives "123".
  if (width > 0 && static_cast<int32_t>(value.size()) > width) value.resize(static_cast<std::size_t>(width));
  return value;
}

void ExpandTemplateLine(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier, std::string& out,
                        const std::string& line, int mode, int32_t& counter, bool& found) {
  // Out gets its fields blanked while Line is still read for the codes, so the two must be
  // separate strings. Blanks replace a field one for one, which keeps the later columns in place.
  out = line;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '<') continue;
    std::size_t close = out.find('>', i);
    // A "<" without its ">" is blanked to the end of the line and gets no value.
    const std::size_t end = close == std::string::npos ? out.size() : close + 1;
    std::fill(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(end), ' ');
    i = end - 1;
  }
  found = false;
  std::size_t open = std::string::npos;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<') {
      // A second "<" before the ">" starts the field afresh: "<12 <34 5>" is field 34 of width 5,
      // placed at the second "<".
      open = i;
    } else if (line[i] == '>' && open != std::string::npos) {
      const std::string inside = line.substr(open + 1, i - open - 1);
      const int32_t code = TextToLong(GetWord(inside, 1));
      const int32_t width = TextToLong(GetWord(inside, 2));
      // In "Qty <8 3>" the value starts at column 5.
      const int column = static_cast<int>(open) + 1;
      // Collecting is tested first and takes in codes 25 to 27 as well. In replay these are
      // formatted anew from Data, and with an entry Counter still moves past their kept values.
      if (mode & FieldCollect)
        CollectField(FormatFieldCut(data, entry, multiplier, code, width), counter);
      else if ((mode & FieldDirect) || IsLabelCounterCode(code))
        PlaceField(entry ? FormatFieldCut(data, entry, multiplier, code, width) : "", entry != nullptr, out, column,
                   counter);
      else if (mode & FieldReplay)
        ReplayField(out, column, counter);
      found = true;
      open = std::string::npos;
    }
  }
}

int32_t ColumnAfter(int32_t column, int32_t width) { return width <= 0 ? 0 : column + width; }

void InitTemplateFields() {
  // The next collecting pass then starts again at ordinal 1.
  FreePickList(TemplateFields.FieldValueList);
  TemplateFields.FieldAccumulator = 0;
}

}  // namespace kelvor
