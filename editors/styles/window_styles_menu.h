#pragma once
// The window-styles menu (menu 202) of the main menu's first entry: style
// design with the frame design of a new style, price-list creation, the
// catalogue's choices and the deletion of styles; and the saving of the
// work style under its name or a new one.
#include <string>

namespace kelvor {

// The main-menu entry: menu 202 until Esc, the screens handing the work
// style to each other without going back to the menu. Returns false.
bool WindowStylesMenu();

// "STYLE DESIGN" on the work style; returns when the operator leaves it or
// hands the style over to price-list creation (StyleWork.ToPriceList).
void StyleDesign();

// "FRAME DESIGN": the frame of a new style raised, raked and flattened with
// the frame tools until F10 or Esc.
void FrameDesign();

// Stores the work design under Name when Changed (its heights scaled up by
// the screen's aspect), under resource 9. A new style whose name is stored
// already, also by another station meanwhile, is asked another name
// (dialog 65, a stored one refused with 63). Name, IsNew and Changed follow
// what was stored; false when nothing was (Esc, or the style held by
// another station).
bool SaveStyleAs(std::string& name, bool& isNew, bool& changed);

}  // namespace kelvor
