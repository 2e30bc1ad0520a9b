/*
 * Draws a window's elevation with its dimensions, or only measures the margins they need, by one
 * walk through WindowPicture. The boxes are kept twice, in millimetres and fitted to the screen:
 * positions come from the screen list, values from the millimetre list. BuildWindowChains collects
 * the dimensions and gives each a level, and DrawChains then places them by that level. The levels
 * depend on text widths, so the text style has to be set before anything is measured.
 */
#include "drawing/window_picture.h"

#include <algorithm>
#include <climits>
#include <string>

#include "drawing/picture_labels.h"
#include "drawing/walls/plan_side_context.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/view_fitting.h"
#include "foundation/degree_maths.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_sizes.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// The rectangle the margins are measured in when no picture is drawn: a
// window picture of the documents' usual 30 columns by 10 lines.
constexpr int32_t MeasureWidth = 240;
constexpr int32_t MeasureHeight = 140;

// Widths along the bottom and the top in the scaled small font, heights
// upright in the small font.
void SetChainText(bool vertical) {
  SetScaledText();
  if (vertical)
    platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Vertical, platform::UserCharSize);
}

// Measures in the text style in force, so SetChainText must have run first; the two blanks of
// ChainText count as clearance.
int ChainTextWidth(int32_t value) { return platform::TextWidth(ChainText(value)); }

// The span of the boxes of column (or row) N on the screen, and the same
// boxes' span in millimetres; false when no box carries the number.
bool RunSpan(const BoxList& screen, const BoxList& list, bool rows, int16_t n, int32_t& start, int32_t& end,
             int32_t& size) {
  // The limits start crossed over, so that a number without a box leaves s1 above s2 and the
  // function answers false.
  int32_t s1 = INT32_MAX, s2 = INT32_MIN, m1 = INT32_MAX, m2 = INT32_MIN;
  auto b = list.Nodes.begin();
  // The two lists are walked in step: they must hold the same boxes in the same order, since the
  // number is read from one and the screen position from the other.
  for (auto it = screen.Nodes.begin(); it != screen.Nodes.end() && b != list.Nodes.end(); ++it, ++b) {
    if (it->Internal || (rows ? b->RowNumber : b->ColumnNumber) != n) continue;
    s1 = std::min(s1, rows ? it->TopY : it->LeftX);
    s2 = std::max(s2, rows ? it->BottomY : it->RightX);
    m1 = std::min(m1, rows ? b->TopY : b->LeftX);
    m2 = std::max(m2, rows ? b->BottomY : b->RightX);
  }
  if (s1 > s2) return false;
  start = s1;
  end = s2;
  // The size comes from the millimetre limits, free of the rounding to pixels.
  size = m2 - m1;
  return true;
}

bool HeadRaked(const WindowSpec& window) { return window.Raked != 0; }

}  // namespace

std::string ChainText(int32_t value) { return DimensionText(value) + "  "; }

// Tries levels from 1 upward until one is free, which must happen at the latest above the highest
// level in use. A span of 0 to 160 added after one of 0 to 80 on the same side goes to level 2.
// Earlier dimensions are not moved, so the order of the calls decides which lie nearest the
// window.
void AddChainDimension(ChainList& chains, uint8_t side, int32_t start, int32_t end, int32_t value, int textWidth) {
  ChainDimension d;
  d.Side = side;
  d.Start = std::min(start, end);
  d.End = std::max(start, end);
  d.Value = value;
  // A text of 36 pixels on a span of 30 would run over its neighbours, so it needs an empty level
  // and later keeps others off it.
  d.OwnLevel = textWidth >= d.End - d.Start;
  for (int16_t level = 1;; ++level) {
    bool free = true;
    for (const ChainDimension& other : chains.Items) {
      if (other.Side != side || other.Level != level) continue;
      if (d.OwnLevel || other.OwnLevel || RangeOverlap(d.Start, d.End, other.Start, other.End, false) != 0) {
        free = false;
        break;
      }
    }
    if (free) {
      d.Level = level;
      break;
    }
  }
  chains.Items.push_back(d);
  chains.Highest[side] = std::max(chains.Highest[side], d.Level);
}

