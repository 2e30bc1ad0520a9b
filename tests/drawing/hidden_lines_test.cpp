#include "drawing/hidden_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "drawing/view_options.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/support/scripted_input.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

// One entity as the tests compare it.
struct Drawn {
  int32_t X1, Y1, X2, Y2;
  uint16_t Pen;
  bool Style;
  auto operator<=>(const Drawn&) const = default;
};

// The full hidden-line view runs with its progress window on the headless
// screen, as it does in the program.
struct HiddenLineTest : test::DrawingTest {
  test::HeadlessEgaEnv Ega;
  Model3DPtr M;
  DisplayListPtr List;
  bool OutOfMemory = false;
  bool Cancelled = false;
  DrawingToggles Toggles{};

  void SetUp() override {
    test::DrawingTest::SetUp();
    test::StartHeadlessScreen(Dir.Dir());
    InitDialogUnit();
    DrawScreenFrame("");
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, test::AllResourceSourceNames()));
    // The identity view, seen in parallel from 9000 mm in front.
    IdentityMatrix(HiddenLine.ViewMatrix);
    HiddenLine.ViewDistance = 9000;
    Toggles[ToggleParallel] = 1;
  }
  void TearDown() override {
    FreeModel3D(M);
    FreeDisplayList(List);
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
    test::DrawingTest::TearDown();
  }

  void Edge(double x1, double y1, double z1, double x2, double y2, double z2, int16_t pen = 1, uint8_t style = 0,
            uint16_t group = 0, uint16_t face = 0, bool outline = false) {
    ASSERT_TRUE(AddModelEdge(group, face, pen, outline, style, x1, y1, z1, x2, y2, z2, false, nullptr, M, OutOfMemory));
  }
  // The outline (face 0) or a hole (face above 0) of a group: the rectangle
  // x1..x2, y1..y2 in the plane z.
  void Rectangle(uint16_t group, uint16_t face, double x1, double y1, double x2, double y2, double z) {
    bool outline = face == 0;
    Edge(x1, y1, z, x2, y1, z, 1, 0, group, face, outline);
    Edge(x2, y1, z, x2, y2, z, 1, 0, group, face, outline);
    Edge(x2, y2, z, x1, y2, z, 1, 0, group, face, outline);
    Edge(x1, y2, z, x1, y1, z, 1, 0, group, face, outline);
  }
  std::vector<Drawn> Draw(bool force = true) {
    ProjectModel(M.get(), Toggles[ToggleParallel] != 0);
    HiddenLineView(M.get(), List, Toggles, force, OutOfMemory, Cancelled);
    std::vector<Drawn> out;
    for (const DisplayListEntity& e : List->Entities) out.push_back({e.X1, e.Y1, e.X2, e.Y2, e.Pen, e.SecondStyle});
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<Drawn> Sorted(std::vector<Drawn> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // The four edges of the 100 mm square about the origin at depth 0, as drawn
  // (every point is lowered by 10 mm).
  static std::vector<Drawn> SquareEdges() {
    return {{-50, -40, 50, -40, 1, false}, {50, -40, 50, 60, 1, false}, {50, 60, -50, 60, 1, false},
            {-50, 60, -50, -40, 1, false}};
  }
  static std::vector<Drawn> With(std::vector<Drawn> a, const std::vector<Drawn>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return Sorted(a);
  }
};

// A 100 mm square face at depth 0 in front of a 200 mm line at depth 100
// across it: the line's middle half (t 0.25 to 0.75) is hidden.
TEST_F(HiddenLineTest, FaceHidesTheMiddleOfALineBehindIt) {
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-100, 0, 100, 100, 0, 100);
  EXPECT_EQ(Draw(), With(SquareEdges(), {{-100, 10, -50, 10, 1, false}, {50, 10, 100, 10, 1, false}}));
  EXPECT_FALSE(OutOfMemory);
  EXPECT_FALSE(Cancelled);
  // In front of the face it is whole.
  FreeModel3D(M);
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-100, 0, -100, 100, 0, -100);
  EXPECT_EQ(Draw(), With(SquareEdges(), {{-100, 10, 100, 10, 1, false}}));
}

