#pragma once
// What the window-styles menu's screens share while the menu entry runs:
// the work style (its name is the working settings' work style name), its
// design, its window descriptor, its price grid and style index record, the
// hand-overs between style design and price-list creation, and the guards
// that keep those screens apart from catalogue printing and style deletion
// at the other stations.
#include <cstdint>

#include "editors/styles/price_grid.h"
#include "model/structures.h"

namespace kelvor {

// The multi-user activities of the styles menu.
constexpr int ActivityStyleDesign = 2;  // style design or price-list creation
constexpr int ActivityCatalogue = 3;    // catalogue printing
// The resources: 8 while styles are deleted, 9 while a style is saved.
constexpr int ResourceStyleDeletion = 8;
constexpr int ResourceStyleSave = 9;

// The box waited behind while a guard does not pass.
constexpr int16_t StyleGuardWaitBox = 241;

struct StyleWorkState {
  BoxList Boxes;           // the work design, in drawing units
  WindowSpec Window;       // a system choice of 0: no window system chosen yet
  PriceGrid Grid;
  StyleIndexRecord Index;
  bool MeasureLeft = false;  // the window tools left a measure on the screen
  int LastMenuItem = 1;
  int ToolSet = 0;  // of the style-design screen: 0 the bar tools, 1 the opener tools
  bool ToPriceList = false;    // style design hands the work style over to price-list creation
  bool ToStyleDesign = false;  // and back
};
extern StyleWorkState StyleWork;

// The design guard of style design and price-list creation: this station
// enters activity 2, which holds while no station prints the catalogue and
// no station deletes styles. Waits behind box 241; false when the operator
// escaped (the activity is not held then).
bool WaitForDesignGuard();
// The catalogue guard: activity 3, while no station is in activity 2 and
// none deletes styles.
bool WaitForCatalogueGuard();
// The deletion guard: resource 8 held by this station, while no station is
// in activity 2 or 3.
bool WaitForDeletionGuard();

// The design in millimetres for price-list creation: a copy of Boxes with
// its heights scaled down by the screen's aspect factor and sized at 600
// mm a pane.
void TakeWorkDesign(const BoxList& boxes);

// Start-up: menu item 1, the bar tools, no price adjustments, no window
// system chosen.
void InitStyleMenu();

}  // namespace kelvor
