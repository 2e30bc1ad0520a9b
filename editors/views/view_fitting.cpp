/*
 * Fits boxes, plan sides and polygon outlines into pixel rectangles by finding one scale for both
 * directions and splitting the spare room into equal margins. Boxes and side elevations take their
 * scale from FitScale in pixels per millimetre and use it at once. A polygon instead keeps a
 * negative scale in millimetres per pixel, with its origin and aspect, inside the shape.
 * ShapeToScreenX, ShapeToScreenY and DrawShapeOutline rely on those stored values, so the shape
 * must be mapped before they are called.
 */
#include "editors/views/view_fitting.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "editors/views/elevation_side.h"
#include "foundation/degree_maths.h"
#include "model/box_resize.h"
#include "model/module_allowances.h"
#include "model/roof_queries.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "platform/graphics.h"
#include "ui/mouse.h"

namespace kelvor {

namespace {

// The gap between neighbouring modules of a side, as a part of the side's
// window widths.
constexpr double ModuleGap = 0.03;

// Pixels per millimetre at which a design of Width by Height fills as much
// of a view of ViewWidth by ViewHeight as it can: vertical pixels are
// millimetres times the scale divided by the aspect. A design without
// width (or height) is fitted by the other; 0 without either.
double FitScale(double viewWidth, double viewHeight, double width, double height, double aspect) {
  // Infinity marks a direction that sets no limit, so the minimum picks the other one. A 2000 by
  // 1000 design in a 400 by 300 view at aspect 1 gives 0.2 across and 0.3 down, and 0.2 wins.
  constexpr double None = std::numeric_limits<double>::infinity();
  const double across = width > 0 ? viewWidth / width : None;
  const double down = height > 0 ? viewHeight * aspect / height : None;
  const double scale = std::min(across, down);
  // A view whose edges are reversed would give a negative scale; it becomes 0 instead.
  return scale == None ? 0 : std::max(scale, 0.0);
}

// Adds up in 64 bits so that the sum cannot overflow before it is clamped. Modules count from 1,
// and a missing one adds nothing.
int32_t SideWindowWidths(const PlanSide& side) {
  int64_t total = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i)) total += m->Window.Width;
  return ClampToLong(static_cast<double>(total));
}

// The side's house outline in the view: the wall from its origin on the
// ground, the eaves at the structure's wall height and, for a gable seen
// from inside the house, the apex of its two roof lines.
void LayoutHouseOutline(PlanSide& side, PlanSide& source, double scale, double aspect) {
  // Reads ScreenOrigin and ScreenWidth, which the caller must have set first. Heights are
  // subtracted because screen y grows downwards.
  const Structure& st = CurrentStructure();
  side.HouseLeftX = side.ScreenOrigin.X;
  side.HouseBottomY = side.ScreenOrigin.Y;
  side.HouseRightX = side.HouseLeftX + side.ScreenWidth;
  side.HouseEavesY = side.HouseBottomY - TruncEps(st.BaseHeight * scale / aspect);
  // The ridge starts at the left end of the eaves and stays there unless the side is an inside one
  // with enough dimension lines.
  side.HouseRidgeX = side.HouseLeftX;
  side.HouseRidgeY = side.HouseEavesY;
  if (!IsInsideHouseSide(source)) return;
  const std::vector<InsideDimPoint> lines = Dim4InsideHouse(source);
  if (lines.size() < 5) return;
  side.HouseRidgeX = side.HouseLeftX + TruncEps(lines[2].X2 * scale);
  side.HouseRidgeY = side.HouseBottomY - TruncEps(lines[2].Y2 * scale / aspect);
}

}  // namespace

void MapWindowToView(BoxList& dest, const BoxList& list, int32_t sourceLeft, int32_t sourceTop, int32_t sourceRight,
                     int32_t sourceBottom, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect) {
  // Only the left value is tested for -1; the other three are then ignored, and a source rectangle
  // that really starts at -1 cannot be passed.
  if (sourceLeft == -1) {
    sourceLeft = sourceTop = sourceRight = sourceBottom = 0;
    GetBoxExtents(list, sourceLeft, sourceTop, sourceRight, sourceBottom);
  }
  const double width = static_cast<double>(sourceRight) - sourceLeft;
  const double height = static_cast<double>(sourceBottom) - sourceTop;
  const double viewWidth = static_cast<double>(right) - left, viewHeight = static_cast<double>(bottom) - top;
  const double scale = FitScale(viewWidth, viewHeight, width, height, aspect);
  // The same margin comes off both sides. A 1000 by 1000 source in a 400 by 300 view at aspect 1
  // has scale 0.3 and uses 300 pixels across, leaving 50 at each side.
  const int32_t across = ClampToLong((viewWidth - RoundEps(width * scale)) / 2);
  const int32_t down = ClampToLong((viewHeight - RoundEps(SafeDivide(height * scale, aspect, 0))) / 2);
  CopyBoxList(dest, list);
  MapBoxList(dest, list, left + across, top + down, right - across, bottom - down, sourceLeft, sourceTop, sourceRight,
             sourceBottom);
}

