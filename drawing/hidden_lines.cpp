#include "drawing/hidden_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <vector>

#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "model/structures.h"
#include "ui/keyboard.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

HiddenLineState HiddenLine;

namespace {

// The tolerance of every test of the full view: parameters along an edge,
// sides of a line, distances from a plane.
constexpr double Eps = 0.0001;
// The perspective's distance scale, and how near the eye a vertex is
// projected at least.
constexpr double PerspectiveScale = 6000;
constexpr double NearestDepth = 1;
// The progress message of the full view; what one face plane takes on the heap.
constexpr int16_t HiddenLineProgress = 565;
constexpr int64_t FacePlaneBytes = 28;

// The pen of an edge's entity: the whole pen number, whatever its size; the
// style travels apart from it.
uint16_t EdgePen(const ModelEdge& e) {
  return static_cast<uint16_t>(std::min(std::abs(static_cast<int>(e.Pen)), static_cast<int>(DisplayPenLimit)));
}

struct Screen2D {
  double X = 0;
  double Y = 0;
};
Screen2D Projected(const ModelVertex* v) { return {v->ScreenX, v->ScreenY}; }

void AddEdgeLine(DisplayListPtr& list, const ModelEdge& e, uint16_t pen, bool secondStyle) {
  AddDisplayEntity(list, e.A->ScreenX, e.A->ScreenY, e.B->ScreenX, e.B->ScreenY, pen, secondStyle, 0, "");
}

// Every edge of the model, in list order.
void DrawWireFrame(Model3D& m, DisplayListPtr& list) {
  for (const ModelEdge& e : m.Edges) AddEdgeLine(list, e, EdgePen(e), e.LineStyle != 0);
}

// The plane of a group, in view coordinates, from the first two links of its
// outline: the first link's two vertices and the second link's first vertex
// (its second when the first is one of them). False when the group has no
// such outline.
bool GroupPlanePoints(const ModelGroup& g, Point3D& p0, Point3D& p1, Point3D& p2) {
  if (!g.Outline || g.Outline->Links.size() < 2) return false;
  const ModelEdge* first = g.Outline->Links[0];
  const ModelEdge* second = g.Outline->Links[1];
  const ModelVertex* third = second->A == first->A || second->A == first->B ? second->B : second->A;
  p0 = first->A->View;
  p1 = first->B->View;
  p2 = third->View;
  return true;
}

// Draws an edge of a front face once.
void DrawFaceEdges(const std::deque<ModelEdge*>& links, DisplayListPtr& list) {
  for (ModelEdge* e : links) {
    if (e->Drawn) continue;
    e->Drawn = 1;
    AddEdgeLine(list, *e, EdgePen(*e), e->LineStyle != 0);
  }
}

// The front faces of one convex body: a group is a back face when the eye
// and the model origin lie on the same side of its plane.
void DrawFrontFaces(Model3D& m, DisplayListPtr& list) {
  ClearEdgeMarks(&m);
  const auto& vm = HiddenLine.ViewMatrix.Entries;
  const Point3D origin{vm[0][3], vm[1][3], vm[2][3]};
  for (auto g = m.Groups.rbegin(); g != m.Groups.rend(); ++g) {
    Point3D p0, p1, p2;
    bool back = false;
    if (GroupPlanePoints(*g, p0, p1, p2)) {
      Point3D n = CrossProduct(SubVector(p1, p0), SubVector(p2, p0));
      double d = DotProduct(n, p0);
      double den = DotProduct(n, origin) - d;
      back = den != 0 && (n.Z * HiddenLine.ViewDistance + d) / den < 0;
    }
    g->FacingResult = back ? 1 : 0;
    if (back) continue;
    DrawFaceEdges(g->LooseEdges, list);
    if (g->Outline) DrawFaceEdges(g->Outline->Links, list);
    for (const ModelFace& hole : g->Faces) DrawFaceEdges(hole.Links, list);
  }
}

// --- The full hidden-line view -------------------------------------------

struct FacePlane {
  double A = 0, B = 0, C = 0, D = 0;
  bool Valid = false;  // the group has an outline to take a plane from
};

struct Interval {
  double Start = 0;
  double End = 0;
};
using Intervals = std::list<Interval>;

// Subtracts [b, d] from every interval that it cuts into.
void SubtractInterval(Intervals& visible, double b, double d) {
  for (auto it = visible.begin(); it != visible.end();) {
    double s = it->Start, e = it->End;
    if (!(b + Eps < e && d - Eps > s)) {
      ++it;
      continue;
    }
    if (s < b - Eps) {
      if (e <= d + Eps) {
        it->End = b;
      } else {
        it->Start = d;
        it = visible.insert(std::next(it), Interval{s, b});
      }
      ++it;
    } else if (d + Eps < e) {
      it->Start = d;
      ++it;
    } else {
      it = visible.erase(it);
    }
  }
}

// The crossing parameter along A + t Delta of the point P lying on its line.
double ParameterOf(const Screen2D& p, const Screen2D& a, const Screen2D& delta) {
  return std::fabs(delta.X) <= Eps ? (p.Y - a.Y) / delta.Y : (p.X - a.X) / delta.X;
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The part [T1, T2] of the edge A + t Delta that lies inside the face, the
// face's outline taken as convex. False when there is none.
bool FaceOverlap(const Screen2D& a, const Screen2D& delta, const ModelFace& face, double& t1, double& t2) {
  bool haveFirst = false;
  bool haveSecond = false;
  for (const ModelEdge* fe : face.Links) {
    Screen2D f1 = Projected(fe->A), f2 = Projected(fe->B);
    double s1 = Cross(delta.X, delta.Y, f1.X - a.X, f1.Y - a.Y);
    double s2 = Cross(delta.X, delta.Y, f2.X - a.X, f2.Y - a.Y);
    if (std::fabs(s1) <= Eps && std::fabs(s2) <= Eps) return false;  // the face edge lies on the edge's line
    bool straddles = (s1 <= Eps || s2 <= Eps) && (s1 >= -Eps || s2 >= -Eps);
    double dfx = f2.X - f1.X, dfy = f2.Y - f1.Y;
    double across = Cross(delta.X, delta.Y, dfx, dfy);
    if (!straddles || std::fabs(across) <= Eps) continue;
    double t;
    if (std::fabs(s1) <= Eps) t = ParameterOf(f1, a, delta);
    else if (std::fabs(s2) <= Eps) t = ParameterOf(f2, a, delta);
    else t = Cross(f1.X - a.X, f1.Y - a.Y, dfx, dfy) / across;
    if (!haveFirst) {
      t1 = t;
      haveFirst = true;
    } else if (t < t1 - Eps) {
      t2 = t1;
      t1 = t;
      haveSecond = true;
      break;
    } else if (t > t1 + Eps) {
      t2 = t;
      haveSecond = true;
      break;
    }
  }
  if (!haveSecond) return false;
  if (t1 < Eps) t1 = 0;
  if (t2 > 1 - Eps) t2 = 1;
  return t1 + Eps < 1 && t2 - Eps > 0;
}

// The screen rectangle of a face's vertices.
struct Box2D {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool Empty = true;
};
void Widen(Box2D& box, double x, double y) {
  if (box.Empty) {
    box = {x, y, x, y, false};
    return;
  }
  box.MinX = std::min(box.MinX, x);
  box.MaxX = std::max(box.MaxX, x);
  box.MinY = std::min(box.MinY, y);
  box.MaxY = std::max(box.MaxY, y);
}

// What the full view knows of each group: its plane, the rectangle of its
// outline, the edges it holds.
struct GroupWork {
  ModelGroup* Group = nullptr;
  FacePlane Plane;
  Box2D OutlineBox;
};

// The view point of the edge at screen parameter t: along the edge in
// parallel; in perspective the screen parameter turned into the parameter
// along the 3D edge first.
Point3D EdgePointAt(const ModelEdge& e, double t, bool parallel) {
  const Point3D& va = e.A->View;
  const Point3D& vb = e.B->View;
  double u = t;
  if (!parallel) {
    const double vd = HiddenLine.ViewDistance;
    double sx = (1 - t) * e.A->ScreenX + t * e.B->ScreenX;
    double kx = (sx - HiddenLine.PerspectiveCentreX) / PerspectiveScale;
    double den = kx * (vb.Z - va.Z) - (vb.X - va.X);
    if (std::fabs(den) > Eps) {
      u = (va.X - kx * (va.Z + vd)) / den;
    } else {
      double sy = (1 - t) * e.A->ScreenY + t * e.B->ScreenY;
      double ky = (sy - HiddenLine.PerspectiveCentreY) / PerspectiveScale;
      u = SafeDivide(va.Y - ky * (va.Z + vd), ky * (vb.Z - va.Z) - (vb.Y - va.Y), t);
    }
  }
  return {(1 - u) * va.X + u * vb.X, (1 - u) * va.Y + u * vb.Y, (1 - u) * va.Z + u * vb.Z};
}

bool CheckHiddenLineCancel(bool& outOfMemory, bool& cancelled) {
  if (outOfMemory) cancelled = true;
  if (InputWaiting()) {
    uint8_t ch = 0;
    GetCommand(ch);
    if (Keyboard.CommandCode == CmdEscape) cancelled = true;
    Keyboard.CommandCode = CmdNone;
  }
  return cancelled;
}

// Hides the part [T1, T2] of the edge that the group's outline covers, less
// what its holes leave open.
void HideBehindFace(Intervals& visible, const ModelGroup& g, const Screen2D& a, const Screen2D& delta, double t1,
                    double t2) {
  Intervals hidden{{t1, t2}};
  for (const ModelFace& hole : g.Faces) {
    double h1 = 0, h2 = 0;
    if (FaceOverlap(a, delta, hole, h1, h2)) SubtractInterval(hidden, h1, h2);
  }
  for (const Interval& h : hidden) SubtractInterval(visible, h.Start, h.End);
}

bool HoldsEdge(const std::vector<ModelGroup*>& groups, const ModelGroup* g) {
  return std::find(groups.begin(), groups.end(), g) != groups.end();
}

void DrawHiddenLines(Model3D& m, DisplayListPtr& list, bool parallel, bool& outOfMemory, bool& cancelled) {
  if (CheckHiddenLineCancel(outOfMemory, cancelled)) return;
  // The progress window takes the one stored background; under a window
  // that holds it already (the notice of a document being printed) the
  // pass runs without one.
  const bool showProgress = Screen.GraphicsStarted && Windows.StripsInUse == 0;
  ProgressRec progress;
  int64_t toGo = static_cast<int64_t>(m.Edges.size());
  if (showProgress) OpenProgress(progress, RealToText(static_cast<double>(toGo), 5, 0), false, HiddenLineProgress);

  // The planes, group by group in the order of the group list.
  std::vector<GroupWork> groups;
  groups.reserve(m.Groups.size());
  int64_t planeCharge = 0;
  for (auto g = m.Groups.rbegin(); g != m.Groups.rend(); ++g) {
    if (!ChargeBlock(FacePlaneBytes, 1)) {
      outOfMemory = cancelled = true;
      break;
    }
    planeCharge += FacePlaneBytes;
    GroupWork w;
    w.Group = &*g;
    Point3D p0, p1, p2;
    if (GroupPlanePoints(*g, p0, p1, p2)) {
      Point3D n = CrossProduct(SubVector(p1, p0), SubVector(p2, p0));
      w.Plane = {n.X, n.Y, n.Z, DotProduct(n, p0), true};
      for (const ModelEdge* e : g->Outline->Links) {
        Widen(w.OutlineBox, e->A->ScreenX, e->A->ScreenY);
        Widen(w.OutlineBox, e->B->ScreenX, e->B->ScreenY);
      }
    }
    groups.push_back(w);
  }

  // The groups each edge belongs to: a group never hides its own edges.
  std::vector<std::vector<ModelGroup*>> owners(static_cast<std::size_t>(m.EdgesMade) + 1);
  if (!outOfMemory) {
    for (GroupWork& w : groups) {
      auto own = [&](const std::deque<ModelEdge*>& links) {
        for (const ModelEdge* e : links) {
          std::vector<ModelGroup*>& o = owners[static_cast<std::size_t>(e->Serial)];
          if (o.empty() || o.back() != w.Group) o.push_back(w.Group);
        }
      };
      own(w.Group->LooseEdges);
      if (w.Group->Outline) own(w.Group->Outline->Links);
      for (const ModelFace& hole : w.Group->Faces) own(hole.Links);
    }
  }

  const double eyeDepth = -HiddenLine.ViewDistance;
  for (const ModelEdge& e : m.Edges) {
    if (outOfMemory || CheckHiddenLineCancel(outOfMemory, cancelled)) break;
    if (showProgress) UpdateProgress(progress, RealToText(static_cast<double>(toGo), 5, 0));
    --toGo;
    if (e.Pen == 0 && e.LineStyle == 0) continue;
    Screen2D a = Projected(e.A), b = Projected(e.B);
    Screen2D delta{b.X - a.X, b.Y - a.Y};
    if (std::fabs(delta.X) <= Eps && std::fabs(delta.Y) <= Eps) continue;  // seen end-on

    // A group whose outline lies wholly apart from the edge on the screen
    // cannot cover any of it (the margin covers the tolerances of the
    // crossings).
    double margin = 0.01 + Eps * (std::fabs(delta.X) + std::fabs(delta.Y));
    double minX = std::min(a.X, b.X) - margin, maxX = std::max(a.X, b.X) + margin;
    double minY = std::min(a.Y, b.Y) - margin, maxY = std::max(a.Y, b.Y) + margin;
    const std::vector<ModelGroup*>& own = owners[static_cast<std::size_t>(e.Serial)];

    Intervals visible{{0, 1}};
    for (const GroupWork& w : groups) {
      if (visible.empty()) break;
      if (!w.Plane.Valid || w.OutlineBox.MaxX < minX || w.OutlineBox.MinX > maxX || w.OutlineBox.MaxY < minY ||
          w.OutlineBox.MinY > maxY)
        continue;
      if (HoldsEdge(own, w.Group)) continue;
      double t1 = 0, t2 = 0;
      if (!FaceOverlap(a, delta, *w.Group->Outline, t1, t2)) continue;
      Point3D mid = EdgePointAt(e, (t1 + t2) / 2, parallel);
      double s = w.Plane.A * mid.X + w.Plane.B * mid.Y + w.Plane.C * mid.Z - w.Plane.D;
      if (std::fabs(s) <= Eps) continue;  // the edge lies in the group's plane
      double eye = w.Plane.C * eyeDepth - w.Plane.D;
      bool behind = (s > 0 && eye <= Eps) || (s < 0 && eye >= -Eps);
      if (behind) HideBehindFace(visible, *w.Group, a, delta, t1, t2);
    }

    const uint16_t pen = EdgePen(e);
    const bool styled = e.LineStyle != 0;
    const bool whole = !visible.empty() && visible.front().Start <= 0 && visible.front().End >= 1;
    if (styled && !visible.empty() && !whole) AddEdgeLine(list, e, 0, true);
    for (const Interval& v : visible)
      AddDisplayEntity(list, (1 - v.Start) * a.X + v.Start * b.X, (1 - v.Start) * a.Y + v.Start * b.Y,
                       (1 - v.End) * a.X + v.End * b.X, (1 - v.End) * a.Y + v.End * b.Y, pen, styled && whole, 0, "");
    if (list->Failed) outOfMemory = cancelled = true;
  }
  if (showProgress) CloseProgress(progress);
  ReleaseCharge(planeCharge);
}

}  // namespace

void InitHiddenLine() {
  SetMatrixSize(HiddenLine.CameraMatrix, 4, 4);
  SetMatrixSize(HiddenLine.ViewMatrix, 4, 4);
  for (TransformMatrix& m : HiddenLine.WorkMatrices) SetMatrixSize(m, 4, 4);
  HiddenLine.ViewElevation = 0;
  HiddenLine.ViewEye.Y = 1800;
  HiddenLine.CurrentModel.reset();
  HiddenLine.MainDisplayList.reset();
}

void SetViewAspect() {
  // In 16-bit whole numbers, as the drawing area's size is kept.
  HiddenLine.PerspectiveCentreX = static_cast<int16_t>(10 * Screen.TextScreenWidth) / 2;
  HiddenLine.PerspectiveCentreY = static_cast<int16_t>(10 * Screen.TextScreenHeight) / 3;
}

void ResetViewEye() {
  HiddenLine.ViewEye.X = 0;
  HiddenLine.ViewEye.Z = -9000;
}

void BuildViewMatrix(const Point3D& eye, TransformMatrix& m) {
  // On the vertical axis the eye has no direction: it keeps the azimuth.
  if (eye.X != 0 || eye.Z != 0) {
    double a = eye.X != 0 ? std::atan(eye.Z / eye.X) * 180 / Pi : 90 * eye.Z / std::fabs(eye.Z);
    int32_t azimuth = RoundEps(a);
    if (eye.X < 0) azimuth -= 180;
    if (azimuth < 0) azimuth += 360;
    HiddenLine.ViewAzimuth = static_cast<int16_t>((azimuth + 90) % 360);
  }
  HiddenLine.ViewDistance = std::sqrt(eye.X * eye.X + eye.Z * eye.Z);
  TransformMatrix step;
  RotationMatrix(m, 1, -HiddenLine.ViewAzimuth);
  TranslationMatrix(step, {0, eye.Y, HiddenLine.ViewDistance});
  MultiplyMatrix(m, step, m);
  RotationMatrix(step, 0, -HiddenLine.ViewElevation);
  MultiplyMatrix(m, step, m);
  TranslationMatrix(step, {0, 0, -HiddenLine.ViewDistance});
  MultiplyMatrix(m, step, m);
}

Point3D ViewVertex(const ModelVertex& v) {
  return TransformPoint(HiddenLine.ViewMatrix, {static_cast<double>(v.RoundedX), static_cast<double>(v.RoundedY),
                                                static_cast<double>(v.RoundedZ)});
}

void ProjectModel(Model3D* m, bool parallel) {
  if (!m) return;
  for (ModelVertex& v : m->Vertices) {
    v.View = ViewVertex(v);
    if (parallel) {
      v.ScreenX = v.View.X;
      v.ScreenY = v.View.Y;
      continue;
    }
    double depth = std::max(v.View.Z + HiddenLine.ViewDistance, NearestDepth);
    v.ScreenX = HiddenLine.PerspectiveCentreX + PerspectiveScale * v.View.X / depth;
    v.ScreenY = HiddenLine.PerspectiveCentreY + PerspectiveScale * v.View.Y / depth;
  }
}

void HiddenLineView(Model3D* m, DisplayListPtr& list, const DrawingToggles& toggles, bool force, bool& outOfMemory,
                    bool& cancelled) {
  FreeDisplayList(list);
  NewDisplayList(list);
  outOfMemory = false;
  cancelled = false;
  if (!m) return;
  bool fullDetail = std::any_of(toggles.begin() + FirstFullViewToggle, toggles.end(), [](uint8_t t) { return t != 0; });
  if (toggles[ToggleWireFrame]) {
    DrawWireFrame(*m, list);
  } else if (StructureTable.SlotCount <= 1 && !fullDetail && !force && m->Simple != 0) {
    DrawFrontFaces(*m, list);
  } else {
    DrawHiddenLines(*m, list, toggles[ToggleParallel] != 0, outOfMemory, cancelled);
  }
  if (list->Failed) outOfMemory = cancelled = true;
}

void FitDisplayList(DisplayList* l, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!l || l->Spilled || l->Entities.empty()) return;
  double w = static_cast<double>(l->MaxX) - l->MinX;
  double h = static_cast<double>(l->MaxY) - l->MinY;
  double rw = static_cast<double>(x2) - x1;
  double rh = static_cast<double>(y2) - y1;
  double s = std::max(SafeDivide(w, rw, 0), SafeDivide(h, rh, 0));
  if (s <= 0) s = 1;
  double ox = (rw - w / s) / 2;
  double oy = (rh - h / s) / 2;
  MapDisplayList(l, x1 + ox, y1 + oy, x2 - ox, y2 - oy);
}

