/*
 * Runs the design session for the windows of a plan side, or for one window item placed in a
 * temporary side of one module. Nested loops handle the screen, the side, the module and the form
 * edits. The module loop builds the form; each edit turn shows the drawings, runs the form and
 * then handles the changed row, the click and the command key. The handlers share Designer and
 * Keyboard.CommandCode and report through DesignerFlags, which the turn converts into redraws and
 * change marks. An item session sets the structure's sides aside first and must put them back on
 * every way out.
 */
#include "editors/window/window_designer.h"

#include <cmath>
#include <string>

#include "editors/design/plan_editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/design/style_pickers.h"
#include "editors/roof/job_composition.h"
#include "editors/styles/style_defaults.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "editors/views/design_titles.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_hits.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_hits.h"
#include "editors/views/plan_views.h"
#include "editors/window/box_tools.h"
#include "editors/window/component_apply.h"
#include "editors/window/component_choice.h"
#include "editors/window/designer_form.h"
#include "editors/window/designer_layers.h"
#include "editors/window/designer_pricing.h"
#include "editors/window/designer_state.h"
#include "editors/window/module_tools.h"
#include "foundation/configuration.h"
#include "foundation/multi_user.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/default_window.h"
#include "model/design_selection.h"
#include "model/equal_division.h"
#include "model/module_sizing.h"
#include "model/module_systems.h"
#include "model/plan_passes.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "model/window_setup.h"
#include "shell/users.h"
#include "editors/design/editor_state.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr uint8_t CmdDeleteItem = CmdDeleteStructure;  // a window item deleted
constexpr int LoseChangesBox = 20;
constexpr int DeleteItemBox = 86;
constexpr int PriceChangedBox = 107;
constexpr int JunctionsChangedBox = 146;
constexpr int StyleRefusedBox = 162;
constexpr int ReplaceBespokeBox = 93;
constexpr int BespokeLockResource = 9;
constexpr uint32_t FormCycle = FormClickOutside | FormSingleStep;

bool ItemMode() { return IsWindowMode(StructureTable.DesignMode); }
bool SideModes() { return IsConservatoryMode(StructureTable.DesignMode) || IsBayMode(StructureTable.DesignMode); }

// Picks the key bar number by design mode; from mode 2 up, the house features setting selects the
// other number of each pair.
int16_t DesignerKeyBar(uint8_t mode) {
  const bool house = Env.HouseFeatures;
  switch (mode) {
    case 0: case 1: return 318;
    case 2: return house ? 1007 : 494;
    case 3: case 4: return house ? 1008 : 495;
    case 5: return house ? 996 : 303;
    case 6: case 7: return house ? 1013 : 310;
    case 8: return house ? 1011 : 338;
    default: return house ? 1012 : 339;
  }
}

// One run of the designer: its form (shown in the designer's own form
// window) and whether the stored price differs from the calculated one.
struct DesignerRun : EditorForm {
  bool PriceDiffers = false;
};

// A window that is already open keeps its scroll row and pending option. Only a newly opened one
// starts at row 1 with the first-display option, so a rebuilt form needs CloseFormWindow first.
void OpenFormWindow(DesignerRun& r) {
  if (Designer.FormWindow != 0) return;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(0, 0.65, 1, 0.99, left, top, right, bottom);
  OpenTextWindow(Designer.FormWindow, -1, top, MaxFormColumn(r.Form) + 2, -bottom, 1, 0, true, false);
  r.TopRow = 1;
  r.Option = FormFirstDisplay;
}

// Zeroing the handle makes a second call harmless and lets OpenFormWindow open a new window.
void CloseFormWindow() {
  if (Designer.FormWindow != 0) CloseTextWindow(Designer.FormWindow, 1, true, false);
  Designer.FormWindow = 0;
}

void OpenInfoWindow() {
  if (Designer.InfoWindow != 0) return;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(0, 0.05, 1, 0.15, left, top, right, bottom);
  OpenTextWindow(Designer.InfoWindow, 0, top, -1, -bottom, 0, 0, true, false);
}

// The info line is hidden while its window still exists; the window is closed after it.
void CloseInfoWindow() {
  HideInfoLine();
  if (Designer.InfoWindow != 0) CloseTextWindow(Designer.InfoWindow, 0, true, false);
  Designer.InfoWindow = 0;
}

