#include "ui/input_forms.h"

#include <algorithm>
#include <vector>

#include "foundation/dates.h"
#include "foundation/text_convert.h"
#include "platform/graphics.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

InputFormState InputForms;

namespace {

constexpr int ButtonWidth = 9;
constexpr std::size_t FormLinkOffset = 8;  // the form link: the last four of the twelve spare bytes

bool IsDigitKind(char kind) { return kind >= '0' && kind <= '9'; }
bool IsRadioKind(char kind) { return kind >= 'C' && kind <= 'F'; }

const TextWindow* OpenWindow(int win) {
  if (win < 1 || win > TextWindowCount || !Windows.Slots[win].InUse) return nullptr;
  return &Windows.Slots[win];
}

// The window row on which form row Row is shown.
int WindowRow(int row, int topRow, int firstRow) { return firstRow + row - topRow; }

// The text a field shows: as much as fits its width, a number that fills
// the width with a trailing "." shown without it, a hidden text as "X"s.
std::string DrawnText(const FormLine& line) {
  std::string text = line.Text.str().substr(0, line.Width);
  if (IsDigitKind(line.Kind) && line.Width > 0 && text.size() == line.Width && text.back() == '.')
    text = " " + text.substr(0, text.size() - 1);
  if (line.Kind == MaskHidden) text = MakeXString(static_cast<int>(text.size()));
  return text;
}

// The pixel band of a window row less its margins.
void CellBand(const TextWindow& w, int row, int& top, int& bottom) {
  bottom = w.Top + row * w.LineHeight;
  top = bottom - w.LineHeight + 1 + w.TopMargin;
  bottom -= w.BottomMargin;
}

int CellX(const TextWindow& w, int column) { return w.Left + (column - 1) * w.CharWidth; }

// The buttons present, spread evenly over the window's bottom row: the
// first column of button slot I, 0 when the slot has no caption.
std::array<int, FormButtonCount> ButtonColumns(const TextWindow& w, const FormCaptions& captions) {
  std::array<int, FormButtonCount> columns{};
  int count = 0;
  for (const std::string& c : captions) count += !c.empty();
  if (count == 0) return columns;
  int gap = std::max(0, (w.Columns - ButtonWidth * count) / (count + 1));
  int k = 0;
  for (int i = 0; i < FormButtonCount; ++i) {
    if (captions[i].empty()) continue;
    columns[i] = 1 + gap + k * (ButtonWidth + gap);
    ++k;
  }
  return columns;
}

void DrawButtons(int win, const FormCaptions& captions) {
  const TextWindow* w = OpenWindow(win);
  if (!w) return;
  std::array<int, FormButtonCount> columns = ButtonColumns(*w, captions);
  for (int i = 0; i < FormButtonCount; ++i) {
    if (columns[i] == 0) continue;
    std::string caption = captions[i].substr(0, FormCaptionLimit);
    // Centred in pixels: a caption of eight characters in the nine-character
    // button keeps half a character clear on each side.
    int spare = (ButtonWidth - WindowTextColumns(win, caption)) * w->CharWidth;
    SetWindowCursor(win, columns[i], w->Rows);
    WindowWriteShifted(win, caption, std::max(spare, 0) / 2);
    int top = 0, bottom = 0;
    CellBand(*w, w->Rows, top, bottom);
    int left = CellX(*w, columns[i]) - 2;
    HideMouse(HideDrawing);
    platform::SetColour(Screen.Ink);
    platform::Rectangle(left, top - 1, left + ButtonWidth * w->CharWidth + 3, bottom + 1);
    ShowMouse(HideDrawing);
  }
}

struct FieldPlace {
  FormLine* Line = nullptr;
  int Number = 0;
};

std::vector<FieldPlace> Fields(FormLineList& lines) {
  std::vector<FieldPlace> fields;
  int n = 0;
  for (FormLine& line : lines.Nodes) fields.push_back({&line, ++n});
  return fields;
}

// The top row that shows form row Row on a page of PageRows rows, moved as
// little as possible from TopRow, and never so far down that the page has
// rows to spare below the form's last row.
int TopRowFor(int row, int topRow, int pageRows, int lastRow) {
  if (pageRows < 1) pageRows = 1;
  if (row < topRow) topRow = row;
  if (row >= topRow + pageRows) topRow = row - pageRows + 1;
  topRow = std::min(topRow, lastRow - pageRows + 1);
  return std::max(topRow, 1);
}

bool OnPage(const FormLine& line, int topRow, int pageRows) {
  return line.Row >= topRow && line.Row < topRow + pageRows;
}

// The span of a line on its row: from its prompt's start (a prompt on the
// same row) to the field's last column.
bool SpanHolds(const FormLine& line, int row, int column) {
  if (line.Row != row) return false;
  int first = line.Column;
  if (line.Prompt && line.Prompt->Row == line.Row) first = std::min<int>(first, line.Prompt->Column);
  return column >= first && column <= line.Column + line.Width - 1;
}

// One run of a form: what RunForm keeps between its steps.
struct FormRun {
  int Win = 0;
  FormLineList& Lines;
  std::vector<FieldPlace> Places;
  int& TopRow;
  int& Current;
  int FirstRow = 1;
  int PageRows = 1;
  int LastRow = 0;
  bool& Changed;
  std::string Entered;  // the current field's text when the cursor came to it

