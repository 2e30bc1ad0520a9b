#pragma once
// The part lines of the production documents, built from the parts list of
// one calculation step: the cutting line of a bar piece, the parts line of
// any other stock item, the numbering of a step's pieces, the merging of
// equal lines, the position text of a part and the description of a glass
// unit. Lines are kept in pick lists: the text, the entry's sequence number
// as the value, and a number as the id (a quantity while merging, the first
// piece number after numbering). A list keeps each line whole; only what
// prints is cut to the page.
#include <cstdint>
#include <string>

#include "calc/partslist/parts_list_entry.h"
#include "documents/template_fields.h"
#include "foundation/pick_lists.h"

namespace kelvor {

// The characters of the single and double box lines.
extern const std::string BoxDrawingCharacters;

// The position of a part: for a glass panel or unit (Number < 0) one or
// more letters, " A" for -1 to " Z", "AA" for -27 ... "ZZ" for -702, "AAA"
// for -703 and on; for Number >= 0 the number right-aligned in 2 characters
// (empty for 0). Then by EndType: 0 " ", 1 "T", 2 "B", 3 "L", 4 "R".
std::string PartPositionText(int32_t number, int endType);
// The letters of a glass unit or panel number N >= 1: 1 "A", 26 "Z", 27
// "AA", 703 "AAA" (the plans of the drawings letter their panes so).
std::string PositionLetters(int64_t n);

// The item number of the entry's stock item; in install mode an item
// number of 0 counts as 499.
int32_t PartItemNumber(const PartsListEntry& entry);
// For N > 0: 2N with "w" for a width piece, 2N + 1 with "h" for a height
// piece, 2N and no mark for any other; N <= 0 is left alone.
void WidthHeightNumber(const PartsListEntry& entry, int32_t& n, std::string& mark);

// The cutting line of the entry, on LineWidth columns of the frame style,
// followed by a tail of its holes, note and cut details that keeps pieces
// which differ there apart.
void CutLine(const PartsListEntry& entry, std::string& line, int32_t itemNo, const std::string& code,
             const std::string& description, int32_t quantity, int32_t finish, bool showPosition);

// The flags the line builders report; each only ever set.
struct PartLineFlags {
  bool HasNotes = false;
  bool HasDetails = false;
  bool HasSecondLength = false;
  bool HasHoles = false;
};

// The lines of the current parts list, at the works order's normal width:
// one cutting line per piece of a bar item, one parts line per other stock
// item, each with the entry's sequence number as its value. Entries without
// a stock item or with an item number of 0 or less get no line. The walk
// moves the current entry.
void CutLines(int32_t multiplier, bool showPositions, PickList& lines, PartLineFlags& flags);
void PartsLines(int32_t multiplier, bool showPositions, PickList& lines, bool& hasNotes);

// Numbers := for each stock-item entry (value: its sequence number) the
// first number of its pieces (id): cut pieces first, in the order of their
// sorted lines, then the other parts; each line takes as many numbers as
// its quantity. Counter is the running piece number.
void BuildPartLines(int32_t multiplier, PickList& numbers, int32_t& counter);
// The id of the first node whose value is Number; 0 when none is.
int32_t NodeValueByNumber(int32_t number, const PickList& numbers);
// Each node of Lines after node number After (from the first when After is
// 0) is named by the piece number of its value less Offset, without blanks
// (empty when there is none).
void NamePiecesByNumber(PickList& lines, int32_t after, const PickList& numbers, int32_t offset);

// With Column > 0 each line's field after Column, Width is read as its
// quantity and blanked; the list is sorted by text; runs of equal lines
// become one with the sum of their quantities in the field (blank for 0).
void MergeEqualLines(PickList& lines, int32_t column, int32_t width);
// Each non-empty line gets Counter in its field after NumberColumn,
// NumberWidth, and Counter steps by the quantity in its field after
// StepColumn, StepWidth (1 when StepColumn <= 0 or the field reads 0).
void NumberLines(int32_t& counter, PickList& lines, int32_t numberColumn, int32_t numberWidth, int32_t stepColumn,
                 int32_t stepWidth);
// Every line cut to its first LineWidth characters.
void CutLinesToWidth(PickList& lines);

// The custom-report lines of the entry: Code in 3 characters, the
// definition's group line and its body line, expanded for the entry, once
// (when the definition has a quantity column) or once per piece.
void EntryTemplateLines(int32_t multiplier, PickList& lines, const LabelDataRecord& data, int32_t code,
                        const std::string& groupLine, const std::string& bodyLine, int32_t quantityColumn);

// The description of the glass entry's unit: unit type, shape, glass type,
// obscure glass, glass style and spacer.
std::string GlassUnitText(const PartsListEntry& entry);
// Makes current the first glass entry of unit Unit and pane Pane (none at
// the end of the list); LaterUnit is set when the list holds
// a glass entry of a higher unit.
void FindGlassEntry(int32_t unit, int pane, bool& laterUnit);

// Box characters to blanks when the rule style is 0 (box lines off), then
// every "_" to a blank.
void CleanReportLine(std::string& line);

// The steps a document leaves out: each switch that is off clears its step
// bit.
void StepFilter(uint16_t& flags, bool base, bool sideJunctions, bool window, bool roof, bool common);

// The glass supplier of a glass order: with more than one glass supplier
// the operator picks one (Escape keeps Supplier); with one it is that one;
// with none Supplier stays.
void SelectGlassSupplier(int32_t& supplier);

}  // namespace kelvor
