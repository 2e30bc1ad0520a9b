/*
 * Runs the screen on which a style's price list is created, calculated, adjusted, saved and
 * printed. PriceListCreate locks a style, makes sure it has a suitable window system, then loops:
 * prepare the work design, load the grid, hand control to EditPriceGrid, and pass the command that
 * ended it to ActOnCommand. The commands work on the shared StyleWork (design, window, index
 * record, grid) and leave in PriceScreen what the next pass must load, set up, save or redraw.
 * Dialogs get their values through PriceScreen too. The last three functions before
 * PriceListCreate do the checks and arithmetic on the data passed to them.
 */
#include "editors/styles/price_list_creation.h"

#include <string>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/calc_window.h"
#include "documents/catalogue_hooks.h"
#include "documents/report_jobs.h"
#include "documents/report_run.h"
#include "drivers/box_lines.h"
#include "editors/design/recalc_reports.h"
#include "editors/design/style_pickers.h"
#include "editors/styles/price_grid_editor.h"
#include "editors/styles/style_defaults.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "editors/styles/style_work.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/view_fitting.h"
#include "editors/views/window_titles.h"
#include "foundation/error_log.h"
#include "foundation/form_lines.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "model/box_sizes.h"
#include "model/default_window.h"
#include "model/design_limits.h"
#include "model/equal_division.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "model/system_suitability.h"
#include "model/window_setup.h"
#include "platform/graphics.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "shell/main_menu.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int16_t PriceListKeyBar = 304;
constexpr int ParametersDialog = 51;
constexpr int TooManySizesBox = 52;
constexpr int SelectPriceListDialog = 53;
constexpr int AdjustDialog = 54;
constexpr int NoSystemBox = 96;
constexpr int DeleteListDialog = 97;
constexpr int IndexRecordDialog = 156;
constexpr int LeaveUnsavedDialog = 20;
constexpr int WarnedBox = 124;
constexpr int EntryProblemBox = 62;
constexpr int PrinterFailedBox = 246;

// The largest width or height accepted by CheckGridParameters, in the millimetres of the grid's
// labels.
constexpr int32_t SizeLimit = 50000;

// The commands of the grid editor's function keys.
constexpr uint8_t CmdIndexRecord = 2, CmdPriceOne = 3, CmdOtherSystem = 4, CmdOtherList = 5, CmdClearMarks = 6,
                  CmdAdjust = 7, CmdParameters = 8, CmdToStyleDesign = 9, CmdDiscard = 10, CmdPicture = 11,
                  CmdDeleteList = 12, CmdPrintPage = 13;
// Dialog 54: F1 applies the adjustments to every price.
constexpr uint8_t CmdAdjustAll = 2;

// The editor flags after a change: the value width measured again, the
// window cleared and the grid drawn whole.
constexpr uint16_t GridRedraw = GridMeasure | GridClearWindow;
// The calculated grid drawn once, as a picture behind a message box.
constexpr uint16_t GridShowOnly = GridMeasure | GridClearWindow | GridDrawOnly;

// What one run of the screen remembers between commands. PriceListCreate resets it on entry, so a
// list is loaded afresh each time the screen opens. It lives at file level because the dialog
// procedures take no arguments and must find their values somewhere.
struct PriceListScreenState {
  bool Loaded = false;       // the grid and window belong to the style and price-list number
  bool SetupNeeded = false;  // the window is to be set up in its system again
  bool Changed = false;      // the grid differs from the stored list
  // The flags for the next EditPriceGrid call only. The main loop zeroes them after the call, so a
  // command that has covered or altered the grid must set GridRedraw itself.
  uint16_t Flags = GridMeasure;
  int Window = 0;
  // What dialogs 51, 54 and 156 show and take.
  GridParameters Parameters;
  // A working copy: the dialog writes its fields here before they are checked, and StyleWork.Index
  // takes them over only once the dialog is accepted.
  StyleIndexRecord IndexEdit;
};
PriceListScreenState PriceScreen;

std::string WorkName() { return SessionVars.Settings.WorkStyleName.str(); }

