/*
 * Turns the top points and ridge numbers stored on the facets into flags for their edges, and
 * passes the outcome on to the ridges and the plan sides. ClassifyRoofSegments drives it in a
 * fixed order: facets first, since the edge tests read their pitch and active flag, then edges,
 * then ridges, which read the wall flags, and then edge geometry and sides. The tests look at
 * neighbours in the ring of segments, so a facet's result also depends on the one before and after
 * it. The ridge pass must have filled the top points beforehand.
 */
#include "model/roof_classification.h"

#include <vector>

#include "foundation/text_convert.h"
#include "model/polygon_shapes.h"
#include "model/roof_queries.h"
#include "model/segment_geometry.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

const RoofSegment& Previous(const RoofSegment& s) { return RingPrevious(CurrentStructure().RoofSegments, s); }
const RoofSegment& Next(const RoofSegment& s) { return RingNext(CurrentStructure().RoofSegments, s); }

// S ends at its start (or end) against a neighbour that carries no roof
// beside it (unroofed, upright or switched off): in a wall when every side
// under the neighbour has no window, else in a gable.
bool EndsAgainst(const RoofSegment& s, bool atStart, bool wall) {
  const RoofSegment& other = atStart ? Previous(s) : Next(s);
  bool noRoof = other.NotRoofed || (other.Active && RealClose(other.Pitch, 90)) || !other.Active;
  // Comparing with wall lets one test answer both questions, so at an end against no roof exactly
  // one of wall and gable holds for an active facet. A neighbour with no plan side under it counts
  // as solid and gives a wall.
  return s.Active && noRoof && AllSidesUnderSegmentSolid(other) == wall;
}

bool CornerBetween(const RoofSegment& s, bool salient) {
  const RoofSegment& p = Previous(s);
  // An Angle of 270 is a salient corner and can be a hip; one of 90 can be a valley. Both facets
  // must be active and less than upright.
  bool corner = salient ? IsReflexAngle(s.Angle) : CornerBelow180(s.Angle);
  return s.Active && p.Active && corner && s.Pitch < 90 && p.Pitch < 90;
}

void ClassifyFacets(Structure& st) {
  for (RoofSegment& s : st.RoofSegments.Nodes) {
    if (!s.Active) continue;
    // When both top points coincide on the plan the facet is a triangle and has no top edge.
    s.TopEdge = !(RealClose(s.StartTop.X, s.EndTop.X) && RealClose(s.StartTop.Y, s.EndTop.Y));
    const Ridge* ridge = GetRidge(s.StartRidge);
    // A triangle is proper whatever its ridge; a facet with a top edge needs a start ridge
    // parallel to its eave.
    s.Proper = !s.TopEdge || (ridge && AnglesParallel(s.Direction, ridge->Direction));
  }
  for (RoofSegment& s : st.RoofSegments.Nodes) {
    CalcSegmentPitch(s);
    // Upright facets drop out only after TopEdge and Proper are set, so they keep those two.
    // Switching them off here makes the edge tests treat them as carrying no roof.
    if (RealClose(s.Pitch, 90)) s.Active = 0;
  }
}

void ClassifyEdges(Structure& st) {
  for (RoofSegment& s : st.RoofSegments.Nodes) {
    const RoofSegment& n = Next(s);
    s.ValleyAtStart = ValleyAtStart(s);
    // The end of this facet is the start of the next, so the same test on the next facet keeps
    // both sides of a corner in agreement.
    s.ValleyAtEnd = ValleyAtStart(n);
    s.HipAtStart = HipAtStart(s);
    s.HipAtEnd = HipAtStart(n);
    s.FurtherEdgeFlags = {};
    // A hip takes precedence: gable and wall are tested only where there is none.
    s.GableAtStart = !s.HipAtStart && GableAtStart(s);
    s.WallAtStart = !s.HipAtStart && WallAtStart(s);
    s.GableAtEnd = !s.HipAtEnd && GableAtEnd(s);
    s.WallAtEnd = !s.HipAtEnd && WallAtEnd(s);
  }
}

