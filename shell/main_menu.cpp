#include "shell/main_menu.h"

#include <array>
#include <string>

#include "editors/styles/window_styles_menu.h"
#include "foundation/configuration.h"
#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/setups_menu.h"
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

void ShowNotBuilt(int16_t menuRes, int16_t choice) {
  ResourceItem menu = LoadResource(menuRes);
  // Item 1 of a menu resource is its title.
  ShowNotBuiltBox(TrimLeading(PickItemText(menu.TextList, choice + 1, "")));
}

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

bool MainEntryNotBuilt() {
  ShowNotBuilt(MainMenuResource, MainMenu.MainChoice);
  return false;
}

bool JobsEntryNotBuilt() {
  ShowNotBuilt(JobsMenuResource, MainMenu.JobsChoice);
  return false;
}

const std::array<MenuOp, 3> JobsMenuOps = {JobsEntryNotBuilt, JobsEntryNotBuilt, JobsEntryNotBuilt};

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

bool SetupsEntry() {
  EnterSetups();
  return false;
}

const std::array<MenuOp, 8> MainMenuOps = {
    WindowStylesMenu,   // window styles and price lists
    MainEntryNotBuilt,  // bay design
    MainEntryNotBuilt,  // conservatory design
    MainEntryNotBuilt,  // house design
    RunJobsMenu,        // jobs, quotes and orders
    SetupsEntry,        // setups
    ChangeUserOrSetup,  // change of user or setup file
    LeaveAllMenus,      // leave the program
};

}  // namespace

void RunMainMenu() { RunMenu("", MainMenuResource, MainMenuOps, MainMenu.MainChoice); }

}  // namespace kelvor