void SetField(int n, const std::string& text) {
  if (FormLine* line = GetListNode(Dialogs.FormLines, n)) line->Text = text;
}
std::string FieldText(int n) { return FormLineText(Dialogs.FormLines, n, ""); }
int32_t FieldWhole(int n) { return static_cast<int32_t>(TextToReal(FieldText(n))); }
void SetRealField(int n, double value) {
  if (FormLine* line = GetListNode(Dialogs.FormLines, n)) PutRealLine(*line, value, true);
}

// Dialog 51.
int ShowGridParameters() {
  const GridParameters& p = PriceScreen.Parameters;
  // The order is that of dialog fields 1 to 6, which TakeGridParameters reads back and
  // CheckGridParameters uses as its error numbers.
  const int32_t sizes[] = {p.FirstWidth, p.LastWidth, p.WidthStep, p.FirstHeight, p.LastHeight, p.HeightStep};
  for (int n = 1; n <= 6; ++n) SetRealField(n, sizes[n - 1]);
  SetRealField(7, p.Markup);
  SetField(8, BoolToYN(p.Sill));
  SetField(9, BoolToYN(p.FromGrid));
  return 0;
}

// Reads the fields only on accept, so leaving the dialog another way is not held up by a bad
// entry. The result is the number of the field at fault, or 0.
int TakeGridParameters() {
  if (Keyboard.CommandCode != CmdAccept) return 0;
  GridParameters& p = PriceScreen.Parameters;
  p.FirstWidth = FieldWhole(1);
  p.LastWidth = FieldWhole(2);
  p.WidthStep = FieldWhole(3);
  p.FirstHeight = FieldWhole(4);
  p.LastHeight = FieldWhole(5);
  p.HeightStep = FieldWhole(6);
  p.Markup = TextToReal(FieldText(7));
  p.Sill = YNToBool(FieldText(8));
  p.FromGrid = YNToBool(FieldText(9));
  return CheckGridParameters(p);
}

// Dialog 54, the working settings' four adjustments.
int ShowAdjustments() {
  for (int n = 1; n <= 4; ++n) SetRealField(n, SessionVars.Settings.PriceAdjustments[static_cast<std::size_t>(n - 1)]);
  return 0;
}
// Both accepting commands take the fields. The values go straight into the working settings, so
// they are shown again the next time the dialog opens, including when AdjustPrices asks again
// after a refused adjustment.
int TakeAdjustments() {
  if (Keyboard.CommandCode != CmdAccept && Keyboard.CommandCode != CmdAdjustAll) return 0;
  for (int n = 1; n <= 4; ++n)
    SessionVars.Settings.PriceAdjustments[static_cast<std::size_t>(n - 1)] = TextToReal(FieldText(n));
  return 0;
}

// Dialog 156.
int ShowStyleIndexRec() {
  const StyleIndexRecord& r = PriceScreen.IndexEdit;
  const int32_t whole[] = {r.MinWidth, r.MaxWidth, r.MinHeight, r.MaxHeight, r.MaxWidthPlusHeight};
  for (int n = 1; n <= 5; ++n) SetRealField(n, whole[n - 1]);
  SetField(6, BoolToYN(r.YesNo != 0));
  SetRealField(7, r.Value);
  return 0;
}
// Gives the field at fault, like TakeGridParameters: a maximum below its minimum points at the
// minimum (field 1 or 3), a negative value at field 7. Equal minimum and maximum pass.
int TakeStyleIndexRec() {
  if (Keyboard.CommandCode != CmdAccept) return 0;
  StyleIndexRecord& r = PriceScreen.IndexEdit;
  r.MinWidth = FieldWhole(1);
  r.MaxWidth = FieldWhole(2);
  r.MinHeight = FieldWhole(3);
  r.MaxHeight = FieldWhole(4);
  r.MaxWidthPlusHeight = FieldWhole(5);
  r.YesNo = YNToBool(FieldText(6)) ? 1 : 0;
  r.Value = TextToReal(FieldText(7));
  if (r.MaxWidth < r.MinWidth) return 1;
  if (r.MaxHeight < r.MinHeight) return 3;
  if (r.Value < 0) return 7;
  return 0;
}

uint8_t RunScreenDialog(int number, DialogProc init, DialogProc check, int16_t field = 1) {
  DialogCall call;
  call.Number = static_cast<int16_t>(number);
  call.Init = init;
  call.Check = check;
  call.CurrentField = field;
  RunDialog(call);
  return Keyboard.CommandCode;
}

