/*
 * Queues keys and simulated clicks first, then runs a form or dialog on a headless screen until
 * one of them ends it, and checks the returned command, the field texts, the beeps and the drawn
 * pixels. The fixture opens the compiled forms and keeps the cursor field, top row and changed
 * flag, which one run hands on to the next. The dialog tests work on the global list in Dialogs
 * instead and look at it from inside the check callback. The last tests call the list and layout
 * helpers directly. Keyboard, mouse and window state is global, so each test sets it up and puts
 * it back.
 */
#include "ui/input_forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using test::ScopedEnv;

// The check forms of resources/forms.txt.
constexpr int KindsForm = 1021;   // name, amount (2 decimals), date, password, pick
constexpr int RadioForm = 1022;   // C C C D D B
constexpr int TallForm = 1023;    // 30 rows
constexpr int MarkersForm = 1024;  // "~" three times, "##" twice
constexpr int PreparedFormDialog = 214;  // a prepared form, Continue and Cancel

// ToneCount counts single tones, so one beep shows as a difference of two.
constexpr int TonesPerBeep = 2;

// Letters, digits and punctuation all go out with scan code 30; the character tells them apart.
// Only the space gets a scan code of its own.
void PushText(const std::string& s) {
  for (char c : s) platform::PushKey(c == ' ' ? 57 : 30, static_cast<uint8_t>(c));
}
void PushEnter() { platform::PushKey(28, 13); }
void PushEsc() { platform::PushKey(1, 27); }
void PushUp() { platform::PushKey(72, 0); }
void PushDown() { platform::PushKey(80, 0); }
void PushPgDn() { platform::PushKey(81, 0); }
void PushCtrlY() { platform::PushKey(21, 25); }
void PushShiftF5() { platform::PushKey(88, 0); }

// Shift-F5 presses the left button at (ClickX, ClickY) on the screen: a
// click that comes while the form waits.
int ClickX = 0;
int ClickY = 0;
// Leaves the button down. A test that clicks again must release it through SetMouseForTest first,
// or the next Shift-F5 would be no new press.
bool PressButton() {
  platform::SetMouseForTest(ClickX, ClickY, true, false);
  return true;
}

std::vector<std::string> Texts(const FormLineList& lines) {
  std::vector<std::string> texts;
  for (const FormLine& line : lines.Nodes) texts.push_back(line.Text.str());
  return texts;
}

