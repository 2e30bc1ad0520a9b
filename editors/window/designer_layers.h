#pragma once
// What the window designer draws around the module being edited: the
// dimension marker of the form row's box, the info line, the side's
// windows in elevation with the current module's arrow, the plan with the
// side arrow, and the side bars of its three edit modes. Each layer is
// shown or erased once: showing a layer that is drawn does nothing, and so
// does erasing one that is not.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// The marker of box N of Category ('1' its width, '0' its height) on a box
// list in screen units, drawn in the ink (Show) or the paper, the mouse
// hidden. Other categories, or no such box: nothing.
void MarkBarDimension(BoxList& list, char category, int32_t n, bool show);
// One marker at a time on the current module, in edit mode 0 and for a box
// row (N above 0) only.
void ShowBarDimension(char category, int32_t n);
void HideBarDimension();

void ShowInfoLine();
void HideInfoLine();
void ShowDesignerElevation();
void HideDesignerElevation();
void ShowModuleArrow();
void HideModuleArrow();
void ShowDesignerPlan();
void HideDesignerPlan();
void ShowDesignerSideArrow();
void HideDesignerSideArrow();

// The side bars: the components of edit mode 0, the tools of edit modes 1
// and 2; each redraws the screen frame with the designer's title.
void ShowComponentBar();
void ShowToolBar1();
void ShowToolBar2();

}  // namespace kelvor
