#pragma once
// The RIDGE, WALL-PLATE and SPLAY menus of a roof system (items 6 to 8 of
// its page menu 248): the ridge & wall-plate family, bell end and hips it
// uses there, the rafters of each position on its left and its right side,
// a few values, and the lists of stock items the calculation adds for that
// part of the roof. The side pages are opened for the left side by one menu
// entry and for the right by the next, and edit that side's element of
// every pair.
#include <string>

#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int RidgeMenuSlot = 67;
constexpr int WallPlateMenuSlot = 69;
constexpr int SplayMenuSlot = 71;

// Operations 6, 7 and 8 of menu 248: menus 654, 655 and 656.
bool RidgeMenu();
bool WallPlateMenu();
bool SplayMenu();

// The ridge & wall-plate families and the bell ends, each name once, with
// an empty item first.
void PickRidgeWallPlate(std::string& text, SetupScreenRec& rec);
void PickSplayBellEnd(std::string& text, SetupScreenRec& rec);

}  // namespace kelvor
