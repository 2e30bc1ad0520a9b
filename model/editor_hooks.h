#pragma once
// What the design model asks of the units above it: the design editors (an
// arrow on the plan, the design's changed flag) and the style library (a
// named style's design, its index record and its pricing defaults). Each
// hook starts as the do-nothing form given below and is filled by the
// initialisation of the unit that owns the service.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

struct EditorHooksState {
  // The current design has changed since it was saved (nothing until an
  // editor keeps that flag).
  void (*MarkDesignChanged)();
  // An arrow along plan side Side at the joint after module Module (0: the
  // side's middle), in the highlight colour when Highlight is set (nothing
  // without a plan view).
  void (*DrawSideArrow)(int32_t side, int32_t module, bool highlight);
  // The style library holds the style (false without one).
  bool (*StyleExists)(const std::string& name);
  // List := the style's stored design; false, List empty, when there is none.
  bool (*ReadStyleDesign)(const std::string& name, BoxList& list);
  // The style's index record for the descriptor's price-list number, or a cleared
  // one.
  void (*ReadStyleIndexRec)(const std::string& name, const WindowSpec& descriptor, StyleIndexRecord& rec);
  // The pricing and option defaults of a module's window of the style
  // (nothing without a style library).
  void (*SetModuleStyleDefaults)(const std::string& name, const BoxList& list, WindowSpec& descriptor);
  // The design-name dialog of the design mode: Name is replaced when the
  // operator accepts one; command code 25 when cancelled (always, without
  // the dialog).
  void (*EnterDesignName)(std::string& name);
  // The style-name dialog Dialog: Name is replaced when the operator accepts
  // a style of the category (512, 1024, 2048) that the window of Descriptor
  // may take, with LockCheck its edit lock taken, with MustExist a stored
  // one; command code 25 when cancelled (always, without the dialog).
  void (*EnterStyleName)(int dialog, std::string& name, const WindowSpec& descriptor, const PickList& systems,
                         const std::string& title, int category, bool lockCheck, bool mustExist);
  // The style checks on a window after a change of style: each failed
  // check is shown, and one clears Ok (nothing without the checks).
  void (*CheckStyleSettings)(BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& index, bool& ok);
  // The calculation's totals per analysis code and its parts longer than
  // their stock, shown to the operator (nothing without the reports).
  void (*ShowAnalysisTotals)();
  void (*ShowOverLengthItems)();
};
extern EditorHooksState EditorHooks;

// Every hook its do-nothing form.
void InitEditorHooks();

}  // namespace kelvor
