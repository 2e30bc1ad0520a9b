// The setup values a 3D drawing reads, copied into the demo structures from
// the demo setup (data/demo/KVRUTILS.DFT) as it stands, and from records
// the test changes to see each value move.
#include "drawing/drawing_values.h"

#include <gtest/gtest.h>

#include "model/setup_lookups.h"
#include "drawing/view_options.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"
#include "tests/model/new_structure_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class DrawingValuesTest : public test::NewStructureTest {};

// The Victorian (type 1): frames 70 deep on its walls 275 thick, their
// outer face 275 - 70 = 205 behind the wall's; no frame offset; the roof
// system's dentil rail, whose height is the head allowance (0 in the demo).
TEST_F(DrawingValuesTest, TheVictoriansWallsStandOnItsType) {
  SetUpDemoType(test::DemoTypes[0]);
  Structure& s = CurrentStructure();
  s.HeadAllowance = 25;
  RefreshDrawingValues();
  EXPECT_DOUBLE_EQ(s.FrameDepth, 70);
  EXPECT_EQ(s.FrameOffset, 0);
  EXPECT_DOUBLE_EQ(s.OffsetLength, 0);
  EXPECT_DOUBLE_EQ(s.BaseDepth, 205);
  EXPECT_EQ(s.DentilRail, 1);
  EXPECT_DOUBLE_EQ(s.DentilRailHeight, 25);
  // Every side prepared; the bay poles at its 135-degree corners make the
  // wall's faces differ by 70 x tan 22.5 = 28.995 mm, at the house wall's
  // 90-degree corners by 70 x tan 45 = 70.
  for (const PlanSide& side : s.PlanSides.Nodes) EXPECT_EQ(side.DrawingPrepared, 1);
  const PlanSide& third = *GetListNode(s.PlanSides, 3);
  EXPECT_NEAR(third.StartPoleDeduction, 70 * std::tan(22.5 * M_PI / 180), 1e-6);
  EXPECT_NEAR(GetListNode(s.PlanSides, 2)->StartPoleDeduction, 70, 1e-6);
  EXPECT_EQ(third.StartNoPole, 0);
  // The head angle is the pitch of the facet over the side.
  EXPECT_GT(third.HeadAngle, 0);
  EXPECT_LT(third.HeadAngle, 90);

  // The frame-offset flag of the type: the frames stand off by their depth,
  // the base's face at the wall's thickness.
  SetFlagField(*TableRecord(SetupTables.ConsSystems, 1), ConsSystemField::FrameOffset, true);
  RefreshDrawingValues();
  EXPECT_EQ(s.FrameOffset, 1);
  EXPECT_DOUBLE_EQ(s.OffsetLength, 70);
  EXPECT_DOUBLE_EQ(s.BaseDepth, 275);
}

// The bay's modules: the 20 mm head packer of its type, and the posts of
// their connecting piece (none in the demo: its two further sizes are 0).
TEST_F(DrawingValuesTest, TheModulesTakeTheirPackerAndPostSizes) {
  SetUpDemoType(test::DemoTypes[3]);
  Structure& s = CurrentStructure();
  PlanSide& side = *GetListNode(s.PlanSides, 2);
  Module& m = *SideModule(side, 1);
  m.ConnectingPiece = 1;
  RefreshDrawingValues();
  EXPECT_EQ(m.Packer, 2);
  EXPECT_DOUBLE_EQ(m.PackerSize, 20);
  EXPECT_EQ(m.JunctionPostSizes, (std::array<double, 2>{0, 0}));
  SetupRecord& piece = *TableRecord(SetupTables.ConnectingPieces, 1);
  SetRealField(piece, ConnectingPieceRec::PostWidth, 60);
  SetRealField(piece, ConnectingPieceRec::PostDepth, 90);
  RefreshDrawingValues();
  EXPECT_EQ(m.JunctionPostSizes, (std::array<double, 2>{60, 90}));
  // Each box of a window is set up for the drawing, with its glass style's
  // panel.
  WindowBox& box = m.Boxes.Nodes.front();
  box.SightSizes = SideReals{};
  box.GlassUnitDetails[DetailGlassStyle] = 1;
  SetInt16Field(*TableRecord(SetupTables.GlassStyles, 1), GlassStyleRec::PanelPattern, 4);
  RefreshDrawingValues();
  EXPECT_GT(box.SightSizes.Left, 0);
  EXPECT_EQ(box.PanelPattern, 4);
  // A module without a window has no packer.
  m.Blank = 1;
  RefreshDrawingValues();
  EXPECT_DOUBLE_EQ(m.PackerSize, 0);
}

