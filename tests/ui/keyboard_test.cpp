#include "ui/keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "ui/key_names.h"
#include "ui/mouse.h"

namespace kelvor {
namespace {

using test::ScopedEnv;

RecordedEvent KeyEvent(double time, uint8_t code, uint8_t ch) {
  RecordedEvent e;
  e.Kind = EventKindKey;
  e.Time = time;
  e.Code = code;
  e.Ch = ch;
  return e;
}

RecordedEvent MouseEvent(double time, bool left, int x, int y) {
  RecordedEvent e;
  e.Kind = EventKindMouse;
  e.Time = time;
  e.Left = left;
  e.X = static_cast<int16_t>(x);
  e.Y = static_cast<int16_t>(y);
  return e;
}

// Sets the lock keys as the window's key events would.
void SetLockKeys(uint16_t mod) {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.keysym.mod = mod;
  platform::InputHandleEvent(event);
}

struct KeyboardTest : ::testing::Test {
  ScopedEnv Headless{"TQDISPLAY", "headless"};
  test::TempDir Dir;
  std::string EventPath = Dir / "SESSION.RP";

  void SetUp() override {
    platform::InputInit();
    platform::SoundInit();
    Env.Recording = Env.PlayingBack = false;
    Env.WindowsHost = false;
    KeyboardUnitInit();
    InitMouse();
    Env.RunStartTime = platform::MonotonicSeconds();
  }
  void TearDown() override {
    platform::CloseFile(Env.EventFile);
    Env.Recording = Env.PlayingBack = false;
    platform::SetFixedClock("");
  }

  uint8_t Command() {
    uint8_t ch = 0;
    GetCommand(ch);
    return Keyboard.CommandCode;
  }
  // The command with its character, as "33 a" or "32".
  std::string CommandText() {
    uint8_t ch = 0;
    GetCommand(ch);
    std::string s = std::to_string(Keyboard.CommandCode);
    if (Keyboard.CommandCode == CmdChar) s += std::string(" ") + static_cast<char>(ch);
    return s;
  }