// The columns or rows are added before the whole size, which puts them on the inner levels
// wherever both share a side.
ChainList BuildWindowChains(const BoxList& screen, const BoxList& list, const WindowSpec& window, uint16_t flags,
                            bool vertical) {
  ChainList chains;
  SetChainText(vertical);
  WindowBox outline;
  CalcOutlineBox(screen, outline);
  const bool raked = HeadRaked(window);
  const char category = vertical ? '0' : '1';
  if (flags & WindowChainsDivisions) {
    // Rows stand at the right, at the left beside a raked head that does
    // not fall to the left.
    const uint8_t side = !vertical ? 0 : raked && !IsLeftHeadLower(window) ? 1 : 0;
    // Numbers run from 1, and one that no external box carries is passed over.
    for (int16_t n = 1; n <= MaxBoxNumber(list, category); ++n) {
      int32_t start = 0, end = 0, size = 0;
      if (RunSpan(screen, list, vertical, n, start, end, size))
        AddChainDimension(chains, side, start, end, size, ChainTextWidth(size));
    }
  }
  if (!vertical) {
    // Above a raked head the top is taken by the head's own length, so the whole width moves
    // below, outside the columns.
    AddChainDimension(chains, raked ? 0 : 1, outline.LeftX, outline.RightX, window.Width, ChainTextWidth(window.Width));
    return chains;
  }
  // A window-style design shows its sill under the whole heights.
  const bool sill = window.SillNumber > 1 && IsWindowMode(StructureTable.DesignMode);
  const int32_t sillHeight = sill ? RoundEps(SillHeightOf(window.SillNumber)) : 0;
  // The sill adds its millimetres to the value but just 4 pixels to the span: a height of 1200
  // over a sill of 75 reads 1275.
  const int32_t bottom = outline.BottomY + (sill ? 4 : 0);
  auto overall = [&](uint8_t side, int32_t top, int32_t height) {
    AddChainDimension(chains, side, top, bottom, height + sillHeight, ChainTextWidth(height + sillHeight));
  };
  if (raked) {
    // Each side gets its own height: with a Height of 1500 and a HeadDropLeft of 300 the left
    // reads 1200, and a right drop of 0 leaves 1500 there.
    overall(1, outline.HeadYLeft, window.Height - window.HeadDropLeft);
    overall(0, outline.HeadYRight, window.Height - window.HeadDropRight);
  } else {
    overall(1, outline.TopY, window.Height);
  }
  return chains;
}

void DrawChains(const ChainList& chains, bool vertical, const WindowBox& box) {
  // The style must match the one the chains were measured in, or the text would not fit the levels
  // chosen for it.
  SetChainText(vertical);
  for (const ChainDimension& d : chains.Items) {
    const std::string text = ChainText(d.Value);
    const int width = platform::TextWidth(text);
    // The room left on each side of the centred text. A span of 100 with a text of 40 leaves 30
    // for each arrow; a span of 40 with a text of 36 leaves 2, and the text stands alone.
    const int32_t shaft = (d.End - d.Start) / 2 - width / 2;
    const int32_t middle = (d.Start + d.End) / 2;
    const bool arrows = shaft > ChainArrowRoom;
    platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
    if (!vertical) {
      // Level 2 lies 24 pixels above the outline, but 28 below it, as the lower side keeps
      // ChainArrowRoom free as well.
      const int32_t y = d.Side == 1 ? box.TopY - ChainLevelPixels * d.Level
                                    : box.BottomY + ChainArrowRoom + ChainLevelPixels * d.Level;
      if (arrows) {
        DrawArrow(d.Start, y, 0, 0, shaft, 1);
        DrawArrow(d.End, y, 180, 0, shaft, 1);
      }
      platform::OutTextXY(middle, y - 2, text);
    } else {
      const int32_t x = d.Side == 1 ? box.LeftX - ChainLevelPixels * d.Level : box.RightX + ChainLevelPixels * d.Level;
      if (arrows) {
        DrawArrow(x, d.Start, 270, 0, shaft, 1);
        DrawArrow(x, d.End, 90, 0, shaft, 1);
      }
      platform::OutTextXY(x - 3, middle, text);
    }
  }
}

