// New structures set up from the demo installation's five structure types,
// each chosen and answered through the set-up's own dialogs on a headless
// screen, and each checked for what a complete structure holds: a window
// of a demo window system in every module, modules that fill their sides,
// geometry passes that run clean, and rafters on every facet of a roof.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "model/design_limits.h"
#include "model/plan_passes.h"
#include "model/ridges.h"
#include "model/roof_heights.h"
#include "model/system_suitability.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::DemoType;
using test::DemoTypes;
using test::NewStructureTest;

// The first line of the error a fatal error logged.
std::string LastFatalError() {
  const PickListNode* line = GetListNode(ErrorLog.LastErrorList, 1);
  return line ? line->Text.value_or("") : "";
}

// Every module holds a window of a demo window system that suits its
// design, resized to the module's window, and a window holds no pane that
// its system cannot make: a fresh design shows no size warning.
void ExpectEveryModuleHasADemoWindow() {
  const int32_t systems = CountTableRecords(SetupTables.PLSystems);
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      SCOPED_TRACE("side " + std::to_string(side.OwnNumber) + " module " + std::to_string(i));
      Module* m = SideModule(side, i);
      ASSERT_NE(m, nullptr);
      ASSERT_FALSE(m->Boxes.Nodes.empty());
      EXPECT_GE(m->Window.WindowSystem, 1);
      EXPECT_LE(m->Window.WindowSystem, systems);
      EXPECT_TRUE(SystemSuitsDesign(m->StyleName.str(), m->Boxes, m->Window));
      int32_t left = 0, top = 0, right = 0, bottom = 0;
      GetBoxExtents(m->Boxes, left, top, right, bottom);
      EXPECT_EQ(right - left, m->Window.Width);
      EXPECT_EQ(bottom - top, m->Window.Height);
      EXPECT_GT(m->Window.Height, 0);
      EXPECT_EQ(m->Blank, side.Blank);
      if (m->Blank) continue;
      int32_t result = 0;
      bool changed = false, tooSmall = false;
      CheckDesignSizeLimits(m->Boxes, m->Window, m->StyleIndex, true, result, changed, tooSmall);
      EXPECT_EQ(result, 0) << m->Window.Width << " x " << m->Window.Height;
    }
}

// The modules' windows, deductions and junctions fill each side.
void ExpectModulesFillTheirSides() {
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    double filled = side.StartDeduction + side.EndDeduction;
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      const Module* m = SideModule(side, i);
      filled += m->Window.Width + (i < side.ModuleCount ? m->JunctionAllowance : 0);
    }
    if (side.ModuleCount > 0) {
      EXPECT_NEAR(filled, side.Length, 1) << "side " << side.OwnNumber;
    }
  }
}

// Running every pass again changes nothing the passes derive.
void ExpectPassesRunClean() {
  std::vector<double> once = test::DerivedGeometry();
  bool failed = false;
  UpdatePlanSides();
  UpdateRoofSegments();
  RebuildRidges(false, failed);
  EXPECT_FALSE(failed);
  test::StructureTest::RunRoofPasses();
  std::vector<double> twice = test::DerivedGeometry();
  ASSERT_EQ(once.size(), twice.size());
  for (std::size_t i = 0; i < once.size(); ++i) EXPECT_NEAR(once[i], twice[i], 1e-6) << "value " << i;
  EXPECT_LT(test::PlanGap(), 0.01);
}

// Every facet of the roof carries rafters no closer than 200 mm.
void ExpectRaftersOnEveryFacet() {
  int facets = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Active || s.NotAFacet) continue;
    ++facets;
    SCOPED_TRACE("segment " + std::to_string(s.OwnNumber));
    EXPECT_FALSE(s.Rafters.Nodes.empty());
    bool tooClose = false, beyond = false;
    CheckRafterSpacing(s, tooClose, beyond);
    EXPECT_FALSE(tooClose);
    EXPECT_FALSE(beyond);
  }
  EXPECT_GT(facets, 0);
}

