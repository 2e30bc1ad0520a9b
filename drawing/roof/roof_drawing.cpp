#include "drawing/roof/roof_drawing.h"

#include <cmath>

#include "drawing/roof/facet_outline.h"
#include "drawing/roof/glazed_facet.h"
#include "drawing/roof/ridge_cresting.h"
#include "drawing/roof/roof_helpers.h"
#include "drawing/roof/roof_state.h"
#include "drawing/walls/structure_walls.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"

namespace kelvor {

namespace {

// A facet this close to vertical is not drawn.
bool NearlyVertical(double pitch) { return RealClose(pitch, 90); }

// The frame offset's run-on of the eaves at a corner of plan angle Angle:
// F tan(90 - angle / 2); none at a corner of 0 or 360.
double EavesExtension(double frameOffset, double angle) {
  double t = 0;
  return TanOrNothing(90 - angle / 2, t) ? frameOffset * t : 0;
}

// Whether the eaves run on at one end: the frames stand off, the facet asks
// for it or its neighbour there is pitched too, and (outside the overhang
// view) or the neighbour is not pitched.
bool Extends(bool flag, const RoofSegment& neighbour) {
  const bool pitched = !IsUnpitchedFacet(neighbour);
  return CurrentStructure().FrameOffset && (flag || pitched) && (!RoofDraw.View[7] || !pitched);
}

// Sets the side frame for a box gutter or a ridge: origin, direction and
// the base value subtracted from side heights.
void SetSideFrame(double x0, double z0, double ux, double uz, double base) {
  ModelBuild.SideOriginX = x0;
  ModelBuild.SideOriginZ = z0;
  ModelBuild.SideCos = ux;
  ModelBuild.SideSin = uz;
  ModelBuild.HeightDatum = base;
}

void AddSideRoofEdge(uint16_t group, double x1, double y1, double z1, double x2, double y2, double z2,
                     const ModelEdge* stop) {
  AddSideEdge(group, 0, 1, true, 0, x1, y1, z1, x2, y2, z2, false, stop, *RoofDraw.Model, *RoofDraw.Failed);
}

// The three faces of one box gutter of depth G, L long, its ends mitred at
// A1 and A2 and run on by T1 and T2 frame offsets.
void DrawBoxGutterBody(double g, double t1, double t2, double l, double a1, double a2) {
  if (RealEqual(g, 0)) return;
  const Structure& st = CurrentStructure();
  const double f = st.OffsetLength;
  const double c1 = -st.BoxGutterSize, c2 = st.EavesBeamSize - st.BoxGutterSize;
  double m1 = 0, m2 = 0;
  // A mitre that cannot be drawn leaves the gutter out.
  if (!TanOrNothing(90 - a1, m1) || !TanOrNothing(90 - a2, m2)) return;
  double i1 = -t1 * f - c2 * m1, i2 = l + t2 * f + c2 * m2;
  double o1 = -t1 * f - c1 * m1, o2 = l + t2 * f + c1 * m2;
  if (RoofMirrored()) {
    i1 = -i1, i2 = -i2, o1 = -o1, o2 = -o2;
  }
  const ModelEdge* stop = RoofDraw.StopEdge;
  auto group = [] {
    ++ModelBuild.GroupIndex;
    return static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  };
  auto head = [] { return ModelEdgeHead(RoofDraw.Model->get()); };
  uint16_t n = group();  // the outer face
  AddSideRoofEdge(n, o1, g, c1, o1, 0, c1, nullptr);
  AddSideRoofEdge(n, o1, 0, c1, o2, 0, c1, nullptr);
  AddSideRoofEdge(n, o2, 0, c1, o2, g, c1, nullptr);
  AddSideRoofEdge(n, o2, g, c1, o1, g, c1, nullptr);
  n = group();  // the top
  AddSideRoofEdge(n, o1, g, c1, i1, g, c2, stop);
  AddSideRoofEdge(n, i1, g, c2, i2, g, c2, head());
  AddSideRoofEdge(n, i2, g, c2, o2, g, c1, stop);
  AddSideRoofEdge(n, o2, g, c1, o1, g, c1, nullptr);
  n = group();  // the inner face
  AddSideRoofEdge(n, i1, g, c2, i1, 0, c2, stop);
  AddSideRoofEdge(n, i1, 0, c2, i2, 0, c2, head());
  AddSideRoofEdge(n, i2, 0, c2, i2, g, c2, stop);
  AddSideRoofEdge(n, i2, g, c2, i1, g, c2, stop);
}

// A gutter end's mitre: half the corner against a neighbouring box gutter,
// else square and run on by the frame offset's mitre unless the neighbour
// takes none.
void GutterEnd(const PlanSide& neighbour, double cornerAngle, double& a, double& t) {
  if (neighbour.BoxGutter) {
    a = cornerAngle / 2;
    t = 0;
    return;
  }
  a = 90;
  t = 0;
  if (CurrentStructure().FrameOffset && !neighbour.NoMitre) TanOrNothing(90 - cornerAngle / 2, t);
}

// One end of the edge of a box-gutter side: the facet's eave corner beside
// another box gutter or a roofed side, else the neighbour's own corner.
void GutterPoint(const PlanSide& neighbour, const Point3D& eave, const Point3D& corner, double& x, double& z) {
  const bool atFacet = neighbour.BoxGutter || neighbour.RoofSegmentNumber != 0;
  x = atFacet ? eave.X : corner.X;
  z = atFacet ? eave.Y : corner.Y;
}

// A closing face at one end of the facet: from the top corner down by the
// eaves depth, to the eaves point.
void DrawFacetEnd(bool atA) {
  if (RoofDraw.TagPlan) return;
  ++ModelBuild.GroupBase;
  const uint16_t group = ModelBuild.GroupBase;
  const double h = CurrentStructure().Height, d = FacetEavesDepth();
  const OutlinePoint a = atA ? WorkPointA() : WorkPointB();
  const double topX = atA ? RoofDraw.TopAX : RoofDraw.TopBX, topZ = atA ? RoofDraw.TopAZ : RoofDraw.TopBZ;
  const OutlinePoint top{topX, h, topZ, 0}, lowTop{topX, h - d, topZ, 0};
  const OutlinePoint eaves = a, lowEaves{a.X, a.Height - d, a.Z, 0};
  const uint8_t lower = RoofDraw.Drawing[10];
  if (atA) {
    AddRoofEdge(group, 1, true, 0, top, lowTop, nullptr);
    AddRoofEdge(group, 1, true, lower, lowTop, lowEaves, nullptr);
    AddRoofEdge(group, 1, true, 0, lowEaves, eaves, nullptr);
    AddRoofEdge(group, 1, true, 0, eaves, top, nullptr);
  } else {
    AddRoofEdge(group, 1, true, 0, eaves, lowEaves, nullptr);
    AddRoofEdge(group, 1, true, lower, lowEaves, lowTop, nullptr);
    AddRoofEdge(group, 1, true, 0, lowTop, top, nullptr);
    AddRoofEdge(group, 1, true, 0, top, eaves, nullptr);
  }
}

}  // namespace

bool IsUnpitchedFacet(const RoofSegment& segment) { return segment.NotAFacet || RealEqual(segment.Pitch, 90); }

bool IsDrawnFacet(const RoofSegment& segment) {
  return segment.Active && segment.Pitch < 90 && !NearlyVertical(segment.Pitch) && !segment.NotAFacet;
}

void SetTagEavesPoints(RoofSegment& segment) {
  const Point3D& first = RoofMirrored() ? segment.EaveEnd : segment.EaveStart;
  const Point3D& second = RoofMirrored() ? segment.EaveStart : segment.EaveEnd;
  segment.WorkA = {first.X, first.Y, segment.EaveStart.Z};
  segment.WorkB = {second.X, second.Y, segment.EaveStart.Z};
}

void SetEavesPoints(RoofSegment& segment) {
  Structure& st = CurrentStructure();
  const bool frame = st.FrameOffset != 0;
  const double f = frame && !IsUnpitchedFacet(segment) && !RoofDraw.View[7] ? st.OffsetLength : 0;
  const RoofSegment& previous = RingPrevious(st.RoofSegments, segment);
  const RoofSegment& next = RingNext(st.RoofSegments, segment);
  const double e1 = Extends(segment.StartExtensionFlag, previous) ? EavesExtension(st.OffsetLength, segment.Angle) : 0;
  const double e2 = Extends(segment.FinishExtensionFlag, next) ? EavesExtension(st.OffsetLength, next.Angle) : 0;
  SetSideFrame(0, 0, CosDeg(segment.Direction), SinDeg(segment.Direction), st.BaseHeight);
  const Point3D& s = segment.EaveStart;
  const Point3D& e = segment.EaveEnd;
  Point3D a, b;
  if (!RoofMirrored()) {
    b = SideToWorld(e.X, e.Y, -e2, st.BaseHeight, f);
    a = SideToWorld(s.X, s.Y, e1, st.BaseHeight, f);
  } else {
    b = SideToWorld(s.X, s.Y, -e1, st.BaseHeight, f);
    a = SideToWorld(e.X, e.Y, e2, st.BaseHeight, f);
  }
  double drop = 0, tanPitch = 0;
  if (segment.Pitch < 90 && !RealEqual(segment.Pitch, 90) && !segment.NotAFacet && !RoofDraw.View[7] &&
      TanOrNothing(segment.Pitch, tanPitch))
    drop = tanPitch * f;
  const double heightA = (RoofMirrored() ? e.Z : s.Z) - drop, heightB = (RoofMirrored() ? s.Z : e.Z) - drop;
  segment.WorkA = {a.X, a.Z, heightA};
  segment.WorkB = {b.X, b.Z, heightB};
}

void DrawBoxGutters(LinkedList<PlanSide>& sides, std::list<PlanSide>::iterator& cursor) {
  RoofSegment* facet = RoofDraw.Segment;
  if (cursor == sides.Nodes.end() || !facet) return;
  Structure& st = CurrentStructure();
  double g = cursor->BoxGutterDepth;
  while (true) {
    PlanSide& side = *cursor;
    if (side.BoxGutter) {
      if (!RealEqual(side.BoxGutterDepth, 0)) g = side.BoxGutterDepth;
      const PlanSide& previous = RingPrevious(sides, side);
      const PlanSide& next = RingNext(sides, side);
      double x0 = 0, z0 = 0, x1 = 0, z1 = 0, a1 = 90, t1 = 0, a2 = 90, t2 = 0;
      GutterPoint(previous, facet->EaveStart, previous.Start, x0, z0);
      GutterPoint(next, facet->EaveEnd, next.End, x1, z1);
      GutterEnd(previous, facet->Angle, a1, t1);
      GutterEnd(next, RingNext(st.RoofSegments, *facet).Angle, a2, t2);
      const double l = std::hypot(x1 - x0, z1 - z0);
      if (l > 0.001) {
        SetSideFrame(x0, z0, (x1 - x0) / l, (z1 - z0) / l, st.BaseHeight);
        DrawBoxGutterBody(g, t1, t2, l, a1, a2);
      }
    }
    const bool wasBoxGutter = side.BoxGutter != 0;
    ++cursor;
    if (cursor == sides.Nodes.end() || cursor->RoofSegmentNumber > facet->OwnNumber ||
        (cursor->BoxGutter && wasBoxGutter))
      return;
  }
}

void DrawRoofFacet() {
  RoofDraw.Outline.Overhang = !RoofDraw.TagPlan && RoofDraw.View[7] ? RoofDraw.Segment->HorizontalOverhang : 0;
  SetFacetOutline();
  if (RoofDraw.View[6]) DrawGlazedFacet();
  ModelBuild.GroupBase = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  ModelBuild.GroupIndex = 0;
}

void DrawFacetEndA() { DrawFacetEnd(true); }
void DrawFacetEndB() { DrawFacetEnd(false); }

void DrawEavesFace() {
  if (EavesDetailShown()) return;
  ++ModelBuild.GroupBase;
  const uint16_t group = ModelBuild.GroupBase;
  const OutlinePoint a = WorkPointA(), b = WorkPointB();
  const double d = FacetEavesDepth();
  const OutlinePoint lowA{a.X, a.Height - d, a.Z, 0}, lowB{b.X, b.Height - d, b.Z, 0};
  const ModelEdge* stop = RoofDraw.StopEdge;
  AddRoofEdge(group, 1, true, 0, b, a, stop);
  AddRoofEdge(group, 1, true, 0, a, lowA, stop);
  AddRoofEdge(group, 1, true, RoofDraw.Drawing[10], lowA, lowB, nullptr);
  AddRoofEdge(group, 1, true, 0, lowB, b, stop);
}

void DrawRoof(int16_t tagSize, const DrawingToggles& view, const WindowDrawingSettings& drawing, bool numberTags,
              Model3DPtr& model, bool& failed) {
  if (failed) return;
  Structure& st = CurrentStructure();
  RoofDraw = RoofDrawingState{};
  RoofDraw.View = view;
  RoofDraw.Drawing = drawing;
  RoofDraw.TagPlan = tagSize != 0;
  RoofDraw.TagSize = tagSize;
  RoofDraw.NumberTags = numberTags;
  RoofDraw.StopEdge = ModelEdgeHead(model.get());
  RoofDraw.Model = &model;
  RoofDraw.Failed = &failed;
  const bool mirrored = RoofMirrored();
  auto cursor = st.PlanSides.Nodes.begin();
  for (RoofSegment& segment : st.RoofSegments.Nodes) {
    if (RoofDraw.TagPlan)
      SetTagEavesPoints(segment);
    else
      SetEavesPoints(segment);
    if (!IsDrawnFacet(segment)) continue;
    RoofDraw.Segment = &segment;
    ++ModelBuild.GroupBase;
    ModelBuild.GroupIndex = 0;
    DrawBoxGutters(st.PlanSides, cursor);
    DrawRoofFacet();
    if (IsUnpitchedFacet(RingNext(st.RoofSegments, segment))) mirrored ? DrawFacetEndA() : DrawFacetEndB();
    if (IsUnpitchedFacet(RingPrevious(st.RoofSegments, segment))) mirrored ? DrawFacetEndB() : DrawFacetEndA();
    if (!RoofDraw.TagPlan) DrawEavesFace();
  }
  RoofDraw.Segment = nullptr;
  DrawRidges();
  // The outline and the counters stay for a look afterwards; the model and
  // the flag are the caller's.
  RoofDraw.Model = nullptr;
  RoofDraw.Failed = nullptr;
}

void InitRoofDrawing() { WallBuilders.DrawRoof = DrawRoof; }

}  // namespace kelvor
