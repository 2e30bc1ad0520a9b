/*
 * Draws window designs as line drawings, with sashes, opening symbols, handles, glass and sill.
 * DrawWindowDesign walks the boxes and passes them to DrawBoxMembers for the edges, which goes on
 * to DrawBoxContents for what lies inside; boxes within a sash are drawn along with the box that
 * holds them. The drawn mark keeps a box from being drawn twice in a run, so it is cleared at the
 * start. A change is shown by drawing the old design in the paper colour and the new one in ink.
 * Helpers use the current colour and put line style and text alignment back after changing them.
 */
#include "editors/views/elevation_drawing.h"

#include <algorithm>
#include <array>
#include <string>

#include "editors/views/elevation_side.h"
#include "editors/views/glass_patterns.h"
#include "foundation/degree_maths.h"
#include "model/box_marks.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

ElevationState Elevation;

namespace {

using platform::GraphicsPoint;

// The opener codes that draw an opening triangle, and those whose handle
// sits at the left of the sash.
bool HasHandleAtLeft(int32_t code) { return code == 7 || code == 10 || code == 12 || code == 14 || code == 18; }

// A scale below 1 counts as 1, so nothing is divided by zero. The division drops the remainder: 7
// at scale 2 gives 3, and 2 at scale 4 gives 0.
int Scaled(int size, int scale) { return size / std::max(scale, 1); }
// Symbols shrink half as fast as the rest: scales up to 3 give 1, scale 4 gives 2.
int SmallDivisor(int scale) { return std::max(scale / 2, 1); }

int HeadLeft(const WindowBox& b) { return b.Raked ? b.HeadYLeft : b.TopY; }
int HeadRight(const WindowBox& b) { return b.Raked ? b.HeadYRight : b.TopY; }

void Line(int x1, int y1, int x2, int y2) { platform::Line(x1, y1, x2, y2); }

void Poly(std::initializer_list<GraphicsPoint> points) {
  platform::DrawPoly(std::span<const GraphicsPoint>(points.begin(), points.size()));
}

void FilledBar(int x1, int y1, int x2, int y2) {
  // A bar is filled in the fill colour, not the line colour, so the fill is set to the current
  // colour first.
  platform::SetFillStyle(platform::FillStyle::Solid, platform::GetColour());
  platform::Bar(x1, y1, x2, y2);
}

bool IsKind4(uint8_t kind) { return kind == SideKindSpecial4; }

// The right and bottom member lines of a box: a single line for side kinds
// 1 and 2, a pair of lines either side of the edge for a double bar (kind
// 4), a dotted line for kind 5 on the right. Where the side across a line's
// end is a double bar that runs through the joint, the line stops short of
// it. LeaveOutOutline: sides on the window's outline are not drawn.
void DrawRightAndBottomLines(const WindowBox& box, int scale, bool leaveOutOutline) {
  const int m = Scaled(Elevation.MullionHalfWidth, scale);
  const int t = Scaled(Elevation.TransomHalfWidth, scale);
  const MemberLayout& members = box.Members[0];
  if (!(leaveOutOutline && box.Outline.Bottom)) {
    // A double bar covers m pixels on this side of the edge. With the left edge at 100 and m = 3,
    // the bottom line starts at 103 if that bar runs on below, else at 100.
    const int x1 = box.LeftX + (IsKind4(box.SideKinds.Left) && members.LeftRunsBelow ? m : 0);
    const int x2 = box.RightX - (IsKind4(box.SideKinds.Right) && members.RightRunsBelow ? m : 0);
    const int y = box.BottomY;
    // A bottom of any other kind than these and the double bar gets no line.
    if (box.SideKinds.Bottom == SideKindFrame || box.SideKinds.Bottom == SideKindBar) {
      Line(x1, y, x2, y);
    } else if (IsKind4(box.SideKinds.Bottom)) {
      Line(x1, y - t, x2, y - t);
      Line(x1, y + t, x2, y + t);
    }
  }
  if (leaveOutOutline && box.Outline.Right) return;
  const int topStop = IsKind4(box.SideKinds.Top) && members.TopRunsRight ? t : 0;
  const int y2 = box.BottomY - (IsKind4(box.SideKinds.Bottom) && members.BottomRunsRight ? t : 0);
  const int x = box.RightX;
  switch (box.SideKinds.Right) {
    case SideKindFrame:
    case SideKindBar:
      // The line starts one pixel below the head, clear of the head line: with the head at 50 it
      // starts at 51, or at 53 under a double bar of half width 2 that runs through.
      Line(x, HeadRight(box) + 1 + topStop, x, y2);
      break;
    case SideKindSpecial4:
      // Under a sloping head the two lines meet it at different heights, so the head is worked out
      // for each line's own x.
      for (int at : {x - m, x + m}) Line(at, BoxHeadYAt(box, at) + 1 + topStop, at, y2);
      break;
    case SideKindSpecial5:
      platform::SetLineStyle(platform::LineStyle::User, 0xF6F6, 1);
      Line(x, HeadRight(box) + 1 + topStop, x, y2);
      // Back to solid, or the lines drawn after this would come out dotted.
      platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
      break;
    default:
      break;
  }
}

// The bar below the box (option bit 4, centred on its bottom row) and the
// bar on its right edge (option bit 8).
void DrawOptionBars(BoxList& list, WindowBox& box, int scale) {
  if (box.OptionBits & 4) {
    const int x = BottomRowCentreX(list, box);
    FilledBar(x - Scaled(7, scale), box.BottomY - Scaled(2, scale), x + Scaled(7, scale),
              box.BottomY + Scaled(2, scale));
  }
  if (box.OptionBits & 8) {
    // Halfway between TopY and the bottom, also for a raked box. The bar is centred on the edge,
    // so half of it lies outside the box.
    const int y = (box.TopY + box.BottomY) / 2;
    FilledBar(box.RightX - Scaled(3, scale), y - Scaled(5, scale), box.RightX + Scaled(3, scale),
              y + Scaled(5, scale));
  }
}

// The box made smaller by the sash inset (an opener on every side, a fixed
// pane on the sides on its frame) and by half a double bar on the sides of
// kind 4; a raked head comes down along its slope. False when nothing is
// left of it.
bool InsetCopy(const WindowBox& box, int scale, WindowBox& copy) {
  copy = box;
  const bool opener = box.OpenerCode != 0;
  const int m = Scaled(Elevation.MullionHalfWidth, scale);
  const int t = Scaled(Elevation.TransomHalfWidth, scale);
  auto inset = [&](uint8_t onFrame, uint8_t kind, int sash, int bar) {
    // With a sash inset of 6 and half a bar of 3, an opener's side on a double bar moves in by 9;
    // a fixed pane's side that is neither on the frame nor on a double bar does not move.
    return (opener || onFrame ? sash : 0) + (IsKind4(kind) ? bar : 0);
  };
  const int left = inset(box.Frame.Left, box.SideKinds.Left, Elevation.SashInsetX, m);
  const int right = inset(box.Frame.Right, box.SideKinds.Right, Elevation.SashInsetX, m);
  const int top = inset(box.Frame.Top, box.SideKinds.Top, Elevation.SashInsetY, t);
  const int bottom = inset(box.Frame.Bottom, box.SideKinds.Bottom, Elevation.SashInsetY, t);
  copy.LeftX = box.LeftX + left;
  copy.RightX = box.RightX - right;
  copy.BottomY = box.BottomY - bottom;
  if (box.Raked) {
    // The inset is meant square to the slope, so the drop straight down is longer: an inset of 6
    // at a cosine of 0.6 comes down 10.
    const double down = SafeDivide(top, box.RakeCosine, top);
    // The head is read from the uncut box at the new side's x and then lowered; rounding comes
    // last, so the error does not add up.
    copy.HeadYLeft = RoundEps(BoxHeadYAtR(box, copy.LeftX) + down);
    copy.HeadYRight = RoundEps(BoxHeadYAtR(box, copy.RightX) + down);
    // The level part loses the inset on its own side and never goes below 0: 40 long with an inset
    // of 9 leaves 31.
    copy.RakeWidth = std::max(0, box.RakeWidth - (box.FlatLeft ? left : box.FlatRight ? right : 0));
    // Since y grows downwards, the smaller value is the higher end of the head.
    copy.TopY = std::min(copy.HeadYLeft, copy.HeadYRight);
  } else {
    copy.TopY = box.TopY + top;
    copy.HeadYLeft = copy.HeadYRight = copy.TopY;
  }
  // The copy is filled in either way, but callers draw it only when this is true.
  return copy.LeftX < copy.RightX && copy.TopY < copy.BottomY;
}

// The sash outline: the head (with its level part), the right side, the
// bottom and the left side.
void DrawSashOutline(const WindowBox& c) {
  // The first point comes again at the end to close the outline. A level part adds a corner where
  // the slope begins or ends.
  std::vector<GraphicsPoint> points{{c.LeftX, HeadLeft(c)}};
  if (c.Raked && c.FlatLeft) points.push_back({c.LeftX + c.RakeWidth, c.HeadYLeft});
  if (c.Raked && c.FlatRight) points.push_back({c.RightX - c.RakeWidth, c.HeadYRight});
  points.push_back({c.RightX, HeadRight(c)});
  points.push_back({c.RightX, c.BottomY});
  points.push_back({c.LeftX, c.BottomY});
  points.push_back({c.LeftX, HeadLeft(c)});
  platform::DrawPoly(points);
}

void CentredText(int x, int y, const std::string& text) {
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
  platform::OutTextXY(x, y, text);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
}

void Diamond(int left, int right, int middle, int centre, int head, int bottom) {
  // Five points, the first repeated, since the line does not close by itself.
  Poly({{left, middle}, {centre, head}, {right, middle}, {centre, bottom}, {left, middle}});
}

void ThickLine(int x1, int y1, int x2, int y2) {
  platform::SetLineStyle(platform::LineStyle::Solid, 0, 3);
  Line(x1, y1, x2, y2);
  platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
}

// The opening symbol of the code, drawn in the sash C.
void DrawOpeningSymbol(const WindowBox& c, int32_t code, int scale) {
  const int s = SmallDivisor(scale);
  const int left = c.LeftX, right = c.RightX, bottom = c.BottomY;
  const int headLeft = HeadLeft(c), headRight = HeadRight(c);
  const int centre = (left + right) / 2;
  // Taken from the lower of the two head ends, so under a raked head it lies halfway down the
  // shorter side.
  const int middle = (bottom + std::max(headLeft, headRight)) / 2;
  // A third of the way down: with the top at 30 and the bottom at 120 this is 60.
  const int third = (2 * c.TopY + bottom) / 3;
  const int centreHead = BoxHeadYAt(c, centre);
  switch (code) {
    case 1: {
      const int across = Scaled(10, s), down = Scaled(7, s);
      // The four corner strokes reach 10 across and 7 down at scales up to 3. A sash smaller than
      // one stroke's reach gets none.
      if (right - left < across || bottom - c.TopY < down) break;
      Line(left + across, BoxHeadYAt(c, left + across), left, headLeft + down);
      Line(right - across, BoxHeadYAt(c, right - across), right, headRight + down);
      Line(left + across, bottom, left, bottom - down);
      Line(right - across, bottom, right, bottom - down);
      break;
    }
    case 7:
    case 10:
      // Left open on the side it starts from: two lines run from the corners to the middle of the
      // opposite side.
      Poly({{left, headLeft}, {right, middle}, {left, bottom}});
      break;
    case 8:
    case 11:
      Poly({{right, headRight}, {left, middle}, {right, bottom}});
      break;
    case 9:
      Poly({{left, bottom}, {centre, centreHead}, {right, bottom}});
      break;
    case 17:
      Poly({{left, headLeft}, {centre, bottom}, {right, headRight}});
      break;
    case 12:
    case 13:
    case 18:
    case 19: {
      // The blocks go on the side away from the handle, as HasHandleAtLeft is true for 12 and 18
      // and false for 13 and 19.
      const bool onRight = code == 12 || code == 18;
      const int head = onRight ? headRight : headLeft;
      const int from = Scaled(7, scale), length = Scaled(5, scale);
      // Four strokes side by side make a solid block just inside the edge, at scale 1 from 7 to 12
      // pixels below the head, with its mirror image above the bottom.
      for (int i = 1; i <= 4; ++i) {
        const int x = onRight ? right - i : left + i;
        Line(x, head + from, x, head + from + length);
        Line(x, bottom - from, x, bottom - from - length);
      }
      CentredText(centre, third, code == 12 || code == 13 ? "OO" : "OI");
      break;
    }
    case 14:
    case 15:
      // In the PC character set 26 is an arrow to the right and 27 one to the left.
      CentredText(centre, middle - 4, std::string(1, static_cast<char>(code == 14 ? 26 : 27)));
      CentredText(centre, middle + 4, "X");
      break;
    case 16:
      CentredText(centre, middle, "O");
      break;
    case 20:
      Diamond(left, right, middle, centre, centreHead, bottom);
      // Thick strokes mark where the diamond touches the two sides; code 21 has them at the head
      // and the bottom instead.
      ThickLine(left, middle, left + 6, middle);
      ThickLine(right, middle, right - 6, middle);
      break;
    case 21:
      Diamond(left, right, middle, centre, centreHead, bottom);
      ThickLine(centre, centreHead, centre, centreHead + 6);
      ThickLine(centre, bottom, centre, bottom - 6);
      break;
    default:
      break;
  }
  // These two codes have their solid side triangle from the switch already; the dotted one from
  // the head corners to the bottom centre is added to it, in the shape code 17 draws solid.
  if (code == 10 || code == 11) {
    platform::SetLineStyle(platform::LineStyle::Dotted, 0, 1);
    Poly({{left, headLeft}, {centre, bottom}, {right, headRight}});
    platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
  }
}

// The handle bar (option bit 1) and the lever (option bit 2), halfway down
// the sash side its handle is on.
void DrawHandleMarks(const WindowBox& c, const WindowBox& box, int scale) {
  if (!(box.OptionBits & 3)) return;
  const bool atLeft = HasHandleAtLeft(box.OpenerCode);
  // Multiplied before it is divided, so less is lost to rounding: an offset of 3 at scale 8 gives
  // 1, not 0.
  const int offset = Scaled(Elevation.HandleOffset * 4, scale);
  const int x = atLeft ? c.LeftX + offset : c.RightX - offset;
  const int y = ((atLeft ? HeadLeft(c) : HeadRight(c)) + c.BottomY) / 2;
  const int t = SmallDivisor(scale);
  if (box.OptionBits & 1) FilledBar(x - Scaled(4, t), y - Scaled(2, t), x + Scaled(4, t), y + Scaled(2, t));
  if (box.OptionBits & 2) {
    const int up = Scaled(4, t);
    // The sign turns the lever into the sash: to the right from a handle at the left, else to the
    // left.
    const int across = atLeft ? Scaled(8, t) : -Scaled(8, t);
    Line(x, y, x, y - up);
    Line(x, y - up, x + across, y - up);
    // At scales up to 3 the lever is drawn two pixels thick; smaller drawings keep the single
    // line.
    if (t == 1) {
      const int side = atLeft ? 1 : -1;
      Line(x + side, y, x + side, y - up);
      Line(x, y - up + 1, x + across, y - up + 1);
    }
  }
}

bool AnyBoxRaked(const BoxList& list) {
  return std::any_of(list.Nodes.begin(), list.Nodes.end(), [](const WindowBox& b) { return b.Raked != 0; });
}

bool RectangleDiffers(const WindowBox& a, const WindowBox& b) {
  // Compares the rectangles alone. A new opener or side kind does not show here and is redrawn in
  // the second pass of DrawWindowDesign.
  return a.LeftX != b.LeftX || a.RightX != b.RightX || a.TopY != b.TopY || a.BottomY != b.BottomY;
}

// The sill under the window: a step out of each side and down.
void DrawSill(const BoxList& list, int scale) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(list, left, top, right, bottom);
  const int s = SmallDivisor(scale);
  const int out = Scaled(5, s), down = Scaled(4, s);
  // The shape is left open at the top and starts one pixel outside the window, so the bottom line
  // of the window is not touched.
  Poly({{left - 1, bottom},
        {left - out, bottom},
        {left - out, bottom + down},
        {right + out, bottom + down},
        {right + out, bottom},
        {right + 1, bottom}});
}

