#pragma once
// What the plan editor shows above its field list: the plan view of the
// current structure, the elevation of the current side, the arrow at the
// current field and the mark under the current module, each drawn once and
// erased exactly as it was drawn.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

struct EditorViewsState {
  bool PlanDrawn = false;
  bool ElevationDrawn = false;
  bool ArrowDrawn = false;
  bool MarkDrawn = false;
  // The arrow as drawn: side, projection index, module and corner.
  int32_t ArrowSide = 0;
  int32_t ArrowProjection = 0;
  int32_t ArrowModule = 0;
  int32_t ArrowCorner = 0;
  int32_t MarkModule = 0;
};
extern EditorViewsState EditorViews;

// The plan side of the current field: side Projection + 2 for a projection,
// else the current side; nullptr for none.
PlanSide* CurrentPlanSide();

// The plan fitted into its part of the screen (house walls: a narrow strip
// at the left), and its module joints.
void FitEditorPlanView();
void ShowPlanView();
void ErasePlanView();
// The current side's modules (a side, no corner) in the elevation's part
// of the screen, at the scale of the largest side.
void ShowSideElevation();
void HideSideElevation();
void ShowFieldArrow();
void EraseFieldArrow();
// The arrow under the current module of a side with two modules or more
// (conservatories and bays).
void MarkCurrentModule();
void EraseModuleMark();
// The erase procedures handed to the selectors.
bool HideElevationCallback();
bool HidePlanCallback();
bool HideViewsCallback();
void HideViews();

// Nothing drawn.
void ForgetEditorViews();

}  // namespace kelvor
