/*
 * Opens, saves and prices the current structure for the editors and job screens. The design mode
 * decides the route: it gives the kind of structure and whether the design library or the job
 * store is used. SelectDesign and LoadStructure fill the current structure and set
 * StructureLoaded, and SaveStructure writes it back, with DesignSelection carrying the name and
 * flags between these calls. Pricing goes through PricingHooks, so DesignSelectionInit has to run
 * before any pricing call.
 */
#include "model/design_selection.h"

#include <array>

#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "jobs/order_files.h"
#include "model/design_chains.h"
#include "model/editor_hooks.h"
#include "model/price_texts.h"
#include "model/setup_lookups.h"
#include "model/structure_setup.h"
#include "model/structure_warnings.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"

namespace kelvor {

DesignSelectionState DesignSelection;
PricingHooksState PricingHooks;

namespace {

constexpr int DesignInUseBox = 239;
constexpr int32_t DesignFaultText = 1061;  // display lines: the fault in place of the "@"
constexpr int BusyMouse = 4;
constexpr int ArrowMouse = 1;
constexpr int16_t SecondFormLevel = 30;  // users of this level and above see the second breakdown
constexpr int StyleNameDialog = 10;
constexpr int NotRakedCategory = 512, LevelRakedCategory = 1024, ShapedHeadCategory = 2048;

void NoWindowPrice(Module&, PlanSide&, double& price, double& cost) { price = cost = 0; }
void NoRecalculation(int16_t) {}
void NoChange() {}
PriceFigures NoFigures() { return {}; }

// Modes whose design is already named, so SelectDesign skips the prompt. They load from the
// library by name but save to the job store.
bool IsNamedItemMode(uint8_t mode) { return mode == 3 || mode == 6 || mode == 9; }
bool IsStoredItemMode(uint8_t mode) { return mode == 4 || mode == 7 || mode == 10; }

// Shows why the design library refused, with nothing changed.
void ShowDesignFault(const std::string& fault) { ShowFaultText(DesignFaultText, fault); }

// Finds the side by its own number, not its place in the ring. The result is null when no side has
// the selected number, and callers must test for that.
PlanSide* CurrentPlanSide() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (side.OwnNumber == DesignSelection.CurrentSide) return &side;
  return nullptr;
}

bool LoadJobDesign(DesignKind kind, int32_t first) {
  switch (kind) {
    case DesignKind::House: return LoadJobHouse(first);
    case DesignKind::Conservatory: return LoadJobCons(first);
    default: return LoadJobBay(first);
  }
}

platform::DosFile& JobDesignFile(DesignKind kind) {
  switch (kind) {
    case DesignKind::House: return OrderFiles.Houses;
    case DesignKind::Conservatory: return OrderFiles.Conservatories;
    default: return OrderFiles.Bays;
  }
}

// The stored design of the name into the slot, its lock taken unless it is
// the design being edited; false (shown to the operator) when another
// station holds it or it cannot be read.
bool OpenStoredDesign(DesignKind kind, const std::string& name, void (*proc)()) {
  // The design being edited is neither locked here nor unlocked on failure; releasing it would
  // give away a lock this call did not take.
  const bool editing = name == DesignSelection.DesignName.str();
  // LockDesign returns true when the lock could not be had. Proc has not run yet, so a refusal
  // here leaves the current structure as it was.
  if (!editing && LockDesign(kind, name)) {
    ShowMessageBox(DesignInUseBox);
    return false;
  }
  proc();
  SetMouseShape(BusyMouse);
  const bool loaded = LoadDesign(kind, name);
  if (loaded) SetupExistingStructure();
  SetMouseShape(ArrowMouse);
  if (loaded) return true;
  // Gives back the lock taken above; after a successful load it stays held.
  if (!editing) UnlockDesign(kind, name);
  ShowDesignFault(DesignLibrary.Fault);
  return false;
}

// The first or second figure of an item kind.
double ItemFigure(const PriceFigures& figures, int kind, int figure) {
  // Figure counts from 1 and the array from 0: figure 2 of PricedRoof is Items[1][1].
  return figures.Items[static_cast<std::size_t>(kind)][static_cast<std::size_t>(figure - 1)];
}

int32_t BreakdownList(DesignKind kind, bool secondForm) {
  switch (kind) {
    case DesignKind::House: return secondForm ? HouseBreakdownListLevel30 : HouseBreakdownList;
    case DesignKind::Conservatory: return secondForm ? ConsBreakdownListLevel30 : ConsBreakdownList;
    default: return secondForm ? BayBreakdownListLevel30 : BayBreakdownList;
  }
}

}  // namespace

