/*
 * Holds the changed flag the design editors share, which the model sets through its hook.
 */
#include "editors/design/editor_state.h"

#include "model/editor_hooks.h"

namespace kelvor {

EditorSharedState EditorShared;

void InitEditorShared() {
  EditorShared = EditorSharedState{};
  EditorHooks.MarkDesignChanged = [] { EditorShared.Changed = 1; };
}

}  // namespace kelvor
