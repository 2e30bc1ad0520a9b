/*
 * Runs the interactive editor of a house, conservatory or bay plan: a form of fields beside the
 * plan and side views. DesignEditor loads or selects a structure, then repeats Cycle until a
 * command code ends it, and at the end saves and unlocks the design. Each Cycle draws the views,
 * runs the form, applies the edit, redraws what the edit flagged and carries out the function key.
 * PlanEditor holds the cursor's field and the redraw flags, EditorRun carries flags from one cycle
 * to the next, and Keyboard.CommandCode passes answers between steps, so boxes must not leave a
 * stale code in it.
 */
#include "editors/design/design_editor.h"

#include <algorithm>
#include <string>

#include "calc/partslist/parts_list.h"
#include "calc/structure/base_calc.h"
#include "calc/structure/junction_calc.h"
#include "editors/design/design_saving.h"
#include "editors/design/editor_confirmations.h"
#include "editors/design/editor_state.h"
#include "editors/design/editor_tools.h"
#include "editors/design/editor_views.h"
#include "editors/design/field_edits.h"
#include "editors/design/field_list.h"
#include "editors/design/plan_editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/roof/job_composition.h"
#include "editors/roof/roof_editor.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/views/design_titles.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_views.h"
#include "editors/window/designer_state.h"
#include "editors/window/window_designer.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "model/box_sizes.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/module_sizing.h"
#include "model/module_systems.h"
#include "model/roof_heights.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "model/structure_walks.h"
#include "model/structure_warnings.h"
#include "shell/main_menu.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int PriceBelowTotalBox = 89;
constexpr int PriceDiffersBox = 107;
constexpr int ModuleCountDialog = 108;
constexpr int AutomaticChoiceBox = 146;
constexpr int StyleFailedBox = 162;
constexpr int TechnicalSetupBox = 223;
constexpr uint32_t FormCycle = FormClickOutside | FormSingleStep;

// One run of the editor: its form, and the flags one cycle hands to the
// next.
struct EditorRun : EditorForm {
  // Set by F3 and acted on at the start of the next cycle, before the form is copied and the views
  // are drawn, so that cycle already shows the design chosen.
  bool F3Pending = false;
  bool PriceDiffers = false;
  // Points at the caller's reference in DesignEditor, so loading, saving and the sub-editors all
  // work on the same variable; it is valid only during that call.
  int32_t* DesignRef = nullptr;
};

bool JobMode() { return !IsLibraryMode(StructureTable.DesignMode); }
// The modes whose design is locked under its name; UnlockNamedDesign releases nothing in the
// others.
bool NamedLockMode(uint8_t mode) { return IsLibraryMode(mode) || mode == 3 || mode == 6 || mode == 9; }

double RoundedJobTotal() { return RoundUpWhole(PricingHooks.Figures().JobTotals[1]); }

// Leaves the BD list standing: whoever calls this calls ClearBDList once the results are used.
// RecalculateAndCheck passes that duty on to its own callers.
void Recalculate() {
  SetMouseShape(MouseBusy);
  PricingHooks.ResetAllTotals();
  PricingHooks.RecalculateJob(1);
  SetMouseShape(MouseArrow);
}

int16_t KeyBarOfMode(uint8_t mode) {
  const bool house = Env.HouseFeatures;
  switch (mode) {
    case 2: return house ? 999 : 319;
    case 3: case 4: return house ? 1000 : 320;
    case 5: return house ? 994 : 301;
    case 6: case 7: return house ? 997 : 308;
    case 8: return house ? 1001 : 332;
    default: return house ? 1002 : 333;
  }
}

void OpenFieldWindow(EditorRun& r) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(0, IsHouseMode(StructureTable.DesignMode) ? 0.70 : 0.60, 1, 0.99, left, top, right, bottom);
  OpenTextWindow(r.Window, -1, top, MaxFormColumn(r.Form) + 2, -bottom, 1, 0, true, false);
  r.TopRow = 1;
}

// Window 0 means closed, so a second call does nothing, and the next RunFieldForm opens a new
// window and shows the form from its first row.
void CloseFieldWindow(EditorRun& r) {
  if (r.Window != 0) CloseTextWindow(r.Window, 1, true, false);
  r.Window = 0;
}