void DesignSelectionInit() {
  DesignSelection = DesignSelectionState{};
  // The hooks are given in the order of their declaration, three of them sharing NoChange. Until
  // this runs the pointers are null. Running it later puts the do-nothing forms back over the
  // calculation's own, so it must come before the calculation's initialisation.
  PricingHooks = PricingHooksState{NoWindowPrice, NoRecalculation, NoChange, NoChange, NoChange, NoFigures};
}

DesignKind KindOfMode(uint8_t mode) {
  if (IsHouseMode(mode)) return DesignKind::House;
  if (IsConservatoryMode(mode)) return DesignKind::Conservatory;
  return DesignKind::Bay;
}

void SelectDesign(void (*proc)(), bool& isNew) {
  isNew = false;
  const uint8_t mode = StructureTable.DesignMode;
  const DesignKind kind = KindOfMode(mode);
  // A working copy: the current design name changes after the loop, once a structure is in place,
  // so leaving early keeps the old name.
  std::string name = DesignSelection.DesignName;
  for (;;) {
    if (!IsNamedItemMode(mode)) {
      EditorHooks.EnterDesignName(name);
      if (Keyboard.CommandCode == CmdEscape) return;
    }
    if (!DesignExists(kind, name)) {
      NewStructureFromType(proc);
      if (Keyboard.CommandCode == CmdEscape) {
        DesignSelection.NewStructure = 0;
        return;
      }
      DesignSelection.NewStructure = 1;
      isNew = true;
      break;
    }
    if (OpenStoredDesign(kind, name, proc)) {
      DesignSelection.NewStructure = 0;
      break;
    }
    // A job item's design has no name to ask again: it cannot be opened.
    if (IsNamedItemMode(mode)) {
      // Reported to the caller as a cancel; looping instead would try the same name again without
      // end.
      Keyboard.CommandCode = CmdEscape;
      return;
    }
    // Clears an Escape left from closing the message, before the name is asked again.
    Keyboard.CommandCode = CmdAccept;
  }
  DesignSelection.DesignName = name;
  DesignSelection.StructureLoaded = 1;
}

bool LoadStructure(int32_t first) {
  const uint8_t mode = StructureTable.DesignMode;
  const DesignKind kind = KindOfMode(mode);
  const std::string name = DesignSelection.DesignName;
  bool loaded = false;
  if (IsLibraryMode(mode) || IsNamedItemMode(mode)) {
    // The tests run left to right, so the lock is tried last, on a design known to exist. An empty
    // name, a missing design or a held lock gives false with no message, while a failed load shows
    // its fault.
    if (!name.empty() && DesignExists(kind, name) && !LockDesign(kind, name)) {
      loaded = LoadDesign(kind, name);
      if (!loaded) ShowDesignFault(DesignLibrary.Fault);
    }
  } else if (IsStoredItemMode(mode) && first > 0) {
    loaded = LoadJobDesign(kind, first);
    if (!loaded) ShowDesignFault(DesignLibrary.Fault);
  }
  if (loaded) DesignSelection.StructureLoaded = 1;
  // Tests the flag and not the local result: a structure the caller already had is set up too,
  // even when this call returns false.
  if (DesignSelection.StructureLoaded) SetupExistingStructure();
  return loaded;
}

