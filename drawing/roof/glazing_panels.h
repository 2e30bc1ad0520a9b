#pragma once
// The glazing panels of a roof facet: one pane of three to six corners as a
// closed face of the facet's group or as plain lines, with the vertical face
// under each of its edges and its underside when the view shows the glass
// thickness, and its letter tag in the parts lists' tag plan. They read the
// glazing values of RoofDraw (PanelFace, SolidGlazing, GlassDrop, GlassLine).
#include <cstdint>

#include "drawing/roof/roof_state.h"

namespace kelvor {

// An edge A-B of the roof (heights negated) in face Face of Group, line
// style 0; false when the model builder did not take it.
bool AddGlazingEdge(uint16_t group, uint16_t face, int16_t pen, bool outline, const OutlinePoint& a,
                    const OutlinePoint& b, const ModelEdge* stop);
// Raises the sub-group count and gives the group it numbers.
uint16_t NextSubGroup();

// One panel, its corners in boundary order.
void DrawTrianglePanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3);
void DrawQuadPanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, OutlinePoint p4);
void DrawPentagonPanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, OutlinePoint p4, OutlinePoint p5);
void DrawHexagonPanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, OutlinePoint p4, OutlinePoint p5,
                      OutlinePoint p6);

// One edge of the current panel; EavesRule leaves a level edge an unseen
// edge of the face when the eaves detail is shown.
void AddPanelEdge(const OutlinePoint& a, const OutlinePoint& b, bool eavesRule);
// The thickness face under A-B, from the panel plane down to the glass drop,
// with the glass line on it when WithGlassLine.
void AddEdgeThickness(const OutlinePoint& a, const OutlinePoint& b, bool withGlassLine);
// The face under A-B between heights offset by E0 and E1, with a line at E2
// when it lies apart from E1.
void AddThicknessFace(const OutlinePoint& a, const OutlinePoint& b, double e0, double e1, double e2);
// One edge of the panel's underside, at the glass line.
void AddBackEdge(const OutlinePoint& a, const OutlinePoint& b);
// In a tag plan with number tags on: the next letter tag, two thirds of the
// way from (X1, Z1) to (X2, Z2), above the roof.
void DrawLetterTag(double x1, double z1, double x2, double z2);

}  // namespace kelvor
