/*
 * Defines the single editor state object that the plan editor's parts share.
 */
#include "editors/design/plan_editor_state.h"

namespace kelvor {

PlanEditorState PlanEditor;

}  // namespace kelvor
