/*
 * Adds dimension lines with ticks, arrowheads and length texts to a finished drawing in the
 * display list. AnnotateDrawing fixes the sizes and the measured extent, then runs the stages in
 * order: lines beside marked entities, chains along the sides, splitting of overlaps, removal of
 * crossings, and the marks. The stages hand their lines on through the list itself, where new
 * entities stand before Start and the drawing from Start on. The marks come last because the
 * stages before them would take them for dimension lines.
 */
#include "drawing/auto_dimensions.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "drawing/display_list.h"
#include "drawing/hidden_lines.h"
#include "drawing/tag_text_sizes.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

using EntityIt = std::list<DisplayListEntity>::iterator;

struct Extent {
  int32_t MinX = 0;
  int32_t MaxX = 0;
  int32_t MinY = 0;
  int32_t MaxY = 0;
};

// The state of one run: the sizes in drawing units, the measured extent,
// and Start, the first entity that existed when the run began (the list
// grows at its head, so the new entities are those before it).
struct Annotation {
  DisplayList* List = nullptr;
  WindowDrawingSettings Settings{};
  double W1 = 0;  // chain offset
  double W2 = 0;  // overall offset
  double CW = 0;  // character width
  double U = 0;   // a third of the text height
  Extent M;
  EntityIt Start;
  // The list went to its scratch file while growing: iterators into it are
  // gone, so the run stops.
  bool Lost = false;
};

// Settings as used here: 0 measures the marked lines instead of the whole drawing; 1, 2, 3 and 4
// switch off the chains at MinX, MaxX, MinY and MaxY; 5 labels each marked line beside itself
// instead of in the chains; 12, together with 5, drops the chains as well.
bool S(const Annotation& a, int n) { return a.Settings[n] != 0; }

bool IsMarkedLine(const DisplayListEntity& e) { return IsDisplayLine(e) && e.SecondStyle; }

// Adds a line (or a text) and tells whether the list is still in memory.
bool AddLine(Annotation& a, double x1, double y1, double x2, double y2, const std::string& text = "") {
  AddAnnotation(x1, y1, x2, y2, text);
  if (a.List->Spilled || a.List->Failed) a.Lost = true;
  return !a.Lost;
}

