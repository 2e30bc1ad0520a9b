#pragma once
// The short texts that name a window: its size, and its style with the
// window system and whether it is glazed.
#include <string>

#include "model/structures.h"

namespace kelvor {

// "1200mm by 1000mm": the width and the height in whole millimetres (0 an
// empty number); a raked window gives the width and the heights at its left
// and its right, "1200mm by 900mm by 700mm".
std::string GetSizeText(const WindowSpec& descriptor);
// The style name (12 characters at most), a blank, the description of the
// descriptor's window system, a blank and "GLAZED" or "UN-GLAZED"; the
// short title has the window system's 12-character name instead.
std::string GetStyleTitle(const std::string& styleName, const WindowSpec& descriptor);
std::string GetStyleShortTitle(const std::string& styleName, const WindowSpec& descriptor);

}  // namespace kelvor