// Sill number 1 stands for no sill here: EditGridParameters shows a sill only for numbers above 1.
// A system missing from the table therefore gives no sill.
int32_t DefaultSill(const WindowSpec& window) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, window.WindowSystem);
  return system ? GetInt16Field(*system, PLSystemRec::Sills) : 1;
}

// The list is filed under the style name and the window, so this has to run before a command
// changes either of them. Changed is cleared only when the write succeeded; a failed write beeps
// and leaves it set.
void SavePriceGridIfChanged() {
  if (!PriceScreen.Changed) return;
  if (WritePriceGrid(WorkName(), StyleWork.Grid, StyleWork.Window))
    PriceScreen.Changed = false;
  else
    ErrorBeep();
}

// The work design set up in its window system, as the calculation takes
// it.
void SetUpWorkWindow() {
  // The steps build on each other: the size is taken from the boxes first, the design is reset,
  // and only then are the system, the equal divisions and the glazing applied. The index record is
  // read last, for the finished window. A glazing error here goes to FatalError.
  BoxList& boxes = StyleWork.Boxes;
  WindowSpec& window = StyleWork.Window;
  SetWindowSizeFromBoxes(boxes, window);
  ResetWindowDesign(boxes, window);
  SetupWindowWithSystem(boxes, window);
  DoSetupEqual(boxes, window, true, 0, 0);
  bool glazingError = false;
  SetWindowQuick(boxes, window, glazingError);
  if (glazingError) FatalError("Bead/Gasket/Glass Error in PriceListCreate", "", 0);
  ReadStyleIndexRec(WorkName(), window, StyleWork.Index);
}

// The price of the design fitted to Width x Height, rounded up; false when
// the calculation failed. Warned is set when it could not find a pane's
// glass.
bool PriceAtSize(const BoxList& design, const WindowSpec& window, int32_t width, int32_t height, double& price,
                 bool& warned) {
  // The fitting and the calculation work on copies, so the design can be fitted from its original
  // extents for the next size without adding up changes. StoredStyle and PriceFromGrid are cleared
  // on the copy alone; the caller's window keeps them.
  BoxList copy;
  WindowSpec work = window;
  work.StoredStyle = 0;
  work.PriceFromGrid = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(design, left, top, right, bottom);
  int32_t status = 0;
  FitDesignToSize(design, copy, work, width, height, left, top, right, bottom, status);
  ResetAllTotals();
  CalcSillLength(work);
  double cost = 0;
  CalcWindow(1, copy, WorkName(), work, StyleWork.Index, -1, 0, true, price, cost);
  // Warned is only ever set here, never cleared, so that one pane without glass is still reported
  // after the other sizes have been priced. CalculatePriceGrid clears it before the first size.
  if (work.GlassNotFound) warned = true;
  return work.Error == 0;
}

// Ends a calculation or a whole series of them. PriceOneSize calls it only after the analysis and
// the style checks, and CalculatePriceGrid once after its last cell, not between sizes.
void EndCalculation() {
  ClearBDList();
  FreeCommonItems();
  SetMouseShape(MouseArrow);
}

// Command 3: the window at the cursor's size, with its analysis and the
// style checks.
void PriceOneSize() {
  // The size comes from the grid's own headers: the width from column 0 of the cursor's row, the
  // height from row 0 of its column. A header of 0 means that no sizes have been calculated there,
  // and nothing is done. The price found is shown but not stored in the grid.
  const PriceGrid& grid = StyleWork.Grid;
  const int32_t width = static_cast<int32_t>(grid.Cells[grid.CurrentWidth][0].Value);
  const int32_t height = static_cast<int32_t>(grid.Cells[0][grid.CurrentHeight].Value);
  if (width <= 0 || height <= 0) return;
  SetMouseShape(MouseBusy);
  BoxList copy;
  WindowSpec work = StyleWork.Window;
  work.StoredStyle = 0;
  work.PriceFromGrid = 0;
  int32_t status = 0;
  FitDesignToModule(StyleWork.Boxes, copy, work, width, height, status);
  ResetAllTotals();
  CalcSillLength(work);
  double price = 0, cost = 0;
  CalcWindow(1, copy, WorkName(), work, StyleWork.Index, -1, 0, true, price, cost);
  SetMouseShape(MouseArrow);
  ShowAnalysisTotals();
  bool ok = true;
  CheckStyleSettings(copy, work, StyleWork.Index, ok);
  EndCalculation();
}