// The current row's field code and box number into the designer's state;
// the row's boxes marked.
void LookUpRow(DesignerRun& r) {
  Designer.FieldCode = DesignerFieldCode(r.Line);
  Designer.RowInGroup = DesignerRowNumber(r.Line);
}

// Only box height and box width rows have a marker: '0' for heights and '1' for widths. Other rows
// show nothing new and do not hide an earlier marker.
void ShowRowMarker() {
  if (Designer.FieldCode == FieldBoxHeight) ShowBarDimension('0', Designer.RowInGroup);
  if (Designer.FieldCode == FieldBoxWidth) ShowBarDimension('1', Designer.RowInGroup);
}

// Only hides. The drawing returns at the next turn of the edit loop, which calls the show
// functions again before it runs the form.
void RedrawModule() {
  HideBarDimension();
  HideDesignerElevation();
  HideInfoLine();
}

// The price of the module when it is left changed: taken when not fixed,
// then the style checks; false when a check fails.
bool PriceLeftModule(PlanSide& side, Module& m) {
  // Calculated even when the item's price is fixed; the fixed flag only decides whether the result
  // replaces Designer.Price.
  const double price = CalcDesignerPrice(side, m);
  if (ItemMode()) {
    if (!Designer.PriceFixed) Designer.Price = price;
  } else {
    // Modules of a side take the calculated price without looking at the fixed flag, which belongs
    // to a window item.
    m.Price = price;
  }
  bool ok = true;
  CheckStyleSettings(m.Boxes, m.Window, m.StyleIndex, ok);
  return ok;
}

void ChangeWindowSystem(PlanSide& side, Module& m) {
  EnterSystem(m.StyleName.str(), m.Boxes, m.Window);
  if (Keyboard.CommandCode != CmdEscape) {
    // Read after EnterSystem and written back after the defaults and setups, so these three values
    // survive whatever those steps put into the window.
    const int16_t sill = m.Window.SillNumber, sillFinish = m.Window.SillFinish;
    const uint8_t mirrored = m.Window.Mirrored;
    if (ItemMode())
      SetStyleDefaults(m.StyleName.str(), m.Boxes, m.Window, true);
    else
      SetModuleStyleDefaults(m.StyleName.str(), m.Boxes, m.Window);
    SetupWindowWithSystem(m.Boxes, m.Window);
    DoExistingWindowSetups(m.Boxes, m.Window);
    CalcSillLength(m.Window);
    m.Window.SillNumber = sill;
    m.Window.SillFinish = sillFinish;
    m.Window.Mirrored = mirrored;
    ReadStyleIndexRec(m.StyleName.str(), m.Window, m.StyleIndex);
    // An item is scaled and priced at once. A module of a side is only marked changed here and
    // gets its price from PriceLeftModule.
    if (ItemMode()) {
      Designer.Price = 0;
      ScaleModule(side, side.CurrentModule, true);
      RepriceDesignerModule(side, m);
    }
    Designer.ModuleChanged = 1;
    HideInfoLine();
    RedrawModule();
  }
  // Clears the command on both paths, so an Escape that cancelled the system choice is used up
  // here.
  Keyboard.CommandCode = CmdNone;
}

// Shift-F3: the module's design stored as a bespoke design under its style
// name, asked first when a design of that name exists, under the style
// library's save lock.
void SaveBespokeDesign(Module& m) {
  const std::string name = m.StyleName.str();
  if (name.empty()) {
    ErrorBeep();
    return;
  }
  if (BespokeExists(name)) {
    ShowMessageBox(ReplaceBespokeBox);
    // Any answer but accept leaves the stored design as it is.
    if (Keyboard.CommandCode != DialogAccept) {
      Keyboard.CommandCode = CmdNone;
      return;
    }
  }
  // The lock is taken only after the question is answered, so it is not held while the message box
  // waits for the user.
  WaitLockResource(BespokeLockResource);
  WriteBespokeDesign(name, m.Boxes);
  UnlockResource(BespokeLockResource);
  KeyClick();
  Keyboard.CommandCode = CmdNone;
}