// Converting a double outside the range of int32_t is undefined, so the value is clamped first;
// infinities and NaN become 0.
int32_t RoundUnit(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// Ascending values, each once.
void InsertSortedValue(std::vector<int32_t>& list, int32_t v) {
  // lower_bound finds the first value not below v, so an equal one is seen at once. A repeated
  // value would give a chain piece of length 0.
  auto at = std::lower_bound(list.begin(), list.end(), v);
  if (at == list.end() || *at != v) list.insert(at, v);
}

// ---- Labelling: a dimension beside each marked line ----

struct Span {
  double X1, Y1, X2, Y2;
};

// The point of the line P-Q where the coordinate picked by Along (x or y)
// reaches V.
void MoveAlong(double& px, double& py, double qx, double qy, double v, bool alongY) {
  // P and Q must differ in the chosen coordinate, or this divides by 0. Example along y: P (0, 0),
  // Q (10, 20) and V 5 give t = 0.25, and P moves to (2.5, 5).
  if (alongY) {
    double t = (v - py) / (qy - py);
    px += t * (qx - px);
    py = v;
  } else {
    double t = (v - px) / (qx - px);
    py += t * (qy - py);
    px = v;
  }
}

// The distances from the marked line M of the two ends of the part of O that
// lies within M's span; false when none of O does.
bool DistancesFromLine(const Span& m, bool vertical, bool horizontal, const DisplayListEntity& o, double& d1,
                       double& d2) {
  double ax = o.X1, ay = o.Y1, bx = o.X2, by = o.Y2;
  if (vertical || horizontal) {
    // Needs the span in ascending order, which LabelMarkedLines sees to. Example: M is vertical at
    // x 100 from y 0 to 50, and O runs from (120, -10) to (140, 90). Its ends move to (122, 0) and
    // (132, 50), so the distances are 22 and 32.
    bool alongY = vertical;
    double lo = alongY ? m.Y1 : m.X1, hi = alongY ? m.Y2 : m.X2;
    double oa = alongY ? ay : ax, ob = alongY ? by : bx;
    // The overlap is strict: a line that just touches the edge of the span does not count.
    if (!(std::min(oa, ob) < hi && std::max(oa, ob) > lo)) return false;
    // An end outside the span moves along O to its edge; the other end lies
    // inside or beyond the other edge, so O is not square to the span here.
    if (oa < lo) MoveAlong(ax, ay, bx, by, lo, alongY);
    if (oa > hi) MoveAlong(ax, ay, bx, by, hi, alongY);
    if (ob < lo) MoveAlong(bx, by, ax, ay, lo, alongY);
    if (ob > hi) MoveAlong(bx, by, ax, ay, hi, alongY);
    if (vertical) {
      d1 = ax - m.X1;
      d2 = bx - m.X1;
    } else {
      d1 = ay - m.Y1;
      d2 = by - m.Y1;
    }
    return true;
  }
  double dx = m.X2 - m.X1, dy = m.Y2 - m.Y1, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
  // Position along the marked line: 0 at its start, 1 at its end.
  auto fraction = [&](double x, double y) { return ((x - m.X1) * dx + (y - m.Y1) * dy) / len2; };
  double ta = fraction(ax, ay), tb = fraction(bx, by);
  if (!(std::max(ta, tb) > 0.001 && std::min(ta, tb) < 0.999)) return false;
  // ClipToSpan: an end beyond the span moves along O to the normal through
  // the marked line's nearer end.
  auto clip = [&](double& px, double& py, double tp, double qx, double qy, double tq) {
    double edge = tp < 0 ? 0 : 1;
    if ((tp < 0 || tp > 1) && tq != tp) {
      double s = (edge - tp) / (tq - tp);
      px += s * (qx - px);
      py += s * (qy - py);
    }
  };
  // The first clip may move A, but ta belongs to A's old place, so the second clip needs the old
  // point to go with it.
  double oax = ax, oay = ay;
  clip(ax, ay, ta, bx, by, tb);
  clip(bx, by, tb, oax, oay, ta);
  // Signed distance along (-dy, dx), the same direction in which LabelMarkedLines moves a slanted
  // line; the two must agree for the label to land on the chosen side.
  auto normal = [&](double x, double y) { return ((x - m.X1) * -dy + (y - m.Y1) * dx) / len; };
  d1 = normal(ax, ay);
  d2 = normal(bx, by);
  return true;
}

void LabelMarkedLines(Annotation& a) {
  DisplayList& l = *a.List;
  // Lines added during the loop go in before Start, so the loop does not meet its own labels.
  for (EntityIt it = a.Start; it != l.Entities.end() && !a.Lost; ++it) {
    if (!IsMarkedLine(*it)) continue;
    Span m{double(it->X1), double(it->Y1), double(it->X2), double(it->Y2)};
    // Puts the ends in order, x ascending, or y ascending for a vertical line. DistancesFromLine
    // and later the overlap codes depend on this.
    if (m.X2 < m.X1) std::swap(m.X1, m.X2), std::swap(m.Y1, m.Y2);
    bool vertical = std::abs(m.X2 - m.X1) < 0.5;
    if (vertical && m.Y2 < m.Y1) std::swap(m.X1, m.X2), std::swap(m.Y1, m.Y2);
    bool horizontal = !vertical && std::abs(m.Y2 - m.Y1) < 0.5;

    // Both start at 0, the marked line itself, so the label is never placed nearer than W1 to it.
    double low = 0, high = 0;
    for (EntityIt o = a.Start; o != l.Entities.end(); ++o) {
      if (o == it || o->Pen == 0 || !IsDisplayLine(*o)) continue;
      double d1 = 0, d2 = 0;
      if (!DistancesFromLine(m, vertical, horizontal, *o, d1, d2)) continue;
      low = std::min({low, d1, d2});
      high = std::max({high, d1, d2});
    }
    // The label goes to the side where the drawing reaches less far, W1 beyond it. With low -20,
    // high 50 and W1 10 the offset is -30; on a tie the high side is taken.
    double offset = std::abs(low) < high ? low - a.W1 : high + a.W1;

    // PlaceLabelLine: the marked line moved across itself by the offset.
    double ox = 0, oy = 0;
    if (vertical) {
      ox = offset;
    } else if (horizontal) {
      oy = offset;
    } else {
      double dx = m.X2 - m.X1, dy = m.Y2 - m.Y1, len = std::sqrt(dx * dx + dy * dy);
      ox = -dy / len * offset;
      oy = dx / len * offset;
    }
    AddLine(a, m.X1 + ox, m.Y1 + oy, m.X2 + ox, m.Y2 + oy);
  }
}

// ---- Chains along the sides ----

void DimensionOutline(Annotation& a) {
  DisplayList& l = *a.List;
  // A copy, so that the positions below are all measured from one extent while lines are being
  // added. A and B collect x values for the MaxY and MinY sides, C and D y values for the MinX and
  // MaxX sides.
  Extent e{l.MinX, l.MaxX, l.MinY, l.MaxY};
  std::vector<int32_t> A, B, C, D;
  for (std::vector<int32_t>* v : {&A, &B}) InsertSortedValue(*v, a.M.MinX), InsertSortedValue(*v, a.M.MaxX);
  for (std::vector<int32_t>* v : {&C, &D}) InsertSortedValue(*v, a.M.MinY), InsertSortedValue(*v, a.M.MaxY);
  if (!S(a, 5)) {
    for (EntityIt it = a.Start; it != l.Entities.end(); ++it) {
      if (!IsMarkedLine(*it)) continue;
      for (int end = 0; end < 2; ++end) {
        int32_t x = end ? it->X2 : it->X1, y = end ? it->Y2 : it->Y1;
        // An end goes to the side it is nearer to: with y from 0 to 100, an end at y 30 puts its x
        // into B. Ties go to A and C. The 64-bit differences cannot overflow.
        InsertSortedValue(int64_t(y) - e.MinY < int64_t(e.MaxY) - y ? B : A, x);
        InsertSortedValue(int64_t(x) - e.MinX > int64_t(e.MaxX) - x ? D : C, y);
      }
    }
  }
  auto vertical = [&](const std::vector<int32_t>& v, double x) {
    for (std::size_t i = 0; i + 1 < v.size() && !a.Lost; ++i) AddLine(a, x, v[i], x, v[i + 1]);
  };
  auto horizontal = [&](const std::vector<int32_t>& v, double y) {
    for (std::size_t i = 0; i + 1 < v.size() && !a.Lost; ++i) AddLine(a, v[i], y, v[i + 1], y);
  };
  if (!S(a, 1)) vertical(C, e.MinX - a.W1);
  // The second side is drawn when it has a point between its extremes and does not just repeat the
  // first side, or as a replacement when the first side is switched off. The MinY chain follows
  // the same rule.
  if ((D.size() >= 3 && D != C && !S(a, 2)) || (S(a, 1) && !S(a, 2))) vertical(D, e.MaxX + a.W1);
  if (!S(a, 4)) horizontal(A, e.MaxY + a.W1);
  if ((B.size() >= 3 && B != A && !S(a, 3)) || (S(a, 4) && !S(a, 3))) horizontal(B, e.MinY - a.W1);
  if (a.Lost) return;
  // An overall line needs a chain of at least two pieces; a single piece already shows the whole
  // length.
  if (C.size() > 2 && !S(a, 1)) {
    double x = e.MinX - a.W1 - a.W2;
    if (!AddLine(a, x, a.M.MinY, x, a.M.MaxY)) return;
  }
  if (A.size() > 2 && !S(a, 4)) {
    double y = e.MaxY + a.W1 + a.W2;
    AddLine(a, a.M.MinX, y, a.M.MaxX, y);
  }
}

// ---- Overlapping and crossing dimension lines ----

bool LinesCollinear(const DisplayListEntity& e, const DisplayListEntity& f) {
  bool eVertical = WithinOne(e.X1, e.X2), fVertical = WithinOne(f.X1, f.X2);
  bool eHorizontal = WithinOne(e.Y1, e.Y2), fHorizontal = WithinOne(f.Y1, f.Y2);
  if (eVertical) return fVertical && WithinOne(f.X1, e.X1);
  if (eHorizontal) return fHorizontal && WithinOne(f.Y1, e.Y1);
  if (fVertical || fHorizontal) return false;
  // E is neither vertical nor horizontal here, so neither divisor below can be 0.
  double edx = double(e.X2) - e.X1, edy = double(e.Y2) - e.Y1;
  double fdx = double(f.X2) - f.X1, fdy = double(f.Y2) - f.Y1;
  return WithinOne(fdx / edx, fdy / edy) && WithinOne((double(e.X1) - f.X1) / edx, (double(e.Y1) - f.Y1) / edy);
}

// The order code of F against E along their common line: 0 unless they
// overlap strictly, else F's start against E's start (before 0, equal 10,
// after 20) plus F's end against E's end (before 2, equal 3, after 4).
int RelateLines(double es, double ee, double fs, double fe, bool withinOne) {
  // Lines that merely meet end to end give 0, so the pieces of a chain stay as they are. E from 0
  // to 100 and F from 30 to 100 give 20 + 3 = 23.
  if (!(fs < ee && fe > es)) return 0;
  auto equal = [&](double p, double q) { return withinOne ? WithinOne(p, q) : p == q; };
  int code = equal(fs, es) ? 10 : fs < es ? 0 : 20;
  code += equal(fe, ee) ? 3 : fe < ee ? 2 : 4;
  return code;
}

// The codes assume ascending ends. A line that runs downwards cannot be related; it sounds the
// beep and is treated as not overlapping.
int RelateVerticalLines(const DisplayListEntity& e, const DisplayListEntity& f) {
  if (e.Y1 > e.Y2 || f.Y1 > f.Y2) {
    ErrorBeep();
    return 0;
  }
  return RelateLines(e.Y1, e.Y2, f.Y1, f.Y2, true);
}

void SetStart(DisplayListEntity& l, int32_t x, int32_t y) { l.X1 = x, l.Y1 = y; }
void SetEnd(DisplayListEntity& l, int32_t x, int32_t y) { l.X2 = x, l.Y2 = y; }

void SplitOverlappingLines(Annotation& a) {
  DisplayList& l = *a.List;
  // New pieces go in before passHead, so the outer loop does not visit them, while the inner one
  // starts at the current head and does compare them.
  EntityIt passHead = l.Entities.begin();
  for (EntityIt e = passHead; e != a.Start && !a.Lost; ++e) {
    for (EntityIt f = l.Entities.begin(); f != a.Start && !a.Lost;) {
      if (f == e || !LinesCollinear(*e, *f)) {
        ++f;
        continue;
      }
      int code = WithinOne(e->X1, e->X2) ? RelateVerticalLines(*e, *f) : RelateLines(e->X1, e->X2, f->X1, f->X2, false);
      DisplayListEntity E = *e, F = *f;
      switch (code) {
        case 2:
          SetEnd(*e, F.X2, F.Y2);
          SetEnd(*f, E.X1, E.Y1);
          AddLine(a, F.X2, F.Y2, E.X2, E.Y2);
          break;
        case 3: SetEnd(*f, E.X1, E.Y1); break;
        case 4:
          SetEnd(*f, E.X1, E.Y1);
          AddLine(a, E.X2, E.Y2, F.X2, F.Y2);
          break;
        case 12: SetStart(*e, F.X2, F.Y2); break;
        case 13: f = RemoveDisplayEntity(l, f); continue;
        case 14: SetStart(*f, E.X2, E.Y2); break;
        case 23: SetEnd(*e, F.X1, F.Y1); break;
        case 24:
          SetStart(*e, F.X1, F.Y1);
          SetStart(*f, E.X2, E.Y2);
          AddLine(a, E.X1, E.Y1, F.X1, F.Y1);
          break;
        default: break;
      }
      ++f;
    }
  }
}

}  // namespace

