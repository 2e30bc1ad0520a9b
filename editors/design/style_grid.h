#pragma once
// The style picture grid: a page of stored window styles drawn as small
// elevations with their names under them, row by row, with the rectangle of
// every picture kept for the clicks; the browse through its pages with the
// keyboard and the mouse, picking one style or marking several; and the pick
// of one style by its picture.
//
// Positions are pixels of the work viewport. The style list is a pick list
// of ListStyles (editors/styles/style_library.h): a node's name is the
// style's name, whose first letter is its group, its id the first record of
// its design's box chain, its mark the mark of multi-select browsing. A node
// of the list is given by its number from 1; 0 is past the end.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// Grid flags, added together.
constexpr uint16_t GridOpenWindow = 1;        // open the grid's text window first
constexpr uint16_t GridMultiSelect = 2;       // marked styles inverted, clicks flip marks
constexpr uint16_t GridLayOutOnly = 4;        // positions and hit table only, nothing drawn
constexpr uint16_t GridNoPicture = 8;         // a default window for every style
constexpr uint16_t GridSameGroup = 16;        // a page ends where the names' first letter changes
constexpr uint16_t GridStartAtLetter = 32;    // browse: start at the given name's first letter
constexpr uint16_t GridBuildList = 64;        // browse: list the category's styles first
constexpr uint16_t GridWindowUnsaved = 128;   // the window opens without saving what lies under it
constexpr uint16_t GridNotRaked = 512;        // browse: the category of the list
constexpr uint16_t GridLevelRaked = 1024;
constexpr uint16_t GridOneEndHigher = 2048;
constexpr uint16_t GridCategories = GridNotRaked | GridLevelRaked | GridOneEndHigher;

constexpr int PictureHitSlots = 50;
// The browse draws the styles at a quarter of their size.
constexpr int GridScaleDivisor = 4;

// A picture placed on the page and the style it shows.
struct PictureHit {
  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Right = 0;
  int16_t Bottom = 0;
  CountedText<12> Name;
  int32_t Node = 0;  // the style's node in the list
};

struct StyleGridState {
  std::array<PictureHit, PictureHitSlots> Hits;
  uint8_t HitCount = 0;
  int Window = 0;  // the grid's text window; 0 while none is open
};
extern StyleGridState StyleGrid;

// The kind of style list (ListStyles) that the category flag of Flags asks
// for: 512 not raked (1), 1024 raked with level ends (2), 2048 raked with
// one end higher (4), none all styles (0).
int GridListKind(uint16_t flags);

// The height of a page: the part of the screen whose picture the original
// adapter could save in one block, with the plane factor of the graphics
// mode.
int GridPageHeight();

// Lays out one page of Styles from node Current: every style that one of the
// Candidates systems can make (tried on a copy of Design), at 1 / Divisor of
// its size with its heights divided by Aspect, in rows from (30, 15), a row
// ending before the right limit, the page before the bottom limit, after 50
// pictures, at the end of the list and, with GridSameGroup, where the next
// name's first letter differs. Unless GridLayOutOnly the pictures are drawn
// in colour pair 3 (inverted when marked, with GridMultiSelect) with their
// names under them, the window cleared first and the title on its second
// line. A picture too wide for a whole row or too tall for a whole page is
// placed alone on its row or page, cut off at the edge. Current becomes the
// first style not placed (0: none is left); Placed tells whether any was.
// The style files are open (editors/styles/style_library.h) unless
// GridNoPicture is set.
void DrawStyleGrid(const std::string& title, PickList& styles, int32_t& current, uint16_t flags,
                   const PickList& candidates, const WindowSpec& design, int divisor, double aspect, bool& placed);

// The browse over the grid from node Current: with GridBuildList the list of
// the category first (message box 116 and command 25 when it holds no style
// that a candidate system can make); with GridStartAtLetter from the first
// style whose name begins with Picked's first letter. Pages are drawn and
// turned (PgDn or the lower scroll strip: the next page; PgUp or the upper
// one: back to the start of the previous group); a click on a picture picks
// its style, which ends the browse (command 22), or, with GridMultiSelect,
// flips its mark; a click beside the pictures flips the marks of the whole
// page. F1 to F12 and escape end it with their codes. Picked is the style
// picked, empty when none; Current the first style of the page shown last.
// The command code is also left in Keyboard.CommandCode.
uint8_t BrowseStyleGrid(const std::string& title, uint16_t flags, const PickList& candidates, const WindowSpec& design,
                        std::string& picked, PickList& styles, int32_t& current);

// One style of Category (512, 1024, 2048 or 0) picked from the pictures,
// starting at the first letter of Name, that one of Candidates can make for
// Design: Name := the style, command 22; command 25 on escape or when there
// is none. The grid's window is closed again.
void PickStylePicture(std::string& name, const std::string& title, int category, const WindowSpec& design,
                      const PickList& candidates);

// Several styles marked on the pictures of every style (key bar 306) that
// one of Candidates can make for Design, from the first letter of
// StartName, until F10 or escape: Marked := the styles marked. The grid's
// window is closed again and the command code cleared.
void MarkStylesInGrid(const std::string& title, const PickList& candidates, const WindowSpec& design,
                      const std::string& startName, PickList& marked);

// The grid's text window closed: cleared, what lay under it put back.
void CloseStyleGrid();

}  // namespace kelvor