void ClassifyRidges(Structure& st) {
  std::vector<Ridge*> ridges = RingNodes(st.Ridges);
  for (std::size_t i = 0; i < ridges.size(); ++i) {
    Ridge& r = *ridges[i];
    RoofSegment *a = nullptr, *b = nullptr;
    if (!r.Valid || RealClose(r.Length, 0)) continue;
    FindRidgeSegments(static_cast<int32_t>(i + 1), a, b);
    if (!a || !b) continue;
    // A ridge is double sided only if the facets on both sides are active and not upright, and the
    // integer size flag is off.
    r.DoubleSided = !(st.IntegerSizeFlag || !a->Active || !b->Active || RealClose(a->Pitch, 90) ||
                      RealClose(b->Pitch, 90));
  }
  for (std::size_t i = 0; i < ridges.size(); ++i) {
    Ridge& r = *ridges[i];
    if (!r.Valid) continue;
    for (RoofSegment& s : st.RoofSegments.Nodes) {
      if (s.StartRidge != static_cast<int16_t>(i + 1)) continue;
      s.RidgeDoubleSided = r.DoubleSided;
      // A triangle touches the ridge in a single point, so its walls say nothing about where the
      // ridge ends.
      if (!s.TopEdge) continue;
      if (s.WallAtStart) MarkRidgeEndAtWall(r, s.StartEndFlag);
      if (s.WallAtEnd) MarkRidgeEndAtWall(r, s.EndEndFlag);
    }
  }
}

}  // namespace

bool HipAtStart(const RoofSegment& s) { return CornerBetween(s, true); }

bool ValleyAtStart(const RoofSegment& s) { return CornerBetween(s, false); }

bool GableAtStart(const RoofSegment& s) { return EndsAgainst(s, true, false); }

bool WallAtStart(const RoofSegment& s) { return EndsAgainst(s, true, true); }

bool GableAtEnd(const RoofSegment& s) { return EndsAgainst(s, false, false); }

bool WallAtEnd(const RoofSegment& s) { return EndsAgainst(s, false, true); }

bool AllSidesUnderSegmentSolid(const RoofSegment& segment) {
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (side.RoofSegmentNumber == segment.OwnNumber && !IsSolidSide(side)) return false;
  return true;
}

void MarkRidgeEndAtWall(Ridge& ridge, uint8_t endFlag) {
  if (endFlag == 1)
    ridge.WallAtFirst = 1;
  else
    ridge.WallAtSecond = 1;
}

void SetSideRoofData(PlanSide& side) {
  // Everything is cleared first, because the blocks below fill an end only for the side that lies
  // at that end of the facet.
  side.WallAtStart = side.WallAtEnd = side.GableAtStart = side.GableAtEnd = 0;
  side.RoofActive = side.RoofNotAFacet = 0;
  side.StartCornerDistance = side.EndCornerDistance = 0;
  double direction = 0;
  const RoofSegment* s = side.RoofSegmentNumber > 0 ? GetRoofThetap_p(side.RoofSegmentNumber, direction) : nullptr;
  if (!s) {
    // The value -2 marks a side with no facet over it; ClassifyRoofSegments writes -1 when there
    // is no roof system.
    side.RoofPitch = -2;
    side.RoofNotAFacet = 0;
    return;
  }
  side.RoofPitch = s->Pitch;
  side.StartEdgePitch = s->StartEdgePitch;
  side.EndEdgePitch = s->EndEdgePitch;
  // With sides 2 and 3 under one facet, side 2 takes the start data and side 3 the end data. A
  // side that is both first and second takes both.
  if (s->FirstPlanSide == side.OwnNumber) {
    side.GableAtStart = s->GableAtStart;
    side.WallAtStart = s->WallAtStart;
    side.StartCornerDistance = s->StartCornerDistance;
  }
  if (s->SecondPlanSide == side.OwnNumber) {
    side.GableAtEnd = s->GableAtEnd;
    side.WallAtEnd = s->WallAtEnd;
    side.EndCornerDistance = s->EndCornerDistance;
  }
  side.RoofActive = s->Active;
  side.RoofNotAFacet = s->NotAFacet;
}

void ClassifyRoofSegments() {
  Structure& st = CurrentStructure();
  if (st.RoofSystemNumber > 0) {
    ClassifyFacets(st);
    ClassifyEdges(st);
    ClassifyRidges(st);
    for (RoofSegment& s : st.RoofSegments.Nodes) {
      CalcSegmentEdges(s);
      CalcCornerDistances(s);
      CalcEdgeExtensions(s);
      // The total is read after the extensions are worked out: 4000 with extensions of 300 and 200
      // gives 4500.
      s.TotalLength = s.Length + s.StartExtension + s.EndExtension;
    }
  }
  for (PlanSide& side : st.PlanSides.Nodes) {
    if (st.RoofSystemNumber > 0) {
      SetSideRoofData(side);
    } else {
      side.RoofPitch = -1;
      side.RoofNotAFacet = 0;
    }
  }
}

}  // namespace kelvor
