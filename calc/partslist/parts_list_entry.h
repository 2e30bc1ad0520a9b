#pragma once
// One entry of the parts list: a stock item, a stock-group placeholder or a
// glass pane with its quantity, lengths, end cuts, holes, labour and prices.
// In memory it is a plain record; in the parts-list scratch file it is one
// record of 390 bytes, written and read field by field by the codec below.
#include <array>
#include <cstdint>

#include "foundation/counted_text.h"

namespace kelvor {

constexpr int PartsListEntryBytes = 390;
// The hole values one hole block holds.
constexpr int MaxHoleValues = 19;

// Entry kinds.
constexpr uint8_t EntryStockItem = 1;  // a stock item or a stock-group placeholder
constexpr uint8_t EntryGlassPane = 2;

// The machining holes of a piece for one hole set of its item link. The
// first value is the distance of the first hole from the start of the piece,
// each further one the distance from the previous hole.
struct HoleBlock {
  double EndDeduction1 = 0;
  double EndDeduction2 = 0;
  uint8_t FirstPiece = 0;
  uint8_t LastPiece = 0;
  uint8_t Joined = 0;
  int16_t Count = 0;
  std::array<int32_t, MaxHoleValues> Values{};
  bool operator==(const HoleBlock&) const = default;
};

// The detail of a stock-item entry.
struct StockDetail {
  int16_t Reference = 0;  // the caller's component reference
  double Girth = 0;
  double CutLength = 0;
  double Extra5 = 0;
  double Extra6 = 0;
  double EndAngle1 = 0;
  double EndAngle2 = 0;
  double Extra1 = 0;
  double Extra2 = 0;
  double Extra3 = 0;
  double Extra4 = 0;
  double EndDeduction1 = 0;  // the allowance at end 1, with a joined piece's offset in its run
  double EndDeduction2 = 0;
  uint8_t AreaPriced = 0;  // the second length is an area
  uint8_t FirstPiece = 0;  // the piece begins its run
  uint8_t LastPiece = 0;   // the piece ends its run
  uint8_t Joined = 0;      // 1 unless the piece is both first and last
  int32_t Size1 = 0;
  int32_t Size2 = 0;
  uint8_t EndCode1 = 0;
  uint8_t EndCode2 = 0;
  CountedText<30> Note;
  bool operator==(const StockDetail&) const = default;
};

// The detail of a glass entry. Words are the seven glazing words as the glass
// put received them: unit type, glass type, a word, glass type, a word, the
// second surcharge index and the treatment index.
struct GlassDetail {
  uint8_t Present = 0;  // pricing skips a pane whose flag is 0
  std::array<int16_t, 7> Words{};
  uint8_t ShapeClass = 0;  // 0 rectangle, 1 other four-sided pane, 2 any other pane
  uint8_t SizeClass = 0;
  double Dimension = 0;
  std::array<double, 6> Sides{};
  std::array<double, 6> Angles{};
  int16_t GlassType = 0;  // the price-list row; negative when none was found
  int16_t Band = 0;       // the price band within it, 0 when none
  double OwnArea = 0;        // square metres
  double EnclosingArea = 0;  // square metres
  double ChargeableArea = 0;  // before the glass type's minimum
  double Perimeter = 0;       // mm
  bool operator==(const GlassDetail&) const = default;
};

// The entry. A stock-item entry uses Stock and Holes, a glass entry Glass;
// the codec writes the variant of the entry's kind.
struct PartsListEntry {
  uint8_t Kind = 0;
  int32_t Quantity = 0;
  int16_t Finish = 0;
  int16_t ShapeCode = 0;       // glass: 2 a rectangle, else the side count
  int16_t HoleBlockCount = 0;  // stock items: 0, 1 or 2
  int16_t AnalysisCode = 0;
  uint8_t FlagByte = 0;
  uint8_t LengthGrouped = 0;  // the cut length was trimmed to an equal cut of the item
  uint8_t LengthChecked = 0;
  uint8_t Excluded = 0;  // neither priced nor totalled
  double Labour = 0;
  double SecondLength = 0;  // after pricing the priced quantity
  double WastageQuantity = 0;
  double PartValue1 = 0;
  double WastageValue1 = 0;
  double PartValue2 = 0;
  double WastageValue2 = 0;
  int16_t Component = 0;
  int16_t LinkNumber = 0;
  int16_t Sequence = 0;
  int16_t StockItem = 0;  // > 0 an item, < 0 minus a stock group, 0 an optimised placeholder
  StockDetail Stock;
  GlassDetail Glass;
  std::array<HoleBlock, 2> Holes;
  bool operator==(const PartsListEntry&) const = default;
};

// What an entry takes from the heap.
int64_t NodeHeapBytes(const PartsListEntry& entry);

// The 390 bytes of an entry: the link (written 0), the fields at their
// offsets, the variant of its kind, every byte not used 0.
std::array<uint8_t, PartsListEntryBytes> EncodeBDRecord(const PartsListEntry& entry);
// The entry of 390 bytes; the link is ignored. A glass entry has no holes.
PartsListEntry DecodeBDRecord(const uint8_t* bytes);

}  // namespace kelvor
