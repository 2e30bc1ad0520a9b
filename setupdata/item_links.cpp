/*
 * Turns lists of item links into the comma-separated words of the setup file and back, and keeps
 * each list's memory charge in step with its links and notes. Reading runs from ReadItem to
 * DecodeSLI, which splits a word into an element part and a list of fields known only by position;
 * writing runs from WriteItem through ItemLines to EncodeSLI, which uses the same positions. A
 * list's Charge is what was taken from the shared heap accounting for it, so code that adds or
 * drops links or notes must adjust both. Reading also advances SetupFile.ItemLinkCounter, which
 * numbers the links in the order they are read.
 */
#include "setupdata/item_links.h"

#include <algorithm>
#include <utility>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"

namespace kelvor {

// The charge moves with the links: the source is left at 0, so its destructor does not give the
// same amount back again.
ItemLinkList::ItemLinkList(ItemLinkList&& other) noexcept
    : Links(std::move(other.Links)), Charge(std::exchange(other.Charge, 0)) {
  other.Links.clear();
}

ItemLinkList& ItemLinkList::operator=(ItemLinkList&& other) noexcept {
  // Moving a list onto itself would otherwise release its charge and then clear its own links.
  if (this != &other) {
    ReleaseCharge(Charge);
    Links = std::move(other.Links);
    other.Links.clear();
    Charge = std::exchange(other.Charge, 0);
  }
  return *this;
}

ItemLinkList::~ItemLinkList() { ReleaseCharge(Charge); }

namespace {

// Field positions of the field list that the reader converts.
enum FieldPosition {
  // The positions are the file format: a changed number would make existing files read into the
  // wrong members. Positions 30, 31 and 33 to 45 have no member; they are written empty and
  // ignored on reading.
  PosLengthFrom = 1,
  PosLengthTo = 2,
  PosEndAllowance1 = 3,
  PosFixedLength = 4,
  PosLengthFactor = 5,
  PosPivot1 = 6,
  PosPivot2 = 7,
  PosFirstFinish = 8,
  PosEndCut1 = 9,
  PosEndCut2 = 10,
  PosEndAllowance2 = 11,
  PosCount = 12,
  PosNote = 13,
  PosFurtherFinishes = 14,  // to 24
  PosAngleFrom = 25,
  PosAngleTo = 26,
  PosSwitchA = 27,
  PosOptionCode = 28,
  PosNumberCode = 29,
  PosSwitchB = 32,
  PosMainFields = 46,
  PosExtraFlagA = 47,
  PosExtraValueA = 53,
  PosExtraValueB = 54,
  PosExtraValueC = 55,
  PosExtraFlagB = 56,
  PosExtraFlagC = 57,
  // The empty field between two extra-piece entries. After it the position returns to 47, so each
  // entry uses 47 to 61.
  PosNextEntry = 62,
};

// Out-of-range numbers stop at the limit instead of wrapping: 40000 becomes 32767, not -25536.
int16_t ToInt16(int32_t n) { return static_cast<int16_t>(std::clamp<int32_t>(n, INT16_MIN, INT16_MAX)); }
uint8_t ToByte(int32_t n) { return static_cast<uint8_t>(std::clamp<int32_t>(n, 0, 255)); }

// A number of the field list: the empty text for 0.
std::string NumberField(int32_t n) { return n == 0 ? std::string() : std::to_string(n); }
std::string RealField(double x, int decimals) { return RealToTextOrEmpty(x, 0, decimals); }

// With the tolerance the range runs from 0.899 to 1.101, both ends excluded: 1.05 counts as the
// default, 1.2 and 0 do not.
bool FactorIsDefault(double factor) { return factor > 0.9 - 0.001 && factor < 1.1 + 0.001; }

bool ExtraInUse(const ExtraPiece& e) {
  return e.ExtraFlagA || e.ExtraFlagB || e.ExtraFlagC || e.ExtraValueA != 0 || e.ExtraValueB != 0 ||
         e.ExtraValueC != 0;
}

// A note that is present but empty is written as no note, although the memory charge goes by
// presence alone.
bool HasNote(const ItemLink& link) { return link.Note.has_value() && !link.Note->empty(); }

// Decides whether EncodeSLI may leave out the field list. A member written by MainField or
// ExtraField must be tested here too, or its value is lost when it is the only one set. Multiplier
// and piece length are absent because they belong to the element part.
bool FieldsAreDefault(const ItemLink& link) {
  ItemLink plain;
  bool finishesClear = std::all_of(link.Finishes.begin(), link.Finishes.end(), [](uint8_t f) { return f == 0; });
  return link.LengthFrom == plain.LengthFrom && link.LengthTo == plain.LengthTo &&
         link.EndAllowance1 == 0 && link.EndAllowance2 == 0 && link.Count == 0 && link.FixedLength == 0 &&
         FactorIsDefault(link.LengthFactor) && link.Pivot1 == 0 && link.Pivot2 == 0 && finishesClear &&
         link.EndCut1 == 0 && link.EndCut2 == 0 && !HasNote(link) && link.AngleFrom == plain.AngleFrom &&
         link.AngleTo == plain.AngleTo && !link.SwitchA && !link.SwitchB && link.OptionCode == 0 &&
         link.NumberCode == 0 && !HasLinkExtras(link);
}

// The field of position Pos (1 to 46) of the field list.
std::string MainField(const ItemLink& link, int pos) {
  switch (pos) {
    case PosLengthFrom: return NumberField(link.LengthFrom);
    case PosLengthTo: return NumberField(link.LengthTo);
    case PosEndAllowance1: return RealField(link.EndAllowance1, 1);
    case PosFixedLength: return NumberField(link.FixedLength);
    case PosLengthFactor: return RealField(link.LengthFactor, 6);
    case PosPivot1: return NumberField(link.Pivot1);
    case PosPivot2: return NumberField(link.Pivot2);
    case PosFirstFinish: return NumberField(link.Finishes[0]);
    case PosEndCut1: return EndCutText(link.EndCut1);
    case PosEndCut2: return EndCutText(link.EndCut2);
    case PosEndAllowance2: return RealField(link.EndAllowance2, 1);
    case PosCount: return NumberField(link.Count);
    case PosNote: return HasNote(link) ? PackWord(link.Note->str(), 0, ' ') : std::string();
    case PosAngleFrom: return NumberField(link.AngleFrom);
    case PosAngleTo: return NumberField(link.AngleTo);
    case PosSwitchA: return BoolToYN(link.SwitchA);
    case PosOptionCode: return NumberField(link.OptionCode);
    case PosNumberCode: return NumberField(link.NumberCode);
    case PosSwitchB: return BoolToYN(link.SwitchB);
    default:
      // Finishes[0] has its own position, so 14 gives Finishes[1] and 24 gives Finishes[11].
      if (pos >= PosFurtherFinishes && pos < PosFurtherFinishes + 11)
        return NumberField(link.Finishes[static_cast<std::size_t>(pos - PosFurtherFinishes + 1)]);
      // A position without a member still yields an empty field, which keeps the later fields at
      // their places.
      return std::string();
  }
}

// The field of position Pos (47 to 61) of an extra-piece entry.
std::string ExtraField(const ExtraPiece& e, int pos) {
  switch (pos) {
    case PosExtraFlagA: return BoolToYN(e.ExtraFlagA);
    case PosExtraValueA: return NumberField(e.ExtraValueA);
    case PosExtraValueB: return NumberField(e.ExtraValueB);
    case PosExtraValueC: return NumberField(e.ExtraValueC);
    case PosExtraFlagB: return BoolToYN(e.ExtraFlagB);
    case PosExtraFlagC: return BoolToYN(e.ExtraFlagC);
    // Positions 48 to 52 are written as "0" and 58 to 61 as empty; ReadField stores neither.
    default: return pos <= 52 ? std::string("0") : std::string();
  }
}

void ReadField(ItemLink& link, ExtraPiece& extra, int pos, const std::string& field) {
  switch (pos) {
    case PosLengthFrom: link.LengthFrom = TextToLong(field); break;
    case PosLengthTo: link.LengthTo = TextToLong(field); break;
    case PosEndAllowance1: link.EndAllowance1 = TextToReal(field); break;
    case PosFixedLength: link.FixedLength = TextToLong(field); break;
    case PosLengthFactor: {
      // A factor near 1 is taken as exactly 1.
      double factor = TextToReal(field);
      if (!FactorIsDefault(factor)) link.LengthFactor = factor;
      break;
    }
    case PosPivot1: link.Pivot1 = ToByte(TextToLong(field)); break;
    case PosPivot2: link.Pivot2 = ToByte(TextToLong(field)); break;
    case PosFirstFinish: link.Finishes[0] = ToByte(TextToLong(field)); break;
    case PosEndCut1: link.EndCut1 = EndCutCode(field); break;
    case PosEndCut2: link.EndCut2 = EndCutCode(field); break;
    case PosEndAllowance2: link.EndAllowance2 = TextToReal(field); break;
    case PosCount: link.Count = ToInt16(TextToLong(field)); break;
    case PosNote:
      if (!field.empty()) link.Note = CountedText<30>(field);
      break;
    case PosAngleFrom: link.AngleFrom = TextToLong(field); break;
    case PosAngleTo:
      link.AngleTo = TextToLong(field);
      // Relies on position 25 having been read just before. Angles 0 and 0 become the range 0 to
      // 180, while 90 and 0 stay as they are.
      if (link.AngleTo == 0 && link.AngleFrom == 0) link.AngleTo = 180;
      break;
    case PosSwitchA: link.SwitchA = YNToBool(field); break;
    case PosOptionCode: link.OptionCode = ToByte(TextToLong(field)); break;
    case PosNumberCode: link.NumberCode = ToByte(TextToLong(field)); break;
    case PosSwitchB: link.SwitchB = YNToBool(field); break;
    case PosExtraFlagA: extra.ExtraFlagA = YNToBool(field); break;
    case PosExtraValueA: extra.ExtraValueA = TextToLong(field); break;
    case PosExtraValueB: extra.ExtraValueB = TextToLong(field); break;
    case PosExtraValueC: extra.ExtraValueC = TextToLong(field); break;
    case PosExtraFlagB: extra.ExtraFlagB = YNToBool(field); break;
    case PosExtraFlagC: extra.ExtraFlagC = YNToBool(field); break;
    default:
      if (pos >= PosFurtherFinishes && pos < PosFurtherFinishes + 11)
        link.Finishes[static_cast<std::size_t>(pos - PosFurtherFinishes + 1)] = ToByte(TextToLong(field));
      break;
  }
}

// Walks the comma-terminated fields of a field list by position; a text
// after the last comma is no field. Fields beyond the second extra-piece
// entry are skipped.
void ReadFieldList(ItemLink& link, const std::string& fields) {
  int pos = 1;
  std::size_t entry = 0;
  std::size_t start = 0;
  for (std::size_t comma = fields.find(','); comma != std::string::npos; comma = fields.find(',', start)) {
    // Empty fields are kept, since only their count tells the position: ",,5," sets EndAllowance1
    // to 5.
    std::string field = fields.substr(start, comma - start);
    start = comma + 1;
    // Positions up to 46 are passed the first extra entry as well, but ReadField leaves it
    // untouched for them.
    if (entry < link.Extras.size()) ReadField(link, link.Extras[entry], pos, field);
    if (pos == PosNextEntry) {
      ++entry;
      pos = PosExtraFlagA;
    } else {
      ++pos;
    }
  }
}

// The element part: "M*E" a multiplier, "P<E" and "P>E" a piece length
// rounded up or down, else the element alone.
void ReadElementPart(ItemLink& link, const std::string& part) {
  // The marks are tried in this order and only one is used. "3*-7" gives multiplier 3 and element
  // -7; "6000<12" gives piece length 6000, rounded up, and element 12. What the part does not
  // mention keeps the value set by ClearItemLink.
  std::size_t mark = part.find('*');
  if (mark != std::string::npos) {
    link.Multiplier = ToInt16(TextToLong(part.substr(0, mark)));
  } else if ((mark = part.find('<')) != std::string::npos) {
    link.RoundUp = true;
    link.PieceLength = ToInt16(TextToLong(part.substr(0, mark)));
  } else if ((mark = part.find('>')) != std::string::npos) {
    link.PieceLength = ToInt16(TextToLong(part.substr(0, mark)));
  }
  // Each failed search sets mark to npos again, so npos here means that none of the three marks
  // was found.
  link.Element = ToInt16(TextToLong(mark == std::string::npos ? part : part.substr(mark + 1)));
}

// A note costs the same whatever its length, so only gaining or losing one changes the charge.
void ChargeNote(ItemLinkList& list) {
  ChargeSafe(ItemLinkNoteBytes);
  list.Charge += ItemLinkNoteBytes;
}

void ReleaseNote(ItemLinkList& list) {
  // Capped at what the list still holds, so that Charge cannot fall below 0 nor more be given back
  // than the list took.
  int64_t released = std::min(ItemLinkNoteBytes, list.Charge);
  list.Charge -= released;
  ReleaseCharge(released);
}

}  // namespace

// This also drops the note without touching any charge, so a link inside a charged list needs its
// note released first.
void ClearItemLink(ItemLink& link) {
  link = ItemLink{};
  link.Element = 0;
}

bool HasLinkExtras(const ItemLink& link) { return !LinkExtrasDone(link, 0); }

// N is the index, from 0, of the first entry looked at. A negative N counts as 0, and an N past
// the last entry answers true.
bool LinkExtrasDone(const ItemLink& link, int n) {
  for (std::size_t k = static_cast<std::size_t>(std::max(n, 0)); k < link.Extras.size(); ++k)
    if (ExtraInUse(link.Extras[k])) return false;
  return true;
}

// Reverses EndCutText: the letters stand for codes 1 to 4, and other codes are plain numbers, so 7
// is written "7" and read as 7. Only the first character is compared, and only in upper case.
// Negative numbers end as 0 and those above 255 as 255.
uint8_t EndCutCode(const std::string& word) {
  if (word.empty()) return 0;
  int32_t number = TextToLong(word);
  if (number >= 0) {
    switch (word[0]) {
      case 'N': return 1;
      case 'M': return 2;
      case 'S': return 3;
      case 'V': return 4;
      default: break;
    }
  }
  return ToByte(number);
}

std::string EndCutText(uint8_t code) {
  switch (code) {
    case 0: return std::string();
    case 1: return "N";
    case 2: return "M";
    case 3: return "S";
    case 4: return "V";
    default: return std::to_string(code);
  }
}

// Gives a visible "0" where EndCutText gives an empty text; EndCutCode reads both as 0.
std::string EndCutWord(uint8_t code) { return code == 0 ? std::string("0") : EndCutText(code); }

std::string EncodeSLI(const ItemLink& link) {
  std::string text;
  // A multiplier other than 1 takes precedence and the piece length is then not written, as the
  // element part has room for one mark only.
  if (link.Multiplier != 1)
    text = std::to_string(link.Multiplier) + "*";
  else if (link.PieceLength != 0)
    text = std::to_string(link.PieceLength) + (link.RoundUp ? "<" : ">");
  text += std::to_string(link.Element);
  if (!FieldsAreDefault(link)) {
    text += ',';
    for (int pos = 1; pos <= PosMainFields; ++pos) text += MainField(link, pos) + ",";
    // Stops after the last entry in use. An unused entry before a used one is still written, to
    // hold its place.
    for (std::size_t k = 0; k < link.Extras.size() && !LinkExtrasDone(link, static_cast<int>(k)); ++k) {
      // The previous entry already ended with a comma, so this one forms the empty field at
      // position 62.
      if (k > 0) text += ',';
      for (int pos = PosExtraFlagA; pos < PosNextEntry; ++pos) text += ExtraField(link.Extras[k], pos) + ",";
    }
  }
  // Adds up to five blanks: a text of 2 characters gets 3, one of 5 gets none. They count towards
  // the line length in ItemLines.
  text.append((text.size() + 1) % 6, ' ');
  return text;
}

void DecodeSLI(const std::string& line, int word, ItemLink& link, bool& continued, const ItemLinkLimits& limits) {
  std::string w = GetWord(line, word + 1);
  // On CONT the link and the counter stay untouched; the caller must read the next line and ask
  // again from word 0. Word counts from 0 here, GetWord from 1.
  continued = w == "CONT";
  if (continued) return;
  ClearItemLink(link);
  link.LinkNumber = ToInt16(++SetupFile.ItemLinkCounter);
  std::size_t comma = w.find(',');
  if (comma != std::string::npos) ReadFieldList(link, w.substr(comma + 1));
  ReadElementPart(link, w.substr(0, comma));
  if (link.Element == 0) FatalError("Zero element in DecodeSLI", w, 0);
  // Positive elements are checked against the stock items, negative ones against the stock groups:
  // with 40 groups, -40 passes and -41 is fatal.
  if (link.Element > limits.StockItems || -link.Element > limits.StockGroups)
    FatalError("Out of Range Element in DecodeSLI", w, link.Element);
}

void ReadItem(SetupReader& in, const std::string& line, int& lineCount, ItemLinkList& list,
              const ItemLinkLimits& limits) {
  // The old links go first, so a count of 0 leaves an empty list. It also zeroes Charge, which is
  // assigned rather than added to below.
  FreeItemLinks(list);
  lineCount = 1;
  // A negative count is read as an empty list.
  int32_t n = std::max<int32_t>(TextToLong(GetWord(line, 1)), 0);
  if (n == 0) return;
  if (!ChargeBlock(ItemLinkBytes, n)) FatalError("Out of memory in ReadItem", "", 0);
  list.Charge = ItemLinkBytes * n;
  std::string current = line;
  // The first link is the third word after "SLI.", otherwise the second. Continuation lines have
  // no count, so there W restarts at 0.
  int w = GetWord(current, 2) == "SLI." ? 2 : 1;
  for (int32_t i = 0; i < n; ++i) {
    ItemLink link;
    bool continued = true;
    // Repeats for the same link until a real word is found, so CONT does not use up one of the N
    // links.
    while (continued) {
      DecodeSLI(current, w, link, continued, limits);
      ++w;
      if (continued) {
        current = ReadSetupLine(in);
        ++lineCount;
        w = 0;
      }
    }
    // The block charge above covers the links alone; notes are charged as they turn up.
    if (link.Note) ChargeNote(list);
    list.Links.push_back(std::move(link));
  }
}

std::vector<std::string> ItemLines(const ItemLinkList& list) {
  std::vector<std::string> lines;
  std::string prefix = PackIntWord(static_cast<int32_t>(list.Links.size()), 5) + " SLI. ";
  std::string body;
  for (const ItemLink& link : list.Links) {
    std::string text = EncodeSLI(link);
    bool lineStart = body.empty() && !lines.empty();
    // Links are never split: one that does not fit starts a new line, and one longer than the
    // limit gets a line to itself. The limit is compared with the links' text only, without the
    // count prefix and " CONT".
    if (!lineStart && !body.empty() && body.size() + 1 + text.size() > SLILineLimit) {
      lines.push_back((lines.empty() ? prefix : std::string()) + body + " CONT");
      body.clear();
      lineStart = true;
    }
    body += (lineStart ? "" : " ") + text;
  }
  // The last line is added even without links, so an empty list still writes its count of 0, which
  // ReadItem takes as one line.
  lines.push_back((lines.empty() ? prefix : std::string()) + body);
  return lines;
}

void WriteItem(SetupWriter& out, const ItemLinkList& list) {
  for (const std::string& line : ItemLines(list)) WriteSetupLine(out, line);
}

void CopyItemLinks(ItemLinkList& target, const ItemLinkList& source) {
  // Target and source must be different lists, since freeing the target would empty the source
  // before it is copied.
  FreeItemLinks(target);
  for (const ItemLink& link : source.Links) {
    ChargeSafe(ItemLinkBytes);
    target.Charge += ItemLinkBytes;
    if (link.Note) ChargeNote(target);
    target.Links.push_back(link);
  }
}

void CopyItemLinksInPlace(ItemLinkList& target, const ItemLinkList& source) {
  // Stops at the shorter list: no link is added or removed, and surplus target links keep their
  // contents.
  for (std::size_t i = 0; i < source.Links.size() && i < target.Links.size(); ++i) {
    ItemLink& to = target.Links[i];
    const ItemLink& from = source.Links[i];
    // The charge is settled before the assignment, while the target still shows whether it had a
    // note.
    if (from.Note && !to.Note) ChargeNote(target);
    if (!from.Note && to.Note) ReleaseNote(target);
    to = from;
  }
}

void FreeItemLinks(ItemLinkList& list) {
  ReleaseCharge(list.Charge);
  // Zeroed so that the destructor or a second call releases nothing more; the list can be filled
  // again.
  list.Charge = 0;
  list.Links.clear();
}

ItemLink& AppendItemLink(ItemLinkList& list, const ItemLink& link) {
  ChargeSafe(ItemLinkBytes);
  list.Charge += ItemLinkBytes;
  if (link.Note) ChargeNote(list);
  list.Links.push_back(link);
  // The reference holds only until the list next grows or loses a link, as either may move the
  // elements.
  return list.Links.back();
}

void DeleteItemLink(ItemLinkList& list, int n) {
  // N counts from 1; a number outside the list changes nothing.
  if (n < 1 || n > static_cast<int>(list.Links.size())) return;
  auto it = list.Links.begin() + (n - 1);
  // Must come before the erase, which destroys the note this test looks at.
  if (it->Note) ReleaseNote(list);
  int64_t released = std::min(ItemLinkBytes, list.Charge);
  list.Charge -= released;
  ReleaseCharge(released);
  list.Links.erase(it);
}

// The link must belong to the list given, because the note is charged to that list. Replacing one
// text by another leaves the charge alone, and an empty text removes the note.
void SetItemLinkNote(ItemLinkList& list, ItemLink& link, const std::string& text) {
  if (text.empty()) {
    if (link.Note) ReleaseNote(list);
    link.Note.reset();
    return;
  }
  if (!link.Note) ChargeNote(list);
  link.Note = text;
}

}  // namespace kelvor
