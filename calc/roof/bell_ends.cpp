/*
 * For both ends of each valid ridge, gathers the facets that fan out there, picks the first bell
 * end setup in the roof system's chain that fits them, reshapes the fan as that setup asks and
 * puts its parts. The choice and each facet's place in the fan are written to the facets first,
 * because the reshaping reads its setup row from there. An edge between two facets is stored in
 * both, as the start of one and the end of the one before, so whatever changes an edge writes both
 * copies. When edges or rafters have moved, the roof geometry is recalculated before the glass
 * lines are worked out from it.
 */
#include "calc/roof/bell_ends.h"

#include <cmath>
#include <string>

#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/bell_end_rafters.h"
#include "model/pivots.h"
#include "model/rafter_geometry.h"
#include "model/roof_queries.h"
#include "model/segment_geometry.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

// Rows count from 1, and the facet at index i of a fan uses row i + 1. A fan of more than ten
// facets therefore fits no setup.
constexpr int FanRows = 10;
constexpr int16_t OriginBellEnd = 56;

int CountRaftersOfKinds(const RoofSegment& s, uint8_t a, uint8_t b) {
  int n = 0;
  for (const Rafter& r : s.Rafters.Nodes) n += r.Kind == a || r.Kind == b;
  return n;
}

// The rafters of kinds 3 and 5 on a facet of row Row make angles with its
// eave within the row's range.
bool RowRaftersFit(const SetupRecord& setup, int row, const RoofSegment& s) {
  double low = FanRowReal(setup, row, FanRowField::RafterAngleLow);
  double high = FanRowReal(setup, row, FanRowField::RafterAngleHigh);
  for (const Rafter& r : s.Rafters.Nodes) {
    if (r.Kind != RafterFull && r.Kind != RafterFixed) continue;
    // The angle is taken on plan from the two eave corners and the rafter's top, so heights and
    // the rafter's foot play no part. One rafter out of range rejects the facet.
    double angle = VertexAngle(OnPlan(s.EaveEnd), OnPlan(s.EaveStart), OnPlan(r.Top));
    if (!RealInRange(low, high, angle)) return false;
  }
  return true;
}

// The end rafter of the facet before the fan (First) or of its last facet
// stands at the setup's distance from the facet's top corner on the fan's
// side; a facet without one has its top corners at the plain-facet distance.
bool EndRafterFits(const SetupRecord& setup, const RoofSegment& s, bool first) {
  const Rafter* found = nullptr;
  for (const Rafter& r : s.Rafters.Nodes) {
    if (r.Kind != RafterFull && r.Kind != RafterValleyJack) continue;
    // With First each match replaces the one before, leaving the last suitable rafter in the list;
    // without it the first match is kept. That is the rafter on the fan's side if the list runs
    // from the start of the eave to its end.
    if (first || !found) found = &r;
  }
  if (!found)
    return std::fabs(PlanDistance(s.StartTop, s.EndTop) - GetRealField(setup, BellEndField::PlainFacetDistance)) <= 1;
  const Point3D& corner = first ? s.EndTop : s.StartTop;
  return std::fabs(PlanDistance(found->Top, corner) - GetRealField(setup, BellEndField::EndRafterDistance)) <= 1;
}

// Moves a member's working point by a row's offsets (angle, along, across,
// height from Offsets on); its eaves point takes the eave height of the
// moved member, and the working point rises or falls with it.
void MoveByRow(Point3D& working, Point3D& eave, const SetupRecord& setup, int row, int offsets, int pivot,
               double fanDirection, double fanPitch) {
  const Structure& st = CurrentStructure();
  double angle = FanRowReal(setup, row, offsets);
  double along = FanRowReal(setup, row, offsets + RealBytes);
  double across = FanRowReal(setup, row, offsets + 2 * RealBytes);
  double height =
      CalcPivot(FanRowByte(setup, row, pivot), fanPitch, 0, 0, 0) + FanRowReal(setup, row, offsets + 3 * RealBytes);
  double u = angle + fanDirection;
  working.X += CosDeg(u) * along;
  working.Y += SinDeg(u) * along;
  // The direction for the second shift is taken from the point as already moved by the first, so
  // the two shifts cannot change places.
  Point3D ahead = PointAlong(working, fanDirection, 100);
  double d = VertexAngle(OnPlan(ahead), OnPlan(working), OnPlan(eave));
  working.X += CosDeg(d) * across;
  working.Y += SinDeg(d) * across;
  working.Z -= height;
  double eaveHeight = CalcEaveHeight(st.BaseHeight, eave, working, st.OverhangFactor / 2);
  // The rise needs the old eave height, so the eave is overwritten last. If the working point
  // stands at 2950 after the drop and the eave goes from 2000 to 2010, the working point ends at
  // 2960.
  working.Z += eaveHeight - eave.Z;
  eave.Z = eaveHeight;
}

