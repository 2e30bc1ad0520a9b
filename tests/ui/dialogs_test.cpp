/*
 * Tests the dialog unit on a headless EGA screen, partly by checking rows and totals of
 * DialogTable and partly by running whole dialogs. A dialog test first puts its text or form lines
 * into the shared Dialogs state and queues its keys, because the call that shows the dialog reads
 * them before it returns. Afterwards it looks at Keyboard.CommandCode, at the fields, at the
 * screen and at any key left in the queue. Dialogs, Windows, Keyboard and Env are global, so the
 * fixture sets the units up before each test and clears up after it.
 */
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

// Scan code 0 leaves the key to be known by its character alone.
void PushChar(char c) { platform::PushKey(0, static_cast<uint8_t>(c)); }
void PushText(const std::string& s) {
  for (char c : s) PushChar(c);
}
void PushEnter() { platform::PushKey(28, 13); }
void PushEsc() { platform::PushKey(1, 27); }
// F1 is 0x3A + 1 = 0x3B (59) and F10 is 0x44 (68). The sum holds for these ten keys only, as F11
// does not follow on from F10 in the BIOS codes.
void PushF(int k) { platform::PushKey(static_cast<uint8_t>(0x3A + k), 0); }  // F1-F10

// A span owns no pixels, so they are copied out to be compared with the page after more drawing.
std::vector<uint8_t> PageCopy() {
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  return {page.begin(), page.end()};
}

// TearDown runs before the members are destroyed, so the resource file is closed before Dir
// removes its folder.
struct DialogTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    InitInputForms();
    InitDialogUnit();
    DrawScreenFrame("");
    // A failure here ends SetUp and keeps the test body from running, since the dialogs fetch
    // their texts and forms from these resources by number.
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"shell.txt", "dialogs.txt"}));
    SetWorkView();
  }
  void TearDown() override {
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
  }

  // The test form (two fields: a name and an amount) as the prepared form
  // of dialog 214 (Continue = 22, Cancel = 25).
  void PrepareTestForm(const std::string& name, const std::string& amount) {
    Dialogs.FormLines = std::move(LoadResource(700).FormLines);
    // The front and back nodes are fields 1 and 2 only while the list has exactly two.
    ASSERT_EQ(CountListNodes(Dialogs.FormLines), 2);
    Dialogs.FormLines.Nodes.front().Text = name;
    Dialogs.FormLines.Nodes.back().Text = amount;
  }
  // Fields are counted from 1, so the name is field 1 and the amount field 2.
  std::string FieldText(int n) { return FormLineText(Dialogs.FormLines, n, ""); }
};

int Calls = 0;
// A form check answers the field to send the cursor back to, or 0 to let the dialog end. The first
// call answers 2 and later ones 0, so Calls must be set to 0 before the dialog runs.
int RefuseOnceToField2() { return ++Calls == 1 ? 2 : 0; }