void SetDrawingColour(int colour) {
  platform::SetColour(colour);
  platform::SetFillStyle(platform::FillStyle::Solid, colour);
}

// One design alone in Colour: its boxes, its outline head when raked and
// its sill.
void DrawSingleDesign(BoxList& list, bool onlyFlagged, int scale, const WindowSpec& descriptor, int colour) {
  SetDrawingColour(colour);
  for (WindowBox& box : list.Nodes)
    if (!box.Marks[MarkDrawn] && (!onlyFlagged || box.Marks[MarkAlongLine])) DrawBoxMembers(list, box, scale);
  // DrawBoxMembers draws no head line for a raked box, so the head of the whole window is drawn
  // here once.
  if (AnyBoxRaked(list)) DrawOutlineHead(list);
  // Sill number 1 draws nothing, and neither does a design outside window mode.
  if (IsWindowMode(StructureTable.DesignMode) && descriptor.SillNumber > 1) DrawSill(list, scale);
}

}  // namespace

void DrawBoxMembers(BoxList& list, WindowBox& box, int scale) {
  // A box inside another is reached through its holder. If the holder is drawn already, so is this
  // box, and if none is found nothing is drawn.
  if (box.Level > 0) {
    BoxCursor cursor = list.Nodes.begin();
    WindowBox* outer = FindInternalBox(list, cursor, box);
    if (outer && !outer->Marks[MarkDrawn]) DrawBoxMembers(list, *outer, scale);
    return;
  }
  // Left and top are drawn on the window's outline alone: elsewhere the neighbour's right or
  // bottom line is the same edge, and it would be drawn twice.
  if (box.Outline.Left) Line(box.LeftX, HeadLeft(box), box.LeftX, box.BottomY);
  if (box.Outline.Top && !box.Raked) Line(box.LeftX, box.TopY, box.RightX, box.TopY);
  DrawRightAndBottomLines(box, scale, false);
  DrawBoxContents(list, box, scale);
}