// The field list run with Option; Edited: the current line's text changed.
uint8_t RunFieldForm(EditorRun& r, uint32_t option, bool& edited) {
  if (r.Window == 0) {
    OpenFieldWindow(r);
    option |= FormFirstDisplay;
  }
  int current = PlanEditor.Line;
  edited = false;
  const uint8_t code = RunForm(r.Window, r.Form, r.Display, r.TopRow, current, {}, {}, option, 1, -1, r.PageRows, edited);
  // Only the line follows the cursor here. Code, Side, Corner and Projection still describe the
  // line before the form ran, until DecodeCurrentLine is called.
  PlanEditor.Line = current;
  return code;
}

// A bay projection is mapped to a side two above its own number: projection 1 makes side 3
// current, whatever PlanEditor.Side holds.
void DecodeCurrentLine() {
  FieldAtLine(PlanEditor.Line, PlanEditor.Code, PlanEditor.Side, PlanEditor.Corner, PlanEditor.Projection);
  DesignSelection.CurrentSide = static_cast<int16_t>(PlanEditor.Projection > 0 ? PlanEditor.Projection + 2 : PlanEditor.Side);
}

// Sets the screen and the field list up afresh after a start or a return from another editor.
// StyleDisplay is cleared before the frame is drawn, as the frame would otherwise select that tool
// again. The first time, DesignEditor has already drawn the frame.
void Rebuild(EditorRun& r, bool first) {
  CloseFieldWindow(r);
  PlanEditor.Tool = 0;
  PlanEditor.StyleDisplay = false;
  if (!first) DrawDesignEditorFrame();
  ForgetEditorViews();
  WriteDesignTitle();
  FitEditorPlanView();
  LoadSiteClassLists();
  BuildFieldList(r.Form);
  FillFieldList(r.Form);
  r.Option = FormFirstDisplay;
}

// Loads the structure at the start; in a job item read back and priced
// by the calculation, PriceDiffers when a fresh calculation gives another
// price than the stored one.
void LoadEditedStructure(EditorRun& r, uint8_t priceFixed, double price) {
  SetMouseShape(MouseBusy);
  const bool loaded = LoadStructure(*r.DesignRef);
  SetMouseShape(MouseArrow);
  const uint8_t mode = StructureTable.DesignMode;
  if (loaded && (mode == 4 || mode == 7 || mode == 10) && priceFixed == 0) {
    Recalculate();
    PricingHooks.ClearBDList();
    r.PriceDiffers = !RealEqual(RoundedJobTotal(), price);
  }
  // A price that is not fixed is kept as 0, which the end of DesignEditor takes to mean that the
  // calculated total is to be handed back.
  if (JobMode()) PlanEditor.Price = priceFixed ? price : 0;
}

// Only warns: with a total of 1200, a typed 1150 brings up the box and stays as the price. The
// command code is cleared so that the answer to the box is not carried out as an editor command.
void CheckEnteredPrice() {
  Recalculate();
  PricingHooks.ClearBDList();
  if (PlanEditor.Price < RoundedJobTotal()) {
    ShowMessageBox(PriceBelowTotalBox);
    Keyboard.CommandCode = CmdNone;
  }
}

void PricePartOfStructure() {
  PickList parts;
  AddPickItem("SIDE JUNCTIONS", parts, 1, true);
  AddPickItem("BASE", parts, 2, true);
  int32_t current = PlanEditor.PartChoice;
  SelectFromList("PRICE PART", 2, parts, current);
  if (Keyboard.CommandCode == DialogAccept) {
    // Kept only when the list is accepted, so the next call opens on the part priced last; leaving
    // the list otherwise keeps the earlier choice.
    PlanEditor.PartChoice = current;
    SetMouseShape(MouseBusy);
    PricingHooks.ResetAllTotals();
    if (current == 2)
      CalcBase(1, true);
    else
      CalcSideJunctions(1, true);
    SetMouseShape(MouseArrow);
    ShowAnalysisTotals();
    ShowOverLengthItems();
    PricingHooks.ClearBDList();
    PricingHooks.FreeCommonItems();
  }
  Keyboard.CommandCode = CmdNone;
}