TEST(DialogTable, ButtonGroupsAndColumnsAreAsListed) {
  // Buttons fill the slots from the last one backwards, each with a caption
  // except the login and dialog 72.
  int captionless = 0;
  for (int n = 0; n < DialogCount; ++n) {
    const DialogRecord& d = DialogTable[n];
    // A used slot must be followed by a used one: codes 0, 2, 22, 25 pass, while 0, 22, 0, 25
    // would fail at slot 1. The loop stops one short because the last slot has no successor.
    for (int slot = 0; slot + 1 < DialogButtonSlots; ++slot) {
      if (d.Codes[slot] != 0) {
        EXPECT_NE(d.Codes[slot + 1], 0) << "dialog " << n;
      }
    }
    // A caption without a code is an error, but a code without a caption is only counted, for the
    // two dialogs allowed to have one.
    for (int slot = 0; slot < DialogButtonSlots; ++slot) {
      if (!d.Captions[slot].empty()) {
        EXPECT_NE(d.Codes[slot], 0) << "dialog " << n;
      }
      if (d.Codes[slot] != 0 && d.Captions[slot].empty()) ++captionless;
    }
  }
  EXPECT_EQ(captionless, 2);
  struct Row {
    int N;
    std::array<uint8_t, 4> Codes;
    std::array<const char*, 4> Captions;
  };
  // Equal captions need not give equal codes: No answers 3 in dialog 18 but 25, the code of
  // Cancel, in dialog 20.
  const Row rows[] = {
      {0, {0, 0, 0, 22}, {"", "", "", "Continue"}},    {259, {0, 0, 0, 22}, {"", "", "", "Continue"}},
      {18, {0, 0, 22, 3}, {"", "", "Yes", "No"}},      {20, {0, 0, 22, 25}, {"", "", "Yes", "No"}},
      {1, {0, 0, 0, 0}, {"", "", "", ""}},             {242, {0, 0, 0, 0}, {"", "", "", ""}},
      {149, {0, 2, 22, 25}, {"", "List", "Get", "Cancel"}}, {143, {0, 0, 0, 22}, {"", "", "", "Exit"}},
      {151, {2, 3, 22, 25}, {"Custom", "Change", "Continue", "Cancel"}},
      {245, {0, 22, 2, 25}, {"", "Yes", "Again", "Cancel"}}, {130, {0, 22, 3, 25}, {"", "Yes", "No", "Finish"}},
      {256, {0, 0, 22, 25}, {"", "", "Continue", "Cancel"}}, {72, {0, 0, 0, 22}, {"", "", "", ""}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DialogTable[r.N].Codes, r.Codes) << "dialog " << r.N;
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(DialogTable[r.N].Captions[slot].str(), r.Captions[slot]);
  }

  // The totals run over the whole table, so they also notice a change in a row that is not listed
  // by number. The flags add 0 or 1 each.
  int pair3 = 0, lower = 0, upper = 0, font5 = 0, escape = 0, keep = 0;
  for (const DialogRecord& d : DialogTable) {
    EXPECT_TRUE(d.ColourPair == 1 || d.ColourPair == 3);
    pair3 += d.ColourPair == 3;
    lower += d.Position == 2;
    upper += d.Position == 1;
    font5 += d.FontKind == 5;
    escape += d.EscapeIgnored;
    keep += d.KeepLists;
  }
  // Adding a dialog or changing one on purpose means changing these totals as well.
  EXPECT_EQ(pair3, 90);
  EXPECT_EQ(lower, 119);
  EXPECT_EQ(upper, 8);
  EXPECT_EQ(font5, 4);
  EXPECT_EQ(escape, 3);
  EXPECT_EQ(keep, 11);
  EXPECT_TRUE(DialogTable[131].EscapeIgnored && DialogTable[247].KeepLists && !DialogTable[246].KeepLists);
  EXPECT_EQ(DialogTable[104].HeightLimit, 14);
  EXPECT_EQ(DialogTable[155].FormRows, 10);
  EXPECT_TRUE(DialogTable[155].WideButtons);
  EXPECT_EQ(DialogTable[247].TextResource, DialogNoResource);
  EXPECT_EQ(DialogTable[247].FormResource, DialogPrepared);
  EXPECT_EQ(DialogTable[30].TextResource, DialogPrepared);
}

TEST(DialogTable, ShellRowsAreExact) {
  struct Row {
    int N;
    // Signed, because negative markers stand here beside resource numbers. Dialog 259, for one,
    // has -2 as its text and gets its lines from the caller before it is shown.
    int16_t Text, Form;
    uint16_t ExtraW, ExtraH;
    uint8_t Colour, Font;
    bool EscapeIgnored;
  };
  const Row rows[] = {
      {44, 48, 120, 0, 99, 3, 0, false},  {134, -2, 155, 0, 0, 1, 0, true}, {135, 361, 156, 0, 0, 1, 0, true},
      {142, 363, -1, 8, 0, 1, 0, false},  {160, -2, -1, 0, 0, 3, 0, false}, {237, 826, -1, 10, 2, 1, 0, false},
      {238, 837, -1, 10, 2, 1, 0, false}, {242, 836, -1, 10, 2, 1, 0, false}, {259, -2, -1, 0, 0, 3, 5, false},
  };
  for (const Row& r : rows) {
    const DialogRecord& d = DialogTable[r.N];
    EXPECT_EQ(d.TextResource, r.Text) << r.N;
    EXPECT_EQ(d.FormResource, r.Form) << r.N;
    EXPECT_EQ(d.ExtraWidth, r.ExtraW) << r.N;
    EXPECT_EQ(d.ExtraHeight, r.ExtraH) << r.N;
    EXPECT_EQ(d.ColourPair, r.Colour) << r.N;
    EXPECT_EQ(d.FontKind, r.Font) << r.N;
    EXPECT_EQ(d.Position, 0) << r.N;
    EXPECT_EQ(d.EscapeIgnored, r.EscapeIgnored) << r.N;
  }
}

