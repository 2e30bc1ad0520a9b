#include "setupscreens/screen_lines.h"

#include <cmath>
#include <utility>

#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "model/system_filters.h"
#include "setupdata/record_forms.h"
#include "setupdata/setup_file.h"
#include "setupscreens/setup_components.h"
#include "shell/startup_data.h"
#include "ui/input_forms.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

// The offset of a line's field for the side being edited.
int FieldOffset(const ScreenLine& line) {
  int side = SetupPages.SetupPageSide == 2 ? 2 : 1;
  return line.Offset + (side - 1) * line.SideStride;
}

bool IsNumber(LineKind kind) {
  return kind == LineKind::Byte || kind == LineKind::Int16 || kind == LineKind::Word || kind == LineKind::Int32 ||
         kind == LineKind::Real || kind == LineKind::Percent;
}

bool IsReal(LineKind kind) { return kind == LineKind::Real || kind == LineKind::Percent; }

// A percentage's fraction.
constexpr double PercentScale = 100;

// Whether a typed whole number fits its field.
bool FitsField(LineKind kind, double value) {
  switch (kind) {
    case LineKind::Byte: return value >= 0 && value <= 255;
    case LineKind::Int16: return value >= -32768 && value <= 32767;
    case LineKind::Word: return value >= 0 && value <= 65535;
    case LineKind::Int32: return value >= -2147483648.0 && value <= 2147483647.0;
    default: return true;
  }
}

// The file's word kind of an integer line, whose field it reads and writes.
WordKind IntegerKind(LineKind kind) {
  switch (kind) {
    case LineKind::Byte: return WordKind::Byte;
    case LineKind::Int16: return WordKind::Int16;
    case LineKind::Word: return WordKind::Word;
    default: return WordKind::Int32;
  }
}

// Whether a reference line shows and finds its records by their texts.
bool ByText(const ScreenLine& line, const SetupListEntry& of) { return of.NamedByText && !line.ByKey; }

// The number of the item of Items that Text names (0 for an empty text or
// none), and the text of item N (empty for 0).
int32_t FindItem(const std::string& text, const PickList& items, bool byText) {
  return text.empty() ? 0 : FindPickItem(text, items, byText);
}
std::string ItemShown(const PickList& items, int32_t n, bool byText) {
  if (n <= 0) return "";
  return byText ? PickItemText(items, n, "") : PickItemName(items, n, "");
}

// Whether a line's text is one its field can take.
bool LineAcceptable(const SetupScreenRec& rec, const ScreenLine& line, const std::string& text) {
  if (IsNumber(line.Kind)) {
    double value = TextToReal(text);
    if (!std::isfinite(value)) return false;
    if (IsReal(line.Kind)) {
      // What the six-byte real cannot hold is refused here, not at the save.
      SetupRecord probe;
      probe.Image.assign(RealBytes, 0);
      if (!PutRealField(probe, 0, value)) return false;
    } else if (!FitsField(line.Kind, std::trunc(value))) {
      return false;
    }
  }
  if (line.Kind == LineKind::Reference && line.Size == 1) {
    SetupListEntry of = SetupListOf(line.Of);
    if (of.Names && FindItem(text, *of.Names, ByText(line, of)) > UINT8_MAX) return false;
  }
  return !line.Check || line.Check(rec, text);
}

// A choice's text list, loaded from the resource file for each use.
PickList ChoiceItems(const ScreenLine& line) { return std::move(LoadResource(line.TextList).TextList); }

// Line N's pick value and flag, when it is a pick field.
void SetPickValue(SetupScreenRec& rec, int lineNo, int32_t value, bool inTableOrder) {
  int pick = FieldOrdinal(rec.FormLines, lineNo, 'L');
  if (pick <= 0 || pick > PickFieldLimit) return;
  rec.PickValues[pick - 1] = static_cast<int16_t>(value);
  rec.PickFlags[pick - 1] = inTableOrder ? 1 : 0;
}