TEST_F(DrawingValuesTest, RoofSegmentsRaftersAndRidgesTakeTheirRecords) {
  SetUpDemoType(test::DemoTypes[0]);
  Structure& s = CurrentStructure();
  RoofSegment& segment = s.RoofSegments.Nodes.front();
  // A glass unit type above 1 gives its byte number; the ridge and
  // wall-plate section its flag; flat roofing its sizes.
  segment.UnitType = 2;
  SetByteField(*TableRecord(SetupTables.UnitTypes, 2), UnitTypeRec::Number, 7);
  segment.RoofCalc.RidgeSetup = 1;
  SetFlagField(*TableRecord(SetupTables.RidgeWallPlates, 1), RidgeWallPlateRec::DrawingFlag, true);
  SetupRecord& flat = test::AddRecord(SetupTables.FlatRoofs, FlatRoofLayout);
  SetRealField(flat, FlatRoofRec::Count, 4);
  SetRealField(flat, FlatRoofRec::Size2, 600);
  SetRealField(flat, FlatRoofRec::Size3, 35);
  segment.RoofCalc.FlatRoofSetup = static_cast<int16_t>(test::LastNumber(SetupTables.FlatRoofs));
  segment.BarWidths = {0, 40, 0};
  Rafter& rafter = GetNewLink(segment.Rafters);
  rafter.RoofLightSetup = 1;
  SetupRecord& light = *TableRecord(SetupTables.RoofLights, 1);
  SetRealField(light, RoofLightRec::Lift, 12);
  SetRealField(light, RoofLightRec::OuterFrame, 45);
  SetRealField(light, RoofLightRec::InnerFrame, 15);
  ASSERT_FALSE(s.Ridges.Nodes.empty());
  Ridge& ridge = s.Ridges.Nodes.front();
  ridge.WorkWords[0] = 1;
  SetWordField(*TableRecord(SetupTables.RidgeWallPlates, 1), RidgeWallPlateRec::Cresting, 3);

  RefreshDrawingValues();
  EXPECT_EQ(segment.UnitTypeNumber, 7);
  EXPECT_EQ(segment.RidgeWallPlateFlag, 1);
  EXPECT_DOUBLE_EQ(segment.RoofDepth, 35);
  EXPECT_DOUBLE_EQ(segment.SizePerCount, 150);  // 600 / 4
  EXPECT_EQ(segment.BarWidths, (std::array<double, 3>{55, 40, 55}));
  EXPECT_DOUBLE_EQ(rafter.BarWidth, 55);
  EXPECT_DOUBLE_EQ(rafter.RoofLightLift, 12);
  EXPECT_DOUBLE_EQ(rafter.RoofLightOuterFrame, 45);
  EXPECT_DOUBLE_EQ(rafter.RoofLightInnerFrame, 15);
  EXPECT_EQ(ridge.CrestingNumber, 3);

  // A count of 0 gives the size itself; unit types 0 and 1 no number.
  SetRealField(flat, FlatRoofRec::Count, 0);
  segment.UnitType = 1;
  RefreshDrawingValues();
  EXPECT_DOUBLE_EQ(segment.SizePerCount, 600);
  EXPECT_EQ(segment.UnitTypeNumber, 0);
}

// Every structure of the table is refreshed, each made current in turn,
// and the current slot is put back.
TEST_F(DrawingValuesTest, EveryStructureOfTheTableIsRefreshed) {
  SetUpDemoType(test::DemoTypes[0]);
  StructureTable.CurrentSlot = 2;
  StructureTable.SlotCount = 2;
  SetUpDemoType(test::DemoTypes[3]);
  RefreshDrawingValues();
  EXPECT_EQ(StructureTable.CurrentSlot, 2);
  for (const Structure* s : {&StructureTable.Slots[0], &StructureTable.Slots[1]}) {
    EXPECT_DOUBLE_EQ(s->FrameDepth, 70);
    for (const PlanSide& side : s->PlanSides.Nodes) EXPECT_EQ(side.DrawingPrepared, 1);
  }
}

// The drawing settings are the yes/no words of the snap-plot line in line
// order: words 1-7, 12-14 and 16-29.
TEST_F(DrawingValuesTest, TheDrawingSettingsAreTheSnapPlotLinesYesNoWords) {
  SnapPlotDetails& snap = FixedBlocks.Misc.SnapPlot;
  snap = SnapPlotDetails{};
  snap.FlagsA[5] = true;   // word 6
  snap.FlagsB[0] = true;   // word 12
  snap.FlagsC[3] = true;   // word 19
  snap.FlagsC[13] = true;  // word 29
  WindowDrawingSettings expected{};
  expected[5] = expected[7] = expected[13] = expected[23] = 1;
  EXPECT_EQ(SetupDrawingSettings(), expected);
}

TEST(DefaultZeroRealTest, OnlyExactlyZeroBecomes55) {
  for (auto [in, out] : {std::pair{0.0, 55.0}, {0.0001, 0.0001}, {-3.0, -3.0}, {40.0, 40.0}}) {
    double x = in;
    DefaultZeroReal(x);
    EXPECT_DOUBLE_EQ(x, out);
  }
}

}  // namespace
}  // namespace kelvor
