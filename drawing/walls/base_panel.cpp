#include "drawing/walls/base_panel.h"

#include <algorithm>
#include <cmath>

#include "drawing/walls/random_stone.h"
#include "drawing/walls/wall_lines.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// End states of a panel.
enum EndState {
  SquareHigher = 0,   // square end, the block at least as high as its neighbour
  SquareLower = 1,    // square end, the neighbour higher
  FreeEnd = 2,        // nothing adjoins; or a square end in plan or numbered mode
  CutHigher = 3,      // cut end, the block higher
  CutLower = 4,       // cut end, the neighbour higher
  CutEqual = 5,       // cut end of equal height; or a cut end in plan or numbered mode
};

// The corners of one face: the start and end x of its top and bottom edges.
struct FaceCorners {
  double StartTop = 0, StartBottom = 0, EndTop = 0, EndBottom = 0;
};

struct Panel {
  double S1 = 0, E1 = 0, S2 = 0, E2 = 0;
  double YT = 0, YB = 0, PH = 0;
  double RS = 0, RE = 0;  // neighbour heights
  int StartState = FreeEnd, EndState = FreeEnd;
  FaceCorners Face;  // of the face being filled
  double Z = 0;
};

const SetupRecord* RunBrick(const BaseSideContext& c) { return TableRecord(SetupTables.Bricks, c.RunBrick); }

// The lean of an end cut at Angle: 0 square, and for an angle that leaves
// no cut.
double EndLean(int32_t angle) { return angle <= 0 || angle >= 180 ? 0 : TanDeg(angle - SquareBaseAngle); }
int32_t UsableAngle(int32_t angle) { return angle <= 0 || angle >= 180 ? SquareBaseAngle : angle; }

void BaseEdge(BaseSideContext& c, uint16_t group, int16_t pen, bool outline, uint8_t style, double x1, double y1,
              double z1, double x2, double y2, double z2, const ModelEdge* bound) {
  AddSideEdge(group, 0, pen, outline, style, x1, y1, z1, x2, y2, z2, false, bound, c.Model, c.Failed);
}

void AddBaseLine(BaseSideContext& c, bool outline, bool visible, uint8_t style, double x1, double y1, double z1,
                 double x2, double y2, double z2) {
  if (c.Failed) return;
  if (outline)
    BaseEdge(c, ModelBuild.GroupBase, visible ? c.PanelPen : HiddenPen, true, style, x1, y1, z1, x2, y2, z2, nullptr);
  else
    BaseEdge(c, ModelBuild.GroupBase, c.PanelPen, false, 0, x1, y1, z1, x2, y2, z2, ModelEdgeHead(c.Model.get()));
}

void NewBaseGroup() { ++ModelBuild.GroupBase; }

// A joint on the current face, loose in the newest group.
void JointLine(BaseSideContext& c, const Panel& p, double x1, double h1, double x2, double h2) {
  if (c.Failed) return;
  BaseEdge(c, ModelBuild.GroupBase, JointPen, false, 0, x1, p.YB - h1, p.Z, x2, p.YB - h2, p.Z,
           ModelEdgeHead(c.Model.get()));
}

// A bed joint H above the block's bottom from Xa to Xb, cut back at each
// end to the face's outline: at a stepped or cut end the part of the end
// below the neighbour's height runs from the bottom corner to the top one.
void AddBaseBedJoint(BaseSideContext& c, const Panel& p, double xa, double xb, double h) {
  const FaceCorners& f = p.Face;
  if (h > p.RS || p.RS <= 0)
    xa = std::max(xa, f.StartTop);
  else
    xa = std::max(xa, f.StartBottom + (f.StartTop - f.StartBottom) * h / p.RS);
  if (h > p.RE || p.RE <= 0)
    xb = std::min(xb, f.EndTop);
  else
    xb = std::min(xb, f.EndBottom + (f.EndTop - f.EndBottom) * h / p.RE);
  JointLine(c, p, xa, h, xb, h);
}

void AddBaseVertJoint(BaseSideContext& c, const Panel& p, double x, double h0, double h1) {
  JointLine(c, p, x, h0, x, h1);
}