  FormLine& Line() { return *Places[Current - 1].Line; }
  int Count() const { return static_cast<int>(Places.size()); }
};

void DrawField(FormRun& run, FormLine& line) {
  DrawFormLine(run.Win, line, run.TopRow, run.FirstRow, FormNoPrompts | FormPadField);
}

// Brings the current field onto the page, redrawing when the page moved;
// true when it did.
bool ShowCurrent(FormRun& run) {
  int top = TopRowFor(run.Line().Row, run.TopRow, run.PageRows, run.LastRow);
  if (top == run.TopRow) return false;
  run.TopRow = top;
  RedrawForm(run.Win, run.Lines, run.TopRow, run.FirstRow, run.PageRows);
  return true;
}

// The current field is left: a changed text marks it edited and numbers
// and dates take their form's layout. False when the text is no date the
// form can hold: the cursor then stays on the field.
bool LeaveField(FormRun& run) {
  FormLine& line = run.Line();
  if (line.Text.str() == run.Entered) return true;
  if (line.Kind == 'T') {
    std::string date;
    if (std::count(line.Text.str().begin(), line.Text.str().end(), ':') == 2) {
      if (!FormatDateField(line.Text.str(), date)) return false;
      line.Text = date;
    }
  } else if (IsDigitKind(line.Kind)) {
    line.Text = FormatNumberField(line.Text.str(), line.Kind, line.Width);
  }
  line.Edited = 1;
  run.Changed = true;
  DrawField(run, line);
  run.Entered = line.Text.str();
  return true;
}

void EnterField(FormRun& run, int n) {
  run.Current = n;
  run.Entered = run.Line().Text.str();
}

void SetCheckText(FormRun& run, FormLine& line, const std::string& text) {
  if (line.Text.str() == text) return;
  line.Text = text;
  line.Edited = 1;
  run.Changed = true;
  if (OnPage(line, run.TopRow, run.PageRows)) DrawCheckBox(run.Win, line, run.TopRow, run.FirstRow);
}

// Space or a click on a check box: a box turns over, a radio field is set
// and the other fields of its group cleared.
void ToggleCheckBox(FormRun& run) {
  FormLine& line = run.Line();
  if (!IsRadioKind(line.Kind)) {
    SetCheckText(run, line, line.Text.str() == "Y" ? "N" : "Y");
    run.Entered = line.Text.str();
    return;
  }
  for (FieldPlace& place : run.Places)
    if (place.Line != &line && place.Line->Kind == line.Kind) SetCheckText(run, *place.Line, "N");
  SetCheckText(run, line, "Y");
  run.Entered = line.Text.str();
}

// Moves to field N (1 to the count); Scrolled tells whether the page moved.
bool MoveTo(FormRun& run, int n, bool& scrolled) {
  if (!LeaveField(run)) {
    ErrorBeep();
    return false;
  }
  EnterField(run, n);
  scrolled = ShowCurrent(run);
  return true;
}

// What a move did: refused (a date the field cannot hold), moved, moved
// with the page, or nothing because the form's edge was reached.
enum class MoveResult { Stay, Moved, Scrolled, AtEdge };

// Up or Down by one field.
MoveResult Step(FormRun& run, int delta) {
  int target = run.Current + delta;
  if (target < 1 || target > run.Count()) return MoveResult::AtEdge;
  bool scrolled = false;
  if (!MoveTo(run, target, scrolled)) return MoveResult::Stay;
  return scrolled ? MoveResult::Scrolled : MoveResult::Moved;
}

// PgUp (Delta -1) or PgDn (+1): the page moves by its rows and the cursor
// goes to the first (PgUp) or last (PgDn) field on the new page; at the
// form's edge it acts as Up or Down.
MoveResult Page(FormRun& run, int delta) {
  int maxTop = std::max(1, run.LastRow - run.PageRows + 1);
  int top = std::clamp(run.TopRow + delta * run.PageRows, 1, maxTop);
  int target = 0;
  if (top != run.TopRow) {
    for (const FieldPlace& place : run.Places) {
      if (!OnPage(*place.Line, top, run.PageRows)) continue;
      if (target == 0 || delta > 0) target = place.Number;
    }
  }
  if (target == 0) return Step(run, delta);
  if (!LeaveField(run)) {
    ErrorBeep();
    return MoveResult::Stay;
  }
  run.TopRow = top;
  EnterField(run, target);
  RedrawForm(run.Win, run.Lines, run.TopRow, run.FirstRow, run.PageRows);
  return MoveResult::Scrolled;
}

// Waits for a key or a click on a check box, framed meanwhile.
uint8_t WaitOnCheckBox(FormRun& run, uint8_t& ch, bool& clicked) {
  HighlightField(run.Win, run.Line(), run.TopRow, run.FirstRow, Screen.Ink);
  uint8_t code = WaitFieldCommand(ch, clicked);
  HighlightField(run.Win, run.Line(), run.TopRow, run.FirstRow, Screen.Paper);
  return code;
}

void WritePadded(FormRun& run) {
  const FormLine& line = run.Line();
  std::string text = line.Text.str().substr(0, line.Width);
  if (line.Kind == MaskHidden) text = MakeXString(static_cast<int>(text.size()));
  SetWindowCursor(run.Win, line.Column, WindowRow(line.Row, run.TopRow, run.FirstRow));
  WindowWrite(run.Win, PadRight(text, line.Width));
}

}  // namespace

