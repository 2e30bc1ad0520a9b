#pragma once
// Item links: a setup record's links to the stock items (or stock groups) a
// component consumes, with their quantity and cut-length rules, and the
// "SLI." line in which the setup file holds one record's list of links.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/counted_text.h"
#include "setupdata/setup_file.h"

namespace kelvor {

// What one link and one note take from the heap.
constexpr int64_t ItemLinkBytes = 107;
constexpr int64_t ItemLinkNoteBytes = 31;
// A "SLI." line (without its count and marker) is continued on a new line
// before it would grow beyond this many characters.
constexpr std::size_t SLILineLimit = 230;

// An extra-piece entry; in use when a flag is set or a value is not 0.
struct ExtraPiece {
  bool ExtraFlagA = false;
  bool ExtraFlagB = false;
  bool ExtraFlagC = false;
  int32_t ExtraValueA = 0;
  int32_t ExtraValueB = 0;
  int32_t ExtraValueC = 0;
  bool operator==(const ExtraPiece&) const = default;
};

struct ItemLink {
  std::optional<CountedText<30>> Note;  // none: the link has no note
  int32_t FixedLength = 0;
  int32_t AngleFrom = 0;
  int32_t AngleTo = 180;
  int32_t LengthFrom = 0;
  int32_t LengthTo = 99999;
  double LengthFactor = 1;
  double EndAllowance1 = 0;
  double EndAllowance2 = 0;
  uint8_t Pivot1 = 0;
  uint8_t Pivot2 = 0;
  std::array<uint8_t, 12> Finishes{};  // the finish the link is for, then eleven more
  uint8_t OptionCode = 0;
  uint8_t NumberCode = 0;
  int16_t Multiplier = 1;
  int16_t LinkNumber = 0;
  int16_t Count = 0;
  int16_t PieceLength = 0;
  int16_t Element = 0;  // stock item number, or minus the stock group number
  bool SwitchB = false;
  bool SwitchA = false;
  bool RoundUp = false;
  uint8_t EndCut1 = 0;
  uint8_t EndCut2 = 0;
  std::array<ExtraPiece, 2> Extras{};
  bool operator==(const ItemLink&) const = default;
};

// One record's list of links, in chain order. Charge is what the list holds
// in the heap budget: 107 bytes a link and 31 a note.
struct ItemLinkList {
  std::vector<ItemLink> Links;
  int64_t Charge = 0;

  ItemLinkList() = default;
  ItemLinkList(const ItemLinkList&) = delete;
  ItemLinkList& operator=(const ItemLinkList&) = delete;
  ItemLinkList(ItemLinkList&& other) noexcept;
  ItemLinkList& operator=(ItemLinkList&& other) noexcept;
  ~ItemLinkList();
};

// The numbers an element is checked against while links are read.
struct ItemLinkLimits {
  int32_t StockItems = 0;
  int32_t StockGroups = 0;
};

void ClearItemLink(ItemLink& link);  // every field its default, Element 0
bool HasLinkExtras(const ItemLink& link);
bool LinkExtrasDone(const ItemLink& link, int n);  // no entry after entry N is in use

// End-cut codes: "" 0, "N" "M" "S" "V" 1 to 4, other codes as numbers.
uint8_t EndCutCode(const std::string& word);
std::string EndCutText(uint8_t code);
// The end-cut word of a blank-separated line: "0" for no cut, since an empty
// word there would vanish and move every later word of the line.
std::string EndCutWord(uint8_t code);

// The link text: prefix, element, field list, then its pad blanks.
std::string EncodeSLI(const ItemLink& link);
// Decodes word Word + 1 of Line into Link, or sets Continued when that word
// is "CONT". Element 0 and an element outside Limits are fatal.
void DecodeSLI(const std::string& line, int word, ItemLink& link, bool& continued, const ItemLinkLimits& limits);

// Parses the "SLI." line already read into Line, reading its continuation
// lines from In; LineCount is the number of lines taken, List the links.
void ReadItem(SetupReader& in, const std::string& line, int& lineCount, ItemLinkList& list,
              const ItemLinkLimits& limits);
void WriteItem(SetupWriter& out, const ItemLinkList& list);
// The lines WriteItem writes.
std::vector<std::string> ItemLines(const ItemLinkList& list);

// Target := a copy of Source, every note its own.
void CopyItemLinks(ItemLinkList& target, const ItemLinkList& source);
// Source's links copied over Target's first links one for one; Target must
// hold at least as many links.
void CopyItemLinksInPlace(ItemLinkList& target, const ItemLinkList& source);
void FreeItemLinks(ItemLinkList& list);
// A link appended to List (charged with its note); the new last link.
ItemLink& AppendItemLink(ItemLinkList& list, const ItemLink& link);
// Link N (from 1) removed with its note; nothing when there is no link N.
void DeleteItemLink(ItemLinkList& list, int n);
// Link's note := Text (cut to 30), or no note for the empty text; the note's
// memory taken from or given back to List.
void SetItemLinkNote(ItemLinkList& list, ItemLink& link, const std::string& text);

}  // namespace kelvor
