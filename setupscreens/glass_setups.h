#pragma once
// The glass menu (218, item 4 of the setups menu): glass types and glass
// patterns (names with keys), glass styles (a panel pattern and prices) and
// spacers (prices), each with two price columns of three glass options,
// unit types (two sets of glass types, patterns, style and spacer), and the
// glass price lists. The unit types screen shows every unit type but the
// fixed first and last; a new one goes in before the last. A new glass type
// or unit type brings its empty price lists, a deleted one takes its own
// with it. In install mode the price forms show the first column only, and
// every store makes the second equal to it.
#include <string>

#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int GlassMenuRes = 218, GlassMenuSlot = 4;

// The menu and its screens (menu operations: the result is ignored).
bool GlassMenu();
bool GlassTypeSetups();
bool GlassPatternSetups();
bool GlassStyleSetups();
bool SpacerTypeSetups();
bool UnitTypeSetups();

// "PANEL PATTERN": the panel names with a blank first; the pick value is the
// line (panel number + 1). Another panel than the one shown marks the setup
// for reloading, as a panel's drawing is read only when the setup loads.
void PickPanelPattern(std::string& text, SetupScreenRec& rec);

}  // namespace kelvor