bool IsCheckBoxKind(char kind) { return kind == 'B' || IsRadioKind(kind); }
bool IsPickKind(char kind) { return kind == 'L' || kind == 'S' || kind == 'U'; }

std::string FormatNumberField(const std::string& text, char kind, int width) {
  int decimals = IsDigitKind(kind) ? kind - '0' : 0;
  return RealToTextOrEmpty(TextToReal(text), width, decimals);
}

// The year may be typed with four digits; the form holds two, and keeps
// only the years that two digits stand for (1988 to 2087).
bool FormatDateField(const std::string& text, std::string& date) {
  std::size_t first = text.find(':');
  if (first == std::string::npos) return false;
  std::size_t second = text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) return false;
  const std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                text.substr(second + 1)};
  int numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::string part = StripBlanks(parts[i]);
    if (part.empty() || part.size() > 4 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    numbers[i] = std::stoi(part);
  }
  int year = numbers[2];
  if (year >= 1988 && year <= 2087) {
    year %= 100;
  } else if (year > 99) {
    return false;
  }
  if (CheckDate(numbers[0], numbers[1], year) != 0) return false;
  date = DateText(numbers[0], numbers[1], year);
  return true;
}

namespace {

// The square of a check-box field in window Win: its left and bottom edge and
// its size, and the window row it stands on. False when the field is not in
// view.
bool CheckBoxSquare(int win, const FormLine& line, int topRow, int firstRow, int& row, int& left, int& bottom,
                    int& size) {
  const TextWindow* w = OpenWindow(win);
  if (!w) return false;
  row = WindowRow(line.Row, topRow, firstRow);
  if (row < 1 || row > w->Rows) return false;
  int top = 0;
  CellBand(*w, row, top, bottom);
  left = CellX(*w, line.Column);
  size = std::max(3, std::min(bottom - top, w->CharWidth - 1));
  return true;
}

}  // namespace

