#pragma once
// What the window-styles screens ask of the style catalogue: its page
// header and footer, one style's boxed entry on a page, and the catalogue
// printed from the two style lists with the choices of the catalogue
// dialog. The catalogue fills these in; until it does, each says that it
// is not built yet: the catalogue in a message box, the parts of a page in
// a line printed on the page.
#include <string>

#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

struct CatalogueHooksState {
  void (*Header)();
  void (*Footer)();
  // One style's entry; Line is the page line it reached, Problem set when
  // the entry could not be printed whole.
  void (*StyleEntry)(BoxList& design, const std::string& name, const WindowSpec& window, int& line, bool& problem);
  // The catalogue: StyleList the styles of its style list, PriceList those
  // of its price list (each a list of ListStyles).
  void (*PrintStyleCatalogue)(const PickList& styleList, const PickList& priceList);
};
extern CatalogueHooksState CatalogueHooks;

// Every hook back to its stand-in.
void InitCatalogueHooks();

}  // namespace kelvor
