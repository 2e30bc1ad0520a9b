#include "documents/report_run.h"

#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "calc/structure/base_calc.h"
#include "calc/structure/job_recalc.h"
#include "calc/structure/junction_calc.h"
#include "calc/structure/order_totals.h"
#include "calc/structure/structure_steps.h"
#include "calc/windows/calc_window.h"
#include "documents/custom_reports.h"
#include "documents/template_fields.h"
#include "drivers/output_channel.h"
#include "editors/views/elevation_drawing.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "model/design_library.h"
#include "model/module_groups.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/report_toggles.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor {

ReportHooksState ReportHooks;
PickList CustomReportLines;

namespace {

// The design modes of stored job items.
constexpr uint8_t StoredHouseMode = 4;
constexpr uint8_t StoredConservatoryMode = 7;
constexpr uint8_t StoredBayMode = 10;

// The box that asks whether a step of a marked item prints, and its text.
constexpr int ConfirmStepBox = 130;
constexpr int32_t ConfirmStepText = 295;
constexpr uint8_t CommandAccept = 22;
constexpr uint8_t CommandEscape = 25;

bool InSet(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

bool Installing() { return Env.InstallerMode; }

// A unit of batch Batch belongs to the run: the run takes every batch, or
// this one.
bool BatchPasses(const ReportRun& run, int32_t batch) { return run.BatchNumber == 0 || batch == run.BatchNumber; }

bool Going(const ReportRun& run) { return Channel.OutputOn && !run.Aborted; }

// The step values of a call that carries nothing of a part: the closing,
// extras and totals calls.
ReportStep EmptyStep(int16_t quantity) {
  ReportStep step;
  step.Quantity = quantity;
  step.Window = Elevation.DefaultWindow;
  return step;
}

// Makes the call with the run's step flags and clears them.
void Call(ReportRun& run, ReportStep& step) {
  step.Flags = run.StepFlags;
  PrintReport(run, step);
  run.StepFlags = 0;
}

// The closing call of an item pass (step mode) or of the document (item
// mode).
void ClosingCall(ReportRun& run) {
  run.StepFlags = StepClosing;
  run.Title = "";
  run.Subtitle = "";
  ReportStep step = EmptyStep(1);
  Call(run, step);
  run.ClosingCallMade = true;
}

bool SelectionMarked(const ReportRun& run) {
  const PickListNode* node = GetListNode(*run.Selection, run.SelectionNode);
  return node && IsPickMarked(*node);
}

// Line N of the prepared text := its "@" replaced by Text.
void FillConfirmLine(int n, const std::string& text) {
  DisplayLine* line = GetListNode(Dialogs.TextLines, n);
  if (!line) return;
  std::string s = line->Text.str();
  std::size_t at = s.find('@');
  line->Text = at == std::string::npos ? s : s.substr(0, at) + text + s.substr(at + 1);
}

// Whether a step prints: the operator is asked for each step of a marked
// item (box 130); Finish (escape) stops the output.
bool ConfirmReportStep(const ReportRun& run) {
  if (!run.Selection || !SelectionMarked(run) || run.Title.empty()) return true;
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(ConfirmStepText).DisplayLines);
  const int keep = run.Subtitle.empty() ? 2 : 3;
  while (CountListNodes(Dialogs.TextLines) > keep) DeleteListNode(CountListNodes(Dialogs.TextLines), Dialogs.TextLines);
  FillConfirmLine(2, run.Title.str());
  FillConfirmLine(3, run.Subtitle.str());
  ShowMessageBox(ConfirmStepBox);
  if (Keyboard.CommandCode == CommandEscape) {
    Channel.OutputOn = false;
    return false;
  }
  return Keyboard.CommandCode == CommandAccept;
}

// The item's design into the current structure slot by its kind; false
// (noted on the error log) when it cannot be read.
bool LoadItemDesign(const OrderItem& item) {
  bool loaded = false;
  switch (StructureTable.DesignMode) {
    case StoredHouseMode: loaded = LoadJobHouse(item.DesignStart); break;
    case StoredConservatoryMode: loaded = LoadJobCons(item.DesignStart); break;
    default: loaded = LoadJobBay(item.DesignStart); break;
  }
  if (!loaded) LogNote("The design of an item of " + std::string(JobStore.Order.QuoteNo) + " cannot be read: " +
                       DesignLibrary.Fault);
  return loaded;
}

std::string StructureTitle() {
  const uint8_t mode = StructureTable.DesignMode;
  return mode == StoredHouseMode ? "HOUSE" : mode == StoredConservatoryMode ? "CONSERVATORY" : "BAY";
}

// The structure's first and second option byte: the first two flag bytes
// it took from its structure type.
uint8_t StructureOption(int n) { return CurrentStructure().TypeFlags[static_cast<std::size_t>(n - 1)]; }

// The window's option byte.
uint8_t WindowOption(const WindowSpec& window) { return window.Options[2]; }

// The step of a calculated part of a structure, and what follows each such
// call: the step number raised.
void StepCall(ReportRun& run, ReportStep& step, uint16_t bit, const std::string& subtitle) {
  if (!run.PrintingPass) ++run.CountedSteps;
  run.Subtitle = subtitle;
  run.StepFlags |= bit;
  step.StepNumber = run.StepNumber;
  Call(run, step);
}

// An error byte of a step: the step is left out, and counts as a
// calculation error, unless in install mode.
bool StepFailed(ReportRun& run, uint8_t errorByte) {
  if (errorByte == 0 || Installing()) return false;
  run.Errors = true;
  return true;
}

using Notes = std::array<CountedText<40>, 3>;

// The values of a step of the structure as a whole (its base, junctions or
// roof, or the structure printed whole): the item's quantity and style name,
// the default window, the batch, bins and notes of that part.
ReportStep StructurePartStep(const ReportRun& run, const OrderItem& item, int32_t batch, int16_t firstBin,
                             int16_t lastBin, const Notes& notes) {
  ReportStep step;
  step.Quantity = item.Quantity;
  step.StyleName = run.ItemStyleName.str();
  step.Window = Elevation.DefaultWindow;
  step.BatchNumber = batch;
  step.FirstBin = firstBin;
  step.LastBin = lastBin;
  step.Notes = notes;
  return step;
}

void PrintBaseAndJunctions(ReportRun& run, const OrderItem& item) {
  Structure& s = CurrentStructure();
  // The base and the side junctions carry the structure's own batch of them;
  // the run's filter stays as it was started.
  if (Going(run) && BatchPasses(run, s.BatchNumbers[0])) {
    CalcBase(item.Quantity, run.PrintingPass);
    if (!StepFailed(run, StructureErrorByte(BaseErrorByte))) {
      ReportStep step = StructurePartStep(run, item, s.BatchNumbers[0], s.BatchBins[0], s.BatchBins[1], Notes{});
      StepCall(run, step, StepBase, "BASE");
      ++run.StepNumber;
    }
  }
  if (Going(run) && BatchPasses(run, s.BatchNumbers[0])) {
    CalcSideJunctions(item.Quantity, run.PrintingPass);
    if (!StepFailed(run, StructureErrorByte(SideJunctionsErrorByte))) {
      ReportStep step =
          StructurePartStep(run, item, s.BatchNumbers[0], s.BatchBins[0], s.BatchBins[1], s.PlanComments);
      step.OptionByte = StructureOption(1);
      StepCall(run, step, StepJunctions, "MISCELLANEOUS");
      ++run.StepNumber;
    }
  }
}

std::string ModuleSubtitle(const Module& m, int16_t side, int32_t index) {
  return "STYLE : " + m.StyleName.str() + " SIDE : " + RealToTextOrEmpty(side, 2, 0) + " MODULE : " +
         RealToTextOrEmpty(index, 2, 0);
}

void PrintModules(ReportRun& run, const OrderItem& item) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    for (int32_t i = 1; i <= side.ModuleCount && Going(run); ++i) {
      Module* m = SideModule(side, i);
      if (!m || m->Blank || !BatchPasses(run, m->Window.BatchNumber)) continue;
      const int16_t quantity = static_cast<int16_t>(item.Quantity * m->GroupCount);
      double price = 0, cost = 0;
      CalcWindow(quantity, m->Boxes, m->StyleName.str(), m->Window, m->StyleIndex, side.RoofPitch, side.OwnNumber,
                 run.PrintingPass, price, cost);
      const bool failed = m->Window.Error != 0 && !Installing();
      if (m->Group > 0) {
        if (failed) {
          run.Errors = true;
        } else {
          ReportStep step;
          step.Quantity = quantity;
          step.StyleName = m->StyleName.str();
          step.Boxes = &m->Boxes;
          step.Window = m->Window;
          step.Side = side.OwnNumber;
          step.Module = static_cast<int16_t>(i);
          step.BatchNumber = run.BatchNumber;
          step.FirstBin = m->Window.Bin1;
          step.LastBin = m->Window.Bin2;
          step.Notes = m->Texts;
          step.OptionByte = StructureOption(1);
          StepCall(run, step, StepWindow, ModuleSubtitle(*m, side.OwnNumber, i));
        }
        ClearModuleGroup(m->Group);
      }
      if (!failed) ++run.StepNumber;
    }
    if (!Going(run)) return;
  }
}