// Field, TopRow, PageRows and Changed are passed to RunForm by name and come back altered, so a
// test that runs the form twice starts the second run where the first one stopped unless it sets
// them again.
struct InputFormTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;
  int Win = 0;
  FormLineList Lines;
  DisplayLineList Display;
  int TopRow = 1;
  int Field = 1;
  int PageRows = 0;
  bool Changed = false;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    platform::SoundInit();
    InitFieldEditor();
    InitInputForms();
    InitDialogUnit();
    DrawScreenFrame("");
    SetWorkView();
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"forms.txt"}));
    platform::SetMouseForTest(300, 150, false, false);
    // Initialising the keyboard unit fills the hot key slots with NoHook, so the hook goes in
    // after the units have started. CmdShiftF4 + 1 is the code of Shift-F5.
    Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 1)] = PressButton;
  }
  void TearDown() override {
    // Win stays 0 in tests that never call Load, such as the dialog and list tests, and then there
    // is no window to close.
    if (Win != 0) CloseTextWindow(Win, 0, false, false);
    FreeFormLines(Lines);
    InitDialogUnit();
    Keyboard.HotKeys = HotKeyTable{};
    platform::SetMouseForTest(300, 150, false, false);
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
  }

  // Takes the lines over from the loaded resource, then opens the window that Run draws in. A test
  // that needs only the list loads it directly and leaves the window out.
  void Load(int n, int rows = 12) {
    Lines = std::move(LoadResource(n).FormLines);
    ASSERT_GT(CountListNodes(Lines), 0);
    OpenTextWindow(Win, 10, 10, 40, rows, 0, 2, true, false);
  }
  FormLine& Line(int n) { return *GetListNode(Lines, n); }

  // The queued input must hold something that ends the form, such as Esc or an accepting Enter.
  // Headless, a wait with nothing left to read ends the program instead of returning. Passing 0
  // for the flags continues a form that has already been shown.
  uint8_t Run(uint32_t flags = FormFirstDisplay, const FormCaptions& captions = {},
              const FormCodes& codes = {}) {
    return RunForm(Win, Lines, Display, TopRow, Field, captions, codes, flags, 1, -1, PageRows, Changed);
  }

  // The screen point of a window cell's middle.
  void CellOnScreen(int column, int row, int& x, int& y) {
    // Columns and rows count from 1, hence the minus one; the added half cell keeps the point off
    // the cell's border. With cells 8 wide, column 14 lies 13 * 8 + 4 = 108 pixels from the
    // window's left edge. The mouse works in whole-screen coordinates, so the work area's offset
    // is added.
    const TextWindow& w = Windows.Slots[Win];
    x = WorkAreaLeft + w.Left + (column - 1) * w.CharWidth + w.CharWidth / 2;
    y = WorkAreaTop + w.Top + (row - 1) * w.LineHeight + w.LineHeight / 2;
  }
  int InkInCells(int fromColumn, int toColumn, int row) {
    const TextWindow& w = Windows.Slots[Win];
    int ink = 0;
    // Uses the window's own offsets, without the work area's offset that CellOnScreen adds. The
    // row's first pixel line and its bottom margin are left out: with a line height of 14 and a
    // margin of 2, row 1 covers Top + 1 to Top + 12.
    for (int y = w.Top + (row - 1) * w.LineHeight + 1; y <= w.Top + row * w.LineHeight - w.BottomMargin; ++y)
      for (int x = w.Left + (fromColumn - 1) * w.CharWidth; x < w.Left + toColumn * w.CharWidth; ++x)
        ink += platform::GetPixel(x, y) == Screen.Ink;
    return ink;
  }
};

TEST_F(InputFormTest, NumbersAndDatesTakeTheirLayoutWhenLeft) {
  Load(KindsForm);
  // Starts on the amount. Down leaves it for the date, and two Ups lead back over the amount to
  // the name, which is visited without typing and so must not count as edited.
  Field = 2;
  PushText("3.5");
  PushDown();
  PushText("1:2:95");
  PushUp();
  PushUp();
  PushEsc();
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(Line(2).Text.str(), "    3.50");
  EXPECT_EQ(Line(3).Text.str(), "01:02:95");
  EXPECT_TRUE(Line(2).Edited && Line(3).Edited);
  EXPECT_FALSE(Line(1).Edited);
  EXPECT_TRUE(Changed);
  EXPECT_EQ(Field, 1);

  // A year of four digits is kept in two; 0 is an empty number.
  Field = 2;
  // Ctrl-Y empties the field first; otherwise the new digits would join the text left by the run
  // before. This time Esc is pressed on the date itself, which shows that escaping also gives a
  // valid date its layout.
  PushCtrlY();
  PushText("0");
  PushDown();
  PushCtrlY();
  PushText("1:2:2024");
  PushEsc();
  Run(0);
  EXPECT_EQ(Line(2).Text.str(), "");
  EXPECT_EQ(Line(3).Text.str(), "01:02:24");
}

