/*
 * Reads and writes the record sections of the setup file from tables of word forms, so that one
 * piece of code serves sections of different shapes. ReadRecordSection and WriteRecordSection walk
 * a section, ReadOneRecord and WriteOneRecord the lines of a record, and ReadRecordLine and
 * WriteRecordLine the words, where ReadWord and WriteWord choose the conversion by kind. Names
 * travel beside the record: reading gathers them in RecordNames, writing takes them from the
 * name-list node. Reading goes through shared state, the word vector and SetupFile.Record, so one
 * section must be finished before another is begun.
 */
#include "setupdata/record_forms.h"

#include <cmath>
#include <cstdio>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// The casts cut silently, so an offset must fit a signed 16-bit number and the other values 0 to
// 255: a width of 300 would be kept as 44.
WordForm Make(WordKind kind, int offset, int width = 0, int decimals = 0, int capacity = 0) {
  WordForm w;
  w.Kind = kind;
  w.Offset = static_cast<int16_t>(offset);
  w.Width = static_cast<uint8_t>(width);
  w.Decimals = static_cast<uint8_t>(decimals);
  w.Capacity = static_cast<uint8_t>(capacity);
  return w;
}

// Options add up, but there is one Other for all of them, and the last offset given wins:
// DefaultWhenMissing(10).StoreAlsoAt(20) leaves both options pointing at 20.
WordForm WithOption(WordForm w, uint8_t option, int other) {
  w.Options |= option;
  w.Other = static_cast<int16_t>(other);
  return w;
}

// Text as long as the width or longer comes back whole, so width 0 means no padding. "Y" in width
// 3 gets two blanks in front.
std::string RightAligned(std::string text, int width) {
  if (width > static_cast<int>(text.size())) text.insert(0, MakeSpaces(width - static_cast<int>(text.size())));
  return text;
}

bool IsIntegerKind(WordKind kind) {
  return kind == WordKind::Int16 || kind == WordKind::Word || kind == WordKind::Byte || kind == WordKind::Int32;
}

std::string WriteWord(const WordForm& w, const SetupRecord& rec, const PickListNode* node) {
  switch (w.Kind) {
    case WordKind::Int16:
    case WordKind::Word:
    case WordKind::Byte:
    case WordKind::Int32:
      // The record keeps its number; the 0 goes to the file alone.
      if ((w.Options & ZeroWhenSet) && GetFlagField(rec, w.Other)) return PackIntWord(0, w.Width);
      return PackIntWord(GetIntegerField(rec, w.Kind, w.Offset), w.Width);
    case WordKind::Real: return PackRealWord(GetRealField(rec, w.Offset), w.Width, w.Decimals);
    case WordKind::Percent: return PackPercentWord(GetRealField(rec, w.Offset), w.Width, w.Decimals);
    case WordKind::Exponent: return ExponentWord(GetRealField(rec, w.Offset), w.Width);
    case WordKind::Flag: return RightAligned(PackFlagWord(GetFlagField(rec, w.Offset)), w.Width);
    case WordKind::InvertedFlag: return PackInvertedFlagWord(GetFlagField(rec, w.Offset));
    // A set flag takes the first letter and a cleared one the second, so Literal must hold at
    // least two characters.
    case WordKind::FlagLetter: return std::string(1, w.Literal[GetFlagField(rec, w.Offset) ? 0 : 1]);
    case WordKind::Text: return PackTextWord(GetTextField(rec, w.Offset), w.Width);
    case WordKind::RawText: return GetTextField(rec, w.Offset);
    case WordKind::EndCut: return RightAligned(EndCutWord(static_cast<uint8_t>(GetByteField(rec, w.Offset))), w.Width);
    case WordKind::JointKind:
      return RightAligned(std::string(1, JointKindLetter(GetByteField(rec, w.Offset))), w.Width);
    case WordKind::FullName: return PackTextWord(node && node->Text ? *node->Text : std::string(), w.Width);
    case WordKind::ShortName: return PackTextWord(node ? node->Name.str() : std::string(), w.Width);
    case WordKind::RawName: return node ? node->Name.str() : std::string();
    // WriteOneRecord handles a line that is a single Links word itself. A Links word among others
    // ends up here and gives its Literal, which Links() leaves empty.
    case WordKind::Literal:
    case WordKind::Links: break;
  }
  return w.Literal;
}

