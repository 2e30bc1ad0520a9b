#include "editors/roof/rafter_edits.h"

#include <cmath>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/lists.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "model/plan_passes.h"
#include "model/rafter_geometry.h"
#include "model/roof_queries.h"
#include "model/segment_geometry.h"
#include "model/roof_heights.h"
#include "model/spread_evenly.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

// A cosine this small counts as a corner square to the eave.
constexpr double SquareCosine = 1e-6;

bool SpacingHolds(const RoofSegment& s) {
  bool tooClose = false, beyond = false;
  CheckRafterSpacing(s, tooClose, beyond);
  return !tooClose && !beyond;
}

// The rafter's angle to the eave in plan, 0 to 180.
double RafterAngle(const RoofSegment& s, const Rafter& r) {
  if (std::hypot(r.Top.X - r.Foot.X, r.Top.Y - r.Foot.Y) < DivisorTolerance) return 90;
  double a = Atan2Deg(r.Top.Y - r.Foot.Y, r.Top.X - r.Foot.X) - s.Direction;
  while (a < 0) a += 360;
  while (a >= 360) a -= 360;
  return a > 180 ? 360 - a : a;
}

// Every rafter leans towards its own end, and no run of rafters holds both
// jacks and fixed rafters.
bool RafterLayoutHolds(const RoofSegment& s) {
  bool jack = false, fixed = false, previousStart = true;
  for (const Rafter& r : s.Rafters.Nodes) {
    const double a = RafterAngle(s, r);
    if (!RealEqual(a, 90) && (r.Side == 1 ? a > 90 : a < 90)) return false;
    if (r.Side == 1 && !previousStart) jack = fixed = false;
    previousStart = r.Side == 1;
    jack = jack || r.Kind == RafterHipJack || r.Kind == RafterValleyJack;
    fixed = fixed || r.Kind == RafterFixed;
    if (jack && fixed) return false;
  }
  return true;
}

// The saved state of an edit that may be refused.
struct SavedRafters {
  LinkedList<Rafter> List;
  uint8_t FarEndMark = 0;
};

void Save(const RoofSegment& s, SavedRafters& saved) {
  CopyRafterList(saved.List, s.Rafters);
  saved.FarEndMark = s.RafterMark;
}

void Restore(RoofSegment& s, SavedRafters& saved) {
  CopyRafterList(s.Rafters, saved.List);
  s.RafterMark = saved.FarEndMark;
}

// From rafter First (1-based) on in Step's direction every marked rafter
// moves by D, up to the first unmarked one, which takes the change; true
// when one did.
bool MoveMarkedRafters(RoofSegment& s, int32_t first, int step, double d) {
  const int32_t count = CountListNodes(s.Rafters);
  for (int32_t n = first; n >= 1 && n <= count; n += step) {
    Rafter* r = GetRafter(n, s);
    if (!r->Mark) return true;
    r->Position += d;
  }
  return false;
}

void Unfix(Rafter& r) {
  r.Mark = 1;
  if (r.Kind == RafterFixed) r.Kind = RafterCommon;
}

bool MoveForward(RoofSegment& s, int32_t i, double d) {
  Rafter* r = GetRafter(i, s);
  if (!r) return false;
  Unfix(*r);
  const bool absorbed = MoveMarkedRafters(s, i, 1, d);
  return (absorbed || !s.RafterMark) && SpacingHolds(s);
}

bool MoveBackward(RoofSegment& s, int32_t i, double d) {
  Rafter* r = GetRafter(i - 1, s);
  if (!r) return false;
  Unfix(*r);
  if (i > CountListNodes(s.Rafters)) s.RafterMark = 1;
  MoveMarkedRafters(s, i - 1, -1, -d);
  return SpacingHolds(s);
}

}  // namespace

Rafter* GetRafter(int32_t n, RoofSegment& segment) { return n >= 1 ? GetListNode(segment.Rafters, n) : nullptr; }

bool CarriesRoofLight(const Rafter& r) { return r.RoofLightStart != 0 || r.RoofLightLength != 0; }

void GetRoofLightRafterNo(int32_t k, RoofSegment& segment, int32_t& n) {
  n = 0;
  int32_t lights = 0;
  for (const Rafter& r : segment.Rafters.Nodes) {
    ++n;
    if (CarriesRoofLight(r) && ++lights == k) return;
  }
  FatalError("Error in GetRoofLightRafterNo", "", k);
}

void SpaceRafters(RoofSegment& segment) {
  const int32_t n = CountListNodes(segment.Rafters) + 1;
  if (!ChargeBlock(sizeof(int32_t), n)) FatalError("Out of Memory in SpaceRafters", "", n);
  std::vector<int32_t> gaps(static_cast<std::size_t>(n), 0);
  SpreadEvenly(RoundEps(segment.Length + segment.StartExtension + segment.EndExtension), segment.Direction < 180, gaps);
  double p = -segment.StartExtension;
  std::size_t i = 0;
  for (Rafter& r : segment.Rafters.Nodes) {
    if (r.Kind != RafterFixed) r.Position = p + gaps[i];
    p += gaps[i++];
  }
  ReleaseCharge(static_cast<int64_t>(sizeof(int32_t)) * n);
  // A fixed rafter the others moved past keeps the list in order.
  SortRafterList(segment.Rafters);
  MarkRaftersAuto(segment);
  ClearRafterMarks(segment);
}