void DrawBoxContents(BoxList& list, WindowBox& box, int scale) {
  // Set before any test, so a box too small to show a sash counts as drawn too.
  box.Marks[MarkDrawn] = 1;
  DrawOptionBars(list, box, scale);
  WindowBox sash;
  const bool hasSash = InsetCopy(box, scale, sash);
  if (box.OpenerCode == 0) {
    if (hasSash) DrawGlassPattern(sash);
    return;
  }
  if (hasSash) {
    // A sash divided into inner boxes has its glass drawn pane by pane further down.
    if (!box.Internal) DrawGlassPattern(sash);
    DrawSashOutline(sash);
    DrawOpeningSymbol(sash, box.OpenerCode, scale);
    DrawHandleMarks(sash, box, scale);
  }
  if (!box.Internal) return;
  for (WindowBox& inner : list.Nodes) {
    if (&inner == &box || inner.Level == 0 || !BoxInsideBox(inner, box)) continue;
    // The sides on the outline are left out, because the sash outline is there already.
    DrawRightAndBottomLines(inner, scale, true);
    DrawOptionBars(list, inner, scale);
    WindowBox pane;
    if (InsetCopy(inner, scale, pane)) DrawGlassPattern(pane);
    inner.Marks[MarkDrawn] = 1;
  }
}