// Edit modes 1 and 2: the selected tool on the drawing copy of the module.
void ApplyToolToModule(PlanSide& side, Module& m, DesignerFlags& flags) {
  // The tool works on the copy in Elevation.Side, the one on screen. The module itself is touched
  // only once the tool reports a change.
  Module* copy = SideModule(Elevation.Side, side.CurrentModule);
  if (!copy) return;
  int selected = Designer.SideTool;
  bool changed = false;
  RunBoxTool(copy->Boxes, true, Designer.EditMode == 1 ? 0 : 1, selected, changed);
  Designer.SideTool = static_cast<int16_t>(selected);
  if (!changed) return;
  // A design edited by hand no longer matches its library style, so the module takes the name
  // BESPOKE and stops counting as blank.
  m.Blank = 0;
  m.StyleName = "BESPOKE";
  // The number of boxes decides how the edit is carried over. A split that turns 5 boxes into 6
  // replaces the whole list; an edit that leaves 5 copies only the attributes into the module's
  // existing boxes.
  const bool replaced = CountListNodes(copy->Boxes) != CountListNodes(m.Boxes);
  if (replaced)
    CopyBoxList(m.Boxes, copy->Boxes);
  else
    CopyBoxAttributes(m.Boxes, copy->Boxes);
  ResetWindowDesign(m.Boxes, m.Window);
  if (replaced || ItemMode()) SetupWindowWithSystem(m.Boxes, m.Window);
  if (replaced) ScaleModule(side, side.CurrentModule, true);
  // On a side, the new count of panes across is passed on with the design. A junction change is
  // added to the flag with "or", so one reported earlier in the turn is not lost.
  if (!ItemMode()) {
    int32_t across = 0, up = 0;
    CountWindowPanes(m.Boxes, across, up);
    bool poles = false, a = false, b = false;
    ApplyModuleDesign(side, side.CurrentModule, 3, across, nullptr, nullptr, poles, a, b);
    flags.JunctionsChanged = flags.JunctionsChanged || poles;
  }
  Designer.ModuleChanged = 1;
  flags.Redraw = true;
}

// A click in the work area or on the side bar.
void HandleDesignerClick(DesignerRun& r, PlanSide*& side, DesignerFlags& flags, bool& moduleChanged) {
  // Cleared at every call, including turns without a click, so the tools below never act on the
  // position of an earlier one.
  Designer.Click = DesignerClick{};
  if (Mouse.SideButtonHit || Mouse.SideTopStrip) {
    CycleEditMode(flags);
    return;
  }
  // Only a click outside the form list goes further; other commands are left to the caller's
  // switch.
  if (Keyboard.CommandCode != CmdOutsideList) return;
  if (!ItemMode()) {
    int32_t clicked = 0, corner = 0;
    FindPlanSideAtCursor(clicked, corner, true);
    if (clicked > 0 && clicked != DesignSelection.CurrentSide) {
      double direction = 0;
      PlanSide* other = GetPlanThetap_p(clicked, direction);
      if (!other || IsSolidSide(*other)) {
        ErrorBeep();
        return;
      }
      Module* current = SideModule(*other, other->CurrentModule);
      // If the side's current module is missing or blank, its first module with a window becomes
      // current. With all of them blank the number stays as it was.
      if (!current || current->Blank)
        for (int32_t i = 1; i <= other->ModuleCount; ++i)
          if (!SideModule(*other, i)->Blank) {
            other->CurrentModule = static_cast<int16_t>(i);
            break;
          }
      // The click only selects the side. The caller sees that CurrentSide differs from the number
      // it remembered and starts its side loop again.
      DesignSelection.CurrentSide = static_cast<int16_t>(clicked);
      side = other;
      return;
    }
  }
  // With one module there is nothing to tell apart, so the pointer is not tested and the click
  // counts for module 1.
  const int32_t at = side->ModuleCount == 1 ? 1 : ModuleAtPointer();
  if (at <= 0) return;
  // The first click on another module only makes it current; tools and components need a further
  // click on it.
  if (at != side->CurrentModule) {
    side->CurrentModule = static_cast<int16_t>(at);
    moduleChanged = true;
    return;
  }
  Module* m = SideModule(*side, at);
  Module* copy = SideModule(Elevation.Side, at);
  if (!m || !copy) return;
  // In the box edit modes the click belongs to the selected tool, so no member is looked up and
  // the form row stays.
  if (Designer.EditMode != 0) {
    ApplyToolToModule(*side, *m, flags);
    return;
  }
  Designer.Click.BrickPanel = IsPointerInModuleFrame(at);
  const MemberHit hit = MemberAtPointer(copy->Boxes);
  Designer.Click.Category = hit.Category;
  Designer.Click.Number = static_cast<int16_t>(hit.Number);
  Designer.Click.Frame = hit.OnOutline;
  Designer.Click.Sill = hit.BottomOutline;
  Designer.Click.Top = hit.Edges.Top;
  Designer.Click.Bottom = hit.Edges.Bottom;
  Designer.Click.Left = hit.Edges.Left;
  Designer.Click.Right = hit.Edges.Right;
  // A connecting piece lies between two modules, so the outer edges of the side are left out. With
  // three modules, the right edge of 1, both edges of 2 and the left edge of 3 count; the left
  // edge of 1 and the right edge of 3 do not.
  if (SideModes() && side->ModuleCount > 1 && hit.OnOutline && (hit.Edges.Left || hit.Edges.Right) &&
      !(hit.Edges.Left && at == 1) && !(hit.Edges.Right && at == side->ModuleCount))
    Designer.Click.ConnectingPiece = 1;
  const int32_t row = MemberRow(hit.Category, hit.Number);
  // A member with a row of its own moves the form to it; any other hit leaves the current row.
  if (row > 0) {
    r.Line = row;
    LookUpRow(r);
    ShowRowMarker();
  }
  // These tools receive at most the flags, so the click fields and the row must be set before this
  // point. The tests are independent: several active tools all run on the same click.
  if (Designer.ComponentKind != NoComponent) ApplyClickedComponent(flags);
  if (Designer.MirrorTool) MirrorModule(flags);
  if (Designer.BarTool) AlignTransomToHead(flags);
  if (Designer.QueryTool) ShowElementDetails();
}