void DrawCheckBox(int win, const FormLine& line, int topRow, int firstRow) {
  int row = 0, left = 0, bottom = 0, size = 0;
  if (!CheckBoxSquare(win, line, topRow, firstRow, row, left, bottom, size)) return;
  HideMouse(HideDrawing);
  platform::SetFillStyle(platform::FillStyle::Solid, line.Text.str() == "Y" ? Screen.Ink : Screen.Paper);
  platform::Bar(left, bottom - size, left + size, bottom);
  platform::SetColour(Screen.Ink);
  platform::Rectangle(left, bottom - size, left + size, bottom);
  ShowMouse(HideDrawing);
  Windows.Slots[win].RowFlags[row - 1] = true;
}

void HighlightField(int win, const FormLine& line, int topRow, int firstRow, int colour) {
  int row = 0, left = 0, bottom = 0, size = 0;
  if (!CheckBoxSquare(win, line, topRow, firstRow, row, left, bottom, size)) return;
  HideMouse(HideDrawing);
  platform::SetColour(colour);
  platform::Rectangle(left - 2, bottom - size - 2, left + size + 2, bottom + 2);
  platform::SetColour(Screen.Ink);
  ShowMouse(HideDrawing);
}

void DrawFormLine(int win, const FormLine& line, int topRow, int firstRow, uint32_t flags) {
  const TextWindow* w = OpenWindow(win);
  if (!w) return;
  if (line.Prompt && !(flags & FormNoPrompts)) {
    int row = WindowRow(line.Prompt->Row, topRow, firstRow);
    if (row >= 1 && row <= w->Rows) {
      SetWindowCursor(win, line.Prompt->Column, row);
      WindowWrite(win, line.Prompt->Text.str());
    }
  }
  if (flags & FormNoField) return;
  int row = WindowRow(line.Row, topRow, firstRow);
  if (row < 1 || row > w->Rows) return;
  if (IsCheckBoxKind(line.Kind)) {
    DrawCheckBox(win, line, topRow, firstRow);
    return;
  }
  std::string text = DrawnText(line);
  if (flags & FormPadField) text = PadRight(text, line.Width);
  SetWindowCursor(win, line.Column, row);
  WindowWrite(win, text);
  if (line.Width == 0) return;
  // The bracket under the field: a line three pixels below the text with
  // its ends turned up.
  int left = CellX(*w, line.Column);
  int right = left + line.Width * w->CharWidth - 2;
  int y = w->Top + row * w->LineHeight - w->HalfSpacing + 3;
  HideMouse(HideDrawing);
  platform::SetColour(Screen.Ink);
  platform::Line(left, y, right, y);
  platform::Line(left, y - 1, left, y);
  platform::Line(right, y - 1, right, y);
  ShowMouse(HideDrawing);
}

