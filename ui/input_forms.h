#pragma once
// Input forms: a list of form lines (each a field at a row and column, with
// a width, a kind and a value text, and optionally a prompt) shown in a
// text window with display lines and up to four buttons. RunForm moves the
// cursor from field to field, lets the field editor edit the current one,
// scrolls forms taller than the window, toggles check boxes and radio
// groups, takes clicks on fields and buttons, rewrites numbers and dates
// after editing and returns with a command code for the caller. Small
// helpers build, number and compare form-line lists.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/form_lines.h"

namespace kelvor {

constexpr int FormButtonCount = 4;
constexpr std::size_t FormCaptionLimit = 9;  // a button is 9 characters wide

using FormCaptions = std::array<std::string, FormButtonCount>;  // "": no button
using FormCodes = std::array<uint8_t, FormButtonCount>;

// RunForm and DrawFormLine flags (bits).
constexpr uint32_t FormFirstDisplay = 1u << 0;  // draw display lines, buttons and fields first
constexpr uint32_t FormPageEnds = 1u << 2;      // PgUp/PgDn end at once, Up/Down after a scroll
constexpr uint32_t FormNoField = 1u << 7;       // DrawFormLine: the prompt only
constexpr uint32_t FormPadCurrent = 1u << 8;    // write the current field padded before editing
constexpr uint32_t FormFromTop = 1u << 9;       // start at form row 1
constexpr uint32_t FormDrawOnly = 1u << 10;     // draw, do not interact
constexpr uint32_t FormPadField = 1u << 11;     // DrawFormLine: blanks to the full width
constexpr uint32_t FormClickOutside = 1u << 12; // a click outside the window ends with 1
constexpr uint32_t FormNoPrompts = 1u << 13;    // no prompts in the first display
constexpr uint32_t FormSingleStep = 1u << 14;   // end after every action; moves give 23

// The marker texts NumberMarkers numbers, in the order it numbers them.
inline constexpr std::array<const char*, 7> FormMarkers = {"~", "@@", "##", "$$", "%%", "^^", "&&"};

// A form an editor keeps on screen while it runs: its lines and the copy
// that changes are measured against, its display lines and window, the
// form row shown at the top, the rows a page shows, the current line and
// the flags the next RunForm adds. The lists are freed with the record.
struct EditorForm {
  FormLineList Form;
  FormLineList Copy;
  DisplayLineList Display;
  int Window = 0;
  int TopRow = 1;
  int PageRows = 1;
  int Line = 1;
  uint32_t Option = FormFirstDisplay;
  EditorForm() = default;
  EditorForm(const EditorForm&) = delete;
  EditorForm& operator=(const EditorForm&) = delete;
  ~EditorForm() {
    FreeFormLines(Form);
    FreeFormLines(Copy);
    FreeDisplayLines(Display);
  }
};

struct InputFormState {
  int MouseShapeBefore = 1;  // restored when RunForm ends
};
extern InputFormState InputForms;

// Runs the form in window Win and returns the command code that ended it
// (also left in Keyboard.CommandCode): a function key or escape as typed,
// 22 accept, 23 a move under FormSingleStep, 24 pick, 28-31 under
// FormPageEnds, 1 a click outside the window under FormClickOutside, or a
// clicked button's code. TopRow is the form row shown on window row
// FirstRow; VisibleRows -1 means up to the window's last row; PageRows
// comes back as the number of form rows shown. Changed is set when a
// field's text changed.
uint8_t RunForm(int win, FormLineList& lines, const DisplayLineList& display, int& topRow, int& currentField,
                const FormCaptions& captions, const FormCodes& codes, uint32_t flags, int firstRow,
                int visibleRows, int& pageRows, bool& changed);

// Redraws every field on the page whose text differs from Shown's, or whose
// prompt is missing from Shown or differs from it (the prompt is drawn again
// only then).
void RefreshForm(int win, const FormLineList& lines, const FormLineList& shown, int topRow, int firstRow,
                 int pageRows);
// Clears the page rows and draws every field from TopRow on.
void RedrawForm(int win, const FormLineList& lines, int topRow, int firstRow, int pageRows);
// Draws the prompt (unless FormNoPrompts), then, unless FormNoField, the
// field: a check box as a box, any other field as much of its text as fits
// its width (hidden fields as "X"s), padded with FormPadField, underlined.
// The stored text is never cut.
void DrawFormLine(int win, const FormLine& line, int topRow, int firstRow, uint32_t flags);
// The frame around a check box, in Colour.
void HighlightField(int win, const FormLine& line, int topRow, int firstRow, int colour);
void DrawCheckBox(int win, const FormLine& line, int topRow, int firstRow);

// Whether a kind is shown and toggled as a check box ("B" and the radio
// groups "C" to "F"), and whether it is a pick field ("L", "S", "U").
bool IsCheckBoxKind(char kind);
bool IsPickKind(char kind);
// The text a form shows for a number of Kind's decimals typed as Text:
// right-aligned in Width, 0 as the empty text.
std::string FormatNumberField(const std::string& text, char kind, int width);
// The date typed as Text ("D:M:Y", the year in two or four digits) as
// "DD:MM:YY"; false (Date untouched) when it does not have exactly two ":"
// or is no valid date.
bool FormatDateField(const std::string& text, std::string& date);

// The ordinal of line N among the lines of Kind (1 for the first); 0 when
// line N is of another kind or N <= 0.
int FieldOrdinal(const FormLineList& lines, int n, char kind);
// The same number of lines, each pair with the same row, column and width,
// and both or neither with a prompt at the same row and column.
bool SameFormLayout(const FormLineList& a, const FormLineList& b);
// Inserts after After a copy of Source moved down by Rows (its prompt too;
// the copy's form link cleared) and returns it. Nothing (nullptr) when After
// is not in the list.
FormLine* InsertFormLineCopy(FormLineList& lines, FormLine* after, const FormLine& source, int rows);
DisplayLine* InsertDisplayLineCopy(DisplayLineList& lines, DisplayLine* after, const DisplayLine& source,
                                   int rows);
void SetFormLineRow(FormLine& line, int row);  // the prompt moves with it
void MarkFormField(FormLineList& lines, int n);  // line N's text := twelve "!"
// For each marker of FormMarkers, every prompt holding it (in form order)
// gets the marker's next number over its first occurrence: "~" a letter
// A, B, C ..., the others a number right-aligned in two characters.
void NumberMarkers(FormLineList& lines);
// The first occurrence of Marker in every prompt becomes blanks.
void BlankMarker(FormLineList& lines, const std::string& marker);

void InitInputForms();

}  // namespace kelvor