TEST_F(NewStructureTest, EveryDemoTypeSetsUpIntoACompleteStructure) {
  for (const DemoType& t : DemoTypes) {
    SCOPED_TRACE(t.Name);
    try {
      SetUpDemoType(t);
    } catch (const FatalExit&) {
      FAIL() << "fatal error: " << LastFatalError();
    }
    ASSERT_TRUE(test::Script.empty());
    ASSERT_NE(Keyboard.CommandCode, CmdEscape);
    Structure& s = CurrentStructure();
    EXPECT_EQ(s.TypeNumber, t.Type);
    ASSERT_GT(s.SideCount, 0);
    EXPECT_EQ(s.SideCount, CountListNodes(s.PlanSides));
    ExpectEveryModuleHasADemoWindow();
    if (IsHouseMode(t.Mode)) {
      for (const PlanSide& side : s.PlanSides.Nodes) EXPECT_EQ(side.ModuleCount, 0);
    } else {
      for (const PlanSide& side : s.PlanSides.Nodes) EXPECT_EQ(side.ModuleCount, 1);
      ExpectModulesFillTheirSides();
    }
    if (t.HasRoof) {
      EXPECT_EQ(s.RoofSystemNumber, 1);
      ExpectRaftersOnEveryFacet();
    }
    ExpectPassesRunClean();
  }
}

TEST_F(NewStructureTest, TheVictorianTakesTheBowEnteredAndRemembersIt) {
  // By hand from data/demo/shapes.txt: the wall, two side frames and a bow
  // of the 5 facets entered: 8 sides, the key found the one entered.
  StructureTable.DesignMode = 5;
  Keys("\n5\n");
  NewStructureFromType([] {});
  Structure& s = CurrentStructure();
  EXPECT_EQ(s.SideCount, 8);
  EXPECT_EQ(s.FoundShapeKey.str(), MakeShapeKey(2, {5, 0, 0, 0, 0}));
  EXPECT_EQ(s.EnteredShapeKey.str(), MakeShapeKey(2, {5, 0, 0, 0, 0}));
  EXPECT_EQ(SessionVars.Settings.ShapeSizes[0], 5);
  EXPECT_EQ(SessionVars.Settings.DesignSelectionSettings[1], 1);
  // The next Victorian offers 5 again: Enter takes it.
  Keys("\n\n");
  NewStructureFromType([] {});
  EXPECT_EQ(CurrentStructure().SideCount, 8);
}