void RedrawForm(int win, const FormLineList& lines, int topRow, int firstRow, int pageRows) {
  const TextWindow* w = OpenWindow(win);
  if (!w) return;
  for (int r = 0; r < pageRows; ++r) {
    int row = firstRow + r;
    if (row < 1 || row > w->Rows) continue;
    SetWindowCursor(win, 1, row);
    ClearWindowLine(win);
    Windows.Slots[win].RowFlags[row - 1] = false;
  }
  for (const FormLine& line : lines.Nodes) {
    if (!OnPage(line, topRow, pageRows)) continue;
    bool promptOnPage = line.Prompt && line.Prompt->Row >= topRow && line.Prompt->Row < topRow + pageRows;
    uint32_t flags = promptOnPage ? 0 : FormNoPrompts;
    DrawFormLine(win, line, topRow, firstRow, flags);
  }
}

void RefreshForm(int win, const FormLineList& lines, const FormLineList& shown, int topRow, int firstRow,
                 int pageRows) {
  auto s = shown.Nodes.begin();
  for (auto l = lines.Nodes.begin(); l != lines.Nodes.end() && s != shown.Nodes.end(); ++l, ++s) {
    if (l->Row < topRow) continue;
    if (l->Row >= topRow + pageRows) break;
    bool promptDiffers = l->Prompt && (!s->Prompt || s->Prompt->Text != l->Prompt->Text ||
                                       s->Prompt->Row != l->Prompt->Row || s->Prompt->Column != l->Prompt->Column);
    if (l->Text != s->Text || promptDiffers)
      DrawFormLine(win, *l, topRow, firstRow, FormPadField | (promptDiffers ? 0 : FormNoPrompts));
  }
}

