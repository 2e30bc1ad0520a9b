#pragma once
// The components of a window applied to its parts: a box, a bar, a module,
// the modules of a side or of the whole structure, and the parts of the
// module the operator clicks. Every application is taken back whole when a
// profile, sill or bead has no variant in the finish chosen.
#include <cstdint>

#include "editors/window/designer_state.h"
#include "model/structures.h"

namespace kelvor {

// Component kinds.
enum ComponentKind : uint8_t {
  KindFrameExtrusion = 0,
  KindFrameFinish = 1,
  KindSashExtrusion = 2,
  KindOuterPattern = 3,
  KindOuterGlass = 4,
  KindInnerPattern = 5,
  KindInnerGlass = 6,
  KindUnitType = 7,
  KindSpacer = 8,
  KindGlassStyle = 9,
  KindBeadFinish = 10,
  KindFurniture = 11,
  KindSashFinish = 12,
  KindSill = 13,
  KindConnectingPiece = 14,
  KindBrick = 15,
  KindPacker = 16,
};

// The unit-type entry that lets the glass size choose the unit.
constexpr int16_t AutomaticUnit = 0;

// Message boxes: 137 no variant or no glass to take the choice, 138 an
// extrusion that cannot serve the member clicked.
constexpr int NoVariantBox = 137;
constexpr int ProfileUnusableBox = 138;

// The component (Kind, Value, Value2) on one box of List. NotFound: a
// variant or a glass the choice needs is missing (the box is then as it
// was). False when the box cannot take it at all (furniture on a box
// without an opener).
bool ApplyToBox(BoxList& list, WindowBox& box, WindowSpec& descriptor, uint8_t kind, int16_t value, int16_t value2,
                bool& notFound);
// The component on the whole module (nothing for a blank one); the module
// is put back when a variant was missing.
void ApplyToModule(Module& m, uint8_t kind, int16_t value, int16_t value2, bool& notFound);
// A frame extrusion or frame finish on bar N of Category ('0' transom, '1'
// mullion) and the members along it. False with message box 138 for an
// extrusion that is no bar profile.
bool ApplyToBar(Module& m, char category, int16_t n, uint8_t kind, int16_t value, bool& notFound);
// A new sill: the boxes on the window's bottom give the new sill's size
// difference; refused (false) when a box would be left without height.
bool ChangeSill(Module& m, int16_t sill);

// The chosen component applied by the scope: a window item after message
// box 30, the modules of the structure, of the side or the current module
// after dialog 29 (scope 4 waits for clicks).
void ApplyComponentScope(DesignerFlags& flags);
// The chosen component applied to the element of the last click.
void ApplyClickedComponent(DesignerFlags& flags);
// The mirror tool on the last click: a handed opener changes hand, a frame
// click mirrors the whole module.
void MirrorModule(DesignerFlags& flags);

}  // namespace kelvor
