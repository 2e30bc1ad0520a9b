#include "drawing/roof/facet_outline.h"

#include <cmath>
#include <utility>

#include "drawing/roof/roof_helpers.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"

namespace kelvor {

namespace {

// The decoration line lies this far below the top of the glazed area (on
// the plan), the glazing this far above the eaves on a facet with a top
// side.
constexpr double DecorationDrop = 80;
constexpr double TopSideEavesAllowance = 55;
// A valley jack's centre line is not joined to its neighbours'.
constexpr uint8_t UnjoinedBarKind = RafterValleyJack;

double Dist(const OutlinePoint& a, const OutlinePoint& b) {
  return Distance3D({a.X, a.Height, a.Z}, {b.X, b.Height, b.Z});
}

double PlanDist(double x1, double z1, double x2, double z2) { return std::hypot(x2 - x1, z2 - z1); }

// P moved towards Q by D of the length L: P + (Q - P) D / L, heights too.
OutlinePoint Along(const OutlinePoint& p, const OutlinePoint& q, double d, double l) {
  const double f = SafeDivide(d, l, 0);
  return {p.X + (q.X - p.X) * f, p.Height + (q.Height - p.Height) * f, p.Z + (q.Z - p.Z) * f, 0};
}

// P moved towards Q by D, along the line between them.
OutlinePoint Towards(const OutlinePoint& p, const OutlinePoint& q, double d) { return Along(p, q, d, Dist(p, q)); }

// W taken off an edge that the line meets at Angle: the move along the
// line; nothing where no such move can be drawn.
double Offset(double w, double angle) {
  double d = 0;
  OffsetAlong(w, angle, d);
  return d;
}

OutlinePoint TopA() { return {RoofDraw.TopAX, CurrentStructure().Height, RoofDraw.TopAZ, 0}; }
OutlinePoint TopB() { return {RoofDraw.TopBX, CurrentStructure().Height, RoofDraw.TopBZ, 0}; }

// The facet's corner angles in its own plane at A, at B, at the top above A
// and at the top above B (at an apex both are the apex's angle).
struct FrameAngles {
  double EavesA, EavesB, TopA, TopB;
};
FrameAngles FacetFrameAngles(const RoofSegment& s, bool mirrored) {
  if (mirrored) return {s.TrueEndCornerAngle, s.TrueStartCornerAngle, s.TrueTopEndCornerAngle, s.TrueTopStartCornerAngle};
  return {s.TrueStartCornerAngle, s.TrueEndCornerAngle, s.TrueTopStartCornerAngle, s.TrueTopEndCornerAngle};
}

// The frame offset's mitre at a corner of plan angle Angle, when Flag is
// set: F / tan(180 - angle / 2); none at a corner of 0 or 360.
double TopExtension(double frameOffset, double angle, bool flag) {
  double t = 0;
  return flag && TanOrNothing(angle / 2 - 90, t) ? frameOffset * t : 0;
}

// (X, Z) moved by E away from (OX, OZ) along the line between them.
void MoveAwayFrom(double& x, double& z, double ox, double oz, double e) {
  const double l = PlanDist(x, z, ox, oz);
  x -= SafeDivide((ox - x) * e, l, 0);
  z -= SafeDivide((oz - z) * e, l, 0);
}

uint8_t SideStyle() { return RoofDraw.Drawing[8] && !RoofDraw.Drawing[5] ? 1 : 0; }

// The centre line of a bar, clipped to the outer outline.
void DrawBarCentreLine(const Rafter& bar, const BarLine& line) {
  FacetOutline& o = RoofDraw.Outline;
  const std::array<OutlinePoint, 4> inner = {o.E2, o.E1, o.T1, o.T2};
  o.E2 = o.Saved[0];
  o.E1 = o.Saved[1];
  o.T1 = o.Saved[2];
  o.T2 = o.Saved[3];
  OutlinePoint p, q;
  const bool found = ClipBarToOutline(line, p, q);
  const ModelEdge* head = ModelEdgeHead(RoofDraw.Model->get());
  if (found && !RoofDraw.Drawing[5]) {
    AddRoofEdge(ModelBuild.GroupBase, 0, false, 1, p, q, head);
  } else if (found) {
    if (bar.Kind != UnjoinedBarKind) {
      AddRoofEdge(ModelBuild.GroupBase, 0, false, 1, o.Running, p, head);
      o.Running = p;
    }
  } else {
    AddRoofEdge(ModelBuild.GroupBase, 0, false, 1, {bar.Foot.X, bar.Foot.Z, bar.Foot.Y, 0},
                {bar.Top.X, bar.Top.Z, bar.Top.Y, 0}, head);
  }
  o.E2 = inner[0];
  o.E1 = inner[1];
  o.T1 = inner[2];
  o.T2 = inner[3];
}

// The bar's two side lines, half its width either side of its line clipped
// to the glazed area.
void SetBarSides(const Rafter& bar, const BarLine& line) {
  FacetOutline& o = RoofDraw.Outline;
  o.BarSidesValid = 0;
  OutlinePoint p, q;
  if (!ClipBarToOutline(line, p, q)) return;
  const double dx = q.X - p.X, dz = q.Z - p.Z;
  const double l = std::hypot(dx, dz);
  const double nx = SafeDivide(-bar.BarWidth * dz, 2 * l, 0), nz = SafeDivide(bar.BarWidth * dx, 2 * l, 0);
  if (nx == 0 && nz == 0 && bar.BarWidth != 0) return;  // the clipped line has no length
  const BarLine first{p.X + nx, p.Z + nz, q.X + nx, q.Z + nz};
  const BarLine second{p.X - nx, p.Z - nz, q.X - nx, q.Z - nz};
  o.BarSidesValid = ClipBarToOutline(first, o.BarSides[0], o.BarSides[1]) &&
                    ClipBarToOutline(second, o.BarSides[2], o.BarSides[3]);
}

}  // namespace

void SetFacetOutline() {
  RoofSegment& seg = *RoofDraw.Segment;
  Structure& st = CurrentStructure();
  const bool mirrored = RoofMirrored();
  FacetOutline& o = RoofDraw.Outline;
  // Top corners above A and B.
  const Point3D& topA = mirrored ? seg.EndTop : seg.StartTop;
  const Point3D& topB = mirrored ? seg.StartTop : seg.EndTop;
  RoofDraw.TopAX = topA.X;
  RoofDraw.TopAZ = topA.Y;
  RoofDraw.TopBX = topB.X;
  RoofDraw.TopBZ = topB.Y;
  // The top runs on by the frame offset's mitres at the facet's ends.
  double eA = 0, eB = 0;
  if (st.FrameOffset) {
    const RoofSegment& next = RingNext(st.RoofSegments, seg);
    const double f = st.OffsetLength;
    if (!mirrored) {
      eA = TopExtension(f, seg.Angle, seg.StartExtensionFlag);
      eB = TopExtension(f, next.Angle, seg.FinishExtensionFlag);
    } else {
      eB = TopExtension(f, seg.Angle, seg.FinishExtensionFlag);
      eA = TopExtension(f, next.Angle, seg.StartExtensionFlag);
    }
  }
  o.TopSide = seg.TopEdge;
  OutlinePoint a = WorkPointA(), b = WorkPointB();
  const double overhang = o.Overhang;
  double hA = a.Height, hB = b.Height;
  double tanPitch = 0;
  if (!RealEqual(overhang, 0) && TanOrNothing(seg.Pitch, tanPitch)) {
    hA -= overhang * tanPitch;
    hB -= overhang * tanPitch;
  }
  if (o.TopSide) {
    if (!RealEqual(eA, 0)) MoveAwayFrom(RoofDraw.TopAX, RoofDraw.TopAZ, RoofDraw.TopBX, RoofDraw.TopBZ, eA);
    if (!RealEqual(eB, 0)) MoveAwayFrom(RoofDraw.TopBX, RoofDraw.TopBZ, RoofDraw.TopAX, RoofDraw.TopAZ, eB);
  }
  const double la = PlanDist(a.X, a.Z, RoofDraw.TopAX, RoofDraw.TopAZ);
  const double lb = PlanDist(RoofDraw.TopBX, RoofDraw.TopBZ, b.X, b.Z);
  // The eave corners move out along the side lines so that the eaves lie
  // the overhang further out on the plan.
  const double oA = Offset(overhang, mirrored ? seg.EndCornerAngle : seg.StartCornerAngle);
  RoofDraw.GlazingLevel =
      RealEqual(overhang, 0) ? st.BaseHeight : st.BaseHeight - SafeDivide((st.Height - hA) * oA, la, 0);
  a.X -= SafeDivide((RoofDraw.TopAX - a.X) * oA, la, 0);
  a.Z -= SafeDivide((RoofDraw.TopAZ - a.Z) * oA, la, 0);
  SetOutlinePoint(o.E1, a.X, hA, a.Z);
  SetOutlinePoint(o.T1, RoofDraw.TopAX, st.Height, RoofDraw.TopAZ);
  const double oB = Offset(overhang, mirrored ? seg.StartCornerAngle : seg.EndCornerAngle);
  b.X -= SafeDivide((RoofDraw.TopBX - b.X) * oB, lb, 0);
  b.Z -= SafeDivide((RoofDraw.TopBZ - b.Z) * oB, lb, 0);
  SetOutlinePoint(o.E2, b.X, hB, b.Z);
  SetOutlinePoint(o.T2, RoofDraw.TopBX, st.Height, RoofDraw.TopBZ);
  seg.WorkA = {a.X, a.Z, hA};
  seg.WorkB = {b.X, b.Z, hB};
  DrawFacetOutline();
  // The frame measures its bars along the outline's sides.
  CalcOutlineLengths();
}

void DrawFacetOutline() {
  FacetOutline& o = RoofDraw.Outline;
  const uint16_t group = ModelBuild.GroupBase;
  const ModelEdge* stop = RoofDraw.StopEdge;
  if (EavesDetailShown())
    AddRoofEdge(group, 0, true, RoofDraw.Drawing[5], o.E2, o.E1, stop);
  else
    AddRoofEdge(group, 1, true, RoofDraw.Drawing[5], o.E1, o.E2, stop);
  AddRoofEdge(group, 1, true, SideStyle(), o.T1, o.E1, stop);
  if (o.TopSide) AddRoofEdge(group, 1, true, RoofDraw.Drawing[5] ? 0 : 1, o.T2, o.T1, stop);
  AddRoofEdge(group, 1, true, SideStyle(), o.E2, o.T2, stop);
  o.Saved = {o.E2, o.E1, o.T1, o.T2};
}

void SetFacetFrame() {
  RoofSegment& seg = *RoofDraw.Segment;
  const Structure& st = CurrentStructure();
  const bool mirrored = RoofMirrored();
  FacetOutline& o = RoofDraw.Outline;
  const FrameAngles angle = FacetFrameAngles(seg, mirrored);
  const double wA = seg.BarWidths[mirrored ? 1 : 0], wB = seg.BarWidths[mirrored ? 0 : 1], w0 = seg.BarWidths[2];
  const OutlinePoint a = WorkPointA(), b = WorkPointB(), topA = TopA(), topB = TopB();
  // The decoration line, a fixed drop below the top (or the apex).
  const bool decorated = RoofDecorated() && seg.RidgeWallPlateFlag;
  OutlinePoint da, db;
  if (decorated) {
    const double s = seg.Pitch > 1 ? SafeDivide(DecorationDrop, CosDeg(seg.Pitch), DecorationDrop) : DecorationDrop;
    db = Along(topB, b, Offset(s, o.TopSide ? angle.TopB : angle.EavesB), o.Lb);
    da = Along(topA, a, Offset(s, o.TopSide ? angle.TopA : angle.EavesA), o.La);
    AddOutlineEdge(false, 0, da, db);
  }
  if (!st.FlatRoof) {
    // Inside the side bars along the eaves.
    o.E1 = Along(a, b, Offset(wA, angle.EavesA), o.Le);
    o.E2 = Along(b, a, Offset(wB, angle.EavesB), o.Le);
    // The angle between the two sides' lines, where they meet above the top.
    const double sides = angle.TopA + angle.TopB - 180;
    bool eavesBar = true;
    if (o.TopSide) {
      const double r = SafeDivide(Offset(wA, angle.TopA), o.Lt, 0);
      if (r > 1) {
        // The first side bar covers the whole top: the glazed area closes
        // where the two bars' inner lines meet.
        o.TopSide = 0;
        const double d = Offset((r - 1) * o.Lt * SinDeg(angle.TopA), sides);
        o.T1 = Along(topB, b, d, o.Lb);
        o.La = Dist(o.E1, o.T1);
        o.T2 = Along(o.T1, o.E1, Offset(wB, sides), o.La);
        o.T1 = o.T2;
      } else {
        o.T1 = Along(topA, topB, r * o.Lt, o.Lt);
        const double k2 = Offset(wB, angle.TopB);
        if (SafeDivide(k2, o.Lt, 0) + r > 1) {
          // The two side bars together cover the top.
          o.TopSide = 0;
          const double d2 = Offset((k2 - (1 - r) * o.Lt) * SinDeg(angle.TopB), sides);
          o.T2 = Towards(o.T1, o.E1, d2);
          o.T1 = o.T2;
        } else {
          o.T2 = Along(topB, topA, k2, o.Lt);
          // Below the top bar; above the eaves by the fixed allowance.
          const OutlinePoint p = Towards(o.T1, o.E1, Offset(w0, angle.TopA));
          const OutlinePoint q = Towards(o.T2, o.E2, Offset(w0, angle.TopB));
          if (!EavesDetailShown()) {
            o.E1 = Towards(o.E1, o.T1, Offset(TopSideEavesAllowance, angle.EavesA));
            o.E2 = Towards(o.E2, o.T2, Offset(TopSideEavesAllowance, angle.EavesB));
          }
          o.T1 = p;
          o.T2 = q;
          eavesBar = false;
        }
      }
    } else {
      // An apex: the glazed area closes where the side bars' inner lines
      // meet below it.
      o.T1 = Along(topB, b, Offset(wA, angle.TopB), o.Lb);
      o.T2 = Towards(o.T1, o.E1, Offset(wB, angle.TopB));
      o.T1 = o.T2;
    }
    if (eavesBar && !EavesDetailShown()) {
      const OutlinePoint e1 = Towards(o.E1, o.T1, Offset(w0, angle.EavesA));
      o.E2 = Towards(o.E2, o.T2, Offset(w0, angle.EavesB));
      o.E1 = e1;
    }
  }
  if (mirrored) {
    std::swap(o.E1, o.E2);
    std::swap(o.T1, o.T2);
  }
  CalcOutlineLengths();
  if (decorated) {
    // The glazed area ends at the decoration line.
    OutlinePoint p, q;
    if (ClipBarToOutline({da.X, da.Z, db.X, db.Z}, p, q)) {
      o.T1 = mirrored ? q : p;
      o.T2 = mirrored ? p : q;
      o.TopSide = 1;
    }
  }
  DrawNumberTag(o.E1.X, o.E1.Z, o.T1.X, o.T1.Z);
}

void DrawRoofBar(const Rafter& bar) {
  DrawNumberTag(bar.Foot.X, bar.Foot.Y, bar.Top.X, bar.Top.Y);
  const BarLine line = BarLineOf(bar);
  if (RoofDraw.Drawing[8]) DrawBarCentreLine(bar, line);
  if (RoofDraw.View[11] && RoofDraw.View[12] && !RealEqual(bar.SolidWidth, 0) && !RealEqual(bar.SolidDepth, 0))
    DrawBarSolid(bar);
  SetBarSides(bar, line);
}

void DrawBarSolid(const Rafter& bar) {
  const RoofSegment& seg = *RoofDraw.Segment;
  const Structure& st = CurrentStructure();
  const double p = seg.Pitch, f = st.OffsetLength, depthAbove = st.OverhangFactor;
  const double w = bar.SolidWidth, d = bar.SolidDepth;
  // A flat or vertical facet has no solid that can be drawn.
  double tanPitch = 0;
  const double sinPitch = SinDeg(p);
  if (std::fabs(sinPitch) < 1e-6 || !TanOrNothing(p, tanPitch)) return;
  const double ux = CosDeg(seg.Direction), uz = SinDeg(seg.Direction);
  const double inX = -uz, inZ = ux;  // inward, up the slope
  const Point3D h{w * ux / 2, 0, w * uz / 2};
  const Point3D headTop{0, -depthAbove / sinPitch, 0};
  const Point3D headBottom{0, -depthAbove / sinPitch - d / sinPitch, 0};
  const Point3D footTop = st.FrameOffset ? headTop : Point3D{f * inX, f * tanPitch - depthAbove / sinPitch, f * inZ};
  Point3D footBottom{footTop.X, footTop.Y - d / sinPitch, footTop.Z};
  double tanHalf = 0;
  if (IsRafterOverJoint(bar, seg) && TanOrNothing((p + 90) / 2, tanHalf))
    footBottom = {footTop.X + d * inX, footTop.Y - SafeDivide(d, tanHalf, 0), footTop.Z + d * inZ};
  // Corners: the end, plus or minus the half width, plus the offset (x,
  // height, z).
  const Point3D foot{bar.Foot.X, bar.Foot.Z, bar.Foot.Y}, head{bar.Top.X, bar.Top.Z, bar.Top.Y};
  auto corner = [&](const Point3D& end, double side, const Point3D& offset) {
    return OutlinePoint{end.X + side * h.X + offset.X, end.Y + offset.Y, end.Z + side * h.Z + offset.Z, 0};
  };
  const OutlinePoint faces[4][4] = {
      {corner(foot, 1, footTop), corner(foot, -1, footTop), corner(head, -1, headTop), corner(head, 1, headTop)},
      {corner(foot, 1, footTop), corner(foot, 1, footBottom), corner(head, 1, headBottom), corner(head, 1, headTop)},
      {corner(foot, 1, footBottom), corner(foot, -1, footBottom), corner(head, -1, headBottom),
       corner(head, 1, headBottom)},
      {corner(foot, -1, footTop), corner(foot, -1, footBottom), corner(head, -1, headBottom),
       corner(head, -1, headTop)}};
  for (const auto& face : faces) {
    ++ModelBuild.GroupIndex;
    const uint16_t group = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
    for (int i = 0; i < 4; ++i)
      AddRoofEdge(group, 1, true, 0, face[i], face[(i + 1) % 4], i == 0 ? nullptr : RoofDraw.StopEdge);
  }
}

void SlopeVector(double l, double& dx, double& dh, double& dz) {
  const RoofSegment& seg = *RoofDraw.Segment;
  const double plan = l * CosDeg(seg.Pitch);
  dx = -plan * SinDeg(seg.Direction);
  dh = l * SinDeg(seg.Pitch);
  dz = plan * CosDeg(seg.Direction);
}

}  // namespace kelvor
