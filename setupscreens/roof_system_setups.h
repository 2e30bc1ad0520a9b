#pragma once
// ROOF SYSTEM SETUPS, item 11 of the roof components menu: the roof systems
// of the setup, each the recipe for the roof of a conservatory, bay or
// house. The main screen names and classifies a roof system (its names, its
// question script and comments file, unit type, glass type, finish,
// over-hang and eaves pivot, and the items bought once a roof); F3 opens
// menu 248 of its fifteen pages (roof_system_pages.h, roof_system_sides.h).
//
// A new roof system starts with the defaults of InitRoofSystem and a
// question-script entry of its own; a roof system that a structure system
// names cannot be deleted. A change of the question-script or comments name
// has the setup read again after it is saved, so that the scripts are
// loaded anew.
#include <cstdint>
#include <string>

#include "setupdata/roof_systems.h"
#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int RoofSystemSlot = 48;
constexpr int RoofSystemPagesSlot = 50;  // the item of menu 248

// The screen routine: operation 11 of menu 241.
bool RoofSystemSetups();
// The component the screen runs.
const SetupComponent& RoofSystemComponent();

// F8: a roof system with the new-record defaults, its empty long name and
// its script entry. F11 (install mode): refused while a setup record names
// it; otherwise it goes with its script entry and the later systems'
// numbers follow.
int16_t NewRoofSystem(SetupScreenRec& rec);
int16_t DeleteRoofSystemKey(SetupScreenRec& rec);
// F3: the pages of the roof system shown.
int16_t RoofSystemPagesMenu(SetupScreenRec& rec);

// The long name of roof system SetupPageRecord: the title of its pages.
std::string RoofSystemTitle();

// Where item-link list N (1 to 65) of a roof system lies: the ridge's
// lists 1-24, the wall plate's 25-48, the splay's 49-60, the valley's
// 61-64, the roof's own 65.
constexpr int RoofSystemList(int n) { return RoofSystemRec::Lists + PointerBytes * (n - 1); }

// A page of roof system SetupPageRecord, titled with its long name.
constexpr SetupComponent RoofSystemPage(int16_t form, int16_t text, std::span<const ScreenLine> lines,
                                        std::span<const FieldPicker> pickers = {}) {
  return RecordPage(SetupList::RoofSystems, RoofSystemTitle, form, text, lines, pickers);
}

}  // namespace kelvor