void MapDisplayList(DisplayList* l, double x1, double y1, double x2, double y2) {
  if (!l || l->Spilled || l->Entities.empty()) return;
  // Each axis: coordinate v becomes (v - least) * scale + offset.
  auto axis = [](int32_t least, int32_t most, double to1, double to2, double& scale, double& offset) {
    if (most == least) {
      scale = 1;
      offset = (to1 + to2) / 2;
    } else {
      scale = (to2 - to1) / (static_cast<double>(most) - least);
      offset = to1;
    }
  };
  double sx, ox, sy, oy;
  axis(l->MinX, l->MaxX, x1, x2, sx, ox);
  axis(l->MinY, l->MaxY, y1, y2, sy, oy);
  auto map = [](int32_t v, int32_t least, double scale, double offset) {
    return ClampToLong(std::round((static_cast<double>(v) - least) * scale + offset));
  };
  for (DisplayListEntity& e : l->Entities) {
    e.X1 = map(e.X1, l->MinX, sx, ox);
    e.X2 = map(e.X2, l->MinX, sx, ox);
    e.Y1 = map(e.Y1, l->MinY, sy, oy);
    e.Y2 = map(e.Y2, l->MinY, sy, oy);
  }
}

void ShowEditorKeyBar() {
  int16_t bar = 334;
  switch (StructureTable.DesignMode) {
    case 2: bar = 490; break;
    case 3:
    case 4: bar = 491; break;
    case 5: bar = 300; break;
    case 6:
    case 7: bar = 311; break;
    case 9:
    case 10: bar = 335; break;
    default: break;
  }
  ShowKeyBar(bar);
}

}  // namespace kelvor