// Tells whether F passes through E, which must be vertical or horizontal; a slanted E gives false.
// The order of the arguments therefore matters. Example: E at x 50 from y 0 to 100 and F from (0,
// 40) to (100, 60) meet at y 50, so the result is true.
bool CrossesDimensionLine(const DisplayListEntity& e, const DisplayListEntity& f) {
  double ex1 = e.X1, ey1 = e.Y1, ex2 = e.X2, ey2 = e.Y2;
  double fx1 = f.X1, fy1 = f.Y1, fx2 = f.X2, fy2 = f.Y2;
  auto between = [](double v, double p, double q) {
    return (v >= std::min(p, q) && v <= std::max(p, q)) || WithinOne(v, p) || WithinOne(v, q);
  };
  if (WithinOne(ex2 - ex1, 0)) {
    if (WithinOne(fx1, fx2)) return false;
    // F has to reach beyond E on both sides; a line that ends on E, as at a corner, does not cross
    // it.
    if (!((fx1 < ex1 && fx2 > ex2) || (fx1 > ex1 && fx2 < ex2))) return false;
    double y = WithinOne(fx1, ex1) || WithinOne(fy1, fy2) ? fy1 : fy1 + (ex1 - fx1) * (fy2 - fy1) / (fx2 - fx1);
    return between(y, ey1, ey2);
  }
  if (WithinOne(ey2 - ey1, 0)) {
    if (WithinOne(fy1, fy2)) return false;
    if (!((fy1 < ey1 && fy2 > ey2) || (fy1 > ey1 && fy2 < ey2))) return false;
    double x = fx1 + (ey1 - fy1) * (fx2 - fx1) / (fy2 - fy1);
    return between(x, ex1, ex2);
  }
  return false;
}