TEST_F(DialogTest, YesNoDialogMapsLettersAndFunctionKeysToItsButtons) {
  struct Case {
    std::vector<int> Keys;  // > 0 a character, < 0 function key -k
    uint8_t Result;
  };
  // Function keys count the buttons in use, not the slots. Dialog 18 has codes 0, 0, 22, 3, so F1
  // gives 22 from the third slot and F2 gives 3 from the fourth.
  const Case cases[] = {
      {{'y'}, 22}, {{'Y'}, 22}, {{'n'}, 3}, {{-1}, 22}, {{-2}, 3},
      // F3 is no button of the dialog: it stays open for the next key.
      {{-3, 'n'}, 3}, {{-3, -1}, 22},
  };
  for (const Case& c : cases) {
    for (int k : c.Keys)
      if (k > 0)
        PushChar(static_cast<char>(k));
      else
        PushF(-k);
    ShowMessageBox(18);
    EXPECT_EQ(Keyboard.CommandCode, c.Result) << c.Keys.size() << " keys, first " << c.Keys[0];
    // An empty queue shows that the dialog read F3 and dropped it, rather than ending on it and
    // leaving the next key behind.
    EXPECT_FALSE(InputWaiting());
  }
}

TEST_F(DialogTest, LettersChooseButtonsAlsoWhenPlayedBack) {
  test::TempDir pers;
  std::string path = pers / "YES.RP";
  std::string bytes;
  // Both events start out blank; whether bytes is still empty tells the first from the second. The
  // file thus holds 'y' at 0.1 and 'n' at 0.2.
  for (RecordedEvent e : {RecordedEvent{}, RecordedEvent{}}) {
    e.Kind = EventKindKey;
    e.Time = bytes.empty() ? 0.1 : 0.2;
    e.Code = CmdChar;
    e.Ch = bytes.empty() ? 'y' : 'n';
    RecordedEventBytes b = EncodeRecordedEvent(e);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  test::WriteWholeFile(path, bytes);
  // The file is open and the start time set before StartPlayback. No key is queued in this test,
  // so the answers come from the recorded events.
  ASSERT_EQ(platform::OpenFile(Env.EventFile, path, platform::FileMode::ReadOnly), platform::IoOk);
  Env.PlayingBack = true;
  Env.RunStartTime = platform::MonotonicSeconds();
  StartPlayback();
  ShowMessageBox(18);
  EXPECT_EQ(Keyboard.CommandCode, 22);
  ShowMessageBox(18);
  EXPECT_EQ(Keyboard.CommandCode, 3);
  // The flag was set by hand above; with both events used up, playback has switched itself off.
  EXPECT_FALSE(Env.PlayingBack);
}

TEST_F(DialogTest, MessageBoxEndsWithEscapeAndPreparedBoxClearsTheCode) {
  PushEsc();
  ShowMessageBox(142);
  EXPECT_EQ(Keyboard.CommandCode, DialogCancel);
  EXPECT_EQ(CountListNodes(Dialogs.TextLines), 0);  // freed after the dialog

  DisplayLine& line = GetNewLink(Dialogs.TextLines);
  line.Row = 1;
  line.Column = 2;
  line.Text = "Prepared text";
  PushF(1);
  ShowPreparedBox();
  // The code is 0 although F1 ended the box, so a caller cannot learn from it which key was
  // pressed.
  EXPECT_EQ(Keyboard.CommandCode, 0);
  EXPECT_FALSE(InputWaiting());
}

// The frames of the buttons on the bottom row of the dialog window that is
// up, and the ink inside each: how many pixels of paper lie between the
// frame and its caption on the left and on the right.
struct ButtonMargins {
  int Left, Right;
};
// The hook takes no arguments, so it hands its results over here; the test clears the list before
// each dialog.
std::vector<ButtonMargins> MeasuredButtons;
// Runs as the input hook, when the dialog is on screen and waits with no key queued. It measures
// the buttons and then queues an escape, without which the dialog would have nothing to end on.
void MeasureButtonsThenEscape() {
  const TextWindow& w = Windows.Slots[Dialogs.Window];
  int rowBottom = w.Top + w.Rows * w.LineHeight;
  int top = rowBottom - w.LineHeight + 1 + w.TopMargin, bottom = rowBottom - w.BottomMargin;
  int ink = Screen.Ink;
  for (int x = w.Left - 2; x <= w.Right; ++x) {
    if (platform::GetPixel(x, top - 1) != ink) continue;
    int x1 = x;
    while (platform::GetPixel(x1 + 1, top - 1) == ink) ++x1;
    // A run from 100 to 140 is just long enough to count.
    if (x1 - x >= 40) {  // a frame's top edge, not a letter
      // Both start at the opposite side, so that the first ink pixel found pulls them in. With a
      // frame from 100 to 180 and caption ink from 120 to 158, the margins are 120 - 100 - 1 = 19
      // and 180 - 158 - 1 = 21.
      int first = x1, last = x;
      for (int y = top; y < bottom; ++y)
        for (int c = x + 1; c < x1; ++c)
          if (platform::GetPixel(c, y) == ink) first = std::min(first, c), last = std::max(last, c);
      MeasuredButtons.push_back({first - x - 1, x1 - last - 1});
    }
    // Goes on behind this run, which would otherwise be measured again from its second pixel.
    x = x1;
  }
  PushEsc();
}

TEST_F(DialogTest, ButtonCaptionsSitInTheMiddleOfTheirFrames) {
  platform::InputExhaustedHook = MeasureButtonsThenEscape;
  struct Case {
    int Dialog;
    std::size_t Buttons;
  } cases[] = {{259, 1}, {31, 2}, {29, 2}};  // Continue; Yes, No; Continue, Cancel
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.Dialog));
    DisplayLine& line = GetNewLink(Dialogs.TextLines);
    line.Row = 1;
    line.Column = 2;
    line.Text = "Store the changes to this record?";
    MeasuredButtons.clear();
    ShowMessageBox(c.Dialog);
    ASSERT_EQ(MeasuredButtons.size(), c.Buttons);
    for (const ButtonMargins& m : MeasuredButtons) {
      // Clear of the frame, and as far from it on the left as on the right
      // (within the blank column a glyph keeps on its right).
      EXPECT_GE(m.Left, 3);
      EXPECT_LE(std::abs(m.Left - m.Right), 2) << m.Left << " left, " << m.Right << " right";
    }
  }
}

