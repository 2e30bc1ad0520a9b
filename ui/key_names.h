#pragma once
// The names of the keys as event scripts write them ("F3", "Shift-F10",
// "Ctrl-A", "PgDn"), with the command code and character that the keyboard
// records for each, and the characters the keyboard delivers in their
// UTF-8 form.
#include <cstdint>
#include <span>
#include <string>

namespace kelvor {

struct KeyName {
  const char* Name;
  uint8_t Code;
  uint8_t Ch;  // what GetCommand leaves in its character: the key's byte
};

// Every named key; where two names give the same key (Enter and Ctrl-M),
// the first one is its name.
std::span<const KeyName> KeyNames();
// The key of a name (letters in any case), or nullptr.
const KeyName* FindKeyName(const std::string& name);
// The name of a recorded key, or nullptr.
const KeyName* KeyNameOf(uint8_t code, uint8_t ch);

// A character the keyboard delivers with code 33 (32-126 and ü ä Ä ö Ö Ü £
// ß) as UTF-8; the empty text for any other byte.
std::string KeyCharToUtf8(uint8_t ch);

}  // namespace kelvor