// The choices of a system-choice line: each system of its list glazed and
// un-glazed, in list order.
PickList SystemChoices(const ScreenLine& line) {
  PickList choices;
  if (const PickList* names = SetupListOf(line.Of).Names) ListSystemChoices(choices, *names);
  return choices;
}

// The field of a choice or a reference: one byte for Size 1, else 16 bits.
WordKind NumberFieldKind(const ScreenLine& line) { return line.Size == 1 ? WordKind::Byte : WordKind::Int16; }

bool AllDigits(const std::string& text) {
  return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The position of a choice line's text in its list; 0 when it is not there.
// A value beyond the list (a code of the setup file that the list has no
// text for) is shown as its number, which stores it again.
int32_t ChoicePosition(const ScreenLine& line, const std::string& text) {
  if (text.empty()) return 0;
  PickList items = ChoiceItems(line);
  int32_t position = FindPickItem(text, items, true);
  int32_t count = CountListNodes(items);
  FreePickList(items);
  int32_t number = AllDigits(text) ? TextToLong(text) : 0;
  if (position == 0 && line.Shift == 0 && number > count && number <= 255) position = number;
  return position;
}

// Whether a line shows a field of the record rather than its name.
bool IsField(LineKind kind) { return kind != LineKind::Name && kind != LineKind::Key && kind != LineKind::Shown; }

// Record N of List, for lines that show its fields; a list of names only
// has no record.
SetupRecord& RecordOf(SetupList list, int32_t n) {
  SetupTable<SetupRecord>* table = SetupListOf(list).Table;
  SetupRecord* rec = table ? TableRecord(*table, n) : nullptr;
  if (!rec) FatalError("Error in setup screen", SetupRecordName(list, n), n);
  return *rec;
}

SetupRecord* FieldsOf(std::span<const ScreenLine> lines, SetupList list, int32_t n) {
  for (const ScreenLine& line : lines)
    if (IsField(line.Kind)) return &RecordOf(list, n);
  return nullptr;
}

}  // namespace

std::string LineText(const SetupScreenRec& rec, int n) { return TrimTrailing(FormLineText(rec.FormLines, n, "")); }

int32_t LineLong(const SetupScreenRec& rec, int n) { return TextToLong(LineText(rec, n)); }

void SetLine(SetupScreenRec& rec, int n, const std::string& text) {
  if (FormLine* line = GetListNode(rec.FormLines, n)) line->Text = text;
}

void SetRealLine(SetupScreenRec& rec, int n, double x, bool showZero) {
  if (FormLine* line = GetListNode(rec.FormLines, n)) PutRealLine(*line, x, showZero);
}

int16_t& PickValueOf(SetupScreenRec& rec, int line) { return rec.PickValues[static_cast<std::size_t>(line - 1)]; }

PickList TextList(int resource) { return std::move(LoadResource(resource).TextList); }

int32_t PositionInList(int resource, const std::string& text) {
  if (text.empty()) return 0;
  PickList items = TextList(resource);
  int32_t position = FindPickItem(text, items, true);
  FreePickList(items);
  return position > 0 ? position : -1;
}

std::string ItemOfList(int resource, int32_t n) {
  if (n <= 0) return "";
  PickList items = TextList(resource);
  std::string text = PickItemText(items, n, "");
  FreePickList(items);
  return text;
}

bool WholeNumberFits(const std::string& text, int32_t lo, int32_t hi) {
  int32_t n = TextToLong(text);
  return n >= lo && n <= hi && std::fabs(TextToReal(text)) < 2147483648.0;
}

void ShowChoice(SetupScreenRec& rec, int n, int16_t list, int32_t position) {
  FormLine* form = GetListNode(rec.FormLines, n);
  if (!form) return;
  PickList items = TextList(list);
  form->Text = position > CountListNodes(items) ? std::to_string(position) : ItemShown(items, position, true);
  FreePickList(items);
  SetPickValue(rec, n, position, false);
}

int32_t LinePickValue(const SetupScreenRec& rec, int n) {
  int pick = FieldOrdinal(rec.FormLines, n, 'L');
  return pick > 0 && pick <= PickFieldLimit ? rec.PickValues[pick - 1] : 0;
}

