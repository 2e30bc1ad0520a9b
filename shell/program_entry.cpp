#include "shell/program_entry.h"

#include <exception>
#include <new>

#include "calc/partslist/parts_list.h"
#include "calc/roof/technical_figures.h"
#include "calc/structure/job_recalc.h"
#include "calc/windows/pricing_hooks.h"
#include "documents/catalogue_hooks.h"
#include "documents/catalogue_print.h"
#include "documents/cost_breakdown.h"
#include "documents/custom_reports.h"
#include "documents/label_printing.h"
#include "documents/report_options.h"
#include "documents/invoice_document.h"
#include "documents/quote_document.h"
#include "documents/report_run.h"
#include "documents/structure_detail.h"
#include "jobs/customer_selection.h"
#include "jobs/job_life.h"
#include "jobs/job_store.h"
#include "jobs/order_items.h"
#include "documents/template_fields.h"
#include "documents/glass_order.h"
#include "documents/packing_list.h"
#include "documents/works_order.h"
#include "drivers/output_channel.h"
#include "drivers/plotters/dxf_writer.h"
#include "drivers/plotters/pen_plotters.h"
#include "drivers/printer_port.h"
#include "drivers/printers/printer_drivers.h"
#include "drawing/hidden_lines.h"
#include "drawing/job_output.h"
#include "drawing/layout/layout_dialogs.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/view_3d.h"
#include "editors/design/design_editor.h"
#include "editors/design/design_pickers.h"
#include "editors/design/editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/design/style_pickers.h"
#include "editors/roof/job_composition.h"
#include "editors/views/design_titles.h"
#include "editors/views/elevation_drawing.h"
#include "editors/styles/style_defaults.h"
#include "editors/styles/style_work.h"
#include "editors/window/measure_tool.h"
#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "model/design_selection.h"
#include "model/editor_hooks.h"
#include "model/module_systems.h"
#include "model/shape_search.h"
#include "model/structures.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "platform/process.h"
#include "setupdata/setup_file.h"
#include "setupscreens/accounts_link.h"
#include "setupscreens/device_setup.h"
#include "setupscreens/pivot_setups.h"
#include "setupscreens/price_update.h"
#include "setupscreens/setup_components.h"
#include "shell/error_display.h"
#include "shell/exit_cleanup.h"
#include "shell/hot_keys.h"
#include "shell/main_menu.h"
#include "shell/running_file.h"
#include "shell/session_vars.h"
#include "shell/startup_data.h"
#include "shell/title_pictures.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/setup_screen_engine.h"
#include "ui/stock_list_picker.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

std::vector<std::string> CommandLineArgs;

// Run-time error numbers for failures the C++ run time reports by exception.
constexpr int HeapOverflowError = 203;
constexpr int UnhandledExceptionError = 217;

void RunTimeInit() {
  platform::MemoryBudgetInit();
  platform::ClockInit();
}

void StartupGlobals() { StartupGlobalsInit(platform::OwnProgramPath()); }

void BaseUtilities() {
  BaseUnitInit();
  KeyboardUnitInit();
}

// The defaults of the dialog units of the screen toolkit.
void DialogUnits() {
  InitFieldEditor();
  InitInputForms();
  InitPickListDialogs();
  InitDialogUnit();
}

// The defaults of the shell's units: working settings, users, run lock file.
void ShellDefaults() {
  InitSessionVars();
  UsersInit();
  InitRunningFile();
}

// The setup record screens: the screen slots, the stock-list picker's
// position and search, the engine's flags, the record and side of the pages,
// the pivot test's values.
void SetupRecordScreens() {
  InitSetupScreenUnit();
  InitStockListPicker();
  InitSetupComponents();
  InitPivotSetups();
  InitDeviceSetup();
}

// The design model's set-up answers, module state and design selection,
// its hooks upward, and the style library's, the pickers', the reports'
// and checks', the window pricing's and the job recalculation's services
// filled into them; the editors' shared flags, the elevation and plan views,
// the window tools' measure and the job composition.
void DesignModelDefaults() {
  InitStructureSetup();
  InitModuleSystems();
  InitEditorHooks();
  InitStyleDefaults();
  DesignSelectionInit();
  InitDesignPickers();
  InitStylePickers();
  InitRecalcReports();
  InitWindowPricing();
  InitJobRecalculation();
  InitEditorShared();
  InitElevation();
  InitEditorTools();
  InitStyleMenu();
  InitPlanView();
  InitJobComposition();
  InitDesignEditor();
}

// The documents: box lines on, the report run with the custom reports and
// the labels as its document routines, no collected field values; the
// device screens as the report run's set-up of its printers.
void DocumentsDefaults() {
  InitReportOptions();
  InitReportRun();
  InitCatalogueHooks();
  InitCatalogue();
  UseStyleCatalogue();
  InitTemplateFields();
  InitCustomReports();
  InitLabelPrinting();
  InitWorksOrder();
  InitGlassOrder();
  InitPackingList();
  InitCostBreakdown();
  InitQuoteDocument();
  InitInvoiceDocument();
  InstallDeviceSetupHooks();
}

