#include "calc/partslist/machining_holes.h"

#include <limits>
#include <string>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "model/spread_evenly.h"

namespace kelvor {

namespace {

// The stretch a hole block is filled along, and the place of the last value
// stored (the start of the piece before the first).
struct HoleWriter {
  HoleBlock& Block;
  double Start;
  double End;
  const char* Routine;
  double Last;
};

void StoreValue(HoleWriter& w, int32_t value, int32_t failure) {
  if (w.Block.Count >= MaxHoleValues) FatalError(std::string("Too many holes in ") + w.Routine, "", failure);
  w.Block.Values[static_cast<std::size_t>(w.Block.Count++)] = value;
}

// A hole at Position, when it lies on the usable stretch.
void StoreHole(HoleWriter& w, double position) {
  if (!RealInRange(w.Start, w.End, position)) return;
  StoreValue(w, RoundEps(position - w.Last), 1);
  w.Last = position;
}

void StoreFinalDistance(HoleWriter& w) {
  int32_t rest = RoundEps(w.End - w.Last);
  if (rest != 0) StoreValue(w, rest, 2);
}

// Holes between the two end distances at most a pitch apart, spread evenly;
// without a pitch only the holes at the two end distances.
void ProcessNoFeedHoles(HoleWriter& w, const ExtraPiece& set, bool firstPiece) {
  double available = w.End - w.Start - set.ExtraValueA - set.ExtraValueB;
  if (available <= 0) return;
  int32_t gaps = set.ExtraValueC > 0 ? CeilReal(available / set.ExtraValueC) : 1;
  int32_t total = RoundEps(available);
  // More gaps than a 16-bit count can only give more holes than a block holds.
  if (gaps > std::numeric_limits<int16_t>::max()) FatalError("Too many holes in ProcessNoFeedHoles", "", 1);
  MemoryBlock table = TakeLengthTable(gaps, "Out of Memory in ProcessNoFeedHoles");
  std::vector<int32_t> parts(static_cast<std::size_t>(gaps));
  SpreadEvenly(total, true, parts);
  double cursor = w.Start + set.ExtraValueA;
  if (firstPiece && set.ExtraValueA != 0) StoreHole(w, cursor);
  for (int32_t gap : parts) {
    cursor += gap;
    StoreHole(w, cursor);
  }
  StoreFinalDistance(w);
}

// Holes at the positions of a list; its last spacing leads to the run's end.
void ProcessFeedHoles(HoleWriter& w, const PositionList* positions, bool firstPiece) {
  if (!positions || positions->empty()) return;
  double cursor = (*positions)[0];
  if (firstPiece) StoreHole(w, cursor);
  for (std::size_t i = 1; i + 1 < positions->size(); ++i) {
    cursor += (*positions)[i];
    StoreHole(w, cursor);
  }
  StoreFinalDistance(w);
}

}  // namespace

void ProcessHoles(PartsListEntry& entry, const ItemLink& link, double runLength, const PutArgs& args) {
  bool firstPiece = entry.Stock.FirstPiece != 0;
  for (int n = 0; n < entry.HoleBlockCount; ++n) {
    const ExtraPiece& set = link.Extras[static_cast<std::size_t>(n)];
    HoleBlock& block = entry.Holes[static_cast<std::size_t>(n)];
    double start = entry.Stock.EndDeduction1;
    double end = runLength - entry.Stock.EndDeduction2;
    if (set.ExtraFlagA || set.ExtraFlagB) {
      HoleWriter w{block, start, end, "ProcessFeedHoles", start};
      ProcessFeedHoles(w, set.ExtraFlagA ? args.Positions1 : args.Positions2, firstPiece);
    } else if (!set.ExtraFlagC) {
      HoleWriter w{block, start, end, "ProcessNoFeedHoles", start};
      ProcessNoFeedHoles(w, set, firstPiece);
    }
  }
}

}  // namespace kelvor
