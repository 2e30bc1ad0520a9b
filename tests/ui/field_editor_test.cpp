#include "ui/field_editor.h"

#include <gtest/gtest.h>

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
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using test::ScopedEnv;

constexpr int TonesPerBeep = 2;

void PushText(const std::string& s) {
  for (char c : s) platform::PushKey(c == ' ' ? 57 : 30, static_cast<uint8_t>(c));
}
void PushEnter() { platform::PushKey(28, 13); }
void PushBackspace() { platform::PushKey(14, 8); }
void PushCtrlY() { platform::PushKey(21, 25); }

struct FieldEditorTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;
  int Win = 0;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    platform::SoundInit();
    InitFieldEditor();
    DrawScreenFrame("");
    SetWorkView();
    OpenTextWindow(Win, 10, 10, 30, 3, 0, 2, true, false);
  }
  void TearDown() override {
    CloseTextWindow(Win, 0, false, false);
    ClearSavedStrips();
    FreeIconCache();
  }

  // Edits Text at column 3 of row 1 with the keys already queued.
  uint8_t Edit(std::string& text, int maxLength, char mask, bool fresh = false, bool readOnly = false) {
    SetWindowCursor(Win, 3, 1);
    WindowWrite(Win, text);
    SetWindowCursor(Win, 3, 1);
    return EditField(Win, text, maxLength, mask, fresh, readOnly);
  }

  // The ink pixels in the cell of column Column, row 1.
  int InkInCell(int column) {
    const TextWindow& w = Windows.Slots[Win];
    int ink = 0;
    for (int y = w.Top + 1; y <= w.Top + w.LineHeight; ++y)
      for (int x = w.Left + (column - 1) * w.CharWidth; x < w.Left + column * w.CharWidth; ++x)
        ink += platform::GetPixel(x, y) == Screen.Ink;
    return ink;
  }
};

TEST_F(FieldEditorTest, MasksDecideWhatIsTyped) {
  struct Case {
    char Mask;
    const char* Start;
    bool Fresh;
    const char* Typed;
    const char* Want;
    int Beeps;
  };
  const Case cases[] = {
      {'2', "", false, "12.5.", "12.5", 1},       // a second "." beeps
      {'2', "", false, "1-", "1", 1},             // a sign only at the start
      {'2', "7.5", true, "-", "-", 0},            // a fresh field takes a sign
      {'2', "  ", false, "-3", "  -3", 0},        // a blank text counts as empty
      {'0', "", false, "4.", "4", 1},             // no decimals, no point
      {'K', "", false, "ab c", "ABC", 1},         // a key has no blanks
      {'|', "", false, "john smith", "John Smith", 0},
      {'!', "", false, "abc1", "ABC1", 0},
      {'N', "", false, "c:\\a?b.txt", "C:\\AB.TXT", 1},
      {'#', "", false, "1/2-3a .", "1/2-3 .", 1},
      {'H', "", false, "abc", "abc", 0},
      {'x', "", false, "a?Z", "a?Z", 0},
      {'O', "keep", false, "abc", "keep", 0},     // display only, no beep either
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.Mask) + " typed " + c.Typed);
    std::string text = c.Start;
    PushText(c.Typed);
    PushEnter();
    int tones = platform::ToneCount();
    EXPECT_EQ(Edit(text, 20, c.Mask, c.Fresh), CmdEnter);
    EXPECT_EQ(text, c.Want);
    EXPECT_EQ(platform::ToneCount() - tones, c.Beeps * TonesPerBeep);
  }
}

TEST_F(FieldEditorTest, FullFieldBeepsUnlessFreshAndShowsABarCursor) {
  std::string text = "ABC";
  PushText("D");
  PushEnter();
  int tones = platform::ToneCount();
  Edit(text, 3, '!');
  EXPECT_EQ(text, "ABC");
  EXPECT_EQ(platform::ToneCount() - tones, TonesPerBeep);

  text = "ABC";
  PushText("d");
  PushEnter();
  tones = platform::ToneCount();
  Edit(text, 3, '!', true);
  EXPECT_EQ(text, "D");
  EXPECT_EQ(platform::ToneCount(), tones);

  // The cursor of a full field: a bar at the left edge of the cell after
  // it; of a shorter one, a block filling the cell.
  const TextWindow& w = Windows.Slots[Win];
  text = "ABC";
  SetWindowCursor(Win, 3, 1);
  WindowWrite(Win, text);
  FieldEditor.Window = Win;
  FieldEditor.Row = 1;
  FieldEditor.StartColumn = 3;
  FieldEditor.MaxLength = 3;
  FieldEditor.Length = 3;
  DrawFieldCursor(Screen.Ink);
  int bar = InkInCell(6);
  EXPECT_GT(bar, 0);
  EXPECT_LT(bar, w.LineHeight);  // one pixel column
  EXPECT_EQ(platform::GetPixel(w.Left + 5 * w.CharWidth, w.Top + w.LineHeight / 2), Screen.Ink);
  FieldEditor.MaxLength = 4;
  DrawFieldCursor(Screen.Ink);
  EXPECT_GT(InkInCell(6), bar * 4);
  DrawFieldCursor(Screen.Paper);
  EXPECT_EQ(InkInCell(6), 0);
}