// The works order and the packing list draw the roof's plan from the parts
// list when they show it on a page of its own: in low-memory mode the list
// then makes room by going to its scratch file first.
bool RoofPlanDrawn(const ReportRun& run) {
  if (run.Kind == ReportWorksOrder) return WorksOrderMiscWholePage() || WorksOrderRoofWholePage();
  if (run.Kind == ReportPackingList)
    return (PackingMiscPicture() && PackingMiscOwnPage()) || (PackingRoofPicture() && PackingRoofOwnPage());
  return false;
}

void PrintRoof(ReportRun& run, const OrderItem& item) {
  Structure& s = CurrentStructure();
  if (s.Ridges.Nodes.empty() || !Going(run) || !BatchPasses(run, s.BatchNumbers[1])) return;
  CalcRoof(item.Quantity, run.PrintingPass);
  if (StepFailed(run, StructureErrorByte(RoofFailedByte))) return;
  if (Env.LowMemoryMode && !BDList.Spilled && RoofPlanDrawn(run)) OpenBDFileP();
  ReportStep step = StructurePartStep(run, item, run.BatchNumber, s.BatchBins[2], s.BatchBins[3], s.RoofComments);
  step.OptionByte = StructureOption(2);
  StepCall(run, step, StepRoof, "ROOF");
  ++run.StepNumber;
}

