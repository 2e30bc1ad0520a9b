#include "ui/menus.h"

#include "foundation/pick_lists.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

MenuUnitState Menus;

namespace {

constexpr char CentreMark = '\x03';

// Counts a running menu for as long as its RunMenu runs, however it ends.
struct MenuLevel {
  MenuLevel() { ++Menus.Depth; }
  ~MenuLevel() {
    --Menus.Depth;
    // The flag closes the menu whose operation set it, not the menus below.
    Menus.LeaveThisMenu = false;
  }
  MenuLevel(const MenuLevel&) = delete;
  MenuLevel& operator=(const MenuLevel&) = delete;
};

// The frame title of a menu: centred.
std::string FrameTitle(const std::string& title) {
  if (!title.empty() && title[0] == CentreMark) return title;
  return CentreMark + title;
}

// Shows the menu until the operator accepts an item, or escapes where that
// counts (below the main menu); an empty menu offers nothing and ends as
// escape at any depth. The window stays up between showings.
void PickMenuItem(const std::string& title, PickList& list, int16_t& choice) {
  const std::string bottomLine = Menus.Depth == 1 ? Menus.MainBottomLine : "";
  int32_t current = choice;
  uint16_t flags = PickPaintFirst;
  for (;;) {
    std::string result;
    ShowMenuList(result, FrameTitle(title), bottomLine, "", list, current, flags);
    flags = 0;
    uint8_t code = Keyboard.CommandCode;
    if (code == CmdAccept) break;
    if (code == CmdEscape && (Menus.Depth > 1 || list.Nodes.empty())) break;
  }
  choice = static_cast<int16_t>(current);
  CloseMenuList();
}

}  // namespace

void RunMenu(const std::string& title, int16_t menuRes, MenuOpsTable ops, int16_t& choice) {
  MenuLevel level;
  Menus.LeaveThisMenu = false;
  for (;;) {
    ResourceItem item = LoadResource(menuRes);
    PickList list = std::move(item.TextList);
    std::string menuTitle = title;
    if (menuTitle.empty() && !list.Nodes.empty()) {
      menuTitle = PickItemText(list, 1, "");
      DeleteListNode(1, list);
    }
    PickMenuItem(menuTitle, list, choice);
    FreePickList(list);
    if (Keyboard.CommandCode == CmdAccept) {
      // An item past the caller's table, or an empty entry, does nothing.
      if (choice >= 1 && static_cast<std::size_t>(choice) <= ops.size() && ops[choice - 1]) ops[choice - 1]();
      Keyboard.CommandCode = CmdNone;
    }
    if (Keyboard.CommandCode == CmdEscape || Menus.LeaveAll || Menus.LeaveThisMenu) break;
  }
}

bool LeaveAllMenus() {
  Menus.LeaveAll = true;
  return false;
}

void InitMenuUnit() { Menus = MenuUnitState{}; }

}  // namespace kelvor