// A window item's own plan side of one module.
bool WindowStart(CountedText<12>& name, BoxList& boxes, WindowSpec& descriptor,
                 const std::array<CountedText<40>, 3>& texts, uint8_t priceFixed, double price, int16_t quantity,
                 bool& priceDiffers) {
  Structure& st = CurrentStructure();
  // The structure's own sides must already be set aside, because this side is added to the
  // structure's list and the count is then set to 1.
  PlanSide& side = NewPlanSide(st.PlanSides);
  ClearModuleBoxLinks(side);
  st.SideCount = 1;
  // The single side is its own neighbour in both directions.
  side.OwnNumber = side.PreviousNumber = side.NextNumber = 1;
  side.StartFixed = 1;
  side.StartBayPole = side.EndBayPole = 1;
  side.Angle = 0;
  DesignSelection.CurrentSide = 1;
  Designer.PriceFixed = priceFixed;
  Designer.Price = price;
  // A quantity of zero or less becomes 1.
  Designer.Quantity = quantity > 0 ? quantity : 1;
  SetNumModules(side, 1, name.str(), boxes, descriptor, StyleIndexRecord{});
  side.CurrentModule = 1;
  Module& m = *SideModule(side, 1);
  m.Texts = texts;
  SetWindowSizeFromBoxes(m.Boxes, m.Window);
  for (double& h : st.OverallHeights) h = m.Window.Height;
  // A new item starts from the default window with the system last chosen and must pass the system
  // entry. An existing item keeps its descriptor and only has its price checked.
  if (StructureTable.DesignMode == 1) {
    m.Window = Elevation.DefaultWindow;
    m.Window.SystemChoice = Designer.LastSystemChoice;
    DecodeSystemChoice(m.Window);
    // The default window has just overwritten the size taken from the boxes, so it is taken again.
    SetWindowSizeFromBoxes(m.Boxes, m.Window);
    ShowDesignerElevation();
    ShowJobNumberTitle();
    EnterSystem(m.StyleName.str(), m.Boxes, m.Window);
    HideDesignerElevation();
    // The caller treats false as leaving without changes and puts the structure back.
    if (Keyboard.CommandCode == CmdEscape) return false;
    Designer.LastSystemChoice = m.Window.SystemChoice;
    ReadStyleIndexRec(m.StyleName.str(), m.Window, m.StyleIndex);
    SetStyleDefaults(m.StyleName.str(), m.Boxes, m.Window, true);
    ResetWindowDesign(m.Boxes, m.Window);
    SetupWindowWithSystem(m.Boxes, m.Window);
    DoSetupEqual(m.Boxes, m.Window, true, 0, 0);
    bool glazingError = false;
    SetWindowQuick(m.Boxes, m.Window, glazingError);
    if (glazingError) FatalError("Bead/Gasket/Glass Error in WindowStart", "", 0);
    Designer.Price = CalcDesignerPrice(side, m);
  } else {
    const double calculated = CalcDesignerPrice(side, m);
    // Differences up to 0.001 are ignored, and a fixed price is never reported. A stored 120.00
    // against a calculated 120.0005 passes; against 120.01 it is reported and the calculated price
    // is taken.
    priceDiffers = !priceFixed && std::abs(calculated - price) > 0.001;
    if (priceDiffers) Designer.Price = calculated;
  }
  return true;
}

