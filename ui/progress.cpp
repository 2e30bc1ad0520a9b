#include "ui/progress.h"

#include <algorithm>

#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/multi_user.h"
#include "platform/display.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr char CentreMark = '\x03';
constexpr char UnderlineMark = '\x15';
constexpr std::size_t LineLimit = 100;
constexpr int ProgressFrame = 2;
constexpr int ProgressFontKind = 2;
constexpr int BoxFrame = 2;

// The time of day, in seconds since midnight.
double ClockNow() {
  double t = 0;
  ClockSeconds(t);
  return t;
}

// The clock of the wait loop: the time of day, run ahead by the waits that a
// headless playback skipped, so that a replayed wait takes no real time.
double WaitClockNow() { return ClockNow() + Keyboard.PlaybackClockAhead; }

uint8_t Byte(std::size_t n) { return static_cast<uint8_t>(std::min<std::size_t>(n, 255)); }

// Writes the line again where it stands, over what it showed before.
void RewriteLine(int win, const DisplayLine& line) {
  SetWindowCursor(win, line.Column, line.Row);
  if (line.Coded) {
    WindowWriteCoded(win, line.Text.str());
  } else {
    WindowWrite(win, line.Text.str());
  }
}

// One turn of the operator's side of the wait: the mouse (a click decoded
// into a command; GetMouseState pauses a poll interval when nothing has
// happened, so the loop never spins) and a waiting key.
void ServeWaitInput() {
  bool left = false, right = false;
  int x = 0, y = 0;
  GetMouseState(left, right, x, y);
  DecodeMouseClick(x, y, left);
  // While playing back, a recorded key other than Esc was typed after the
  // wait had ended: it is left for what follows, and the wait goes on in
  // real time until the condition holds.
  bool keyForLater = Env.PlayingBack && Keyboard.Playback.Kind == EventKindKey && Keyboard.Playback.Code != CmdEscape;
  if (Keyboard.CommandCode != CmdEscape && !keyForLater && InputWaiting()) {
    uint8_t ch = 0;
    GetCommand(ch);
  }
}

// While playing back headless, time between the recorded events is
// virtual: when the next test of the condition comes before the next event,
// the clock is moved on to it and nothing is read. True when it did so. In
// a window the wait takes its real time, as the recorded one did.
bool SkipToNextTest(double sinceTest) {
  if (!Env.PlayingBack || !PlaybackInVirtualTime() || EventDue(Keyboard.Playback)) return false;
  constexpr double Margin = 0.01;  // the time of day is read in hundredths
  double toTest = 1.0 - sinceTest + Margin;
  double toEvent = Keyboard.Playback.Time - SecondsSinceStart();
  if (toTest >= toEvent) return false;
  Keyboard.PlaybackClockAhead += std::max(toTest, 0.0);
  RefreshScreen();
  return true;
}

}  // namespace

void OpenProgress(ProgressRec& p, const std::string& text, bool force, int16_t res) {
  ResourceItem item = LoadResource(res);
  FreeDisplayLines(p.Lines);
  p.Lines = std::move(item.DisplayLines);
  p.Line = nullptr;
  p.Position = p.Width = p.LastLength = 0;
  for (DisplayLine& line : p.Lines.Nodes) {
    std::string s = line.Text.str();
    if (s.find('#') == std::string::npos) continue;
    // The marks lead the line; a blank after them keeps the field off them.
    std::size_t marks = 0;
    while (marks < s.size() && marks < 2 && (s[marks] == CentreMark || s[marks] == UnderlineMark)) ++marks;
    if (marks > 0) s.insert(marks, " ");
    s += ' ';
    std::size_t hash = s.find('#');
    s.replace(hash, 1, text);
    s = s.substr(0, LineLimit);
    line.Text = s;
    p.Line = &line;
    p.Position = Byte(std::min(hash, s.size()) + 1);
    p.Width = p.LastLength = Byte(std::min(text.size(), s.size() - (p.Position - 1)));
    break;
  }
  p.Form = FormLineList{};

  int columns = std::max(MaxDisplayColumn(p.Lines), 0) + 20;
  int rows = MaxDisplayRow(p.Lines) + 2;
  SetColourPair(3);
  int win = 0;
  OpenTextWindow(win, -1, -1, columns, rows, ProgressFrame, ProgressFontKind, true, true);
  p.Window = static_cast<uint8_t>(win);
  ShowDisplayLines(win, p.Lines, false);
  p.LastUpdate = ClockNow();
  p.Force = force;
}

void UpdateProgress(ProgressRec& p, const std::string& text) {
  double now = ClockNow();
  if (!p.Force && ElapsedClockSeconds(p.LastUpdate, now) < 1.0) return;
  if (!p.Line) return;  // a message without a "#" shows no progress
  std::string s = p.Line->Text.str();
  std::string padded = text;
  if (padded.size() < p.LastLength) {
    std::size_t missing = p.LastLength - padded.size();
    bool centred = s.find(CentreMark) != std::string::npos;
    std::size_t left = centred ? missing / 2 : 0;
    padded = std::string(left, ' ') + padded + std::string(missing - left, ' ');
  }
  std::size_t from = std::min<std::size_t>(p.Position - 1, s.size());
  s.replace(from, p.Width, padded);
  s = s.substr(0, LineLimit);
  p.Line->Text = s;
  // What the field now holds: the next text is padded to cover all of it.
  p.Width = p.LastLength = Byte(std::min(padded.size(), s.size() - from));
  RewriteLine(p.Window, *p.Line);
  p.LastUpdate = now;
}

void CloseProgress(ProgressRec& p) {
  FreeDisplayLines(p.Lines);
  p.Line = nullptr;
  SetColourPair(2);
  int win = p.Window;
  CloseTextWindow(win, ProgressFrame, false, true);
  p.Window = 0;
}

void WaitForCondition(WaitTest test, WaitTest then, int16_t boxNo) {
  Keyboard.CommandCode = CmdNone;
  bool shown = false;
  int boxWindow = 0;
  double lastTest = WaitClockNow();
  bool done = test();
  while (!done) {
    if (!shown) {
      ShowMessageBox(boxNo);
      boxWindow = Windows.LastOpened;
      shown = true;
      Keyboard.CommandCode = CmdNone;  // the box takes no input: nothing of it is an answer
    }
    if (!SkipToNextTest(ElapsedClockSeconds(lastTest, WaitClockNow()))) {
      ServeWaitInput();
      if (Keyboard.CommandCode == CmdEscape) break;
    }
    double now = WaitClockNow();
    if (ElapsedClockSeconds(lastTest, now) >= 1.0) {
      lastTest = now;
      done = test();
    }
  }
  if (shown) CloseTextWindow(boxWindow, BoxFrame, false, true);
  then();
}

void ShowKeyBar(int16_t res) {
  ResourceItem item = LoadResource(res);
  // A missing label set shows bare keys: the labels of the screen before
  // must not stay up as if they still held.
  if (!item.Labels) item.Labels = KeyBarLabels{};
  DrawFunctionBar(*item.Labels);
  FreeBarLabels(item.Labels);
}

}  // namespace kelvor
