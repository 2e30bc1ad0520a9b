#pragma once
// Template fields: the lines of custom reports, label templates, the works
// order and the sheet layouts hold fields "<" code, a blank, width ">", each
// replaced by the value of its field code (433 codes between 0 and 498):
// the part being printed, the current parts-list entry and its stock item,
// the job and order records, the order totals, the current roof and the
// roof system's question script. A line can be filled directly, or its
// values collected in one pass and replayed in a later one.
#include <array>
#include <cstdint>
#include <string>

#include "calc/partslist/parts_list_entry.h"
#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// The values of one printed step or label that a field can name.
struct LabelDataRecord {
  CountedText<12> StyleName;      // 162
  CountedText<12> ItemStyleName;  // 163
  WindowSpec Window;
  int16_t FirstLabelCounter = 0;   // 26
  int16_t SecondLabelCounter = 0;  // 27
  int16_t PieceNumber = 0;         // 8, 24
  int16_t LabelNumber = 0;         // 25
  int16_t StepNumber = 0;          // 0, 23
  uint16_t StepFlags = 0;          // 216, 445, 446
  int16_t Side = 0;                // 3
  int16_t Module = 0;              // 4
  int16_t FirstBin = 0;            // 6
  int16_t LastBin = 0;             // 7
  int32_t BatchNumber = 0;         // 5
  std::array<CountedText<40>, 3> Notes;  // 164, 165, 166
  uint8_t OptionByte = 0;
};

// The bits of an expansion's mode.
constexpr int FieldDirect = 1;   // the values written into the line
constexpr int FieldCollect = 2;  // the values kept in FieldValueList
constexpr int FieldReplay = 4;   // the kept values written into the line

struct TemplateFieldsState {
  // The collected values, one node per value in collection order, its value
  // the ordinal; emptied when a report run starts and when it ends.
  PickList FieldValueList;
  // A running amount of the money fields, until code 215 clears it.
  double FieldAccumulator = 0;
};
extern TemplateFieldsState TemplateFields;

// Out := Line with its fields replaced. Counter counts the fields placed or
// replayed (the caller keeps it between lines); in collect mode it is left
// at the next free ordinal. Found tells whether the line holds a complete
// field. A field is placed only with an entry (Entry null: its place is
// blank); codes 25 to 27 are always placed, whatever the mode.
void ExpandTemplateLine(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier, std::string& out,
                        const std::string& line, int mode, int32_t& counter, bool& found);
// The value of field Code for the step Data, the entry (or none) and
// Multiplier (the count of identical parts).
void FormatField(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier, int32_t code,
                 std::string& value);
// FormatField cut to Width characters when Width is above 0.
std::string FormatFieldCut(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier,
                           int32_t code, int32_t width);
// 0 when Width <= 0, else Column + Width.
int32_t ColumnAfter(int32_t column, int32_t width);

// Shared with the part lines.
// The angle is none of 0, 45 and 90 (each within 0.001).
bool OddAngle(double angle);
// The name of end-cut code Code: the first word of its entry in the
// end-cut list; empty for 0, "ERROR" for a code the list does not have.
std::string EndCutName(int code);
// Hole block Block (1 left-hand, 2 right-hand) of the entry: its hole
// positions, each from the hole (or the piece's start) before it, and
// their running totals from the start; whole millimetres joined by blanks.
std::string HolePositionsText(const PartsListEntry& entry, int block);
std::string HoleRunningText(const PartsListEntry& entry, int block);
// "w" for a width piece, "h" for a height piece, else empty.
std::string WidthHeightMark(const PartsListEntry& entry);

void InitTemplateFields();

}  // namespace kelvor