// The jobs: no working copy, the new-item choice as at the start, no search
// texts or customer held, the order defaults.
void JobsDefaults() {
  JobStoreInit();
  InitOrderItems();
  InitCustomerSelection();
  InitOrderDefaults();
}

// The setup-file choice starts at 1; the end message is shown at every end.
void SetupChoiceAndEndMessage() {
  InitStartupData();
  InstallEndMessage();
}

// The configuration ends with the resource file open.
void Configuration() {
  EnvironmentInit();
  ResourceFileInit();
  Env.ConfigurationDone = true;
}

// The 3D view's defaults, then its job output's, which set the view's
// drawing toggles, with the structure detail listing and the drawing snap
// as its printed documents; the layout lists start at their first entries.
void View3DUnits() {
  InitView3D();
  InitJobOutput();
  JobOutputHooks.PrintStructureDetail = PrintJobStructureDetail;
  JobOutputHooks.PrintDrawingSnap = PrintDrawingSnap;
  InitLayoutDialogs();
}

struct UnitInitialisation {
  int Position;
  const char* Unit;
  void (*Init)();  // nullptr: the unit is not part of the program yet
};

// Each position initialises one unit; the order follows the units'
// dependencies, so it also decides which hooks exist when.
const UnitInitialisation UnitInitialisations[] = {
    {1, "run time: heap budget and clock", RunTimeInit},
    {2, "graphics kernel defaults", nullptr},
    {3, "start-up globals", StartupGlobals},
    {4, "text console", nullptr},
    {5, "program-wide list heads: each unit empties its own", nullptr},
    {6, "base utilities: memory reserve, keyboard, hot keys", BaseUtilities},
    {7, "error log", ErrorUnitInit},
    {8, "configuration from the environment, resource file", Configuration},
    {9, "text windows and mouse", InitWindowUnit},
    {10, "file helpers", DosFilesInit},
    {11, "record files", RecordFilesInit},
    {12, "screen", InitScreenUnit},
    {13, "menus", InitMenuUnit},
    {14, "degree trigonometry", MathsInit},
    {15, "field editor, forms, pick lists, dialogs", DialogUnits},
    {16, "structure table", InitStructureTable},
    {17, "multi-user lock file", MultiUserInit},
    {18, "working settings, users, run lock file; later units (18-22)", ShellDefaults},
    {23, "roof technical check hot keys", InitTechnicalCheck},
    {24, "parts list; defaults of later units (25-26)", InitBDList},
    {27, "setup record screens", SetupRecordScreens},
    {28, "accounts link: its table of operations", InitAccountsLink},
    {29, "printer port", SetLPT1Raw},
    {30, "design model: structure set-up, module systems, editor hooks; style library", DesignModelDefaults},
    {31, "hidden-line view: matrices, eye, no model or drawing", InitHiddenLine},
    {32, "price-update defaults", InitPriceUpdateDefaults},
    {33, "documents: report options, report run, template fields", DocumentsDefaults},
    {34, "roof drawing: the structure drawing's roof", InitRoofDrawing},
    {35, "3D view: its settings' defaults, the editors' F6; its job output and layout dialogs", View3DUnits},
    {36, "defaults of later units (36-43)", nullptr},
    {44, "last bay style name", nullptr},
    {45, "error display hooks", InstallErrorDisplay},
    {46, "last conservatory style name", nullptr},
    {47, "defaults of a later unit", nullptr},
    {48, "data directory", InitDataDirectory},
    {49, "jobs: the working copy, the new-item choice, the search, the order defaults", JobsDefaults},
    {50, "jobs-menu choice", nullptr},
    {51, "defaults of later units (51-54)", nullptr},
    {55, "last house style name", nullptr},
    {56, "setup-file choice and end message", SetupChoiceAndEndMessage},
    {57, "output channel", InitOutputChannel},
    {58, "printer drivers (58-65)", InitPrinterDrivers},
    {66, "pen-plotter drivers 1 to 10 (66-75)", InitPenPlotters},
    {76, "DXF writer, plotter 11", InitDxfWriter},
    {77, "memory status hot key", InstallMemoryStatusKey},
    {78, "exit clean-up hook", InstallExitCleanup},
    {79, "DOS shell hot keys", InstallShellKeys},
};

// Three wrong passwords end the run as a failure, so that a scripted run
// that could not log in does not read as a success.
constexpr int ExitStatusLoginFailed = 1;

constexpr int16_t SetupAreaWaitBox = 237;
constexpr int16_t DiskFullBox = 142;

// The bottom line of the title screen: the two credits, one from column 2
// and one ending a column before the end (by the columns it takes in the
// bottom window's style), on blanks as wide as the window.
std::string CreditsLine(int win) {
  const std::string left = "KELVOR";
  const std::string right = "Windows, conservatories and bays";
  int columns = Windows.Slots[win].Columns;
  std::string line = MakeSpaces(columns);
  OverwriteAt(left, line, 2);
  OverwriteAt(right, line, columns - WindowTextColumns(win, right));
  return line.substr(0, 80);
}

