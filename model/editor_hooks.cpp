/*
 * Fills one global table of function pointers with handlers that do nothing, so callers need no
 * null test. The dialog handlers answer as a cancelled dialog does, and the query handlers report
 * no style and clear their output. InitEditorHooks copies the whole table back and drops installed
 * handlers, so it must run before units install theirs.
 */
#include "model/editor_hooks.h"

#include "model/default_window.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

void NoDesignChange() {}
void NoSideArrow(int32_t, int32_t, bool) {}
bool NoStyle(const std::string&) { return false; }
bool NoStyleDesign(const std::string&, BoxList& list) {
  FreeListNodes(list);
  return false;
}
void ClearedStyleIndexRec(const std::string&, const WindowSpec&, StyleIndexRecord& rec) { InitStyleIndexRec(rec); }
void NoStyleDefaults(const std::string&, const BoxList&, WindowSpec&) {}
void NoDesignName(std::string&) { Keyboard.CommandCode = CmdEscape; }
void NoStyleName(int, std::string&, const WindowSpec&, const PickList&, const std::string&, int, bool, bool) {
  Keyboard.CommandCode = CmdEscape;
}
void NoStyleChecks(BoxList&, WindowSpec&, StyleIndexRecord&, bool&) {}
void NoReport() {}

// Positional: the order must follow the fields of EditorHooksState. NoReport fills both report
// hooks.
const EditorHooksState NoEditorHooks{NoDesignChange,  NoSideArrow,   NoStyle,      NoStyleDesign,
                                     ClearedStyleIndexRec, NoStyleDefaults, NoDesignName, NoStyleName,
                                     NoStyleChecks,   NoReport,      NoReport};

}  // namespace

EditorHooksState EditorHooks = NoEditorHooks;

void InitEditorHooks() { EditorHooks = NoEditorHooks; }

}  // namespace kelvor
