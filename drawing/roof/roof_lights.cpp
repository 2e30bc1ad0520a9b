#include "drawing/roof/roof_lights.h"

#include <cmath>

#include "drawing/roof/facet_outline.h"
#include "drawing/roof/glazing_panels.h"
#include "drawing/roof/roof_helpers.h"
#include "foundation/degree_maths.h"

namespace kelvor {

namespace {

// Lengths below this are no length: nothing can be measured along them.
constexpr double NoLength = 0.001;
// Offsets and lifts within this of each other are the same.
constexpr double SameOffset = 0.5;

struct Offset {
  double X = 0, Height = 0, Z = 0;
};

// The roof light being drawn: its corners C1 (top on the first side line),
// C2 (bottom on it), C3 (bottom on the previous line), C4 (top on it), its
// lift and the two offsets of its lifted outline and glass outline.
struct RoofLight {
  OutlinePoint C[4];
  double Lift = 0;
  Offset O, O2;
};

OutlinePoint Moved(OutlinePoint p, const Offset& o) {
  p.X += o.X;
  p.Height += o.Height;
  p.Z += o.Z;
  return p;
}

double Length(const OutlinePoint& a, const OutlinePoint& b) {
  return Distance3D({a.X, a.Height, a.Z}, {b.X, b.Height, b.Z});
}

OutlinePoint Along(const OutlinePoint& from, const OutlinePoint& to, double f) {
  return {from.X + (to.X - from.X) * f, from.Height + (to.Height - from.Height) * f, from.Z + (to.Z - from.Z) * f,
          0};
}

OutlinePoint Middle(const OutlinePoint& a, const OutlinePoint& b) { return Along(a, b, 0.5); }

// The points at position D on the previous line and on the first side line,
// measured from their second points.
void RoofLightPoints(const OutlinePoint& q1, const OutlinePoint& p1, const OutlinePoint& p2,
                     const OutlinePoint& q2, double d, OutlinePoint& pd, OutlinePoint& qd) {
  pd = Along(p2, p1, d / Length(p1, p2));
  qd = Along(q2, q1, d / Length(q1, q2));
}

bool Lifted(const RoofLight& light) { return RoofDraw.View[11] && std::fabs(light.Lift) >= SameOffset; }

bool SolidShown() { return RoofDraw.SolidGlazing && RoofDraw.View[12]; }

Offset SlopeOffset(double l) {
  Offset o;
  SlopeVector(l, o.X, o.Height, o.Z);
  return o;
}

void ShrinkSegment(OutlinePoint& a, OutlinePoint& b, double l) {
  const double d = Length(a, b);
  if (d < NoLength) return;
  const double f = l / d;
  const double dx = (a.X - b.X) * f, dh = (a.Height - b.Height) * f, dz = (a.Z - b.Z) * f;
  a.X -= dx, a.Height -= dh, a.Z -= dz;
  b.X += dx, b.Height += dh, b.Z += dz;
}

// The ring A+O -> B+O -> B+O2 -> A+O2 of one side, when O and O2 differ.
void AddRoofLightSide(const RoofLight& light, const OutlinePoint& a, const OutlinePoint& b) {
  const Offset &o = light.O, &o2 = light.O2;
  if (std::fabs(o.X - o2.X) < SameOffset && std::fabs(o.Height - o2.Height) < SameOffset &&
      std::fabs(o.Z - o2.Z) < SameOffset)
    return;
  const uint16_t g = NextSubGroup();
  const OutlinePoint ring[] = {Moved(a, o), Moved(b, o), Moved(b, o2), Moved(a, o2)};
  for (int i = 0; i < 4; ++i) AddGlazingEdge(g, 0, 1, true, ring[i], ring[(i + 1) % 4], RoofDraw.StopEdge);
}

void AddRoofLightEdge(const RoofLight& light, bool asFace, const OutlinePoint& a, const OutlinePoint& b) {
  const uint16_t face = asFace ? RoofDraw.PanelFace : 0;
  if (AddGlazingEdge(ModelBuild.GroupBase, face, 1, false, a, b, RoofDraw.StopEdge) && RoofDraw.View[11])
    AddRoofLightSide(light, a, b);
}

// The four corners moved in on every side by L (out for L below 0), then
// the ring's edges.
void DrawRoofLightRing(RoofLight& light, double l, bool asFace) {
  OutlinePoint* c = light.C;
  ShrinkSegment(c[0], c[3], l);
  ShrinkSegment(c[1], c[2], l);
  ShrinkSegment(c[0], c[1], l);
  ShrinkSegment(c[3], c[2], l);
  if (asFace) {
    if (Lifted(light)) {
      const uint16_t g = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
      for (int i = 0; i < 4; ++i)
        AddGlazingEdge(g, 1, 1, false, Moved(c[i], light.O), Moved(c[(i + 1) % 4], light.O), RoofDraw.StopEdge);
    }
    ++RoofDraw.PanelFace;
  }
  for (int i = 0; i < 4; ++i) AddRoofLightEdge(light, asFace, c[i], c[(i + 1) % 4]);
}

// The closed outline C1..C4 moved by O, in a sub-group of its own.
void AddMovedOutline(const RoofLight& light, const Offset& o) {
  const uint16_t g = NextSubGroup();
  for (int i = 0; i < 4; ++i)
    AddGlazingEdge(g, 0, 1, true, Moved(light.C[i], o), Moved(light.C[(i + 1) % 4], o), RoofDraw.StopEdge);
}

void DrawRoofLight(const Rafter& rafter, const OutlinePoint& c1, const OutlinePoint& c2, const OutlinePoint& c3,
                   const OutlinePoint& c4) {
  RoofLight light{{c1, c2, c3, c4}, rafter.RoofLightLift, {}, {}};
  if (Lifted(light)) {
    if (SolidShown()) DrawQuadPanel(c1, c2, c3, c4);
    light.O = SlopeOffset(light.Lift);
  }
  DrawRoofLightRing(light, rafter.RoofLightInnerFrame, false);
  const OutlinePoint low = Middle(light.C[1], light.C[2]), high = Middle(light.C[3], light.C[0]);
  DrawLetterTag(low.X, low.Z, high.X, high.Z);
  if (Lifted(light)) {
    AddMovedOutline(light, light.O);
    if (!SolidShown()) light.O2 = SlopeOffset(light.Lift + RoofDraw.GlassLine);
  } else if (RoofDraw.View[11]) {
    light.O2 = {0, RoofDraw.GlassLine, 0};
  }
  DrawRoofLightRing(light, -rafter.RoofLightOuterFrame, RoofDraw.View[11] || RoofDraw.View[12]);
  if (Lifted(light) && !SolidShown()) AddMovedOutline(light, light.O2);
  if (RoofDraw.View[3]) {
    const OutlinePoint m = Middle(light.C[3], light.C[0]);
    AddOutlineEdge(false, 0, light.C[1], m);
    AddOutlineEdge(false, 0, m, light.C[2]);
  }
}

}  // namespace

void SplitBayForRoofLight(const OutlinePoint& q1, const OutlinePoint& p1, OutlinePoint& p2, OutlinePoint& q2) {
  const Rafter* rafter = RoofDraw.PreviousRafter;
  if (!rafter || !rafter->RoofLight) return;
  if (Length(p1, p2) < NoLength || Length(q1, q2) < NoLength) return;
  const OutlinePoint topP = p2, topQ = q2;
  const double s = rafter->RoofLightStart, l = rafter->RoofLightLength, w = rafter->BarWidth;
  OutlinePoint pd, qd, pu = topP, qu = topQ;
  RoofLightPoints(q1, p1, topP, topQ, s + l - w / 2, pd, qd);
  const bool reachesTop = s < w;
  if (!reachesTop) RoofLightPoints(q1, p1, topP, topQ, s + w / 2, pu, qu);
  // The roof light's sides: the ring is shrunk along each of them.
  if (Length(qu, pu) < NoLength || Length(qd, pd) < NoLength || Length(qu, qd) < NoLength ||
      Length(pu, pd) < NoLength)
    return;
  DrawRoofLight(*rafter, qu, qd, pd, pu);
  if (!reachesTop) {
    OutlinePoint pt, qt;
    RoofLightPoints(q1, p1, topP, topQ, s - w / 2, pt, qt);
    DrawQuadPanel(topQ, qt, pt, topP);
  }
  RoofLightPoints(q1, p1, topP, topQ, s + l + w / 2, p2, q2);
}

void DrawQuadBay(OutlinePoint q1, OutlinePoint p1, OutlinePoint p2, OutlinePoint q2) {
  SplitBayForRoofLight(q1, p1, p2, q2);
  DrawQuadPanel(q1, p1, p2, q2);
}

void DrawPentagonBay(OutlinePoint x, OutlinePoint p1, OutlinePoint p2, OutlinePoint q2, OutlinePoint q1) {
  SplitBayForRoofLight(q1, p1, p2, q2);
  DrawPentagonPanel(x, p1, p2, q2, q1);
}

void DrawHexagonBay(OutlinePoint x, OutlinePoint y, OutlinePoint p1, OutlinePoint p2, OutlinePoint q2,
                    OutlinePoint q1) {
  SplitBayForRoofLight(q1, p1, p2, q2);
  DrawHexagonPanel(x, y, p1, p2, q2, q1);
}

}  // namespace kelvor