TEST_F(DialogTest, FatalErrorDialogIgnoresEscape) {
  DisplayLine& line = GetNewLink(Dialogs.TextLines);
  line.Row = 1;
  line.Column = 2;
  line.Text = "A FATAL ERROR HAS OCCURRED";
  // Had an escape ended the dialog, the code would be that of Cancel and the keys after it would
  // still be queued.
  PushEsc();
  PushEsc();
  PushF(1);
  PushChar('z');  // left in the queue when F1 ended the dialog
  ShowMessageBox(FatalErrorDialog);
  EXPECT_EQ(Keyboard.CommandCode, DialogAccept);
  uint8_t ch = 0;
  ASSERT_TRUE(InputWaiting());
  GetCommand(ch);
  EXPECT_EQ(ch, 'z');
}

TEST_F(DialogTest, EscapeInAFormRestoresEveryFieldAndClearsChanged) {
  PrepareTestForm("SMITH", "");
  bool changed = false;
  // Typing goes on at the end of the name, giving SMITHSON, and Enter moves the cursor to the
  // amount.
  PushText("SON");
  PushEnter();
  PushText("12");
  PushEsc();
  DialogCall call;
  call.Changed = &changed;
  call.Number = 214;
  RunDialog(call);
  EXPECT_EQ(Keyboard.CommandCode, DialogCancel);
  EXPECT_FALSE(changed);
  // Dialog 214 does not keep its lists: read them back through a keeping
  // dialog of the same kind (247, prepared form, Continue / Cancel).
  PrepareTestForm("SMITH", "");
  PushText("SON");
  PushEnter();
  PushText("12");
  PushEsc();
  // The call holds the field the cursor was on last (field 2): start again on 1.
  EXPECT_EQ(call.CurrentField, 2);
  call.CurrentField = 1;
  call.Number = 247;
  RunDialog(call);
  EXPECT_EQ(Keyboard.CommandCode, DialogCancel);
  EXPECT_FALSE(InputWaiting());
  EXPECT_FALSE(changed);
  // Readable after the dialog only because 247 keeps its lists; they stay in Dialogs until they
  // are freed.
  EXPECT_EQ(FieldText(1), "SMITH");
  EXPECT_EQ(FieldText(2), "");

  // The same edits accepted with F1 (Continue) stay.
  FreeFormLines(Dialogs.FormLines);
  PrepareTestForm("SMITH", "");
  PushText("SON");
  PushEnter();
  PushText("12");
  PushF(1);
  call.CurrentField = 1;
  // The call still has number 247, so the accepted fields can be read back too.
  RunDialog(call);
  EXPECT_EQ(Keyboard.CommandCode, DialogAccept);
  EXPECT_TRUE(changed);
  EXPECT_EQ(FieldText(1), "SMITHSON");
  // Looks only for the digits, leaving open how the amount field lays them out.
  EXPECT_NE(FieldText(2).find("12"), std::string::npos);
}