// A word absent from the line arrives as an empty string. Integer kinds are dealt with first
// because they share one set of options; of those options, the kinds in the switch below look at
// MissingFrom at most.
void ReadWord(const WordForm& w, const std::string& word, SetupRecord& rec, RecordNames& names) {
  if (IsIntegerKind(w.Kind)) {
    int32_t value = TextToLong(word);
    // Other is read as the record stands at this moment, so the word that fills it must come
    // earlier in the form.
    if ((w.Options & ZeroFrom) && value == 0) value = GetIntegerField(rec, w.Kind, w.Other);
    if ((w.Options & MissingFrom) && word.empty()) value = GetIntegerField(rec, w.Kind, w.Other);
    // Tested last, so that "Y" gives 1 even if the zero default above has already replaced the
    // value.
    if ((w.Options & YesIsOne) && word == "Y") value = 1;
    SetIntegerField(rec, w.Kind, w.Offset, value);
    // The second field gets the final value, after any default has been applied.
    if (w.Options & AlsoAt) SetIntegerField(rec, w.Kind, w.Other, value);
    return;
  }
  switch (w.Kind) {
    case WordKind::Real:
    case WordKind::Percent:
    case WordKind::Exponent: {
      double value = w.Kind == WordKind::Exponent ? TextToLong(word) : TextToReal(word);
      // The division comes before the default, because the field at Other already holds a
      // fraction: the word 12.5 is stored as 0.125, while a default of 0.125 is taken over
      // unchanged.
      if (w.Kind == WordKind::Percent) value /= 100;
      if ((w.Options & MissingFrom) && word.empty()) value = GetRealField(rec, w.Other);
      if (!PutRealField(rec, w.Offset, value)) NumberOutOfRange(word);
      break;
    }
    case WordKind::Flag:
    case WordKind::InvertedFlag: {
      // The comparison turns the answer round for an inverted flag: "Y" gives true != true, which
      // is false. A default from Other is copied as it stands, without turning.
      bool value = YNToBool(word) != (w.Kind == WordKind::InvertedFlag);
      if ((w.Options & MissingFrom) && word.empty()) value = GetFlagField(rec, w.Other);
      SetFlagField(rec, w.Offset, value);
      break;
    }
    // Anything but the first letter alone clears the flag, an empty word included.
    case WordKind::FlagLetter: SetFlagField(rec, w.Offset, word == std::string(1, w.Literal[0])); break;
    case WordKind::Text:
    case WordKind::RawText: SetTextField(rec, w.Offset, w.Capacity, word); break;
    case WordKind::EndCut: SetByteField(rec, w.Offset, EndCutCode(word)); break;
    case WordKind::JointKind: SetByteField(rec, w.Offset, JointKindCode(word)); break;
    case WordKind::FullName: names.Text = word; break;
    case WordKind::ShortName:
    case WordKind::RawName: names.Name = word; break;
    default: break;
  }
}

// The size is tested first, since a line form may have no words and then has no form[0] to look
// at.
bool IsLinksLine(const LineForm& form) { return form.size() == 1 && form[0].Kind == WordKind::Links; }

// The words of the line being read. One vector serves every line, and its
// strings keep their room, so that a setup load splits its lines without
// taking memory for each word.
std::vector<std::string> LineWords;

}  // namespace

// Any kind but the first three is taken as 32 bits wide, so the caller must pass an integer kind.
int32_t GetIntegerField(const SetupRecord& rec, WordKind kind, int offset) {
  switch (kind) {
    case WordKind::Int16: return GetInt16Field(rec, offset);
    case WordKind::Word: return GetWordField(rec, offset);
    case WordKind::Byte: return GetByteField(rec, offset);
    default: return GetInt32Field(rec, offset);
  }
}

void SetIntegerField(SetupRecord& rec, WordKind kind, int offset, int32_t value) {
  switch (kind) {
    case WordKind::Int16: SetInt16Field(rec, offset, value); break;
    case WordKind::Word: SetWordField(rec, offset, value); break;
    case WordKind::Byte: SetByteField(rec, offset, value); break;
    default: SetInt32Field(rec, offset, value); break;
  }
}


// NoBlank and OneWhenYes need no field, so they hand Other back unchanged; an offset set earlier
// in the chain survives them.
WordForm WordForm::NoBlank() const { return WithOption(*this, NoBlankBefore, Other); }
WordForm WordForm::DefaultWhenMissing(int offset) const { return WithOption(*this, MissingFrom, offset); }
WordForm WordForm::DefaultWhenZero(int offset) const { return WithOption(*this, ZeroFrom, offset); }
WordForm WordForm::StoreAlsoAt(int offset) const { return WithOption(*this, AlsoAt, offset); }
WordForm WordForm::OneWhenYes() const { return WithOption(*this, YesIsOne, Other); }
WordForm WordForm::WrittenZeroWhen(int flagOffset) const { return WithOption(*this, ZeroWhenSet, flagOffset); }

