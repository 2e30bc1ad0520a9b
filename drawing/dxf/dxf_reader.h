#pragma once
// Drawings made elsewhere, or by our own DXF writer, read back from the
// ASCII drawing exchange format into a display list: lines, arcs, circles,
// texts and polylines (their bulges straightened), everything else skipped.
// The drawing is scaled about its origin so that the larger side of its
// header's extent measures 1,000,000 units, and its y axis turned downwards.
// Colours become pens: 8 - (colour mod 9), so colour 7 is pen 1; no colour
// is pen 1.
//
// A file is pairs of lines: a group code (a whole number), then its value.
// Nothing in a file ends the program: a code line that is no number ends the
// reading, a number that cannot be read is 0, and an entity too large for
// the drawing's 32-bit coordinates is dropped.
#include <cstdint>
#include <string>

#include "drawing/display_list.h"

namespace kelvor {

// The drawing file Name of the data directory; "" when Name is not a plain
// file name.
std::string DxfFilePath(const std::string& name);

// Empties List and reads the file at Path into it. A missing or unreadable
// file leaves List empty and Failed unchanged; otherwise Failed is set when
// the list spilled while reading cannot be brought back.
void ReadDXF(const std::string& path, DisplayListPtr& list, bool& failed);

}  // namespace kelvor
