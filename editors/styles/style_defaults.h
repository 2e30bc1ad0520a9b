#pragma once
// The pricing and option defaults a window takes from its style: the markup,
// sill and price-from-grid flag of the style's price list for the window's
// system and glazing, or, where the style has no such list, those of the
// window system; and from the window system the option word, the option
// bytes, the right-to-left flag and the price-list option.
//
// The window system's default right-to-left flag and price-list option are
// its option flags 210 and 211.
#include <string>

#include "model/structures.h"

namespace kelvor {

// A window item of the style: its sill the system's default (its
// alternative with AltSill), the sill's finish and length, and the opener
// flag from the boxes by the window system's rule.
void SetStyleDefaults(const std::string& name, const BoxList& boxes, WindowSpec& descriptor, bool altSill);
// A window in a module of the current structure: no sill chosen (only a
// price list gives one) and no sill length; the right-to-left flag the
// structure's, the price-list option the structure type's (flag 337), the
// opener flag by the type's rule.
void SetModuleStyleDefaults(const std::string& name, const BoxList& boxes, WindowSpec& descriptor);

// Gives the design model the style library's services (model/editor_hooks.h).
void InitStyleDefaults();

}  // namespace kelvor
