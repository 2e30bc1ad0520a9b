#pragma once
// Raster pictures on printed pages: a picture drawn on the screen beside the
// text of a page, or a drawing from a display list, is printed one band of
// dot rows at a time, each band one text line high and printed with the
// text line that belongs to it. This unit reserves a picture's rectangle on
// a text page (its picture port), holds the band, fills it from the screen
// or from a display list, and builds the text row printed with each band.
// The picture printers allocate the band and set the picture's geometry;
// the printer drivers fill and send the bands.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/display_list.h"
#include "drivers/page_buffers.h"

namespace kelvor {

// One band, held column by column. A page band (a picture copied from the
// screen) has one entry per screen column x at index x, bit i holding the
// band's row (rows - 1 - i): the top row is the highest bit used. A drawing
// band has two entries per dot column x at indexes 2x - 1 and 2x: band rows
// 0 to 30 are bits 0 to 30 of the first, rows 31 to 60 bits 1 to 30 of the
// second. Index 0 is not a column. A dot outside the entries is dropped.
struct BandBuffer {
  std::vector<uint32_t> Entries;
  // The first and the last column that hold a dot; First is 0 while the
  // band is empty.
  int32_t First = 0;
  int32_t Last = 0;
  int64_t Charge = 0;  // the bytes held in the heap budget
};

// The picture the running raster procedure prints, set by the picture
// printers before they call the driver.
struct RasterPicture {
  // The picture's screen rectangle, in pixels.
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Indent = 0;        // character columns
  int32_t CentreOffset = 0;  // character columns
  int32_t LineStyle = 0;     // of the box the picture stands in; 0 no box
  const PageBuffer* Page = nullptr;  // the page printed beside it, or none
  bool PictureOn = false;            // off: the page raster only counts its bands
  int32_t LinesPrinted = 0;          // the caller's line counter, advanced by the bands
  // The drawing and how its units map to drawing-raster dots.
  const DisplayList* Drawing = nullptr;
  double ScaleX = 0;
  double ScaleY = 0;
  double OffsetX = 0;
  double OffsetY = 0;
};

struct RasterBandState {
  BandBuffer Band;
  std::string BandTextRow;  // the text row printed with the current band
  int32_t BandCount = 0;    // the current band, from 1: also its page-buffer line
  RasterPicture Picture;
};
extern RasterBandState RasterBands;

// The rectangles of a picture port, in screen pixels: the area with the
// picture inside it.
struct PicturePort {
  int32_t AreaLeft = 0;
  int32_t AreaTop = 0;
  int32_t AreaRight = 0;
  int32_t AreaBottom = 0;
  int32_t PictureLeft = 0;
  int32_t PictureTop = 0;
  int32_t PictureRight = 0;
  int32_t PictureBottom = 0;
};

// Reserves on a text page a picture of WidthColumns x HeightLines character
// cells with margins around it, in the running printer's page-raster dots
// (one screen pixel a dot), from (15, 15) on the screen; an area too large
// for the screen is shrunk towards (15, 15) by one factor for both axes.
void SetPicturePort(int topLines, int bottomLines, int leftColumns, int rightColumns, int widthColumns,
                    int heightLines, PicturePort& port);
// Count := 1, then twice: an empty line when Print, and Count + 1.
void PrintBlankLines(bool print, int& count);

// The band with entries 0 to LastEntry, its memory taken with the heap
// reserve kept; Failed (and no band) when it cannot be had.
void NewBandBuffer(int32_t lastEntry, bool& failed);
void FreeBandBuffer();

// The text row of the current band: the page-buffer line BandCount over
// LineWidth blanks ("!", "@" and "#" lines print as the box's top, side and
// bottom with the rest of the line from column 2), or, with no page buffer
// and a line style, the box's side line; empty when it is all blanks.
void MakeBandTextRow();
// Every entry 0 and the band empty.
void ClearBand();
// The text row, then the page band from the screen rows Top to Top +
// PageBandRows - 1: a dot for every pixel of colour 0 inside the picture.
// A device named "NB" gets an empty band (text only).
void FillScreenBand(int32_t top);
// The text row, then the drawing band of dot rows Top to Top +
// DrawingBandSpan - 1 from the display list, every entity of a pen other
// than 0 drawn as the straight line between its two points.
void FillDrawingBand(int32_t top);
// Whether the drawing band holds a dot at Column, Row.
bool BandDotSet(int32_t column, int32_t row);
// A display-list point in drawing-raster dots, rounded.
void MapToDots(int32_t x, int32_t y, int32_t& dotX, int32_t& dotY);
// Sets one dot of the drawing band (dropped outside it).
void SetBandDot(int32_t column, int32_t row);
// The dots of the line from A to B (dot coordinates, A above B) in the band
// whose last dot row is Bottom.
void RasterLine(double ax, double ay, double bx, double by, int32_t bottom);

}  // namespace kelvor