  void StartRecording() {
    ASSERT_EQ(platform::CreateFile(Env.EventFile, EventPath, 0600), platform::IoOk);
    Env.Recording = true;
  }
  std::vector<RecordedEvent> StopRecording() {
    Env.Recording = false;
    platform::CloseFile(Env.EventFile);
    std::string bytes = test::ReadWholeFile(EventPath);
    EXPECT_EQ(bytes.size() % RecordedEventSize, 0u);
    std::vector<RecordedEvent> events;
    for (std::size_t at = 0; at + RecordedEventSize <= bytes.size(); at += RecordedEventSize)
      events.push_back(DecodeRecordedEvent(reinterpret_cast<const uint8_t*>(bytes.data()) + at));
    return events;
  }
  void WriteEventFile(const std::vector<RecordedEvent>& events, const std::string& extra = "") {
    std::string bytes;
    for (const RecordedEvent& e : events) {
      RecordedEventBytes b = EncodeRecordedEvent(e);
      bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    test::WriteWholeFile(EventPath, bytes + extra);
  }
  // Opens the event file for playback as the command line does.
  void StartPlaybackOfFile() {
    KeyboardUnitInit();
    InitMouse();
    ASSERT_EQ(platform::OpenFile(Env.EventFile, EventPath, platform::FileMode::ReadOnly), platform::IoOk);
    Env.PlayingBack = true;
    Env.RunStartTime = platform::MonotonicSeconds();
    StartPlayback();
  }
  void PlayBack(const std::vector<RecordedEvent>& events, const std::string& extra = "") {
    WriteEventFile(events, extra);
    StartPlaybackOfFile();
  }
};

// --- keys and their command codes ---

struct KeyCase {
  const char* Name;  // the event-script name, or "" for a typed character
  uint8_t Scan, Char;
  uint8_t Code, DeliveredChar;
};

TEST_F(KeyboardTest, EachKeyGivesItsCommandCodeAndTheNameTableAgrees) {
  const KeyCase cases[] = {
      {"Ctrl-A", 30, 1, 38, 1},      {"Tab", 15, 9, 46, 9},         {"Ctrl-Z", 44, 26, 63, 26},
      {"Backspace", 14, 8, 67, 8},   {"Enter", 28, 13, 32, 13},     {"Esc", 1, 27, 25, 27},
      {"Ctrl-Y", 21, 25, 36, 25},    {"Ctrl-J", 28, 10, 47, 10},    {"F1", 59, 0, 2, 59},
      {"F10", 68, 0, 11, 68},        {"F11", 0x85, 0, 12, 'E'},     {"Shift-F1", 84, 0, 12, 84},
      {"F12", 0x86, 0, 13, 'F'},     {"Shift-F2", 85, 0, 13, 85},   {"Shift-F3", 86, 0, 14, 86},
      {"Up", 72, 0, 28, 72},         {"Down", 80, 0, 29, 80},       {"PgUp", 73, 0, 30, 73},
      {"PgDn", 81, 0, 31, 81},       {"Left", 75, 0, 34, 75},       {"Right", 77, 0, 35, 77},
      {"Home", 71, 0, 37, 71},       {"Ins", 82, 0, 64, 82},        {"Del", 83, 0, 65, 83},
      {"End", 79, 0, 66, 79},        {"", 0, 0x9C, 33, 0x9C},       {"", 57, ' ', 33, ' '},
      {"", 30, 'a', 33, 'a'},        {"", 0, 0xE1, 33, 0xE1},       {"", 41, '~', 33, '~'},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " scan " + std::to_string(c.Scan));
    platform::PushKey(c.Scan, c.Char);
    uint8_t ch = 0;
    GetCommand(ch);
    EXPECT_EQ(Keyboard.CommandCode, c.Code);
    EXPECT_EQ(ch, c.DeliveredChar);
    if (c.Name[0] != 0) {
      const KeyName* k = FindKeyName(c.Name);
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->Code, c.Code);
      EXPECT_EQ(k->Ch, c.DeliveredChar);
    }
  }
  // Every Ctrl-letter and F-key the scripts name is what the keyboard gives.
  for (int letter = 0; letter < 26; ++letter) {
    platform::PushKey(30, static_cast<uint8_t>(letter + 1));
    uint8_t ch = 0;
    GetCommand(ch);
    const KeyName* k = FindKeyName(std::string("Ctrl-") + static_cast<char>('A' + letter));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Code, Keyboard.CommandCode) << k->Name;
    EXPECT_EQ(k->Ch, ch) << k->Name;
  }
  EXPECT_EQ(platform::ToneCount(), 0);
}

TEST_F(KeyboardTest, KeysWithoutACommandBeepAndAreNotDelivered) {
  struct Refused {
    const char* What;
    uint8_t Scan, Char;
  };
  const Refused refused[] = {
      {"Alt-X", 45, 0},       {"Shift-F11", 0x87, 0}, {"Ctrl-\\", 43, 28}, {"Ctrl-_", 12, 31},
      {"Ctrl-Backspace", 14, 127}, {"e acute", 0, 0x82},  {"Ctrl-@", 3, 0},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.What);
    int tones = platform::ToneCount();
    platform::PushKey(r.Scan, r.Char);
    platform::PushKey(28, 13);
    EXPECT_EQ(Command(), CmdEnter);  // GetCommand kept waiting past the refused key
    EXPECT_EQ(platform::ToneCount(), tones + 2);
  }
  // The beep and the click sound only while the sound is on.
  int tones = platform::ToneCount();
  KeyClick();
  EXPECT_EQ(platform::ToneCount(), tones + 1);
  Keyboard.SoundOn = false;
  ErrorBeep();
  KeyClick();
  EXPECT_EQ(platform::ToneCount(), tones + 1);
}

TEST_F(KeyboardTest, ShiftF9EndsTheProgramAndAWaitNobodyCanAnswerEndsTheRun) {
  platform::PushKey(92, 0);
  try {
    Command();
    FAIL() << "Shift-F9 did not end the program";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.Status, 0);
  }
  // Headless, nothing queued, nothing to play back.
  try {
    Command();
    FAIL() << "the wait did not end";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.Status, ExitStatusInputExhausted);
  }
}