namespace {

void RemoveCrossingLines(Annotation& a) {
  DisplayList& l = *a.List;
  // F is the one removed, so when two lines cut right through each other, the one nearer the head
  // of the list stays, which is the one added later.
  for (EntityIt e = l.Entities.begin(); e != a.Start; ++e) {
    for (EntityIt f = l.Entities.begin(); f != a.Start;) {
      if (f != e && CrossesDimensionLine(*e, *f))
        f = RemoveDisplayEntity(l, f);
      else
        ++f;
    }
  }
}

// ---- Ticks, arrowheads and texts ----

// Gives each new line its ticks, its text and, where the text leaves room,
// its arrowheads.
void DrawDimensionMarks(Annotation& a) {
  DisplayList& l = *a.List;
  const double U = a.U;
  // Starts at the head as it is now, so the ticks, texts and half lines added on the way are not
  // dimensioned themselves.
  for (EntityIt it = l.Entities.begin(); it != a.Start && !a.Lost;) {
    double x1 = it->X1, y1 = it->Y1, x2 = it->X2, y2 = it->Y2;
    double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    if (WithinOne(len, 0)) {
      it = RemoveDisplayEntity(l, it);
      continue;
    }
    // (q, p) is the line's direction with length U and (-p, q) the direction across it. A tick
    // reaches 3 U, one text height, to either side: for a horizontal line with U 2 it runs from 6
    // above to 6 below the end.
    double p = U * dy / len, q = U * dx / len;
    if (!AddLine(a, x1 - 3 * p, y1 + 3 * q, x1 + 3 * p, y1 - 3 * q)) return;
    if (!AddLine(a, x2 - 3 * p, y2 + 3 * q, x2 + 3 * p, y2 - 3 * q)) return;

    std::string text = RealToText(len, 1, 0);
    double W = text.size() * a.CW;
    double left = ((x1 + x2) - W) / 2, right = left + W;
    double bottom = (y1 + y2) / 2 - 1.5 * U, top = (y1 + y2) / 2 + 1.5 * U;
    bool fits;
    if (RealClose(p, 0))
      fits = x1 < left;
    else if (RealClose(q, 0))
      fits = std::min(y1, y2) < bottom;
    else
      fits = std::abs(dy) > 3 * U || std::abs(dx) > W;
    // When the text does not fit, the line keeps its ticks but gets neither text nor arrowheads.
    if (!fits) {
      ++it;
      continue;
    }
    if (!AddLine(a, left, bottom, right, top, text)) return;

    // The gap box is the text box widened by U all round. The arrowheads' base points lie U in
    // from the ends and two thirds of U to either side of the line.
    double gLeft = left - U, gRight = right + U, gBottom = bottom - U, gTop = top + U;
    double a1x = x1 + q, a1y = y1 + p, a2x = x2 - q, a2y = y2 - p;
    double b1x = a1x - 2 * p / 3, b1y = a1y + 2 * q / 3, b2x = a1x + 2 * p / 3, b2y = a1y - 2 * q / 3;
    double c1x = a2x - 2 * p / 3, c1y = a2y + 2 * q / 3, c2x = a2x + 2 * p / 3, c2y = a2y - 2 * q / 3;
    bool room = false;
    // Text and arrowheads are symmetrical about the middle, so testing one end is enough. With
    // room, a new line takes the far half and the existing one is shortened to the gap.
    if (dy == 0) {
      room = !(RealClose(gLeft, a1x) || gLeft < a1x);
      if (room) {
        if (!AddLine(a, gRight, y2, x2, y2)) return;
        it->X2 = RoundUnit(gLeft);
      }
    } else if (dx == 0 && y1 < y2) {
      room = !(RealClose(gBottom, a1y) || gBottom < a1y);
      if (room) {
        if (!AddLine(a, x1, gTop, x2, y2)) return;
        it->Y2 = RoundUnit(gBottom);
      }
    } else if (dx == 0) {
      room = !(RealClose(gBottom, a2y) || gBottom < a2y);
      if (room) {
        if (!AddLine(a, x2, gTop, x1, y1)) return;
        it->Y1 = RoundUnit(gBottom);
      }
    } else {
      // The stretch of the line inside the text box itself.
      double h = 3 * U, w = std::round(3 * U * dx / dy);
      // A flat line would leave the box through its sides, so the width is limited to W. With U
      // 10, dx 300 and dy 100, w is 90 at first; for a W of 40 it becomes 40 and h becomes 13.
      if (std::abs(w) > W) {
        w = std::round(W);
        h = std::round(dy * w / dx);
      }
      // Turning both signs keeps the slope and makes s1 the point with the smaller x, the one next
      // to the line's first end.
      if (w < 0) w = -w, h = -h;
      double s1x = (x1 + x2) / 2 - w / 2, s1y = (y1 + y2) / 2 - h / 2, s2x = s1x + w, s2y = s1y + h;
      auto before = [](double v, double edge) { return v < edge && !RealClose(v, edge); };
      room = (before(b1x, s1x) && before(b2x, s1x)) || (before(b1y, s1y) && before(b2y, s1y));
      if (room) {
        if (!AddLine(a, s2x, s2y, x2, y2)) return;
        it->X2 = RoundUnit(s1x);
        it->Y2 = RoundUnit(s1y);
      }
    }
    // The line would leave no space between text and arrowheads, so it is removed; its ticks and
    // its text stay.
    if (!room) {
      it = RemoveDisplayEntity(l, it);
      continue;
    }
    if (!AddLine(a, b1x, b1y, x1, y1) || !AddLine(a, x1, y1, b2x, b2y) || !AddLine(a, c1x, c1y, x2, y2) ||
        !AddLine(a, x2, y2, c2x, c2y))
      return;
    ++it;
  }
}

}  // namespace

