#pragma once
// Structures for the plan and roof tests: a shape file compiled by the
// shape tool in a temporary directory, with the demo setup loaded, and a
// structure built from one of its shapes as a new structure is set up, with
// every geometry pass run in the fixed order.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "model/plan_passes.h"
#include "model/rafter_geometry.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/roof_heights.h"
#include "model/roof_queries.h"
#include "model/shape_file.h"
#include "model/shape_search.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/model/box_fixtures.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/run_program.h"

namespace kelvor::test {

// The rafter depth the demo roof system's glazing bar gives the structure as
// its overhang factor.
constexpr double DemoOverhangFactor = 62;

// An L-shaped garden room standing free, 6000 by 6000 with wings 3000 wide,
// hipped at both wing ends: the ridges of the two wings meet over the
// re-entrant corner, from which a valley runs to them. Sides from (0, 0):
// 6000 east, 3000 north, 3000 west, 3000 north (the re-entrant corner, 90),
// 3000 west, 6000 south.
inline const char* LShapedRoom =
    "count 5 0\n"
    "shape 5 0 0 0 0 0\n"
    "heights 2200 3100\n"
    "side 6000 90\nside 3000 90\nside 3000 90\nside 3000 270\nside 3000 90\nside 6000 90\n"
    // The east wing's ridge over side 1, 1500 in: from 1500 to 4500 along.
    "ridge 1 1 always\n"
    "term first-along length 2 2\nterm first-across length 2 2\n"
    "term second-along length 1 1\nterm second-along length 2 -2\nterm second-across length 2 2\n"
    // The north wing's ridge over side 6 (running south), 1500 in.
    "ridge 6 6 always\n"
    "term first-along length 5 2\nterm first-across length 5 2\n"
    "term second-along length 6 1\nterm second-along length 5 -2\nterm second-across length 5 2\n";

// A point's coordinates appended to a row of values.
inline void PutPoint(std::vector<double>& v, const Point3D& p) { v.insert(v.end(), {p.X, p.Y, p.Z}); }

// Everything the passes derive on the current structure, in a row.
inline std::vector<double> DerivedGeometry() {
  const Structure& st = CurrentStructure();
  std::vector<double> v{st.RoofBaseHeight};
  v.insert(v.end(), st.OverallWidths.begin(), st.OverallWidths.end());
  v.insert(v.end(), st.OverallHeights.begin(), st.OverallHeights.end());
  for (const PlanSide& side : st.PlanSides.Nodes) {
    PutPoint(v, side.Start);
    PutPoint(v, side.End);
    v.insert(v.end(), {side.Direction, side.RoofPitch, side.StartCornerDistance, side.EndCornerDistance,
                       double(side.StartCorner), double(side.EndCorner), double(side.GutterMember),
                       double(side.WallAtStart), double(side.GableAtEnd)});
  }
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    for (const Point3D& p : {s.EaveStart, s.EaveEnd, s.StartTop, s.EndTop}) PutPoint(v, p);
    v.insert(v.end(), {s.Direction, s.Pitch, s.Run, s.TotalLength, s.StartBevel, s.EndEdgePitch,
                       double(s.Active), double(s.Proper), double(s.TopEdge), double(s.HipAtStart),
                       double(s.HipAtEnd), double(s.ValleyAtStart), double(s.WallAtStart), double(s.GableAtEnd),
                       double(s.StartRidge), double(s.EndRidge), double(s.StartMember), double(s.EndMember)});
    for (const Rafter& r : s.Rafters.Nodes) {
      PutPoint(v, r.Foot);
      PutPoint(v, r.Top);
      v.insert(v.end(), {double(r.Kind), r.Length, r.Pitch, r.FootCut, r.TopCut, double(r.MemberNumber)});
    }
  }
  for (const Ridge& r : st.Ridges.Nodes) {
    PutPoint(v, r.FirstEnd);
    PutPoint(v, r.SecondEnd);
    v.insert(v.end(), {r.Direction, r.Length, double(r.Valid), double(r.DoubleSided), double(r.MemberNumber)});
  }
  return v;
}

// Walks the current structure's sides from the plan start direction by
// their lengths and angles: how far the walk ends from where it began.
inline double PlanGap() {
  double x = 0, y = 0, direction = StructureTable.PlanStartAngle;
  bool first = true;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (!first) direction += side.Angle - 180;
    first = false;
    x += side.Length * std::cos(direction * M_PI / 180);
    y += side.Length * std::sin(direction * M_PI / 180);
  }
  return std::hypot(x, y);
}

