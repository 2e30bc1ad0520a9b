#pragma once
// The roof or the brick base of the current structure seen from above, as
// the works order, the packing list and the custom reports print it into a
// rectangle of a page: a fresh model of the roof (mode 0) or the base (mode
// 1), a parallel top view with hidden lines, the roof's bars (or the base's
// pieces) numbered and its panes lettered, the marked lines dimensioned,
// the texts stroked and the drawing printed on the raster printer, turned a
// quarter turn when it is taller than wide.
#include <cstdint>
#include <string>

#include "drawing/display_list.h"
#include "drivers/page_buffers.h"

namespace kelvor {

constexpr int PlanOfRoof = 0;
constexpr int PlanOfBase = 1;

// The drawing scale (model millimetres per paper millimetre, whole) at
// which the roof's segments, or for the base the plan sides, fit the
// rectangle of page fractions; the standard scales are not used. Empty
// (and 0) when the plan has no extent.
int16_t FitPlanScale(int mode, double left, double top, double right, double bottom, bool& empty);
// The text of label number N: its letters, or on a vertical entity the
// number itself.
std::string PlanLabelText(int32_t n, bool vertical);
// Every entity of a pen above 2 becomes the text of its label number (pen
// less 2) in pen 1, its box as many characters wide as the text at Scale
// times the setup's character width, centred where the label stood; a
// letter label's box is the setup's text height at Scale high, centred on
// its line.
void NumberPlanParts(DisplayList& list, int16_t scale);
// Steps of PartsListRoofPlan up to the annotated drawing: the model built at
// Scale, the top view with hidden lines into the main display list, its
// labels and dimensions. Out of memory frees what was built.
void BuildPartsListPlan(int mode, bool numbering, int16_t scale, bool& outOfMemory);
// The drawing's texts stroked, then printed into the rectangle: turned a
// quarter turn when it is taller than wide (RotatePlot on while it
// prints, then as it was).
void PrintPlanDrawing(DisplayListPtr& list, const PageBuffer* page, double left, double top, double right,
                      double bottom, bool& failed);
// The whole run; the page's lines print beside the plan. Nothing is left
// of the model or the drawing afterwards; OutOfMemory tells whether the
// plan could be made.
void PartsListRoofPlan(const PageBuffer* page, double left, double top, double right, double bottom, int mode,
                       bool numbering, bool& outOfMemory);

}  // namespace kelvor