int HotKeyRuns = 0;
uint8_t CodeInsideHotKey = 0;
bool GuardInsideHotKey = false;

bool HotKeyThatReadsAKey() {
  ++HotKeyRuns;
  GuardInsideHotKey = Keyboard.HotKeys.Guard;
  uint8_t ch = 0;
  GetCommand(ch);
  CodeInsideHotKey = Keyboard.CommandCode;
  return true;
}

TEST_F(KeyboardTest, HotKeyRunsItsProcedureAndDeliversZeroButInsideItselfIsDelivered) {
  HotKeyRuns = 0;
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4)] = HotKeyThatReadsAKey;
  platform::PushKey(87, 0);  // Shift-F4
  platform::PushKey(87, 0);  // pressed again inside the procedure's own loop
  EXPECT_EQ(Command(), CmdNone);
  EXPECT_EQ(HotKeyRuns, 1);
  EXPECT_TRUE(GuardInsideHotKey);
  EXPECT_EQ(CodeInsideHotKey, CmdShiftF4);
  EXPECT_FALSE(Keyboard.HotKeys.Guard);

  // Shift-F10 has the sixth slot; slots start as the do-nothing procedure.
  EXPECT_EQ(HotKeySlot(CmdShiftF10), 5);
  EXPECT_EQ(HotKeySlot(CmdShiftF9), -1);
  KeyboardUnitInit();
  for (HotKeyProc p : Keyboard.HotKeys.Procs) EXPECT_EQ(p, &NoHook);
  platform::PushKey(93, 0);
  EXPECT_EQ(Command(), CmdNone);
}

uint16_t LockKeysAfterTick = 0;
bool PushEnterAfterTick = false;

void ChangeLockKeysWhileWaiting() {
  SetLockKeys(LockKeysAfterTick);
  if (PushEnterAfterTick) platform::PushKey(28, 13);
}

TEST_F(KeyboardTest, ChangeOfCapsOrNumLockIsACommandOnlyWhileReported) {
  platform::InputExhaustedHook = ChangeLockKeysWhileWaiting;
  LockKeysAfterTick = KMOD_CAPS;
  PushEnterAfterTick = false;
  EXPECT_TRUE(Keyboard.ReportLockKeys);  // on from the initialisation
  EXPECT_EQ(Command(), CmdLockChange);
  EXPECT_TRUE(Keyboard.CapsLock);
  EXPECT_FALSE(Keyboard.NumLock);

  // Switched off (as the start-up does), the change passes unreported.
  Keyboard.ReportLockKeys = false;
  LockKeysAfterTick = KMOD_CAPS | KMOD_NUM;
  PushEnterAfterTick = true;
  EXPECT_EQ(Command(), CmdEnter);

  platform::PushKey(82, 0);  // Ins toggles the Insert state
  ReadLockKeys();
  EXPECT_TRUE(Keyboard.Insert);
  EXPECT_TRUE(Keyboard.NumLock);
  FlushKeyboard();
  EXPECT_FALSE(KeyAvailable());
  EXPECT_EQ(Keyboard.CommandCode, CmdEnter);  // flushing leaves the command code
}

int IdleTicks = 0;
void PushEnterAfterManyTicks() {
  if (++IdleTicks == 60) platform::PushKey(28, 13);
}

TEST_F(KeyboardTest, WaitingForAKeyKeepsTheProcessorIdle) {
  IdleTicks = 0;
  platform::InputExhaustedHook = PushEnterAfterManyTicks;
  std::clock_t cpuStart = std::clock();
  double wallStart = platform::MonotonicSeconds();
  EXPECT_EQ(Command(), CmdEnter);
  double wall = platform::MonotonicSeconds() - wallStart;
  double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  EXPECT_GE(IdleTicks, 60);
  EXPECT_GE(wall, 0.2);  // it really waited, a poll interval at a time
  EXPECT_LT(cpu, 0.05 * wall);
}

