#pragma once
// The default window of a new module, the reset of a design's glazing and
// members, the opener tests on which the packer and opening rules build, and
// the cleared style index record.
#include "model/structures.h"

namespace kelvor {

// Frees the list and makes it one box: left and top at 0.3, right and bottom
// at 0.7 of the design canvas, a fixed pane whose four sides lie on the
// window's outline (not on a frame of its own) with frame side kinds, a level
// head and its glazing reset.
void NewDefaultWindow(BoxList& list);

// The box's glass unit, its six unit details and its glass choice := 1 (the
// first entries), and its unit chosen by size again (glazed flag set); for
// one box or every box of a list.
void ResetBoxGlazing(WindowBox& box);
void ResetWindowGlazing(BoxList& list);

// Some box has an opener code of 10, 11, 14, 15, 18 or 19.
bool HasOpenerInSetA(const BoxList& list);
// Some box (with TopOnly, some box on the window's top outline) has an
// opener code of 7, 8, 9, 12, 13 or 17.
bool HasOpenerInSetB(const BoxList& list, bool topOnly);

// The descriptor's opening flag from the boxes: with the opening rule of the
// descriptor's window system set, no opener of set A; without it, some
// opener of set B. The ByType form takes the rule of the current
// structure's type.
void SetDesignOpenerFlag(const BoxList& list, WindowSpec& descriptor);
void SetDesignOpenerFlagByType(const BoxList& list, WindowSpec& descriptor);

// Members assigned without consulting the window system, the boxes
// numbered, and box marks 0 and 2 cleared.
void ResetWindowDesign(BoxList& list, const WindowSpec& descriptor);

// A design read back from a file made ready again: ResetWindowDesign, then
// the quick set-up of every box with its glazing (model/quick_setup.h); a
// glazing the setup cannot give is fatal "Setup Error in
// DoExistingWindowSetups".
void DoExistingWindowSetups(BoxList& list, WindowSpec& descriptor);

// Not present, every limit and the value 0, the yes/no flag set.
void InitStyleIndexRec(StyleIndexRecord& record);

}  // namespace kelvor