void MapWindowToViewFractions(BoxList& dest, const BoxList& list, int32_t sourceLeft, int32_t sourceTop,
                              int32_t sourceRight, int32_t sourceBottom, double x1, double y1, double x2, double y2,
                              double aspect) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(x1, y1, x2, y2, left, top, right, bottom);
  MapWindowToView(dest, list, sourceLeft, sourceTop, sourceRight, sourceBottom, left, top, right, bottom, aspect);
}

void SideElevationExtent(PlanSide& side, int32_t& width, int32_t& height) {
  const Structure& st = CurrentStructure();
  if (IsHouseMode(StructureTable.DesignMode)) {
    width = TruncEps(side.Length);
    // An inside side is measured to the structure's full height, which leaves room for the roof
    // apex above the eaves.
    height = TruncEps(IsInsideHouseSide(side) ? st.Height : st.BaseHeight);
    return;
  }
  width = SideWindowWidths(side);
  double tallest = 0;
  int32_t modules = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    const Module* m = SideModule(side, i);
    if (!m) continue;
    ++modules;
    tallest = std::max(tallest, m->Window.Height + GetModuleHeight(side, i) + GetModulePackerSize(side, i));
  }
  height = TruncEps(tallest);
  // Gaps lie only between modules that were found, and the lower limit of 0 stops an empty side
  // from getting a negative gap. Three modules totalling 3000 mm add 3000 * 2 * 0.03 = 180, making
  // 3180.
  width += TruncEps(static_cast<double>(width) * std::max(modules - 1, 0) * ModuleGap);
}

void GetElevationExtent(int32_t& width, int32_t& height) {
  // The two maxima may come from different sides. Passing the pair to LayoutSideElevation for each
  // side in the same view draws them all at one scale.
  width = height = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    int32_t w = 0, h = 0;
    SideElevationExtent(side, w, h);
    width = std::max(width, w);
    height = std::max(height, h);
  }
}

void LayoutSideElevation(PlanSide& side, PlanSide& source, int32_t width, int32_t height, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, double aspect) {
  // The copy comes first because the loop below looks up the modules in it and writes their screen
  // values over the copied ones.
  CopyPlanSide(side, source, false);
  if (width == -1 && height == -1) SideElevationExtent(source, width, height);
  const double viewWidth = static_cast<double>(right) - left, viewHeight = static_cast<double>(bottom) - top;
  const double scale = FitScale(viewWidth, viewHeight, width, height, aspect);
  // Centring uses the given extent, not the side's own, so a side narrower than a shared extent
  // starts at that extent's left edge.
  const int32_t startX = left + ClampToLong((viewWidth - TruncEps(width * scale)) / 2);
  // The ground line lies half the spare height above the bottom. An extent of 3000 by 2000 in a
  // 600 by 480 view at aspect 1 has scale 0.2 and uses 400 pixels of height, so it lies 40 above.
  const int32_t baseY = bottom - ClampToLong((viewHeight - TruncEps(SafeDivide(height * scale, aspect, 0))) / 2);
  const bool house = IsHouseMode(StructureTable.DesignMode);
  side.ScreenOrigin = {startX, baseY};
  side.ScreenWidth = TruncEps(width * scale);
  // Clears house values that came with the copy, since outside the house modes nothing else sets
  // them.
  side.HouseLeftX = side.HouseBottomY = side.HouseRightX = side.HouseEavesY = side.HouseRidgeX = side.HouseRidgeY = 0;
  if (house) LayoutHouseOutline(side, source, scale, aspect);
  // Uses the same share of the window widths as SideElevationExtent; the two must agree or the row
  // of modules would not fill the measured width.
  const int32_t gap = TruncEps(SideWindowWidths(source) * ModuleGap * scale);
  const bool sideBySide = IsConservatoryMode(StructureTable.DesignMode) || IsBayMode(StructureTable.DesignMode);
  auto down = [&](double mm) { return TruncEps(SafeDivide(mm * scale, aspect, 0)); };
  int32_t x = startX;
  for (int32_t i = 1; i <= source.ModuleCount; ++i) {
    const Module* from = SideModule(source, i);
    Module* m = SideModule(side, i);
    if (!from || !m) continue;
    // House modes place the window directly by its links, so neither the height allowance nor the
    // packer raises it.
    const double allowance = house ? 0 : GetModuleHeight(source, i);
    const double packer = house ? 0 : GetModulePackerSize(source, i);
    const int32_t moduleLeft = house ? side.HouseLeftX + TruncEps(from->Links[0] * scale) : x;
    const int32_t base = house ? side.HouseBottomY - down(from->Links[1]) : baseY;
    const int32_t pixels = RoundEps(from->Window.Width * scale);
    m->ScreenArrow = {moduleLeft + pixels / 2, base + 5};
    // Each part stands on the top of the one below. With scale 0.2, aspect 1 and base 400, an
    // allowance of 50 puts the frame top at 390, a packer of 25 ends at 385, and a 1000 high
    // window spans 185 to 385.
    m->ScreenFrame = {moduleLeft, base - down(allowance), moduleLeft + pixels, base};
    const int32_t packerPixels = RoundEps(SafeDivide(packer * scale, aspect, 0));
    const int32_t packerTop = m->ScreenFrame.Top - packerPixels;
    m->ScreenPacker = {moduleLeft, packerTop, moduleLeft + pixels, packerTop + packerPixels};
    CopyBoxList(m->Boxes, from->Boxes);
    MapBoxList(m->Boxes, from->Boxes, moduleLeft, packerTop - down(from->Window.Height), moduleLeft + pixels,
               packerTop, 0, 0, from->Window.Width, from->Window.Height);
    // In the other modes x stays at startX, so modules outside a house all share that left edge.
    if (sideBySide) x = moduleLeft + pixels + gap;
  }
}