TEST_F(DialogTest, RefusingCheckPutsTheCursorOnItsField) {
  PrepareTestForm("SMITH", "");
  Calls = 0;
  int tones = platform::ToneCount();
  PushF(1);        // refused: back to field 2
  PushText("7");   // typed into field 2
  PushF(1);        // accepted
  DialogCall call;
  call.Check = RefuseOnceToField2;
  call.Number = 247;
  RunDialog(call);
  // One call for each F1: the refused one and the accepted one.
  EXPECT_EQ(Calls, 2);
  EXPECT_EQ(Keyboard.CommandCode, DialogAccept);
  EXPECT_EQ(FieldText(1), "SMITH");
  EXPECT_NE(FieldText(2).find('7'), std::string::npos);
  EXPECT_GT(platform::ToneCount(), tones);  // the error beep
}

TEST_F(DialogTest, NameEntryRefusesAnEmptyNameAndTakesTheTypedOne) {
  Dialogs.NameText = "";
  Dialogs.FormLines = std::move(LoadResource(700).FormLines);
  // Drops the amount, so that the form has the name as its only field.
  FreeFormLine(Dialogs.FormLines, &Dialogs.FormLines.Nodes.back());
  Dialogs.FormLines.Nodes.front().Required = 1;
  // If this F1 were accepted, the dialog would end with an empty name and BROWN would stay in the
  // queue.
  PushF(1);  // empty: refused
  PushText("BROWN");
  PushF(1);
  DialogCall call;
  call.Init = NameEntryInit;
  call.Check = NameEntryCheck;
  call.Number = 214;
  RunDialog(call);
  EXPECT_EQ(Dialogs.NameText.str(), "BROWN");

  // The init shows the name held; escape leaves it.
  Dialogs.FormLines = std::move(LoadResource(700).FormLines);
  PushText("X");
  PushEsc();
  RunDialog(call);
  EXPECT_EQ(Dialogs.NameText.str(), "BROWN");
}

