#pragma once
// The main menu and the jobs menu. An entry whose part of the program is not
// built yet says so in a message box and returns to its menu; the other
// menus' unbuilt entries say so through the same box.
#include <cstdint>
#include <string>

namespace kelvor {

struct MainMenuState {
  int16_t MainChoice = 1;  // the item last picked, highlighted when the menu opens again
  int16_t JobsChoice = 1;
};
extern MainMenuState MainMenu;

// Runs the main menu until its leave entry.
void RunMainMenu();

// Says in a message box that a part of the program named Entry is not
// built yet ("Entry: not built yet.").
void ShowNotBuiltBox(const std::string& entry);

}  // namespace kelvor
