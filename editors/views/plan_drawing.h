#pragma once
// The plan, the roof plan and the facet view drawn from the screen points
// that editors/views/plan_views.h stored; the lines of a drawing's display
// list on the screen; the arrows that mark the editors' current side,
// corner or roof segment; the label of the facet view.
#include <cstdint>
#include <string>

#include "drawing/display_list.h"
#include "model/structures.h"

namespace kelvor {

// DrawPlanView flags: joint ticks, blank modules dashed, bay-pole marks,
// packer lines, and the marks and packer lines whatever their conditions.
constexpr uint16_t PlanJointTicks = 1;
constexpr uint16_t PlanBlankDashed = 2;
constexpr uint16_t PlanBayPoles = 4;
constexpr uint16_t PlanPackerLines = 16;
constexpr uint16_t PlanAllMarks = 0x400;
// DrawRoofPlanView flags: hips and valleys (with the ridges), rafters and
// roof lights (with the ridges).
constexpr uint16_t RoofPlanEdges = 128;
constexpr uint16_t RoofPlanRafters = 256;

// Every plan side from its start (its end when the sides run right to
// left) through its module joints, with the marks the flags ask for; in
// the current colour, the mouse pointer hidden.
void DrawPlanView(uint16_t flags, double aspect);
// The bay-pole mark at the side's start corner, outside the corner along
// its bisector: a square, or a round mark for a round pole.
void DrawBayPoleMark(const PlanSide& side, uint16_t flags, double aspect);
// Every roof segment's eave, and the ridges, rafters, roof lights, hips and
// valleys the flags ask for.
void DrawRoofPlanView(uint16_t flags);
// One facet in the facet view: eave, sloping edges (thick at hips, valleys
// and displaced hips), the top edge of a bell-end facet, rafters (thick
// when placed by hand) and roof lights. Nothing for a segment that is no
// facet of the roof.
void DrawRoofSegment(const RoofSegment& segment);

// The straight lines of the list with a pen (texts and arcs are left
// out), scaled by Scale (pixels per drawing unit, vertically divided by the
// screen's aspect); on a screen of more than two colours pen 1 in colour 0,
// 2 in 6, 3 in 1, 4 in 2, others in 0. Colour 0 is left set.
void DrawDisplayListLines(const DisplayList& list, double scale);

// The arrow at plan side Side (0: none): across the side at the middle of
// the side (Module 0), of its first module's part, or between joints M - 1
// and M; with Corner 1 or 2 at the side's start, along the corner's
// bisector inside or outside.
void DrawSideArrow(int32_t side, int32_t module, int32_t corner);
// The arrow across the middle of roof segment Segment's eave in the roof
// plan.
void DrawRoofSideArrow(int32_t segment);
// Text centred on the facet view, on a bar of the paper colour.
void ShowFacetViewLabel(const std::string& text);

}  // namespace kelvor
