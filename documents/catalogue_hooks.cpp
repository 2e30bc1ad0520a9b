#include "documents/catalogue_hooks.h"

#include "drivers/output_channel.h"
#include "shell/main_menu.h"

namespace kelvor {

namespace {

// The parts of a page say so on the page: they are printed while the
// printing notice is up, over which no box can open.
const CatalogueHooksState StandIns = {
    [] { OutLine("CATALOGUE HEADER: not built yet."); },
    [] { OutLine("CATALOGUE FOOTER: not built yet."); },
    [](BoxList&, const std::string&, const WindowSpec&, int&, bool&) { OutLine("CATALOGUE ENTRY: not built yet."); },
    [](const PickList&, const PickList&) { ShowNotBuiltBox("STYLE CATALOGUE"); },
};

}  // namespace

CatalogueHooksState CatalogueHooks = StandIns;

void InitCatalogueHooks() { CatalogueHooks = StandIns; }

}  // namespace kelvor
