#include "shell/main_menu.h"

#include <array>
#include <string>

#include "editors/design/design_editor.h"
#include "editors/design/editor_state.h"
#include "editors/styles/window_styles_menu.h"
#include "foundation/configuration.h"
#include "jobs/customer_selection.h"
#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "jobs/batch_screen.h"
#include "jobs/invoice_run.h"
#include "model/design_selection.h"
#include "model/structure_lists.h"
#include "model/structures.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/setups_menu.h"
#include "shell/session_vars.h"
#include "shell/startup_data.h"
#include "shell/title_pictures.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

MainMenuState MainMenu;

void ShowNotBuiltBox(const std::string& entry) {
  FreeDisplayLines(Dialogs.TextLines);
  DisplayLine& line = GetNewLink(Dialogs.TextLines);
  // From column 2: the box gives one clear column after the text, this is
  // the one before it.
  line.Row = 1;
  line.Column = 2;
  line.Text = entry + ": not built yet.";
  ShowPreparedBox();
}

namespace {

constexpr int16_t MainMenuResource = 201;
constexpr int16_t JobsMenuResource = 203;

bool CustomerAndQuoteRecords() {
  CustomerAndJobRecords();
  Keyboard.CommandCode = CmdNone;
  return false;
}

bool BatchScreenEntry() {
  BatchScreen();
  Keyboard.CommandCode = CmdNone;
  return false;
}

bool InvoiceRunEntry() {
  InvoiceRun();
  Keyboard.CommandCode = CmdNone;
  return false;
}

const std::array<MenuOp, 3> JobsMenuOps = {CustomerAndQuoteRecords, BatchScreenEntry, InvoiceRunEntry};

// Users of level 40 and above have no jobs menu; the level is tested here, so
// that a later login through the change of user counts.
constexpr int JobsMenuLevelLimit = 40;

bool RunJobsMenu() {
  if (Users.Level >= JobsMenuLevelLimit) return false;
  RunMenu("", JobsMenuResource, JobsMenuOps, MainMenu.JobsChoice);
  return false;
}

// The second title picture until a key or a click, then the setup-file
// choice: another file picked is loaded, and the users file (which stays in
// the configured setup directory) read again, before the new login;
// otherwise a new login with the users in memory. A failed login ends the
// program.
bool ChangeUserOrSetup() {
  bool shown = true;
  ShowTiff("SECOND.TIF", "KELVOR", 0, shown);
  ShowBottomLine(Menus.MainBottomLine);
  ShowTitleRight(Env.VersionText);
  WaitClickOrKey();
  Mouse.Armed = false;
  SetWorkView();
  ClearTextWindow(Screen.WorkWindow, 0);
  bool chose = false;
  ChooseSetupFile(chose);
  bool picked = chose && Keyboard.CommandCode != CmdEscape;
  if (picked) {
    SetupTables2LL();
    FreeSetupTables();
    LoadSetup();
  }
  if (!Login(picked)) LeaveAllMenus();
  Keyboard.CommandCode = 0;
  return false;
}

// A design entry: the design editor of the design library on the design
// last used of the kind (working-settings line 69 houses, 40
// conservatories, 70 bays); the design left becomes the next one offered.
bool DesignEntry(uint8_t mode, CountedText<12>& last) {
  DesignSelection.DesignName = last;
  DesignSelection.StructureLoaded = 0;
  EditorShared.Changed = 0;
  StructureTable.DesignMode = mode;
  int32_t quantity = 0, designRef = 0;
  uint8_t priceFixed = 0;
  double price = 0;
  DesignEditor(quantity, priceFixed, price, designRef);
  FreeStructure();
  last = DesignSelection.DesignName;
  return false;
}

bool BayDesign() { return DesignEntry(8, SessionVars.Settings.LastBayStyleName); }
bool ConservatoryDesign() { return DesignEntry(5, SessionVars.Settings.LastConsStyleName); }
bool HouseDesign() { return DesignEntry(2, SessionVars.Settings.LastHouseStyleName); }

bool SetupsEntry() {
  EnterSetups();
  return false;
}

const std::array<MenuOp, 8> MainMenuOps = {
    WindowStylesMenu,   // window styles and price lists
    BayDesign,
    ConservatoryDesign,
    HouseDesign,
    RunJobsMenu,        // jobs, quotes and orders
    SetupsEntry,        // setups
    ChangeUserOrSetup,  // change of user or setup file
    LeaveAllMenus,      // leave the program
};

}  // namespace

void RunMainMenu() { RunMenu("", MainMenuResource, MainMenuOps, MainMenu.MainChoice); }

}  // namespace kelvor
