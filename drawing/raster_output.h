#pragma once
// Pictures and drawings printed on raster printers: the band buffer the
// printer fills band by band, a text page printed with a picture copied
// from the screen (the printer's page raster), and a drawing printed from
// its display list, scaled into an area of the page and centred (the
// printer's drawing raster). Both do nothing while output is off.
#include <cstdint>

#include "drawing/display_list.h"
#include "drivers/page_buffers.h"

namespace kelvor {

// The band for Width dots across: one entry a dot column for the page
// raster (LowRes), two for the drawing raster, and entry 0; taken with the
// heap reserve kept. Failed (and no band) when it cannot be had.
void AllocRasterBuffer(int32_t width, bool lowRes, bool& failed);
void FreeRasterBuffer();

// Prints the lines of Page (none: the box's sides in LineStyle) with the
// screen picture Left..Right, Top..Bottom beside them, from Indent columns;
// with Centre the picture stands in the middle of the room right of the
// indent. Without Picture the bands are only counted. Line, the page's line
// counter, comes back advanced by the lines printed. Failed when the band
// cannot be had; nothing is printed then.
void PrintPageRaster(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t lineStyle, int32_t indent,
                     const PageBuffer* page, bool centre, bool picture, int32_t& line, bool& failed);

// The mapping of List into the area X1..X2, Y1..Y2 (fractions of the
// drawing raster's dots across and down) with one scale on paper for both
// axes, the dots' aspect allowed for, centred; a drawing of no extent
// stands in the middle at scale 1.
void SetDrawingTransform(const DisplayList& list, double x1, double y1, double x2, double y2);
// Prints the drawing into the area with the lines of Page beside it. An
// empty or spilled list prints nothing; Failed when the band cannot be had.
void PrintDrawingRaster(DisplayListPtr& list, double x1, double y1, double x2, double y2, int32_t lineStyle,
                        int32_t indent, const PageBuffer* page, bool& failed);

}  // namespace kelvor