void PrintCommonParts(ReportRun& run, const OrderItem& item) {
  if (!Going(run)) return;
  CalcCommonItems(item.Quantity, run.PrintingPass);
  if (StepFailed(run, StructureErrorByte(CommonItemsErrorByte))) return;
  if (!run.PrintingPass) ++run.CountedSteps;
  run.Subtitle = "COMMON PARTS";
  run.StepFlags |= StepCommon;
  ReportStep step = EmptyStep(item.Quantity);
  step.StyleName = run.ItemStyleName.str();
  Call(run, step);
}

// The cost breakdown's page of the item's totals, for a job (not a batch)
// whose structure calculated without errors.
void PrintItemTotals(ReportRun& run, const OrderItem& item) {
  if (run.Kind != ReportCostBreakdown || !Going(run) || run.BatchNumber != 0) return;
  const bool clean = StructureErrorByte(WindowsErrorByte) == 0 && StructureErrorByte(SideJunctionsErrorByte) == 0 &&
                     StructureErrorByte(RoofFailedByte) == 0;
  if (!Installing() && !clean) return;
  run.Subtitle = "ITEM ITEM TOTALS";
  run.StepFlags |= StepItemTotals;
  ReportStep step = EmptyStep(item.Quantity);
  step.StyleName = run.ItemStyleName.str();
  step.BatchNumber = run.BatchNumber;
  Call(run, step);
}

// The structure item's design loaded into the current slot and made whole,
// titled by its kind and name; false (a calculation error, the slot freed)
// when it cannot be read.
bool OpenStructureItem(ReportRun& run, const OrderItem& item) {
  run.Title = StructureTitle();
  run.ItemStyleName = item.StyleName.str();
  if (!LoadItemDesign(item)) {
    run.Errors = true;
    FreeStructure();
    return false;
  }
  SetupExistingStructure();
  run.Title = run.Title.str() + " : " + item.StyleName.str();
  return true;
}

