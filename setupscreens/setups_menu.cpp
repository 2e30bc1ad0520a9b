#include "setupscreens/setups_menu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/configuration.h"
#include "foundation/multi_user.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/bell_end_setups.h"
#include "setupscreens/brick_base_setup.h"
#include "setupscreens/company_setup.h"
#include "setupscreens/custom_reports_setup.h"
#include "setupscreens/device_setup.h"
#include "setupscreens/eaves_dentil_setups.h"
#include "setupscreens/extrusion_setups.h"
#include "setupscreens/flat_roofing_setups.h"
#include "setupscreens/gasket_sill_setups.h"
#include "setupscreens/glass_setups.h"
#include "setupscreens/gutter_setups.h"
#include "setupscreens/hinge_furniture_setups.h"
#include "setupscreens/hip_valley_rafter_setups.h"
#include "setupscreens/label_details_setup.h"
#include "setupscreens/optimisation_setup.h"
#include "setupscreens/paper_lengths_setup.h"
#include "setupscreens/pivot_setups.h"
#include "setupscreens/report_toggles_setup.h"
#include "setupscreens/prep_times_setup.h"
#include "setupscreens/ridge_wall_plate_setups.h"
#include "setupscreens/roof_light_setups.h"
#include "setupscreens/roof_system_setups.h"
#include "setupscreens/sash_descriptions.h"
#include "setupscreens/snap_plot_setup.h"
#include "setupscreens/stock_list_setups.h"
#include "setupscreens/stock_menu.h"
#include "setupscreens/structure_systems.h"
#include "setupscreens/users_setup.h"
#include "setupscreens/window_systems.h"
#include "shell/session_vars.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

namespace {

// TQDEBUG bit 3: leaving SETUPS neither asks nor saves.
constexpr uint16_t DebugNoSetupSave = 8;
// Users of this level and above have only the devices and users item.
constexpr int SetupsLevelLimit = 10;
// The message of a save that failed: "@" takes the I/O result.
constexpr int16_t SaveFailedText = 1099;

int16_t& MenuSlot(int slot) { return SessionVars.Settings.SetupScreenSlots[static_cast<std::size_t>(slot - 1)]; }

void RunSetupsSubmenu(int menu, int slot, MenuOpsTable ops) {
  RunMenu("", static_cast<int16_t>(menu), ops, MenuSlot(slot));
}

// Menu 209. Entries 1 to 9 do nothing for a user of level 10 or above.
void RunSetupsMenu() {
  std::array<MenuOp, 10> ops = {
      StockMenu,             // stock and supplier menu 659
      StockListSetups,       // STOCK LIST SETUPS
      StockGroupSetups,      // STOCK GROUP SETUPS
      GlassMenu,             // glass menu 218
      WindowComponentsMenu,  // window components menu 219
      SystemSetupsMenu,      // system setups menu 224
      BrickBaseSetup,        // BRICK WORK & BASE DETAILS
      ReportSetupsMenu,      // report and output setups menu 220
      CompanySetupsMenu,     // company setups menu 657
      DeviceAndUserSetupsMenu,
  };
  if (Users.Level >= SetupsLevelLimit) std::fill(ops.begin(), ops.end() - 1, NoHook);
  SetMouseShape(MouseBusy);
  RunMenu("", SetupsMenu, ops, MenuSlot(SetupsMenuSlot));
}

// The signed-on user's place in the users file as SETUPS found it: dropped
// changes read the file back, where a user deleted meanwhile is there again.
int32_t SignedOnAtEntry = 0;

// Frees what the screens need room for, and starts the run's flags clear.
void PrepareSetups() {
  SignedOnAtEntry = Users.Current;
  FreeIconCache();
  SetupScreens.SetupsChanged = false;
  SetupScreens.SetupTablesListed = false;
  SetupFile.SetupReloadNeeded = false;
}

// The setup tables back in their blocks, or the setup read again from its
// file, and the users read again from theirs, with dialog 132 up meanwhile.
void RebuildOrReread(bool reread) {
  ShowMessageBox(ReadingSetupBox);
  int box = Dialogs.Window;
  Users.List.clear();
  SetupTables2LL();
  if (reread) {
    FreeSetupTables();
    // The setup lock is this station's already: the shell's LoadSetup would
    // wait for it for ever.
    LoadSetupFile();
  } else {
    SetupTables2Block();
  }
  AfterSetupLoad();
  LoadUsers();
  CloseShownBox(box);
}

// Says that the save failed with I/O result Rc and that nothing was lost.
void ShowSaveFailed(int rc) {
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(SaveFailedText).DisplayLines);
  InsertDialogText(std::to_string(rc));
  ShowPreparedBox();
}

// Gives the setup lock back however SETUPS ends.
struct SetupLockHeld {
  SetupLockHeld() = default;
  SetupLockHeld(const SetupLockHeld&) = delete;
  SetupLockHeld& operator=(const SetupLockHeld&) = delete;
  ~SetupLockHeld() { UnlockResource(ResourceSetupArea); }
};

}  // namespace

bool IsSoleStation() {
  bool failed = true;
  TryLockResource(ResourceSetupArea, failed);
  if (failed) return false;
  if (CountStations() <= 1) return true;
  UnlockResource(ResourceSetupArea);
  return false;
}

bool SystemSetupsMenu() {
  static const std::array<MenuOp, 6> ops = {
      PrepTimesSetup,      // PREPARATION TIMES
      WindowSystemSetups,  // WINDOW SYSTEM SETUPS
      RoofComponentsMenu,  // roof components menu 241
      HouseSystemSetups,
      ConservatorySystemSetups,
      BaySystemSetups,
  };
  RunSetupsSubmenu(SystemSetupsMenuRes, SystemSetupsSlot, ops);
  return false;
}