bool NotEmpty(const SetupScreenRec&, const std::string& text) { return !TrimBoth(text).empty(); }

bool NotZero(const SetupScreenRec&, const std::string& text) { return TextToLong(text) != 0; }

bool PlainFileName(const SetupScreenRec&, const std::string& text) {
  std::string name = TrimBoth(text);
  return name.empty() || IsPlainFileName(name);
}

bool ScriptFileName(const SetupScreenRec& rec, const std::string& text) {
  return PlainFileName(rec, text) && text.find('_') == std::string::npos;
}

namespace {

// The lines of record N of the list Entry describes, its fields in Record.
void LoadLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, const SetupListEntry& entry,
               const SetupRecord& record, int32_t n) {
  int lineNo = 0;
  for (const ScreenLine& line : lines) {
    FormLine* form = GetListNode(rec.FormLines, ++lineNo);
    if (!form) break;
    int offset = FieldOffset(line);
    switch (line.Kind) {
      case LineKind::Name:
        if (!entry.Names) break;
        form->Text = entry.NamedByText ? PickItemText(*entry.Names, n, "") : PickItemName(*entry.Names, n, "");
        break;
      case LineKind::Key:
        if (entry.Names) form->Text = PickItemName(*entry.Names, n, "");
        break;
      case LineKind::Text: form->Text = GetTextField(record, offset); break;
      case LineKind::Real: PutRealLine(*form, GetRealField(record, offset), line.ShowZero); break;
      case LineKind::Percent: PutRealLine(*form, GetRealField(record, offset) * PercentScale, line.ShowZero); break;
      case LineKind::Flag: form->Text = BoolToYN(GetFlagField(record, offset)); break;
      case LineKind::ClearFlag: form->Text = BoolToYN(!GetFlagField(record, offset)); break;
      case LineKind::Shown: break;
      case LineKind::Reference: {
        int32_t number = GetIntegerField(record, NumberFieldKind(line), offset);
        SetupListEntry of = SetupListOf(line.Of);
        form->Text = of.Names ? ItemShown(*of.Names, number, ByText(line, of)) : std::string();
        SetPickValue(rec, lineNo, number, true);
        break;
      }
      case LineKind::Design: {
        int32_t number = GetIntegerField(record, WordKind::Word, offset);
        form->Text = ItemShown(StartupData.FinialDesignNames, number, true);
        SetPickValue(rec, lineNo, number, false);
        break;
      }
      case LineKind::Choice: {
        int32_t value = GetIntegerField(record, NumberFieldKind(line), offset);
        ShowChoice(rec, lineNo, line.TextList, (line.Negated ? -value : value) + line.Shift);
        break;
      }
      case LineKind::SystemChoice: {
        int32_t choice = GetInt16Field(record, offset);
        PickList choices = SystemChoices(line);
        form->Text = ItemShown(choices, choice, true);
        FreePickList(choices);
        SetPickValue(rec, lineNo, choice, false);
        break;
      }
      case LineKind::Links: {
        const ItemLinkList& links = ListAt(record, *entry.Layout, offset);
        form->Text = SubListMark(links);
        int slot = FieldOrdinal(rec.FormLines, lineNo, 'S');
        if (slot > 0 && slot <= SubListLimit) CopyItemLinks(rec.SubLists[slot - 1], links);
        break;
      }
      default: {
        int32_t value = GetIntegerField(record, IntegerKind(line.Kind), offset);
        PutRealLine(*form, value, line.ShowZero);
        break;
      }
    }
  }
}

// The first line refused, or 0.
int CheckLines(const SetupScreenRec& rec, std::span<const ScreenLine> lines) {
  int lineNo = 0;
  for (const ScreenLine& line : lines) {
    ++lineNo;
    if (!LineAcceptable(rec, line, LineText(rec, lineNo))) return lineNo;
  }
  return 0;
}

void StoreLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, const SetupListEntry& entry,
                SetupRecord& record, int32_t n) {
  int lineNo = 0;
  for (const ScreenLine& line : lines) {
    std::string text = LineText(rec, ++lineNo);
    int offset = FieldOffset(line);
    switch (line.Kind) {
      case LineKind::Name:
        if (!entry.Names) break;
        if (entry.NamedByText) {
          SetPickItemText(*entry.Names, n, text);
        } else {
          SetPickItemName(*entry.Names, n, text);
          if (PickListNode* node = GetListNode(*entry.Names, n)) node->Id = n;
        }
        break;
      case LineKind::Key:
        if (entry.Names) SetPickItemName(*entry.Names, n, text);
        break;
      case LineKind::Text:
        // Compared as stored: cut to the field, without trailing blanks (the
        // setup file gives an empty text back as a blank).
        if (line.Reload &&
            TrimTrailing(GetTextField(record, offset)) != TrimTrailing(text.substr(0, static_cast<std::size_t>(line.Size))))
          SetupFile.SetupReloadNeeded = true;
        SetTextField(record, offset, line.Size, text);
        break;
      case LineKind::Real: SetRealField(record, offset, TextToReal(text)); break;
      case LineKind::Percent: SetRealField(record, offset, TextToReal(text) / PercentScale); break;
      case LineKind::Flag: SetFlagField(record, offset, YNToBool(text)); break;
      case LineKind::ClearFlag: SetFlagField(record, offset, !YNToBool(text)); break;
      case LineKind::Shown: break;
      // A name or text that matches no item names none.
      case LineKind::Reference: {
        SetupListEntry of = SetupListOf(line.Of);
        SetIntegerField(record, NumberFieldKind(line), offset, of.Names ? FindItem(text, *of.Names, ByText(line, of)) : 0);
        break;
      }
      case LineKind::Choice: {
        int32_t position = ChoicePosition(line, text);
        if (position > 0 || line.Shift <= 0)
          SetIntegerField(record, NumberFieldKind(line), offset, line.Negated ? -position : position - line.Shift);
        break;
      }
      case LineKind::SystemChoice: {
        PickList choices = SystemChoices(line);
        SetInt16Field(record, offset, FindItem(text, choices, true));
        FreePickList(choices);
        break;
      }
      case LineKind::Design:
        SetIntegerField(record, WordKind::Word, offset, FindItem(text, StartupData.FinialDesignNames, true));
        break;
      case LineKind::Links: {
        int slot = FieldOrdinal(rec.FormLines, lineNo, 'S');
        if (!rec.Restoring && slot > 0 && slot <= SubListLimit)
          CopySubList(ListAt(record, *entry.Layout, offset), rec.SubLists[slot - 1]);
        break;
      }
      default: SetIntegerField(record, IntegerKind(line.Kind), offset, TextToLong(text)); break;
    }
  }
}

}  // namespace

void LoadScreenLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupList list, int32_t n) {
  static const SetupRecord noFields;
  const SetupRecord* fields = FieldsOf(lines, list, n);
  LoadLines(rec, lines, SetupListOf(list), fields ? *fields : noFields, n);
}

int StoreScreenLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupList list, int32_t n) {
  if (int bad = CheckLines(rec, lines)) return bad;
  if (rec.CheckOnly) return 0;
  SetupRecord noFields;
  SetupRecord* fields = FieldsOf(lines, list, n);
  StoreLines(rec, lines, SetupListOf(list), fields ? *fields : noFields, n);
  return 0;
}

void LoadRecordLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, const SetupRecord& record,
                     const RecordLayout& layout) {
  LoadLines(rec, lines, {nullptr, nullptr, &layout, false}, record, 0);
}

int StoreRecordLines(SetupScreenRec& rec, std::span<const ScreenLine> lines, SetupRecord& record,
                     const RecordLayout& layout) {
  if (int bad = CheckLines(rec, lines)) return bad;
  if (!rec.CheckOnly) StoreLines(rec, lines, {nullptr, nullptr, &layout, false}, record, 0);
  return 0;
}

}  // namespace kelvor