WordForm I16(int offset, int width) { return Make(WordKind::Int16, offset, width); }
WordForm U16(int offset, int width) { return Make(WordKind::Word, offset, width); }
WordForm U8(int offset, int width) { return Make(WordKind::Byte, offset, width); }
WordForm I32(int offset, int width) { return Make(WordKind::Int32, offset, width); }
WordForm Real(int offset, int width, int decimals) { return Make(WordKind::Real, offset, width, decimals); }
WordForm Percent(int offset, int width, int decimals) { return Make(WordKind::Percent, offset, width, decimals); }
WordForm Exponent(int offset, int width) { return Make(WordKind::Exponent, offset, width); }
WordForm YN(int offset, int width) { return Make(WordKind::Flag, offset, width); }
WordForm YNInverted(int offset) { return Make(WordKind::InvertedFlag, offset); }
WordForm FlagLetter(int offset, const char* letters) {
  WordForm w = Make(WordKind::FlagLetter, offset);
  // Just the pointer is kept, here and in Lit, so the text must live as long as the form does, as
  // a string literal will.
  w.Literal = letters;
  return w;
}
WordForm Text(int offset, int capacity, int width) { return Make(WordKind::Text, offset, width, 0, capacity); }
WordForm RawText(int offset, int capacity) { return Make(WordKind::RawText, offset, 0, 0, capacity); }
WordForm EndCut(int offset, int width) { return Make(WordKind::EndCut, offset, width); }
WordForm JointKind(int offset, int width) { return Make(WordKind::JointKind, offset, width); }
// The name words carry offset 0 because their text belongs to the name-list node and not to a
// field of the record.
WordForm FullName(int width) { return Make(WordKind::FullName, 0, width); }
WordForm ShortName(int width) { return Make(WordKind::ShortName, 0, width); }
WordForm RawName() { return Make(WordKind::RawName, 0); }
WordForm Lit(const char* text) {
  WordForm w = Make(WordKind::Literal, 0);
  w.Literal = text;
  return w;
}
WordForm Links(int offset) { return Make(WordKind::Links, offset); }

LineForm IntWords(std::initializer_list<int> offsets, int width) {
  LineForm line;
  for (int offset : offsets) line.push_back(I16(offset, width));
  return line;
}

LineForm RealWords(std::initializer_list<int> offsets, int width, int decimals) {
  LineForm line;
  for (int offset : offsets) line.push_back(Real(offset, width, decimals));
  return line;
}

LineForm FlagWords(std::initializer_list<int> offsets) {
  LineForm line;
  for (int offset : offsets) line.push_back(YN(offset));
  return line;
}

LineForm JoinWords(std::initializer_list<LineForm> parts) {
  LineForm line;
  for (const LineForm& part : parts) line.insert(line.end(), part.begin(), part.end());
  return line;
}

// The lists must lie side by side, PointerBytes apart: were that 4, first 100 and count 3 would
// give lines for 100, 104 and 108.
void AddLinksLines(std::vector<LineForm>& lines, int first, int count) {
  for (int i = 0; i < count; ++i) lines.push_back({Links(first + i * PointerBytes)});
}

char JointKindLetter(int32_t code) { return code == 1 ? 'T' : code == 2 ? 'H' : 'M'; }

// A word that is empty or starts with another letter gives 0, so a code such as 3, written as "M",
// comes back as 0.
uint8_t JointKindCode(const std::string& word) {
  if (!word.empty() && word[0] == 'T') return 1;
  if (!word.empty() && word[0] == 'H') return 2;
  return 0;
}

// For 1500 in width 10 three decimals are enough, giving "1.500E+03" with a blank before it. For
// 1234567 three decimals would read back as 1235000, so the loop goes on to six, and the word
// becomes wider than its column.
std::string ExponentWord(double x, int width) {
  // The sign's place, a digit, the point, "E", the exponent's sign and two
  // digits take seven columns; the rest hold decimals. A whole number that
  // needs more digits than that gets them, so that it comes back as it was
  // (the reader takes the whole part).
  int decimals = width > 8 ? width - 7 : 1;
  char buffer[40];
  for (;; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*E", decimals, x);
    // Sixteen decimals are seventeen significant digits, enough to tell any double from its
    // neighbours, so going further would gain nothing.
    if (decimals >= 16 || std::trunc(TextToReal(buffer)) == std::trunc(x)) break;
  }
  std::string text = buffer;
  if (text[0] != '-') text.insert(0, " ");
  return RightAligned(text, width);
}

// The blank depends on the word's place and not on its text, so an empty word at the end still
// leaves a trailing blank.
std::string WriteRecordLine(const LineForm& form, const SetupRecord& rec, const PickListNode* node) {
  std::string line;
  for (std::size_t k = 0; k < form.size(); ++k) {
    if (k > 0 && !(form[k].Options & NoBlankBefore)) line += ' ';
    line += WriteWord(form[k], rec, node);
  }
  return line;
}

