#include "model/structure_setup.h"

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "model/default_plan.h"
#include "model/default_window.h"
#include "model/module_heights.h"
#include "model/module_sizing.h"
#include "model/module_systems.h"
#include "model/plan_passes.h"
#include "model/rafter_geometry.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/roof_heights.h"
#include "model/roof_questions.h"
#include "model/roof_system_setup.h"
#include "model/setup_lookups.h"
#include "model/shape_file.h"
#include "model/shape_search.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_warnings.h"
#include "model/system_suitability.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {

namespace {

// Display lines of the shape file's fault, in place of the "@": a new
// structure that could not be set up, a stored one kept as it was stored.
constexpr int32_t NewShapeFaultText = 1067;
constexpr int32_t StoredShapeFaultText = 1062;

// The structure type's flags copied into the structure: the sides run right
// to left (320) and the three type flags (321, 331, 332); its opening rule
// for new windows (327).
constexpr int TypeRightToLeft = ConsSystemRec::Toggles + 1;
constexpr int TypeFlag1 = ConsSystemRec::Toggles + 2;
constexpr int TypeFlag2 = ConsSystemRec::Toggles + 12;
constexpr int TypeFlag3 = ConsSystemRec::Toggles + 13;
constexpr int TypeOpeningRule = ConsSystemRec::Toggles + 8;

void CopyTypeFlags(const SetupRecord& t) {
  Structure& s = CurrentStructure();
  s.RightToLeft = GetFlagField(t, TypeRightToLeft);
  s.TypeFlags = {GetFlagField(t, TypeFlag1), GetFlagField(t, TypeFlag2), GetFlagField(t, TypeFlag3)};
}

// The first side's direction from the right-to-left byte, and the type's
// two sizes.
void SetPlanOrientation() {
  Structure& s = CurrentStructure();
  StructureTable.PlanStartAngle = s.RightToLeft ? 0 : 180;
  if (const SetupRecord* t = CurrentStructureType())
    s.TypeSizes = {GetRealField(*t, ConsSystemRec::Sizes), GetRealField(*t, ConsSystemRec::Sizes + RealBytes)};
}

void ClearSideEnds() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    side.StartBayPole = 0;
    side.StartTangentAllowance = side.EndTangentAllowance = 0;
    side.StartDeduction = side.EndDeduction = 0;
    side.StartEndOffset = side.EndEndOffset = 0;
  }
}

void ResetSideEnds() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    side.StartDimension = side.EndDimension = 0;
    side.StartFixed = side.EndFixed = 0;
  }
  CalcSideEndOffsets();
}

void ClearRoofForSetup() {
  Structure& s = CurrentStructure();
  for (CountedText<40>& line : s.RoofComments) line = "";
  for (RoofSegment& segment : s.RoofSegments.Nodes) {
    segment.NotAFacet = segment.NotAFacetDefault;
    FreeListNodes(segment.Rafters);
  }
}

// The packer of every side's current module from the type's tables.
void ApplySideTypeDefaults() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    uint8_t r = 0, s = 0, changed = 0;
    SetSidePackers(side, NoHook, NoHook, r, s, changed);
  }
}

// Every side's heights, the window system of its first module, and its
// other modules made copies of the first.
void SetupSideWindows() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    FitModuleHeights(side);
    Module* first = SideModule(side, 1);
    if (!first) continue;
    bool changed = false;
    ApplyModuleSystem(side, 1, changed);
    for (int32_t i = 2; i <= side.ModuleCount; ++i) {
      Module* m = SideModule(side, i);
      if (!m) continue;
      static_cast<ModuleFields&>(*m) = *first;
      CopyBoxList(m->Boxes, first->Boxes);
    }
  }
}

void SetSeveralRidgesFlag() {
  Structure& s = CurrentStructure();
  s.SeveralRidges = CountListNodes(s.Ridges) > 1;
}

// The stored structure's shape cannot be read again: its sides keep what is
// stored, and a side whose every module is blank stays without windows (the
// house wall among them), since the shape's blank flags are not stored.
void KeepStoredPlan() {
  Structure& s = CurrentStructure();
  s.StoredPlanKept = 1;
  for (PlanSide& side : s.PlanSides.Nodes) side.Blank = side.ModuleCount > 0 && IsSolidSide(side);
  ShowFaultText(StoredShapeFaultText, ShapeFiles.Fault);
}

}  // namespace

void NewStructureFromType(void (*proc)()) {
  int32_t type = 0;
  if (!ChooseStructureType(type) || !ChooseShape(type)) return;
  SetupConsBay(type, proc);
}

