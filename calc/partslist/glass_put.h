#pragma once
// The glass put: one pane of up to six sides becomes one glass entry of the
// parts list, measured for its price, with the area and perimeter items of
// its glass price band (beads, gaskets, labour items).
#include <array>
#include <cstdint>

#include "model/polygon_shapes.h"

namespace kelvor {

// A pane as a calculation step gives it. Sides and angles in order (a side
// of exactly 0 ends the pane); Outline measures four- and five-sided panes
// when it has sides, and every pane of another side count.
struct GlassPut {
  int16_t UnitType = 0;  // glazing word 1
  int16_t Word4 = 0;     // a glass type
  int16_t Word5 = 0;
  int16_t Word2 = 0;  // a glass type
  int16_t Word3 = 0;
  int16_t Word6 = 0;  // the second-glass surcharge, 0 none
  int16_t Word7 = 0;  // the treatment, 0 none
  const PolygonShape* Outline = nullptr;
  std::array<double, 6> Sides{};
  std::array<double, 6> Angles{};
  double Dimension = 0;
  int16_t Finish = 0;
  double SecondDimension = -1;
  int16_t Component = 0;
  int16_t Side = 0;
  bool Present = true;
  bool NoPrice = false;
};

// What the put found wrong; each flag is only ever set.
struct GlassFlags {
  bool GlassNotFound = false;
  bool SizeOutOfRange = false;
  bool BadShape = false;
};

// The pane's unit type and the six words of its unit's details, in the
// order the put takes them: the two glass types are the details' second and
// fourth words.
void SetGlassUnitWords(GlassPut& pane, int16_t unitType, const std::array<int16_t, 6>& details);

// Puts the pane. A pane whose first side is not above 0, or with a negative
// side, sets BadShape and puts nothing.
void Put2ListGlass(const GlassPut& pane, GlassFlags& flags);

// Own and enclosing area (square metres) and perimeter (mm) of a pane.
struct PaneMeasures {
  double OwnArea = 0;
  double EnclosingArea = 0;
  double Perimeter = 0;
};
PaneMeasures GlassPaneMeasures(const GlassPut& pane, int sideCount, bool rectangle);

}  // namespace kelvor