// Lets the operator see which prices came out while the warning is up. With GridDrawOnly the
// editor returns before it reads any key, so the changed flag passed to it can be dropped.
void ShowCalculatedGrid() {
  bool changed = false;
  EditPriceGrid(PriceScreen.Window, StyleWork.Grid, GetStyleTitle(WorkName(), StyleWork.Window), "HEIGHT mm",
                "WIDTH mm", GridShowOnly, changed);
  ShowMessageBox(WarnedBox);
}

// Command 8: the parameters until the sizes make a grid of at most 25 x 25,
// then the grid calculated. False when the operator gave up.
bool EditGridParameters() {
  // The dialog works on PriceScreen.Parameters, filled here from the grid and the window. Neither
  // of those is touched until the loop has ended with acceptable sizes, so giving up leaves the
  // list as it was.
  GridParameters& p = PriceScreen.Parameters;
  const PriceGrid& grid = StyleWork.Grid;
  p.FirstWidth = grid.FirstWidth;
  p.LastWidth = grid.LastWidth;
  p.WidthStep = grid.WidthStep;
  p.FirstHeight = grid.FirstHeight;
  p.LastHeight = grid.LastHeight;
  p.HeightStep = grid.HeightStep;
  p.Markup = StyleWork.Window.Markup;
  p.Sill = StyleWork.Window.SillNumber > 1;
  p.FromGrid = StyleWork.Window.PriceFromGrid != 0;
  int16_t line = 1;
  for (;;) {
    if (RunScreenDialog(ParametersDialog, ShowGridParameters, TakeGridParameters, line) != CmdAccept) return false;
    // The field to start on when the dialog is shown again: 1 for too many widths, 4 for too many
    // heights. The checks in TakeGridParameters have already made sure that the steps are
    // positive.
    line = static_cast<int16_t>(TooManyGridSizes(p));
    if (line == 0) break;
    ShowMessageBox(TooManySizesBox);
  }
  PriceGrid& g = StyleWork.Grid;
  g.FirstWidth = p.FirstWidth;
  g.LastWidth = p.LastWidth;
  g.WidthStep = p.WidthStep;
  g.FirstHeight = p.FirstHeight;
  g.LastHeight = p.LastHeight;
  g.HeightStep = p.HeightStep;
  WindowSpec& window = StyleWork.Window;
  window.Markup = p.Markup;
  // Accepting with a sill sets the system's sill number, also when the window had another number
  // above 1. The finish is looked up from the number and so has to follow it.
  window.SillNumber = static_cast<int16_t>(p.Sill ? DefaultSill(window) : 1);
  window.SillFinish = static_cast<int16_t>(GetSillFinish(window.SillNumber));
  window.PriceFromGrid = p.FromGrid ? 1 : 0;
  bool warned = false;
  CalculatePriceGrid(StyleWork.Boxes, window, g, warned);
  if (warned) ShowCalculatedGrid();
  return true;
}

// Command 7: false when the operator gave up. Adjustments that would take
// a price out of what a cell holds are asked again.
bool AdjustPrices() {
  // Plain accept adjusts only the highlighted cells, F1 the whole grid. AdjustGridPrices leaves
  // the grid untouched when it fails, so another try starts from the same prices and not from
  // half-adjusted ones.
  for (;;) {
    const uint8_t code = RunScreenDialog(AdjustDialog, ShowAdjustments, TakeAdjustments);
    if (code != CmdAccept && code != CmdAdjustAll) return false;
    if (AdjustGridPrices(StyleWork.Grid, SessionVars.Settings.PriceAdjustments, code == CmdAccept)) {
      PriceScreen.Changed = true;
      return true;
    }
    ErrorBeep();
  }
}

