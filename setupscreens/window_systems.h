#pragma once
// WINDOW SYSTEM SETUPS, item 2 of the system setups menu: the window systems
// (the maker's product lines of windows). The main screen holds a system's
// names, head permissions, place in the choice list, style mask, profile
// chain and six item-link lists; F3 opens its thirteen pages, each a
// settings screen over the same record: labour, industry standards,
// extrusions and sills, four sets of sash descriptions, the outer-frame
// hinge kit, beads and gaskets, glass, cut kinds, construction and other
// details.
#include <cstdint>

#include "setupdata/setup_records.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

// The sash set (1 to 4) of the SASH DESCRIPTIONS page being shown.
struct WindowSystemScreensState {
  int16_t SashSetNo = 1;
};
extern WindowSystemScreensState WindowSystemScreens;

// The screen routine (menu 224, item 2).
bool WindowSystemSetups();
// F3: the page menu of the system shown.
int16_t WindowSystemPages(SetupScreenRec& rec);

// The pages, the operations of the page menu.
bool SystemLabourPage();
bool IndustryStandardsPage();
bool SystemExtrusionsPage();
bool SashDescriptionsPage1();
bool SashDescriptionsPage2();
bool SashDescriptionsPage3();
bool SashDescriptionsPage4();
bool HingeGroupPage();
bool GasketBeadDetailsPage();
bool SystemGlassPage();
bool CutDetailsPage();
bool MiscConstructionPage();
bool OtherDetailsPage();
// The SASH DESCRIPTIONS page of set SashSetNo.
void SashDescriptionsPage();

// A new window system's fields beyond the main form: the defaults of every
// page.
void InitWindowSystem(SetupRecord& rec);

}  // namespace kelvor