// What is priced depends on the cursor. On a side it is the current module, and a missing or blank
// one beeps; on a corner or away from the sides it is a part picked from a list, which house
// designs do not offer.
void PriceCurrentPart() {
  if (Users.Level >= PriceLevelLimit) {
    ErrorBeep();
    return;
  }
  PlanSide* side = CurrentPlanSide();
  if (!side || PlanEditor.Corner != 0) {
    if (IsHouseMode(StructureTable.DesignMode))
      ErrorBeep();
    else
      PricePartOfStructure();
    return;
  }
  const Module* m = SideModule(*side, side->CurrentModule);
  if (!m || m->Blank) {
    ErrorBeep();
    return;
  }
  bool ok = true;
  PriceCurrentModule(ok);
  Keyboard.CommandCode = CmdNone;
}

void SelectStyleForCurrentModule() {
  PlanSide* side = CurrentPlanSide();
  if (!side || PlanEditor.Corner != 0 || side->CurrentModule < 1) {
    ErrorBeep();
    Keyboard.CommandCode = CmdNone;
    return;
  }
  bool poles = false, sizes = false, rescaled = false, failed = false;
  SelectModuleStyle(HideElevationCallback, HidePlanCallback, poles, sizes, rescaled, failed);
  // Noted before the outcome is looked at, so a changed pole choice is reported by the next cycle
  // even when the selection failed or was left with Escape.
  if (poles) PlanEditor.AutomaticChoiceChanged = true;
  if (failed) {
    ShowMessageBox(StyleFailedBox);
  } else if (Keyboard.CommandCode != CmdEscape) {
    EditorShared.Changed = 1;
    if (sizes) MapModulePoints();
    HideSideElevation();
  }
  Keyboard.CommandCode = CmdNone;
}

void SetSideModuleCount(PlanSide& side) {
  // The count travels through ModuleSystems.Count: it is preset here for the dialog, and its value
  // after acceptance is the new number of modules.
  ModuleSystems.Count = side.ModuleCount;
  DialogCall call;
  call.Number = ModuleCountDialog;
  call.Init = ShowCountField;
  call.Check = CheckCountField;
  RunDialog(call);
  if (Keyboard.CommandCode != DialogAccept) return;
  SetMouseShape(MouseBusy);
  HideSideElevation();
  ErasePlanView();
  BoxList boxes;
  WindowSpec window;
  StyleIndexRecord style;
  MakeDefaultWindow(boxes, window, style);
  SetNumModules(side, ModuleSystems.Count, "", boxes, window, style);
  // Keeps the current module inside the new count: going from 5 modules to 3 moves module 5 to 3,
  // and going from none to 2 makes module 1 current. With no modules it is 0 or less.
  if (side.CurrentModule > side.ModuleCount) side.CurrentModule = side.ModuleCount;
  if (side.CurrentModule < 1 && side.ModuleCount > 0) side.CurrentModule = 1;
  bool changed = false;
  ApplySideSystems(side, changed);
  if (changed) PlanEditor.AutomaticChoiceChanged = true;
  MarkSideModules(side, 0);
  // Poles and connecting pieces are chosen before the modules are sized, so the second pass
  // chooses them again with the sizes from the first and then sizes the modules once more.
  for (int pass = 0; pass < 2; ++pass) {
    bool poles = false, pieces = false;
    ChooseBayPoles(poles);
    ChooseConnectingPieces(side, pieces);
    if (poles || pieces) PlanEditor.AutomaticChoiceChanged = true;
    CalcAutoModuleSize(side, true);
  }
  MapModulePoints();
  EditorShared.Changed = 1;
  SetMouseShape(MouseArrow);
}

void CheckSetModuleCount() {
  PlanSide* side = CurrentPlanSide();
  if (IsHouseMode(StructureTable.DesignMode) || !side || PlanEditor.Corner != 0)
    ErrorBeep();
  else
    SetSideModuleCount(*side);
  Keyboard.CommandCode = CmdNone;
}

// Recalculates, reports and checks before the design is left or another
// chosen; false when the operator does not accept the warnings.
bool RecalculateAndCheck() {
  Recalculate();
  EraseFieldArrow();
  EraseModuleMark();
  ShowOverLengthItems();
  bool accepted = true;
  CheckStructureWarnings(accepted);
  return accepted;
}

