#pragma once
// The roof-system records that a save of the setup file writes while
// structures hold answers. A question script's answers change the roof
// system's record in the setup tables in place for as long as the structure
// lives, and the structure keeps a copy of the record as it was. The setup
// file must get the records as the maker set them up, never one job's
// answers: for the time of a save, every roof system of which a structure
// holds a copy has that copy back in the table. A structure freed under
// TQDEBUG bit 3 leaves its answers in the table; its copy is kept here for
// the saves, so that no debug switch changes what is saved.
#include <cstdint>

#include "setupdata/setup_records.h"

namespace kelvor {

// Keeps Original as roof system N's own record for the saves to come.
void KeepRoofSystemOriginal(int32_t n, const SetupRecord& original);

// The setup save's hooks: before the file is written every roof system
// with a copy gets it back, the records in force set aside; afterwards they
// are put back.
bool PutOriginalRoofSystems();
bool PutAnsweredRoofSystems();

// Forgets the kept records and installs the two hooks.
void RoofSystemSavesInit();

}  // namespace kelvor
