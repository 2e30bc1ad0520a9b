/*
 * Finds which side or corner of the plan or roof plan lies under the mouse pointer, from the
 * screen points stored on the records. Each question copies the outline into a list of lines in
 * record order, tests whether the pointer is inside it, then tries the corners and after them the
 * lines; the first match wins. The position found is finally turned into the record's own number.
 * The screen points must be up to date, as nothing here maps them.
 */
#include "editors/views/plan_hits.h"

#include <cmath>
#include <vector>

#include "editors/views/elevation_hits.h"
#include "foundation/degree_maths.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "model/structures.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// What one line of an outline takes: four six-byte reals.
constexpr int64_t PolygonLineBytes = 24;
// The second point of the square through the pointer lies this far away.
constexpr double SquareReach = 100;

struct ScreenLine {
  ScreenPoint Start;
  ScreenPoint End;
};

// The outline's lines on the screen for the inside test, taken from the
// heap; false when it cannot give them.
bool NewPolygon(const std::vector<ScreenLine>& lines, std::vector<Segment2D>& polygon) {
  const int64_t count = static_cast<int64_t>(lines.size());
  // The charge comes before the copying, so a refusal leaves the polygon empty and there is
  // nothing to release.
  if (!ChargeBlock(PolygonLineBytes, count)) return false;
  for (const ScreenLine& l : lines) polygon.push_back({double(l.Start.X), double(l.Start.Y), double(l.End.X), double(l.End.Y)});
  return true;
}

void FreePolygon(std::vector<Segment2D>& polygon) {
  // The amount is worked from the polygon's size, so it must be released before the clearing and
  // the polygon must not change in between. Four lines give back 96 bytes.
  ReleaseCharge(PolygonLineBytes * static_cast<int64_t>(polygon.size()));
  polygon.clear();
}

bool PointerInOutline(const std::vector<ScreenLine>& lines) {
  std::vector<Segment2D> polygon;
  // A refused charge counts as outside, so a corner found at that moment is reported as 2.
  if (!NewPolygon(lines, polygon)) return false;
  const ViewPointer p = PointerInView();
  const bool inside = PointInPolygon(p.X, p.Y, polygon);
  FreePolygon(polygon);
  return inside;
}

std::vector<ScreenLine> PlanLines() {
  std::vector<ScreenLine> lines;
  // One line per record, in list order: the position in this vector plus 1 is the position in the
  // list.
  for (const PlanSide& s : CurrentStructure().PlanSides.Nodes) lines.push_back({s.ScreenStart, s.ScreenEnd});
  return lines;
}

std::vector<ScreenLine> RoofLines() {
  std::vector<ScreenLine> lines;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) lines.push_back({s.PlanEaveStart, s.PlanEaveEnd});
  return lines;
}

// The line (or its corner) under the pointer: its number in the list from
// 1, 0 for none.
void FindLineAtCursor(const std::vector<ScreenLine>& lines, bool inside, int32_t& n, int32_t& corner,
                      bool sidesOnly) {
  // Cleared first, so both are 0 when nothing is hit, and the corner stays 0 when only a line is
  // hit.
  n = corner = 0;
  const ViewPointer p = PointerInView();
  if (!sidesOnly && !p.Right)
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (IsNearPoint(lines[i].Start.X, lines[i].Start.Y, p.X, p.Y, SideHitTolerance2)) {
        n = static_cast<int32_t>(i + 1);
        // Where two corners both lie within reach, the earlier in the list is taken, not the
        // nearer.
        corner = inside ? 1 : 2;
        return;
      }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsNearSideLine(lines[i].Start.X, lines[i].Start.Y, lines[i].End.X, lines[i].End.Y, p.X, p.Y,
                       SideHitTolerance2)) {
      n = static_cast<int32_t>(i + 1);
      return;
    }
}

}  // namespace

bool IsNearPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t tol2) {
  // Worked in doubles, so the squares of large pixel distances cannot overflow an int32_t.
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return dx * dx + SafeDivide(dy * dy, Screen.PixelScaleSquared, dy * dy) < tol2;
}

bool IsNearSideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y, int32_t tol2) {
  const double aspect = Screen.PixelScale;
  const double ax = x1, ay = y1 * aspect, bx = x2, by = y2 * aspect, px = x, py = y * aspect;
  double cx = ax, cy = ay;
  // A side without length has no direction to be square to, so the start point set above stays as
  // the nearest point.
  if (std::hypot(bx - ax, by - ay) >= DivisorTolerance) {
    const double square = Atan2Deg(by - ay, bx - ax) + 90;
    // The side counts only between its ends, the square through the pointer without limit. With a
    // side from (0, 0) to (100, 0), aspect 1 and the pointer at (50, 10), the foot is (50, 0) and
    // the squared distance 100, a hit at tolerance 196. A pointer at (105, 0) has its foot beyond
    // the end and misses.
    if (!IntersectLines(ax, ay, bx, by, true, px, py, px + SquareReach * CosDeg(square),
                        py + SquareReach * SinDeg(square), false, cx, cy))
      return false;
  }
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) < tol2;
}

void FindPlanSideAtCursor(int32_t& side, int32_t& corner, bool sidesOnly) {
  // The inside test builds its own copy of the lines; it matters only for telling corner 1 from
  // corner 2.
  FindLineAtCursor(PlanLines(), IsCursorInPlan(), side, corner, sidesOnly);
  // Own numbers follow list order; the number found is the side's own.
  if (side > 0)
    if (const PlanSide* s = GetListNode(CurrentStructure().PlanSides, side)) side = s->OwnNumber;
}

void FindRoofSideAtCursor(int32_t& segment, int32_t& corner, bool sidesOnly) {
  FindLineAtCursor(RoofLines(), IsCursorInRoof(), segment, corner, sidesOnly);
  // As for the plan, the position becomes the segment's own number, and 0 stays 0.
  if (segment > 0)
    if (const RoofSegment* s = GetListNode(CurrentStructure().RoofSegments, segment)) segment = s->OwnNumber;
}

bool IsCursorInPlan() { return PointerInOutline(PlanLines()); }
bool IsCursorInRoof() { return PointerInOutline(RoofLines()); }

}  // namespace kelvor