// Graphics start-up and the title screen: the frame with an empty title,
// the credits on the bottom bar.
void ShowTitleScreen() {
  StartGraphics();
  ShowMouse(2);
  SetTitleText();
  OpenTextWindow(Screen.BottomWindow, 0, platform::GetMaxY() - 22, -platform::GetMaxX(), 1, 0, 0, false, false);
  Menus.MainBottomLine = CreditsLine(Screen.BottomWindow);
  Screen.SideButtons.fill(0);
  DrawScreenFrame(" ");
  ShowBottomLine(Menus.MainBottomLine);
  ReadScreenAspect();
  SetViewAspect();
  SetMouseShape(4);
  SetMouseShape(1);
}

// From the first title picture to the run lock file; false when the run
// must end (too little disk space, or escape from the setup-file list).
bool StartUp() {
  bool shown = true;
  ShowTiff("FIRST.TIF", "KELVOR", 0, shown);
  ShowBottomLine(Menus.MainBottomLine);
  ShowTitleRight(Env.VersionText);
  if (!DataDiskFree()) {
    SetWorkView();
    ClearTextWindow(Screen.WorkWindow, 0);
    ShowMessageBox(DiskFullBox);
    return false;
  }
  SetMouseShape(4);
  LoadStartupData();
  SetMouseShape(1);
  bool chose = false;
  ChooseSetupFile(chose);
  if (chose && Keyboard.CommandCode == CmdEscape) return false;
  LoadSetup();
  if (WriteRunningFile()) ReportAbnormalEnd();
  return true;
}

// True when no other station holds the setup area.
bool SetupAreaFree() {
  bool busy = false;
  TestResource(ResourceSetupArea, busy);
  return !busy;
}

// A name from the command line names a file in the personal directory only.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find(':') == std::string::npos;
}

}  // namespace

void RunUnitInitialisations() {
  for (const UnitInitialisation& unit : UnitInitialisations)
    if (unit.Init) unit.Init();
}

bool IsEventSwitch(const std::string& s) { return s == "/R" || s == "/P"; }

void ReadCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return;
  if (args.size() != 2) FatalError("Incorrect No of Parameters", "", 0);
  std::string first = UpperStr(args[0]);
  std::string second = UpperStr(args[1]);
  std::string sw = first, name = second;
  if (!IsEventSwitch(first)) {
    sw = second;
    name = first;
  }
  if (!IsEventSwitch(sw)) FatalError("No /r or /p Switch", "", 0);
  name = name.substr(0, 40);
  if (!IsPlainName(name)) FatalError("Invalid event file name", name, 0);

  Env.Recording = sw == "/R";
  Env.PlayingBack = sw == "/P";
  // Event times run on the monotonic clock, so that a run across midnight
  // keeps its pacing.
  Env.RunStartTime = platform::MonotonicSeconds();
  std::string path = platform::ResolvePath(Env.PersonalDirectory, name + ".RP");
  if (Env.Recording) {
    // Only this user may read what was typed.
    int res = platform::CreateFile(Env.EventFile, path, 0600);
    if (res != platform::IoOk) RunTimeError(res);
    ErrorBeep();
  } else {
    int res = platform::OpenFile(Env.EventFile, path, platform::FileMode::ReadOnly);
    if (res != platform::IoOk) FatalError("Error with PlayBack File", name, res);
    StartPlayback();
  }
}

void MainRoutine() {
  ShowTitleScreen();
  ReadCommandLine(CommandLineArgs);
  ClaimStation();
  // Another station changing the setup: wait, testing once a second; Esc
  // ends the program.
  WaitForCondition(SetupAreaFree, NoHook, SetupAreaWaitBox);
  if (Keyboard.CommandCode != CmdEscape && Login(true) && StartUp()) {
    SetWorkView();
    ClearTextWindow(Screen.WorkWindow, 0);
    RunMainMenu();
    WriteSessionVars();
  }
  ReleaseStation();
  HideMouse(2);
}

void MainBody() { MainRoutine(); }

int ProgramEntry(const std::vector<std::string>& args) {
  CommandLineArgs = args;
  int status = 0;
  // A failure the C++ run time reports by exception takes the run-time error
  // path, as an I/O error does.
  auto runTimeStatus = [](int code) {
    try {
      RunTimeError(code);
    } catch (const FatalExit& e) {
      return e.Status;
    }
  };
  try {
    RunUnitInitialisations();
    MainBody();
    // The first login or a later one through the change of user failed.
    if (Users.Failed) status = ExitStatusLoginFailed;
  } catch (const FatalExit& e) {
    status = e.Status;
  } catch (const ProgramEnd& e) {
    status = e.Status;
  } catch (const std::bad_alloc&) {
    status = runTimeStatus(HeapOverflowError);
  } catch (const std::exception&) {
    status = runTimeStatus(UnhandledExceptionError);
  }
  if (ExitProc) {
    try {
      ExitProc(status);
    } catch (const FatalExit& e) {
      if (status == 0) status = e.Status;
    } catch (const ProgramEnd&) {
    }
  }
  // A fatal error inside the exit procedure is a failure of the run too.
  if (status == 0 && ErrorLog.FatalInExit) status = ExitStatusFatal;
  return status;
}

}  // namespace kelvor