// Bed joints every course, perpends in half bond; the perpend position is
// left in the context for the next face and panel. A course or half step
// of 0 or less gives no joints of that kind (and with no course, no
// perpends either).
void DrawBaseCourses(BaseSideContext& c, const Panel& p, const SetupRecord& brick) {
  const double course = GetInt16Field(brick, BrickRec::OuterHeight) != 0 ? c.CourseHeight : p.PH;
  double half = 0;
  if (GetInt16Field(brick, BrickRec::OuterLength) != 0) {
    half = c.CourseLength / 2;
  } else {
    c.PerpendX = p.S1;
    half = p.E1 - p.S1;
  }
  if (c.CourseHeight > 0)
    for (double h = course; h < p.PH; h += course) AddBaseBedJoint(c, p, p.S1, p.E1, h);
  if (c.CourseLength <= 0 || half <= 0 || course <= 0) return;
  while (c.PerpendX > p.S1) c.PerpendX -= half;
  while (c.PerpendX <= p.S1) c.PerpendX += half;
  bool phase = false;
  while (c.PerpendX < p.E1 && !c.Failed) {
    double h0 = phase ? 0 : course;
    for (; h0 + course < p.PH; h0 += 2 * course) AddBaseVertJoint(c, p, c.PerpendX, h0, h0 + course);
    if (h0 < p.PH) AddBaseVertJoint(c, p, c.PerpendX, h0, p.PH);
    phase = !phase;
    c.PerpendX += half;
  }
}

void DrawBaseStone(BaseSideContext& c, const Panel& p, const SetupRecord& brick) {
  StoneGrid g;
  InitStoneGrid(g, p.E1 - p.S1, p.PH, brick, c.Failed);
  if (!c.Failed) {
    FillStoneGrid(g);
    DrawStoneGrid(g, [&](double x1, double y1, double x2, double y2) {
      if (y1 == y2)
        AddBaseBedJoint(c, p, p.S1 + x1, p.S1 + x2, y1);
      else
        AddBaseVertJoint(c, p, p.S1 + x1, y1, y2);
    });
  }
  FreeStoneGrid(g);
}

void DrawBaseInfill(BaseSideContext& c, Panel& p, const FaceCorners& face, double z) {
  const SetupRecord* brick = RunBrick(c);
  if (!brick) return;
  p.Face = face;
  p.Z = z;
  if (GetFlagField(*brick, BrickRec::RandomStone))
    DrawBaseStone(c, p, *brick);
  else
    DrawBaseCourses(c, p, *brick);
}

// The state of one end; at a square end next to a neighbour, S2 := S1 +
// Step when the block is the higher, S1 - Step when it is the lower.
int EndStateOf(const BaseSideContext& c, const Panel& p, int32_t angle, double neighbour, double s1, double& s2,
               double step) {
  if (c.PlanMode || c.Numbered) return angle == SquareBaseAngle ? FreeEnd : CutEqual;
  if (RealClose(neighbour, 0)) return FreeEnd;
  if (angle == SquareBaseAngle) {
    if (p.PH < neighbour) {
      s2 = s1 - step;
      return SquareLower;
    }
    s2 = s1 + step;
    return SquareHigher;
  }
  if (RealClose(p.PH, neighbour)) return CutEqual;
  return p.PH < neighbour ? CutLower : CutHigher;
}

// One long face at depth Z: its four edges (the ends stepped where
// Stepped says, a single end line hidden where Hidden says), its top edge
// with Style.
void DrawLongFace(BaseSideContext& c, const Panel& p, const FaceCorners& f, double z, uint8_t style,
                  bool (*stepped)(int), bool (*hidden)(int)) {
  NewBaseGroup();
  const double yt = p.YT, yb = p.YB;
  if (stepped(p.StartState)) {
    AddBaseLine(c, true, false, 0, f.StartBottom, yb, z, f.StartTop, yb - p.RS, z);
    AddBaseLine(c, true, true, 0, f.StartTop, yb - p.RS, z, f.StartTop, yt, z);
  } else {
    AddBaseLine(c, true, !hidden(p.StartState), 0, f.StartBottom, yb, z, f.StartTop, yt, z);
  }
  if (!c.Failed) BaseEdge(c, ModelBuild.GroupBase, c.PanelPen, true, style, f.StartTop, yt, z, f.EndTop, yt, z, nullptr);
  if (stepped(p.EndState)) {
    AddBaseLine(c, true, true, 0, f.EndTop, yt, z, f.EndTop, yb - p.RE, z);
    AddBaseLine(c, true, false, 0, f.EndTop, yb - p.RE, z, f.EndBottom, yb, z);
  } else {
    AddBaseLine(c, true, !hidden(p.EndState), 0, f.EndTop, yt, z, f.EndBottom, yb, z);
  }
  AddBaseLine(c, true, true, 0, f.EndBottom, yb, z, f.StartBottom, yb, z);
}