bool RowsMovePoints(const SetupRecord& setup) {
  for (int row = 1; row <= FanRows; ++row) {
    double sum = 0;
    // Starts at 1 to pass over the angle, which moves nothing when the distances are zero.
    for (int k = 1; k <= 3; ++k)
      sum += FanRowReal(setup, row, FanRowField::EdgeOffsets + k * RealBytes) +
             FanRowReal(setup, row, FanRowField::RafterOffsets + k * RealBytes);
    if (!RealEqual(sum, 0)) return true;
  }
  return false;
}

// Turns the facet's start edge from a hip into a further edge. Both facets that share the edge are
// marked, so that they agree on what it is.
void MakeDisplacedHip(RoofSegment& facet) {
  RoofSegment& before = RingPrevious(CurrentStructure().RoofSegments, facet);
  facet.HipAtStart = 0;
  facet.FurtherEdgeFlags[0] = 1;
  before.HipAtEnd = 0;
  before.FurtherEdgeFlags[1] = 1;
}

// Moves a fan's first or last edge along the eaves by Offset in Direction.
void OffsetEdge(RoofSegment& facet, double direction, double offset) {
  const Structure& st = CurrentStructure();
  RoofSegment& before = RingPrevious(CurrentStructure().RoofSegments, facet);
  for (Point3D* p : {&facet.EaveStart, &facet.StartTop}) {
    p->X += offset * CosDeg(direction);
    p->Y += offset * SinDeg(direction);
  }
  // The eave height depends on the moved corner and top, so it is found after the shift and before
  // the edge is copied to the neighbour.
  facet.EaveStart.Z = CalcEaveHeight(st.BaseHeight, facet.EaveStart, facet.StartTop, st.OverhangFactor);
  before.EaveEnd = facet.EaveStart;
  before.EndTop = facet.StartTop;
}

// The fan's edges and rafters as the chosen setup asks.
void AdjustFanGeometry(const SetupRecord& setup, const FanList& fan, bool& geometryChanged) {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  bool changed = false;
  RoofSegment& first = *fan.Nodes.front().Facet;
  RoofSegment& last = *fan.Nodes.back().Facet;
  const RoofSegment& before = RingPrevious(ring, first);
  bool displaced = GetFlagField(setup, BellEndField::DisplacedHips);
  if (displaced) {
    MakeDisplacedHip(first);
    MakeDisplacedHip(last);
    changed = true;
  }
  double offset = GetRealField(setup, BellEndField::EdgeOffset);
  // The flag alone is enough to come in here, even with an offset of 0: the eave height is then
  // still worked out again and the geometry counts as changed.
  if (GetFlagField(setup, BellEndField::EdgeOffsetFlag) || !RealEqual(offset, 0)) {
    // The first edge goes back along the facet before the fan and the last edge forward along the
    // last facet, so a positive offset moves them in opposite senses along their eaves.
    OffsetEdge(first, before.Direction, -offset);
    OffsetEdge(last, last.Direction, offset);
    changed = true;
  }
  bool moves = RowsMovePoints(setup);
  if (moves) {
    double fanDirection = NormAngle(before.Direction - 90);
    double fanPitch = displaced ? first.StartEdgePitch : before.Pitch;
    for (std::size_t i = 0; i < fan.Nodes.size(); ++i) {
      RoofSegment& s = *fan.Nodes[i].Facet;
      int row = s.RoofCalc.FanNumbers[0];
      if (row < 1 || row > FanRows) continue;
      // Edges displaced above no longer have their hip flag, so they are moved here only if they
      // are also a gable or a wall.
      if (s.HipAtStart || s.GableAtStart || s.WallAtStart) {
        MoveByRow(s.StartTop, s.EaveStart, setup, row, FanRowField::EdgeOffsets, FanRowField::EdgePivot, fanDirection,
                  fanPitch);
        RoofSegment& left = RingPrevious(ring, s);
        left.EndTop = s.StartTop;
        left.EaveEnd = s.EaveStart;
      }
      // The last facet gives only its start edge to the fan; its own rafters stay where they are.
      if (i + 1 == fan.Nodes.size()) continue;
      for (Rafter& r : s.Rafters.Nodes)
        if (r.Kind == RafterFull || r.Kind == RafterFixed)
          MoveByRow(r.Top, r.Foot, setup, row, FanRowField::RafterOffsets, FanRowField::RafterPivot, fanDirection,
                    fanPitch);
    }
    changed = true;
  }
  // Returns without touching the caller's flag, which may already be true from another ridge end.
  if (!changed) return;
  geometryChanged = true;
  RecalcRoofGeometry();
  if (!moves) return;
  // Worked out again because the recalculation may have altered the facet before the fan.
  double fanDirection = NormAngle(before.Direction - 90);
  for (std::size_t i = 0; i + 1 < fan.Nodes.size(); ++i) {
    RoofSegment& s = *fan.Nodes[i].Facet;
    int row = s.RoofCalc.FanNumbers[0];
    if (row < 1 || row > FanRows) continue;
    double angle = FanRowReal(setup, row, FanRowField::GlassLineAngle) + fanDirection;
    Point3D from = PointAlong(s.EaveStart, angle, FanRowReal(setup, row, FanRowField::GlassLineDistance));
    // The second point only gives the line its direction, parallel to the facet's Direction. The
    // line is then crossed with both side edges and with each full or fixed rafter.
    Point3D to = PointAlong(from, s.Direction, 100);
    double base = s.EaveStart.Z;
    s.StartTopCopies[1] =
        DoOptimumGlassLine(from, to, s.EaveStart, s.StartTop, base, s.Pitch, s.OwnNumber, "start edge");
    s.EndTopCopies[1] = DoOptimumGlassLine(from, to, s.EaveEnd, s.EndTop, base, s.Pitch, s.OwnNumber, "end edge");
    for (Rafter& r : s.Rafters.Nodes)
      if (r.Kind == RafterFull || r.Kind == RafterFixed)
        r.TopCopies[1] = DoOptimumGlassLine(from, to, r.Foot, r.Top, base, s.Pitch, s.OwnNumber,
                                            "rafter " + std::to_string(r.MemberNumber));
  }
}