// Marked for dimensioning: partly hidden, the whole edge in pen 0 and the
// second style, then its visible pieces in the first; whole, one entity in
// the second style; wholly hidden, nothing.
TEST_F(HiddenLineTest, StyledEdgePartlyHiddenKeepsAWholeHiddenCopy) {
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-100, 0, 100, 100, 0, 100, 1, 1);
  EXPECT_EQ(Draw(), With(SquareEdges(), {{-100, 10, 100, 10, 0, true},
                                         {-100, 10, -50, 10, 1, false},
                                         {50, 10, 100, 10, 1, false}}));
  FreeModel3D(M);
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-100, 0, -100, 100, 0, -100, 2, 1);
  EXPECT_EQ(Draw(), With(SquareEdges(), {{-100, 10, 100, 10, 2, true}}));
  FreeModel3D(M);
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-30, 0, 100, 30, 0, 100, 1, 1);
  EXPECT_EQ(Draw(), Sorted(SquareEdges()));
}

// An edge behind a face with a hole: hidden over [0.3, 0.6] but for the
// hole's [0.4, 0.5].
TEST_F(HiddenLineTest, HoleInAFaceLeavesItsPartVisible) {
  Rectangle(1, 0, 30, -50, 60, 50, 0);
  Rectangle(1, 1, 40, -10, 50, 10, 0);
  Edge(0, 0, 100, 100, 0, 100, 3);
  std::vector<Drawn> drawn = Draw();
  std::vector<Drawn> line;
  for (const Drawn& d : drawn)
    if (d.Pen == 3) line.push_back(d);
  EXPECT_EQ(line, Sorted({{0, 10, 30, 10, 3, false}, {40, 10, 50, 10, 3, false}, {60, 10, 100, 10, 3, false}}));
}

TEST_F(HiddenLineTest, EndOnEdgeGivesNothingAndAnEdgeInThePlaneStays) {
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(0, 0, -300, 0, 0, -200);       // seen end-on, in front of everything
  Edge(-100, 20, 0, 100, 20, 0, 4);  // in the face's own plane
  EXPECT_EQ(Draw(), With(SquareEdges(), {{-100, 30, 100, 30, 4, false}}));
  // Pen 0 without the dimension mark only closes its face: never drawn.
  FreeModel3D(M);
  Edge(-100, 0, 0, 100, 0, 0, 0, 0);
  EXPECT_TRUE(Draw().empty());
}

// Esc waiting when the full view starts: nothing is drawn, and it says so.
TEST_F(HiddenLineTest, QueuedEscapeCancels) {
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-100, 0, 100, 100, 0, 100);
  platform::PushKey(test::ScanEsc, 27);
  EXPECT_TRUE(Draw().empty());
  EXPECT_TRUE(Cancelled);
  EXPECT_FALSE(OutOfMemory);
  // Another key is read and ignored: the view is drawn, its window closed.
  auto openWindows = [] {
    int n = 0;
    for (int slot = 1; slot <= TextWindowCount; ++slot) n += Windows.Slots[slot].InUse;
    return n;
  };
  const int before = openWindows();
  platform::PushKey(0, 'x');
  EXPECT_EQ(Draw().size(), 6u);
  EXPECT_FALSE(Cancelled);
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(openWindows(), before);
}

TEST_F(HiddenLineTest, NoMemoryForThePlanesCancelsWithAnEmptyDrawing) {
  for (uint16_t g = 1; g <= 40; ++g) Rectangle(g, 0, g * 200.0, 0, g * 200.0 + 100, 100, 0);
  ProjectModel(M.get(), true);
  LeaveFree(500);
  HiddenLineView(M.get(), List, Toggles, true, OutOfMemory, Cancelled);
  EXPECT_TRUE(OutOfMemory);
  EXPECT_TRUE(Cancelled);
  EXPECT_TRUE(List->Entities.empty());
  EXPECT_FALSE(List->Spilled);
}

// A cube about the model origin: the wire frame draws its twelve edges; the
// front faces only the square facing the eye.
TEST_F(HiddenLineTest, WireFrameAndFrontFacesOfACube) {
  const double c[2] = {-50, 50};
  uint16_t group = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (double at : c) {
      ++group;
      auto point = [&](double u, double v) {
        std::array<double, 3> p{};
        p[axis] = at;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return p;
      };
      const std::array<std::array<double, 3>, 4> corners = {point(-50, -50), point(50, -50), point(50, 50),
                                                             point(-50, 50)};
      for (int k = 0; k < 4; ++k) {
        const auto& p = corners[k];
        const auto& q = corners[(k + 1) % 4];
        Edge(p[0], p[1], p[2], q[0], q[1], q[2], 1, 0, group, 0, true);
      }
    }
  ASSERT_EQ(M->Edges.size(), 12u);
  Toggles[ToggleWireFrame] = 1;
  EXPECT_EQ(Draw(false).size(), 12u);
  Toggles[ToggleWireFrame] = 0;
  std::vector<Drawn> front = Draw(false);
  ASSERT_EQ(front.size(), 4u);
  for (const Drawn& d : front) {
    EXPECT_EQ(std::abs(d.X1), 50);
    EXPECT_TRUE(d.Y1 == -40 || d.Y1 == 60);
  }
  // The face towards the eye is the one at z -50; the others are marked back.
  int back = 0;
  for (const ModelGroup& g : M->Groups) back += g.FacingResult;
  EXPECT_EQ(back, 5);
}