// Command 2.
void EditStyleIndexRec() {
  // The record is written to the library at once and does not set Changed. Leaving the screen with
  // the discard command therefore does not take it back.
  PriceScreen.IndexEdit = StyleWork.Index;
  if (RunScreenDialog(IndexRecordDialog, ShowStyleIndexRec, TakeStyleIndexRec) != CmdAccept) return;
  StyleWork.Index = PriceScreen.IndexEdit;
  StyleWork.Index.Present = 1;
  WriteStyleIndexRec(WorkName(), StyleWork.Window, StyleWork.Index);
}

// "SELECT PRICE LIST": another style and its window system; true when one
// was chosen.
bool SelectPriceList() {
  // EnterStyleName is given StyleWork.Window itself, so the old window is kept here to be put back
  // when the operator gives up. The old style stays locked until another is finally chosen; a
  // rejected candidate is unlocked on the way, except when it is the old style, whose lock is
  // still needed.
  const WindowSpec oldSpec = StyleWork.Window;
  const std::string oldName = WorkName();
  PickList candidates;
  for (;;) {
    std::string name = oldName;
    EnterStyleName(SelectPriceListDialog, name, StyleWork.Window, candidates, "SELECT PRICE LIST", 0, true, true);
    if (Keyboard.CommandCode != CmdAccept) {
      StyleWork.Window = oldSpec;
      return false;
    }
    BoxList design;
    ReadStyleDesign(name, design);
    if (!StyleFitsSystem(name, design)) {
      if (name != oldName) UnlockStyle(name);
      ShowMessageBox(NoSystemBox);
      continue;
    }
    // EnterSystem works on a copy, so a system chosen for a candidate reaches StyleWork only
    // together with its name and design. It is skipped when the window already has a system that
    // suits the design.
    WindowSpec window = StyleWork.Window;
    if (window.SystemChoice == 0 || !SystemSuitsDesign(name, design, window)) {
      EnterSystem(name, design, window);
      if (Keyboard.CommandCode != CmdAccept) {
        if (name != oldName) UnlockStyle(name);
        continue;
      }
    }
    if (name != oldName) UnlockStyle(oldName);
    SessionVars.Settings.WorkStyleName = name;
    StyleWork.Window = window;
    TakeWorkDesign(design);
    // The name, window and design are now those of the new style, but the grid is still the old
    // one. These two flags make the main loop fetch the defaults, set up the window and load the
    // list.
    PriceScreen.Loaded = false;
    PriceScreen.SetupNeeded = true;
    return true;
  }
}

// Command 12: true when the list was deleted.
bool DeletePriceList() {
  ShowMessageBox(DeleteListDialog);
  if (Keyboard.CommandCode != CmdAccept) return false;
  {
    // The inner block keeps this object alive across both deletions and ends it before the screen
    // state is changed.
    StyleFilesOpen open;
    DeletePriceGrid(WorkName(), StyleWork.Window);
    DeleteStyleIndexRec(WorkName(), StyleWork.Window);
  }
  PriceScreen.Loaded = false;
  // Nothing is left to save, and a set flag could write the deleted list back.
  PriceScreen.Changed = false;
  return true;
}

// Command 11.
void ShowStylePicture() {
  int win = 0;
  const int maxX = platform::GetMaxX(), maxY = platform::GetMaxY();
  OpenTextWindow(win, maxX / 4, maxY / 2, -1, -1, 1, 1, true, true);
  BoxList shown;
  MapWindowToViewFractions(shown, StyleWork.Boxes, -1, 0, 0, 0, 0.3, 0.55, 0.7, 0.9, Screen.PixelScale);
  DrawWindowDesign(nullptr, &shown, false, 1, StyleWork.Window);
  WaitClickOrKey();
  WaitMouseRelease();
  // The key that closed the picture must not remain behind as a command.
  Keyboard.CommandCode = CmdNone;
  CloseTextWindow(win, 1, false, true);
}

