#include "model/bell_end_rafters.h"

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/rafter_placement.h"
#include "model/roof_queries.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

constexpr int32_t AngleRows = 10;

const SetupRecord* BellEnd(int32_t k) { return k > 0 ? TableRecord(SetupTables.BellEnds, k) : nullptr; }

// Calls Visit with each set-up number of the roof system's bell-end chain,
// from its first, until Visit answers true; that number, or 0.
template <typename Visit>
int32_t WalkBellEndChain(Visit visit) {
  const SetupRecord* system = CurrentRoofSystem();
  if (!system) return 0;
  return FirstInChain(SetupTables.BellEnds, GetInt16Field(*system, RoofSystemRec::BellEnd), BellEndRec::B1,
                      [&](int32_t k, const SetupRecord&) { return visit(k); });
}

// The fan round the end of ridge Ridge (its first end when EndFlag is 1)
// from the facet Start.
void CollectFan(FanEntries& fan, const RoofSegment& start, int32_t ridge, uint8_t endFlag) {
  fan.First = &start;
  CollectBellEndSegments(fan.Entries, fan.Count, start, ridge, endFlag);
}

// The first facet of the fan before the facet: walking back over the facets
// without a top edge round the same ridge end, the one after the last
// passed. Its ridge end's flag goes to EndFlag.
const RoofSegment& FindFanStart(RoofSegment& segment, uint8_t& endFlag) {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  const RoofSegment* first = &segment;
  for (RoofSegment* t = &RingPrevious(ring, segment); t != &segment && !t->TopEdge && t->StartRidge == segment.StartRidge;
       t = &RingPrevious(ring, *t))
    first = t;
  endFlag = first->EndRidge == segment.StartRidge ? first->EndEndFlag : first->StartEndFlag;
  return *first;
}

// The set-up that suits the fan, L from the facet Beside it, and the rafter
// it places.
bool BellEndRafterOffset(const FanEntries& fan, const RoofSegment& beside, const RoofSegment& segment,
                         double& offset) {
  const double l = beside.RidgeDoubleSided ? beside.TrueTopEdgeLength : 0;
  return BellEndOffset(FindBellEndSetup(fan, l), segment, offset);
}

}  // namespace

bool BellEndHasRafters() {
  return WalkBellEndChain([](int32_t k) { return GetFlagField(*BellEnd(k), BellEndRec::B7); }) != 0;
}

void PlaceBellEndRafters(RoofSegment& segment) {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  double offset = 0;
  if (segment.HipAtStart) {
    uint8_t endFlag = 0;
    const RoofSegment& first = FindFanStart(segment, endFlag);
    FanEntries fan;
    CollectFan(fan, first, segment.StartRidge, endFlag);
    if (BellEndRafterOffset(fan, RingPrevious(ring, first), segment, offset))
      AddRafter(segment, segment.StartInset + offset, 1);
  }
  if (segment.HipAtEnd) {
    FanEntries fan;
    CollectFan(fan, RingNext(ring, segment), segment.EndRidge, segment.EndEndFlag);
    if (BellEndRafterOffset(fan, segment, segment, offset))
      AddRafter(segment, segment.TotalLength - segment.EndInset - offset, 1);
  }
}

int32_t FindBellEndSetup(const FanEntries& fan, double l) {
  return WalkBellEndChain([&](int32_t k) { return BellEndSetupMatches(k, fan, l); });
}

bool BellEndSetupMatches(int32_t k, const FanEntries& fan, double l) {
  const SetupRecord* rec = BellEnd(k);
  if (!rec || !fan.First) return false;
  if (!RealInRange(GetByteField(*rec, BellEndRec::B2), GetByteField(*rec, BellEndRec::B3), fan.Count)) return false;
  if (!BellEndRafterAtEnd(k, *fan.First, l)) return false;
  if (CountListNodes(fan.Entries) > AngleRows) return false;
  int32_t row = 1;
  for (const PickListNode& entry : fan.Entries.Nodes) {
    const int at = BellEndRec::Row(row++);
    if (!RealInRange(GetRealField(*rec, at + BellEndRow::M(11)), GetRealField(*rec, at + BellEndRow::M(12)),
                     BellEndEntryAngle(entry)))
      return false;
  }
  return true;
}

bool BellEndRafterAtEnd(int32_t k, const RoofSegment& first, double l) {
  const SetupRecord* rec = BellEnd(k);
  if (!rec) return false;
  const bool doubleSided = GetFlagField(*rec, BellEndRec::B5), singleSided = GetFlagField(*rec, BellEndRec::B6);
  if (RealClose(l, 0)) return !doubleSided && !singleSided;
  const RoofSegment& before = RingPrevious(CurrentStructure().RoofSegments, first);
  return before.RidgeDoubleSided ? doubleSided : singleSided;
}

bool BellEndOffset(int32_t k, const RoofSegment& segment, double& offset) {
  const SetupRecord* rec = BellEnd(k);
  if (!rec || !GetFlagField(*rec, BellEndRec::B7)) return false;
  offset = GetRealField(*rec, BellEndRec::B13);
  return segment.TopEdgePlanLength > offset + SmallestRafterGap;
}

}  // namespace kelvor
