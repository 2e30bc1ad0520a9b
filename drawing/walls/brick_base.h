#pragma once
// The brick base in 3D: under each plan side, neighbouring modules of one
// brick height form a base run, drawn as one or two leaves (base panels);
// a run's ends are cut to half the plan corner where the base turns a
// corner onto a windowed module, and stepped where it meets a run of
// another height, the higher run covering the gap between the two modules.
// DrawPlanSide draws the base under a side of the 3D view; DrawBase draws
// the whole current structure's base on its own, for a sheet's base view
// and, in plan mode with numbered tags, for the base plan of the parts
// lists.
#include "drawing/walls/base_side_context.h"

namespace kelvor {

// A new model of the current structure's base: every plan side in ring
// order, each in its own frame with its height datum, while Failed stays
// clear. A label scale other than 0 numbers the pieces, one per module;
// TagsOn puts the numbered tags on them.
void DrawBase(double labelScale, Model3DPtr& model, bool& failed, bool planMode, bool tagsOn,
              const WindowDrawingSettings& settings);
// The base under one side, whose direction and height datum the caller
// has set; the side's origin is set here. Leaf A and leaf B are the leaves
// in front of and behind the frames; with neither, the brick's own leaves.
void DrawBaseSide(PlanSide& side, double labelScale, double baseDepth, int16_t& counter, Model3DPtr& model,
                  bool& failed, bool planMode, bool numbered, bool leafA, bool leafB, bool tagsOn,
                  const WindowDrawingSettings& settings);

// The pieces of DrawBaseSide.
void StartBaseSide(BaseSideContext& c);
// The cut angle and the neighbour across the corner at the side's start or
// end, for the first or the last module.
void SetBaseSideEnd(BaseSideContext& c, bool atStart);
// A module of Width at the current x; a negative width closes the run.
void AddModuleToBaseRun(BaseSideContext& c, int16_t brick, int32_t height, double width, bool notBlank);
// Draws the run and starts the next with the brick, height and window flag
// given.
void FlushBaseRun(BaseSideContext& c, int16_t brick, int32_t height, bool notBlank);
// A run of no height, in plan or numbered mode: the plan outline of its
// leaves as the settings mark them.
void DrawBaseFootprint(BaseSideContext& c);
// A numbered tag over the base at (x, z) of the side.
void AddBaseTag(BaseSideContext& c, double x, double z);

}  // namespace kelvor