// Command 13: true when something was printed.
bool PrintStylePage() {
  bool setupChanged = false;
  PrinterNotReady(ReportStyleCatalogue, setupChanged);
  if (Keyboard.CommandCode != CmdAccept) return false;
  bool failed = false;
  int notice = 0;
  StartReportJob(ReportStyleCatalogue, failed, notice);
  if (failed) {
    EndReportJob(ReportStyleCatalogue, failed, notice);
    ShowMessageBox(PrinterFailedBox);
    return false;
  }
  // The design is read again from the library because its heights are scaled for the printer;
  // StyleWork.Boxes stays at its own scale for the screen and the calculation.
  BoxList design;
  ReadStyleDesign(WorkName(), design);
  ScaleDownBoxHeights(design, Screen.PixelScale);
  bool problem = false;
  int line = 0;
  CatalogueHooks.Header();
  PrintBoxSide(0, 0, true);
  CatalogueHooks.StyleEntry(design, WorkName(), StyleWork.Window, line, problem);
  PrintBoxSide(0, 0, true);
  PrintBoxBottom(0, 0);
  CatalogueHooks.Footer();
  EndReportJob(ReportStyleCatalogue, failed, notice);
  if (problem) ShowMessageBox(EntryProblemBox);
  return true;
}

// Not loaded: the list stored for the price-list number, else a fresh grid.
void LoadPriceGrid() {
  // Runs after the window's system is settled, since the list is looked up by style name and
  // window. A stored list opens with its view reset; without one the window gets the style's
  // defaults again. Either way the grid counts as unchanged.
  if (PriceListExists(WorkName(), StyleWork.Window)) {
    ReadPriceGrid(WorkName(), StyleWork.Grid, StyleWork.Window);
    ResetGridView(StyleWork.Grid);
  } else {
    NewPriceGrid(StyleWork.Grid);
    SetStyleDefaults(WorkName(), StyleWork.Boxes, StyleWork.Window, false);
  }
  PriceScreen.Loaded = true;
  PriceScreen.Changed = false;
}

// One command of the grid editor; false when the screen ends.
bool ActOnCommand(uint8_t code) {
  // Some commands end the screen by giving false; the rest return to the grid. One that sets
  // neither Flags nor Loaded goes back to the grid as it stands on screen.
  switch (code) {
    case CmdIndexRecord:
      EditStyleIndexRec();
      break;
    case CmdPriceOne:
      PriceOneSize();
      PriceScreen.Flags = GridRedraw;
      break;
    case CmdOtherSystem:
      // Saved first, because EnterSystem may change the window that the list is filed under. When
      // the operator cancels, Loaded stays true and the same grid is simply drawn again.
      SavePriceGridIfChanged();
      EnterSystem(WorkName(), StyleWork.Boxes, StyleWork.Window);
      if (Keyboard.CommandCode == CmdAccept) {
        PriceScreen.Loaded = false;
        PriceScreen.SetupNeeded = true;
      }
      PriceScreen.Flags = GridRedraw;
      break;
    case CmdOtherList:
      SavePriceGridIfChanged();
      SelectPriceList();
      PriceScreen.Flags = GridRedraw;
      break;
    case CmdClearMarks:
      ClearHandEnteredMarks(StyleWork.Grid);
      PriceScreen.Flags = GridRedraw;
      PriceScreen.Changed = true;
      break;
    case CmdAdjust:
      if (AdjustPrices()) PriceScreen.Flags = GridRedraw;
      break;
    case CmdParameters:
      if (EditGridParameters()) {
        // The cursor and scroll position belonged to the former sizes.
        ResetGridView(StyleWork.Grid);
        PriceScreen.Flags = GridRedraw;
        PriceScreen.Changed = true;
      }
      break;
    case CmdToStyleDesign:
      SavePriceGridIfChanged();
      StyleWork.ToStyleDesign = true;
      return false;
    case CmdDiscard:
      // With nothing to lose the screen ends without a question. Otherwise the operator must
      // accept; any other answer returns to the grid with Changed still set.
      if (!PriceScreen.Changed) return false;
      ShowMessageBox(LeaveUnsavedDialog);
      if (Keyboard.CommandCode == CmdAccept) {
        PriceScreen.Loaded = false;
        PriceScreen.Changed = false;
        return false;
      }
      break;
    case CmdPicture:
      ShowStylePicture();
      PriceScreen.Flags = GridRedraw;
      break;
    case CmdDeleteList:
      if (DeletePriceList()) return false;
      break;
    case CmdPrintPage:
      if (PrintStylePage()) {
        // The catalogue entry was given StyleWork.Window, so the window is set up again before the
        // grid is next used.
        PriceScreen.SetupNeeded = true;
        PriceScreen.Flags = GridRedraw;
      }
      break;
    case CmdEscape:
      SavePriceGridIfChanged();
      return false;
    default:
      break;
  }
  return true;
}