void UnlockNamedDesign(uint8_t mode, const std::string& name) {
  if (NamedLockMode(mode) && !name.empty()) UnlockDesign(KindOfMode(mode), name);
}

// Closes the current design and lets the operator pick another. Refused warnings stop it before
// anything is saved, and Escape in the selection keeps the old design on screen.
void ChangeDesign(EditorRun& r) {
  if (EditorShared.Changed) {
    const bool accepted = RecalculateAndCheck();
    PricingHooks.ClearBDList();
    if (!accepted) return;
  }
  // Read before SelectDesign, which can replace both the name and the new-structure flag; the
  // unlocking below needs the old ones.
  const bool wasNew = DesignSelection.NewStructure != 0;
  const std::string oldName = DesignSelection.DesignName.str();
  SaveDesignUnderLock(*r.DesignRef);
  bool isNew = false;
  SelectDesign(HideViews, isNew);
  if (Keyboard.CommandCode == CmdEscape) {
    Keyboard.CommandCode = CmdNone;
    return;
  }
  // The old lock is released only after a choice was made, since Escape returns above with the old
  // design still being edited. Choosing the same name again keeps its lock.
  if (!wasNew && DesignSelection.DesignName.str() != oldName) UnlockNamedDesign(StructureTable.DesignMode, oldName);
  EditorShared.Changed = 0;
  CloseFieldWindow(r);
  HideViews();
  ForgetEditorViews();
  WriteDesignTitle();
  FitEditorPlanView();
  BuildFieldList(r.Form);
  FillFieldList(r.Form);
  PlanEditor.Line = 1;
  r.Option = FormFirstDisplay;
  DecodeCurrentLine();
}

// The edit of the line left: the field's command with the value typed.
void EditField(const std::string& text, bool& refused) {
  // Works on the field in PlanEditor.Code, Side, Corner and Projection, so Cycle must put the
  // edited field back there first. A refused value leaves the cursor on its line, and Cycle
  // restores the former text.
  const uint8_t mode = StructureTable.DesignMode;
  const uint16_t code = PlanEditor.Code;
  const double value = TextToReal(text);
  Structure& st = CurrentStructure();
  MarkAllSidesRescale(0);
  if (code >= FieldText1 && code < FieldText1 + 3) {
    st.PlanComments[static_cast<std::size_t>(code - FieldText1)] = text.substr(0, 40);
  } else if (code == FieldQuantity) {
    const int32_t n = TextToLong(text);
    if (n > 0)
      PlanEditor.Quantity = n;
    else {
      ErrorBeep();
      refused = true;
    }
  } else if (code == FieldPrice) {
    PlanEditor.Price = value;
    if (value > 0) CheckEnteredPrice();
  } else if (DimensionOfCode(code) > 0) {
    if (IsBayMode(mode))
      EditBaySize(code, value, refused);
    else
      EditOverallDimension(code, value, refused);
  } else if (code == FieldFirstHeight || code == FieldSecondHeight) {
    EditHeight(code, value, refused);
  } else if (code == FieldThirdHeight) {
    EditHeadroomHeight(value, refused);
  } else if (FixedEndIndex(code) > 0) {
    EditFixedEndOffset(code, value, refused);
  } else if (code == FieldSiteCode) {
    if (!TrimBoth(text).empty()) LookUpSiteCode(TrimBoth(text), refused);
  } else if (code == FieldTechnical1) {
    st.TechnicalValues[0] = value;
  } else if (code == FieldTechnical2) {
    // Accepts zero or less, or anything from the structure's height upwards. With a height of
    // 2400, 0 and 2400 are stored, while 1000 beeps and is refused.
    if (value <= 0 || value >= st.Height)
      st.TechnicalValues[1] = value;
    else {
      ErrorBeep();
      refused = true;
    }
  } else if (code == FieldTopography || code == FieldRoughness) {
    // Chosen from their lists only: a name typed is put back.
    refused = true;
  } else if (PlanEditor.Projection > 0) {
    // The last two cases are told apart by the decoded position and not by the code, so a new
    // field code must be tested above them or it would be taken as a projection or side edit.
    EditBayProjection(PlanEditor.Projection, value, refused);
  } else {
    EditSideLengthOrAngle(PlanEditor.Side, PlanEditor.Corner, value, refused);
  }
}