// A house, conservatory or bay calculated step by step, a call after each
// step.
void PrintStructureSteps(ReportRun& run, const OrderItem& item) {
  if (!OpenStructureItem(run, item)) return;
  GroupIdenticalModules(run.Grouping);
  const uint8_t mode = StructureTable.DesignMode;
  if (mode == StoredConservatoryMode || mode == StoredBayMode) PrintBaseAndJunctions(run, item);
  if (Going(run)) PrintModules(run, item);
  PrintRoof(run, item);
  PrintCommonParts(run, item);
  PrintItemTotals(run, item);
  FreeStructure();
}

// A house, conservatory or bay printed whole, with its stored price and no
// calculation.
void PrintStructureItem(ReportRun& run, const OrderItem& item) {
  if (!OpenStructureItem(run, item)) return;
  run.Subtitle = "";
  run.StepFlags |= StepWhole;
  const Structure& s = CurrentStructure();
  ReportStep step = StructurePartStep(run, item, run.BatchNumber, s.BatchBins[0], s.BatchBins[1], s.PlanComments);
  Call(run, step);
  FreeStructure();
}

// A window item, calculated once.
void PrintWindowItem(ReportRun& run, const OrderItem& item) {
  if (!BatchPasses(run, item.Window.BatchNumber)) return;
  BoxList boxes;
  WindowSpec window;
  StyleIndexRecord style;
  ReadWindowItemDesign(item, boxes, window, style);
  double price = 0, cost = 0;
  CalcWindow(item.Quantity, boxes, item.StyleName, window, style, -1, 0, run.PrintingPass, price, cost);
  if (StepFailed(run, window.Error)) {
    FreeListNodes(boxes);
    return;
  }
  if (!run.PrintingPass) ++run.CountedSteps;
  run.StepFlags |= StepWindow;
  run.ItemStyleName = "";
  run.Title = "WINDOW : " + item.StyleName.str();
  run.Subtitle = "";
  ReportStep step;
  step.Quantity = item.Quantity;
  step.StyleName = item.StyleName.str();
  step.Boxes = &boxes;
  step.Window = window;
  step.BatchNumber = run.BatchNumber;
  step.FirstBin = window.Bin1;
  step.LastBin = window.Bin2;
  for (std::size_t n = 0; n < step.Notes.size(); ++n) step.Notes[n] = item.ItemText[n].str();
  step.OptionByte = WindowOption(window);
  step.StepNumber = run.StepNumber;
  Call(run, step);
  ++run.StepNumber;
  FreeListNodes(boxes);
}

// The order's items in chain order; a chain that loops or leaves its file
// gives its sound part and counts as an error.
std::vector<int32_t> OrderItems(ReportRun& run) {
  std::vector<int32_t> items;
  OrderFilesOpen open;
  if (!OrderItemRecords(OrderFiles.Items, items)) {
    LogNote(JobStore.Fault);
    run.Errors = true;
  }
  return items;
}

// The item at Rec into the working copy with its window system decoded.
bool ReadItem(ReportRun& run, int32_t rec) {
  bool read = false;
  {
    OrderFilesOpen open;
    read = ReadOrderItem(OrderFiles.Items, rec);
  }
  if (!read) {
    LogNote(JobStore.Fault);
    run.Errors = true;
    return false;
  }
  DecodeSystemChoice(JobStore.Item.Window);
  return true;
}

// Runs the item by its kind: structures by their steps when Steps is set,
// else whole; windows once.
void PrintItem(ReportRun& run, const OrderItem& item, bool steps) {
  switch (item.ItemKind) {
    case ItemHouse:
    case ItemConservatory:
    case ItemBay:
      StructureTable.DesignMode = item.ItemKind == ItemHouse          ? StoredHouseMode
                                  : item.ItemKind == ItemConservatory ? StoredConservatoryMode
                                                                      : StoredBayMode;
      if (steps)
        PrintStructureSteps(run, item);
      else
        PrintStructureItem(run, item);
      break;
    case ItemWindow:
      StructureTable.DesignMode = 0;
      PrintWindowItem(run, item);
      break;
    default: break;
  }
}

