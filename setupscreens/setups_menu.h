#pragma once
// SETUPS, entry 6 of the main menu: the maker's setup, the users and the
// output devices are edited from its menu tree. It waits until this is the
// only station signed on and holds the setup lock (shared resource 1) until
// it returns. On leaving, stored changes are kept or dropped: kept, the setup
// file (the old one kept as KVRUTILS.BAK) and the users file are saved and
// the tables turned back into blocks or read again; dropped, the setup and
// the users are read again from their files. A save that fails says so,
// changes nothing on disk and shows the setups menu again with the changes
// still held.
//
// Users of level 10 and above see the whole menu, but only its tenth item,
// the devices and users, does anything.
namespace kelvor {

// Menus of the tree and the SetupScreenSlots slot of each one's choice.
constexpr int SetupsMenu = 209, SetupsMenuSlot = 2;
constexpr int WindowComponentsMenuRes = 219, WindowComponentsSlot = 5;
constexpr int ReportSetupsMenuRes = 220, ReportSetupsSlot = 6;
constexpr int SystemSetupsMenuRes = 224, SystemSetupsSlot = 8;
constexpr int RoofComponentsMenuRes = 241, RoofComponentsSlot = 58;
constexpr int CompanySetupsMenuRes = 657, CompanySetupsSlot = 82;
constexpr int DeviceAndUserMenuRes = 677, DeviceAndUserSlot = 81;

// Message boxes and dialogs of SETUPS.
constexpr int SoleUseWaitBox = 238;   // waiting for the other stations to sign off
constexpr int KeepChangesBox = 131;   // keep the changes? Yes saves them
constexpr int ReadingSetupBox = 132;  // shown while the setup is read again
constexpr int SavingSetupBox = 133;   // shown while the setup and users are saved

// The main menu's SETUPS operation.
void EnterSetups();

// The test of the wait, made once a second: takes the setup lock and keeps it
// when this is the only station signed on (true); otherwise gives it back at
// once, so that no station is kept out while SETUPS waits.
bool IsSoleStation();

// The menu operations of the tree.
bool SystemSetupsMenu();
bool RoofComponentsMenu();
bool WindowComponentsMenu();
bool ReportSetupsMenu();
bool CompanySetupsMenu();
bool DeviceAndUserSetupsMenu();

// The closing road, when the setups menu is left: true when SETUPS may end,
// false when keeping the changes failed to save them (the menu is shown
// again with them held).
bool LeaveSetups();

}  // namespace kelvor
