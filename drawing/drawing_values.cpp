/*
 * Copies setup-table sizes and flags into the structures and derives further values from them, so
 * that they stand ready in the model. The entry point makes one slot after another current, since
 * the structure type and roof system are looked up without naming a structure. Within a structure
 * the walls come first, then ridges, sides with their modules, and roof segments, with the roof
 * values last. The slot that was current at the start is put back at the end.
 */
#include "drawing/drawing_values.h"

#include "drawing/roof/roof_values.h"
#include "model/module_allowances.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "model/structures.h"
#include "setupdata/glass_sections.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// The width of a bar whose setup gives none.
constexpr double DefaultBarWidth = 55;

// Record N of Table; nullptr for N below 1 or past the table.
const SetupRecord* RecordOf(const SetupTable<SetupRecord>& table, int32_t n) { return TableRecord(table, n); }

// A number without a record reads as 0, so a size left from an earlier choice is cleared.
double RealOf(const SetupTable<SetupRecord>& table, int32_t n, int offset) {
  const SetupRecord* rec = RecordOf(table, n);
  return rec ? GetRealField(*rec, offset) : 0;
}

// The structure's values for its walls, from its type and roof system.
void RefreshWallValues(Structure& s) {
  const SetupRecord* type = CurrentStructureType();
  s.FrameDepth = type ? GetRealField(*type, ConsSystemField::FrameDepth) : 0;
  s.FrameOffset = type && GetFlagField(*type, ConsSystemField::FrameOffset);
  s.OffsetLength = s.FrameOffset ? s.FrameDepth : 0;
  const double wall = type ? GetRealField(*type, ConsSystemField::WallThickness) : 0;
  // With a wall of 300 and a frame of 70, an offset frame gives an offset length of 70 and a base
  // depth of 300; otherwise they are 0 and 230.
  s.BaseDepth = s.FrameOffset ? wall : wall - s.FrameDepth;
  s.RakedGable = s.TypeFlags[1];
  s.GableRakeLength = s.TypeIntegerSize;
  const SetupRecord* roof = CurrentRoofSystem();
  const int32_t rail = roof ? GetInt16Field(*roof, RoofSystemRec::DentilRail) : 0;
  // The rail counts as present only when its number finds a record; without a roof system the
  // number is 0, which finds none, so height and end allowance become 0 too.
  s.DentilRail = RecordOf(SetupTables.DentilRails, rail) != nullptr;
  s.DentilRailHeight = s.DentilRail ? s.HeadAllowance : 0;
  s.EndOffsetAllowance = RealOf(SetupTables.DentilRails, rail, DentilRailRec::EndAllowance);
}

void RefreshSideValues(PlanSide& side) {
  side.DrawingPrepared = 1;
  side.RoofDeduction = GetSideRoofDeduction(side);
  // A pitch of 0 or less, or of 90 or more, gives a head angle of 0.
  side.HeadAngle = side.RoofPitch > 0 && side.RoofPitch < 90 ? side.RoofPitch : 0;
  // The tangent allowances are the (negative) differences the bay poles
  // make between the wall's two faces at the corners; 0 where there is no
  // pole.
  side.StartPoleDeduction = -side.StartTangentAllowance;
  side.EndPoleDeduction = -side.EndTangentAllowance;
  // Pole numbers 0 and 1 both mean no pole.
  side.StartNoPole = side.StartBayPole <= 1;
  side.EndNoPole = side.EndBayPole <= 1;
}

void RefreshModuleValues(Module& m) {
  // A blank module skips its boxes and gets a packer size of 0, but its junction posts are still
  // looked up below.
  if (!m.Blank) {
    SetBoxesQuick(m.Boxes, m.Window);
    for (WindowBox& box : m.Boxes.Nodes)
      if (const SetupRecord* style = RecordOf(SetupTables.GlassStyles, box.GlassUnitDetails[DetailGlassStyle]))
        box.PanelPattern = static_cast<int16_t>(GetInt16Field(*style, GlassStyleRec::PanelPattern));
  }
  m.PackerSize = m.Blank ? 0 : RealOf(SetupTables.Packers, m.Packer, PackerRec::Size);
  m.JunctionPostSizes = {RealOf(SetupTables.ConnectingPieces, m.ConnectingPiece, ConnectingPieceRec::PostWidth),
                         RealOf(SetupTables.ConnectingPieces, m.ConnectingPiece, ConnectingPieceRec::PostDepth)};
}

