#pragma once
// Form lines, display lines and function-key label blocks: the records of
// screens and dialogs that the resource file holds, their lists, and the
// routines that read, fill, copy, free and measure them. The file forms are
// read and written field by field; the list links the file leaves room for
// are written as zeros and rebuilt by the lists in memory.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/lists.h"

namespace kelvor {

// Record sizes in the resource file, and what a node takes from the heap.
constexpr std::size_t FormLineRecordSize = 239;
constexpr std::size_t DisplayLineRecordSize = 108;
constexpr std::size_t KeyBarLabelsSize = 252;
constexpr int64_t FormLineBytes = 239;
constexpr int64_t PromptBlockBytes = 105;
constexpr int64_t DisplayLineBytes = 108;

// The longest prompt text a form line can carry in the file: its value text
// holds the prompt's row and column in five digits each, then the text.
constexpr std::size_t PromptRecordDigits = 10;
constexpr std::size_t PromptTextLimit = 100 - PromptRecordDigits;

constexpr int KeyBarLabelCount = 12;

struct PromptBlock {
  uint8_t Column = 0;
  int16_t Row = 0;
  CountedText<100> Text;
};

struct FormLine {
  std::optional<PromptBlock> Prompt;
  uint8_t Column = 0;
  uint8_t Width = 0;
  int16_t Row = 0;
  char Kind = ' ';  // a digit: a number with that many decimals; otherwise the field kind and mask
  // The form settings of the input forms.
  std::array<uint8_t, 4> Reserved1{};
  uint8_t Fresh = 0;  // the first character typed replaces the whole text
  uint8_t Reserved2 = 0;
  uint8_t Required = 0;  // the form is incomplete while this field is empty
  uint8_t Edited = 0;
  CountedText<100> Text;       // in memory the value; in the file the prompt record
  CountedText<100> SavedText;  // the value before editing
  std::array<uint8_t, 12> Spare{};  // kept as stored; the input forms use them
};

struct DisplayLine {
  uint8_t Coded = 0;  // the text may begin with the control characters 03h and 15h
  uint8_t Row = 0;
  uint8_t Column = 0;
  CountedText<100> Text;
};

// The labels of F1 to F12: two words each (one line of the button each, "_"
// for a blank inside a word, "!" for no word).
struct KeyBarLabels {
  std::array<CountedText<20>, KeyBarLabelCount> Labels;
};

int64_t NodeHeapBytes(const FormLine& line);  // 239, and 105 more with a prompt block
int64_t NodeHeapBytes(const DisplayLine& line);

using FormLineList = LinkedList<FormLine>;
using DisplayLineList = LinkedList<DisplayLine>;

// File forms. A form line is read as stored: its value text holds the
// prompt record; SplitPromptRecord turns that into the prompt block.
FormLine ReadFormLineRecord(const uint8_t* bytes);
// Writes the file form: the prompt record in place of the value text when
// the line has a prompt block.
void WriteFormLineRecord(const FormLine& line, uint8_t* out);
DisplayLine ReadDisplayLineRecord(const uint8_t* bytes);
void WriteDisplayLineRecord(const DisplayLine& line, uint8_t* out);
KeyBarLabels ReadKeyBarRecord(const uint8_t* bytes);
void WriteKeyBarRecord(const KeyBarLabels& labels, uint8_t* out);

// The value text of a form line in the file: row and column in five digits
// each, then the prompt text (cut to PromptTextLimit).
std::string PromptRecordText(const PromptBlock& prompt);
// When Line's value text is not empty it is a prompt record: the prompt
// block is made from it (row from characters 1-5, column from 6-10, text
// from 11 on) and the value text emptied.
void SplitPromptRecord(FormLine& line);

// Appends a copy of Line to List, its prompt block charged with it.
FormLine& AppendFormLine(FormLineList& list, const FormLine& line);

// The value text of line N: Default when N is 0, "ERROR" when there is no
// line N.
std::string FormLineText(const FormLineList& list, int32_t n, const std::string& deflt);
// Every line's value text is copied into its saved text.
void SaveFormTexts(FormLineList& list);
// True when no line has a value text, or a required line's is empty.
bool FormIncomplete(const FormLineList& list);
// Writes X into the line's value text in its width, with the decimals of
// the digit of its kind (0 for a kind that is not a digit); with ShowZero a
// 0 is written as a number, otherwise as the empty text.
void PutRealLine(FormLine& line, double x, bool showZero);
// The same, then Line := the next line of List (nullptr after the last).
// Nothing happens when Line is nullptr or not in List.
void PutRealLineNext(FormLineList& list, FormLine*& line, double x, bool showZero);

// Frees Dest's lines, then copies every line of Source with its own prompt
// block.
void CopyFormLines(FormLineList& dest, const FormLineList& source);
// Frees Count lines from Line on; Line moves to the line after each one
// freed (nullptr past the end). Nothing happens for a Line not in List.
void DeleteFormLines(FormLineList& list, FormLine*& line, int32_t count);
void FreeFormLine(FormLineList& list, FormLine* line);  // unlinks and frees one line
void FreeFormLines(FormLineList& list);
void FreeDisplayLines(DisplayLineList& list);
void FreeBarLabels(std::optional<KeyBarLabels>& labels);

// The highest row and the last column that a list's fields, prompts or
// texts use: a field ends at its column + width - 1, a prompt or a display
// line at its column + text length - 1. Rows give 0, columns -1, for an
// empty list.
int32_t MaxFormRow(const FormLineList& list);
int32_t MaxFormColumn(const FormLineList& list);
int32_t MaxDisplayRow(const DisplayLineList& list);
int32_t MaxDisplayColumn(const DisplayLineList& list);

}  // namespace kelvor