// The bell end at one end of a ridge.
void DoBellEnd(Ridge& ridge, int32_t number, uint8_t end, bool& changed) {
  RoofSegment* start = FindBellEndStart(number, end);
  if (!start) return;
  FanList fan = CollectFan(*start, number, end);
  if (fan.Nodes.empty()) return;
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  const SetupRecord* roof = CurrentRoofSystem();
  int32_t first = roof ? GetInt16Field(*roof, RoofSystemField::BellEnd) : 0;
  int32_t chosen = 0;
  if (first > 0)
    chosen = FirstInChain(SetupTables.BellEnds, first, BellEndField::Next,
                          [&](int32_t n, const SetupRecord&) { return BellEndFits(n, fan); });
  // Also reached when there is no roof system or its chain is empty, as chosen is then still 0.
  // The work goes on, so that the result is recorded below.
  if (chosen <= 0) SetRoofError(BellEndError);
  const SetupRecord* setup = RoofSetup(SetupTables.BellEnds, chosen);
  if (setup) {
    int maxRafters = GetByteField(*setup, BellEndField::MaxRafters);
    for (std::size_t i = 0; i < fan.Nodes.size(); ++i) {
      RoofSegment& s = *fan.Nodes[i].Facet;
      // The shared edge gets one number from both sides: the third facet holds 3 in its first slot
      // and the facet before it holds 3 in its second. AdjustFanGeometry uses the first slot as
      // its row.
      s.RoofCalc.FanNumbers[0] = static_cast<int16_t>(i + 1);
      RingPrevious(ring, s).RoofCalc.FanNumbers[1] = static_cast<int16_t>(i + 1);
      if (!IsBellEndFacet(s) && CountRaftersOfKinds(s, RafterFull, RafterFixed) > maxRafters)
        SetRoofError(BellEndRaftersError);
    }
  }
  // Done even when nothing was chosen, so that facets do not keep the number of an earlier choice.
  for (const FanNode& node : fan.Nodes) {
    node.Facet->RoofCalc.BellEnds[0] = static_cast<int16_t>(chosen);
    RingPrevious(ring, *node.Facet).RoofCalc.BellEnds[1] = static_cast<int16_t>(chosen);
  }
  ridge.WorkWords[end == 0 ? 2 : 1] = static_cast<int16_t>(chosen);
  if (!setup) return;
  AdjustFanGeometry(*setup, fan, changed);
  PutArgs args = OnceItemPut(OriginBellEnd);
  Put2ListRoof(ListAt(*setup, BellEndLayout, BellEndRec::B16), args, RoofErrorByte(BellEndError));
}

}  // namespace

RoofSegment* FindBellEndStart(int32_t ridge, uint8_t end) {
  RoofSegment* start = nullptr;
  int32_t candidate = 9999;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    bool matches = !IsBellEndFacet(s) && !RealEqual(s.Pitch, 90) && (s.HipAtStart || s.GableAtStart || s.WallAtStart) &&
                   FacetRidge(s) == ridge && FacetRidgeEnd(s) == end;
    if (!matches) {
      // Resetting the candidate makes each unbroken run of matches start afresh, and a later run
      // replaces an earlier one. If facets 1, 2, 7 and 8 of a ring of eight match, the result is
      // 7, where the run that passes the end of the list begins, and not 1.
      candidate = 9999;
    } else if (s.OwnNumber < candidate) {
      candidate = s.OwnNumber;
      start = &s;
    }
  }
  return start;
}

