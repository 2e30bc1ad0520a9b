#pragma once
// PIVOT DETAILS, CONNECTING PIECE SETUP, LOCK TYPE SETUPS and LOCK AND
// FURNITURE TITLES, items 4, 3, 11 and 12 of the window components menu.
// A pivot is a group of records of one name, each a formula over a range of
// angles; F1 of PIVOT DETAILS evaluates the group at an angle the operator
// gives. Connecting pieces are the parts between the modules of a plan
// side, lock types a plain list of texts, and a lock and furniture title
// pairs a finish with a lock type.
#include <cstdint>

#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int16_t PivotForm = 179;
constexpr int16_t PivotKeyBarInstall = 340;
constexpr int16_t PivotKeyBar = 341;
constexpr int16_t PivotKindList = 233;  // item n names formula kind n
constexpr int16_t PivotTestDialog = 208;
constexpr int16_t PivotResultBox = 209;
constexpr int16_t PivotResultText = 713;  // "#" takes the value
constexpr int PivotSlot = 25;
constexpr int ConnectingPieceSlot = 27;
constexpr int LockTypeSlot = 29;
constexpr int FurnitureTitleSlot = 31;

// The menu items; the result is ignored.
bool PivotSetups();
bool ConnectingPieceSetups();
bool LockTypeSetups();
bool FurnitureTitleSetups();

// F1 of PIVOT DETAILS: the angle and the three further values asked in
// dialog 208 (kept in the working settings from one test to the next), the
// pivot groups linked again, and the value of the shown record's group at
// that angle shown in box 209 with one decimal. Nothing after Cancel.
int16_t TestPivot(SetupScreenRec& rec);

// The unit initialisation: the pivot test's values cleared.
void InitPivotSetups();

}  // namespace kelvor
