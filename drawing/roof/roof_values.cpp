/*
 * Copies setup measures and the results of window tests into fields of the structure, its plan
 * sides, its facets and their bars. RefreshRoofValues overwrites these fields on each call. A
 * facet's flags come from the modules of neighbouring sides, found through RingSide, not from the
 * NoMitre values set just before.
 */
#include "drawing/roof/roof_values.h"

#include "model/setup_lookups.h"
#include "model/structure_walks.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// Which of the structure's gutter sizes is the roof system's box-gutter
// measure.
constexpr std::size_t BoxGutterMeasure = 5;

// A record that is not found reads as 0, so the measure becomes zero.
double RecordReal(const SetupTable<SetupRecord>& table, int32_t n, int offset) {
  const SetupRecord* rec = TableRecord(table, n);
  return rec ? GetRealField(*rec, offset) : 0;
}

bool HasWindows(const PlanSide& side) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i); m && !m->Blank) return true;
  return false;
}

// Plan side N of the ring, the numbers wrapping; null for a plan without
// sides.
const PlanSide* RingSide(const Structure& s, int32_t n) {
  const int32_t count = static_cast<int32_t>(s.PlanSides.Nodes.size());
  if (count == 0) return nullptr;
  // The count is added because a C++ remainder can be negative: with 4 sides, 0 becomes 4 and 5
  // becomes 1.
  n = ((n - 1) % count + count) % count + 1;
  return GetListNode(s.PlanSides, n);
}

}  // namespace

void RefreshRoofValues(Structure& s) {
  const SetupRecord* roof = CurrentRoofSystem();
  s.EavesBeamSize =
      roof ? RecordReal(SetupTables.EavesBeams, GetInt16Field(*roof, RoofSystemRec::EavesBeam), EavesBeamRec::E3) : 0;
  for (PlanSide& side : s.PlanSides.Nodes) {
    side.BoxGutterDepth = side.BoxGutter ? s.GutterSizes[BoxGutterMeasure] : 0;
    side.NoMitre = !HasWindows(side);
  }
  for (RoofSegment& segment : s.RoofSegments.Nodes) {
    const PlanSide* before = RingSide(s, segment.FirstPlanSide - 1);
    const PlanSide* after = RingSide(s, segment.SecondPlanSide + 1);
    // The test for a positive number is needed because RingSide would wrap 0 or less to a real
    // side.
    segment.StartExtensionFlag = segment.FirstPlanSide > 0 && before && HasWindows(*before);
    segment.FinishExtensionFlag = segment.SecondPlanSide > 0 && after && HasWindows(*after);
    for (Rafter& r : segment.Rafters.Nodes) {
      r.SolidWidth = r.BarWidth;
      r.SolidDepth = RecordReal(SetupTables.Rafters, r.SetupNumber, RafterRec::A14);
    }
  }
}

}  // namespace kelvor
