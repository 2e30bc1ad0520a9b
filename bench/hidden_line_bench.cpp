// The hidden-line view, in views a second: the projection and the full
// hidden-line drawing (perspective, detail level 5) of the demo Victorian's
// walls and windows, over and over. The target is 50 a second (under 20 ms a
// view).
//
// Until the structure drawing builds the model, it is laid out here in the
// same pieces: on every plan side each module's window has its four frame
// members as solid bars 70 mm deep, a pane set back in each box, and a brick
// base under it 600 mm high in courses of 75 mm with perpends every 225 mm,
// its top face in depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "bench/demo_installation.h"
#include "drawing/hidden_lines.h"
#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "model/structures.h"

namespace kelvor {
namespace {

constexpr double MemberWidth = 60;
constexpr double FrameDepth = 70;
constexpr double PaneSetBack = 30;
constexpr double BaseHeight = 600;
constexpr double BaseDepth = 100;
constexpr double CourseHeight = 75;
constexpr double BrickLength = 225;

struct Builder {
  Model3DPtr Model;
  bool OutOfMemory = false;
  uint16_t Group = 0;

  void Edge(uint16_t g, uint16_t face, int16_t pen, bool outline, double x1, double y1, double z1, double x2,
            double y2, double z2) {
    AddSideEdge(g, face, pen, outline, 0, x1, y1, z1, x2, y2, z2, false, nullptr, Model, OutOfMemory);
  }
  // The four side-local corners, in order, as the outline of a new group.
  uint16_t Quad(const std::array<Point3D, 4>& p) {
    uint16_t g = ++Group;
    for (int k = 0; k < 4; ++k) {
      const Point3D& a = p[k];
      const Point3D& b = p[(k + 1) % 4];
      Edge(g, 0, 1, true, a.X, a.Y, a.Z, b.X, b.Y, b.Z);
    }
    return g;
  }
  // The rectangle (x1, y1)-(x2, y2) facing the eye at depth z.
  uint16_t Face(double x1, double y1, double x2, double y2, double z) {
    return Quad({Point3D{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}});
  }
  // A face across the side: x1..x2 at height y, from depth z1 to z2.
  void TopFace(double x1, double x2, double y, double z1, double z2) {
    Quad({Point3D{x1, y, z1}, {x2, y, z1}, {x2, y, z2}, {x1, y, z2}});
  }
  // An end face: y1..y2 at x, from depth z1 to z2.
  void SideFace(double x, double y1, double y2, double z1, double z2) {
    Quad({Point3D{x, y1, z1}, {x, y2, z1}, {x, y2, z2}, {x, y1, z2}});
  }
  // A bar x1..x2, y1..y2 from the face (z 0) to the frame depth: its front,
  // its two ends and its top and bottom.
  void Bar(double x1, double y1, double x2, double y2) {
    Face(x1, y1, x2, y2, 0);
    TopFace(x1, x2, y1, 0, FrameDepth);
    TopFace(x1, x2, y2, 0, FrameDepth);
    SideFace(x1, y1, y2, 0, FrameDepth);
    SideFace(x2, y1, y2, 0, FrameDepth);
  }
  void Window(const Module& m, double left) {
    const double w = m.Window.Width, h = m.Window.Height;
    Bar(left, 0, left + w, MemberWidth);
    Bar(left, h - MemberWidth, left + w, h);
    Bar(left, MemberWidth, left + MemberWidth, h - MemberWidth);
    Bar(left + w - MemberWidth, MemberWidth, left + w, h - MemberWidth);
    for (const WindowBox& box : m.Boxes.Nodes) {
      double x1 = left + std::max<double>(box.LeftX, MemberWidth), x2 = left + std::min<double>(box.RightX, w - MemberWidth);
      double y1 = std::max<double>(box.TopY, MemberWidth), y2 = std::min<double>(box.BottomY, h - MemberWidth);
      if (x2 > x1 && y2 > y1) Face(x1, y1, x2, y2, PaneSetBack);
    }
  }
  // The base under x1..x2 from the window's foot at y down 600 mm: its face
  // with the courses and perpends as joints (pen 2), and its top.
  void Base(double x1, double x2, double y) {
    uint16_t g = Face(x1, y, x2, y + BaseHeight, 0);
    int course = 0;
    for (double cy = y; cy < y + BaseHeight - 1; cy += CourseHeight, ++course) {
      if (cy > y) Edge(g, 0, 2, false, x1, cy, 0, x2, cy, 0);
      double start = x1 + (course % 2 ? BrickLength / 2 : BrickLength);
      for (double px = start; px < x2 - 1; px += BrickLength)
        Edge(g, 0, 2, false, px, cy, 0, px, std::min(cy + CourseHeight, y + BaseHeight), 0);
    }
    TopFace(x1, x2, y, 0, BaseDepth);
  }
  void Structure(const kelvor::Structure& s) {
    for (const PlanSide& side : s.PlanSides.Nodes) {
      ModelBuild.SideOriginX = side.Start.X;
      ModelBuild.SideOriginZ = side.Start.Y;
      ModelBuild.SideCos = CosDeg(side.Direction);
      ModelBuild.SideSin = SinDeg(side.Direction);
      ModelBuild.HeightDatum = s.BaseHeight;
      double left = side.StartDeduction;
      for (int32_t i = 1; i <= side.ModuleCount; ++i) {
        const Module* m = SideModule(side, i);
        if (!m || m->Blank || m->Window.Width <= 0) continue;
        Window(*m, left);
        Base(left, left + m->Window.Width, m->Window.Height);
        left += m->Window.Width + m->JunctionAllowance;
      }
    }
  }
};

void BM_HiddenLineVictorian(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  InitHiddenLine();
  SetViewAspect();
  Builder build;
  build.Structure(CurrentStructure());
  if (build.OutOfMemory || !build.Model) {
    state.SkipWithError("the model did not build");
    return;
  }
  ResetViewEye();
  HiddenLine.ViewElevation = 15;
  BuildViewMatrix(HiddenLine.ViewEye, HiddenLine.CameraMatrix);
  HiddenLine.ViewMatrix = HiddenLine.CameraMatrix;
  DrawingToggles toggles{};
  SetDetailLevel(5, toggles);
  bool outOfMemory = false, cancelled = false;
  for (auto _ : state) {
    ProjectModel(build.Model.get(), toggles[ToggleParallel] != 0);
    HiddenLineView(build.Model.get(), HiddenLine.MainDisplayList, toggles, false, outOfMemory, cancelled);
    benchmark::DoNotOptimize(HiddenLine.MainDisplayList->Entities.size());
  }
  if (outOfMemory || cancelled) state.SkipWithError("the view did not finish");
  state.counters["views_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  state.counters["edges"] = static_cast<double>(build.Model->Edges.size());
  state.counters["groups"] = static_cast<double>(build.Model->Groups.size());
  state.counters["lines"] = static_cast<double>(HiddenLine.MainDisplayList->Entities.size());
  InitHiddenLine();
}

BENCHMARK(BM_HiddenLineVictorian)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