TEST_F(InputFormTest, ADateThatIsNoDateKeepsTheCursorOnItsField) {
  Load(KindsForm);
  const char* bad[] = {"31:2:95", "1:13:95", "1:2:300", "a:2:95"};
  for (const char* date : bad) {
    SCOPED_TRACE(date);
    Field = 3;
    PushCtrlY();
    PushText(date);
    PushDown();   // refused with a beep
    PushText("x");  // still the date field: "x" goes to its text
    PushEsc();    // escape leaves all the same
    // The keys are only queued so far, so the count is taken before any beep. One beep in the
    // whole run means that Down was refused and Esc was not, although the text is still no date.
    int tones = platform::ToneCount();
    EXPECT_EQ(Run(0), CmdEscape);
    EXPECT_EQ(Field, 3);
    EXPECT_EQ(Line(3).Text.str(), std::string(date) + "x");
    EXPECT_EQ(platform::ToneCount() - tones, TonesPerBeep);
  }
  // Mended, the cursor moves on.
  Field = 3;
  PushCtrlY();
  PushText("29:2:96");
  PushDown();
  PushEsc();
  Run(0);
  EXPECT_EQ(Field, 4);
  EXPECT_EQ(Line(3).Text.str(), "29:02:96");
}

TEST_F(InputFormTest, RadioGroupsClearOnlyTheirOwnGroup) {
  Load(RadioForm);
  const char* start[] = {"Y", "N", "N", "N", "Y", "N"};
  for (int i = 0; i < 6; ++i) Line(i + 1).Text = start[i];
  // The space on field 2 turns the C group from Y N N to N Y N and must leave the D group at N Y.
  // Field 1 counts as edited because its Y was taken away. Four Downs then reach the check box on
  // field 6.
  Field = 2;
  PushText(" ");  // Green
  PushDown();
  PushDown();
  PushDown();
  PushDown();
  PushText(" ");  // the check box turns over
  PushText("q");  // ignored
  PushEsc();
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(Texts(Lines), (std::vector<std::string>{"N", "Y", "N", "N", "Y", "Y"}));
  EXPECT_TRUE(Line(1).Edited && Line(2).Edited && Line(6).Edited);
  EXPECT_FALSE(Line(4).Edited || Line(5).Edited);
  // A box holding "Y" is drawn filled: ink inside, not only on its outline.
  EXPECT_GT(InkInCells(4, 4, 6), InkInCells(4, 4, 4));
}

TEST_F(InputFormTest, MovesAtTheEdgeAndTheStepAndPageFlags) {
  Load(KindsForm);
  // Down on the last field beeps; Enter on a pick field asks to pick.
  Field = 5;
  PushDown();
  PushEnter();
  int tones = platform::ToneCount();
  EXPECT_EQ(Run(), CmdForm2);
  EXPECT_EQ(platform::ToneCount() - tones, TonesPerBeep);

  // With FormSingleStep the form returns after one move key, even when the cursor has no field to
  // go to.
  Field = 5;
  PushDown();
  EXPECT_EQ(Run(FormSingleStep), CmdForm1);
  EXPECT_EQ(Field, 5);

  Field = 1;
  PushDown();
  EXPECT_EQ(Run(FormSingleStep), CmdForm1);
  EXPECT_EQ(Field, 2);

  // FormPageEnds hands PgDn to the caller without moving anything, so the caller can turn to
  // another page.
  Field = 2;
  TopRow = 1;
  PushPgDn();
  EXPECT_EQ(Run(FormPageEnds), CmdPgDn);
  EXPECT_EQ(Field, 2);
  EXPECT_EQ(TopRow, 1);

  // Enter on the last field of a form without a pick field accepts.
  DeleteListNode(5, Lines);
  Field = 4;
  PushEnter();
  EXPECT_EQ(Run(), CmdAccept);
}

TEST_F(InputFormTest, PageDownMovesAPageAndNeverPastTheLast) {
  Load(TallForm, 12);
  EXPECT_EQ(CountListNodes(Lines), 30);
  std::vector<int> tops;
  for (int i = 0; i < 3; ++i) {
    PushPgDn();
    PushEsc();
    Run(i == 0 ? FormFirstDisplay : 0);
    tops.push_back(TopRow);
  }
  EXPECT_EQ(PageRows, 12);
  // From row 1 a page of 12 leads to 13. The next would be 25, but the last full page of 30 rows
  // starts at 30 - 12 + 1 = 19, and a third press stays there.
  EXPECT_EQ(tops, (std::vector<int>{13, 19, 19}));
  EXPECT_EQ(Field, 30);
}