// The nodes point at the structure's own facets, so changes made through the fan change the roof,
// and the facets must outlive it. An empty fan means that no segments were collected, and callers
// have to test for that before using its front.
FanList CollectFan(RoofSegment& start, int32_t ridge, uint8_t end) {
  FanList fan;
  PickList entries;
  int32_t count = 0;
  CollectBellEndSegments(entries, count, start, ridge, end);
  for (const PickListNode& entry : entries.Nodes) {
    double direction = 0;
    fan.Nodes.push_back({GetRoofThetap_p(entry.Id, direction), BellEndEntryAngle(entry)});
  }
  if (fan.Nodes.empty()) return fan;
  const RoofSegment& before = RingPrevious(CurrentStructure().RoofSegments, *fan.Nodes.front().Facet);
  fan.RidgeEndOffset = before.RidgeDoubleSided ? before.TrueTopEdgeLength : 0;
  return fan;
}

bool BellEndFits(int32_t number, const FanList& fan) {
  const SetupRecord* setup = RoofSetup(SetupTables.BellEnds, number);
  // The size is tested before any row is read, which keeps the row numbers below within the
  // setup's ten.
  if (!setup || fan.Nodes.empty() || fan.Nodes.size() > FanRows) return false;
  if (!RealInRange(GetByteField(*setup, BellEndField::MinFacets), GetByteField(*setup, BellEndField::MaxFacets),
                   static_cast<double>(fan.Nodes.size())))
    return false;
  if (!BellEndRafterAtEnd(number, *fan.Nodes.front().Facet, fan.RidgeEndOffset)) return false;
  double pitchLow = GetRealField(*setup, BellEndField::PitchLow);
  double pitchHigh = GetRealField(*setup, BellEndField::PitchHigh);
  for (std::size_t i = 0; i < fan.Nodes.size(); ++i) {
    const FanNode& node = fan.Nodes[i];
    int row = static_cast<int>(i) + 1;
    // Position decides the row: the second facet is held against row 2 alone, so the same angles
    // in another order can fail.
    if (!RealInRange(FanRowReal(*setup, row, FanRowField::AngleLow), FanRowReal(*setup, row, FanRowField::AngleHigh),
                     node.Angle))
      return false;
    const RoofSegment& s = *node.Facet;
    if (IsRoofFacet(s) && !InRangeOrUnset(pitchLow, pitchHigh, s.Pitch)) return false;
    if (!IsBellEndFacet(s) && !RowRaftersFit(*setup, row, s)) return false;
  }
  if (GetFlagField(*setup, BellEndField::EndRafter)) {
    const RoofSegment& before = RingPrevious(CurrentStructure().RoofSegments, *fan.Nodes.front().Facet);
    return EndRafterFits(*setup, before, true) && EndRafterFits(*setup, *fan.Nodes.back().Facet, false);
  }
  return true;
}

// Finds where the glass line meets an edge or rafter on plan. Parallel lines have no crossing and
// are fatal; facet and member serve only to name the place in that message.
Point3D DoOptimumGlassLine(const Point3D& from, const Point3D& to, const Point3D& eave, const Point3D& top, double base,
                           double pitch, int32_t facet, const std::string& member) {
  double x = 0, y = 0;
  if (!IntersectLines(from.X, from.Y, to.X, to.Y, false, eave.X, eave.Y, top.X, top.Y, false, x, y))
    FatalError("Parallel error in DoOptimumGlassLine", RoofPlace(facet, member), 0);
  Point3D crossing{x, y, 0};
  crossing.Z = base - SinDeg(pitch) * PlanDistance(from, crossing);
  return crossing;
}

void DoBellEnds(bool& geometryChanged) {
  int32_t number = 0;
  for (Ridge& ridge : CurrentStructure().Ridges.Nodes) {
    // Counted before the validity test, so a ridge keeps its place in the list as its number: with
    // the second invalid, the third is still 3.
    ++number;
    if (!ridge.Valid) continue;
    // The ends are handled in turn, so the second end is searched and fitted on geometry the first
    // may already have moved. The flag is only ever set to true here; the caller gives it its
    // starting value.
    for (uint8_t end : {uint8_t{0}, uint8_t{1}}) DoBellEnd(ridge, number, end, geometryChanged);
  }
}

}  // namespace kelvor
