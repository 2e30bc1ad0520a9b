#pragma once
// A glazed roof facet is cut into apertures, one between each pair of
// neighbouring members: its rafters, its sloping edges, its eave and its
// top. This unit holds what the walk along a facet keeps (the members with
// the distances of their glass and bead lines, the rafters either side of
// the aperture, the aperture's lengths, top angle and trims) and puts the
// parts of one aperture: its beads along the bead line, the glass inside
// the glass line (a second glass where the unit type has one), the gaskets
// round the glass and the glazing trims at its top and bottom.
//
// An aperture's outline has its first side along the eave, running in
// direction 0, and turns anticlockwise; each side's offsets are the
// distances of the glass line (kind 1), the bead line (kind 2) and the
// second glass line (kind 3) inside it, and its words the bead code, the two
// gasket codes and the member kind (1 top, 2 bottom, 3 left, 4 right).
#include <array>
#include <cstdint>

#include "model/polygon_shapes.h"
#include "model/structures.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The words of an aperture side.
constexpr std::size_t SideBead = 0;
constexpr std::size_t SideGasket1 = 1;
constexpr std::size_t SideGasket2 = 2;
constexpr std::size_t SideMemberKind = 3;
constexpr int16_t MemberTop = 1;
constexpr int16_t MemberBottom = 2;
constexpr int16_t MemberLeft = 3;
constexpr int16_t MemberRight = 4;

// One member an aperture side lies against: how far inside the side its
// glass line, bead line and second glass line lie, its bead code and its
// two gasket codes (0 none).
struct GlazingMember {
  std::array<double, 3> Offsets{};
  int16_t Bead = 0;
  std::array<int16_t, 2> Gaskets{};
};

// What the glazing tells rafters apart by: full or fixed rafters (K35),
// jacks on the start hip (K2S) and on the end hip (K2), jacks on the start
// valley (K4S) and on the end valley (K4). A common rafter that never
// reached the top has no class and bounds no aperture.
enum class RafterClass { None, K35, K2S, K2, K4S, K4 };
RafterClass ClassifyRafter(const Rafter& r);

// The member on either side of an aperture: the previous one (the facet's
// start corner before the first rafter) and the current rafter.
struct GlazingRafter {
  bool StartCorner = false;
  RafterClass Class = RafterClass::None;
  Point3D Bottom;
  Point3D Top;
  double Length = 0;
  double Angle = 0;      // inside the aperture on its start side, between the rafter and the side before it
  GlazingMember AsRight;  // the rafter as the right side of an aperture
  GlazingMember AsLeft;   // as the left side of the next one
  // A roof light between this rafter and the next: its setup, and how far
  // below the rafter's top it starts and how far it reaches (mm).
  bool RoofLight = false;
  int16_t RoofLightSetup = 0;
  double RoofLightFromTop = 0;
  double RoofLightHeight = 0;
};

// The aperture being built: its side lengths, its top side for the notch
// (0 none), the angle at its top that ends its top trim (kept from one
// aperture to the next until a builder sets it), its trims and its glass
// dimension.
struct ApertureValues {
  double Bottom = 0;
  double Top = 0;
  double Left = 0;
  double Right = 0;
  int TopSide = 0;
  double TopAngle = 0;
  const ItemLinkList* TopTrim = nullptr;
  const ItemLinkList* BottomTrim = nullptr;
  double GlassDimension = 0;
};

// The walk along one facet.
struct GlazingWalk {
  RoofSegment* Facet = nullptr;
  const SetupRecord* Roof = nullptr;
  bool TopEdge = false;  // the facet's top is a ridge or wall plate, not a bell end
  bool Ridge = false;    // its ridge is double-sided
  bool Apex = false;     // its two top points are one
  Point3D E1, E2, T1, T2;
  double CornerE1 = 0, CornerE2 = 0, CornerT2 = 0, CornerT1 = 0;  // the true corner angles
  GlazingMember Bottom, TopMember, LeftEdge, RightEdge;
  GlazingRafter Previous, Current;
  bool First = true;
  bool Last = false;
  double BottomTrimStart = 0;  // the angle at the start of the next aperture's bottom side
  double RafterAngle = 0;      // the current rafter's angle
  double TopTrimStart = 0;     // the angle at the start of the next aperture's top side
  ApertureValues Aperture;
  // The facet's ten top-trim and ten bottom-trim lists; a facet whose top
  // is not a ridge or wall plate has no top trims.
  std::array<const ItemLinkList*, 10> TopTrims{};
  std::array<const ItemLinkList*, 10> BottomTrims{};
};

// Across the whole roof of one calculation: the apertures numbered so far.
struct RoofGlazingState {
  int16_t ApertureCount = 0;
};
extern RoofGlazingState RoofGlazing;

// Outline with N sides; no memory for it is fatal "Out of memory in
// NewApertureF".
void NewApertureF(PolygonShape& outline, int32_t n);
// Target := Outline with the corner after its side TopSide cut off Notch
// below the corner, parallel to the eave; a plain copy without a top side
// (0) or a notch. Kind (1 or 2) numbers the fatal reports.
void ProcessNotchToTopSide(const PolygonShape& outline, PolygonShape& target, double notch, int kind, int topSide);
// Puts every part of the aperture whose outline the walk has just built
// (its side points are worked out from its lengths and angles here), counts
// it for labour and numbers it.
void PutGlass_Gasket_Bead_SI(GlazingWalk& walk, PolygonShape& outline);
// The fatal reports of the aperture put, when either flag is set: "Shape
// Error" or "Out of memory in PutGlass_Gasket_Bead_SI" with Number (1 bead
// outline, 2 glass outline, 3 second glass outline, 4 and 5 the zero sides
// of the bead and the glass outline taken out).
void GlassBeadErrors(bool shapeError, bool outOfMemory, int number);

}  // namespace kelvor