bool SetupConsBay(int32_t type, void (*proc)()) {
  const SetupRecord* t = TableRecord(SetupTables.ConsSystems, type);
  if (!t) {
    Keyboard.CommandCode = CmdEscape;
    return false;
  }
  proc();
  SetMouseShape(MouseBusy);
  FreeStructure();
  Structure& s = CurrentStructure();
  s.TypeNumber = static_cast<int16_t>(type);
  s.FoundShapeKey = SearchShapeKey();
  s.EnteredShapeKey = EnteredShapeKey();
  s.ShapeNumber = static_cast<int16_t>(GetInt16Field(*t, ConsSystemRec::ShapeNumber));
  s.TypeSize = GetRealField(*t, ConsSystemRec::SizeValue);
  s.SiteCode = "";
  s.TechnicalWords = {0, 0};
  s.TechnicalValues = {0, 0};
  s.RoofSystemChoice = static_cast<int16_t>(GetInt16Field(*t, ConsSystemRec::RoofChoice));
  DecodeRoofSystemChoice();
  // The shape is mirrored by the type's right-to-left byte, so the type's
  // flags must be in place before it is read.
  CopyTypeFlags(*t);
  if (s.ShapeNumber != 0) {
    if (!SetupPlanAndRoofFromShape()) {
      FreeStructure();
      ShowFaultText(NewShapeFaultText, ShapeFiles.Fault);
      SetMouseShape(MouseArrow);
      Keyboard.CommandCode = CmdEscape;
      return false;
    }
  } else {
    SetupDefaultPlan();
  }
  ClearSideEnds();
  SaveRoofSystem();
  SetRoofSizesFromSystem();
  SetPlanOrientation();
  s.TypeIntegerSize = GetInt16Field(*t, ConsSystemRec::IntegerSize);
  s.IntegerSizeFlag = s.TypeIntegerSize > 0 && s.ShapeOneFlag;
  for (CountedText<40>& line : s.PlanComments) line = "";
  s.BatchBins.fill(0);
  s.BatchNumbers.fill(0);
  ClearRoofForSetup();
  ApplyRoofSystem();
  SetupSideModules(false);
  ResetSideEnds();
  UpdatePlanSides();
  UpdateRoofSegments();
  bool failed = false;
  RebuildRidges(true, failed);
  if (failed) FatalError("Shape Setup Error in SetupConsBay", "", type);
  UpdateRidges();
  CalcAllEaveHeights();
  ClassifyRoofSegments();
  CRBHeight();
  ApplySideTypeDefaults();
  SetupSideWindows();
  bool changed = false;
  ChooseBayPoles(changed);
  CalcAllAutoModuleSizes(false);
  UpdateAllSegments();
  SetSeveralRidgesFlag();
  ClearScriptVariables();
  SetMouseShape(MouseArrow);
  return true;
}

void SetupExistingStructure() {
  Structure& s = CurrentStructure();
  DecodeRoofSystemChoice();
  SaveRoofSystem();
  // The stored answers set the roof-system entry again before anything
  // takes its sizes from it.
  if (s.Answered) {
    PickList report;
    bool answered = false, hasScript = false;
    AskRoofQuestions(ReplayAnswers, 0, report, answered, hasScript);
    FreePickList(report);
  }
  if (s.ShapeNumber == 0)
    MarkBayWall();
  else if (!SetupExistingPlanAndRoofFromShapes())
    KeepStoredPlan();
  SetRoofSizesFromSystem();
  SetPlanOrientation();
  UpdatePlanSides();
  CalcSideEndOffsets();
  SetupSideEnds();
  SetJunctionSizes();
  UpdateRoofSegments();
  UpdateRidges();
  CalcAllEaveHeights();
  ClassifyRoofSegments();
  UpdateAllSegments();
  for (PlanSide& side : s.PlanSides.Nodes) {
    side.CurrentModule = side.ModuleCount > 0 ? 1 : 0;
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (Module* m = SideModule(side, i)) DoExistingWindowSetups(m->Boxes, m->Window);
  }
  for (RoofSegment& segment : s.RoofSegments.Nodes) ClearRafterMarks(segment);
  SetSeveralRidgesFlag();
}

void MakeDefaultWindow(BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& style) {
  const SetupRecord* t = CurrentStructureType();
  NewDefaultWindow(boxes);
  SizeWindowByPanes(boxes);
  SetWindowSizeFromBoxes(boxes, descriptor);
  InitStyleIndexRec(style);
  descriptor.SystemChoice = 0;
  DecodeSystemChoice(descriptor);
  descriptor.Options[SpecOpening] = t && GetFlagField(*t, TypeOpeningRule);
  descriptor.SillNumber = static_cast<int16_t>(t ? GetInt16Field(*t, ConsSystemRec::Sill) : 0);
  descriptor.SillFinish = static_cast<int16_t>(GetSillFinish(descriptor.SillNumber));
}

void SetupSideModules(bool onlyFlagged) {
  BoxList boxes;
  WindowSpec descriptor;
  StyleIndexRecord style;
  MakeDefaultWindow(boxes, descriptor, style);
  const int16_t count = IsHouseMode(StructureTable.DesignMode) ? 0 : 1;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (onlyFlagged && !side.Rescale) continue;
    side.CurrentModule = count;
    SetNumModules(side, 0, "", boxes, descriptor, style);
    SetNumModules(side, count, "", boxes, descriptor, style);
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (Module* m = SideModule(side, i)) m->Blank = side.Blank;
  }
  FreeListNodes(boxes);
}

}  // namespace kelvor
