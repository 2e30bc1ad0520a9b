#include "drawing/model_3d.h"

#include <cmath>

#include "foundation/memory_blocks.h"
#include "model/structure_walks.h"

namespace kelvor {

ModelBuildState ModelBuild;

namespace {

// What each record takes on the heap: the head's flag, list heads and group
// count; a vertex's link, rounded and exact coordinates; an edge's link, two
// vertex pointers, pen and two bytes; a group's link, flag, three list heads,
// face count and work byte; a face's link and list head; an edge link's two
// pointers.
constexpr int64_t ModelHeadBytes = 15;
constexpr int64_t VertexBytes = 34;
constexpr int64_t EdgeBytes = 16;
constexpr int64_t GroupBytes = 20;
constexpr int64_t FaceBytes = 8;
constexpr int64_t LinkBytes = 8;

// Points closer than this on every axis are one vertex.
constexpr double VertexTolerance = 1.0;
// Every point is lowered by this much.
constexpr double ModelDrop = 10.0;

bool Mirrored() { return CurrentStructure().RightToLeft != 0; }

// -x, with a zero staying zero.
double Negated(double x) { return x == 0 ? 0 : -x; }

// The whole-millimetre cell of a coordinate, held far inside 64 bits.
int64_t CellOf(double x) {
  if (std::isnan(x)) return 0;
  constexpr double limit = 4e18;
  double f = std::floor(x);
  if (f > limit) f = limit;
  if (f < -limit) f = -limit;
  return static_cast<int64_t>(f);
}

uint64_t CellKey(int64_t cx, int64_t cy, int64_t cz) {
  return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full ^
         static_cast<uint64_t>(cz) * 0x165667B19E3779F9ull;
}

// Takes Bytes for one record of M; false when the heap refuses them.
bool ChargeRecord(Model3D& m, int64_t bytes) {
  if (!ChargeBlock(bytes, 1)) return false;
  m.Charge += bytes;
  return true;
}

// The newest vertex within the tolerance of the point on every axis. Two
// such points lie in neighbouring cells, so the 27 cells around the point's
// own hold every candidate.
ModelVertex* FindVertex(Model3D& m, double x, double y, double z) {
  ModelVertex* found = nullptr;
  int64_t cx = CellOf(x), cy = CellOf(y), cz = CellOf(z);
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy)
      for (int64_t dz = -1; dz <= 1; ++dz) {
        auto cell = m.VertexCells.find(CellKey(cx + dx, cy + dy, cz + dz));
        if (cell == m.VertexCells.end()) continue;
        for (ModelVertex* v : cell->second)
          if (std::fabs(v->X - x) < VertexTolerance && std::fabs(v->Y - y) < VertexTolerance &&
              std::fabs(v->Z - z) < VertexTolerance && (!found || v->Serial > found->Serial))
            found = v;
      }
  return found;
}

// The vertex of the point, new when none is near; null when memory is short.
ModelVertex* VertexOf(Model3D& m, double x, double y, double z) {
  if (ModelVertex* v = FindVertex(m, x, y, z)) return v;
  if (!ChargeRecord(m, VertexBytes)) return nullptr;
  ModelVertex& v = m.Vertices.emplace_front();
  v.X = x;
  v.Y = y;
  v.Z = z;
  v.RoundedX = ClampToLong(std::round(x));
  v.RoundedY = ClampToLong(std::round(y));
  v.RoundedZ = ClampToLong(std::round(z));
  v.Serial = ++m.VerticesMade;
  m.VertexCells[CellKey(CellOf(x), CellOf(y), CellOf(z))].push_back(&v);
  return &v;
}

// The newest edge between A and B (either way round) made after Bound
// (null: any).
ModelEdge* FindEdge(ModelVertex* a, ModelVertex* b, const ModelEdge* bound) {
  int64_t after = bound ? bound->Serial : 0;
  for (auto it = a->Edges.rbegin(); it != a->Edges.rend() && (*it)->Serial > after; ++it) {
    ModelEdge* e = *it;
    if ((e->A == a && e->B == b) || (e->A == b && e->B == a)) return e;
  }
  return nullptr;
}

// Links E at the head of Links; false when memory is short.
bool LinkEdge(Model3D& m, std::deque<ModelEdge*>& links, ModelEdge* e) {
  if (!ChargeRecord(m, LinkBytes)) return false;
  links.push_front(e);
  return true;
}

bool LinkIntoGroup(Model3D& m, uint16_t group, uint16_t face, bool outline, bool groupFlag, ModelEdge* e) {
  while (m.Groups.size() < group) {
    if (!ChargeRecord(m, GroupBytes)) return false;
    m.Groups.emplace_back();
  }
  ModelGroup& g = m.Groups[group - 1];
  if (groupFlag) g.GroupFlag = 1;
  if (face > 0) {
    while (g.Faces.size() < face) {
      if (!ChargeRecord(m, FaceBytes)) return false;
      g.Faces.emplace_back();
    }
    return LinkEdge(m, g.Faces[face - 1].Links, e);
  }
  if (outline) {
    if (!g.Outline) {
      if (!ChargeRecord(m, FaceBytes)) return false;
      g.Outline = std::make_unique<ModelFace>();
    }
    return LinkEdge(m, g.Outline->Links, e);
  }
  return LinkEdge(m, g.LooseEdges, e);
}

// Memory ran short: the whole model goes.
bool OutOfModelMemory(Model3DPtr& m, bool& outOfMemory) {
  outOfMemory = true;
  m.reset();
  return false;
}

bool SideIsBlank(const PlanSide* side) {
  if (!side) return true;
  for (int32_t i = 1; i <= side->ModuleCount; ++i) {
    const Module* module = SideModule(*side, i);
    if (module && !module->Blank) return false;
  }
  return true;
}

PlanSide* PlanSideNumbered(int32_t n) {
  double direction = 0;
  return n > 0 && n <= CurrentStructure().SideCount ? GetPlanThetap_p(n, direction) : nullptr;
}

}  // namespace

