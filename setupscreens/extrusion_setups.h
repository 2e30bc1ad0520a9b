#pragma once
// SINGLE EXTRUSION SETUPS and COMPOUND EXTRUSION SETUPS, items 6 and 7 of
// the window components menu: two views of the one extrusion table. A
// single extrusion is one profile with its codes, finish, reinforcing and
// stock items, with a page of flags and a page of dimensions; a compound one
// is made of up to four single ones and has a page of flags. Each screen
// counts and numbers the records of its own kind only.
#include <cstdint>

#include "ui/setup_screen_engine.h"

namespace kelvor {

// The screen routines.
bool SingleExtrusionSetups();
bool CompoundExtrusionSetups();

// The table number of the M-th extrusion of the kind (single, or compound)
// in table order; 0 when there is none.
int32_t ExtrusionKindRecord(int32_t m, bool single);

// F3 of each screen: its page menu.
int16_t SingleExtrusionPages(SetupScreenRec& rec);
int16_t CompoundExtrusionPages(SetupScreenRec& rec);

}  // namespace kelvor