uint8_t RunForm(int win, FormLineList& lines, const DisplayLineList& display, int& topRow, int& currentField,
                const FormCaptions& captions, const FormCodes& codes, uint32_t flags, int firstRow,
                int visibleRows, int& pageRows, bool& changed) {
  InputForms.MouseShapeBefore = Mouse.Shape;
  SetMouseShape(MouseArrow);
  const TextWindow* w = OpenWindow(win);
  int windowRows = w ? w->Rows : 0;
  pageRows = std::max(1, (visibleRows == -1 ? windowRows : visibleRows) - firstRow + 1);

  FormRun run{win, lines, Fields(lines), topRow, currentField, firstRow, pageRows, MaxFormRow(lines), changed, {}};
  if (run.Count() > 0) {
    for (FormLine& line : lines.Nodes) line.Edited = 0;
    currentField = std::clamp(currentField, 1, run.Count());
    if (flags & FormFromTop) topRow = 1;
    int top = TopRowFor(run.Line().Row, std::max(topRow, 1), pageRows, run.LastRow);
    bool moved = top != topRow;
    topRow = top;
    if (moved && !(flags & FormFirstDisplay)) RedrawForm(win, lines, topRow, firstRow, pageRows);
    EnterField(run, currentField);
  }
  if (flags & FormFirstDisplay) {
    ShowDisplayLines(win, display, false);
    DrawButtons(win, captions);
    for (const FormLine& line : lines.Nodes)
      if (OnPage(line, topRow, pageRows)) DrawFormLine(win, line, topRow, firstRow, flags & FormNoPrompts);
  }

  uint8_t result = CmdNone;
  bool done = (flags & FormDrawOnly) != 0;
  bool padCurrent = (flags & FormPadCurrent) != 0;
  const bool singleStep = (flags & FormSingleStep) != 0;
  while (!done) {
    uint8_t ch = 0;
    bool clicked = false;
    uint8_t code = CmdNone;
    if (run.Count() == 0) {
      code = WaitFieldCommand(ch, clicked);
      // A key of a form without fields goes to the caller, which may take a
      // letter for a button.
      if (code == CmdChar || code == CmdEnter) {
        result = code == CmdEnter ? CmdAccept : code;
        break;
      }
    } else if (IsCheckBoxKind(run.Line().Kind)) {
      code = WaitOnCheckBox(run, ch, clicked);
      if (code == CmdChar && ch == ' ') ToggleCheckBox(run);
    } else {
      FormLine& line = run.Line();
      SetWindowCursor(win, line.Column, WindowRow(line.Row, topRow, firstRow));
      if (padCurrent) {
        WritePadded(run);
        SetWindowCursor(win, line.Column, WindowRow(line.Row, topRow, firstRow));
        padCurrent = false;
      }
      std::string before = line.Text.str();
      code = EditField(win, line.Text.Text, line.Width, line.Kind, line.Fresh != 0, IsPickKind(line.Kind));
      clicked = FieldEditor.Clicked;
      if (line.Text.str() != before) changed = true;
    }

    bool leave = false;
    if (code == CmdNone && clicked) {
      Mouse.Armed = false;
      if (Mouse.TopStrip) code = CmdPgUp;
      if (Mouse.BottomStrip) code = CmdPgDn;
    }
    if (code == CmdNone && clicked) {
      int at = 0, row = 0, column = 0;
      WindowAtPoint(Mouse.WorkX, Mouse.WorkY, true, at, row, column);
      if (at == win && w && row == w->Rows) {
        std::array<int, FormButtonCount> columns = ButtonColumns(*w, captions);
        for (int i = 0; i < FormButtonCount && !leave; ++i) {
          if (columns[i] != 0 && column >= columns[i] && column < columns[i] + ButtonWidth) {
            result = codes[i];
            leave = true;
          }
        }
      }
      if (!leave && at == win) {
        int formRow = topRow + row - firstRow;
        for (const FieldPlace& place : run.Places) {
          if (!SpanHolds(*place.Line, formRow, column)) continue;
          bool scrolled = false;
          if (place.Number != run.Current && !MoveTo(run, place.Number, scrolled)) break;
          if (place.Number == run.Current) {
            if (IsCheckBoxKind(run.Line().Kind)) ToggleCheckBox(run);
            if (IsPickKind(run.Line().Kind)) {
              result = CmdForm2;
              leave = true;
            }
          }
          break;
        }
      } else if (!leave && at != win && (flags & FormClickOutside)) {
        result = CmdOutsideList;
        leave = true;
      }
    } else if (code == CmdEnter && run.Count() > 0 && IsPickKind(run.Line().Kind)) {
      result = CmdForm2;
      leave = true;
    } else if ((code == CmdPgUp || code == CmdPgDn) && (flags & FormPageEnds)) {
      result = code;
      leave = true;
    } else if (run.Count() > 0 && code >= CmdUp && code <= CmdEnter) {
      int delta = code == CmdUp || code == CmdPgUp ? -1 : 1;
      MoveResult moved = code == CmdPgUp || code == CmdPgDn ? Page(run, delta) : Step(run, delta);
      if (moved == MoveResult::AtEdge) {
        if (code == CmdEnter) {
          result = CmdAccept;
          leave = true;
        } else if (singleStep) {
          result = CmdForm1;
          leave = true;
        } else {
          ErrorBeep();
        }
      } else if (moved == MoveResult::Scrolled && (flags & FormPageEnds) && (code == CmdUp || code == CmdDown)) {
        result = code;
        leave = true;
      } else if (moved != MoveResult::Stay && singleStep) {
        result = CmdForm1;
        leave = true;
      }
    } else if ((code >= CmdF1 && code <= CmdAccept) || code == CmdEscape) {
      result = code;
      leave = true;
    }
    if (!leave && singleStep) {
      result = code;
      leave = true;
    }
    // A field is left with its text in the form's layout; a date that cannot
    // be held keeps the cursor on it unless the operator escapes.
    if (leave && run.Count() > 0 && !LeaveField(run) && result != CmdEscape) {
      ErrorBeep();
      leave = false;
    }
    done = leave;
  }
  if (singleStep && result >= CmdUp && result <= CmdEnter) result = CmdForm1;

  for (FormLine& line : lines.Nodes) line.Text = TrimTrailing(line.Text.str());
  SetMouseShape(InputForms.MouseShapeBefore);
  if (!(flags & FormDrawOnly)) Keyboard.CommandCode = result;
  return result;
}

