#include "documents/catalogue_hooks.h"

#include "shell/main_menu.h"

namespace kelvor {

namespace {

const CatalogueHooksState StandIns = {
    [] { ShowNotBuiltBox("CATALOGUE HEADER"); },
    [] { ShowNotBuiltBox("CATALOGUE FOOTER"); },
    [](BoxList&, const std::string&, const WindowSpec&, int&, bool&) { ShowNotBuiltBox("CATALOGUE ENTRY"); },
    [](const PickList&, const PickList&) { ShowNotBuiltBox("STYLE CATALOGUE"); },
};

}  // namespace

CatalogueHooksState CatalogueHooks = StandIns;

void InitCatalogueHooks() { CatalogueHooks = StandIns; }

}  // namespace kelvor
