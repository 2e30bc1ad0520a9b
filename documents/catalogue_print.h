#pragma once
// The style catalogue (report kind 1) printed for the styles chosen in the
// window styles screens, and the entry of one style that the price-list
// screens print on a page of its own.
#include <string>

#include "editors/styles/price_grid.h"
#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// One style's boxed entry from the page's line on: its title (style,
// window system, glazing) centred and underlined, its elevation (Design
// drawn on the screen's drawing page) and the price table of Grid. The
// measuring pass (Printing false) only counts the lines; Failed when the
// picture cannot be printed.
void CatalogueStyleEntry(BoxList& design, const std::string& name, const WindowSpec& window, const PriceGrid& grid,
                         int style, bool printing, bool& failed);

// The catalogue on the report printer, as many copies as the catalogue
// settings ask: the front text pages; with include designs on, the
// pictures of the stored Designs, a boxed area for each group of them;
// an entry for every style of Styles and every window-system variant
// marked for the catalogue that has a price list, two a page; then the
// back text pages. Message box 246 when
// the printer cannot start, 62 when a picture could not be printed. The
// command code is cleared at the end.
void PrintStyleCatalogue(const PickList& designs, const PickList& styles);

// The catalogue settings' defaults: no texts, one copy, include designs
// on, box lines on.
void InitCatalogue();

// The window styles screens' catalogue hooks given the real routines.
void UseStyleCatalogue();

}  // namespace kelvor