void RedrawAfterEdit(EditorRun& r) {
  SetMouseShape(MouseBusy);
  // Redraw is a set of bits, so one edit can ask for a new plan view and a new field list
  // together. The texts are filled in again whatever bits are set.
  const uint16_t redraw = PlanEditor.Redraw;
  if (redraw & RedrawPlan) {
    EraseFieldArrow();
    ErasePlanView();
    FitEditorPlanView();
  }
  if (redraw & RedrawRebuildRescale) {
    BuildFieldList(r.Form);
    MarkAllSidesRescale(1);
  }
  if (redraw & RedrawRebuild) BuildFieldList(r.Form);
  FillFieldList(r.Form);
  HideSideElevation();
  // With an unchanged layout the window is refreshed in place against the copy taken before the
  // edit. Otherwise it is opened again, and the cursor's line is looked up by its field, because
  // the same field may now stand on another line.
  if (SameFormLayout(r.Form, r.Copy) && r.Window != 0) {
    RefreshForm(r.Window, r.Form, r.Copy, r.TopRow, 1, r.PageRows);
  } else {
    CloseFieldWindow(r);
    bool edited = false;
    PlanEditor.Line = FieldLineOf(PlanEditor.Code, PlanEditor.Side, PlanEditor.Corner, PlanEditor.Projection);
    RunFieldForm(r, FormDrawOnly | FormFirstDisplay, edited);
  }
  Keyboard.CommandCode = CmdNone;
  SetMouseShape(MouseArrow);
}

