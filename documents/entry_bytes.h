#pragma once
// A parts-list entry as the documents read it: its 390-byte record, with the
// fields taken by their byte positions (counted from 0), as the template
// fields, the part lines and the glass texts name them.
#include <array>
#include <cstdint>
#include <string>

#include "calc/partslist/parts_list_entry.h"

namespace kelvor {

struct EntryBytes {
  std::array<uint8_t, PartsListEntryBytes> Bytes{};
  EntryBytes() = default;
  explicit EntryBytes(const PartsListEntry& entry) : Bytes(EncodeBDRecord(entry)) {}
  uint8_t Byte(int at) const;
  int16_t Word(int at) const;
  int32_t Long(int at) const;
  double Real(int at) const;
  // The counted text of at most 30 characters at At (the note of a piece).
  std::string Note(int at) const;
};

// Positions used by the documents.
constexpr int EntryKindAt = 4;
constexpr int EntryQuantityAt = 5;
constexpr int EntryGlassCountAt = 11;  // glass: the pane's side count word
constexpr int EntryHoleBlocksAt = 13;
constexpr int EntryEndTypeAt = 17;
constexpr int EntryLengthPerPieceAt = 39;
constexpr int EntryCostAt = 45;
constexpr int EntryPositionAt = 75;  // glass: minus the unit number
constexpr int EntrySequenceAt = 79;
constexpr int EntryStockItemAt = 81;
constexpr int EntryWidthHeightAt = 83;  // cut pieces: 1 a width piece, 2 a height piece; glass: the pane byte
constexpr int EntrySecondLengthAt = 85;
constexpr int EntryCutLengthAt = 91;
constexpr int EntryFirstAngleAt = 109;
constexpr int EntrySecondAngleAt = 115;
constexpr int EntryFirstEndCutAt = 169;
constexpr int EntrySecondEndCutAt = 170;
constexpr int EntryNoteAt = 173;
constexpr int EntryHoleBlockAt = 204;  // block i (1 or 2) at 204 + 93 (i - 1)
constexpr int EntryHoleBlockSize = 93;
// Glass entries.
constexpr int GlassUnitTypeAt = 84;
constexpr int GlassInnerTypeAt = 86;
constexpr int GlassInnerPatternAt = 88;
constexpr int GlassOuterTypeAt = 90;
constexpr int GlassOuterPatternAt = 92;
constexpr int GlassStyleAt = 94;
constexpr int GlassSpacerAt = 96;
constexpr int GlassShapeAt = 98;    // 1 oblique, 2 shaped
constexpr int GlassObscureAt = 99;  // 1 obscure glass

// The cut details that keep pieces apart, in the order the cutting lines
// append them.
constexpr std::array<int, 7> EntryCutDetailsAt = {85, 97, 121, 127, 103, 133, 139};

}  // namespace kelvor
