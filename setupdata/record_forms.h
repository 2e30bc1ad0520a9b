#pragma once
// The file forms of the record sections of the setup file, and the one
// reader and writer that serve them all.
//
// A section's file form is data: the lines of one record, each a list of word
// forms naming the field, its kind and its width.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// How one word of a line is written and read.
enum class WordKind : uint8_t {
  Int16,         // integer field of the record, right-aligned in Width
  Word,          // unsigned 16-bit integer field
  Byte,          // one-byte integer field
  Int32,         // 32-bit integer field
  Real,          // six-byte real in Width with Decimals
  Percent,       // six-byte real held as a fraction, shown times 100
  Exponent,      // six-byte real holding a whole number, written in exponent form
  Flag,          // "Y" or "N"
  InvertedFlag,  // "Y" when the flag is off
  FlagLetter,    // the flag as a letter: Literal[0] when set, Literal[1] when off
  Text,          // text field by PackWord, padded to Width; cut to Capacity on reading
  RawText,       // text field written as it stands; one word on reading
  EndCut,        // one-byte end-cut code as its text
  JointKind,     // one-byte crossing choice as "M", "T" or "H"
  FullName,      // the record's name-list node text, by PackWord padded to Width
  ShortName,     // the node's 12-character name, by PackWord padded to Width
  RawName,       // the node's 12-character name written as it stands
  Literal,       // the constant Literal, written only: the word read there is ignored
  Links,         // the whole line is the item-link line of the list at Offset
};

// Word options.
constexpr uint8_t NoBlankBefore = 1;  // written straight after the previous word
constexpr uint8_t MissingFrom = 2;    // an empty word takes the field at Other
constexpr uint8_t ZeroFrom = 4;       // a word reading as 0 takes the field at Other
constexpr uint8_t AlsoAt = 8;         // the value read is stored at Other too
constexpr uint8_t YesIsOne = 16;      // an integer word that is exactly "Y" reads as 1
constexpr uint8_t ZeroWhenSet = 32;   // written as 0 while the flag at Other is set

struct WordForm {
  WordKind Kind = WordKind::Literal;
  int16_t Offset = 0;
  uint8_t Width = 0;
  uint8_t Decimals = 0;
  uint8_t Capacity = 0;
  uint8_t Options = 0;
  int16_t Other = 0;
  const char* Literal = "";

  WordForm NoBlank() const;
  WordForm DefaultWhenMissing(int offset) const;
  WordForm DefaultWhenZero(int offset) const;
  WordForm StoreAlsoAt(int offset) const;
  WordForm OneWhenYes() const;
  WordForm WrittenZeroWhen(int flagOffset) const;
};

WordForm I16(int offset, int width);
WordForm U16(int offset, int width);
WordForm U8(int offset, int width);
WordForm I32(int offset, int width);
WordForm Real(int offset, int width, int decimals);
WordForm Percent(int offset, int width, int decimals);
WordForm Exponent(int offset, int width);
WordForm YN(int offset, int width = 0);  // right-aligned in Width
WordForm YNInverted(int offset);
// Letters holds two letters; a word that is the first letter alone reads as set.
WordForm FlagLetter(int offset, const char* letters);
WordForm Text(int offset, int capacity, int width);
WordForm RawText(int offset, int capacity);
WordForm EndCut(int offset, int width = 0);
WordForm JointKind(int offset, int width = 0);
WordForm FullName(int width);
WordForm ShortName(int width);
WordForm RawName();
WordForm Lit(const char* text);
WordForm Links(int offset);

// One line of a record: its words in order. No words: a line written empty
// whose content is ignored on reading.
using LineForm = std::vector<WordForm>;

// Runs of words of one kind and width, for the fields at Offsets in order.
LineForm IntWords(std::initializer_list<int> offsets, int width);
LineForm RealWords(std::initializer_list<int> offsets, int width, int decimals);
LineForm FlagWords(std::initializer_list<int> offsets);
// The words of the parts, one after the other, as one line.
LineForm JoinWords(std::initializer_list<LineForm> parts);
// The item-link lines of the Count lists from the one at First on.
void AddLinksLines(std::vector<LineForm>& lines, int first, int count);

// What a section does besides its lines, for the kinds that need it: after a
// record is read (defaults, derived fields, loading what it names), and
// before the records of a section are read (with their count).
using RecordHook = void (*)(SetupRecord& rec, int32_t number);
using CountHook = void (*)(int32_t count);

// The names a record's words give its name-list node.
struct RecordNames {
  std::string Name;                 // the 12-character name
  std::optional<std::string> Text;  // the full name, when the form has one
};

struct SectionForm {
  const RecordLayout* Layout;
  int SectionNumber;       // from 1, in the file's order
  PickList* Names;         // the section's name list; nullptr for a section without one
  SetupTable<SetupRecord>* Table;
  std::vector<LineForm> Lines;
  // The record's own lines end with its empty line, which also ends the
  // section: after the last record nothing more is written or skipped.
  bool RecordsEndSection = false;
  std::string OutOfMemory;  // the fatal message when the block cannot be had
  int OutOfMemoryCode = 0;
  RecordHook AfterRead = nullptr;
  CountHook BeforeRecords = nullptr;
};

// The crossing choices 0, 1, 2 as "M", "T", "H" (another code as "M"), and
// back from a word's first letter.
char JointKindLetter(int32_t code);
uint8_t JointKindCode(const std::string& word);
// A whole number in exponent form in Width columns, with as many digits as
// it needs to come back exactly (at least those that fill Width).
std::string ExponentWord(double x, int width);

// The integer field of an integer word kind (Int16, Word, Byte, Int32) at
// Offset, read and written.
int32_t GetIntegerField(const SetupRecord& rec, WordKind kind, int offset);
void SetIntegerField(SetupRecord& rec, WordKind kind, int offset, int32_t value);

// One line of a record, written and read. Node is the record's name-list
// node (nullptr when the section has none).
std::string WriteRecordLine(const LineForm& form, const SetupRecord& rec, const PickListNode* node);
void ReadRecordLine(const LineForm& form, const std::string& line, SetupRecord& rec, RecordNames& names);

// The whole section: header line with the count, the records, the end.
// Reading replaces the table and the name list; an item link naming a stock
// item or group that the setup does not have is fatal.
void ReadRecordSection(SetupReader& in, const SectionForm& form);
void WriteRecordSection(SetupWriter& out, const SectionForm& form);
// One record's lines (with its item-link lines and their continuations).
void ReadOneRecord(SetupReader& in, const SectionForm& form, SetupRecord& rec, RecordNames& names);
void WriteOneRecord(SetupWriter& out, const SectionForm& form, const SetupRecord& rec, const PickListNode* node);

// The header text and trace name of a section.
const SetupSection& SectionOf(const SectionForm& form);

}  // namespace kelvor