// The front faces draw only the edges of groups, unclipped; the full view
// clips the loose line behind the square. It is taken for any of toggles
// 7 to 13, Force, more than one structure, or a model that is not simple.
TEST_F(HiddenLineTest, DrawingModeFollowsTheTogglesAndTheModel) {
  Rectangle(1, 0, -50, -50, 50, 50, 0);
  Edge(-100, 0, 100, 100, 0, 100);
  const std::vector<Drawn> full = With(SquareEdges(), {{-100, 10, -50, 10, 1, false}, {50, 10, 100, 10, 1, false}});
  EXPECT_EQ(Draw(false), Sorted(SquareEdges()));
  EXPECT_EQ(Draw(true), full);
  for (int t = 7; t <= 13; ++t) {
    Toggles[t] = 1;
    EXPECT_EQ(Draw(false), full) << t;
    Toggles[t] = 0;
  }
  StructureTable.SlotCount = 2;
  EXPECT_EQ(Draw(false), full);
  StructureTable.SlotCount = 1;
  M->Simple = 0;
  EXPECT_EQ(Draw(false), full);
}

// A tag pen above 127 reaches the drawing whole, apart from the style.
TEST_F(HiddenLineTest, TagPensStayApartFromTheStyle) {
  Edge(0, 0, 0, 100, 0, 0, 300, 0);
  Edge(0, 50, 0, 100, 50, 0, 129, 1);
  Toggles[ToggleWireFrame] = 1;
  EXPECT_EQ(Draw(), Sorted({{0, 10, 100, 10, 300, false}, {0, 60, 100, 60, 129, true}}));
  Toggles[ToggleWireFrame] = 0;
  EXPECT_EQ(Draw(), Sorted({{0, 10, 100, 10, 300, false}, {0, 60, 100, 60, 129, true}}));
}

// Eyes about the origin and their azimuths; an eye on the vertical axis has
// none and keeps the one it had.
TEST_F(HiddenLineTest, ViewMatrixFromTheEye) {
  struct Case {
    double X, Z;
    int16_t Azimuth;
    double Distance;
  };
  const Case cases[] = {{0, -9000, 0, 9000}, {9000, 0, 90, 9000}, {0, 9000, 180, 9000},
                        {-9000, 0, 270, 9000}, {3000, -4000, 37, 5000}};
  TransformMatrix m;
  for (const Case& c : cases) {
    BuildViewMatrix({c.X, 1800, c.Z}, m);
    EXPECT_EQ(HiddenLine.ViewAzimuth, c.Azimuth) << c.X << " " << c.Z;
    EXPECT_DOUBLE_EQ(HiddenLine.ViewDistance, c.Distance);
  }
  // The default eye only lifts the model by the eye height.
  ResetViewEye();
  EXPECT_EQ(HiddenLine.ViewEye.Y, 1800);
  BuildViewMatrix(HiddenLine.ViewEye, m);
  Point3D p = TransformPoint(m, {100, 0, 250});
  EXPECT_NEAR(p.X, 100, 1e-9);
  EXPECT_NEAR(p.Y, 1800, 1e-9);
  EXPECT_NEAR(p.Z, 250, 1e-9);
  HiddenLine.ViewAzimuth = 45;
  BuildViewMatrix({0, 1800, 0}, m);
  EXPECT_EQ(HiddenLine.ViewAzimuth, 45);
  EXPECT_EQ(HiddenLine.ViewDistance, 0);
  for (const auto& row : m.Entries)
    for (double e : row) EXPECT_TRUE(std::isfinite(e));
}

