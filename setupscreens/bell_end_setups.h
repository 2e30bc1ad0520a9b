#pragma once
// BELL-END SETUPS, item 1 of the roof components menu: the faceted ends of
// a conservatory roof. The main screen holds the bell-end as a whole (the
// facet counts and the range it suits, its rafter switches, values and
// items); F3 opens the pages of menu 650: the general page and, for each of
// the eleven rows 0 to 10, its limits, dimensions, pivots, cutting details
// and the hip and rafters of each side. Bell-ends of one name form a family
// that the roof calculation chooses among by the limits; they are linked in
// a ring when the screen is left.
#include <string>

#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int BellEndSlot = 71, BellEndPagesSlot = 78;
constexpr int BellEndLimitsSlot = 51, BellEndDimsSlot = 61, BellEndPivotsSlot = 53, BellEndCutsSlot = 55,
              BellEndRaftersSlot = 81, BellEndRaftersRow10Slot = 83;
// An upper facet count of 0: no upper limit, kept as this.
constexpr int NoCountLimit = 99;

bool BellEndSetups();
const SetupComponent& BellEndComponent();

// The description of bell-end SetupPageRecord: the title of its menus and
// pages.
std::string BellEndTitle();
// F3: menu 650 over the current record.
int16_t BellEndPagesMenu(SetupScreenRec& rec);
// F1 of the dimensions, pivots and cutting pages: after box 236 is
// accepted, the page's fields of the row shown (as last stored) are copied
// into every other row.
int16_t CopyBellEndRow(SetupScreenRec& rec);

// The pages, each over row Row (0 to 10) of bell-end SetupPageRecord; the
// rafters page shows side SetupPageSide.
bool BellEndGeneralPage();
void BellEndLimitsPage(int row);
void BellEndDimsPage(int row);
void BellEndPivotsPage(int row);
void BellEndCutsPage(int row);
void BellEndRaftersPage(int row);

}  // namespace kelvor