void RefreshSegmentValues(RoofSegment& segment) {
  // Unit types 0 and 1 count as none and give the number 0.
  const SetupRecord* unit = segment.UnitType > 1 ? RecordOf(SetupTables.UnitTypes, segment.UnitType) : nullptr;
  segment.UnitTypeNumber = static_cast<int16_t>(unit ? GetByteField(*unit, UnitTypeRec::Number) : 0);
  const SetupRecord* ridge = RecordOf(SetupTables.RidgeWallPlates, segment.RoofCalc.RidgeSetup);
  segment.RidgeWallPlateFlag = ridge && GetFlagField(*ridge, RidgeWallPlateRec::DrawingFlag);
  // Without a flat roof record these fields keep their earlier values.
  if (const SetupRecord* flat = RecordOf(SetupTables.FlatRoofs, segment.RoofCalc.FlatRoofSetup)) {
    segment.RoofDepth = GetRealField(*flat, FlatRoofRec::Size3);
    const double count = GetRealField(*flat, FlatRoofRec::Count);
    const double size2 = GetRealField(*flat, FlatRoofRec::Size2);
    // A count of 0 would divide by zero, so the whole size is kept: 1000 with a count of 4 gives
    // 250, with 0 it gives 1000.
    segment.SizePerCount = count == 0 ? size2 : size2 / count;
    // The pattern: a joint at every panel width along the eaves, a course
    // at every panel length.
    segment.PatternSpacing1 = size2;
    segment.PatternSpacing2 = GetRealField(*flat, FlatRoofRec::Size3);
  }
  for (Rafter& r : segment.Rafters.Nodes) {
    DefaultZeroReal(r.BarWidth);
    if (const SetupRecord* light = RecordOf(SetupTables.RoofLights, r.RoofLightSetup)) {
      r.RoofLightLift = GetRealField(*light, RoofLightRec::Lift);
      r.RoofLightOuterFrame = GetRealField(*light, RoofLightRec::OuterFrame);
      r.RoofLightInnerFrame = GetRealField(*light, RoofLightRec::InnerFrame);
    }
  }
  for (double& width : segment.BarWidths) DefaultZeroReal(width);
}

void RefreshStructure(Structure& s) {
  RefreshWallValues(s);
  for (Ridge& ridge : s.Ridges.Nodes) {
    const SetupRecord* rec = RecordOf(SetupTables.RidgeWallPlates, ridge.WorkWords[0]);
    ridge.CrestingNumber = static_cast<int16_t>(rec ? GetWordField(*rec, RidgeWallPlateRec::Cresting) : 0);
  }
  for (PlanSide& side : s.PlanSides.Nodes) {
    RefreshSideValues(side);
    // Modules are numbered from 1, and a number that yields no module is passed over.
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (Module* m = SideModule(side, i)) RefreshModuleValues(*m);
  }
  for (RoofSegment& segment : s.RoofSegments.Nodes) RefreshSegmentValues(segment);
  RefreshRoofValues(s);
}

}  // namespace

void RefreshDrawingValues() {
  const int16_t current = StructureTable.CurrentSlot;
  for (int16_t slot = 1; slot <= StructureTable.SlotCount && slot <= StructureSlots; ++slot) {
    StructureTable.CurrentSlot = slot;
    RefreshStructure(CurrentStructure());
  }
  StructureTable.CurrentSlot = current;
}

// Works in place and replaces only an exact 0, so a width already set survives repeated refreshes.
void DefaultZeroReal(double& x) {
  if (x == 0) x = DefaultBarWidth;
}

}  // namespace kelvor