// A difference of exactly 1 still counts: 100 and 101 match, 100 and 102 do not.
bool WithinOne(double a, double b) { return b - 1 <= a && a <= b + 1; }

// Adds to the list in HiddenLine, the same one AnnotateDrawing stores in Annotation.List; AddLine
// depends on that when it checks for a spill.
void AddAnnotation(double x1, double y1, double x2, double y2, const std::string& text) {
  AddDisplayEntity(HiddenLine.MainDisplayList, x1, y1, x2, y2, 1, false, 0, text);
}

void AnnotateDrawing(int16_t scale, const WindowDrawingSettings& settings) {
  DisplayListPtr& list = HiddenLine.MainDisplayList;
  if (!list) return;
  // The stages need iterators into the list in memory, so a spilled list is read back first; if
  // that fails, the drawing stays without dimensions.
  if (list->Spilled) {
    bool failed = false;
    ReloadDisplayList(list, failed);
    if (failed) return;
  }
  if (list->Entities.empty() || list->Failed) return;

  Annotation a;
  a.List = list.get();
  a.Settings = settings;
  const auto& sizes = FixedBlocks.Misc.SnapPlot.Values;
  a.CW = RoundUnit(TagCharWidth() * scale);
  a.U = RoundUnit(TagCharHeight() * scale) / 3.0;
  a.W1 = RoundUnit(sizes[2] * scale);
  a.W2 = RoundUnit(sizes[3] * scale);
  // Has to be taken before the first line is added, since everything before it counts as new.
  a.Start = list->Entities.begin();

  if (S(a, 0)) {
    bool any = false;
    for (const DisplayListEntity& e : list->Entities) {
      if (!IsMarkedLine(e)) continue;
      if (!any) a.M = {std::min(e.X1, e.X2), std::max(e.X1, e.X2), std::min(e.Y1, e.Y2), std::max(e.Y1, e.Y2)};
      a.M = {std::min({a.M.MinX, e.X1, e.X2}), std::max({a.M.MaxX, e.X1, e.X2}), std::min({a.M.MinY, e.Y1, e.Y2}),
             std::max({a.M.MaxY, e.Y1, e.Y2})};
      any = true;
    }
    // Without a marked line there is nothing to measure, and the drawing stays as it is.
    if (!any) return;
  } else {
    a.M = {list->MinX, list->MaxX, list->MinY, list->MaxY};
  }
  if (S(a, 5)) LabelMarkedLines(a);
  if (!a.Lost && (!S(a, 5) || !S(a, 12))) DimensionOutline(a);
  // Splitting comes before the crossing test, so that a crossing removes just the piece it meets
  // and not a whole overlapping line.
  if (!a.Lost) SplitOverlappingLines(a);
  if (!a.Lost) RemoveCrossingLines(a);
  if (!a.Lost) DrawDimensionMarks(a);
}

}  // namespace kelvor