Model3D::~Model3D() { ReleaseCharge(Charge); }

bool NewModel3D(Model3DPtr& m) {
  m.reset();
  if (!ChargeBlock(ModelHeadBytes, 1)) return false;
  m = std::make_unique<Model3D>();
  m->Charge = ModelHeadBytes;
  return true;
}

void FreeModel3D(Model3DPtr& m) { m.reset(); }

void ClearEdgeMarks(Model3D* m) {
  if (!m) return;
  for (ModelEdge& e : m->Edges) e.Drawn = 0;
}

ModelEdge* ModelEdgeHead(Model3D* m) { return m && !m->Edges.empty() ? &m->Edges.front() : nullptr; }

ModelGroup* ModelGroupAt(Model3D* m, int32_t n) {
  return m && n >= 1 && n <= static_cast<int32_t>(m->Groups.size()) ? &m->Groups[n - 1] : nullptr;
}

ModelFace* ModelFaceAt(ModelGroup* g, int32_t n) {
  return g && n >= 1 && n <= static_cast<int32_t>(g->Faces.size()) ? &g->Faces[n - 1] : nullptr;
}

bool AddModelEdge(uint16_t group, uint16_t face, int16_t pen, bool outline, uint8_t lineStyle, double x1, double y1,
                  double z1, double x2, double y2, double z2, bool groupFlag, const ModelEdge* searchBound,
                  Model3DPtr& m, bool& outOfMemory) {
  if (outOfMemory) return false;
  if (Mirrored()) {
    x1 = Negated(x1);
    z1 = Negated(z1);
    x2 = Negated(x2);
    z2 = Negated(z2);
  }
  y1 += ModelDrop;
  y2 += ModelDrop;
  if (!m && !NewModel3D(m)) return OutOfModelMemory(m, outOfMemory);
  ModelVertex* a = VertexOf(*m, x1, y1, z1);
  ModelVertex* b = a ? VertexOf(*m, x2, y2, z2) : nullptr;
  if (!b) return OutOfModelMemory(m, outOfMemory);
  if (a == b) return false;

  ModelEdge* e = FindEdge(a, b, searchBound);
  if (!e) {
    if (!ChargeRecord(*m, EdgeBytes)) return OutOfModelMemory(m, outOfMemory);
    e = &m->Edges.emplace_front();
    e->A = a;
    e->B = b;
    e->Pen = pen;
    e->LineStyle = lineStyle;
    e->Serial = ++m->EdgesMade;
    a->Edges.push_back(e);
    b->Edges.push_back(e);
  }
  if (group == 0) return true;
  if (!LinkIntoGroup(*m, group, face, outline, groupFlag, e)) return OutOfModelMemory(m, outOfMemory);
  return true;
}

bool AddSideEdge(uint16_t group, uint16_t face, int16_t pen, bool outline, uint8_t lineStyle, double x1, double y1,
                 double z1, double x2, double y2, double z2, bool groupFlag, const ModelEdge* searchBound,
                 Model3DPtr& m, bool& outOfMemory) {
  Point3D p = SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, x1, y1, z1);
  Point3D q = SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, x2, y2, z2);
  return AddModelEdge(group, face, pen, outline, lineStyle, p.X, p.Y, p.Z, q.X, q.Y, q.Z, groupFlag, searchBound, m,
                      outOfMemory);
}

Point3D SideToWorld(double x0, double z0, double x, double y, double z) {
  const double a = ModelBuild.SideCos, b = ModelBuild.SideSin;
  double along = Mirrored() ? -x : x;
  return {x0 + along * a + z * b, y - ModelBuild.HeightDatum, z0 + along * b - z * a};
}

Point3D WorldToSide(double x0, double z0, double wx, double wy, double wz) {
  const double a = ModelBuild.SideCos, b = ModelBuild.SideSin;
  double t = wx - x0;
  double u = z0 - wz;
  // Mirrored, the along terms of SideToWorld change sign: x = -A t + B u.
  double x = Mirrored() ? -a * t + b * u : a * t - b * u;
  return {x, wy + ModelBuild.HeightDatum, b * t + a * u};
}

void SetSideCorners3D(PlanSide& side) {
  const Structure& s = CurrentStructure();
  ModelBuild.SideCos = CosDeg(side.Direction);
  ModelBuild.SideSin = SinDeg(side.Direction);
  bool offset = s.FrameOffset != 0;
  double w = offset && !SideIsBlank(&side) ? s.OffsetLength : 0;
  PlanSide* previous = PlanSideNumbered(side.PreviousNumber);
  PlanSide* next = PlanSideNumbered(side.NextNumber);
  double startExtension = offset && !SideIsBlank(previous) ? SinDeg(180 - side.Angle) * s.OffsetLength : 0;
  double endExtension = offset && !SideIsBlank(next) ? SinDeg(180 - next->Angle) * s.OffsetLength : 0;
  if (!Mirrored()) {
    side.Corner3DB = SideToWorld(side.End.X, side.End.Y, -endExtension, s.BaseHeight, w);
    side.Corner3DA = SideToWorld(side.Start.X, side.Start.Y, startExtension, s.BaseHeight, w);
  } else {
    side.Corner3DB = SideToWorld(side.Start.X, side.Start.Y, -startExtension, s.BaseHeight, w);
    side.Corner3DA = SideToWorld(side.End.X, side.End.Y, endExtension, s.BaseHeight, w);
  }
}

}  // namespace kelvor