void LayoutSideElevationFractions(PlanSide& side, PlanSide& source, int32_t width, int32_t height, double x1,
                                  double y1, double x2, double y2, double aspect) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(x1, y1, x2, y2, left, top, right, bottom);
  LayoutSideElevation(side, source, width, height, left, top, right, bottom, aspect);
}

void MapShapeToRect(PolygonShape& shape, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect) {
  CalcShapeBounds(shape);
  MapShapeToBounds(shape, left, top, right, bottom, aspect);
}

void MapShapeToBounds(PolygonShape& shape, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect) {
  // The view and aspect are stored because later point conversions need the aspect again.
  shape.ViewLeft = left;
  shape.ViewTop = top;
  shape.ViewRight = right;
  shape.ViewBottom = bottom;
  shape.Aspect = aspect;
  const double viewWidth = static_cast<double>(right) - left, viewHeight = static_cast<double>(bottom) - top;
  // Millimetres per pixel, negative: the larger in size of the two
  // directions' needs.
  const double across = SafeDivide(shape.MinX - shape.MaxX, viewWidth, 0);
  const double down = SafeDivide(SafeDivide(shape.MinY - shape.MaxY, viewHeight, 0), aspect, 0);
  // Both values are negative, so the minimum is the coarser scale, at which both directions fit.
  // Bounds of 4000 by 3000 in a 400 by 200 view at aspect 1 need -10 and -15; -15 is kept, and the
  // width takes about 267 pixels, which sets OriginX 66 from the left.
  shape.Scale = std::min(across, down);
  const double usedWidth = SafeDivide(shape.MaxX - shape.MinX, -shape.Scale, 0);
  const double usedHeight = SafeDivide(SafeDivide(shape.MaxY - shape.MinY, aspect, 0), -shape.Scale, 0);
  shape.OriginX = left + TruncEps((viewWidth - usedWidth) / 2);
  shape.OriginY = top + TruncEps((viewHeight - usedHeight) / 2);
  // Must follow the scale and origin, which both conversions read from the shape.
  for (ShapeSide& s : shape.Sides) {
    s.ScreenX = ShapeToScreenX(shape, s.EndX);
    s.ScreenY = ShapeToScreenY(shape, s.EndY);
  }
}

int32_t ShapeToScreenX(const PolygonShape& shape, double x) {
  // For x below MaxX both the difference and the scale are negative, so the offset grows to the
  // right. At scale -15, a point 3000 below MaxX lands 200 pixels right of OriginX.
  return shape.OriginX + TruncEps(SafeDivide(x - shape.MaxX, shape.Scale, 0));
}

int32_t ShapeToScreenY(const PolygonShape& shape, double y) {
  // Here MinY is the zero point, so a larger y lies further down the screen.
  return shape.OriginY + TruncEps(SafeDivide(SafeDivide(shape.MinY - y, shape.Aspect, 0), shape.Scale, 0));
}

void DrawShapeOutline(const PolygonShape& shape, uint16_t options) {
  if (shape.Sides.empty()) return;
  const bool flaggedOnly = options & OutlineFlaggedSides;
  HideMouse(HideDrawing);
  platform::SetLineStyle(platform::LineStyle::Solid, 0, options & OutlineThick ? 3 : 1);
  const ShapeSide& first = shape.Sides.front();
  platform::MoveTo(first.ScreenX, first.ScreenY);
  for (std::size_t i = 1; i < shape.Sides.size(); ++i) {
    const ShapeSide& s = shape.Sides[i];
    // A side's stored point is its end, so the line reaching it is that side. An unflagged side
    // still moves the pen, or the next line would start from the wrong corner.
    if (flaggedOnly && !s.SideFlag)
      platform::MoveTo(s.ScreenX, s.ScreenY);
    else
      platform::LineTo(s.ScreenX, s.ScreenY);
  }
  // The first side runs from the last point back to the first, so it can only be drawn once the
  // loop is done.
  if (!flaggedOnly || first.SideFlag) platform::LineTo(first.ScreenX, first.ScreenY);
  platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
  ShowMouse(HideDrawing);
}

std::string GetInternalExternalText(bool internal) { return internal ? "INTERNAL" : "EXTERNAL"; }

}  // namespace kelvor
