/*
 * Translates between key names, recorded key pairs and UTF-8 text by scanning two constant tables.
 * Name and pair lookups walk the same key table from the top and stop at the first match, so row
 * order decides which name a shared pair gets back. The character conversion is separate, and the
 * keyboard code also uses its empty result as the test for an unprintable key.
 */
#include "ui/key_names.h"

#include <array>
#include <cctype>

#include "ui/keyboard.h"

namespace kelvor {

namespace {

// The character each key leaves with its command: the control character, or
// the scan code of an extended key ("E" and "F" for F11 and F12, the bytes
// the enhanced keyboard's read gives for them).
constexpr std::array<KeyName, 62> Names = {{
    {"Enter", CmdEnter, 13},
    {"Esc", CmdEscape, 27},
    {"Backspace", CmdBackspace, 8},
    {"Tab", 46, 9},
    {"F1", 2, 59},
    {"F2", 3, 60},
    {"F3", 4, 61},
    {"F4", 5, 62},
    {"F5", 6, 63},
    {"F6", 7, 64},
    {"F7", 8, 65},
    {"F8", 9, 66},
    {"F9", 10, 67},
    {"F10", 11, 68},
    {"F11", CmdF11, 'E'},
    {"F12", CmdF12, 'F'},
    {"Shift-F1", CmdF11, 84},
    {"Shift-F2", CmdF12, 85},
    {"Shift-F3", CmdShiftF3, 86},
    {"Shift-F4", 15, 87},
    {"Shift-F5", 16, 88},
    {"Shift-F6", 17, 89},
    {"Shift-F7", 18, 90},
    {"Shift-F8", 19, 91},
    {"Shift-F9", CmdShiftF9, 92},
    {"Shift-F10", CmdShiftF10, 93},
    {"Up", CmdUp, 72},
    {"Down", CmdDown, 80},
    {"Left", CmdLeft, 75},
    {"Right", CmdRight, 77},
    {"PgUp", CmdPgUp, 73},
    {"PgDn", CmdPgDn, 81},
    {"Home", CmdHome, 71},
    {"End", CmdEnd, 79},
    {"Ins", CmdIns, 82},
    {"Del", CmdDel, 83},
    {"Ctrl-A", 38, 1},
    {"Ctrl-B", 39, 2},
    {"Ctrl-C", 40, 3},
    {"Ctrl-D", 41, 4},
    {"Ctrl-E", 42, 5},
    {"Ctrl-F", 43, 6},
    {"Ctrl-G", 44, 7},
    {"Ctrl-H", CmdBackspace, 8},
    {"Ctrl-I", 46, 9},
    {"Ctrl-J", 47, 10},
    {"Ctrl-K", 48, 11},
    {"Ctrl-L", 49, 12},
    {"Ctrl-M", CmdEnter, 13},
    {"Ctrl-N", 51, 14},
    {"Ctrl-O", 52, 15},
    {"Ctrl-P", 53, 16},
    {"Ctrl-Q", 54, 17},
    {"Ctrl-R", 55, 18},
    {"Ctrl-S", 56, 19},
    {"Ctrl-T", 57, 20},
    {"Ctrl-U", 58, 21},
    {"Ctrl-V", 59, 22},
    {"Ctrl-W", 60, 23},
    {"Ctrl-X", 61, 24},
    {"Ctrl-Y", CmdCtrlY, 25},
    {"Ctrl-Z", CmdCtrlZ, 26},
}};

// The printable keys above 127 and their characters.
struct HighChar {
  uint8_t Cp437;
  const char* Utf8;
};
// A byte added here also becomes typeable: IsPrintableKey accepts whatever KeyCharToUtf8 turns
// into non-empty text.
constexpr std::array<HighChar, 8> HighChars = {{
    {0x81, "\u00FC"},  // ü
    {0x84, "\u00E4"},  // ä
    {0x8E, "\u00C4"},  // Ä
    {0x94, "\u00F6"},  // ö
    {0x99, "\u00D6"},  // Ö
    {0x9A, "\u00DC"},  // Ü
    {0x9C, "\u00A3"},  // £
    {0xE1, "\u00DF"},  // ß
}};

bool SameName(const char* a, const std::string& b) {
  std::size_t i = 0;
  for (; a[i] != 0; ++i) {
    // The length test must come before b[i] is read. The casts keep bytes above 127 from reaching
    // tolower as negative values, which is undefined.
    if (i >= b.size() || std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Rejects a longer b that merely starts with a: "F1" against "F10" leaves the loop with i = 2
  // while the size is 3.
  return i == b.size();
}

}  // namespace

// The span views static storage, so it and the pointers returned by the lookups below stay valid
// for the whole run.
std::span<const KeyName> KeyNames() { return Names; }

const KeyName* FindKeyName(const std::string& name) {
  for (const KeyName& k : Names)
    if (SameName(k.Name, name)) return &k;
  return nullptr;
}

// Both values must match, because F11 and Shift-F1 share CmdF11 and differ only in Ch ('E' and
// 84).
const KeyName* KeyNameOf(uint8_t code, uint8_t ch) {
  for (const KeyName& k : Names)
    if (k.Code == code && k.Ch == ch) return &k;
  return nullptr;
}

std::string KeyCharToUtf8(uint8_t ch) {
  if (ch >= 32 && ch <= 126) return std::string(1, static_cast<char>(ch));
  for (const HighChar& h : HighChars)
    if (h.Cp437 == ch) return h.Utf8;
  // Control characters, 127 and unlisted high bytes end here.
  return "";
}

}  // namespace kelvor