// One pass of the editor's cycle; the command code that ends it.
uint8_t Cycle(EditorRun& r) {
  DecodeCurrentLine();
  const int32_t oldLine = PlanEditor.Line;
  const int32_t oldSide = PlanEditor.Side;
  KeepOldGeometry();
  if (r.F3Pending) {
    r.F3Pending = false;
    ChangeDesign(r);
  }
  // The form as it was before input: a refused edit takes its old text from here, and
  // RedrawAfterEdit compares the layouts against it.
  CopyFormLines(r.Copy, r.Form);
  const uint16_t code = PlanEditor.Code;
  const int32_t side = PlanEditor.Side;
  const int32_t corner = PlanEditor.Corner;
  const int32_t projection = PlanEditor.Projection;
  if (PlanEditor.PickedByClick && PlanEditor.Tool == ToolBayPole && PlanEditor.BayPoleChosen) PutBayPoleAtCorner();
  ShowPlanView();
  ShowSideElevation();
  ShowFieldArrow();
  MarkCurrentModule();
  if (PlanEditor.PickedByClick && PlanEditor.StyleDisplay) ShowStyleInfo();
  PlanEditor.PickedByClick = false;
  const uint8_t mode = StructureTable.DesignMode;
  // The flag was raised by an earlier action; the message waits until here so that the views
  // already show the new choice behind it. House designs drop the flag without a message.
  if (!IsHouseMode(mode) && PlanEditor.AutomaticChoiceChanged) {
    ShowMessageBox(AutomaticChoiceBox);
    Keyboard.CommandCode = CmdNone;
  }
  PlanEditor.AutomaticChoiceChanged = false;
  bool edited = false;
  if (r.PriceDiffers) {
    // Cleared first, so the question comes once. The form is drawn without input to complete the
    // screen behind the box. Accepting marks the design as changed, which makes DesignEditor save
    // it and hand back the new price; Escape leaves at once.
    r.PriceDiffers = false;
    RunFieldForm(r, FormDrawOnly, edited);
    ShowMessageBox(PriceDiffersBox);
    if (Keyboard.CommandCode == CmdEscape) return CmdLeaveUnsaved;
    if (Keyboard.CommandCode == DialogAccept) EditorShared.Changed = 1;
  }
  uint8_t command = RunFieldForm(r, FormCycle | r.Option, edited);
  // The option serves one run of the form; a later step sets it again when the next run has to
  // start differently.
  r.Option = 0;
  // Escape in the form saves and leaves. Leaving without saving goes through F9, which asks first.
  if (command == CmdEscape) command = CmdSaveAndLeave;
  if (command == CmdF1 + 2 && JobMode()) command = CmdNone;
  // F8 without a roof system beeps; a bay's roof is not edited.
  if (command == CmdF1 + 7 && (CurrentStructure().RoofSystemNumber == 0 || IsBayMode(mode))) {
    if (CurrentStructure().RoofSystemNumber == 0) ErrorBeep();
    command = CmdNone;
  }
  Keyboard.CommandCode = command;
  // Taken from the line the cursor was on before the form ran, as the cursor may have moved away
  // in the run that made the edit.
  const std::string text = [&] {
    auto line = ListNodeAt(r.Form, oldLine);
    return line != r.Form.Nodes.end() ? line->Text.str() : std::string();
  }();
  bool refused = false;
  PlanEditor.Redraw = 0;
  if (edited) {
    // The edit is of the field the cursor was on.
    const int32_t newLine = PlanEditor.Line;
    PlanEditor.Line = oldLine;
    PlanEditor.Code = code;
    PlanEditor.Side = side;
    PlanEditor.Corner = corner;
    PlanEditor.Projection = projection;
    EditField(text, refused);
    if (!refused) PlanEditor.Line = newLine;
  }
  // A click is acted on only when the edit before it was accepted; after a refusal the operator
  // stays with the field.
  if (!refused) HandleEditorClick();
  if (Keyboard.CommandCode == CmdForm2 && (code == FieldTopography || code == FieldRoughness)) {
    ChooseSiteClass(code);
    if (PlanEditor.Redraw & RedrawNextLine) ++PlanEditor.Line;
    Keyboard.CommandCode = CmdNone;
  }
  if (PlanEditor.Redraw != 0) RedrawAfterEdit(r);
  if (refused) {
    // The next run of the form starts on the refused line, with the text from the copy in place of
    // the one typed.
    r.Option = FormPadCurrent;
    PlanEditor.Line = oldLine;
    auto line = ListNodeAt(r.Form, oldLine);
    auto copy = ListNodeAt(r.Copy, oldLine);
    if (line != r.Form.Nodes.end() && copy != r.Copy.Nodes.end()) line->Text = copy->Text;
  } else if (edited) {
    EditorShared.Changed = 1;
  }
  if (PlanEditor.Line != oldLine) EraseFieldArrow();
  DecodeCurrentLine();
  // The module mark and the elevation belong to the side the cursor was on. They are taken away
  // when it reaches another side, a corner or a projection, and the next cycle draws what applies
  // there.
  if (PlanEditor.Side != oldSide || PlanEditor.Corner != 0 || PlanEditor.Projection != 0) {
    EraseModuleMark();
    HideSideElevation();
  }
  // Read again because the steps above can change it. RedrawAfterEdit, for one, sets it to
  // CmdNone, so a key that ended an edit needing a redraw is not also carried out.
  command = Keyboard.CommandCode;
  switch (command) {
    case CmdF1:
      ShowEditorPrices(EraseFieldArrow);
      return CmdNone;
    case CmdF1 + 1:
      PriceCurrentPart();
      return CmdNone;
    case CmdF1 + 2:
      r.F3Pending = true;
      return CmdNone;
    case CmdF1 + 3:
      SelectStyleForCurrentModule();
      return CmdNone;
    case CmdF1 + 4: {
      // The window designer on the current side; it works on the structure
      // itself and hands nothing back.
      CloseFieldWindow(r);
      FreeSideModuleBoxes(Elevation.Side);
      CountedText<12> name;
      BoxList boxes;
      WindowSpec window;
      std::array<CountedText<40>, 3> texts;
      uint8_t fixed = 0, changed = 0;
      double price = 0;
      int16_t quantity = 1;
      // Lent to the designer for this one call and taken back directly after it, so no pointer to
      // the caller's variable stays behind in the shared state.
      Designer.DesignRef = r.DesignRef;
      const int left = WindowDesigner(name, boxes, window, texts, fixed, price, quantity, changed);
      Designer.DesignRef = nullptr;
      FreeListNodes(boxes);
      if (Designer.DesignerChanged) EditorShared.Changed = 1;
      PlanEditor.Line = FieldLineOf(FieldSideLine, DesignSelection.CurrentSide, 0, 0);
      Rebuild(r, false);
      // The structure deleted from the designer's 3D view: the editor ends
      // with it; any other way out of the designer comes back here.
      return left == CmdDeleteStructure ? CmdDeleteStructure : CmdNone;
    }
    case CmdF1 + 6:
      CheckSetModuleCount();
      return CmdNone;
    case CmdF1 + 7: {
      // The roof editor opens on the roof segment over the current side,
      // or over the first side after it that carries one, and hands the
      // side of its current segment back.
      const int32_t sides = CurrentStructure().SideCount;
      for (int32_t k = 0; k < sides; ++k) {
        double direction = 0;
        // Walks once round the plan from the current side: with 5 sides and side 4 current it
        // tries 4, 5, 1, 2 and 3. A cursor on no side counts as side 1. If no side carries a
        // segment, the roof editor's current segment is left unchanged.
        const PlanSide* s = GetPlanThetap_p((std::max<int32_t>(PlanEditor.Side, 1) - 1 + k) % sides + 1, direction);
        if (s && s->RoofSegmentNumber > 0) {
          RoofEdit.CurrentSegment = s->RoofSegmentNumber;
          break;
        }
      }
      const uint8_t left = RoofEditor(*r.DesignRef);
      // Tested before the structure's sides are walked and the screen is rebuilt, since neither is
      // wanted for a deleted structure.
      if (left == CmdDeleteStructure) return left;
      for (const PlanSide& s : CurrentStructure().PlanSides.Nodes)
        if (s.RoofSegmentNumber == RoofEdit.CurrentSegment) {
          PlanEditor.Side = s.OwnNumber;
          break;
        }
      Rebuild(r, false);
      PlanEditor.Line = FieldLineOf(FieldSideLine, PlanEditor.Side, 0, 0);
      return left == CmdLeaveUnsaved ? CmdLeaveUnsaved : CmdNone;
    }
    case CmdF1 + 8: {
      bool left = false, own = false;
      ConfirmLoseChanges(left, own);
      return left ? CmdLeaveUnsaved : CmdNone;
    }
    case CmdF12:
      if (IsBayMode(mode)) {
        ErrorBeep();
        return CmdNone;
      }
      ShowMessageBox(TechnicalSetupBox);
      return Keyboard.CommandCode == DialogAccept ? CmdF12 : CmdNone;
    case CmdSaveAndLeave:
      // An unchanged design leaves without a calculation. A changed one stays in the editor when
      // the warnings are not accepted, and for a bay CheckBayWidth has the last word on the code.
      if (!EditorShared.Changed) return CmdSaveAndLeave;
      {
        const bool accepted = RecalculateAndCheck();
        uint8_t leave = accepted ? CmdSaveAndLeave : CmdNone;
        if (accepted && IsBayMode(mode)) leave = CheckBayWidth();
        PricingHooks.ClearBDList();
        return leave;
      }
    default:
      return command == CmdF1 + 5 ? command : CmdNone;  // F6 hands over; F11 does nothing
  }
}

}  // namespace

