#pragma once
// The plan editor of one house wall, conservatory or bay: the design
// chosen or loaded, its plan, the current side's elevation and the field
// list, edited field by field and with the side-button tools; priced,
// checked and saved into the design library or the job store under the
// lock of its kind when it is left with changes.
#include <cstdint>

namespace kelvor {

// The caller sets the design mode and name and clears the loaded and
// changed flags. The order item's four fields come by reference. Answers
// how the editor was left: 10 without saving, 11 saved, 12 delete the
// item, 25 nothing was chosen. A save returns Quantity, and PriceFixed 0
// with the calculated total rounded up to a whole number when no price
// was entered, else PriceFixed 1 with the entered price; otherwise the
// outputs are left as they were.
uint8_t DesignEditor(int32_t& quantity, uint8_t& priceFixed, double& price, int32_t& designRef);

// The frame of the editor: the side buttons of the mode, the title and
// the key bar.
void DrawDesignEditorFrame();

// The part F2 prices is the side junctions.
void InitDesignEditor();

}  // namespace kelvor
