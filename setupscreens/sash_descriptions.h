#pragma once
// SASH DESCRIPTION SETUPS, item 15 of the window components menu: the sash
// descriptions (opener details), each one kind of opening sash with its
// profile, allowances, furniture, hinges and stock items; F3 opens its page
// of beads and gaskets and its page of size ranges and cuts. The window
// systems name them for each group of opener codes.
#include <cstdint>

#include "setupdata/setup_records.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

// The screen routine.
bool SashDescriptionSetups();
// F3: the page menu of the sash description shown.
int16_t SashDescriptionPages(SetupScreenRec& rec);
// A new sash description's fields beyond the main form: ranges 0 to 99999,
// the second cut of the cut list for its five cuts, the first hinge needed.
void InitSashDescription(SetupRecord& rec);

}  // namespace kelvor
