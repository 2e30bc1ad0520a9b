#pragma once
// The walls and windows of a structure in 3D: DrawStructure adds the current
// house wall, conservatory or bay to the model side by side, DrawSingleWindow
// builds the model of one window on its own; both hand every plan side to
// DrawPlanSide, which places the side in the model and walks its modules.
//
// The roof is drawn by a builder of its own, hung on WallBuilders; a hook
// left null draws nothing.
#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "drawing/walls/plan_side_context.h"
#include "model/structures.h"

namespace kelvor {

struct WallBuilderHooks {
  // The roof of the current structure.
  void (*DrawRoof)(int16_t scale, const DrawingToggles& toggles, const WindowDrawingSettings& settings,
                   bool numbering, Model3DPtr& model, bool& failed) = nullptr;
};
extern WallBuilderHooks WallBuilders;

// A side is not started unless a block larger than this is free.
constexpr int64_t PlanSideLeastBlock = 516;
// The depth of a window drawn on its own.
constexpr double SingleWindowDepth = 70;

// Adds the current structure to the model: a new model for structure 1 of
// the table, added to the model otherwise. Every plan side, its gutter when
// the structure has a roof, then the roof. On failure the model is freed.
void DrawStructure(DrawingToggles toggles, WindowDrawingSettings settings, Model3DPtr& model, bool& failed);
// A new model of the window being designed: the modules of Side (the window
// editor's side) along the first axis, 70 mm deep, the tallest window with
// its sill standing on level 0. The model is kept on failure.
void DrawSingleWindow(PlanSide& side, DrawingToggles toggles, WindowDrawingSettings settings, Model3DPtr& model,
                      bool& failed);
// One plan side; the caller has set the side's direction and height datum.
void DrawPlanSide(PlanSide& side, const DrawingToggles& toggles, const WindowDrawingSettings& settings,
                  uint16_t wallGroup, double backDepth, Model3DPtr& model, bool& failed);
// A module of the current structure holds a window.
bool AnyWindowInStructure();
// Whether the base's outer face is flush with the frames (flag A) and its
// inner face with theirs (flag B): for the frame-offset structure the base
// depth against the frame depth and the first module's wall thickness,
// else against 0 and the wall less the frame depth.
void TestBaseLevels(PlanSideContext& c);

}  // namespace kelvor