void InsertRafter(double position, RoofSegment& segment, uint8_t kind, double minimumGap, bool respace, bool& failed) {
  (void)minimumGap;  // the spacing check holds every rafter 200 mm apart
  SavedRafters saved;
  Save(segment, saved);
  auto at = segment.Rafters.Nodes.begin();
  while (at != segment.Rafters.Nodes.end() && at->Position <= position) ++at;
  Rafter r;
  r.Kind = kind;
  r.Position = position;
  segment.Rafters.Nodes.insert(at, r);
  if (respace) SpaceRafters(segment);
  failed = !SpacingHolds(segment);
  if (!failed) {
    UpdateSegmentGeometry(segment);
    failed = !RafterLayoutHolds(segment);
  }
  if (failed) {
    Restore(segment, saved);
    UpdateSegmentGeometry(segment);
  }
}

bool ChangeRafterGap(RoofSegment& segment, int32_t i, double a, double b) {
  if (RealEqual(b, 0)) {
    SpaceRafters(segment);
    return true;
  }
  const double d = b - a;
  SavedRafters saved;
  Save(segment, saved);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    if (attempt == 2) ClearRafterMarks(segment);
    if (MoveForward(segment, i, d)) {
      MarkRaftersAuto(segment);
      return true;
    }
    Restore(segment, saved);
    if (attempt == 2) ClearRafterMarks(segment);
    if (MoveBackward(segment, i, d)) {
      MarkRaftersAuto(segment);
      return true;
    }
    Restore(segment, saved);
  }
  ShowMessageBox(GapChangeRefusedBox);
  Keyboard.CommandCode = CmdNone;
  return false;
}

bool ChangeRoofLight(RoofSegment& segment, int32_t k, int32_t c, double v) {
  int32_t n = 0;
  GetRoofLightRafterNo(k, segment, n);
  Rafter& r = *GetRafter(n, segment);
  const double other = c == 1 ? r.RoofLightLength : r.RoofLightStart;
  if (v < 0 || v + other > r.Length) return false;
  (c == 1 ? r.RoofLightStart : r.RoofLightLength) = v;
  return true;
}

namespace {

// A hip or valley jack carried to the neighbouring segment at the end it
// belongs to, placed by the ratio of the two corners' cosines.
bool CarryToNeighbour(RoofSegment& segment, const Rafter& r) {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  const bool atStart = r.Side == 1;
  RoofSegment& other = atStart ? RingPrevious(ring, segment) : RingNext(ring, segment);
  const double own = CosDeg(atStart ? segment.StartCornerAngle : segment.EndCornerAngle);
  const double theirs = CosDeg(atStart ? other.EndCornerAngle : other.StartCornerAngle);
  if (std::fabs(own) < SquareCosine || std::fabs(theirs) < SquareCosine) return false;
  const double fromEnd = (atStart ? r.Position : segment.TotalLength - r.Position) * own / theirs;
  bool failed = true;
  InsertRafter(atStart ? other.TotalLength - fromEnd : fromEnd, other, RafterCommon, LeastGap, false, failed);
  return !failed;
}

// A rafter carried across the ridge that the facet's whole top edge lies
// on, to the facet on the ridge's other side, as far along the ridge as
// the rafter's foot: a fixed rafter stays fixed, any other becomes common.
bool CarryAcrossRidge(RoofSegment& segment, const Rafter& r) {
  const int16_t ridge = segment.StartRidge;
  if (!segment.TopEdge || ridge <= 0 || segment.EndRidge != ridge) return false;
  RoofSegment *a = nullptr, *b = nullptr;
  FindRidgeSegments(ridge, a, b);
  RoofSegment* other = a == &segment ? b : b == &segment ? a : nullptr;
  if (!other || other->NotAFacet || !other->Active) return false;
  // The rafter's foot, and its place along the other eave from the start
  // of that eave's spacing run.
  const Point3D foot = PointAlong(segment.EaveStart, segment.Direction, r.Position - segment.StartExtension);
  const double along = (foot.X - other->EaveStart.X) * CosDeg(other->Direction) +
                       (foot.Y - other->EaveStart.Y) * SinDeg(other->Direction);
  bool failed = true;
  InsertRafter(along + other->StartExtension, *other, r.Kind == RafterFixed ? RafterFixed : RafterCommon, LeastGap,
               false, failed);
  return !failed;
}

}  // namespace

bool CarryRafterOver(RoofSegment& segment, const Rafter& r, bool rightButton) {
  bool failed = true;
  if (rightButton) {
    InsertRafter(segment.TotalLength - r.Position, segment, RafterCommon, LeastGap, false, failed);
    return !failed;
  }
  switch (r.Kind) {
    case RafterHipJack:
    case RafterValleyJack:
      return CarryToNeighbour(segment, r) || CarryAcrossRidge(segment, r);
    case RafterFull:
    case RafterFixed:
      return CarryAcrossRidge(segment, r);
    default:
      return false;
  }
}

}  // namespace kelvor