// --- recording ---

TEST_F(KeyboardTest, RecordingKeepsEveryDeliveredKeyWithItsCodeAndNoRefusedOne) {
  StartRecording();
  platform::PushKey(30, 'a');
  platform::PushKey(45, 0);  // Alt-X: refused
  platform::PushKey(87, 0);  // Shift-F4: a hot key, recorded before it is served
  platform::PushKey(0x85, 0);
  platform::PushKey(28, 13);
  EXPECT_EQ(CommandText(), "33 a");
  EXPECT_EQ(Command(), CmdNone);
  EXPECT_EQ(Command(), CmdF11);
  platform::SleepMs(30);
  EXPECT_EQ(Command(), CmdEnter);
  std::vector<RecordedEvent> events = StopRecording();
  ASSERT_EQ(events.size(), 4u);
  const uint8_t codes[] = {33, 15, 12, 32};
  const uint8_t chars[] = {'a', 87, 'E', 13};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].Kind, EventKindKey);
    EXPECT_EQ(events[i].Code, codes[i]);
    EXPECT_EQ(events[i].Ch, chars[i]);
    EXPECT_GE(events[i].Time, i == 0 ? 0.0 : events[i - 1].Time);
  }
  // Recording keeps real time: the pause before Enter is in the file.
  EXPECT_GE(events[3].Time - events[2].Time, 0.025);
  EXPECT_LT(events[3].Time, 5.0);

  // The first record's fifteen bytes, field by field.
  std::string bytes = test::ReadWholeFile(EventPath);
  ASSERT_EQ(bytes.size(), 4u * RecordedEventSize);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(b[0], 1);
  std::array<uint8_t, 6> time = EncodeFloat6(events[0].Time);
  EXPECT_TRUE(std::equal(time.begin(), time.end(), b + 1));
  EXPECT_EQ(b[7], 33);
  EXPECT_EQ(b[8], 'a');
  for (int i = 9; i < RecordedEventSize; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
}

TEST_F(KeyboardTest, PasswordFieldKeysAreRecordedAsThePlaceholder) {
  StartRecording();
  SetPasswordEntry(true);
  for (char c : std::string("s3cr")) platform::PushKey(30, static_cast<uint8_t>(c));
  platform::PushKey(14, 8);
  platform::PushKey(28, 13);
  std::string delivered;
  for (int i = 0; i < 4; ++i) delivered += CommandText() + ";";
  EXPECT_EQ(delivered, "33 s;33 3;33 c;33 r;");  // the field still gets the real characters
  EXPECT_EQ(Command(), CmdBackspace);
  EXPECT_EQ(Command(), CmdEnter);
  SetPasswordEntry(false);
  platform::PushKey(30, 'k');
  Command();
  std::vector<RecordedEvent> events = StopRecording();
  ASSERT_EQ(events.size(), 7u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].Code, CmdChar);
    EXPECT_EQ(events[i].Ch, PasswordPlaceholder);
  }
  EXPECT_EQ(events[4].Code, CmdBackspace);
  EXPECT_EQ(events[5].Code, CmdEnter);
  EXPECT_EQ(events[6].Ch, 'k');
}

TEST_F(KeyboardTest, FailedWriteToTheEventFileIsARunTimeError) {
  test::WriteWholeFile(EventPath, "");
  ASSERT_EQ(platform::OpenFile(Env.EventFile, EventPath, platform::FileMode::ReadOnly), platform::IoOk);
  Env.Recording = true;
  ErrorUnitInit();
  platform::PushKey(30, 'a');
  EXPECT_THROW(Command(), FatalExit);
  EXPECT_TRUE(ErrorLog.RunTimeSet);
  EXPECT_NE(ErrorLog.RunTimeCode, 0);
  ErrorUnitInit();
}

// --- playback ---