// The end face of an end in the given state: across the block at X1 (its
// end at Z1) for a square or free end, at X2 (its end at Z2) for a cut end
// higher than its neighbour, whose part below the neighbour is cut away;
// none where the neighbour covers it.
void DrawEndFace(BaseSideContext& c, const Panel& p, int state, double x1, double x2, double neighbour, double z1,
                 double z2) {
  const double yt = p.YT, yb = p.YB, r = neighbour;
  if (state != SquareHigher && state != FreeEnd && state != CutHigher) return;
  NewBaseGroup();
  const bool joints = c.CourseHeight > 0 && !c.Settings[22];
  if (state == CutHigher) {
    const double x = x2;
    AddBaseLine(c, true, true, 0, x, yt, z2, x, yt, z1);
    AddBaseLine(c, true, true, 0, x, yt, z1, x, yb - r, z1);
    AddBaseLine(c, true, false, 0, x, yb - r, z1, x, yb, z2);
    AddBaseLine(c, true, true, 0, x, yb, z2, x, yt, z2);
    if (!joints) return;
    for (double h = c.CourseHeight; h < c.RunHeight && !c.Failed; h += c.CourseHeight)
      AddBaseLine(c, false, true, 0, x, yb - h, z2, x, yb - h, h > r ? z1 : z2 + (z1 - z2) * h / r);
    return;
  }
  const double x = x1;
  AddBaseLine(c, true, true, 0, x, yt, z2, x, yt, z1);
  AddBaseLine(c, true, true, 0, x, yt, z1, x, yb - r, z1);
  AddBaseLine(c, true, true, 0, x, yb - r, z1, x, yb - r, z2);
  AddBaseLine(c, true, true, 0, x, yb - r, z2, x, yt, z2);
  if (!joints) return;
  for (double h = c.CourseHeight; h < c.RunHeight && !c.Failed; h += c.CourseHeight)
    if (h > r) AddBaseLine(c, false, true, 0, x, yb - h, z2, x, yb - h, z1);
}

// A corner x by state: the start (or end) values A at depth Z1 and B at Z2.
double Pick(bool second, double a, double b) { return second ? b : a; }

}  // namespace

