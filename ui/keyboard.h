#pragma once
// The keyboard: every key the operator presses becomes one command code byte
// (with its character for printable keys). The same routine serves the hot
// keys, ends the program on Shift-F9, and records keys to, or plays them back
// from, the event file; the mouse unit records and plays back mouse events in
// the same file.
//
// Input is polled: a loop asks InputWaiting and calls GetCommand only when it
// is true, and reads the mouse with GetMouseState (ui/mouse.h) in between.
#include <array>
#include <cstdint>

namespace kelvor {

// Command codes: what GetCommand (and the mouse decoder, and dialogs that
// end) leave in Keyboard.CommandCode.
constexpr uint8_t CmdNone = 0;         // also what is left after a hot key was served
constexpr uint8_t CmdOutsideList = 1;  // a click outside a pick list that allows it
constexpr uint8_t CmdF1 = 2;           // F1-F10 are 2-11
constexpr uint8_t CmdF11 = 12;         // F11, or Shift-F1
constexpr uint8_t CmdF12 = 13;         // F12, or Shift-F2
constexpr uint8_t CmdShiftF3 = 14;
constexpr uint8_t CmdShiftF4 = 15;  // hot keys Shift-F4 to Shift-F8: 15-19
constexpr uint8_t CmdShiftF8 = 19;
constexpr uint8_t CmdShiftF9 = 20;   // ends the program
constexpr uint8_t CmdShiftF10 = 21;  // hot key
constexpr uint8_t CmdAccept = 22;    // set by dialogs, pick lists and forms
constexpr uint8_t CmdForm1 = 23;     // form commands
constexpr uint8_t CmdForm2 = 24;
constexpr uint8_t CmdEscape = 25;
constexpr uint8_t CmdUp = 28;
constexpr uint8_t CmdDown = 29;
constexpr uint8_t CmdPgUp = 30;
constexpr uint8_t CmdPgDn = 31;
constexpr uint8_t CmdEnter = 32;
constexpr uint8_t CmdChar = 33;  // a printable character, delivered with it
constexpr uint8_t CmdLeft = 34;
constexpr uint8_t CmdRight = 35;
constexpr uint8_t CmdCtrlY = 36;
constexpr uint8_t CmdHome = 37;
constexpr uint8_t CmdCtrlA = 38;  // Ctrl-A to Ctrl-Z: the control character + 37
constexpr uint8_t CmdCtrlZ = 63;
constexpr uint8_t CmdIns = 64;
constexpr uint8_t CmdDel = 65;
constexpr uint8_t CmdEnd = 66;
constexpr uint8_t CmdBackspace = 67;
constexpr uint8_t CmdRefused = 68;     // an extended key without a command: never delivered
constexpr uint8_t CmdLockChange = 69;  // Caps Lock or Num Lock changed (while reported)

// What a password field holds in place of each typed character in the event
// file: the file never keeps a password.
constexpr uint8_t PasswordPlaceholder = '*';

// One record of the event file, 15 bytes on disk, little-endian:
//   0 kind (1 key, 0 mouse), 1-6 time (six-byte real, seconds since the
//   start of the run), 7 command code, 8 character, 9 left button (0/1),
//   10 right button (0/1), 11-12 mouse x, 13-14 mouse y (16-bit signed).
// The fields of the other kind are written as zeros.
constexpr int RecordedEventSize = 15;
constexpr uint8_t EventKindMouse = 0;
constexpr uint8_t EventKindKey = 1;
struct RecordedEvent {
  uint8_t Kind = EventKindKey;
  double Time = 0;
  uint8_t Code = 0;
  uint8_t Ch = 0;
  bool Left = false;
  bool Right = false;
  int16_t X = 0;
  int16_t Y = 0;
};
using RecordedEventBytes = std::array<uint8_t, RecordedEventSize>;

// The six procedures run by the hot keys Shift-F4, Shift-F5, Shift-F6,
// Shift-F7, Shift-F8 and Shift-F10 (command codes 15-19 and 21), each the
// do-nothing procedure until the program shell installs its services; the
// guard is set while one of them runs, so that they do not nest.
using HotKeyProc = bool (*)();
bool NoHook();  // the do-nothing procedure, defined with the configuration
constexpr int HotKeyCount = 6;
struct HotKeyTable {
  std::array<HotKeyProc, HotKeyCount> Procs{NoHook, NoHook, NoHook, NoHook, NoHook, NoHook};
  bool Guard = false;
};

struct KeyboardState {
  uint8_t CommandCode = 0;  // the last command produced
  uint32_t CommandsRead = 0;  // counts the returns of GetCommand
  bool ReportLockKeys = true;  // a change of Caps Lock or Num Lock gives 69
  bool Insert = false;      // read by ReadLockKeys
  bool CapsLock = false;
  bool NumLock = false;
  bool F11F12Marker = false;  // the key being read is F11 or F12
  uint8_t ExtendedScan = 0;   // the scan code of the extended key being read
  uint8_t LastKeyByte = 0;    // the first byte of the last key read
  bool SoundOn = true;
  bool PasswordEntry = false;  // a password field is being edited
  HotKeyTable HotKeys;