TEST_F(InputFormTest, AValueWiderThanItsFieldIsCutOnlyOnTheScreen) {
  Load(KindsForm);
  const std::string wide = "ABCDEFGHIJKLMNO";  // 15 in a field of 10
  Line(1).Text = wide;
  Field = 1;
  PushDown();
  PushEsc();
  Run();
  EXPECT_EQ(Line(1).Text.str(), wide);
  EXPECT_FALSE(Line(1).Edited);
  // The field's ten characters fill columns 12 to 21, so ink from column 22 on would be the
  // eleventh character or a later one.
  EXPECT_GT(InkInCells(12, 21, 1), 0);
  EXPECT_EQ(InkInCells(22, 28, 1), 0);  // nothing drawn past the field
}

TEST_F(InputFormTest, ClicksOnButtonsOnPickFieldsAndOutside) {
  Load(KindsForm);
  const TextWindow& w = Windows.Slots[Win];
  FormCaptions captions{"", "", "", "Continue"};
  FormCodes codes{0, 0, 0, 22};
  // In a window of 40 columns the gap is (40 - 9) / 2 = 15, and the click falls on column 1 + 15 +
  // 4 = 20, well inside the button.
  int gap = (w.Columns - 9) / 2;  // one button in the middle of the bottom row
  CellOnScreen(1 + gap + 4, w.Rows, ClickX, ClickY);
  PushShiftF5();
  EXPECT_EQ(Run(FormFirstDisplay, captions, codes), CmdAccept);
  EXPECT_FALSE(Mouse.Armed);  // the click is taken
  platform::SetMouseForTest(ClickX, ClickY, false, false);

  CellOnScreen(14, 5, ClickX, ClickY);  // the supplier pick field
  // The cursor starts on another field, so ending on 5 proves that the click moved it there before
  // the pick was asked for.
  Field = 1;
  PushShiftF5();
  EXPECT_EQ(Run(0, captions, codes), CmdForm2);
  EXPECT_EQ(Field, 5);
  platform::SetMouseForTest(ClickX, ClickY, false, false);

  ClickX = 600;  // in the work area, outside the window
  ClickY = 300;
  Field = 1;
  PushShiftF5();
  EXPECT_EQ(Run(FormClickOutside, captions, codes), CmdOutsideList);
  EXPECT_EQ(Keyboard.CommandCode, CmdOutsideList);
}

TEST_F(InputFormTest, HiddenFieldsTellTheKeyboardWhileEdited) {
  Load(KindsForm);
  std::string rp = Dir / "FORM.RP";
  ASSERT_EQ(platform::CreateFile(Env.EventFile, rp, 0600), platform::IoOk);
  // Set only once the event file is open, because each delivered key is written to it at once.
  Env.Recording = true;
  Field = 4;
  PushText("sec");
  PushUp();
  PushText("n");
  PushEsc();
  Run();
  Env.Recording = false;
  platform::CloseFile(Env.EventFile);
  EXPECT_EQ(Line(4).Text.str(), "sec");
  std::string bytes = test::ReadWholeFile(rp);
  std::string chars;
  // Walks whole records: the kind is byte 0, the time takes the next six, the command code is byte
  // 7 and the character byte 8. Up and Esc are skipped, as they are not CmdChar. The unmasked n,
  // typed on the date, shows that masking ends when the cursor leaves the password.
  for (std::size_t i = 0; i + RecordedEventSize <= bytes.size(); i += RecordedEventSize)
    if (bytes[i] == EventKindKey && bytes[i + 7] == CmdChar) chars.push_back(bytes[i + 8]);
  EXPECT_EQ(chars, "***n");
}

// --- the form in a dialog ---

int CheckCalls = 0;
// Sends the cursor back to the name while it is empty.
int NameNeeded() {
  ++CheckCalls;
  // The result is the number of the field to go back to, or 0 to let the dialog close.
  return GetListNode(Dialogs.FormLines, 1)->Text.empty() ? 1 : 0;
}

