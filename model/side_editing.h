#pragma once
// Side editing: the current module of a plan side of the current structure
// (the plan editor's selection) stepped out of the wall line. The side is cut into a part before the
// module, a return, the module's own side, a second return and a part after
// it, so that the module stands forward by a projection worked out from the
// roof system and the structure type; where the side already turns a right
// angle at an end, the neighbouring side is lengthened in place of a return.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The working values of one split, held while it runs; the plan editor
// reads and resets the count of sides inserted.
struct SideEditState {
  PlanSide* Side = nullptr;  // the side being split
  double Projection = 0;     // how far the module steps out
  double ReturnSize = 0;     // the fixed end dimension beside a return
  double Before = 0;         // the lengths of the part before the module,
  double After = 0;          // of the part after it
  double ModuleLength = 0;   // and of the module's own side
  bool RoofFlag1 = false;    // the side's roof segment names it as its first
  bool RoofFlag2 = false;    // or its second plan side
  BoxList TemplateBoxes;     // the default window of the new sides' modules
  WindowSpec TemplateSpec;
  StyleIndexRecord TemplateStyle;
  int16_t InsertedSides = 0;
};
extern SideEditState SideEdit;

// Inserts a new plan side after After (nullptr: before the first side) with
// Length and Angle, its rescale flag set: one marked module of the template
// window when First is below 1, else copies (with their boxes) of modules
// First to Last of the side being split. Its ends are fixed (at the return
// size) where EndFlag1 and EndFlag2 ask; with RoofFlag1 (RoofFlag2) roof
// segment RoofSegment takes it as its first (second) plan side; every other
// roof segment's plan side numbers follow the renumbering. A plan outline
// that cannot be had is fatal "Out of Memory in InsertSide".
PlanSide& InsertSide(PlanSide* after, double length, double angle, int32_t first, int32_t last, int16_t roofSegment,
                     bool roofFlag1, bool roofFlag2, bool endFlag1, bool endFlag2);
// Steps the side's current module out (blanks it when there is no
// projection or the side has no eaves), then brings the plan, the bay poles
// (Changed as ChooseBayPoles gives it), the marked modules' windows, the
// roof and the rescaled sides' modules up to date.
void SplitSideAtModule(PlanSide& side, bool& changed);

}  // namespace kelvor