void DrawOutlineHead(const BoxList& list) {
  int32_t left = 0, top = 0, headLeft = 0, headRight = 0, right = 0, bottom = 0, rake = 0;
  uint8_t raked = 0, flatLeft = 0, flatRight = 0;
  CalcBoxOutline(list, left, top, headLeft, headRight, right, bottom, rake, raked, flatLeft, flatRight);
  std::vector<GraphicsPoint> points{{left, headLeft}};
  // With the left side at 100 and a rake of 40, the head is level up to 140 and slopes from there
  // to the right side.
  if (flatLeft) points.push_back({left + rake, headLeft});
  if (flatRight) points.push_back({right - rake, headRight});
  points.push_back({right, headRight});
  platform::DrawPoly(points);
}

void DrawWindowDesign(BoxList* oldList, BoxList* newList, bool onlyFlagged, int scale,
                      const WindowSpec& descriptor) {
  HideMouse(HideDrawing);
  if (oldList) ClearBoxMark(*oldList, MarkDrawn);
  if (newList) ClearBoxMark(*newList, MarkDrawn);
  auto drawBox = [&](BoxList& list, WindowBox& box, int colour) {
    // A box may have been drawn with its holder earlier in the walk. With onlyFlagged set, boxes
    // without the along-line mark are passed over.
    if (box.Marks[MarkDrawn] || (onlyFlagged && !box.Marks[MarkAlongLine])) return;
    SetDrawingColour(colour);
    DrawBoxMembers(list, box, scale);
  };
  if (oldList && newList) {
    // The lists are compared by position. The first pass redraws pairs whose rectangles differ and
    // boxes without a partner; the second takes those not drawn yet. The boxes that stayed in
    // place thus get their ink after the first pass has wiped the moved ones.
    for (int pass = 1; pass <= 2; ++pass) {
      auto o = oldList->Nodes.begin();
      auto n = newList->Nodes.begin();
      while (o != oldList->Nodes.end() || n != newList->Nodes.end()) {
        // The lists may differ in length: with 3 old and 4 new boxes, the fourth new one has no
        // partner and is drawn in the first pass.
        const bool pair = o != oldList->Nodes.end() && n != newList->Nodes.end();
        if (pass == 2 || !pair || RectangleDiffers(*o, *n)) {
          if (o != oldList->Nodes.end()) drawBox(*oldList, *o, Screen.Paper);
          if (n != newList->Nodes.end()) drawBox(*newList, *n, Screen.Ink);
        }
        if (o != oldList->Nodes.end()) ++o;
        if (n != newList->Nodes.end()) ++n;
      }
    }
    // One raked design is enough to redraw both heads, as a head may have changed between level
    // and sloping. Paper goes first, so the new ink stays on top.
    if (AnyBoxRaked(*oldList) || AnyBoxRaked(*newList)) {
      SetDrawingColour(Screen.Paper);
      DrawOutlineHead(*oldList);
      SetDrawingColour(Screen.Ink);
      DrawOutlineHead(*newList);
    }
  } else if (newList) {
    DrawSingleDesign(*newList, onlyFlagged, scale, descriptor, Screen.Ink);
  } else if (oldList) {
    DrawSingleDesign(*oldList, onlyFlagged, scale, descriptor, Screen.Paper);
  }
  // Ink is left set for whatever is drawn next, also after a design was wiped.
  SetDrawingColour(Screen.Ink);
  ShowMouse(HideDrawing);
}

