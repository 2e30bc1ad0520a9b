#pragma once
// What the plan editor (editors/design/design_editor.h) keeps while it runs,
// shared with its field list, its field commands and its tools: the order
// item's quantity and price, the field the form cursor is on, the side
// button pressed, the flags one cycle hands to the next and the redraw
// flags the edits set.
#include <cstdint>

#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"

namespace kelvor {

// Redraw flags: the plan changed (its view erased and fitted again); move
// to the next line after a pick; the field list rebuilt with every side
// marked for rescaling; the field list rebuilt.
constexpr uint16_t RedrawPlan = 1;
constexpr uint16_t RedrawNextLine = 8;
constexpr uint16_t RedrawRebuildRescale = 16;
constexpr uint16_t RedrawRebuild = 32;

struct PlanEditorState {
  int32_t Quantity = 1;  // above 0
  double Price = 0;      // 0: the calculated price
  // The field of the current line: its code, side (0 none), corner (0 the
  // side itself, 1 inside, 2 outside) and projection index (bay modes: n
  // for the start corner of side n + 2).
  uint16_t Code = 0;
  int32_t Side = 0;
  int32_t Corner = 0;
  int32_t Projection = 0;
  int32_t Line = 1;  // the current form line, from 1
  int32_t Tool = 0;  // the side button pressed, 0 none
  bool StyleDisplay = false;  // on while tool 1 is pressed
  bool BayPoleChosen = false;
  int32_t BayPole = 0;
  bool PickedByClick = false;
  bool AutomaticChoiceChanged = false;
  uint16_t Redraw = 0;
  // The side junctions (1) or the base (2) priced by F2, kept for the run.
  int32_t PartChoice = 1;
  // The pick lists of the topography and roughness names.
  PickList Topographies;
  PickList Roughnesses;
};
extern PlanEditorState PlanEditor;

}  // namespace kelvor
