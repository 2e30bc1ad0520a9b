#pragma once
// The operator of a headless test: a script of keys and mouse steps, one
// step taken each time the program waits with nothing to read. A key step
// queues the keys up to the next mouse step (a waiting key is always read
// before the mouse is looked at again, so they may be queued together); a
// mouse step moves the mouse and sets its buttons. When the steps run out
// the run ends, as a headless run with no input left does.
#include <cstdint>
#include <deque>
#include <string>

#include "foundation/error_log.h"
#include "platform/input.h"

namespace kelvor::test {

// BIOS scan codes of the keys the tests press.
constexpr uint8_t ScanEsc = 1, ScanBackspace = 14, ScanCtrlY = 21, ScanEnter = 28, ScanF1 = 59, ScanF3 = 61,
                  ScanF10 = 68, ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
                  ScanEnd = 79, ScanDown = 80, ScanPgDn = 81;

struct ScriptStep {
  bool IsKey = true;
  uint8_t Scan = 0;
  uint8_t Ch = 0;
  int X = 0;  // screen pixels
  int Y = 0;
  bool Left = false;
  bool Right = false;
};
inline std::deque<ScriptStep> Script;
inline int StepsTaken = 0;

// A key by its scan code; the keys that come with a character get it.
inline ScriptStep Key(uint8_t scan, uint8_t ch = 0) {
  if (scan == ScanEsc) ch = 27;
  if (scan == ScanEnter) ch = 13;
  if (scan == ScanBackspace) ch = 8;
  if (scan == ScanCtrlY) ch = 25;
  return {true, scan, ch, 0, 0, false, false};
}
inline ScriptStep Char(char c) { return {true, 0, static_cast<uint8_t>(c), 0, 0, false, false}; }
inline ScriptStep MouseAt(int x, int y, bool left, bool right = false) { return {false, 0, 0, x, y, left, right}; }
// A click: the mouse pressed there, then released.
inline void Click(int x, int y) {
  Script.push_back(MouseAt(x, y, true));
  Script.push_back(MouseAt(x, y, false));
}

// Queues the operator's keys: each character typed, "\n" Enter, "\x1b"
// escape, "v" and "^" the down and up arrows.
inline void TypeKeys(const std::string& keys) {
  for (char c : keys) {
    if (c == '\n')
      Script.push_back(Key(ScanEnter));
    else if (c == '\x1b')
      Script.push_back(Key(ScanEsc));
    else if (c == 'v')
      Script.push_back(Key(ScanDown));
    else if (c == '^')
      Script.push_back(Key(ScanUp));
    else
      Script.push_back(Char(c));
  }
}

inline void TakeScriptStep() {
  if (Script.empty()) throw ProgramEnd{ExitStatusInputExhausted};
  ++StepsTaken;
  if (!Script.front().IsKey) {
    ScriptStep s = Script.front();
    Script.pop_front();
    platform::SetMouseForTest(s.X, s.Y, s.Left, s.Right);
    return;
  }
  for (int queued = 0; queued < 200 && !Script.empty() && Script.front().IsKey; ++queued) {
    platform::PushKey(Script.front().Scan, Script.front().Ch);
    Script.pop_front();
  }
}

// An empty script that the next wait for input takes its steps from.
inline void StartScript() {
  Script.clear();
  StepsTaken = 0;
  platform::InputExhaustedHook = TakeScriptStep;
}

}  // namespace kelvor::test
