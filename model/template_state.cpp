/*
 * Resets a template state in place, so one object can be reused.
 */
#include "model/template_state.h"

namespace kelvor {

void ClearTemplateState(TemplateState& state) {
  for (std::string& text : state.Texts) text.clear();
  state.Values.fill(0);
}

}  // namespace kelvor
