#include "ui/keyboard.h"

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "ui/key_names.h"
#include "ui/screen.h"

namespace kelvor {

KeyboardState Keyboard;

namespace {

// The enhanced keyboard's scan codes of F11 and F12, and the bytes its
// extended read gave for them.
constexpr uint8_t ScanF11 = 0x85;
constexpr uint8_t ScanF12 = 0x86;
constexpr uint8_t ExtendedF11 = 'E';
constexpr uint8_t ExtendedF12 = 'F';

// A skipped wait puts the playback clock this far past the event's time, so
// that the event is due at the next look whatever the clock's resolution.
constexpr double SkipMargin = 0.001;

// Headless, with nothing queued and nothing left to play back, nobody can
// answer a wait for input: the run is over.
void EndExhaustedRun() { throw ProgramEnd{ExitStatusInputExhausted}; }

// Step 4: the command of a key byte, or of the extended key that follows a
// zero byte. Ch is the key's byte (the scan code for an extended key); a
// key without a command beeps and is not delivered.
uint8_t CommandOfKey(uint8_t& ch, bool& deliver) {
  uint8_t b = ReadKeyByte();
  if (b != 0) {
    ch = b;
    if (b == 27) return CmdEscape;
    if (b == 8) return CmdBackspace;
    if (b == 25) return CmdCtrlY;
    if (b == 13) return CmdEnter;
    if (b >= 1 && b <= 26) return static_cast<uint8_t>(b + 37);
    if (IsPrintableKey(b)) return CmdChar;
    ErrorBeep();
    deliver = false;
    return CmdRefused;
  }
  uint8_t s = ReadExtendedByte();
  ch = s;
  uint8_t code = CmdRefused;
  switch (s) {
    case 72: code = CmdUp; break;
    case 80: code = CmdDown; break;
    case 75: code = CmdLeft; break;
    case 77: code = CmdRight; break;
    case 71: code = CmdHome; break;
    case 79: code = CmdEnd; break;
    case 73: code = CmdPgUp; break;
    case 81: code = CmdPgDn; break;
    case 82: code = CmdIns; break;
    case 83: code = CmdDel; break;
    case 84: code = CmdF11; break;  // Shift-F1
    case 85: code = CmdF12; break;  // Shift-F2
    default: break;
  }
  if (s >= 59 && s <= 70) code = static_cast<uint8_t>(s - 57);  // F1-F10, then the F11 and F12 bytes
  if (s >= 86 && s <= 93) code = static_cast<uint8_t>(s - 72);  // Shift-F3 to Shift-F10
  if (code == CmdRefused) {
    ErrorBeep();
    deliver = false;
  }
  return code;
}

// Step 3: waits until a key is there (false) or, while the lock-key report
// is on, Caps Lock or Num Lock has changed (true).
bool WaitForKeyOrLockChange() {
  ReadLockKeys();
  bool caps = Keyboard.CapsLock;
  bool num = Keyboard.NumLock;
  for (;;) {
    if (KeyAvailable()) return false;
    if (Keyboard.ReportLockKeys) {
      ReadLockKeys();
      if (Keyboard.CapsLock != caps || Keyboard.NumLock != num) return true;
    }
    IdleInputTick();
  }
}

// Runs the hot key's procedure with the guard on; the guard is off again
// however the procedure ends.
void RunHotKey(int slot) {
  struct GuardOn {
    GuardOn() { Keyboard.HotKeys.Guard = true; }
    ~GuardOn() { Keyboard.HotKeys.Guard = false; }
  } guard;
  Keyboard.HotKeys.Procs[slot]();
}

}  // namespace

int HotKeySlot(uint8_t code) {
  if (code >= CmdShiftF4 && code <= CmdShiftF8) return code - CmdShiftF4;
  if (code == CmdShiftF10) return HotKeyCount - 1;
  return -1;
}

bool IsPrintableKey(uint8_t ch) { return !KeyCharToUtf8(ch).empty(); }

bool IsKeyCommand(uint8_t code, uint8_t ch) {
  if (code == CmdChar) return IsPrintableKey(ch);
  return (code >= CmdF1 && code <= CmdShiftF10) || code == CmdEscape || (code >= CmdUp && code <= CmdBackspace) ||
         code == CmdLockChange;
}

void SetPasswordEntry(bool on) { Keyboard.PasswordEntry = on; }

// The one clock of recording and playback. It is the monotonic clock, so
// that a run across midnight (or a change of the time of day) keeps its
// pace; while playing back it runs ahead by the waits that were skipped.
bool PlaybackInVirtualTime() { return !platform::DisplayHasWindow(); }

double SecondsSinceStart() {
  // Played back headless the clock is virtual: it moves only when the
  // program waits (on to the next event or the next test), not while it
  // works, so that a slow machine replays every event at the same point.
  if (Env.PlayingBack && PlaybackInVirtualTime()) return Keyboard.PlaybackClockAhead;
  return platform::MonotonicSeconds() - Env.RunStartTime + Keyboard.PlaybackClockAhead;
}

bool EventDue(const RecordedEvent& event) { return SecondsSinceStart() > event.Time; }

void SkipToEvent(const RecordedEvent& event) {
  if (!PlaybackInVirtualTime()) return;
  double wait = event.Time - SecondsSinceStart();
  if (wait >= 0) Keyboard.PlaybackClockAhead += wait + SkipMargin;
}

bool PlaybackWaiting() { return Env.PlayingBack && !PlaybackInVirtualTime() && !EventDue(Keyboard.Playback); }

RecordedEventBytes EncodeRecordedEvent(const RecordedEvent& event) {
  RecordedEventBytes b{};
  PutU8(&b[0], event.Kind);
  PutFloat6(&b[1], event.Time);
  if (event.Kind == EventKindKey) {
    PutU8(&b[7], event.Code);
    PutU8(&b[8], event.Ch);
  } else {
    PutU8(&b[9], event.Left ? 1 : 0);
    PutU8(&b[10], event.Right ? 1 : 0);
    PutI16(&b[11], event.X);
    PutI16(&b[13], event.Y);
  }
  return b;
}

RecordedEvent DecodeRecordedEvent(const uint8_t* bytes) {
  RecordedEvent e;
  e.Kind = GetU8(bytes);
  e.Time = GetFloat6(bytes + 1);
  e.Code = GetU8(bytes + 7);
  e.Ch = GetU8(bytes + 8);
  e.Left = GetU8(bytes + 9) != 0;
  e.Right = GetU8(bytes + 10) != 0;
  e.X = GetI16(bytes + 11);
  e.Y = GetI16(bytes + 13);
  return e;
}

void WriteRecordedEvent(const RecordedEvent& event) {
  RecordedEventBytes b = EncodeRecordedEvent(event);
  int res = platform::WriteAt(Env.EventFile, Keyboard.NextEventRecord * RecordedEventSize, b.data(), b.size());
  if (res != platform::IoOk) RunTimeError(res);
  ++Keyboard.NextEventRecord;
}

void ReadNextPlaybackEvent() {
  RecordedEventBytes b{};
  int res = platform::ReadAt(Env.EventFile, Keyboard.NextEventRecord * RecordedEventSize, b.data(), b.size());
  // A record of neither kind means the file is not an event file (or is
  // damaged from here on): nothing after it can be trusted.
  if (res != platform::IoOk || b[0] > EventKindKey) {
    EndPlayback();
    return;
  }
  ++Keyboard.NextEventRecord;
  Keyboard.Playback = DecodeRecordedEvent(b.data());
}

void EndPlayback() {
  Env.PlayingBack = false;
  platform::CloseFile(Env.EventFile);
}

void StartPlayback() {
  Keyboard.NextEventRecord = 0;
  Keyboard.PlaybackClockAhead = 0;
  ReadNextPlaybackEvent();
}

void IdleInputTick() {
  RefreshScreen();
  if (!platform::DisplayHasWindow() && !Env.PlayingBack && !platform::KeyWaiting()) platform::InputExhaustedHook();
  platform::WaitInputTick();
}

void GetCommand(uint8_t& ch) {
  for (;;) {
    uint8_t code = CmdChar;
    bool deliver = true;
    if (Env.PlayingBack && !KeyAvailable()) {
      // Mouse events are GetMouseState's: nothing to deliver until they
      // have been replayed.
      if (Keyboard.Playback.Kind == EventKindMouse) {
        Keyboard.CommandCode = CmdNone;
        ++Keyboard.CommandsRead;
        return;
      }
      // Step 2: the record is replayed when it is due. Headless its wait
      // is skipped; in a window the replay keeps its recorded pace, and a
      // key typed meanwhile is read (and dropped) below.
      SkipToEvent(Keyboard.Playback);
      while (!EventDue(Keyboard.Playback) && !KeyAvailable()) IdleInputTick();
      if (!EventDue(Keyboard.Playback)) continue;
      RefreshScreen();
      code = Keyboard.Playback.Code;
      ch = Keyboard.Playback.Ch;
      // A replayed key is the last key read, as a typed one is (dialogs
      // read their letter choices from it).
      Keyboard.LastKeyByte = code == CmdChar ? ch : 0;
      // Only what a key can give is replayed: a hand-made or damaged file
      // must not deliver form commands or control characters.
      if (!IsKeyCommand(code, ch)) deliver = false;
      ReadNextPlaybackEvent();
    } else {
      if (WaitForKeyOrLockChange()) {
        code = CmdLockChange;
        ch = 0;
      } else {
        code = CommandOfKey(ch, deliver);
      }
      // A key typed during playback is not delivered, and the recorded
      // key stays for the next turn; Esc stops the playback. Hot keys and
      // Shift-F9 still act.
      if (Env.PlayingBack) {
        deliver = false;
        if (code == CmdEscape) EndPlayback();
      }
    }
    if (Env.Recording && deliver) {
      RecordedEvent e;
      e.Kind = EventKindKey;
      e.Time = SecondsSinceStart();
      e.Code = code;
      e.Ch = Keyboard.PasswordEntry && code == CmdChar ? PasswordPlaceholder : ch;
      WriteRecordedEvent(e);
    }
    int slot = HotKeySlot(code);
    if (slot >= 0 && !Keyboard.HotKeys.Guard) {
      RunHotKey(slot);
      code = CmdNone;
    }
    if (code == CmdShiftF9) throw ProgramEnd{0};
    if (deliver) {
      Keyboard.CommandCode = code;
      ++Keyboard.CommandsRead;
      return;
    }
  }
}

bool InputWaiting() {
  if (Env.PlayingBack && Keyboard.Playback.Kind == EventKindKey) {
    if (EventDue(Keyboard.Playback) || KeyAvailable()) return true;
    // Headless the wait for the event is skipped, so that the next look
    // finds it due; in a window the event comes at its recorded time.
    SkipToEvent(Keyboard.Playback);
    return false;
  }
  return KeyAvailable();
}

bool InputDue() {
  if (Env.PlayingBack && Keyboard.Playback.Kind == EventKindKey && EventDue(Keyboard.Playback)) return true;
  return KeyAvailable();
}

void FlushKeyboard() { platform::FlushKeys(); }

void KeyClick() {
  if (Keyboard.SoundOn) platform::PlayTone(800, 20);
}

void ErrorBeep() {
  if (!Keyboard.SoundOn) return;
  platform::PlayTone(1024, 50);
  platform::PlayTone(256, 100);
}

void ReadLockKeys() {
  uint8_t flags = platform::ShiftFlags();
  Keyboard.Insert = (flags & platform::ShiftInsert) != 0;
  Keyboard.CapsLock = (flags & platform::ShiftCapsLock) != 0;
  Keyboard.NumLock = (flags & platform::ShiftNumLock) != 0;
}

bool KeyAvailable() { return platform::KeyWaiting(); }

// The keyboard is always the enhanced one: the input queue gives every key
// with its scan code, F11 and F12 among them. A key is taken from the queue
// whole; ReadExtendedByte then gives the second byte of an extended key.
uint8_t ReadKeyByte() {
  platform::KeyEvent key = platform::ReadKey();
  Keyboard.ExtendedScan = key.Scan;
  Keyboard.F11F12Marker = key.Scan == ScanF11 || key.Scan == ScanF12;
  Keyboard.LastKeyByte = Keyboard.F11F12Marker ? 0 : key.Char;
  return Keyboard.LastKeyByte;
}

uint8_t ReadExtendedByte() {
  if (Keyboard.F11F12Marker) {
    Keyboard.F11F12Marker = false;
    return Keyboard.ExtendedScan == ScanF11 ? ExtendedF11 : ExtendedF12;
  }
  return Keyboard.ExtendedScan;
}

void KeyboardUnitInit() {
  // Every hot key starts as the do-nothing procedure; the shell installs
  // its services later in the initialisation order. The keyboard service
  // needs no choice: it is always the enhanced one (see ReadKeyByte).
  Keyboard = KeyboardState{};
  ReadLockKeys();
  platform::InputExhaustedHook = EndExhaustedRun;
}

}  // namespace kelvor
