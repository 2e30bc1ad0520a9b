/*
 * Turns a zone, line, side or member into a byte offset within a setup record and reads the
 * numbers stored there. The roof system and ridge fields read here are 16-bit, while bell-end rows
 * hold single bytes; the last argument of Source selects the width. RoofSystemRafter answers 0 for
 * a line outside its zone, but row and member arguments are used unchecked.
 */
#include "setupdata/roof_system_fields.h"

#include <array>

namespace kelvor {

namespace {

// The pair of each line of a zone's rafter page: the pages list the pairs in
// an order of their own.
constexpr std::array<int, 10> RidgeZonePairs{1, 2, 3, 4, 5, 7, 8, 9, 10, 6};
constexpr std::array<int, 10> WallPlateZonePairs{4, 5, 6, 2, 3, 7, 8, 9, 10, 1};
constexpr int SplayZoneLines = 7;

// A pair takes four bytes, left number first, so the right number of pair 3 lies 10 bytes after
// the first.
int PairOffset(int first, int pair, bool left) { return first + 4 * (pair - 1) + (left ? 0 : 2); }

EndSource Source(const SetupRecord& rec, int styleOffset, int pivotOffset, bool bytes) {
  if (bytes) return {GetByteField(rec, styleOffset), GetByteField(rec, pivotOffset)};
  return {GetInt16Field(rec, styleOffset), GetInt16Field(rec, pivotOffset)};
}

}  // namespace

const SetupRecord* RoofSetup(const SetupTable<SetupRecord>& table, int32_t n) {
  return n > 0 ? TableRecord(table, n) : nullptr;
}

int32_t RoofSystemRafter(const SetupRecord& roof, RafterZone zone, int line, bool left) {
  switch (zone) {
    case RafterZone::Ridge:
      if (line < 1 || line > 10) return 0;
      return GetInt16Field(roof, PairOffset(RoofSystemRec::RidgeRafters, RidgeZonePairs[line - 1], left));
    case RafterZone::WallPlate:
      if (line < 1 || line > 10) return 0;
      return GetInt16Field(roof, PairOffset(RoofSystemRec::WallPlateRafters, WallPlateZonePairs[line - 1], left));
    case RafterZone::Splay:
      if (line < 1 || line > SplayZoneLines) return 0;
      return GetInt16Field(roof, PairOffset(RoofSystemRec::SplayRafters, line, left));
  }
  return 0;
}

int EndRafterZoneLine(bool wall, bool atCorner) { return EndRafterLine + (wall ? 2 : 0) + (atCorner ? 0 : 1); }

PieceSources RidgeSources(const SetupRecord& ridgeSetup, RidgeMember member) {
  namespace W = RidgeWallPlateRec;
  // RidgeMember counts from 1. CommonRafter gives k = 2, hence style W28 with pivot W12 for the
  // main piece and W34 with W18 for the second.
  int k = static_cast<int>(member) - 1;
  return {Source(ridgeSetup, W::W26 + 2 * k, W::W10 + 2 * k, false),
          Source(ridgeSetup, W::W32 + 2 * k, W::W16 + 2 * k, false)};
}

int32_t FanRowByte(const SetupRecord& bellEnd, int row, int field) {
  return GetByteField(bellEnd, FanRow(row) + field);
}

double FanRowReal(const SetupRecord& bellEnd, int row, int field) { return GetRealField(bellEnd, FanRow(row) + field); }

int32_t FanRowEdgeRafter(const SetupRecord& bellEnd, int row, bool left, bool wall, bool atCorner) {
  // Runs from 0 (left, gable, at a corner) to 7 (right, wall, not at one).
  int k = (left ? 0 : 4) + (wall ? 2 : 0) + (atCorner ? 0 : 1);
  return FanRowByte(bellEnd, row, FanRowField::EdgeRafters + k);
}

PieceSources FanRowSources(const SetupRecord& bellEnd, int row, FanMember member) {
  // The style and pivot bytes of each member's main and second piece.
  struct Bytes {
    int StyleA, PivotA, StyleB, PivotB;
  };
  // Indexed by FanMember, so the rows must keep its order. The wall row differs from the others in
  // having each pivot byte before its style byte.
  static constexpr std::array<Bytes, 4> Members{{
      {3, 4, 11, 12},   // hip foot
      {5, 6, 13, 14},   // end rafter on a gable edge
      {8, 7, 16, 15},   // end rafter on a wall edge
      {9, 10, 17, 18},  // common rafter
  }};
  const Bytes& b = Members[static_cast<std::size_t>(member)];
  int at = FanRow(row);
  return {Source(bellEnd, at + BellEndRow::K(b.StyleA), at + BellEndRow::K(b.PivotA), true),
          Source(bellEnd, at + BellEndRow::K(b.StyleB), at + BellEndRow::K(b.PivotB), true)};
}

}  // namespace kelvor
