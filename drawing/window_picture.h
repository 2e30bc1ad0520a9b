#pragma once
// The elevation of one window on a document, with its chain dimensions:
// the widths of its columns and the whole width along the bottom and the
// top, the heights of its rows and the whole height (or the two heights of
// a raked head) at the sides, each dimension on the lowest level where it
// overlaps no other; the raked head's length and angles. The margins the
// picture needs for them are measured by the same walk without drawing.
#include <array>
#include <cstdint>
#include <vector>

#include "model/structures.h"

namespace kelvor {

// Picture flags: the whole width and height (either of the first two), the
// columns and rows, the head's angles.
constexpr uint16_t WindowChainsOverall = 1;
constexpr uint16_t WindowChainsOverall2 = 2;
constexpr uint16_t WindowChainsDivisions = 4;
constexpr uint16_t WindowHeadAngles = 8;

// Pixels between two chain levels, and the least room beside the text for
// the arrows.
constexpr int ChainLevelPixels = 12;
constexpr int ChainArrowRoom = 4;

// One dimension of a chain: its side (0 below or right, 1 above or left),
// its level from 1, its span in screen pixels along the axis and its value
// in millimetres. An own-level dimension's text is at least as wide as its
// span: it shares its level with nothing.
struct ChainDimension {
  uint8_t Side = 0;
  bool OwnLevel = false;
  int16_t Level = 0;
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Value = 0;
};
struct ChainList {
  std::vector<ChainDimension> Items;
  std::array<int16_t, 2> Highest{};  // the highest level of each side
};

// The text of a chain dimension: the value and two blanks.
std::string ChainText(int32_t value);
// Adds a dimension of the given text width at the lowest free level.
void AddChainDimension(ChainList& chains, uint8_t side, int32_t start, int32_t end, int32_t value, int textWidth);
// The chains of the window's widths (Vertical false) or heights: Screen is
// the box list fitted to the picture, List the same boxes in millimetres.
ChainList BuildWindowChains(const BoxList& screen, const BoxList& list, const WindowSpec& window, uint16_t flags,
                            bool vertical);
// Draws the chains beside the window's screen outline Box.
void DrawChains(const ChainList& chains, bool vertical, const WindowBox& box);

// The margins (in levels: lines above and below, columns left and right)
// the window's chains and head labels take; Draw draws the picture into
// the rectangle as well.
void WindowPicture(BoxList& list, int32_t left, int32_t top, int32_t right, int32_t bottom, const WindowSpec& window,
                   uint16_t flags, int scale, double aspect, bool draw, int& marginTop, int& marginBottom,
                   int& marginLeft, int& marginRight);
// The window's elevation with its chains in the rectangle; Scale divides
// the sizes of bars and marks (1 full size).
void DrawSidePicture(BoxList& list, int32_t left, int32_t top, int32_t right, int32_t bottom, const WindowSpec& window,
                     uint16_t flags, int scale, double aspect);
// Adds to the four margins what DrawSidePicture will need.
void SidePictureMargins(BoxList& list, const WindowSpec& window, uint16_t flags, int& marginTop, int& marginBottom,
                        int& marginLeft, int& marginRight);

}  // namespace kelvor