void DrawBasePanel(BaseSideContext& c, uint8_t styleA, uint8_t styleB, double x1, double yt, double z1, double x2,
                   double yb, double z2, double neighbourStart, double neighbourEnd, int32_t startAngle,
                   int32_t endAngle) {
  if (c.Failed) return;
  startAngle = UsableAngle(startAngle);
  endAngle = UsableAngle(endAngle);
  const double ts = EndLean(startAngle), te = EndLean(endAngle);
  Panel p;
  p.S2 = x1 - ts * z2;
  p.E2 = x2 + te * z2;
  p.S1 = x1 - ts * z1;
  p.E1 = x2 + te * z1;
  p.YT = yt;
  p.YB = yb;
  p.PH = yb - yt;
  p.RS = neighbourStart;
  p.RE = neighbourEnd;
  // At a stepped square end the Z2 face of the higher block reaches on by
  // the leaf's width (the offset is negative) past its end at Z1, over the
  // lower neighbour's end, and that of the lower block stops short by it.
  p.StartState = EndStateOf(c, p, startAngle, p.RS, p.S1, p.S2, c.LeafOffset);
  p.EndState = EndStateOf(c, p, endAngle, p.RE, p.E1, p.E2, -c.LeafOffset);
  const bool outline = c.PlanMode || c.Numbered;
  const SetupRecord* brick = RunBrick(c);

  if (!outline) {
    auto corners = [&](bool startTop2, bool startBottom2, bool endTop2, bool endBottom2) {
      return FaceCorners{Pick(startTop2, p.S1, p.S2), Pick(startBottom2, p.S1, p.S2), Pick(endTop2, p.E1, p.E2),
                         Pick(endBottom2, p.E1, p.E2)};
    };
    // The face at Z2: top at S2 in states 3 and 5, bottom at S2 but in state 2.
    auto top2 = [](int s) { return s == CutHigher || s == CutEqual; };
    auto bottom2 = [](int s) { return s != FreeEnd; };
    const FaceCorners f2 = corners(top2(p.StartState), bottom2(p.StartState), top2(p.EndState), bottom2(p.EndState));
    DrawLongFace(
        c, p, f2, z2, styleA, [](int s) { return s == SquareHigher; },
        [](int s) { return s == SquareLower || s == CutLower; });
    if (brick && GetFlagField(*brick, BrickRec::BothFaces) && !c.Settings[22]) DrawBaseInfill(c, p, f2, z2);
    if (c.Failed) return;
    // The face at Z1: top at S2 in state 3, bottom at S2 in states 0 and 1.
    auto top1 = [](int s) { return s == CutHigher; };
    auto bottom1 = [](int s) { return s == SquareHigher || s == SquareLower; };
    const FaceCorners f1 = corners(top1(p.StartState), bottom1(p.StartState), top1(p.EndState), bottom1(p.EndState));
    DrawLongFace(
        c, p, f1, z1, styleB, [](int s) { return s == SquareHigher || s == CutHigher; },
        [](int s) { return s == SquareLower; });
    if (!c.Settings[22]) DrawBaseInfill(c, p, f1, z1);
    if (c.Failed) return;
  }

  if (!c.AnyLeaf) {
    // The top: at S2 on both sides in state 3, on the Z2 side in state 5.
    const double s1 = p.StartState == CutHigher ? p.S2 : p.S1;
    const double s2 = p.StartState == CutHigher || p.StartState == CutEqual ? p.S2 : p.S1;
    const double e1 = p.EndState == CutHigher ? p.E2 : p.E1;
    const double e2 = p.EndState == CutHigher || p.EndState == CutEqual ? p.E2 : p.E1;
    NewBaseGroup();
    AddBaseLine(c, true, true, 0, s1, yt, z1, s2, yt, z2);
    AddBaseLine(c, true, true, styleA, s2, yt, z2, e2, yt, z2);
    AddBaseLine(c, true, true, 0, e2, yt, z2, e1, yt, z1);
    AddBaseLine(c, true, true, styleB, e1, yt, z1, s1, yt, z1);
    // Header joints across the top, from the perpend position.
    if (c.CourseLength > 0 && !c.Settings[21]) {
      double x = c.PerpendX;
      while (x < p.S1) x += c.CourseLength;
      for (; x < p.E2 && !c.Failed; x += c.CourseLength) AddBaseLine(c, false, true, 0, x, yt, z1, x, yt, z2);
    }
  }
  if (outline || c.Failed) return;

  // The bottom: at S2 on the Z2 side in states 3 to 5, on both in 0 and 1.
  auto bottomZ1 = [](int s, double a1, double a2) { return s == SquareHigher || s == SquareLower ? a2 : a1; };
  auto bottomZ2 = [](int s, double a1, double a2) { return s == FreeEnd ? a1 : a2; };
  const double bs1 = bottomZ1(p.StartState, p.S1, p.S2), bs2 = bottomZ2(p.StartState, p.S1, p.S2);
  const double be1 = bottomZ1(p.EndState, p.E1, p.E2), be2 = bottomZ2(p.EndState, p.E1, p.E2);
  if (c.AnyLeaf) {
    // Under a plan side's windows: loose joint lines in the first group.
    BaseEdge(c, 1, JointPen, false, 0, bs1, yb, z1, bs2, yb, z2, nullptr);
    BaseEdge(c, 1, JointPen, false, 0, bs2, yb, z2, be2, yb, z2, nullptr);
    BaseEdge(c, 1, JointPen, false, 0, be2, yb, z2, be1, yb, z1, nullptr);
    BaseEdge(c, 1, JointPen, false, 0, be1, yb, z1, bs1, yb, z1, nullptr);
  } else {
    NewBaseGroup();
    AddBaseLine(c, true, p.StartState == FreeEnd, 0, bs1, yb, z1, bs2, yb, z2);
    AddBaseLine(c, true, true, 0, bs2, yb, z2, be2, yb, z2);
    AddBaseLine(c, true, p.EndState == FreeEnd, 0, be2, yb, z2, be1, yb, z1);
    AddBaseLine(c, true, true, 0, be1, yb, z1, bs1, yb, z1);
  }

  DrawEndFace(c, p, p.StartState, p.S1, p.S2, p.RS, z1, z2);
  DrawEndFace(c, p, p.EndState, p.E1, p.E2, p.RE, z1, z2);
}

}  // namespace kelvor