// Step 6.5: the keys the mode does not take.
uint8_t DropKeys(uint8_t code) {
  const uint8_t mode = StructureTable.DesignMode;
  // A window item has no F1, F4, F5, F7 or F8.
  if (IsWindowMode(mode) &&
      (code == CmdF1 || code == CmdF1 + 3 || code == CmdF1 + 4 || code == CmdF1 + 6 || code == CmdF1 + 7))
    return CmdNone;
  // House walls do not take F7, the number of modules.
  if (IsHouseMode(mode) && code == CmdF1 + 6) return CmdNone;
  // Shift-F3, storing a bespoke design, works for window items only.
  if (!IsWindowMode(mode) && code == CmdShiftF3) return CmdNone;
  return code;
}

// What a window item's own plan side stands in for: the structure's sides,
// side count, heights and current side, set aside while the item is
// designed and put back afterwards.
struct SetAside {
  LinkedList<PlanSide> Sides;
  int16_t SideCount = 0;
  std::array<double, DimensionSlots> Heights{};
  int16_t CurrentSide = 0;
};

void SetStructureAside(SetAside& aside) {
  Structure& st = CurrentStructure();
  // The list is swapped, not copied, so the structure is left with the empty list of a fresh
  // SetAside.
  std::swap(aside.Sides, st.PlanSides);
  aside.SideCount = st.SideCount;
  aside.Heights = st.OverallHeights;
  aside.CurrentSide = DesignSelection.CurrentSide;
}

void PutStructureBack(SetAside& aside) {
  Structure& st = CurrentStructure();
  // Frees the item's own side with its module, so results must be copied out before this call. The
  // swap that follows then gives the original list back.
  FreePlanSideList(st.PlanSides);
  std::swap(aside.Sides, st.PlanSides);
  st.SideCount = aside.SideCount;
  st.OverallHeights = aside.Heights;
  DesignSelection.CurrentSide = aside.CurrentSide;
}

// Holds everything EndsDesigner does plus F4 and F5, which leave the edit loop to be handled below
// it and then carry on with the module loop.
bool EndsEditLoop(uint8_t c) {
  return c == CmdF1 + 3 || c == CmdF1 + 4 || c == CmdF1 + 5 || c == CmdF1 + 7 || c == CmdLeaveUnsaved ||
         c == CmdSaveAndLeave || c == CmdDeleteItem || c == CmdEscape;
}
// F6 is included because the screen has to be taken down for the job or 3D view; the outermost
// loop may still bring the designer back.
bool EndsDesigner(uint8_t c) {
  return c == CmdF1 + 5 || c == CmdF1 + 7 || c == CmdLeaveUnsaved || c == CmdSaveAndLeave || c == CmdDeleteItem ||
         c == CmdEscape;
}

}  // namespace