void RunStepMode(ReportRun& run) {
  ResetAllTotals();
  run.ItemCount = run.CountedSteps = 0;
  run.Counters = {1, 1, 1};
  run.StepNumber = 1;
  run.SelectionNode = 1;
  for (int32_t rec : OrderItems(run)) {
    if (!Going(run)) break;
    ResetItemTotals();
    ++run.ItemCount;
    run.ClosingCallMade = false;
    if (ReadItem(run, rec)) {
      const OrderItem item = JobStore.Item;
      run.PrintingPass = false;
      const auto counters = run.Counters;
      const int16_t stepNumber = run.StepNumber;
      for (;;) {
        run.Counters = counters;
        run.StepNumber = stepNumber;
        ClearBDList();
        Channel.PageNumber = 1;
        run.StepFlags = StepFirst;
        run.ClosingCallMade = false;
        PrintItem(run, item, true);
        ClearBDList();
        if (run.StepFlags == 0 && Going(run)) ClosingCall(run);
        Channel.PageCount = Channel.PageNumber;
        run.PrintingPass = !run.PrintingPass;
        if (!run.PrintingPass || !Channel.OutputOn || !IsTwoPassKind(run.Kind)) break;
      }
    }
    ++run.SelectionNode;
  }
  run.PrintingPass = false;
}

void RunItemMode(ReportRun& run) {
  run.Selection = nullptr;
  run.PrintingPass = false;
  const bool extras = InSet(run.Kind, {ReportQuote, ReportConfirmation, ReportInvoice});
  const bool calculated = run.Kind == ReportGlassOrder || run.Kind == ReportGlassSummary;
  do {
    ResetAllTotals();
    run.ItemCount = run.CountedSteps = 0;
    Channel.PageNumber = 1;
    run.StepFlags = StepFirst;
    run.Counters = {1, 1, 1};
    run.StepNumber = 1;
    for (int32_t rec : OrderItems(run)) {
      if (!Going(run)) break;
      ResetItemTotals();
      ClearBDList();
      if (!ReadItem(run, rec)) continue;
      ++run.ItemCount;
      const OrderItem item = JobStore.Item;
      PrintItem(run, item, calculated);
    }
    if (extras && JobStore.HasExtras && Going(run)) {
      run.StepFlags |= StepExtras;
      run.Title = "EXTRAS";
      run.Subtitle = "";
      ReportStep step = EmptyStep(1);
      Call(run, step);
    }
    ClearBDList();
    if (run.StepFlags == 0 && Going(run)) ClosingCall(run);
    Channel.PageCount = Channel.PageNumber;
    run.PrintingPass = !run.PrintingPass;
  } while (run.PrintingPass && Channel.OutputOn && IsTwoPassKind(run.Kind));
  run.PrintingPass = false;
}

// The cost breakdown's pages of the order's totals after the items of a job.
void PrintOrderTotalsPages(ReportRun& run) {
  run.PrintingPass = false;
  for (;;) {
    Channel.PageNumber = 1;
    run.StepFlags = StepFirst;
    if (run.CountedSteps > 1 && Going(run)) {
      run.Title = "ORDER ITEM TOTALS";
      run.Subtitle = "";
      run.StepFlags |= StepOrderTotals;
      ReportStep step = EmptyStep(1);
      Call(run, step);
    }
    run.StepFlags = 0;
    Channel.PageCount = Channel.PageNumber;
    run.PrintingPass = !run.PrintingPass;
    if (!run.PrintingPass || !Channel.OutputOn) break;
  }
  run.PrintingPass = false;
}

bool GroupingOf(const ReportRun& run) {
  switch (run.Kind) {
    case ReportWorksOrder: return WorksOrderGrouping();
    case ReportCostBreakdown: return CostReportGrouping();
    case ReportPackingList: return PackingListGrouping();
    default: break;
  }
  if (run.DefinitionSlot > 0 && run.Kind >= ReportCustomFirst && run.Kind <= ReportCustomLast)
    return FixedBlocks.ReportSlots[static_cast<std::size_t>(run.DefinitionSlot - 1)].Flags[3];
  return false;
}

}  // namespace

