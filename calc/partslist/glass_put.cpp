#include "calc/partslist/glass_put.h"

#include <algorithm>
#include <cmath>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/putting_parts.h"
#include "calc/partslist/total_sets.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/polygon_areas.h"
#include "setupdata/glass_sections.h"
#include "setupdata/text_lists.h"

namespace kelvor {

namespace {

constexpr int16_t OriginAreaItems = 1;
constexpr int16_t OriginPerimeterItems = 2;
constexpr uint8_t RectangleCode = 2;
constexpr double SquareMetre = 1000000;  // mm2

// The flags of a glass price-list row: its glass is charged by the area of
// the rectangle that encloses the pane, and its panes may be turned to fit
// the size limits.
constexpr int EnclosingAreaFlag = GlassPriceListRec::Q2;
constexpr int TurnableFlag = GlassPriceListRec::Q3;

// A trapezium of the height H and parallel sides A and B (mm): its own area
// and that of the rectangle of the longer side, in square metres.
void TrapeziumArea(double h, double a, double b, double& own, double& enclosing) {
  own = (a + b) / 2 * h / SquareMetre;
  enclosing = std::max(a, b) * h / SquareMetre;
}

// Whether a width and height lie in the row's size ranges; a range whose
// maximum is 0 or below is not checked.
bool FitsSizes(const SetupRecord& row, double width, double height) {
  auto fits = [&](int low, int high, double x) {
    int32_t max = GetInt32Field(row, high);
    return max <= 0 || RealInRange(GetInt32Field(row, low), max, x);
  };
  return fits(GlassPriceListRec::A1, GlassPriceListRec::A2, width) &&
         fits(GlassPriceListRec::B1, GlassPriceListRec::B2, height);
}

}  // namespace

PaneMeasures GlassPaneMeasures(const GlassPut& pane, int n, bool rectangle) {
  const std::array<double, 6>& s = pane.Sides;
  const std::array<double, 6>& a = pane.Angles;
  PaneMeasures m;
  for (double side : s) m.Perimeter += side;
  bool outline = pane.Outline && pane.Outline->SideCount > 0;
  if (rectangle) {
    m.Perimeter = 2 * (s[0] + s[1]);
    m.OwnArea = m.EnclosingArea = s[0] * s[1] / SquareMetre;
  } else if (n == 3) {
    // Side 3 rises from the start of side 1 at the corner a1; the triangle
    // overhangs its base there by s3 cos(180 - a1), or at the far end by
    // s2 cos(180 - a2).
    double h = s[2] * SinDeg(a[0]);
    double w = s[0];
    if (a[0] > 90) {
      w += s[2] * CosDeg(180 - a[0]);
    } else if (a[1] > 90) {
      w += s[1] * CosDeg(180 - a[1]);
    }
    m.EnclosingArea = w * h / SquareMetre;
    m.OwnArea = s[0] * h / 2 / SquareMetre;
  } else if (n == 4 && !outline) {
    TrapeziumArea(s[0], s[1], s[3], m.OwnArea, m.EnclosingArea);
  } else if (n == 5 && !outline) {
    bool firstHigher = s[1] > s[4];
    double rectangleArea = (firstHigher ? s[1] * s[2] : s[3] * s[4]) / SquareMetre;
    TrapeziumArea(firstHigher ? s[0] - s[2] : s[0] - s[3], s[1], s[4], m.OwnArea, m.EnclosingArea);
    m.OwnArea += rectangleArea;
    m.EnclosingArea += rectangleArea;
  } else if (outline) {
    double width = 0, height = 0;
    ConvexShapeArea(*pane.Outline, m.OwnArea, m.EnclosingArea, width, height);
  }
  return m;
}

void SetGlassUnitWords(GlassPut& pane, int16_t unitType, const std::array<int16_t, 6>& details) {
  pane.UnitType = unitType;
  pane.Word4 = details[1];
  pane.Word5 = details[0];
  pane.Word2 = details[3];
  pane.Word3 = details[2];
  pane.Word6 = details[5];
  pane.Word7 = details[4];
}

void Put2ListGlass(const GlassPut& pane, GlassFlags& flags) {
  int n = 0;
  while (n < 6 && pane.Sides[static_cast<std::size_t>(n)] != 0) ++n;
  bool negative = std::any_of(pane.Sides.begin(), pane.Sides.end(), [](double side) { return side < 0; });
  if (pane.Sides[0] <= 0 || negative) {
    flags.BadShape = true;
    return;
  }
  bool rectangle = n == 4 && std::all_of(pane.Angles.begin(), pane.Angles.begin() + 4,
                                         [](double angle) { return std::abs(angle - 90) <= 0.05; });
  PaneMeasures m = GlassPaneMeasures(pane, n, rectangle);

  int16_t glassType = std::max(pane.Word2, pane.Word4);
  const GlassPriceRow* row = GlassPriceRowFor(pane.UnitType, glassType);
  if (row && row->Lines.empty()) row = nullptr;
  double chargeable = !row || GetFlagField(row->Row, EnclosingAreaFlag) ? m.EnclosingArea : m.OwnArea;
  const SetupRecord* line = GlassPriceLineFor(row, chargeable);
  int32_t band = line ? static_cast<int32_t>(line - row->Lines.data()) + 1 : 0;

  NewBDRecord();
  PartsListEntry& e = *CurrentBDRecord();
  e.Kind = EntryGlassPane;
  e.Sequence = NextBDSequence();
  e.Quantity = 1;
  e.Finish = pane.Finish;
  e.AnalysisCode = GlassAnalysisCode;
  e.ShapeCode = rectangle ? RectangleCode : static_cast<int16_t>(n);
  e.Component = static_cast<int16_t>(-pane.Component);
  e.Excluded = pane.NoPrice;
  GlassDetail& g = e.Glass;
  g.Present = pane.Present;
  g.Words = {pane.UnitType, pane.Word2, pane.Word3, pane.Word4, pane.Word5, pane.Word6, pane.Word7};
  g.ShapeClass = rectangle ? 0 : n == 4 ? 1 : 2;
  g.SizeClass = std::max(pane.Word3, pane.Word5) > 1;
  g.Dimension = pane.Dimension;
  g.Sides = pane.Sides;
  g.Angles = pane.Angles;
  g.GlassType = static_cast<int16_t>(row ? GlassPLSIndex(pane.UnitType, glassType) : -1);
  g.Band = static_cast<int16_t>(band);
  g.OwnArea = m.OwnArea;
  g.EnclosingArea = m.EnclosingArea;
  g.ChargeableArea = chargeable;
  g.Perimeter = m.Perimeter;
  if (pane.NoPrice) return;
  if (!line) {
    flags.GlassNotFound = true;
    return;
  }
  double width = pane.Sides[0], height = pane.Sides[1];
  if (rectangle && !FitsSizes(row->Row, width, height) &&
      !(GetFlagField(row->Row, TurnableFlag) && FitsSizes(row->Row, height, width)))
    flags.SizeOutOfRange = true;

  PutArgs args;
  args.Finish = pane.Finish;
  args.SecondDimension = pane.SecondDimension;
  args.Component = static_cast<int16_t>(-pane.Component);
  args.Side = pane.Side;
  args.Size1 = rectangle ? TruncEps(width) : 0;
  args.Size2 = rectangle ? TruncEps(height) : 0;
  args.FirstLength = args.SecondLength = chargeable;
  args.AreaPriced = 1;
  args.Origin = OriginAreaItems;
  Put2List(ListAt(*line, GlassPriceLineLayout, GlassPriceLineRec::K1), args);
  args.FirstLength = args.SecondLength = m.Perimeter;
  args.AreaPriced = 0;
  args.Origin = OriginPerimeterItems;
  Put2List(ListAt(*line, GlassPriceLineLayout, GlassPriceLineRec::K2), args);
}

}  // namespace kelvor