void ReadRecordLine(const LineForm& form, const std::string& line, SetupRecord& rec, RecordNames& names) {
  // The count says which words belong to this line; the vector may still hold words of a longer
  // one before it. Words beyond the form are ignored.
  std::size_t count = SplitWords(line, LineWords);
  static const std::string missing;
  for (std::size_t k = 0; k < form.size(); ++k) ReadWord(form[k], k < count ? LineWords[k] : missing, rec, names);
}

const SetupSection& SectionOf(const SectionForm& form) {
  // Section numbers start at 1 and the array at 0: section 36 is at index 35.
  return SetupSections[static_cast<std::size_t>(form.SectionNumber - 1)];
}

void ReadOneRecord(SetupReader& in, const SectionForm& form, SetupRecord& rec, RecordNames& names) {
  // The limits are the stock counts as they stand now, so these must be set before a record with
  // item links is read.
  ItemLinkLimits limits{SetupTables.StockItemCount, SetupTables.StockGroupCount};
  for (const LineForm& lineForm : form.Lines) {
    // A line is taken even for a form without words; otherwise the lines after it would be matched
    // with the wrong forms.
    const std::string& line = ReadSetupLine(in);
    if (IsLinksLine(lineForm)) {
      int lineCount = 0;
      ReadItem(in, line, lineCount, ListAt(rec, *form.Layout, lineForm[0].Offset), limits);
    } else {
      ReadRecordLine(lineForm, line, rec, names);
    }
  }
}

void WriteOneRecord(SetupWriter& out, const SectionForm& form, const SetupRecord& rec, const PickListNode* node) {
  for (const LineForm& lineForm : form.Lines) {
    if (IsLinksLine(lineForm))
      WriteItem(out, ListAt(rec, *form.Layout, lineForm[0].Offset));
    else
      WriteSetupLine(out, WriteRecordLine(lineForm, rec, node));
  }
}

void ReadRecordSection(SetupReader& in, const SectionForm& form) {
  const SetupSection& section = SectionOf(form);
  int32_t n = ReadSectionHeader(in, section.TraceName);
  // The hook runs while the old names and the old table are still in place.
  if (form.BeforeRecords) form.BeforeRecords(n);
  if (form.Names) FreePickList(*form.Names);
  FreeSetupTable(*form.Table);
  form.Table->RecordBytes = form.Layout->Size;
  // The block of records is taken before they are read, as one allocation,
  // and becomes the table's block.
  if (!ChargeBlock(form.Layout->Size, n)) {
    FatalError(form.OutOfMemory, "", form.OutOfMemoryCode);
    return;
  }
  // The size is widened before multiplying, so that a product such as 100000 times 30000 does not
  // overflow 32 bits.
  form.Table->BlockCharge = int64_t{form.Layout->Size} * n;
  std::vector<SetupRecord> records;
  records.reserve(static_cast<std::size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    SetupFile.Record = i;
    SetupRecord rec = NewSetupRecord(*form.Layout);
    RecordNames names;
    ReadOneRecord(in, form, rec, names);
    if (form.Names) {
      // A form without a full name lists the record under its short name, and the last argument
      // tells AddPickItem so. The next line relies on the new node being the last of the list.
      AddPickItem(names.Text ? *names.Text : names.Name, *form.Names, i, !names.Text);
      form.Names->Nodes.back().Name = names.Name;
    }
    // The record is not in the table yet, so the hook must work through the reference it is given;
    // its name node, if there is one, is already in the list.
    if (form.AfterRead) form.AfterRead(rec, i);
    records.push_back(std::move(rec));
  }
  form.Table->Block = std::move(records);
  // With no records, no record's own empty line has closed the section, so there is still one to
  // skip.
  if (!form.RecordsEndSection || n == 0) SkipSetupLines(in, 1);
}

void WriteRecordSection(SetupWriter& out, const SectionForm& form) {
  int32_t n = CountTableRecords(*form.Table);
  WriteSetupLine(out, std::to_string(n) + SectionOf(form).HeaderText);
  // The records and the name list are walked together.
  auto node = form.Names ? form.Names->Nodes.cbegin() : std::list<PickListNode>::const_iterator();
  auto write = [&](const SetupRecord& rec) {
    const PickListNode* current = nullptr;
    // The node moves on once per record. If the list is shorter than the table, the remaining
    // records get nullptr and their name words are made from empty text.
    if (form.Names && node != form.Names->Nodes.cend()) current = &*node++;
    WriteOneRecord(out, form, rec, current);
  };
  if (form.Table->ListForm)
    for (const SetupRecord& rec : form.Table->Nodes.Nodes) write(rec);
  else
    for (const SetupRecord& rec : form.Table->Block) write(rec);
  if (!form.RecordsEndSection || n == 0) WriteSetupLine(out, "");
}

}  // namespace kelvor