int WindowDesigner(CountedText<12>& name, BoxList& boxes, WindowSpec& descriptor,
                   std::array<CountedText<40>, 3>& texts, uint8_t& priceFixed, double& price, int16_t& quantity,
                   uint8_t& changed) {
  const uint8_t mode = StructureTable.DesignMode;
  const bool item = IsWindowMode(mode);
  Designer.EditMode = 0;
  Designer.ComponentKind = NoComponent;
  Designer.DesignerChanged = 0;
  Designer.FormWindow = 0;
  Designer.InfoWindow = 0;
  if (!item && (DesignSelection.CurrentSide < 1 || DesignSelection.CurrentSide > CurrentStructure().SideCount))
    DesignSelection.CurrentSide = 1;
  LoadBarTools();
  DesignerRun r;
  SetAside aside;
  if (item) SetStructureAside(aside);
  uint8_t code = CmdNone;
  bool first = true;
  for (;;) {
    // Step 1: a fresh screen.
    Designer.ElevationShown = Designer.SideWindowsShown = Designer.PlanShown = Designer.SideArrowShown = 0;
    // The screen is about to be cleared, so everything is marked as not shown.
    Designer.ModuleArrowShown = Designer.InfoShown = Designer.MarkerShown = 0;
    Designer.MirrorTool = Designer.BarTool = 0;
    Designer.SideTool = 0;
    SetWorkView();
    ClearScreen();
    ShowComponentBar();
    if (Designer.QueryTool) {
      Designer.SideTool = 1;
      HighlightSideButton(1);
    }
    ShowKeyBar(DesignerKeyBar(mode));
    // Done once per session. After a return from the job or 3D view the item's side still exists,
    // and setting it up again would discard the edits.
    if (first) {
      if (item) {
        if (!WindowStart(name, boxes, descriptor, texts, priceFixed, price, quantity, r.PriceDiffers)) {
          CloseInfoWindow();
          PutStructureBack(aside);
          SaveBarTools();
          return CmdLeaveUnsaved;
        }
        Designer.ElevationRect = {0.1, 0.08, 0.9, 0.5};
      } else {
        Designer.ElevationRect = {0.2, 0.08, 0.95, 0.5};
      }
    }
    if (!item) {
      WriteDesignTitle();
      // Fitted only on the first pass, so the plan view is kept after a return from another view.
      if (first) FitPlanView(0.01, 0.12, 0.18, 0.6, Screen.PixelScale);
      MapModulePoints();
    } else {
      ShowJobNumberTitle();
    }
    first = false;
    OpenInfoWindow();
    // Side loop.
    do {
      PlanSide* side = DesignerSide();
      if (!side) {
        code = CmdEscape;
        break;
      }
      const int32_t sideNumber = DesignSelection.CurrentSide;
      // Module loop.
      do {
        // The number and count are remembered because the edit loop runs only while both still
        // hold; a change of either means a new form.
        const int32_t moduleNumber = side->CurrentModule;
        const int32_t count = side->ModuleCount;
        bool rebuilt = false, styleApplied = false, moduleChanged = false;
        BuildDesignerForm(r.Form);
        FillDesignerForm(r.Form);
        if (r.Line < 1 || r.Line > CountListNodes(r.Form)) r.Line = 1;
        OpenFormWindow(r);
        do {
          DesignerFlags flags;
          LookUpRow(r);
          ShowDesignerElevation();
          ShowDesignerPlan();
          ShowDesignerSideArrow();
          ShowRowMarker();
          ShowInfoLine();
          // Raised at the end of an earlier turn and shown here, after the drawings have been
          // brought up to date.
          if (SideModes() && Designer.JunctionsChanged) {
            Designer.JunctionsChanged = 0;
            ShowMessageBox(JunctionsChangedBox);
            Keyboard.CommandCode = CmdNone;
          }
          CopyFormLines(r.Copy, r.Form);
          bool edited = false;
          // Told once, over a form that is drawn but not yet editable. Escape leaves without
          // keeping changes, and accept marks the module changed.
          if (r.PriceDiffers) {
            r.PriceDiffers = false;
            FillDesignerForm(r.Form);
            RunForm(Designer.FormWindow, r.Form, r.Display, r.TopRow, r.Line, {}, {}, FormDrawOnly | r.Option, 1, -1,
                    r.PageRows, edited);
            r.Option = 0;
            ShowMessageBox(PriceChangedBox);
            if (Keyboard.CommandCode == CmdEscape) {
              code = CmdLeaveUnsaved;
              break;
            }
            if (Keyboard.CommandCode == DialogAccept) Designer.ModuleChanged = 1;
          }
          // RunForm can move the current row, so the row that was edited must be remembered
          // beforehand.
          const int oldRow = r.Line;
          code = RunForm(Designer.FormWindow, r.Form, r.Display, r.TopRow, r.Line, {}, {}, FormCycle | r.Option, 1, -1,
                         r.PageRows, edited);
          r.Option = 0;
          code = DropKeys(code);
          Keyboard.CommandCode = code;
          if (edited) {
            const int newRow = r.Line;
            // The handler runs with the edited row current. If it accepts the value, the form goes
            // on to the row the user moved to; if not, it stays on the edited row.
            r.Line = oldRow;
            if (HandleDesignerRow(r.Form, r.Copy, oldRow, flags)) {
              r.Line = newRow;
            } else {
              r.Option = FormPadCurrent;
            }
            // The row handler may have changed or cleared the command.
            code = Keyboard.CommandCode;
          }
          HandleDesignerClick(r, side, flags, moduleChanged);
          if (Keyboard.CommandCode == CmdForm1) {
            HideBarDimension();
            LookUpRow(r);
          }
          // Looked up after the click, which can change both the side and its current module.
          Module* m = SideModule(*side, side->CurrentModule);
          switch (code) {
            case CmdShiftF3:
              if (m) SaveBespokeDesign(*m);
              code = CmdNone;
              break;
            case CmdF1:
              ShowEditorPrices(HideDesignerSideArrow);
              code = CmdNone;
              break;
            case CmdF1 + 1:
              if (Users.Level < PriceLevelLimit && m) {
                PlanEditor.Side = DesignSelection.CurrentSide;
                PlanEditor.Projection = 0;
                bool ok = true;
                PriceCurrentModule(ok);
              } else {
                ErrorBeep();
              }
              code = CmdNone;
              break;
            case CmdF1 + 2:
              if (m) ChangeWindowSystem(*side, *m);
              code = CmdNone;
              break;
            case CmdF1 + 6:
              SetModuleCount(flags);
              rebuilt = flags.RebuildForm;
              code = CmdNone;
              break;
            case CmdF1 + 8:
              if (Designer.ModuleChanged || Designer.DesignerChanged) {
                ShowMessageBox(LoseChangesBox);
                if (Keyboard.CommandCode == DialogAccept) {
                  // Both marks are cleared, so nothing further down prices or reports the changes
                  // being dropped.
                  Designer.ModuleChanged = Designer.DesignerChanged = 0;
                  code = CmdLeaveUnsaved;
                } else {
                  code = CmdNone;
                }
              } else {
                code = CmdLeaveUnsaved;
              }
              break;
            case CmdSaveAndLeave: break;
            case CmdF11:
              // F11 has two meanings: it deletes a window item, after a question, and copies the
              // current module's settings on a side.
              if (item) {
                ShowMessageBox(DeleteItemBox);
                code = Keyboard.CommandCode == DialogAccept ? CmdDeleteItem : CmdNone;
              } else {
                CopyToModules(flags);
                code = CmdNone;
              }
              break;
            case CmdF12:
              ModuleDetails(flags);
              code = CmdNone;
              break;
            default: break;
          }
          if (flags.Redraw) RedrawModule();
          if (flags.Changed) Designer.ModuleChanged = 1;
          if (flags.JunctionsChanged) Designer.JunctionsChanged = 1;
          if (flags.Changed || flags.Redraw) {
            FillDesignerForm(r.Form);
            if (Designer.FormWindow) RefreshForm(Designer.FormWindow, r.Form, r.Copy, r.TopRow, 1, r.PageRows);
          }
          const bool leavingModule = side != DesignerSide() || moduleChanged || side->CurrentModule != moduleNumber ||
                                     code == CmdF1 + 7 || code == CmdSaveAndLeave || code == CmdEscape;
          // A changed module is priced and checked before it is left. If a check fails, the
          // command is dropped and the module is made current again: leaving changed module 2 for
          // 3 ends back on 2. If it passes, the change mark moves from the module to the session.
          if (Designer.ModuleChanged && leavingModule && code != CmdLeaveUnsaved) {
            Module* left = SideModule(*side, moduleNumber);
            if (left && !PriceLeftModule(*side, *left)) {
              code = CmdNone;
              if (side->CurrentModule != moduleNumber) side->CurrentModule = static_cast<int16_t>(moduleNumber);
              moduleChanged = false;
            } else {
              Designer.DesignerChanged = 1;
              Designer.ModuleChanged = 0;
            }
          }
          // Fetched again because the commands above may have changed the current side.
          side = DesignerSide();
          if (!side) break;
        } while (!EndsEditLoop(code) && !styleApplied && !rebuilt && DesignSelection.CurrentSide == sideNumber &&
                 side->CurrentModule == moduleNumber && !moduleChanged && side->ModuleCount == count);
        if (!side) break;
        // Step 7.
        if (code == CmdF1 + 3) {
          // F4, the style choice. A refused style shows its message and Escape changes nothing;
          // otherwise the form is rebuilt, since the new style can have other rows.
          bool poles = false, a = false, b = false, failed = false;
          PlanEditor.Side = DesignSelection.CurrentSide;
          PlanEditor.Projection = 0;
          SelectModuleStyle(nullptr, nullptr, poles, a, b, failed);
          if (failed) {
            ShowMessageBox(StyleRefusedBox);
          } else if (Keyboard.CommandCode != CmdEscape) {
            Designer.DesignerChanged = 1;
            styleApplied = true;
            RedrawModule();
          }
          code = CmdNone;
        } else if (code == CmdF1 + 4) {
          NextModule();
          code = CmdNone;
        }
        const bool sideChanged = DesignSelection.CurrentSide != sideNumber;
        const bool otherModule = side->CurrentModule != moduleNumber || sideChanged;
        if (otherModule) {
          HideDesignerSideArrow();
          HideBarDimension();
          HideDesignerElevation();
        }
        // The form window must be closed here, as OpenFormWindow leaves an open one alone and the
        // next form may differ in width and rows.
        if (otherModule || styleApplied || rebuilt) {
          HideInfoLine();
          CloseFormWindow();
          r.Line = 1;
        }
        // Changes on a side are reported through the shared editor state; an item reports them
        // through the changed parameter.
        if (Designer.DesignerChanged && !item) EditorShared.Changed = 1;
        side = DesignerSide();
        // The side loop has to fetch the new side and remember its number.
        if (!side || sideChanged) break;
      } while (!EndsDesigner(code));
    } while (!EndsDesigner(code));

    // Step 9: leaving.
    if (item && code != CmdLeaveUnsaved) {
      if (Module* m = DesignerModule()) {
        name = m->StyleName;
        // Copied rather than handed over, since the module goes when the structure is put back.
        CopyBoxList(boxes, m->Boxes);
        descriptor = m->Window;
        texts = m->Texts;
      }
      priceFixed = Designer.PriceFixed;
      price = Designer.Price;
      quantity = Designer.Quantity;
      changed = Designer.DesignerChanged;
    }
    // The whole job is recalculated only on save and leave with changes, and the totals must be
    // reset before that.
    if (!item && code == CmdSaveAndLeave && Designer.DesignerChanged) {
      SetMouseShape(MouseBusy);
      PricingHooks.ResetAllTotals();
      PricingHooks.RecalculateJob(1);
      PricingHooks.ClearBDList();
      SetMouseShape(MouseArrow);
    }
    CloseInfoWindow();
    CloseFormWindow();
    SetWorkView();
    ClearScreen();
    FreeFormLines(r.Form);
    FreeFormLines(r.Copy);
    FreeSideModuleBoxes(Elevation.Side);
    if (code == CmdF1 + 5) {
      if (!item) UpdateAllSegments();
      int32_t noDesign = 0;
      // A window item, or a session without a design reference, passes a local zero in its place.
      const uint8_t left = ShowJobOr3D(Designer.DesignRef && !item ? *Designer.DesignRef : noDesign);
      if (left == CmdLeaveUnsaved || left == CmdDeleteStructure) {
        code = left;
        break;
      }
      // Cleared so that the loops start again instead of leaving at once on the old F6.
      code = CmdNone;
      continue;
    }
    if (code == CmdF1 + 7 || code == CmdLeaveUnsaved || code == CmdSaveAndLeave ||
        code == CmdDeleteItem || code == CmdEscape)
      break;
  }
  if (item) PutStructureBack(aside);
  SaveBarTools();
  return code;
}

}  // namespace kelvor
