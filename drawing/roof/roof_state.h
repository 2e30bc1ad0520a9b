#pragma once
// The state one roof drawing shares between its steps (roof_drawing.h, the
// facet outline, frame and bars, the helpers and the facet's detail), and
// the conventions they keep.
//
// Points. The roof code works in (x, height, z): x and z on the plan (the
// design model's plan x and plan y), the height positive upwards. Every
// height handed to the model builder is negated (the model's y grows
// downwards). A facet's eave corners, top corners and working points are
// held by the design model as (plan x, plan y, height).
//
// Groups. The group counter is ModelBuild.GroupBase and the sub-group count
// ModelBuild.GroupIndex: each facet, end face, eaves face, ridge face,
// cresting rail and cresting piece raises the counter; box-gutter faces,
// number tags, bar solids and the facet's detail number their groups
// counter + sub-group count and raise the count.
//
// Angles of a facet. The eaves direction of a facet is (cos, sin) of its
// plan direction angle on the plan, and "across" points out of the roof, so
// that a move up the slope goes inward. Its corner angles are the inner
// angles of the facet at its four corners, 90 at each corner of a
// rectangle: at an eave corner between the eaves and the side, at a top
// corner between the top and the side (at an apex, between the two sides).
// A width w taken off a side, the eaves or the top moves a corner along a
// line that meets that edge at corner angle c by w / sin c, so that the
// moved point lies w from the edge; the overhang uses the plan corner
// angles (it is a horizontal distance), the frame and its bars the angles
// in the facet's own plane.
#include <array>
#include <cstdint>

#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "model/structures.h"

namespace kelvor {

struct OutlinePoint {
  double X = 0;
  double Height = 0;
  double Z = 0;
  int16_t Side = 0;  // 0, or the outline side 1 to 4 a clipped point lies on
};

// The outline of the facet being drawn: corners in ring order E2 (eaves at
// B), E1 (eaves at A), T1 (top above A), T2 (top above B); side 1 runs E2-E1
// (the eaves), 2 E1-T1, 3 T1-T2 (the top), 4 T2-E2.
struct FacetOutline {
  OutlinePoint E2, E1, T1, T2;
  double Le = 0, La = 0, Lt = 0, Lb = 0;  // the lengths of sides 1, 2, 3 and 4
  std::array<OutlinePoint, 4> Saved{};    // the outer outline: E2, E1, T1, T2
  uint8_t TopSide = 0;                    // side 3 is drawn and clips
  OutlinePoint Running;                   // the last clipped first end of a bar
  // The two side lines of the last bar (start and end each) and whether
  // both were found.
  std::array<OutlinePoint, 4> BarSides{};
  uint8_t BarSidesValid = 0;
  double Overhang = 0;
};

struct RoofDrawingState {
  DrawingToggles View{};
  WindowDrawingSettings Drawing{};
  bool TagPlan = false;
  int16_t TagSize = 0;
  bool NumberTags = false;
  uint16_t TagCounter = 0;     // the number tags of this drawing
  uint16_t LetterCounter = 0;  // the letter tags of the glazing panels
  const ModelEdge* StopEdge = nullptr;  // the model's first edge when the drawing started
  Model3DPtr* Model = nullptr;
  bool* Failed = nullptr;
  RoofSegment* Segment = nullptr;  // the facet being drawn
  // The plan positions of its top corners above A and B (x, z).
  double TopAX = 0, TopAZ = 0, TopBX = 0, TopBZ = 0;
  FacetOutline Outline;
  double GlazingLevel = 0;  // a height
  // The glazing of the facet being detailed: the face number of the facet
  // group the next panel takes, whether its panels are closed faces that
  // hide what lies behind them, and the height offsets from the panel plane
  // down to the glazing level (the glass drop) and to the glass line on the
  // edge faces and the panels' underside (at most -2).
  uint16_t PanelFace = 0;
  bool SolidGlazing = false;
  double GlassDrop = 0;
  double GlassLine = -2;
  // The rafter handled before the current one: its roof light lies in the
  // bay after it.
  const Rafter* PreviousRafter = nullptr;
};
extern RoofDrawingState RoofDraw;

// The structure is drawn right to left.
bool RoofMirrored();
// The structure's decoration flag (cresting and the facets' decoration
// lines): the roof system's roof Y/N flag, as the roof sizes copy it.
bool RoofDecorated();
// The structure's eaves-detail flag: the roof system's head-allowance
// option, which puts a dentil rail's detail under the eaves.
bool RoofEavesDetail();
// The eaves-detail flag and view option 11 are both on.
bool EavesDetailShown();

// The working eaves points of the current facet, each at the height of the
// eave corner it stands on (the eaves of a facet may fall by a millimetre
// or two along it, and its neighbours share those corners).
OutlinePoint WorkPointA();
OutlinePoint WorkPointB();
// The eaves depth of the current facet: its first eave corner's height
// above the base height.
double FacetEavesDepth();

// W / sin(Angle): how far a corner moves along a line meeting an edge at
// Angle to lie W from that edge. False (and 0) when the angle is within
// about 0.00006 degrees of 0 or 180, where no such point can be drawn.
bool OffsetAlong(double w, double angle, double& distance);
// tan(Angle), false (and 0) within about 0.00006 degrees of 90 or 270.
bool TanOrNothing(double angle, double& t);

}  // namespace kelvor
