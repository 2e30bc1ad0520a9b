#pragma once
// The runs of a plan side in 3D: the brick wall under the windows with its
// bed joints and perpends, the sills on it (two lines on the wall face, and
// solid boxes when asked) and the packer line along the window tops.
// Neighbouring modules with the same wall height and brick, the same sill
// or the same packer make one run; a run is drawn when a module breaks it,
// and the side's end flushes the last runs.
#include "drawing/walls/plan_side_context.h"

namespace kelvor {

// One module of Width at the context's module x, on a wall Height high of
// brick BrickNo, with sill SillNo.
void AddModuleToWallRun(PlanSideContext& c, int16_t brickNo, int32_t height, int16_t sillNo, double width);
// Draws the wall run (its top line, its joints or stone) and starts the next.
void FlushWallRun(PlanSideContext& c, int16_t brickNo, int32_t height, int16_t sillNo);
// Draws the sill run and starts a run of sill SillNo.
void FlushSillRun(PlanSideContext& c, int16_t sillNo);
// A solid sill from (xa, ya) to (xb, yb) between the depths za and zb, its
// ends cut to the plan angles (90 square); six faces in new groups. An end
// angle of 0 or 180 or beyond, which would lean the end for ever, is cut
// square.
void DrawSillBox(PlanSideContext& c, double xa, double ya, double za, double xb, double yb, double zb,
                 int32_t startAngle, int32_t endAngle);
// The bed joints and perpends of the wall run, in half bond, the perpends
// carried on into the next run. A course height or half step of 0 or less
// draws no bed joints (with no courses, no perpends either) or no perpends.
void DrawBrickCourses(PlanSideContext& c);
// The packer run: one module of Width with packer Kind of Size.
void AddModuleToPackerRun(PlanSideContext& c, int16_t kind, double size, double width);
void FlushPackerRun(PlanSideContext& c, int16_t kind, double size);

}  // namespace kelvor
