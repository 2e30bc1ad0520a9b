#pragma once
// The lines of a setup screen's form as data: one entry a form line, in form
// order, naming the record field the line shows, how the field is shown, and
// the check its text must pass. One load walks the table to fill the form
// from a record, one store walks it to write the form back, as the setup
// file's word forms serve its reader and writer.
//
// A number that its field cannot hold (70000 in a 16-bit field) is refused
// at its line rather than stored wrapped. The store checks every line before
// it writes any, so that a refused form changes nothing; on a new record
// (CheckOnly) it only checks.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/pick_lists.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_references.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

enum class LineKind : uint8_t {
  Name,       // the record's name in its name list: the node's text or key
  Key,        // the record's 12-character key in a name list that also has texts
  Text,       // a text field of Size characters
  Byte,       // a whole number of 0 to 255
  Int16,      // a whole number of -32768 to 32767
  Word,       // a whole number of 0 to 65535
  Int32,      // a 32-bit whole number
  Real,       // a six-byte real, shown with the form line's decimals
  Percent,    // a six-byte fraction, shown and typed as a percentage
  Flag,       // a yes/no byte: "Y" is yes, anything else no
  ClearFlag,  // a yes/no byte shown the other way round: "Y" while it is clear
  Reference,  // the number of a record of list Of, shown by that record's name; Size 1 a byte, else 16 bits
  Choice,     // the number of an item of text list TextList (resource), shown by its text
  // A window- or roof-system choice of the systems of list Of: 2k - 1 is
  // system k glazed, 2k system k un-glazed, 0 none; shown by the choice's
  // text ("NAME GLAZED"), a text that is no choice stores 0.
  SystemChoice,
  Design,     // the number of a finial or cresting design, shown by its name
  Links,      // an item-link list, shown as "*" when it has links
  Shown,      // a line that only shows what the screen's own load puts there
};

// A further check of a line's text (trailing blanks removed); false refuses
// the line. It may read other lines of the form (LineText) to compare.
using LineCheck = bool (*)(const SetupScreenRec& rec, const std::string& text);

struct ScreenLine {
  LineKind Kind = LineKind::Text;
  int Offset = 0;         // the field in the record image; for Links the list's head
  int Size = 0;           // Text: the field's capacity
  bool ShowZero = false;  // numbers: 0 shown as a number, else as an empty field
  SetupList Of = SetupList::Suppliers;  // Reference: the list named
  LineCheck Check = nullptr;
  // A field of a pair shown on a side page: element SetupPageSide of the pair
  // lies (side - 1) x SideStride bytes from Offset; 0 for a plain field.
  int SideStride = 0;
  int16_t TextList = 0;  // Choice: the text list of the resource file
  // Reference: the record named is shown and found by its key, in a list
  // that also has texts.
  bool ByKey = false;
  // Choice: the field, of Size bytes (1, else 2), holds the position of
  // its item in text list TextList less Shift. A text not in the list stores
  // 0; where 0 is no item (Shift above 0) the field keeps its value instead.
  int Shift = 0;
  // Choice: the field holds minus the position instead (a house type).
  bool Negated = false;
  // Text: a stored change, even of case alone, asks for the setup to be read
  // again after it is saved (the text names a file the load reads).
  bool Reload = false;
};

// Lines of the usual kinds. Numbers show 0 as an empty field unless
// ShowZero; a reference sets its pick value and its pick flag.
constexpr ScreenLine RealLine(int offset, bool showZero = false) {
  return {.Kind = LineKind::Real, .Offset = offset, .ShowZero = showZero};
}
constexpr ScreenLine FlagLine(int offset) { return {.Kind = LineKind::Flag, .Offset = offset}; }
constexpr ScreenLine LinksLine(int offset) { return {.Kind = LineKind::Links, .Offset = offset}; }
constexpr ScreenLine ReferenceLine(int offset, SetupList of, bool byKey = false, int sideStride = 0) {
  return {.Kind = LineKind::Reference, .Offset = offset, .Of = of, .SideStride = sideStride, .ByKey = byKey};
}
// A reference kept in one byte: a record beyond 255 is refused at its line.
constexpr ScreenLine ByteReferenceLine(int offset, SetupList of, int sideStride = 0) {
  return {.Kind = LineKind::Reference, .Offset = offset, .Size = 1, .Of = of, .SideStride = sideStride};
}
constexpr ScreenLine ChoiceLine(int offset, int16_t textList, int bytes = 2, int shift = 0) {
  return {.Kind = LineKind::Choice, .Offset = offset, .Size = bytes, .TextList = textList, .Shift = shift};
}
constexpr ScreenLine SystemChoiceLine(int offset, SetupList systems) {
  return {.Kind = LineKind::SystemChoice, .Offset = offset, .Of = systems};
}

// Line N's text without its trailing blanks, and as a number.
std::string LineText(const SetupScreenRec& rec, int n);
int32_t LineLong(const SetupScreenRec& rec, int n);

// Line N's text := Text; line N's pick value.
void SetLine(SetupScreenRec& rec, int n, const std::string& text);
// Line N := X in the line's own width and decimals (0 shown as 0 when
// ShowZero, else as an empty field).
void SetRealLine(SetupScreenRec& rec, int n, double x, bool showZero = true);
int16_t& PickValueOf(SetupScreenRec& rec, int line);

// The items of text list Resource; the position of Text in it (0 for an
// empty text, -1 for a text the list does not hold); its item N's text
// ("" for none).
PickList TextList(int resource);
int32_t PositionInList(int resource, const std::string& text);
std::string ItemOfList(int resource, int32_t n);

// Whether Text is a whole number of Lo to Hi (a text that is no number is
// 0), for fixed settings whose fields are narrower than 32 bits.
bool WholeNumberFits(const std::string& text, int32_t lo, int32_t hi);

// Line N shows item Position of text list List (nothing for 0, the number
// itself beyond the list), and its pick field starts its list there.
void ShowChoice(SetupScreenRec& rec, int n, int16_t list, int32_t position);
// The pick value of line N's pick field; 0 when the line is no pick field.
int32_t LinePickValue(const SetupScreenRec& rec, int n);

// Checks of the usual kinds: a text not empty; a number not 0; a name that
// can be a file name (empty, or plain: no directory, drive or leading dot);
// such a name that the setup file also gives back as typed (no "_", which
// the file reads as a blank).
bool NotEmpty(const SetupScreenRec& rec, const std::string& text);
bool NotZero(const SetupScreenRec& rec, const std::string& text);
bool PlainFileName(const SetupScreenRec& rec, const std::string& text);
bool ScriptFileName(const SetupScreenRec& rec, const std::string& text);

// Fills the form lines from record N of List by Lines; a reference sets its
// pick value and flag, an item-link line copies its list into its slot.
void LoadScreenLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupList list, int32_t n);
// Writes the form lines back into record N of List: 0, or the number of the
// first line refused, with nothing written. Under CheckOnly nothing is
// written either way; while restoring, the item-link slots are not copied.
int StoreScreenLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupList list, int32_t n);
// The same for a record outside the setup's tables (a glass price list or a
// price band) of layout Layout, whose lines show its fields only.
void LoadRecordLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, const SetupRecord& record,
                     const RecordLayout& layout);
int StoreRecordLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupRecord& record,
                     const RecordLayout& layout);

}  // namespace kelvor
