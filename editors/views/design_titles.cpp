#include "editors/views/design_titles.h"

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "model/design_selection.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

std::string DesignTitleText(const std::string& name, int32_t type, bool pad) {
  const std::string shown = name.substr(0, 12);
  return (pad ? PadRight(shown, 12) : shown) + " " + PickItemText(SetupTables.Names.ConsSystems, type, "");
}

void InitPlanView() { DesignSelection.DesignName = ""; }

}  // namespace kelvor