DesignSaveResult SaveStructure(int32_t& first) {
  const uint8_t mode = StructureTable.DesignMode;
  const DesignKind kind = KindOfMode(mode);
  if (IsLibraryMode(mode)) {
    const DesignSaveResult result = SaveDesign(kind, DesignSelection.DesignName, DesignSelection.NewStructure != 0);
    // Cleared on success alone, so later saves no longer count as new. NameTaken leaves the flag
    // set and is returned without a message.
    if (result == DesignSaveResult::Saved) DesignSelection.NewStructure = 0;
    if (result == DesignSaveResult::Locked) ShowMessageBox(DesignInUseBox);
    if (result == DesignSaveResult::Refused) ShowDesignFault(DesignLibrary.Fault);
    return result;
  }
  if (!IsNamedItemMode(mode) && !IsStoredItemMode(mode)) return DesignSaveResult::Saved;
  bool saved = false;
  {
    // The inner block ends this object's life before a fault is shown, so the order files are not
    // held open while a message waits for the operator.
    OrderFilesOpen open;
    saved = WriteStructureChain(JobDesignFile(kind), OrderFiles.Boxes, first, DesignSelection.DesignName);
  }
  if (saved) return DesignSaveResult::Saved;
  // The chain writer reports in DesignChains; copying the fault puts it where library refusals
  // leave theirs.
  DesignLibrary.Fault = DesignChains.Fault;
  ShowDesignFault(DesignLibrary.Fault);
  return DesignSaveResult::Refused;
}

void TypeSystemList(PickList& list) {
  FreeListNodes(list);
  const SetupRecord* type = CurrentStructureType();
  if (!type) return;
  // Rows and slots are walked as one run of 16-bit choices; a value of 0 or less is an empty slot.
  for (int slot = 0; slot < ConsSystemRec::GroupRows * ConsSystemRec::GroupSlots; ++slot) {
    const int32_t choice = GetInt16Field(*type, ConsSystemRec::Groups + slot * 2);
    if (choice <= 0) continue;
    // Choices are halved, so two of them can give one system; HasPickId keeps repeats out.
    const int32_t system = HalfRoundUp(choice);
    if (!HasPickId(list, system)) AddPickItem("", list, system, true);
  }
}

void SelectModuleStyle(RefreshProc refreshA, RefreshProc refreshB, bool& polesChanged, bool& refreshedA,
                       bool& refreshedB, bool& failed) {
  PlanSide* side = CurrentPlanSide();
  Module* m = side ? SideModule(*side, side->CurrentModule) : nullptr;
  if (!m) return;
  const WindowSpec& w = m->Window;
  // An unraked window gives 512 whatever its flat flags say; a raked one gives 2048 with either
  // flag set and 1024 with neither.
  const int category = !w.Raked ? NotRakedCategory : (w.FlatLeft || w.FlatRight) ? ShapedHeadCategory : LevelRakedCategory;
  std::string name = m->StyleName.empty() ? SessionVars.Settings.ModuleStyleName.str() : m->StyleName.str();
  PickList systems;
  TypeSystemList(systems);
  // A stored style is asked for; its edit lock is not taken.
  EditorHooks.EnterStyleName(StyleNameDialog, name, w, systems, "SELECT STYLE FOR MODULE", category, false, true);
  if (Keyboard.CommandCode != CmdEscape) {
    SetMouseShape(BusyMouse);
    SessionVars.Settings.ModuleStyleName = name;
    PutStyleInModule(*side, side->CurrentModule, name, systems, true, refreshA, refreshB, polesChanged, refreshedA,
                     refreshedB, failed);
    SetMouseShape(ArrowMouse);
  }
  FreeListNodes(systems);
}

