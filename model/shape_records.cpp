/*
 * Converts shape records between their 130-byte file form and ShapeRecord, and builds and reads
 * the keys of the two index trees. PutShapeRecord and GetShapeRecord mirror each other through
 * SelectionOffsets and the same literal offsets, so a layout change must be made in both. Neither
 * checks the buffer's length: the caller must supply all 130 bytes.
 */
#include "model/shape_records.h"

#include "foundation/byte_order.h"
#include "foundation/float6.h"

namespace kelvor {

namespace {

// Where each dimension selection lies in the record: 1-8 in order, then 9
// and 10 after 11 and 12.
constexpr std::array<int, DimensionSelections> SelectionOffsets = {5, 10, 15, 20, 25, 30, 35, 40, 55, 60, 45, 50};

void PutSlots(uint8_t* p, const SlotFlags& flags) {
  for (std::size_t i = 0; i < flags.size(); ++i) p[i] = flags[i];
}

SlotFlags GetSlots(const uint8_t* p) {
  SlotFlags flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = p[i];
  return flags;
}

}  // namespace

bool PutShapeRecord(uint8_t* bytes, const ShapeRecord& r) {
  PutSlots(bytes, r.StructureCode);
  // Index i is the selection number less one, so selection 9 (i = 8) goes to byte 55 and selection
  // 11 (i = 10) to byte 45.
  for (std::size_t i = 0; i < SelectionOffsets.size(); ++i) PutSlots(bytes + SelectionOffsets[i], r.Selections[i]);
  PutSlots(bytes + 65, r.BowA);
  PutSlots(bytes + 70, r.BowB);
  PutSlots(bytes + 75, r.BowC);
  // The order of this list is the file layout: entry i lands on byte 80 + i, so Variant (i = 8)
  // lands on 88, just before the side flags.
  const uint8_t flags[] = {r.Last,           r.SideRecord,      r.RidgeDefRecord, r.FirstAcrossTerm, r.SecondAcrossTerm,
                           r.FirstAlongTerm, r.SecondAlongTerm, r.Always,         r.Variant};
  for (std::size_t i = 0; i < sizeof flags; ++i) bytes[80 + i] = flags[i];
  for (std::size_t i = 0; i < r.SideFlags.size(); ++i) bytes[89 + i] = r.SideFlags[i];
  const double reals[] = {r.BaseHeight, r.Height, r.Divisor, r.Length, r.StoredAngle};
  // Length (i = 3) goes to 93 + 18 = 111. A failure returns at once, leaving the bytes from 123 on
  // unwritten.
  for (std::size_t i = 0; i < 5; ++i)
    if (!EncodeFloat6(reals[i], bytes + 93 + 6 * i)) return false;
  PutU8(bytes + 123, r.TermKind);
  PutI16(bytes + 124, r.TermNumber);
  PutI16(bytes + 126, r.FirstSide);
  PutI16(bytes + 128, r.SecondSide);
  return true;
}

ShapeRecord GetShapeRecord(const uint8_t* bytes) {
  ShapeRecord r;
  r.StructureCode = GetSlots(bytes);
  for (std::size_t i = 0; i < SelectionOffsets.size(); ++i) r.Selections[i] = GetSlots(bytes + SelectionOffsets[i]);
  r.BowA = GetSlots(bytes + 65);
  r.BowB = GetSlots(bytes + 70);
  r.BowC = GetSlots(bytes + 75);
  r.Last = bytes[80];
  r.SideRecord = bytes[81];
  r.RidgeDefRecord = bytes[82];
  r.FirstAcrossTerm = bytes[83];
  r.SecondAcrossTerm = bytes[84];
  r.FirstAlongTerm = bytes[85];
  r.SecondAlongTerm = bytes[86];
  r.Always = bytes[87];
  r.Variant = bytes[88];
  for (std::size_t i = 0; i < r.SideFlags.size(); ++i) r.SideFlags[i] = bytes[89 + i];
  r.BaseHeight = GetFloat6(bytes + 93);
  r.Height = GetFloat6(bytes + 99);
  r.Divisor = GetFloat6(bytes + 105);
  r.Length = GetFloat6(bytes + 111);
  r.StoredAngle = GetFloat6(bytes + 117);
  r.TermKind = GetU8(bytes + 123);
  r.TermNumber = GetI16(bytes + 124);
  r.FirstSide = GetI16(bytes + 126);
  r.SecondSide = GetI16(bytes + 128);
  return r;
}

std::string MakeShapeKey(int16_t number, const std::array<int16_t, ShapeParameters>& parameters) {
  // The key holds zero bytes, so it must be handled by its length and not as a C string.
  std::string key(12, '\0');
  uint8_t* p = reinterpret_cast<uint8_t*>(key.data());
  PutI16(p, number);
  for (std::size_t i = 0; i < parameters.size(); ++i) PutI16(p + 2 * (i + 1), parameters[i]);
  return key;
}

int16_t ShapeKeyWord(const std::string& key, int i) {
  std::size_t at = 2 * static_cast<std::size_t>(i);
  // The test for a negative i is needed: for -1, at + 2 wraps round to 0 and would pass the size
  // test. Word 5 ends at byte 12 and fits a full key; word 6 gives 0.
  if (i < 0 || at + 2 > key.size()) return 0;
  return GetI16(reinterpret_cast<const uint8_t*>(key.data()) + at);
}

std::string ShapeCountKey(int16_t number) { return std::to_string(number); }

}  // namespace kelvor