// Tested before the loop and after each command that keeps the screen open, so cancelling the
// choice of a system for a window that has none suitable ends the screen.
bool SystemChosen() {
  return StyleWork.Window.SystemChoice != 0 && SystemSuitsDesign(WorkName(), StyleWork.Boxes, StyleWork.Window);
}

}  // namespace

// The results are the field numbers of dialog 51, or 0 when all is well. A last size below the
// first is reported at the first: 900 to 600 wide gives 1, while 600 to 60000 gives 2. The steps
// are looked at only after the sizes, and must be above 0 for the sizes to advance.
int CheckGridParameters(const GridParameters& p) {
  if (p.FirstWidth <= 0 || p.FirstWidth > SizeLimit || p.LastWidth < p.FirstWidth) return 1;
  if (p.LastWidth > SizeLimit) return 2;
  if (p.FirstHeight <= 0 || p.FirstHeight > SizeLimit || p.LastHeight < p.FirstHeight) return 4;
  if (p.LastHeight > SizeLimit) return 5;
  if (p.WidthStep <= 0) return 3;
  if (p.HeightStep <= 0) return 6;
  return 0;
}

int TooManyGridSizes(const GridParameters& p) {
  if (CountGridSizes(p.FirstWidth, p.LastWidth, p.WidthStep) > PriceGridMaxSizes) return 1;
  if (CountGridSizes(p.FirstHeight, p.LastHeight, p.HeightStep) > PriceGridMaxSizes) return 4;
  return 0;
}

// Fills the headers and prices from the grid's size parameters; the first cell index is the width,
// the second the height. The parameters must have passed CheckGridParameters and TooManyGridSizes,
// because the counts are stored as the grid's size and AdjustGridPrices walks the cells up to that
// size.
void CalculatePriceGrid(const BoxList& design, WindowSpec& window, PriceGrid& grid, bool& warned) {
  SetMouseShape(MouseBusy);
  warned = false;
  // The old size is needed before it is overwritten below: marks outside it are leftovers and are
  // cleared, so that cells gained by a larger grid do not start as hand-entered. Marks inside it
  // are kept.
  const int oldRows = grid.LastRow, oldColumns = grid.LastColumn;
  for (int r = 0; r < PriceGridCells; ++r)
    for (int c = 0; c < PriceGridCells; ++c)
      if (r > oldRows || c > oldColumns) grid.Cells[r][c].HandEntered = false;
  const int32_t heights = CountGridSizes(grid.FirstHeight, grid.LastHeight, grid.HeightStep);
  const int32_t widths = CountGridSizes(grid.FirstWidth, grid.LastWidth, grid.WidthStep);
  const bool fromGrid = window.PriceFromGrid != 0;
  for (int c = 1; c <= heights && c <= PriceGridMaxSizes; ++c) {
    // With a first height of 600 and a step of 150, column 3 is 600 + 2 * 150 = 900.
    const int32_t height = grid.FirstHeight + (c - 1) * grid.HeightStep;
    grid.Cells[0][c].Value = height;
    for (int r = 1; r <= widths && r <= PriceGridMaxSizes; ++r) {
      const int32_t width = grid.FirstWidth + (r - 1) * grid.WidthStep;
      double price = 0;
      // For a window priced from the grid the first test settles it and nothing is calculated: the
      // cells get their sizes and prices of 0. Otherwise a 0 marks a size whose calculation
      // failed.
      bool failed = fromGrid || !PriceAtSize(design, window, width, height, price, warned);
      // A price no cell can hold fails its cell as a failed calculation does.
      if (!failed && !PriceFitsGrid(price)) failed = true;
      PriceCell& cell = grid.Cells[r][c];
      cell.AlternativeGlass = false;
      cell.Highlight = false;
      cell.Value = failed ? 0 : price;
    }
  }
  grid.LastRow = static_cast<int16_t>(widths);
  grid.LastColumn = static_cast<int16_t>(heights);
  for (int r = 1; r <= widths && r <= PriceGridMaxSizes; ++r)
    grid.Cells[r][0].Value = grid.FirstWidth + (r - 1) * grid.WidthStep;
  EndCalculation();
}