class StructureTest : public ::testing::Test {
 public:
  TempDir Top;
  std::filesystem::path OldCwd;

  void SetUp() override {
    StartSetupUnits();
    StartModelUnits(Top);
    OldCwd = LoadDemoSetup(Top);
    InitStructureTable();
    ShapeFileInit();
    GeometryUnitInit();
    ShapeFiles.Directory = Top.Dir();
  }
  void TearDown() override {
    platform::SetHeapBudget(-1);
    InitStructureTable();
    SetupTablesInit();
    std::filesystem::current_path(OldCwd);
  }

  // Leaves room for Bytes beyond the reserve and what is held now.
  static void LeaveHeap(int64_t bytes) {
    platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + bytes + 1);
  }

  // Compiles Source into KELVOR.SHP in the test's directory with the shape
  // tool; false (with the tool's message) when the tool refuses it.
  static bool CompileShapes(const TempDir& dir, const std::string& source, std::string* message = nullptr) {
    WriteWholeFile(dir / "shapes.txt", source);
    ProgramRun run = RunProgram(BuiltProgram("tools/shape-file"), {dir / "shapes.txt", dir / "KELVOR.SHP"}, dir.Dir(), {});
    if (message) *message = run.Output;
    return run.Status == 0;
  }
  bool CompileShapes(const std::string& source) { return CompileShapes(Top, source); }
  void CompileDemoShapes() {
    ASSERT_TRUE(CompileShapes(ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/shapes.txt")));
  }

  // The current structure from shape Number with Params, as the set-up of a
  // new structure leaves it: the demo roof system (none for a house), a
  // window in one module on every side that is not blank, and every pass.
  // False when the shape file refuses the shape.
  static bool BuildFromShape(int16_t number, std::array<int16_t, ShapeParameters> params, bool rightToLeft = false) {
    FreeStructure();
    Structure& s = CurrentStructure();
    s.FoundShapeKey = MakeShapeKey(number, params);
    s.EnteredShapeKey = s.FoundShapeKey;
    s.ShapeNumber = number;
    s.RoofSystemChoice = number > 0 ? 1 : 0;
    s.RoofSystemNumber = static_cast<int16_t>((s.RoofSystemChoice + 1) / 2);
    s.RightToLeft = rightToLeft;
    StructureTable.PlanStartAngle = rightToLeft ? 0 : 180;
    if (!SetupPlanAndRoofFromShape()) return false;
    SaveRoofSystem();
    if (const SetupRecord* roof = TableRecord(SetupTables.RoofSystems, s.RoofSystemNumber)) {
      s.RoofOptions[0] = GetFlagField(*roof, RoofSystemRec::Options + 2);  // flag 228
      s.OverhangFactor = DemoOverhangFactor;
    }
    for (RoofSegment& segment : s.RoofSegments.Nodes) segment.NotAFacet = segment.NotAFacetDefault;
    for (PlanSide& side : s.PlanSides.Nodes) {
      if (side.Blank) continue;
      side.ModuleCount = 1;
      side.Modules[0] = std::make_unique<Module>();
    }
    bool failed = false;
    UpdatePlanSides();
    UpdateRoofSegments();
    RebuildRidges(true, failed);
    EXPECT_FALSE(failed);
    RunRoofPasses();
    return true;
  }

  // The current structure set up from demo structure type Type as a new
  // structure is, in design mode Mode, the type's shape Shape asking no
  // sizes (the demo shapes compiled first).
  void SetUpType(int32_t type, int16_t shape, uint8_t mode = 5) {
    CompileDemoShapes();
    InitStructureSetup();
    StructureTable.DesignMode = mode;
    StructureSetup.ShapeNumber = shape;
    StructureSetup.Entered = StructureSetup.Search = {0, 0, 0, 0, 0};
    ASSERT_TRUE(SetupConsBay(type, [] {}));
  }

  // The passes after the plan has its ridges, in the fixed order.
  static void RunRoofPasses() {
    UpdateRidges();
    CalcAllEaveHeights();
    ClassifyRoofSegments();
    CRBHeight();
    UpdateAllSegments();
  }
};

}  // namespace kelvor::test
