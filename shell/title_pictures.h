#pragma once
// The title pictures FIRST.TIF and SECOND.TIF of the setup directory:
// uncompressed TIFF images, black-and-white (one bit a pixel) or colour as
// separate one-bit planes, drawn centred on the screen by runs of equal
// pixels. A missing picture is no error, and neither is a damaged one: the
// screen frame is drawn and nothing else.
#include <cstdint>
#include <string>

namespace kelvor {

// Draws the screen frame with the title 03h + Title and, when the file Name
// is in the setup directory and holds a sound picture, the picture. Shown in:
// clear the work window before drawing; out: the picture is there (a file
// that cannot be read as a TIFF counts as not there). KeyBarRes (not 0) is
// the key bar loaded with the picture. An I/O error while reading stops the
// program.
void ShowTiff(const std::string& name, const std::string& title, int16_t keyBarRes, bool& shown);

}  // namespace kelvor