// Works on a copy and replaces the grid only when all the new prices fit; the first that does not
// leaves the grid exactly as it was.
bool AdjustGridPrices(PriceGrid& grid, const std::array<double, 4>& adjustments, bool highlightedOnly) {
  const auto [added, subtracted, percentAdded, percentOff] = adjustments;
  PriceGrid adjusted = grid;
  for (int r = 1; r <= grid.LastRow; ++r)
    for (int c = 1; c <= grid.LastColumn; ++c) {
      PriceCell& cell = adjusted.Cells[r][c];
      if (highlightedOnly && !cell.Highlight) continue;
      // The fixed amounts come first, then the two percentages one upon the other. A price of 200
      // with 10 added, 0 subtracted, 10 percent added and 5 percent off gives 210 * 110 * 95 /
      // 10000 = 219.45. A price of 0 is adjusted like any other, here to 10.45.
      cell.Value = (cell.Value + added - subtracted) * (100 + percentAdded) * (100 - percentOff) / 10000;
      if (!PriceFitsGrid(cell.Value)) return false;
      cell.HandEntered = true;
    }
  grid = adjusted;
  return true;
}

void PriceListCreate() {
  PriceScreen = PriceListScreenState{};
  BlankSideButtons();
  DrawScreenFrame("CREATE PRICE LIST");
  SetWorkView();
  OpenTextWindow(PriceScreen.Window, 0, 0, -1, -1, 0, 1, true, false);
  ShowKeyBar(PriceListKeyBar);
  if (!WaitForDesignGuard()) {
    CloseTextWindow(PriceScreen.Window, 0, true, false);
    return;
  }
  const std::string name = WorkName();
  BoxList design;
  // The tests stop at the first that fails, so an empty name or a missing style is never locked.
  // LockStyle gives true when the style is held elsewhere.
  bool haveStyle = !name.empty() && StyleExists(name) && !LockStyle(name) && ReadStyleDesign(name, design);
  if (haveStyle) {
    TakeWorkDesign(design);
    PriceScreen.SetupNeeded = true;
  } else {
    // A style held by another station is not offered again: a name typed
    // is checked for its lock unless it is the one given.
    SessionVars.Settings.WorkStyleName = "";
    haveStyle = SelectPriceList();
    // Giving up puts the former work style name back, as it was blanked only for the selection.
    if (!haveStyle) SessionVars.Settings.WorkStyleName = name;
  }
  if (haveStyle && !SystemChosen()) {
    EnterSystem(WorkName(), StyleWork.Boxes, StyleWork.Window);
    if (Keyboard.CommandCode == CmdAccept) PriceScreen.SetupNeeded = true;
  }
  bool running = haveStyle && SystemChosen();
  while (running) {
    // The order of these steps matters: the defaults go into the window before it is set up in its
    // system, and the list is loaded last, for the finished window.
    if (!PriceScreen.Loaded) SetStyleDefaults(WorkName(), StyleWork.Boxes, StyleWork.Window, false);
    if (PriceScreen.SetupNeeded) {
      SetUpWorkWindow();
      PriceScreen.SetupNeeded = false;
    }
    if (!PriceScreen.Loaded) LoadPriceGrid();
    bool typed = false;
    const uint8_t code = EditPriceGrid(PriceScreen.Window, StyleWork.Grid, GetStyleTitle(WorkName(), StyleWork.Window),
                                       "HEIGHT mm", "WIDTH mm", PriceScreen.Flags, typed);
    // Cleared before the command is carried out, since ActOnCommand sets the flags for the next
    // pass.
    PriceScreen.Flags = 0;
    // Only ever adds to Changed: a pass without typing must not hide an earlier adjustment that is
    // still unsaved.
    if (typed) PriceScreen.Changed = true;
    running = ActOnCommand(code) && SystemChosen();
  }
  CloseTextWindow(PriceScreen.Window, 0, true, false);
  LeaveActivity(ActivityStyleDesign);
  // WorkName is the style held now; SelectPriceList has already released any earlier one.
  if (haveStyle) UnlockStyle(WorkName());
}

}  // namespace kelvor