int FieldOrdinal(const FormLineList& lines, int n, char kind) {
  if (n <= 0) return 0;
  const FormLine* line = GetListNode(lines, n);
  if (!line || line->Kind != kind) return 0;
  int ordinal = 0;
  int i = 0;
  for (const FormLine& l : lines.Nodes) {
    if (++i > n) break;
    ordinal += l.Kind == kind;
  }
  return ordinal;
}

bool SameFormLayout(const FormLineList& a, const FormLineList& b) {
  if (a.Nodes.size() != b.Nodes.size()) return false;
  for (auto x = a.Nodes.begin(), y = b.Nodes.begin(); x != a.Nodes.end(); ++x, ++y) {
    if (x->Row != y->Row || x->Column != y->Column || x->Width != y->Width) return false;
    if (x->Prompt.has_value() != y->Prompt.has_value()) return false;
    if (x->Prompt && (x->Prompt->Row != y->Prompt->Row || x->Prompt->Column != y->Prompt->Column)) return false;
  }
  return true;
}

FormLine* InsertFormLineCopy(FormLineList& lines, FormLine* after, const FormLine& source, int rows) {
  if (FindListNode(lines, after) == lines.Nodes.end()) return nullptr;
  FormLine copy = source;
  SetFormLineRow(copy, source.Row + rows);
  std::fill(copy.Spare.begin() + FormLinkOffset, copy.Spare.end(), 0);
  FormLineList one;
  FormLine& node = GetNewLink(one);
  node = std::move(copy);
  // The prompt block is charged with its line.
  int64_t extra = NodeHeapBytes(node) - FormLineBytes;
  if (extra > 0) {
    ChargeListNode(extra);
    one.Charge += extra;
  }
  InsertListNode(one, after, lines);
  return &node;
}

DisplayLine* InsertDisplayLineCopy(DisplayLineList& lines, DisplayLine* after, const DisplayLine& source,
                                   int rows) {
  if (FindListNode(lines, after) == lines.Nodes.end()) return nullptr;
  DisplayLineList one;
  DisplayLine& node = GetNewLink(one);
  node = source;
  node.Row = static_cast<uint8_t>(source.Row + rows);
  InsertListNode(one, after, lines);
  return &node;
}

void SetFormLineRow(FormLine& line, int row) {
  int shift = row - line.Row;
  line.Row = static_cast<int16_t>(row);
  if (line.Prompt) line.Prompt->Row = static_cast<int16_t>(line.Prompt->Row + shift);
}

void MarkFormField(FormLineList& lines, int n) {
  FormLine* line = GetListNode(lines, n);
  if (line) line->Text = std::string(12, '!');
}

void NumberMarkers(FormLineList& lines) {
  for (const char* marker : FormMarkers) {
    std::string m = marker;
    int count = 0;
    for (FormLine& line : lines.Nodes) {
      if (!line.Prompt) continue;
      std::string text = line.Prompt->Text.str();
      std::size_t at = text.find(m);
      if (at == std::string::npos) continue;
      ++count;
      std::string number = m.size() == 1 ? std::string(1, static_cast<char>('A' + (count - 1) % 26))
                                         : RealToText(count % 100, 2, 0);
      text.replace(at, m.size(), number);
      line.Prompt->Text = text;
    }
  }
}

void BlankMarker(FormLineList& lines, const std::string& marker) {
  if (marker.empty()) return;
  for (FormLine& line : lines.Nodes) {
    if (!line.Prompt) continue;
    std::string text = line.Prompt->Text.str();
    std::size_t at = text.find(marker);
    if (at == std::string::npos) continue;
    text.replace(at, marker.size(), MakeSpaces(static_cast<int>(marker.size())));
    line.Prompt->Text = text;
  }
}

void InitInputForms() { InputForms = InputFormState{}; }

}  // namespace kelvor
