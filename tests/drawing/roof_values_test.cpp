// What the 3D roof reads from the design records, refreshed with the other
// drawing values from the demo Victorian and the records the test changes:
// the eaves beam's size, the box-gutter depth and mitre of each plan side,
// each facet's extension flags and each bar's solid.
#include <gtest/gtest.h>

#include "drawing/drawing_values.h"
#include "model/setup_lookups.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

class RoofValuesTest : public test::NewStructureTest {};

bool HasWindows(const PlanSide& side) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i); m && !m->Blank) return true;
  return false;
}

TEST_F(RoofValuesTest, TheRoofTakesItsEavesBeamGuttersMitresExtensionsAndSolids) {
  SetUpDemoType(test::DemoTypes[0]);
  Structure& s = CurrentStructure();
  // The roof system's eaves beam measures 140 (E3); its box-gutter measure
  // is 120.
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, s.RoofSystemNumber);
  SetInt16Field(roof, RoofSystemRec::EavesBeam, 1);
  SetRealField(*TableRecord(SetupTables.EavesBeams, 1), EavesBeamRec::E3, 140);
  s.GutterSizes[5] = 120;
  PlanSide& third = *GetListNode(s.PlanSides, 3);
  third.BoxGutter = 1;
  // A rafter on the rafter setup 1, 45 deep.
  RoofSegment& facet = s.RoofSegments.Nodes.back();
  Rafter& rafter = GetNewLink(facet.Rafters);
  rafter.SetupNumber = 1;
  SetRealField(*TableRecord(SetupTables.Rafters, 1), RafterRec::A14, 45);

  RefreshDrawingValues();
  EXPECT_DOUBLE_EQ(s.EavesBeamSize, 140);
  for (const PlanSide& side : s.PlanSides.Nodes) {
    EXPECT_DOUBLE_EQ(side.BoxGutterDepth, &side == &third ? 120 : 0) << side.OwnNumber;
    EXPECT_EQ(side.NoMitre, !HasWindows(side)) << side.OwnNumber;
  }
  // The house wall (side 1) has no windows: the facet on side 2 does not
  // run on at its start; the facet on side 3 does, beside side 2's windows.
  ASSERT_FALSE(HasWindows(*GetListNode(s.PlanSides, 1)));
  ASSERT_TRUE(HasWindows(*GetListNode(s.PlanSides, 2)));
  int seen = 0;
  for (const RoofSegment& segment : s.RoofSegments.Nodes) {
    if (segment.FirstPlanSide == 2 || segment.FirstPlanSide == 3) {
      EXPECT_EQ(segment.StartExtensionFlag, segment.FirstPlanSide == 3) << segment.OwnNumber;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);
  EXPECT_DOUBLE_EQ(rafter.SolidWidth, 55);
  EXPECT_DOUBLE_EQ(rafter.SolidDepth, 45);

  // Without an eaves beam, no size.
  SetInt16Field(roof, RoofSystemRec::EavesBeam, 0);
  RefreshDrawingValues();
  EXPECT_DOUBLE_EQ(s.EavesBeamSize, 0);
}

}  // namespace
}  // namespace kelvor