TEST_F(FieldEditorTest, BackspaceAndCtrlYAndReadOnly) {
  std::string text = "ab";
  PushBackspace();
  PushText("c");
  PushEnter();
  Edit(text, 10, 'x');
  EXPECT_EQ(text, "ac");

  text = "hello";
  PushCtrlY();
  PushText("x");
  PushEnter();
  Edit(text, 10, 'x');
  EXPECT_EQ(text, "x");
  EXPECT_EQ(InkInCell(5), 0);  // the old text is gone from the screen

  text = "";
  PushBackspace();
  PushEnter();
  int tones = platform::ToneCount();
  Edit(text, 10, 'x');
  EXPECT_EQ(platform::ToneCount() - tones, TonesPerBeep);

  text = "pick";
  PushText("a");
  PushBackspace();
  PushCtrlY();
  PushEnter();
  tones = platform::ToneCount();
  Edit(text, 10, 'x', false, true);
  EXPECT_EQ(text, "pick");
  EXPECT_EQ(platform::ToneCount() - tones, 3 * TonesPerBeep);
}

TEST_F(FieldEditorTest, NavigationKeysEndTheFieldOthersAreIgnored) {
  struct Key {
    uint8_t Scan;
    uint8_t Code;
  };
  const Key ends[] = {{75, CmdLeft}, {77, CmdRight}, {72, CmdUp}, {80, CmdDown},
                      {73, CmdPgUp}, {81, CmdPgDn},  {59, CmdF1}, {68, 11}};
  for (const Key& k : ends) {
    SCOPED_TRACE(k.Scan);
    std::string text;
    platform::PushKey(71, 0);  // Home: ignored
    platform::PushKey(83, 0);  // Del: ignored
    PushText("a");
    platform::PushKey(k.Scan, 0);
    EXPECT_EQ(Edit(text, 10, 'x'), k.Code);
    EXPECT_EQ(Keyboard.CommandCode, k.Code);
    EXPECT_EQ(text, "a");
  }
  std::string text = "q";
  platform::PushKey(1, 27);
  EXPECT_EQ(Edit(text, 10, 'x'), CmdEscape);
}

TEST_F(FieldEditorTest, HiddenFieldShowsXAndRecordsAPlaceholder) {
  // What the keyboard is told while the field is being edited.
  std::string text;
  PushText("abc");
  PushEnter();
  EXPECT_FALSE(Keyboard.PasswordEntry);
  Edit(text, 10, 'H');
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(Keyboard.PasswordEntry);
  // The screen shows three "X"s: the same pixels as writing "XXX".
  const TextWindow& w = Windows.Slots[Win];
  std::vector<int> shown;
  for (int x = w.Left + 2 * w.CharWidth; x < w.Left + 5 * w.CharWidth; ++x)
    for (int y = w.Top + 1; y <= w.Top + w.LineHeight; ++y) shown.push_back(platform::GetPixel(x, y));
  SetWindowCursor(Win, 3, 2);
  WindowWrite(Win, "XXX");
  std::vector<int> want;
  for (int x = w.Left + 2 * w.CharWidth; x < w.Left + 5 * w.CharWidth; ++x)
    for (int y = w.Top + w.LineHeight + 1; y <= w.Top + 2 * w.LineHeight; ++y) want.push_back(platform::GetPixel(x, y));
  EXPECT_EQ(shown, want);
}

TEST_F(FieldEditorTest, RecordingAHiddenFieldKeepsNoPassword) {
  std::string rp = Dir / "PASS.RP";
  ASSERT_EQ(platform::CreateFile(Env.EventFile, rp, 0600), platform::IoOk);
  Env.Recording = true;
  std::string text;
  PushText("pw");
  PushEnter();
  Edit(text, 10, 'H');
  PushText("ok");
  PushEnter();
  std::string open;
  Edit(open, 10, 'x');
  Env.Recording = false;
  platform::CloseFile(Env.EventFile);
  EXPECT_EQ(text, "pw");
  std::string bytes = test::ReadWholeFile(rp);
  ASSERT_EQ(bytes.size() % RecordedEventSize, 0u);
  std::string chars;
  for (std::size_t i = 0; i < bytes.size(); i += RecordedEventSize)
    if (bytes[i] == EventKindKey && bytes[i + 7] == CmdChar) chars.push_back(bytes[i + 8]);
  EXPECT_EQ(chars, "**ok");
}

// The hot key Shift-F5 presses the left button where ClickX, ClickY say:
// a click that comes while the field is being edited.
int ClickX = 0;
int ClickY = 0;
bool PressButton() {
  platform::SetMouseForTest(ClickX, ClickY, true, false);
  return true;
}

TEST_F(FieldEditorTest, AClickEndsTheFieldWithTheDecodedCommand) {
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 1)] = PressButton;
  struct Case {
    int X, Y;
    uint8_t Code;
  };
  const Case cases[] = {{300, 150, CmdNone},     // the work area: no frame zone
                        {20, 5, CmdEscape}};     // the escape zone of the title bar
  for (const Case& c : cases) {
    SCOPED_TRACE(c.X);
    platform::SetMouseForTest(c.X, c.Y, false, false);
    ClickX = c.X;
    ClickY = c.Y;
    std::string text = "ab";
    PushText("c");
    platform::PushKey(88, 0);  // Shift-F5
    EXPECT_EQ(Edit(text, 10, 'x'), c.Code);
    EXPECT_TRUE(FieldEditor.Clicked);
    EXPECT_TRUE(Mouse.Armed);  // left for the caller to consume
    EXPECT_EQ(text, "abc");
  }
  platform::SetMouseForTest(300, 150, false, false);
  Keyboard.HotKeys = HotKeyTable{};
}

}  // namespace
}  // namespace kelvor