void DrawWindowDefault(BoxList* oldList, BoxList* newList, bool onlyFlagged, int scale) {
  DrawWindowDesign(oldList, newList, onlyFlagged, scale, Elevation.DefaultWindow);
}

void DrawArrow(int x, int y, int angle, int gap, int shaft, double aspect) {
  const double c = CosInt(angle), s = SinInt(angle);
  // Along the angle and across it; y grows downwards and vertical
  // distances are divided by the aspect.
  auto at = [&](double along, double across) {
    // At angle 90 the cosine is 0 and the sine 1, so a point 10 along lies 10 above the start when
    // the aspect is 1, and 5 above it when the aspect is 2.
    return GraphicsPoint{RoundEps(x + along * c + across * s),
                         RoundEps(y + SafeDivide(across * c - along * s, aspect, across * c - along * s))};
  };
  const GraphicsPoint tip = at(gap, 0);
  // The tip lies nearest to the given point and the base 4 further out, so the arrow points at x,
  // y.
  const std::array<GraphicsPoint, 3> head{tip, at(gap + 4, 4), at(gap + 4, -4)};
  platform::SetFillStyle(platform::FillStyle::Solid, platform::GetColour());
  platform::FillPoly(head);
  // The shaft's length counts from the given point, not from the tip: a gap of 5 and a shaft of 20
  // draw a line of 15. With 0 there is the head alone.
  if (shaft != 0) {
    const GraphicsPoint end = at(shaft, 0);
    Line(tip.X, tip.Y, end.X, end.Y);
  }
}

void InitElevation() {
  // The whole state is reset first; the settings of the default window below would be lost the
  // other way round.
  Elevation = ElevationState{};
  WindowSpec& d = Elevation.DefaultWindow;
  // Number 1 is the one for which DrawSingleDesign leaves the sill out.
  d.SillNumber = 1;
  d.EqualDivisionMode = 1;
  d.Options[0] = 1;
  d.Options[1] = 0;
  d.Options[2] = 1;
  InitElevationSide();
}

}  // namespace kelvor