bool IsLabelKind(int kind) { return kind >= ReportProfileLabels && kind <= ReportLastKind; }
bool IsProfileLabelKind(int kind) { return kind == ReportProfileLabels || kind == ReportBarLabels; }

bool IsTwoPassKind(int kind) {
  return InSet(kind, {ReportQuote, ReportConfirmation, ReportWorksOrder, ReportGlassOrder, ReportGlassSummary,
                      ReportCostBreakdown, ReportPackingList, 13, 14, 15, 16, 17, ReportInvoice});
}

bool IsStepKind(int kind) {
  return InSet(kind, {ReportWorksOrder, ReportCostBreakdown, ReportPackingList, 13, 14, 15, 16, 17,
                      ReportProfileLabels, ReportGlassLabels});
}

bool OffersItemSelection(int kind) {
  return InSet(kind, {ReportWorksOrder, ReportCostBreakdown, ReportPackingList, 13, 14, 15, 16, 17,
                      ReportProfileLabels});
}

int FindReportDefinitionSlot(int kind) {
  if (kind >= ReportCustomFirst && kind <= ReportCustomLast) return kind - ReportCustomFirst + 1;
  if (kind == ReportProfileLabels) {
    const auto& options = FixedBlocks.Misc.ProfileLabels.Options;
    for (int n = 1; n <= 5; ++n)
      if (options[static_cast<std::size_t>(n)]) return n;
  }
  return 0;
}

void PrintJobReport(uint8_t kind, PickList* selection, int32_t glassSupplier, int32_t batchNumber, bool& printed,
                    bool& errors, bool& aborted) {
  ReportRun run;
  run.Kind = kind;
  run.Selection = selection;
  run.GlassSupplier = glassSupplier;
  run.BatchNumber = batchNumber;
  run.DefinitionSlot = static_cast<int16_t>(FindReportDefinitionSlot(kind));
  FreePickList(CustomReportLines);
  FreePickList(TemplateFields.FieldValueList);
  if (run.DefinitionSlot > 0) LoadReportDefinition(run.DefinitionSlot, IsLabelKind(kind) ? 0 : Channel.PageLines);
  if (Channel.OutputOn) {
    run.DocumentPrinted = kind != ReportGlassOrder && kind != ReportGlassSummary;
    run.Grouping = GroupingOf(run);
    bool refused = false;
    if (InSet(kind, {ReportQuote, ReportConfirmation, ReportInvoice})) {
      uint8_t failed = 0;
      OrderTotals(failed);
      if (failed) {
        run.Errors = true;
        refused = !Installing();
      }
    }
    if (!refused && IsStepKind(kind)) {
      RunStepMode(run);
      if (kind == ReportCostBreakdown && !run.Errors && Channel.OutputOn && run.BatchNumber == 0 &&
          run.ItemCount > 1 && run.ClosingCallMade)
        PrintOrderTotalsPages(run);
    } else if (!refused) {
      RunItemMode(run);
    }
  }
  printed = run.Printed && run.DocumentPrinted;
  errors = run.Errors;
  aborted = run.Aborted;
  FreePickList(CustomReportLines);
  FreePickList(TemplateFields.FieldValueList);
  if (run.DefinitionSlot > 0) FreeReportDefinition();
}

void PrintReport(ReportRun& run, ReportStep& step) {
  for (CountedText<40>& note : step.Notes) note = note.str().substr(0, 40);
  if (run.Selection && !SelectionMarked(run) && !run.Title.empty()) return;
  const bool printNow = run.PrintingPass && ConfirmReportStep(run);
  const int drawPage = Screen.DrawPage;
  SetDrawPage(1 - Screen.ShowPage);
  SetFullView();
  if ((step.Flags & StepClosing) == 0) run.Printed = true;
  if (DocumentRoutine routine = ReportHooks.Documents[run.Kind <= ReportLastKind ? run.Kind : 0]) routine(run, step, printNow);
  SetDrawPage(drawPage);
  SetWorkView();
  FlushKeyboard();
}

void InitReportRun() {
  ReportHooks = ReportHooksState{};
  FreePickList(CustomReportLines);
}

}  // namespace kelvor