TEST_F(KeyboardTest, InputWaitingIsFalseUntilTheRecordIsDueAndTheWaitIsSkipped) {
  PlayBack({KeyEvent(5.0, CmdEnter, 13), KeyEvent(10.0, CmdF1 + 2, 61)});
  double start = platform::MonotonicSeconds();
  EXPECT_FALSE(InputWaiting());
  EXPECT_TRUE(InputWaiting());  // virtual time: due at the next look
  EXPECT_GT(SecondsSinceStart(), 5.0);
  EXPECT_EQ(Command(), CmdEnter);
  // GetCommand itself does not wait for the record either.
  EXPECT_EQ(Command(), CmdF1 + 2);
  EXPECT_LT(platform::MonotonicSeconds() - start, 1.0);
  EXPECT_FALSE(Env.PlayingBack);  // the last record was used: the playback is over
}

// A window shows the replay at its recorded pace: each record comes at its
// time from the start, whether a loop polls or GetCommand waits, and the
// waits leave the processor idle. (CI runs it under Xvfb.)
TEST_F(KeyboardTest, InAWindowThePlaybackKeepsTheRecordedPace) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  ScopedEnv window("TQDISPLAY", nullptr);
  ASSERT_TRUE(platform::DisplayInit(640, 350));
  struct CloseWindow {
    ~CloseWindow() { platform::DisplayShutdown(); }
  } closeWindow;
  PlayBack({KeyEvent(0.4, CmdF1, 59), MouseEvent(0.7, true, 100, 200), KeyEvent(1.0, CmdEnter, 13),
            KeyEvent(1.2, CmdF1 + 1, 60)});
  double start = platform::MonotonicSeconds();
  std::clock_t cpu = std::clock();
  auto elapsed = [start] { return platform::MonotonicSeconds() - start; };

  EXPECT_FALSE(InputWaiting());
  EXPECT_FALSE(InputWaiting());  // no wait skipped: still not due
  EXPECT_EQ(Command(), CmdF1);   // GetCommand waits for it
  EXPECT_GE(elapsed(), 0.4);
  EXPECT_LT(elapsed(), 0.7);

  bool left = false, right = false;
  int x = 0, y = 0;
  while (!left) GetMouseState(left, right, x, y);
  EXPECT_GE(elapsed(), 0.7);
  EXPECT_EQ(x, 100);

  while (!InputWaiting()) GetMouseState(left, right, x, y);
  EXPECT_GE(elapsed(), 1.0);
  EXPECT_EQ(Command(), CmdEnter);
  EXPECT_EQ(Command(), CmdF1 + 1);
  EXPECT_GE(elapsed(), 1.2);
  EXPECT_LT(elapsed(), 3.0);
  EXPECT_FALSE(Env.PlayingBack);
  double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 0.25 * elapsed());
}

TEST_F(KeyboardTest, InputDueLooksWithoutMovingThePlaybackClockOn) {
  // A loop that only looks between its work (printing) leaves a record that
  // is not due yet for the loop that will wait for it.
  PlayBack({KeyEvent(5.0, CmdEnter, 13)});
  for (int look = 0; look < 1000; ++look) ASSERT_FALSE(InputDue());
  EXPECT_LT(SecondsSinceStart(), 5.0);
  EXPECT_TRUE(Env.PlayingBack);
  EXPECT_FALSE(InputWaiting());  // the wait skips to the record
  EXPECT_TRUE(InputDue());
  EXPECT_EQ(Command(), CmdEnter);
}

TEST_F(KeyboardTest, LiveKeyDuringPlaybackIsDroppedAndEscStopsThePlayback) {
  PlayBack({KeyEvent(5.0, CmdF1, 59), KeyEvent(6.0, CmdF1 + 1, 60), KeyEvent(7.0, CmdEnter, 13)});
  platform::PushKey(30, 'x');
  EXPECT_TRUE(InputWaiting());  // a real key makes it true before the record is due
  // The live key is dropped; the recorded key is not lost for it.
  EXPECT_EQ(Command(), CmdF1);
  EXPECT_TRUE(Env.PlayingBack);

  platform::PushKey(1, 27);
  platform::PushKey(30, 'q');
  EXPECT_EQ(CommandText(), "33 q");  // Esc was not delivered: it ended the playback
  EXPECT_FALSE(Env.PlayingBack);
  EXPECT_EQ(Env.EventFile.Handle, -1);  // and closed the file
}