void DrawDesignEditorFrame() {
  const uint8_t mode = StructureTable.DesignMode;
  const bool house = IsHouseMode(mode);
  BlankSideButtons();
  // Tool numbers count from 1 and the button array from 0. Buttons not set here stay blank, so a
  // bay shows no delete button and a house no step-out or bay-pole button.
  auto set = [](int32_t button, uint8_t icon) { Screen.SideButtons[static_cast<std::size_t>(button - 1)] = icon; };
  set(ToolStyleDisplay, 24);
  set(ToolMeasure, 11);
  if (!house) {
    set(ToolStepOut, 38);
    set(ToolBayPole, 46);
  }
  set(ToolAddOrFill, house ? 65 : 40);
  if (!IsBayMode(mode)) set(ToolDelete, 10);
  const char* title = house ? "HOUSE PLAN DESIGN" : IsConservatoryMode(mode) ? "CONSERVATORY PLAN DESIGN" : "BAY PLAN DESIGN";
  DrawScreenFrame(std::string("\x03") + title);
  ShowKeyBar(KeyBarOfMode(mode));
  SetWorkView();
  if (PlanEditor.StyleDisplay) {
    HighlightSideButton(ToolStyleDisplay);
    PlanEditor.Tool = ToolStyleDisplay;
  }
}

