#pragma once
// The save of the design being edited, under the shared resource of its
// kind, and the question for another name when its name has been taken
// since the design was begun.
#include <cstdint>

namespace kelvor {

// Only when the design has changed: takes the kind's shared resource (10
// house, 11 conservatory, 12 bay) for the time of the write and saves the
// current structure by design mode (the design library in library modes,
// the job store from DesignRef otherwise; model/design_selection.h). A
// library save clears the changed flag; a save clears the new-design flag.
// When a new design's name has been stored by another station meanwhile,
// dialog 65 asks for another name (one stored already gives message box 63
// and the dialog again) and the save is tried again under it; escape there
// saves nothing. A save the design model refuses is shown and saves
// nothing; the flags stay set. True when the design was written, or had
// not changed.
bool SaveDesignUnderLock(int32_t& designRef);

}  // namespace kelvor