struct DialogFormTest : InputFormTest {
  void Prepare() {
    Dialogs.FormLines = std::move(LoadResource(KindsForm).FormLines);
    // Points at the password, the first of the two lines to delete; the pick field goes with it.
    // The date is then the last field, where Enter accepts.
    FormLine* pick = GetListNode(Dialogs.FormLines, 4);
    DeleteFormLines(Dialogs.FormLines, pick, 2);  // name, amount, date
    GetListNode(Dialogs.FormLines, 2)->Text = "    1.00";
  }
};

TEST_F(DialogFormTest, EscapeRestoresEveryFieldAndClearsTheChangedFlag) {
  Prepare();
  GetListNode(Dialogs.FormLines, 1)->Text = "OLD";
  DialogCall call;
  call.Number = PreparedFormDialog;
  call.Changed = &Changed;
  PushText("x");
  PushDown();
  PushCtrlY();
  PushText("5");
  PushDown();
  PushText("2:2:02");
  PushEsc();
  Keyboard.CommandCode = 0;
  // The dialog frees its lists: read them from inside the check.
  static std::vector<std::string> seen;
  seen.clear();
  // Runs after the old texts have been put back, so it sees OLD and 1.00 instead of what was
  // typed. A lambda without captures can reach only static variables, which is why the result is
  // kept in one.
  call.Check = [] {
    seen = Texts(Dialogs.FormLines);
    return 0;
  };
  RunDialog(call);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(seen, (std::vector<std::string>{"OLD", "    1.00", ""}));
  EXPECT_FALSE(Changed);
}

TEST_F(DialogFormTest, ACheckThatNamesAFieldPutsTheCursorBackThere) {
  Prepare();
  CheckCalls = 0;
  DialogCall call;
  call.Number = PreparedFormDialog;
  call.Check = NameNeeded;
  call.CurrentField = 2;
  call.Changed = &Changed;
  PushEnter();  // amount to date
  PushEnter();  // accept: refused, back to the name
  PushText("bob");
  PushEnter();
  PushEnter();
  PushEnter();
  int tones = platform::ToneCount();
  static std::string name;
  // Takes the place of the check set above but still calls it, so CheckCalls goes on counting. The
  // first call finds the name empty and returns 1; the second, after three more Enters, finds BOB
  // and returns 0.
  call.Check = [] {
    int r = NameNeeded();
    name = GetListNode(Dialogs.FormLines, 1)->Text.str();
    return r;
  };
  RunDialog(call);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(CheckCalls, 2);
  EXPECT_EQ(name, "BOB");  // typed into the name: the cursor went back there
  EXPECT_EQ(platform::ToneCount() - tones, TonesPerBeep);
  EXPECT_TRUE(Changed);
}

// --- list helpers ---

TEST_F(InputFormTest, NumberMarkersAndBlankMarker) {
  Lines = std::move(LoadResource(MarkersForm).FormLines);
  // Each marker kind has its own count: "~" becomes A, B, C, while "##" becomes a number padded to
  // two places, so the prompts keep their length.
  NumberMarkers(Lines);
  std::vector<std::string> prompts;
  for (const FormLine& line : Lines.Nodes) prompts.push_back(line.Prompt->Text.str());
  EXPECT_EQ(prompts, (std::vector<std::string>{"Item A name", "Item B name", "Item C name", "Line  1 total",
                                               "Line  2"}));
  FreeFormLines(Lines);
  // NumberMarkers rewrote the prompts in place, so the form is loaded again to get its markers
  // back.
  Lines = std::move(LoadResource(MarkersForm).FormLines);
  BlankMarker(Lines, "##");
  EXPECT_EQ(Line(4).Prompt->Text.str(), "Line    total");
  EXPECT_EQ(Line(1).Prompt->Text.str(), "Item ~ name");
}