TEST_F(NewStructureTest, ANewStructureTakesItsWallThicknessFromTheTypesFirstSize) {
  // The lean-to type's two sizes made unlike each other: the wall thickness
  // 215 first, the corner depth 95 second.
  SetupRecord& type = *TableRecord(SetupTables.ConsSystems, DemoTypes[2].Type);
  SetRealField(type, ConsSystemRec::Sizes, 215);
  SetRealField(type, ConsSystemRec::Sizes + RealBytes, 95);
  SetUpDemoType(DemoTypes[2]);
  ASSERT_NE(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(CurrentStructure().TypeSizes, (std::array<double, 2>{215, 95}));
}

TEST_F(NewStructureTest, CancellingTheTypeOrTheSizesLeavesTheSlotAsItWas) {
  SetUpDemoType(DemoTypes[1]);  // the Edwardian
  const std::vector<double> before = test::DerivedGeometry();
  const int16_t sides = CurrentStructure().SideCount;
  // Escape from the type list, and from the size dialog of the Victorian
  // (the list starting at the Edwardian picked last).
  for (const char* keys : {"\x1b", "^\n\x1b"}) {
    SCOPED_TRACE(keys);
    StructureTable.DesignMode = 5;
    Keys(keys);
    NewStructureFromType([] { ADD_FAILURE() << "the set-up ran"; });
    EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
    EXPECT_EQ(CurrentStructure().TypeNumber, 2);
    EXPECT_EQ(CurrentStructure().SideCount, sides);
    EXPECT_EQ(test::DerivedGeometry(), before);
  }
  EXPECT_EQ(SessionVars.Settings.ShapeSizes[0], 1);  // nothing remembered
}

TEST_F(NewStructureTest, AShapeTheFileRefusesSetsUpNothingAndSaysWhy) {
  StructureTable.DesignMode = 5;
  Keys("\n3\n");
  int32_t type = 0;
  ASSERT_TRUE(ChooseStructureType(type) && ChooseShape(type));
  // The shape file gone between the search and the set-up.
  std::filesystem::remove(Top / "KELVOR.SHP");
  Keys("\n");  // the operator reads the reason
  EXPECT_FALSE(SetupConsBay(type, [] {}));
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(Dialogs.Current, PreparedBoxDialog);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(CurrentStructure().PlanSides.Nodes.empty());
  EXPECT_EQ(CurrentStructure().TypeNumber, 0);
}

TEST_F(NewStructureTest, AStructureReadBackIsMadeWholeAgain) {
  // What a design's stored records leave out, thrown away: the plan's
  // points and directions, the pole deductions, the junction sizes, the
  // facets' geometry, each window's set-up; SetupExistingStructure works
  // them out again from what is stored.
  for (const DemoType& t : {DemoTypes[0], DemoTypes[3]}) {
    SCOPED_TRACE(t.Name);
    SetUpDemoType(t);
    Structure& s = CurrentStructure();
    const std::vector<double> before = test::DerivedGeometry();
    std::vector<double> deductions, widths;
    for (PlanSide& side : s.PlanSides.Nodes) {
      deductions.insert(deductions.end(), {side.StartDeduction, side.EndDeduction});
      side.Start = side.End = Point3D{};
      side.Direction = side.StartDeduction = side.EndDeduction = 0;
      for (int32_t i = 1; i <= side.ModuleCount; ++i) {
        Module& m = *SideModule(side, i);
        widths.push_back(m.JunctionAllowance);
        m.JunctionAllowance = 0;
        for (WindowBox& b : m.Boxes.Nodes) b.Profiles = SideWords{};
      }
    }
    for (RoofSegment& g : s.RoofSegments.Nodes) {
      g.EaveStart = g.EaveEnd = g.StartTop = g.EndTop = Point3D{};
      g.Pitch = g.TotalLength = 0;
      g.RafterMark = 1;
    }
    SetupExistingStructure();
    EXPECT_EQ(test::DerivedGeometry(), before);
    std::vector<double> deductionsAgain, widthsAgain;
    for (PlanSide& side : s.PlanSides.Nodes) {
      deductionsAgain.insert(deductionsAgain.end(), {side.StartDeduction, side.EndDeduction});
      EXPECT_EQ(side.CurrentModule, side.ModuleCount > 0 ? 1 : 0);
      for (int32_t i = 1; i <= side.ModuleCount; ++i) {
        const Module& m = *SideModule(side, i);
        widthsAgain.push_back(m.JunctionAllowance);
        for (const WindowBox& b : m.Boxes.Nodes) EXPECT_NE(b.Profiles.Left, 0);
      }
    }
    EXPECT_EQ(deductionsAgain, deductions);
    EXPECT_EQ(widthsAgain, widths);
    for (const RoofSegment& g : s.RoofSegments.Nodes) EXPECT_EQ(g.RafterMark, 0);
  }
}

TEST_F(NewStructureTest, AWindowModeHasNoStructureTypeToChoose) {
  StructureTable.DesignMode = 0;
  int32_t type = 0;
  EXPECT_FALSE(ChooseStructureType(type));
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(test::StepsTaken, 0);  // nothing shown
}

}  // namespace
}  // namespace kelvor
