#include "drawing/walls/eaves_gutter.h"

#include "drawing/walls/wall_lines.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

// How far a point D out from the wall lies along the side beyond a corner
// of plan angle A when the gutter is cut on the corner's bisector: D /
// t(A), t(A) = tan(180 - A / 2); positive at a corner that turns out
// (above 180). False for a corner of 0 or 360, where t is 0: its bisector
// runs along the side and cuts nothing.
bool MitreFactor(double angle, double& factor) {
  const double t = TanDeg(180 - angle / 2);
  if (RealEqual(t, 0)) return false;
  factor = 1 / t;
  return true;
}

struct GutterFrame {
  uint16_t Group = 0;
  const ModelEdge* Bound = nullptr;
  Model3DPtr& Model;
  bool& Failed;
};

uint16_t NewGutterGroup() {
  ++ModelBuild.GroupIndex;
  return static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
}

void Edge(GutterFrame& f, uint8_t style, double x1, double y1, double z1, double x2, double y2, double z2) {
  AddSideEdge(f.Group, 0, OutlinePen, true, style, x1, y1, z1, x2, y2, z2, false, f.Bound, f.Model, f.Failed);
}

// The closing face of the section at X.
void EndFace(GutterFrame& f, double x, double lower, double upper, double inner, double outer) {
  f.Group = NewGutterGroup();
  Edge(f, 0, x, lower, inner, x, upper, inner);
  Edge(f, 0, x, upper, inner, x, upper, outer);
  Edge(f, 0, x, upper, outer, x, lower, outer);
  Edge(f, 0, x, lower, outer, x, lower, inner);
}

}  // namespace

void DrawEavesGutter(PlanSide& side, const DrawingToggles& toggles, const WindowDrawingSettings& settings,
                     Model3DPtr& model, bool& failed) {
  Structure& s = CurrentStructure();
  const auto& sizes = s.GutterSizes;
  const double height = sizes[GutterHeightSize], width = sizes[GutterWidthSize];
  if (failed || !toggles[10] || height <= 0 || width <= 0 || !IsEavesSide(side)) return;
  const bool mirrored = s.RightToLeft != 0;
  PlanSide& previous = RingPrevious(s.PlanSides, side);
  PlanSide& next = RingNext(s.PlanSides, side);
  const PlanSide& before = mirrored ? next : previous;
  const PlanSide& after = mirrored ? previous : next;
  const double startAngle = mirrored ? next.Angle : side.Angle;
  const double endAngle = mirrored ? side.Angle : next.Angle;
  ModelBuild.HeightDatum = 0;

  const double lower = side.RoofDeduction - (s.BaseHeight + sizes[GutterOffsetSize]);
  const double upper = lower - height;
  const double inner = sizes[GutterSetBackSize] - (s.FrameOffset ? s.FrameDepth : 0);
  const double outer = inner + width;
  Point3D a = side.Corner3DA, b = side.Corner3DB;
  a.Y = b.Y = 0;
  const double length = Distance3D(a, b);
  const double projection = sizes[GutterProjectionSize];

  GutterFrame f{0, ModelEdgeHead(model.get()), model, failed};
  // Along the side: the inner edge's ends X0 and X1, and the outer edge's
  // O0 and O1.
  double factor = 0;
  double x0 = -projection, o0 = -projection;
  if (IsEavesSide(before) && MitreFactor(startAngle, factor)) {
    x0 = -inner * factor;
    o0 = -outer * factor;
  } else {
    EndFace(f, x0, lower, upper, inner, outer);
  }
  double x1 = length + projection, o1 = length + projection;
  if (IsEavesSide(after) && MitreFactor(endAngle, factor)) {
    x1 = length + inner * factor;
    o1 = length + outer * factor;
  } else {
    EndFace(f, x1, lower, upper, inner, outer);
  }

  f.Group = NewGutterGroup();  // the underside
  Edge(f, 0, x0, lower, inner, x1, lower, inner);
  Edge(f, 0, x1, lower, inner, o1, lower, outer);
  Edge(f, 0, o1, lower, outer, o0, lower, outer);
  Edge(f, 0, o0, lower, outer, x0, lower, inner);
  f.Group = NewGutterGroup();  // the outer face
  Edge(f, 0, o1, lower, outer, o0, lower, outer);
  Edge(f, 0, o0, lower, outer, o0, upper, outer);
  Edge(f, settings[5], o0, upper, outer, o1, upper, outer);
  Edge(f, 0, o1, upper, outer, o1, lower, outer);
}

}  // namespace kelvor