uint8_t DesignEditor(int32_t& quantity, uint8_t& priceFixed, double& price, int32_t& designRef) {
  EditorRun r;
  r.DesignRef = &designRef;
  // Carried over the reset of PlanEditor, so the part priced last is still proposed in the next
  // run. The two lists are freed before the reset overwrites them.
  const int32_t partChoice = PlanEditor.PartChoice;
  FreeListNodes(PlanEditor.Topographies);
  FreeListNodes(PlanEditor.Roughnesses);
  PlanEditor = PlanEditorState{};
  PlanEditor.PartChoice = partChoice;
  PlanEditor.Quantity = quantity > 0 ? quantity : 1;
  PlanEditor.Price = price;
  DesignSelection.NewStructure = 0;
  DrawDesignEditorFrame();
  LoadEditedStructure(r, priceFixed, price);
  uint8_t code = CmdNone;
  if (!DesignSelection.StructureLoaded) {
    bool isNew = false;
    SelectDesign(HideViews, isNew);
    if (Keyboard.CommandCode == CmdEscape) code = CmdEscape;
  }
  const uint8_t mode = StructureTable.DesignMode;
  for (bool first = true; code != CmdEscape; first = false) {
    Rebuild(r, first);
    do {
      code = Cycle(r);
    } while (code != CmdF1 + 5 && code != CmdF12 && code != CmdLeaveUnsaved && code != CmdSaveAndLeave &&
             code != CmdDeleteStructure);
    CloseFieldWindow(r);
    if (code != CmdSaveAndLeave && code != CmdF12) ClearTextWindow(Screen.TitleWindow, 0);
    FreeSideModuleBoxes(Elevation.Side);
    if (code == CmdF1 + 5) {
      code = ShowJobOr3D(designRef);
      FitEditorPlanView();
      PlanEditor.Line = FieldLineOf(FieldSideLine, PlanEditor.Side, 0, 0);
      // Coming back from the job or 3D view continues the editing, with a rebuilt screen, unless
      // the structure was deleted or is left unsaved.
      if (code != CmdLeaveUnsaved && code != CmdDeleteStructure) code = CmdNone;
    }
    if (code == CmdF12) {
      TechnicalSetup();
      code = CmdNone;
    }
    if (code == CmdLeaveUnsaved || code == CmdSaveAndLeave || code == CmdDeleteStructure) break;
  }
  FreeListNodes(PlanEditor.Topographies);
  FreeListNodes(PlanEditor.Roughnesses);
  // Reached when no design was selected at the start, so there is nothing to save or unlock.
  if (code == CmdEscape) return code;
  if (EditorShared.Changed && code != CmdDeleteStructure) {
    if (SaveDesignUnderLock(designRef)) {
      // A price above 0 goes back as fixed: a typed 1500 returns priceFixed 1 and 1500, while 0
      // returns priceFixed 0 and the rounded calculated total. If the save fails, the caller's
      // quantity and price stay untouched.
      priceFixed = PlanEditor.Price > 0 ? 1 : 0;
      price = PlanEditor.Price > 0 ? PlanEditor.Price : RoundedJobTotal();
      quantity = PlanEditor.Quantity;
      code = CmdSaveAndLeave;
    } else {
      code = CmdLeaveUnsaved;
    }
  }
  // Comes after the save, so the design stays locked until its new state is written.
  if (!DesignSelection.NewStructure) UnlockNamedDesign(mode, DesignSelection.DesignName.str());
  if (!IsLibraryMode(mode) && code == CmdSaveAndLeave) ClearTextWindow(Screen.TitleWindow, 0);
  return code;
}

// Gives the part list its first proposal, the side junctions. DesignEditor preserves the choice,
// so calling this again would discard it.
void InitDesignEditor() { PlanEditor.PartChoice = 1; }

}  // namespace kelvor