TEST_F(KeyboardTest, LastRecordIsReplayedAndThenTheKeyboardTakesOver) {
  PlayBack({KeyEvent(0.1, CmdChar, 'z')});
  EXPECT_EQ(CommandText(), "33 z");
  EXPECT_FALSE(Env.PlayingBack);
  platform::PushKey(28, 13);
  EXPECT_EQ(Command(), CmdEnter);
  EXPECT_THROW(Command(), ProgramEnd);  // and then nothing is left
}

TEST_F(KeyboardTest, ReplayedCodesThatNoKeyGivesAreRefused) {
  PlayBack({KeyEvent(0.1, CmdAccept, 0), KeyEvent(0.2, CmdOutsideList, 0), KeyEvent(0.3, CmdChar, 7),
            KeyEvent(0.4, CmdRefused, 45), KeyEvent(0.5, CmdNone, 0), KeyEvent(0.6, 26, 0),
            KeyEvent(0.7, 200, 0), KeyEvent(0.8, CmdChar, 0x82), KeyEvent(0.9, CmdEnter, 13)});
  EXPECT_EQ(Command(), CmdEnter);
  EXPECT_FALSE(Env.PlayingBack);
  EXPECT_EQ(platform::ToneCount(), 0);
}

TEST_F(KeyboardTest, RecordOfUnknownKindEndsThePlayback) {
  std::vector<RecordedEvent> events = {KeyEvent(0.1, CmdF1, 59)};
  RecordedEventBytes bad = EncodeRecordedEvent(KeyEvent(0.2, CmdEnter, 13));
  bad[0] = 7;
  RecordedEventBytes after = EncodeRecordedEvent(KeyEvent(0.3, CmdEnter, 13));
  PlayBack(events, std::string(bad.begin(), bad.end()) + std::string(after.begin(), after.end()));
  EXPECT_EQ(Command(), CmdF1);
  EXPECT_FALSE(Env.PlayingBack);
  platform::PushKey(30, 'k');
  EXPECT_EQ(CommandText(), "33 k");

  // A file that ends inside a record is played back to its last whole record.
  PlayBack({KeyEvent(0.1, CmdF1, 59)}, "\x01\x02\x03");
  EXPECT_EQ(Command(), CmdF1);
  EXPECT_FALSE(Env.PlayingBack);
}

TEST_F(KeyboardTest, PlaybackAcrossMidnightKeepsItsPace) {
  ASSERT_TRUE(platform::SetFixedClock("31:12:2023 23:59"));
  PlayBack({KeyEvent(30.0, CmdF1, 59), KeyEvent(61.0, CmdF1 + 1, 60), KeyEvent(90.0, CmdF1 + 2, 61)});
  EXPECT_EQ(Command(), CmdF1);
  double before = SecondsSinceStart();
  // The time of day starts again at 0; the playback clock does not.
  ASSERT_TRUE(platform::SetFixedClock("01:01:2024 00:00"));
  EXPECT_GE(SecondsSinceStart(), before);
  EXPECT_EQ(Command(), CmdF1 + 1);
  EXPECT_EQ(Command(), CmdF1 + 2);
  EXPECT_GT(SecondsSinceStart(), 90.0);
}