TEST_F(DialogTest, InsertDialogTextReplacesTheFirstAtOrLeads) {
  struct Case {
    const char* Line;
    const char* Result;
  } cases[] = {{"DELETE @ NOW", "DELETE ABC NOW"}, {"NO MARK", "ABCNO MARK"}, {"@ and @", "ABC and @"}};
  // The second line has an @ of its own, to show that only the first line is touched, whether or
  // not it has a mark.
  for (const Case& c : cases) {
    FreeDisplayLines(Dialogs.TextLines);
    GetNewLink(Dialogs.TextLines).Text = c.Line;
    GetNewLink(Dialogs.TextLines).Text = "second @";
    InsertDialogText("ABC");
    EXPECT_EQ(Dialogs.TextLines.Nodes.front().Text.str(), c.Result);
    EXPECT_EQ(Dialogs.TextLines.Nodes.back().Text.str(), "second @");
  }
  FreeDisplayLines(Dialogs.TextLines);
  // Putting ABC for the @ would make 99 + 3 = 102 characters; the line is cut at 100.
  GetNewLink(Dialogs.TextLines).Text = std::string(99, 'x') + "@";
  InsertDialogText("ABC");
  EXPECT_EQ(Dialogs.TextLines.Nodes.front().Text.size(), 100u);
}

TEST_F(DialogTest, WaitingBoxReturnsAtOnceAndStaysOnScreen) {
  PushChar('q');
  ShowMessageBox(237);
  EXPECT_TRUE(InputWaiting());  // no key was read
  int win = Dialogs.Window;
  ASSERT_NE(win, 0);
  const TextWindow& w = Windows.Slots[win];
  EXPECT_TRUE(w.InUse);
  // Text 826 is 40 columns wide at most, plus 10; three rows plus 2.
  ResourceItem text = LoadResource(826);
  EXPECT_EQ(w.Columns, MaxDisplayColumn(text.DisplayLines) + 10);
  EXPECT_EQ(w.Rows, MaxDisplayRow(text.DisplayLines) + 2);
  // Its frame is drawn in the ink of colour pair 1.
  SetColourPair(1);
  int ink = Screen.Ink;
  int frameHits = 0;
  // Counts ink in the eight pixel lines above the text area. A window from 100 to 499 needs at
  // least 400 hits, as many as one unbroken edge has.
  for (int x = w.Left; x <= w.Right; ++x)
    for (int y = w.Top - 8; y < w.Top; ++y) frameHits += platform::GetPixel(x, y) == ink;
  EXPECT_GT(frameHits, w.Right - w.Left);
  // The box is still up after the call, so the test has to close it.
  CloseTextWindow(win, 2, false, true);
}

TEST_F(DialogTest, NestedDialogSavesAndRestoresTheSharedState) {
  // An outer dialog's state: its lists, a saved background and colour pair 3.
  GetNewLink(Dialogs.TextLines).Text = "outer text";
  PrepareTestForm("OUTER", "1");
  Dialogs.Current = 247;
  int outer = 0;
  OpenTextWindow(outer, -1, -1, 30, 6, 2, 2, true, true);
  // Makes sure a background really was saved; otherwise the later checks on the strips would prove
  // nothing.
  ASSERT_EQ(Windows.StripsInUse > 0, true);
  int strips = Windows.StripsInUse;
  SetColourPair(3);
  std::vector<uint8_t> before = PageCopy();

  DialogState state;
  SaveDialogState(state);
  // Saving moves the strips and lists out of the shared state, so the inner dialog starts with
  // none and cannot use up or free those of the outer one.
  EXPECT_EQ(Windows.StripsInUse, 0);
  EXPECT_EQ(CountListNodes(Dialogs.FormLines), 0);
  PushF(1);
  ShowMessageBox(DiskFullDialog);  // saves and restores its own background
  EXPECT_EQ(Keyboard.CommandCode, DialogAccept);
  // The inner dialog leaves its own number behind; only RestoreDialogState brings 247 back.
  EXPECT_EQ(Dialogs.Current, DiskFullDialog);
  // Pixel for pixel the same, so the inner dialog has put back all it covered, the outer window
  // included.
  EXPECT_EQ(PageCopy(), before);
  RestoreDialogState(state);

  EXPECT_EQ(Dialogs.Current, 247);
  EXPECT_EQ(Screen.CurrentPair, 3);
  EXPECT_EQ(Windows.StripsInUse, strips);
  EXPECT_EQ(Dialogs.TextLines.Nodes.front().Text.str(), "outer text");
  EXPECT_EQ(FieldText(1), "OUTER");
  // The outer window's own background is still there to put back.
  CloseTextWindow(outer, 2, false, true);
  EXPECT_EQ(Windows.StripsInUse, 0);
}

}  // namespace
}  // namespace kelvor