  // Playback: the next record not yet used, and where the next record is
  // read from or written to (record numbers from 0).
  RecordedEvent Playback;
  int64_t NextEventRecord = 0;
  // How far the playback clock runs ahead of the real one: headless, waits
  // for an event that is not due yet are skipped (virtual time).
  double PlaybackClockAhead = 0;
};
extern KeyboardState Keyboard;

// The hot-key slot (0-5) of a command code, or -1 when it is no hot key.
int HotKeySlot(uint8_t code);

// Waits for the next command and sets Keyboard.CommandCode (and Ch for a
// printable character). Hot keys are served inside and leave 0; Shift-F9
// ends the program (throws ProgramEnd{0}). While playing back with a mouse
// event next, it delivers 0 and leaves the event for GetMouseState.
void GetCommand(uint8_t& ch);
// True when a command can be had without waiting.
bool InputWaiting();
// The same for a loop that looks for a key between steps of other work (the
// output channel between bytes) rather than waiting for one: while playing
// back it answers only whether the next recorded key is due now, and never
// moves the playback clock on, so that the keys recorded after the work
// stay for the loops that wait for them.
bool InputDue();
// Reads and discards every waiting key; the command code stays as it was.
void FlushKeyboard();
void KeyClick();   // 800 Hz for 20 ms, while the sound is on
void ErrorBeep();  // 1024 Hz for 50 ms, then 256 Hz for 100 ms, while the sound is on

// The keyboard's shift flags into Keyboard.Insert, CapsLock and NumLock.
void ReadLockKeys();
bool KeyAvailable();
// The first byte of the next key: its character, or 0 for an extended key
// (F11 and F12 set the F11/F12 marker). Waits for a key.
uint8_t ReadKeyByte();
// The second byte of an extended key: its scan code, or "E" for F11 and "F"
// for F12.
uint8_t ReadExtendedByte();

// Whether Ch is a character the keyboard delivers with code 33: 32-126 and
// ü ä Ä ö Ö Ü £ ß (CP437 81h 84h 8Eh 94h 99h 9Ah 9Ch E1h).
bool IsPrintableKey(uint8_t ch);
// Whether GetCommand can produce Code with Ch: a played-back key record
// with any other pair is refused.
bool IsKeyCommand(uint8_t code, uint8_t ch);

// Set by the form layer while a password field is edited: the characters
// typed are recorded as PasswordPlaceholder.
void SetPasswordEntry(bool on);

// The seconds since the start of the run (Env.RunStartTime, a reading of
// platform::MonotonicSeconds), on the playback clock while playing back.
double SecondsSinceStart();
// Whether a recorded event's time has come.
bool EventDue(const RecordedEvent& event);
// Playback keeps the recorded pace while a window shows it, as an operator
// watching a replay expects; headless it runs in virtual time, so that a
// scripted run never waits.
bool PlaybackInVirtualTime();
// Headless, moves the playback clock on so that Event is due (a wait
// skipped); in a window it does nothing, and the event comes in its time.
void SkipToEvent(const RecordedEvent& event);
// True while a window shows a playback whose next event is not yet due:
// polling loops then pause (IdleInputTick) rather than spin.
bool PlaybackWaiting();

// The event file's records, field by field.
RecordedEventBytes EncodeRecordedEvent(const RecordedEvent& event);
RecordedEvent DecodeRecordedEvent(const uint8_t* bytes);
// Appends a record to the event file; a failed write ends the program with
// the run time's I/O error.
void WriteRecordedEvent(const RecordedEvent& event);
// Reads the next record into the playback buffer; the end of the file, a
// failed read or a record of an unknown kind ends the playback.
void ReadNextPlaybackEvent();
// Ends the playback and closes the event file.
void EndPlayback();
// Reads the first record of a playback just opened (Env.EventFile).
void StartPlayback();

// One pause of a loop that waits for the operator: shows the frame, sleeps
// one poll interval and takes the window's events in. Headless, with no key
// queued and no playback left, nobody can answer: the run ends through the
// exhausted-input hook.
void IdleInputTick();

// The keyboard part of the base unit's initialisation.
void KeyboardUnitInit();

}  // namespace kelvor