// Start-up: the eye 1800 high, no tilt, no model or drawing; the
// perspective centre half across and a third down the drawing area, in
// tenths of a pixel: 10 x 600 / 2 = 3000 and 10 x 301 / 3 = 1003.
TEST_F(HiddenLineTest, StartUpPlacesTheEyeAndThePerspectiveCentre) {
  HiddenLine.ViewEye = {5, 6, 7};
  HiddenLine.ViewElevation = 30;
  AddDisplayEntity(HiddenLine.MainDisplayList, 0, 0, 1, 1, 1, false, 0, "");
  InitHiddenLine();
  EXPECT_EQ(HiddenLine.ViewEye.Y, 1800);
  EXPECT_EQ(HiddenLine.ViewElevation, 0);
  EXPECT_FALSE(HiddenLine.MainDisplayList);
  EXPECT_FALSE(HiddenLine.CurrentModel);
  const int width = Screen.TextScreenWidth, height = Screen.TextScreenHeight;
  Screen.TextScreenWidth = 600;
  Screen.TextScreenHeight = 301;
  SetViewAspect();
  EXPECT_EQ(HiddenLine.PerspectiveCentreX, 3000);
  EXPECT_EQ(HiddenLine.PerspectiveCentreY, 1003);
  Screen.TextScreenWidth = width;
  Screen.TextScreenHeight = height;
}

// In perspective a vertex at or behind the eye is projected as if 1 mm in
// front of it: X = centre + 6000 x / 1.
TEST_F(HiddenLineTest, PerspectiveHoldsVerticesInFrontOfTheEye) {
  HiddenLine.PerspectiveCentreX = 3200;
  HiddenLine.PerspectiveCentreY = 1000;
  Edge(2, -10, -9000, 3, -10, -12000);
  Edge(300, 990, 1000, 0, -10, 0);
  ProjectModel(M.get(), false);
  for (const ModelVertex& v : M->Vertices) {
    if (v.RoundedZ == -9000) {
      EXPECT_DOUBLE_EQ(v.ScreenX, 3200 + 6000 * 2);
      EXPECT_DOUBLE_EQ(v.ScreenY, 1000);
    }
    if (v.RoundedZ == -12000) {
      EXPECT_DOUBLE_EQ(v.ScreenX, 3200 + 6000 * 3);
    }
    // 300 at depth 1000: 3200 + 6000 x 300 / 10000 = 3380; Y 1000 lowered
    // to 1000: 1000 + 6000 x 1000 / 10000 = 1600.
    if (v.RoundedZ == 1000) {
      EXPECT_DOUBLE_EQ(v.ScreenX, 3380);
      EXPECT_DOUBLE_EQ(v.ScreenY, 1600);
    }
  }
}

// The function-key bar of the editor that opened the 3D view, by design
// mode: each shows exactly the bar its mode names.
TEST_F(HiddenLineTest, EditorKeyBarFollowsTheDesignMode) {
  const std::pair<int, int16_t> modes[] = {{0, 334}, {1, 334}, {2, 490}, {3, 491}, {4, 491}, {5, 300},
                                           {6, 311},  {7, 311}, {8, 334}, {9, 335}, {10, 335}, {11, 334}};
  std::string source;
  for (int16_t bar : {490, 491, 300, 311, 335, 334})
    source += "@keybar " + std::to_string(bar) + "\nF1 BAR " + std::to_string(bar) + "\n\n";
  test::WriteWholeFile(Dir / "bars.txt", source);
  CloseResourceFile();
  ASSERT_EQ(std::system(test::ResourceCompilerCommand(Dir / "BARS.CSC", {Dir / "bars.txt"}).c_str()), 0);
  OpenResourceFile(Dir / "BARS.CSC");
  auto screen = [] {
    std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
    return std::vector<uint8_t>(page.begin(), page.end());
  };
  std::vector<std::vector<uint8_t>> shown;
  for (const auto& [mode, bar] : modes) {
    StructureTable.DesignMode = static_cast<uint8_t>(mode);
    ShowEditorKeyBar();
    std::vector<uint8_t> editor = screen();
    ShowKeyBar(bar);
    EXPECT_EQ(editor, screen()) << mode;
    shown.push_back(editor);
  }
  EXPECT_NE(shown[2], shown[3]);
  EXPECT_NE(shown[5], shown[0]);
  StructureTable.DesignMode = 0;
}

