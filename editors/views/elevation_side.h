#pragma once
// The windows of a plan side in elevation: the elevation side (a plan side of
// its own into which a side's modules are copied and laid out by the side
// elevation, editors/views/view_fitting.h), the drawing of a side's windows
// with their module marks and house outline, the module under the mouse
// pointer, the panels made ready for drawing, and a few small services of
// the views: finish names, the largest window of a structure, fractions of
// the drawing area in pixels.
//
// Screen values are pixels of the work viewport; the pointer is the mouse as
// last read, in the same pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/plane_geometry.h"
#include "model/structures.h"

namespace kelvor {

// The finish's 12-character name and its long text from the finish name
// list: empty for finish 0, the list's error text for a finish it lacks.
std::string GetFinishName(int32_t finish);
std::string GetFinishText(int32_t finish);

// Four fractions of the drawing area (the work area of the screen) as
// pixels, each cut to a whole pixel.
void ScaleToPixels(double x1, double y1, double x2, double y2, int32_t& left, int32_t& top, int32_t& right,
                   int32_t& bottom);

// The largest window width and the largest window height (box-list extents)
// over every module of every plan side of the current structure.
void GetLargestWindowSize(int32_t& width, int32_t& height);

// The elevation side made empty with one module (at start-up).
void InitElevationSide();

// Draws the windows of the side's modules (only those with their mark set
// when OnlyMarked) as the new design (AsNew) or the old, each with its
// marks: "NS" for a module without a window, the frame rectangle of a
// module on a brick base, the packer; in the house design modes the house
// outline after them.
void DrawSideWindows(PlanSide& side, bool onlyMarked, bool asNew, int scale);
// The side's house outline (house design modes only): bottom, right wall,
// roof to the ridge, down to the left eaves and back.
void DrawHouseOutline(const PlanSide& side, bool asNew);

// Module M (from 1) of the elevation side becomes a copy of module M of
// Source, resized into the elevation module's extents, with its panels made
// ready. Nothing when either module is missing or the elevation module has
// no boxes to take the extents from.
void CopyModuleForElevation(PlanSide& source, int32_t m);
// Draws module M of the elevation side as the new design, with its "NS"
// mark when it has no window.
void DrawElevationModule(int32_t m);
// CopyModuleForElevation, then draws the module as the old design.
void DrawCopiedModule(PlanSide& source, int32_t m);

// The elevation side's module under the pointer (from 1; 0 none): its
// window's extents widened by 3 pixels across and 2 up and down, or its
// frame.
int32_t ModuleAtPointer();
// The pointer lies in module M's frame rectangle, widened the same way; only
// a module on a brick base has one.
bool IsPointerInModuleFrame(int32_t m);
// The house outline of the elevation side as line segments: bottom, right
// wall, the roof to the ridge and down again, left wall; the two roof lines
// are one level line for a side that is not inside the house (four
// segments, five inside). Segments that cannot be had are fatal "Out of
// Memory in Dim4InsideHouseOS".
std::vector<Segment2D> Dim4InsideHouseOS();
// The pointer lies inside that outline (or on it).
bool IsPointerInsideHouse();
// The arrow that points up at module M's arrow point.
void DrawModuleArrow(int32_t m);

// Every box whose glass carries a panel gets its opener details, member and
// sash sizes and glass size, so that its pattern can be drawn; the list
// must be in millimetres.
void PrepareBoxPanels(BoxList& list, WindowSpec& descriptor);
void PreparePanelsOfSide(PlanSide& side);

}  // namespace kelvor