bool RoofComponentsMenu() {
  static const std::array<MenuOp, 11> ops = {
      BellEndSetups,
      RidgeWallPlateSetups,
      HipSetups,
      ValleySetups,
      RafterSetups,
      EavesBeamSetups,
      DentilRailSetups,
      RoofLightSetups,
      GuttersMenu,
      FlatRoofSetups,
      RoofSystemSetups,
  };
  RunSetupsSubmenu(RoofComponentsMenuRes, RoofComponentsSlot, ops);
  return false;
}

bool WindowComponentsMenu() {
  static const std::array<MenuOp, 15> ops = {
      ReinforcingSetups,
      PackerSetups,
      ConnectingPieceSetups,
      PivotSetups,
      BayPoleSetups,
      SingleExtrusionSetups,
      CompoundExtrusionSetups,
      SillSetups,
      GasketSetups,
      BeadSetups,
      LockTypeSetups,
      FurnitureTitleSetups,
      FurnitureSetups,
      HingeSetups,
      SashDescriptionSetups,
  };
  RunSetupsSubmenu(WindowComponentsMenuRes, WindowComponentsSlot, ops);
  return false;
}

bool ReportSetupsMenu() {
  static const std::array<MenuOp, 14> ops = {
      OptimisationSetup,         // OPTIMISATION DETAILS
      WorksOrderTogglesSetup,    // WORKS ORDER TOGGLES
      CostReportTogglesSetup,    // COST REPORT TOGGLES
      PackingTogglesSetup,       // PACKING REPORT TOGGLES
      BatchDemandTogglesSetup,   // BATCH DEMAND REPORT TOGGLES
      GlassSummaryTogglesSetup,  // GLASS SUMMARY TOGGLES
      SnapPlotSetup,             // SNAP PLOT DETAILS
      TogglesSetup,              // TOGGLES
      GlassOrderSetup,           // GLASS ORDER DETAILS
      PaperLengthsSetup1,        // REPORT PAPER LENGTHS, first form
      PaperLengthsSetup2,        // REPORT PAPER LENGTHS, second form
      ProfileLabelSetup,         // PROFILE LABEL DETAILS
      GlassLabelSetup,           // GLASS LABEL DETAILS
      CustomReportsMenu,         // CUSTOM REPORTS menu 681
  };
  RunSetupsSubmenu(ReportSetupsMenuRes, ReportSetupsSlot, ops);
  return false;
}

bool CompanySetupsMenu() {
  static const std::array<MenuOp, 4> ops = {
      CompanyDetailsSetup,   // COMPANY DETAILS
      AccountsDetailsSetup,  // ACCOUNTS DETAILS
      MiscellaneousSetup,    // MISCELLANEOUS
      CustomFieldsMenu,      // CUSTOM FIELDS menu 689
  };
  RunSetupsSubmenu(CompanySetupsMenuRes, CompanySetupsSlot, ops);
  return false;
}

bool DeviceAndUserSetupsMenu() {
  static const std::array<MenuOp, 6> ops = {
      PrinterDetailsSetup,       // PRINTER DETAILS
      PlotterDetailsSetup,       // PLOTTER DETAILS
      ProfileLabelPrinterSetup,  // PROFILE LABEL PRINTER DETAILS
      GlassLabelPrinterSetup,    // GLASS LABEL PRINTER DETAILS
      ShellCommandSetup,         // SHELL TO DOS FILENAME
      UsersAndPasswords,         // USER\PASSWORD SETUPS (level 0), CHANGE PASSWORD (the others)
  };
  RunSetupsSubmenu(DeviceAndUserMenuRes, DeviceAndUserSlot, ops);
  return false;
}

bool LeaveSetups() {
  bool changed = SetupScreens.SetupsChanged;
  if ((Env.DebugBits & DebugNoSetupSave) || !changed) {
    // The tables may have been turned into lists for a delete that was
    // refused: the rest of the program reads blocks.
    if (SetupTables.TablesAreLists) SetupTables2Block();
    if (changed) AfterSetupLoad();
    return true;
  }
  ShowMessageBox(KeepChangesBox);
  bool keep = Keyboard.CommandCode == CmdAccept;
  if (keep) {
    ShowMessageBox(SavingSetupBox);
    int box = Dialogs.Window;
    int rc = TrySaveSetupFile();
    if (rc == 0) rc = TrySaveUsers();
    CloseShownBox(box);
    if (rc != 0) {
      ShowSaveFailed(rc);
      return false;
    }
  }
  if (!keep) Users.Current = SignedOnAtEntry;
  if (SetupScreens.SetupTablesListed || SetupFile.SetupReloadNeeded || !keep) {
    RebuildOrReread(!keep || SetupFile.SetupReloadNeeded || Env.LowMemoryMode);
  } else {
    // The kept changes stay in memory as they are; what the load derives
    // from them (the stock items' saved prices among it) is made again.
    AfterSetupLoad();
  }
  Keyboard.CommandCode = CmdNone;
  SetMouseShape(MouseArrow);
  return true;
}

void EnterSetups() {
  WaitForCondition(IsSoleStation, NoHook, SoleUseWaitBox);
  if (Keyboard.CommandCode == CmdEscape) {
    Keyboard.CommandCode = CmdNone;
    UnlockResource(ResourceSetupArea);
    return;
  }
  SetupLockHeld lock;
  PrepareSetups();
  do {
    RunSetupsMenu();
  } while (!LeaveSetups());
}

}  // namespace kelvor