TEST(ViewOptionsTest, DetailLevelsPresetTheToggles) {
  struct Case {
    int16_t Level;
    std::array<uint8_t, 14> After;
  };
  // Bytes 0, 1, 3 and 4 set beforehand stay; the rest follow the level.
  const Case cases[] = {
      {0, {1, 1, 9, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {1, {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {3, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
      {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    DrawingToggles t;
    t.fill(9);
    t[0] = t[1] = t[3] = t[4] = 1;
    SetDetailLevel(c.Level, t);
    EXPECT_EQ(t, c.After) << c.Level;
  }
}

TEST(ViewOptionsTest, EveryToggleTheBuildersReadIsCompared) {
  DrawingToggles a{}, b{};
  EXPECT_EQ(ViewOptionsDiffer(a, b), 0);
  for (int i = 0; i < DrawingToggleCount; ++i) {
    DrawingToggles c = a;
    c[i] = 1;
    EXPECT_EQ(ViewOptionsDiffer(c, b), 1) << i;
    EXPECT_EQ(ViewOptionsDiffer(b, c), -1) << i;
  }
  // The first byte in the comparison's order decides: 11 before 0.
  a[0] = 1;
  b[11] = 1;
  EXPECT_EQ(ViewOptionsDiffer(a, b), -1);

  WindowDrawingSettings s{}, t{};
  s[14] = 1;
  t[5] = 1;
  EXPECT_EQ(DrawingOptionsDiffer(s, t), 1);
  WindowDrawingSettings u{};
  u[23] = u[0] = u[12] = 1;  // bytes the builders do not read
  EXPECT_EQ(DrawingOptionsDiffer(u, WindowDrawingSettings{}), 0);
}

struct FitTest : test::DrawingTest {
  DisplayListPtr L;
  void TearDown() override {
    FreeDisplayList(L);
    test::DrawingTest::TearDown();
  }
  std::vector<std::array<int32_t, 4>> Points() const {
    std::vector<std::array<int32_t, 4>> p;
    for (const DisplayListEntity& e : L->Entities) p.push_back({e.X1, e.Y1, e.X2, e.Y2});
    return p;
  }
};

TEST_F(FitTest, ListFillsTheRectangleCentred) {
  // Extent 100 x 50 into 200 x 200: s = max(100/200, 50/200) = 0.5, the
  // drawing 200 x 100, centred: y from 50 to 150.
  AddDisplayEntity(L, 0, 0, 100, 50, 1, false, 0, "");
  AddDisplayEntity(L, 50, 25, 100, 0, 1, false, 0, "");
  FitDisplayList(L.get(), 0, 0, 200, 200);
  EXPECT_EQ(Points(), (std::vector<std::array<int32_t, 4>>{{100, 100, 200, 50}, {0, 50, 200, 150}}));
  EXPECT_EQ(L->MaxX, 100);  // the recorded extent stays

  // Each axis its own scale: 0..100 onto 10..30 and 0..50 onto 0..-100.
  FreeDisplayList(L);
  AddDisplayEntity(L, 0, 0, 100, 50, 1, false, 0, "");
  MapDisplayList(L.get(), 10, 0, 30, -100);
  EXPECT_EQ(Points(), (std::vector<std::array<int32_t, 4>>{{10, 0, 30, -100}}));
}

TEST_F(FitTest, ZeroExtentIsCentredAtScaleOne) {
  // A horizontal line: width 100 into 200 gives s = 0.5, its zero height
  // centred at y 100.
  AddDisplayEntity(L, 0, 7, 100, 7, 1, false, 0, "");
  FitDisplayList(L.get(), 0, 0, 200, 200);
  EXPECT_EQ(Points(), (std::vector<std::array<int32_t, 4>>{{0, 100, 200, 100}}));
  // A single point: the middle of the rectangle.
  FreeDisplayList(L);
  AddDisplayEntity(L, 5, 5, 5, 5, 1, false, 0, "");
  FitDisplayList(L.get(), 0, 0, 200, 100);
  EXPECT_EQ(Points(), (std::vector<std::array<int32_t, 4>>{{100, 50, 100, 50}}));
  // A rectangle of no width: the scale from its height, 100 / 200 = 0.5,
  // the drawing 200 wide centred on x = 50.
  FreeDisplayList(L);
  AddDisplayEntity(L, 0, 0, 100, 100, 1, false, 0, "");
  FitDisplayList(L.get(), 50, 0, 50, 200);
  EXPECT_EQ(Points(), (std::vector<std::array<int32_t, 4>>{{-50, 0, 150, 200}}));
  // An empty list and a null one are left alone.
  FreeDisplayList(L);
  NewDisplayList(L);
  FitDisplayList(L.get(), 0, 0, 10, 10);
  FitDisplayList(nullptr, 0, 0, 10, 10);
  EXPECT_TRUE(L->Entities.empty());
}

}  // namespace
}  // namespace kelvor
