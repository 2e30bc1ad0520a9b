#pragma once
// The short texts that name a window on the screens and the documents: its
// size, its style title with the window system and glazing, the name of a
// finish, and the window descriptor that drawings and documents take for a
// step that has no window of its own.
#include <cstdint>
#include <string>

#include "model/structures.h"

namespace kelvor {

// The width, "mm by ", the height and "mm"; for a raked window the width,
// "mm by ", the height at the left, "mm by ", the height at the right and
// "mm". Whole millimetres without blanks; 0 gives an empty number.
std::string GetSizeText(const WindowSpec& window);
// The style name (cut to 12), a blank, the window system's description (its
// name when it has none), a blank, and "GLAZED" or "UN-GLAZED".
std::string GetStyleTitle(const std::string& styleName, const WindowSpec& window);
// The same with the window system's 12-character name.
std::string GetStyleShortTitle(const std::string& styleName, const WindowSpec& window);
// The 12-character name of finish N from the finish name list: empty for 0,
// "ERROR" for a finish the list does not have.
std::string GetFinishName(int32_t n);

// The default window descriptor: no sill (sill number 1), option word 1,
// the three option bytes 1, 0 and 1; everything else 0.
WindowSpec DefaultWindowSpec();

}  // namespace kelvor
