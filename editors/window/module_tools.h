#pragma once
// The window designer's operations on whole modules: the module details
// (F12), the number of modules on the side (F7), copying the current
// module's settings to the other modules (F11) and the step to the next
// module (F5).
#include "editors/window/designer_state.h"
#include "model/structures.h"

namespace kelvor {

// Dialog numbers of the module operations.
constexpr int ModuleDetailsDialog = 28;
constexpr int ModuleCountDialog = 108;
constexpr int CopyManyDialog = 111;  // several modules on the side
constexpr int CopyOneDialog = 112;   // one module on the side
// Message boxes of the copy: 113 the glazing, 114 the transom heights, 115
// the profiles and finishes of the current module's boxes differ or are
// missing; 137 a finish variant was not found.
constexpr int CopyGlazingDiffers = 113;
constexpr int CopyNoTransoms = 114;
constexpr int CopyFinishesDiffer = 115;
constexpr int FinishVariantMissing = 137;

void ModuleDetails(DesignerFlags& flags);
void SetModuleCount(DesignerFlags& flags);
void CopyToModules(DesignerFlags& flags);

// The bar tool on the clicked transom box of a raked window: the transom
// below it moves to line up under the head, at the frame's width measured
// along the rake below the head above the box's outer side (plus half the
// transom's width). Refused with the error beep on a window without a raked
// head, a box whose top is not on the outline, a level head, a rake that
// stands upright or a line above the window.
void AlignTransomToHead(DesignerFlags& flags);

// The current module of the side after the current one that has a window,
// on to the next side past a side's last module and from the last side back
// to the first. After a whole round without one (every module blank) the
// current module stays and the error beep sounds.
void NextModule();

// The transom lines of Other follow those of Current, measured up from the
// foot of the module: each box of Other's top row that is not yet moved as a
// row, its bottom a bar, is moved by (Other's height + module height - its
// bottom) - (Current's height + module height - the bottom of Current's
// first row). A move that cannot be made is left out.
void AlignTransomsToModule(const Module& current, Module& other);
// Other takes Current's frame, sill, sash, vertical, horizontal and bead
// finishes, its profiles becoming their variants in them. NotFound: a
// variant was missing (the profile stays as it was).
void CopyProfilesToModule(const Module& current, Module& other, bool& notFound);
// Every box of Other takes the glazing of Current's first box of its kind
// (opener or fixed pane), with its gaskets and beads set again.
void CopyGlazingToModule(const Module& current, Module& other, bool& notFound);

}  // namespace kelvor