TEST_F(InputFormTest, OrdinalsLayoutsCopiesAndMarks) {
  Lines = std::move(LoadResource(RadioForm).FormLines);
  // Gives the field's place among the fields of the given kind: field 5 is the second D. A field
  // of another kind, or a number outside the list, gives 0.
  EXPECT_EQ(FieldOrdinal(Lines, 3, 'C'), 3);
  EXPECT_EQ(FieldOrdinal(Lines, 5, 'D'), 2);
  EXPECT_EQ(FieldOrdinal(Lines, 5, 'C'), 0);
  EXPECT_EQ(FieldOrdinal(Lines, 0, 'C'), 0);
  EXPECT_EQ(FieldOrdinal(Lines, 9, 'C'), 0);

  FormLineList other = std::move(LoadResource(RadioForm).FormLines);
  EXPECT_TRUE(SameFormLayout(Lines, other));
  GetListNode(other, 2)->Prompt->Column = 7;
  EXPECT_FALSE(SameFormLayout(Lines, other));
  // The column is put back first, so that the next difference comes from the missing prompt alone.
  GetListNode(other, 2)->Prompt->Column = 6;
  GetListNode(other, 2)->Prompt.reset();
  EXPECT_FALSE(SameFormLayout(Lines, other));

  FormLine& source = Line(2);
  source.Spare.fill(7);
  FormLine* copy = InsertFormLineCopy(Lines, &Line(6), source, 10);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CountListNodes(Lines), 7);
  EXPECT_EQ(&Line(7), copy);
  EXPECT_EQ(copy->Row, 12);
  EXPECT_EQ(copy->Prompt->Row, 12);
  EXPECT_EQ(copy->Prompt->Text.str(), "Green");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(copy->Spare[i], 7);  // kept as stored
  for (int i = 8; i < 12; ++i) EXPECT_EQ(copy->Spare[i], 0);  // the form link cleared
  // A line that is not in the list is no place to insert after, so the result is null.
  FormLine stranger;
  EXPECT_EQ(InsertFormLineCopy(Lines, &stranger, source, 1), nullptr);

  SetFormLineRow(Line(1), 20);
  EXPECT_EQ(Line(1).Row, 20);
  EXPECT_EQ(Line(1).Prompt->Row, 20);
  MarkFormField(Lines, 3);
  EXPECT_EQ(Line(3).Text.str(), "!!!!!!!!!!!!");

  DisplayLineList display;
  DisplayLine& first = GetNewLink(display);
  first.Row = 2;
  first.Text = "hello";
  DisplayLine* moved = InsertDisplayLineCopy(display, &first, first, 3);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Row, 5);
  EXPECT_EQ(CountListNodes(display), 2);
}

TEST_F(InputFormTest, DateAndNumberLayouts) {
  struct DateCase {
    const char* Typed;
    const char* Want;  // "" refused
  };
  // 29:2:00 passes as a leap day and 29:2:01 does not. Spaces before a digit turn into zeros, and
  // both too few and too many parts are refused.
  const DateCase dates[] = {{"1:2:95", "01:02:95"}, {"1:2:2024", "01:02:24"}, {"29:2:00", "29:02:00"},
                            {"29:2:01", ""},        {"1:2", ""},               {"1:2:3:4", ""},
                            {"1:2:1987", ""},       {" 5: 6:07", "05:06:07"}};
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.Typed);
    std::string date = "none";
    EXPECT_EQ(FormatDateField(c.Typed, date), c.Want[0] != 0);
    // A refused date leaves the caller's string as it was, here "none".
    EXPECT_EQ(date, c.Want[0] != 0 ? c.Want : "none");
  }
  EXPECT_EQ(FormatNumberField("3.5", '2', 8), "    3.50");
  EXPECT_EQ(FormatNumberField("12", '0', 5), "   12");
  // Zero counts as an empty number, however many decimals were typed.
  EXPECT_EQ(FormatNumberField("0.00", '2', 8), "");
}

}  // namespace
}  // namespace kelvor
