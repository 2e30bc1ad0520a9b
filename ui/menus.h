#pragma once
// Menus: every menu of the program is one call of RunMenu. The items come
// from a text list in the resource file, the operator picks one with the
// keyboard or the mouse in the menu pick list, and the chosen item's
// operation is called from a table the caller builds. Menus nest by calling
// RunMenu from inside an operation; a menu is shown again after each
// operation until the operator escapes or something asks to leave.
#include <cstdint>
#include <span>
#include <string>

namespace kelvor {

// One menu operation: no arguments, a Boolean the menu ignores. Entries a
// caller does not want active are NoHook.
using MenuOp = bool (*)();
// Entry i - 1 is the operation of menu item i (counted from 1, after the
// title item has been taken out).
using MenuOpsTable = std::span<const MenuOp>;

struct MenuUnitState {
  int16_t Depth = 0;           // menus running now
  bool LeaveAll = false;       // set by LeaveAllMenus, never cleared in a run
  bool LeaveThisMenu = false;  // cleared by each RunMenu, tested after each operation
  // The bottom line of the main menu (depth 1): the title screen's credits
  // line, given by the program shell; nested menus show an empty one.
  std::string MainBottomLine;
};
extern MenuUnitState Menus;

// Runs menu MenuRes until the operator escapes (only below the main menu:
// escape is ignored at depth 1), LeaveAllMenus is called, or an operation
// sets Menus.LeaveThisMenu. An empty Title takes item 1 of the list as the
// title. Choice is the item highlighted at the start and, on return, the
// last item picked. A choice with no entry in Ops does nothing.
void RunMenu(const std::string& title, int16_t menuRes, MenuOpsTable ops, int16_t& choice);

// The leave entry: every running menu ends, the main menu too. Returns false.
bool LeaveAllMenus();

// Depth 0, both flags false.
void InitMenuUnit();

}  // namespace kelvor