TEST_F(KeyboardTest, GetCommandLeavesAMouseRecordToTheMouse) {
  PlayBack({MouseEvent(0.1, true, 100, 200), KeyEvent(0.2, CmdEnter, 13)});
  EXPECT_FALSE(InputWaiting());
  EXPECT_EQ(Command(), CmdNone);
  EXPECT_TRUE(Env.PlayingBack);
  bool left = false, right = false;
  int x = 0, y = 0;
  while (!left) GetMouseState(left, right, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(Command(), CmdEnter);
}

// One observed step of a session: a command, or a changed mouse state.
struct Session {
  std::vector<std::string> Steps;
  // One turn of a polling loop; false once a command has ended the
  // playback (what follows would be live input).
  bool Poll() {
    bool playing = Env.PlayingBack;
    if (InputWaiting()) {
      uint8_t ch = 0;
      GetCommand(ch);
      Steps.push_back("key " + std::to_string(Keyboard.CommandCode) + " " + std::to_string(ch));
      if (playing && !Env.PlayingBack) return false;
    }
    bool left = false, right = false;
    int x = 0, y = 0;
    bool wasLeft = Mouse.LastLeft;
    int wasX = Mouse.LastX, wasY = Mouse.LastY;
    GetMouseState(left, right, x, y);
    if (left != wasLeft || x != wasX || y != wasY)
      Steps.push_back("mouse " + std::to_string(left) + " " + std::to_string(x) + "," + std::to_string(y));
    return !playing || Env.PlayingBack;
  }
};

TEST_F(KeyboardTest, RecordedSessionOfKeysAndClicksReplaysTheSameCommandsAndMouseStates) {
  StartRecording();
  platform::InputExhaustedHook = [] {};  // polls between the steps only pause
  Session recorded;
  auto typeKey = [&](uint8_t scan, uint8_t ch) {
    platform::PushKey(scan, ch);
    recorded.Poll();
  };
  auto moveMouse = [&](int x, int y, bool left) {
    platform::SetMouseForTest(x, y, left, false);
    recorded.Poll();
  };
  moveMouse(100, 100, false);
  typeKey(30, 'a');
  moveMouse(140, 336, true);
  moveMouse(140, 336, false);
  typeKey(61, 0);  // F3
  moveMouse(300, 200, true);
  moveMouse(310, 205, true);
  moveMouse(310, 205, false);
  typeKey(1, 27);
  std::vector<RecordedEvent> file = StopRecording();
  EXPECT_EQ(file.size(), 9u);  // six mouse states, three keys
  EXPECT_EQ(recorded.Steps.size(), 9u);

  // The live mouse stays pressed somewhere else: playback ignores it.
  platform::SetMouseForTest(5, 5, true, false);
  StartPlaybackOfFile();
  Session replayed;
  double start = platform::MonotonicSeconds();
  for (int polls = 0; polls < 1000 && replayed.Poll(); ++polls) {
  }
  EXPECT_FALSE(Env.PlayingBack);
  EXPECT_EQ(replayed.Steps, recorded.Steps);
  EXPECT_LT(platform::MonotonicSeconds() - start, 1.0);
  // The cursor was moved to each replayed position.
  EXPECT_EQ(platform::CurrentMousePointer().X, 310);
  EXPECT_EQ(platform::CurrentMousePointer().Y, 205);
}

TEST_F(KeyboardTest, ThirtySecondSessionReplaysInVirtualTime) {
  std::vector<RecordedEvent> events;
  std::string expected;
  for (int i = 0; i < 60; ++i) {
    events.push_back(MouseEvent(0.5 * i + 0.1, i % 2 == 0, 10 * i, 5 * i));
    events.push_back(KeyEvent(0.5 * i + 0.3, CmdChar, static_cast<uint8_t>('a' + i % 26)));
    expected += static_cast<char>('a' + i % 26);
  }
  PlayBack(events);
  double start = platform::MonotonicSeconds();
  std::string typed;
  int mouseStates = 0;
  for (int polls = 0; Env.PlayingBack && polls < 10000; ++polls) {
    if (InputWaiting()) {
      uint8_t ch = 0;
      GetCommand(ch);
      if (Keyboard.CommandCode == CmdChar) typed += static_cast<char>(ch);
      if (!Env.PlayingBack) break;
    }
    int64_t before = Keyboard.NextEventRecord;
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);
    if (Keyboard.NextEventRecord != before) ++mouseStates;
  }
  EXPECT_EQ(typed, expected);
  EXPECT_EQ(mouseStates, 60);
  EXPECT_GT(SecondsSinceStart(), 29.0);
  EXPECT_LT(platform::MonotonicSeconds() - start, 1.0);
}

}  // namespace
}  // namespace kelvor
