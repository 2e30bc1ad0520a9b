#pragma once
// The window system of each module of the current structure: the first of
// the structure type's preferred systems that can make the module's design,
// the design set up again when that choice changes, a new design or a named
// style put into a module, and the side brought up to date around it.
//
// The type ranks, in eight preference rows, a system choice for each group
// of openers; a design's candidates are the choices its boxes' openers name,
// tried highest opener code first and, within one code, in rank order.
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// The style name last put into a module and the count of modules last
// asked for in a count field.
struct ModuleSystemsState {
  CountedText<12> StyleName;
  int16_t Count = 0;
};
extern ModuleSystemsState ModuleSystems;

// A calling editor's refresh procedure.
using RefreshProc = bool (*)();

// ApplyModuleDesign flags.
constexpr int32_t DesignSetOpenerFlag = 1;   // the descriptor's opener flag from its boxes
constexpr int32_t DesignClearChoice = 2;     // the system choice cleared first
constexpr int32_t DesignStopAfterSystem = 4; // nothing after the system choice

// Module I's system choice, window system and glazed flag := the first
// candidate that suits its design. No candidate is fatal "Null System List
// in GetPreferredPLSystem", none that suits "Valid System not found in
// GetPreferredPLSystem".
void GetPreferredPLSystem(PlanSide& side, int32_t i);
// GetPreferredPLSystem; when the choice changed, the design is set up again
// with the new system, its style defaults and style index record (the sill,
// sill finish and mirrored byte kept).
void ApplyModuleSystem(PlanSide& side, int32_t i, bool& changed);
void ApplySideSystems(PlanSide& side, bool& changed);
// After module I's design changed: the opener flag and system choice as
// Flags ask, the design mirrored to its descriptor's raked head, the side's
// heights, bay poles, connecting pieces and system; then, unless Flags stop
// it, the module scaled alone (when nothing else moved) or the side's
// modules sized again, with the editor's refresh procedures told.
void ApplyModuleDesign(PlanSide& side, int32_t i, int32_t flags, int32_t oldPanesAcross, RefreshProc refreshA,
                       RefreshProc refreshB, bool& polesChanged, bool& refreshedA, bool& refreshedB);
// Puts the style named (the style library's design, or a default window
// when the library has no such style) into module I, when one of the
// candidate systems (node values; none: the module's present system) can
// make it; with KeepChoice the module's system choice is tried first again.
// Failed, and the module unchanged, when none can.
void PutStyleInModule(PlanSide& side, int32_t i, const std::string& styleName, const PickList& candidates,
                      bool keepChoice, RefreshProc refreshA, RefreshProc refreshB, bool& polesChanged,
                      bool& refreshedA, bool& refreshedB, bool& failed);
// The init and check of a dialog's count field (its first form line): the
// remembered count written (blank when 0), and read back, a count outside
// 1 to 20 sending the operator back to the field.
int ShowCountField();
int CheckCountField();

// The style name empty and the count 0.
void InitModuleSystems();

// ChooseBayPoles; PolesChanged: the side's poles changed or a corner found
// no pole that suits.
void ChooseBayPolesForSide(PlanSide& side, bool& changed, bool& polesChanged);

}  // namespace kelvor
