#pragma once
// The records of the shape file KELVOR.SHP, a read-only record file: index
// nodes and 130-byte shape records, each numbered in units of its own size.
//
// Tree 4 (root holder record 4) maps a shape number as text ("-3") to the
// number of size parameters the shape asks (0 .. 5). Tree 3 (holder record
// 3) maps a shape key, six 16-bit little-endian words (the shape number and
// size parameters 1 .. 5: a digit 0 .. 9, -1 for any value, 0 when not
// asked) held as 12 characters, to the number of the shape's first record.
// A shape runs from that record up to and including the first record whose
// last-record flag is set.
//
// A side record gives one plan side (or, with a bow flag, a bow of sides); a
// ridge-definition record is followed by its term records, and the first
// record after them that is no term record ends the definition.
#include <array>
#include <cstdint>
#include <string>

#include "model/structures.h"

namespace kelvor {

constexpr int ShapeRecordSize = 130;
constexpr int32_t ShapeKeyTree = 3;
constexpr int32_t ShapeCountTree = 4;
constexpr int ShapeParameters = 5;

// The fields of a shape record, at these offsets.
struct ShapeRecord {
  SlotFlags StructureCode{};                              // 0
  std::array<SlotFlags, DimensionSelections> Selections{};  // arrays 1-8 at 5, 11 at 45, 12 at 50, 9 at 55, 10 at 60
  SlotFlags BowA{};  // 65: the slot flags of the size parameter that counts a full bow's sides
  SlotFlags BowB{};  // 70: a bow whose first side is a half (it starts the side)
  SlotFlags BowC{};  // 75: a bow whose last side is a half (it ends the side)
  uint8_t Last = 0;            // 80
  uint8_t SideRecord = 0;      // 81
  uint8_t RidgeDefRecord = 0;  // 82
  uint8_t FirstAcrossTerm = 0;   // 83
  uint8_t SecondAcrossTerm = 0;  // 84
  uint8_t FirstAlongTerm = 0;    // 85
  uint8_t SecondAlongTerm = 0;   // 86
  uint8_t Always = 0;   // 87
  uint8_t Variant = 0;  // 88
  // 89: segment default, blank, raked side, rake direction.
  std::array<uint8_t, 4> SideFlags{};
  double BaseHeight = 0;   // 93
  double Height = 0;       // 99
  double Divisor = 0;      // 105
  double Length = 0;       // 111
  double StoredAngle = 0;  // 117: the inside corner angle; the plan angle is 360 less it
  uint8_t TermKind = 0;    // 123
  int16_t TermNumber = 0;  // 124
  int16_t FirstSide = 0;   // 126: the roof-shape sides a ridge definition lies between
  int16_t SecondSide = 0;  // 128
};

// The 130 bytes of a record; a real that the six-byte form cannot hold makes
// Put false (the bytes are then not all written).
bool PutShapeRecord(uint8_t* bytes, const ShapeRecord& record);
ShapeRecord GetShapeRecord(const uint8_t* bytes);

// The tree-3 key of a shape number and its five size parameters.
std::string MakeShapeKey(int16_t number, const std::array<int16_t, ShapeParameters>& parameters);
// Word I of a key (0 the shape number, 1 .. 5 the parameters); 0 for a word
// the key is too short to hold.
int16_t ShapeKeyWord(const std::string& key, int i);
// The tree-4 key of a shape number.
std::string ShapeCountKey(int16_t number);

}  // namespace kelvor