void PriceCurrentModule(bool& ok) {
  PlanSide* side = CurrentPlanSide();
  Module* m = side ? SideModule(*side, side->CurrentModule) : nullptr;
  if (!m) return;
  SetMouseShape(BusyMouse);
  PricingHooks.ResetAllTotals();
  double price = 0, cost = 0;
  PricingHooks.CalcWindow(*m, *side, price, cost);
  SetMouseShape(ArrowMouse);
  EditorHooks.ShowAnalysisTotals();
  EditorHooks.ShowOverLengthItems();
  EditorHooks.CheckStyleSettings(m->Boxes, m->Window, m->StyleIndex, ok);
  // Released after the displays and style checks above, which may still draw on what the
  // calculation left.
  PricingHooks.ClearBDList();
  PricingHooks.FreeCommonItems();
}

PickList PriceBreakdownLines(int16_t level) {
  PickList lines;
  if (CalculationFailed(CurrentStructure())) return lines;
  const DesignKind kind = KindOfMode(StructureTable.DesignMode);
  const bool secondForm = level >= SecondFormLevel;
  const PriceFigures figures = PricingHooks.Figures();
  const double first = figures.JobTotals[0], second = figures.JobTotals[1];
  // The value of line K (none: -1) and whether it is prefixed.
  std::array<double, 16> value;
  // The index is the line number from 1, so entry 0 is unused. A line left at -1 keeps its text
  // from the resource.
  value.fill(-1);
  std::array<bool, 16> prefixed{};
  if (secondForm) {
    value[3] = ItemFigure(figures, PricedWindows, 1);
    value[5] = ItemFigure(figures, PricedRoof, 1);
    value[7] = ItemFigure(figures, PricedSideJunctions, 2);
    value[9] = ItemFigure(figures, PricedCommonItems, 2);
    value[11] = ItemFigure(figures, PricedBase, 2);
    value[13] = second;
    prefixed[9] = kind != DesignKind::Conservatory;
    prefixed[11] = prefixed[13] = true;
  } else {
    value[3] = ItemFigure(figures, PricedWindows, 2);
    value[5] = ItemFigure(figures, PricedRoof, 2);
    value[7] = ItemFigure(figures, PricedSideJunctions, 1);
    value[9] = ItemFigure(figures, PricedCommonItems, 1);
    value[11] = ItemFigure(figures, PricedBase, 1);
    value[13] = second - first;
    value[15] = second;
    prefixed[15] = true;
  }
  lines = std::move(LoadResource(BreakdownList(kind, secondForm)).TextList);
  int k = 1;
  for (PickListNode& line : lines.Nodes) {
    std::string text = line.Text.value_or("");
    if (k == 12 && !secondForm)
      PutPercentInText(text, second, first);
    else if (k < 16 && value[static_cast<std::size_t>(k)] != -1)
      text = RealToText(value[static_cast<std::size_t>(k)], 9, 2);
    // Added after the value has replaced the text, or it would be overwritten. Lines from 16 on
    // have no entry in either array, hence the bound.
    if (k < 16 && prefixed[static_cast<std::size_t>(k)]) text = "\x15" + text;
    line.Text = text;
    // A bay has no side junctions, a bay or a house no base.
    k += kind == DesignKind::Bay && k == 5 ? 3 : kind != DesignKind::Conservatory && k == 10 ? 3 : 1;
  }
  return lines;
}

void ShowPriceBreakdown(bool recalculate) {
  SetMouseShape(BusyMouse);
  // By the hook's contract the totals are cleared at the next costing, not at once, so without a
  // recalculation the breakdown still reads the last figures.
  PricingHooks.ResetAllTotals();
  if (recalculate) PricingHooks.RecalculateJob(1);
  SetMouseShape(ArrowMouse);
  PickList lines = PriceBreakdownLines(Users.Level);
  if (!lines.Nodes.empty()) {
    SetDialogTextLines(lines);
    ShowPreparedBox();
  }
  PricingHooks.ClearBDList();
}

}  // namespace kelvor