// The margins are added to, not set, so the caller gives them their starting values. Every step
// that changes them runs whether or not draw is set, which keeps measuring and drawing in
// agreement.
void WindowPicture(BoxList& list, int32_t left, int32_t top, int32_t right, int32_t bottom, const WindowSpec& window,
                   uint16_t flags, int scale, double aspect, bool draw, int& marginTop, int& marginBottom,
                   int& marginLeft, int& marginRight) {
  BoxList screen;
  MapWindowToView(screen, list, -1, -1, -1, -1, left, top, right, bottom, aspect);
  // Paired with ShowMouse at the end; a return added in between would leave the mouse hidden.
  HideMouse(HideDrawing);
  platform::SetColour(0);
  if (draw) DrawWindowDesign(nullptr, &screen, false, scale, window);
  WindowBox outline, millimetres;
  CalcOutlineBox(screen, outline);
  CalcOutlineBox(list, millimetres);
  // Any one of the three flags brings the whole width and height; the columns and rows need
  // WindowChainsDivisions.
  if (flags & (WindowChainsOverall | WindowChainsOverall2 | WindowChainsDivisions)) {
    const ChainList widths = BuildWindowChains(screen, list, window, flags, false);
    if (draw) DrawChains(widths, false, outline);
    marginTop += widths.Highest[1];
    marginBottom += widths.Highest[0];
    const ChainList heights = BuildWindowChains(screen, list, window, flags, true);
    if (draw) DrawChains(heights, true, outline);
    // Side margins count in columns, two to a level: at 240 pixels for 30 columns these are 16
    // pixels, enough for the 12 of a level, as is one line of 14 above or below.
    marginLeft += 2 * heights.Highest[1];
    marginRight += 2 * heights.Highest[0];
  }
  const bool raked = HeadRaked(window);
  const ScreenPoint headLeft{outline.LeftX, outline.HeadYLeft};
  const ScreenPoint headRight{outline.RightX, outline.HeadYRight};
  // The point where a level part meets the slope, RakeWidth in from the head's end; it is used
  // only with the matching FlatLeft or FlatRight.
  const ScreenPoint flatLeft{headLeft.X + outline.RakeWidth, headLeft.Y};
  const ScreenPoint flatRight{headRight.X - outline.RakeWidth, headRight.Y};
  // The head's slope in millimetres, and its inside angles at the left, at
  // the end of its level part and at the right.
  const double rake = BoxRakeAngle(millimetres);
  const double rise = IsLeftHeadLower(window) ? rake : -rake;
  // With a rake of 30 and the left head lower, the angles are 120 at the left and 60 at the right,
  // and 150 at a level part; with the right head lower the first two change places.
  const double leftAngle = 90 + rise, middleAngle = 180 - rake, rightAngle = 90 - rise;
  if (draw && raked) {
    // The line runs from the right end to the left: at a rake of 30 its direction is 210 towards a
    // lower left head and 150 towards a higher one. A level part is left out of it.
    const double direction = IsLeftHeadLower(window) ? 180 + rake : 180 - rake;
    DimensionLine(direction, window.FlatRight ? flatRight : headRight, window.FlatLeft ? flatLeft : headLeft, 2,
                  BoxHeadLength(millimetres), aspect);
  }
  if ((flags & WindowHeadAngles) && raked) {
    // Two lines are reserved for the angle labels even when only measuring.
    marginTop += 2;
    if (draw) {
      if (window.FlatLeft) {
        CornerAngleLabel(headRight, rightAngle, 180, false);
        CornerAngleLabel(flatLeft, middleAngle, 180, false);
        CornerAngleLabel(headLeft, 90, 270, false);
      } else if (window.FlatRight) {
        CornerAngleLabel(headLeft, leftAngle, 270, false);
        CornerAngleLabel(flatRight, middleAngle, 180, false);
        CornerAngleLabel(headRight, 90, 180, false);
      } else {
        CornerAngleLabel(headLeft, leftAngle, 270, false);
        CornerAngleLabel(headRight, rightAngle, 180, false);
      }
    }
  }
  // The chains change the text style, so later text needs the normal one set again.
  SetNormalText();
  ShowMouse(HideDrawing);
}

void DrawSidePicture(BoxList& list, int32_t left, int32_t top, int32_t right, int32_t bottom, const WindowSpec& window,
                     uint16_t flags, int scale, double aspect) {
  // The picture is already placed in its rectangle, so the margins counted here are dropped.
  int t = 0, b = 0, l = 0, r = 0;
  WindowPicture(list, left, top, right, bottom, window, flags, scale, aspect, true, t, b, l, r);
}

void SidePictureMargins(BoxList& list, const WindowSpec& window, uint16_t flags, int& marginTop, int& marginBottom,
                        int& marginLeft, int& marginRight) {
  // Text widths are compared with spans in this rectangle, so the margins are those for a picture
  // of its size.
  WindowPicture(list, 0, 0, MeasureWidth, MeasureHeight, window, flags, 1, 1, false, marginTop, marginBottom,
                marginLeft, marginRight);
}

}  // namespace kelvor
