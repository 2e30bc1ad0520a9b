/*
 * Turns a display list into plotter moves, arcs and labels, optionally echoing the straight pieces
 * and arc chords to the drawing file. PlotDisplayList fixes scale and offsets in the shared
 * DisplayPlot, then hands the list to a memory path that searches for the nearest entity or a file
 * path that keeps record order; both end in PlotEntity. The operations take their arguments
 * through Channel fields such as PlotX and PlotY, so these hold the pen position only between
 * operations. Since DisplayPlot is one global, a call must finish before another starts, and
 * PlotTransform is meaningful only once the transform is set.
 */
#include "drawing/plot/display_list_plot.h"

#include <cmath>
#include <cstdlib>

#include "drawing/drawing_scale.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "shell/session_vars.h"
#include "ui/keyboard.h"

namespace kelvor {

DisplayPlotState DisplayPlot;

namespace {

constexpr int FirstPlottedPen = 1;
constexpr int LastPlottedPen = 8;
constexpr int64_t NoDistance = 2147483647;

int32_t RoundToLong(double x) { return ClampToLong(std::round(x)); }

bool DrawingRecordsOn() { return Channel.ToDrawing && Channel.DrawingFile.IsOpen(); }

void PenUp() {
  CurrentPlotter().PenUp();
  DisplayPlot.PenIsDown = false;
}

void PenDown() {
  CurrentPlotter().PenDown();
  DisplayPlot.PenIsDown = true;
}

// CurrentPen is what the entity search compares with, while PlotPen is the number written into
// each drawing record, so both have to change together.
void SelectPen(uint16_t pen) {
  DisplayPlot.CurrentPen = pen;
  Channel.PlotPen = static_cast<int16_t>(pen);
  CurrentPlotter().SelectPen();
  // A plotter puts its pen away to change it.
  DisplayPlot.PenIsDown = false;
}

void MoveTo(double x, double y) {
  PlotMoveTo(x, y);
  DisplayPlot.PositionKnown = true;
}

// The scale and the mapping of the drawing into the area.
void SetPlotTransform(const DisplayList& l, double x1, double y1, double x2, double y2, bool fixedScale,
                      int16_t scale) {
  DisplayPlotState& s = DisplayPlot;
  const RasterMetrics& m = Channel.Metrics;
  s.Rotated = SessionVars.Settings.RotatePlot;
  s.XMin = l.MinX;
  s.XMax = l.MaxX;
  if (s.Rotated) {
    s.YMin = l.MinY;
    s.YMax = l.MaxY;
  } else {
    // Y is negated here, as PlotTransform negates it too. A list from Y 0 to 1000 gets YMin -1000,
    // so the point at Y 1000 lands on OffY and the point at Y 0 lies 1000 * Ky further on.
    s.YMin = -l.MinY;
    s.YMax = -l.MaxY;
  }
  if (s.XMin > s.XMax) std::swap(s.XMin, s.XMax);
  if (s.YMin > s.YMax) std::swap(s.YMin, s.YMax);
  double w = m.AreaWidth, h = m.AreaHeight;
  // The area along the plotter's axes.
  double ax1, ax2, ay1, ay2;
  if (s.Rotated) {
    // Rotated, the area's Y fractions run backwards along the plotter's X axis: y1 0 and y2 0.25
    // give the strip from 0.75 w to w.
    ax1 = w * (1 - y2);
    ax2 = w * (1 - y1);
    ay1 = h * x1;
    ay2 = h * x2;
  } else {
    ax1 = w * x1;
    ax2 = w * x2;
    ay1 = h * y1;
    ay2 = h * y2;
  }
  // The extents are subtracted as doubles because the difference of two 32-bit values may not fit
  // in 32 bits.
  double drawW = static_cast<double>(s.XMax) - s.XMin;
  double drawH = static_cast<double>(s.YMax) - s.YMin;
  s.Scale = fixedScale ? scale : ChooseDrawingScale(drawW, drawH, std::fabs(x2 - x1), std::fabs(y2 - y1), false);
  // Written as a negated test so that a scale that is not a number also becomes 1, as zero and
  // negative ones do.
  if (!(s.Scale > 0)) s.Scale = 1;
  if (s.Rotated) {
    s.Kx = SafeDivide(h, m.PageLengthMm * s.Scale, 0);
    s.Ky = SafeDivide(w, m.PageWidthMm * s.Scale, 0);
    // The drawing's X runs along the plotter's Y axis.
    s.OffX = ay1 + ((ay2 - ay1) - drawW * s.Kx) / 2;
    s.OffY = ax1 + ((ax2 - ax1) - drawH * s.Ky) / 2;
  } else {
    s.Kx = SafeDivide(w, m.PageWidthMm * s.Scale, 0);
    s.Ky = SafeDivide(h, m.PageLengthMm * s.Scale, 0);
    // Half of the room left over goes before the drawing: an area from 0 to 1000 with a drawing
    // 600 units wide gives OffX 200.
    s.OffX = ax1 + ((ax2 - ax1) - drawW * s.Kx) / 2;
    s.OffY = ay1 + ((ay2 - ay1) - drawH * s.Ky) / 2;
  }
  // Negating Y, or exchanging the axes when rotated, reverses the sense of turning, so two
  // positive factors set Mirror.
  s.Mirror = (s.Kx > 0) != (s.Ky < 0);
}

// The unplotted entity of the current pen nearest the last end, turned
// round when its end is the nearer; End when there is none.
std::list<DisplayListEntity>::iterator NearestEntity(DisplayList& l) {
  DisplayPlotState& s = DisplayPlot;
  auto best = l.Entities.end();
  bool bestReversed = false;
  int64_t bestDistance = NoDistance;
  // The distance is the sum of the X and Y differences in drawing units, taken in 64 bits against
  // overflow. The comparisons are strict, so on a tie the earlier entity wins, and its start wins
  // over its end. A distance of 0 cannot be beaten and ends the search.
  for (auto it = l.Entities.begin(); it != l.Entities.end() && bestDistance > 0; ++it) {
    if (it->Plotted || it->Pen != s.CurrentPen) continue;
    int64_t d1 = std::llabs(static_cast<int64_t>(s.LastEndY) - it->Y1) +
                 std::llabs(static_cast<int64_t>(s.LastEndX) - it->X1);
    if (d1 < bestDistance) {
      bestDistance = d1;
      best = it;
      bestReversed = false;
    }
    // A text is measured from its first point only and so is never turned round, which would
    // exchange the corners PlotText relies on.
    if (IsDisplayText(*it)) continue;
    int64_t d2 = std::llabs(static_cast<int64_t>(s.LastEndY) - it->Y2) +
                 std::llabs(static_cast<int64_t>(s.LastEndX) - it->X2);
    if (d2 < bestDistance) {
      bestDistance = d2;
      best = it;
      bestReversed = true;
    }
  }
  if (best != l.Entities.end() && bestReversed) {
    std::swap(best->X1, best->X2);
    std::swap(best->Y1, best->Y2);
    // An arc followed from its other end turns the opposite way: 90 degrees from A to B is -90
    // from B to A. The change is made in the list itself and stays there after the plot.
    best->Sweep = -best->Sweep;
  }
  return best;
}

// Puts the pen down at P unless it is down there already.
void StartStroke(int32_t px, int32_t py) {
  // Where the last stroke ended on this very point the pen stays down, so joined pieces are drawn
  // without a lift. The coordinates count only while PositionKnown is set, since a label leaves
  // character sizes in them.
  bool there = DisplayPlot.PositionKnown && RealClose(Channel.PlotX, px) && RealClose(Channel.PlotY, py);
  if (!there) {
    PenUp();
    MoveTo(px, py);
    PenDown();
  } else if (!DisplayPlot.PenIsDown) {
    PenDown();
  }
}

void PlotText(const DisplayListEntity& e, int32_t p1x, int32_t p1y, int32_t p2x, int32_t p2y) {
  PenUp();
  double n = static_cast<double>(e.Text.size());
  double width, height;
  if (DisplayPlot.Rotated) {
    MoveTo(p2x, p1y);
    height = static_cast<double>(p2x) - p1x;
    // The text's length is shared evenly among its characters: 5 characters over 100 units are 20
    // wide each. When rotated the text runs along the plotter's Y axis, so width comes from Y and
    // height from X.
    width = (static_cast<double>(p2y) - p1y) / n;
  } else {
    MoveTo(p1x, p2y);
    width = (static_cast<double>(p2x) - p1x) / n;
    height = static_cast<double>(p1y) - p2y;
  }
  const PlotterDriver& plotter = CurrentPlotter();
  Channel.PlotX = width;
  Channel.PlotY = height;
  if (height > 0) plotter.AbsoluteSize();
  Channel.PlotLabel = e.Text;
  plotter.WriteLabel();
  // The label leaves the pen at the end of the text.
  DisplayPlot.PositionKnown = false;
}

}  // namespace

void WriteDrawingArc(double cx, double cy, double px, double py, double sweep) {
  double r = std::hypot(px - cx, py - cy);
  if (RealEqual(r, 0)) return;
  const RasterMetrics& m = Channel.Metrics;
  // A quarter of a paper millimetre in plotter units, which is half the chord wanted. With q 10
  // and r 100 a chord spans 2 * asin(0.1), about 11.48 degrees, so a sweep of 90 gives 7 + 1 = 8
  // chords of 11.25 degrees.
  double q = SafeDivide(0.25 * m.AreaWidth, m.PageWidthMm, 0);
  // An arc smaller than a chord is one chord.
  int n = 1;
  if (q > 0 && q < r) {
    double delta = 2 * ArcSinDeg(q / r);
    if (delta > 0) n = TruncEps(std::fabs(sweep) / delta) + 1;
  }
  double step = sweep / n;
  double dx = px - cx, dy = py - cy;
  double fromX = px, fromY = py;
  for (int k = 1; k <= n; ++k) {
    // Each end is turned afresh from the arc's start and rounded only when written, so rounding
    // does not build up and each chord begins exactly where the one before ended.
    double a = step * k;
    double toX = cx + dx * CosDeg(a) - dy * SinDeg(a);
    double toY = cy + dx * SinDeg(a) + dy * CosDeg(a);
    WriteDrawingRecord(RoundToLong(fromX), RoundToLong(fromY), RoundToLong(toX), RoundToLong(toY));
    fromX = toX;
    fromY = toY;
  }
}

namespace {

void PlotArc(const DisplayListEntity& e, int32_t p1x, int32_t p1y, int32_t p2x, int32_t p2y) {
  double theta = e.Sweep;
  double cx, cy;
  // At 180 degrees the tangent below has no finite value and at 360 it is 0, so the centre is
  // taken midway between the points. A full circle is thus given by two opposite points.
  if (RealEqual(std::fabs(theta), 180) || RealEqual(std::fabs(theta), 360)) {
    cx = (static_cast<double>(p1x) + p2x) / 2;
    cy = (static_cast<double>(p1y) + p2y) / 2;
  } else {
    // The centre lies off the chord's middle, at right angles to it. With Mirror set, P1 (100, 0),
    // P2 (0, 100) and theta 90 give t2 = 2, the centre (100, 100) and a sweep of -90, which leads
    // from P1 to P2.
    double t2 = 2 * TanDeg(theta / 2);
    cx = (static_cast<double>(p1x) + p2x) / 2 + SafeDivide(static_cast<double>(p2y) - p1y, t2, 0);
    cy = (static_cast<double>(p1y) + p2y) / 2 - SafeDivide(static_cast<double>(p2x) - p1x, t2, 0);
  }
  double sweep = DisplayPlot.Mirror ? -theta : theta;
  Channel.PlotX = cx;
  Channel.PlotY = cy;
  Channel.PlotSweep = sweep;
  if (DrawingRecordsOn()) WriteDrawingArc(cx, cy, p1x, p1y, sweep);
  CurrentPlotter().PlotArc();
  bool full = RealEqual(std::fabs(theta), 360);
  // PlotX and PlotY held the centre for the arc operation. They must go back to where the pen
  // stands, or StartStroke would compare the next start with the centre. A full circle ends where
  // it began.
  Channel.PlotX = full ? p1x : p2x;
  Channel.PlotY = full ? p1y : p2y;
  DisplayPlot.LastEndX = full ? e.X1 : e.X2;
  DisplayPlot.LastEndY = full ? e.Y1 : e.Y2;
}

void PlotEntity(DisplayListEntity& e) {
  int32_t p1x, p1y, p2x, p2y;
  PlotTransform(e.X1, e.Y1, p1x, p1y);
  PlotTransform(e.X2, e.Y2, p2x, p2y);
  if (IsDisplayText(e)) {
    ErrorBeep();
    PlotText(e, p1x, p1y, p2x, p2y);
  } else {
    StartStroke(p1x, p1y);
    if (IsDisplayArc(e)) {
      PlotArc(e, p1x, p1y, p2x, p2y);
    } else {
      if (DrawingRecordsOn()) WriteDrawingRecord(p1x, p1y, p2x, p2y);
      MoveTo(p2x, p2y);
      DisplayPlot.LastEndX = e.X2;
      DisplayPlot.LastEndY = e.Y2;
    }
  }
  e.Plotted = true;
}

bool PlottedPen(uint16_t pen) { return pen >= FirstPlottedPen && pen <= LastPlottedPen; }

void PlotFromMemory(DisplayList& l) {
  // Marks left by an earlier plot of the same list would make the search pass its entities over.
  for (DisplayListEntity& e : l.Entities) e.Plotted = false;
  DisplayPlot.LastEndX = DisplayPlot.LastEndY = 0;
  for (uint16_t pen = FirstPlottedPen; pen <= LastPlottedPen && Channel.OutputOn; ++pen) {
    DisplayPlot.CurrentPen = pen;
    bool selected = false;
    while (Channel.OutputOn) {
      auto it = NearestEntity(l);
      if (it == l.Entities.end()) break;
      // The pen is fetched only once an entity for it turns up, so pens without any are not picked
      // up. The inner loop ends because PlotEntity marks each entity it draws.
      if (!selected) {
        SelectPen(pen);
        selected = true;
      }
      PlotEntity(*it);
    }
  }
}

// A spilled list in the order of its file, a pen chosen each time it changes.
void PlotFromFile(DisplayList& l) {
  // 0 is not a plotted pen, so the first record accepted always selects its own.
  DisplayPlot.CurrentPen = 0;
  for (int32_t i = 0; i < l.RecordCount && Channel.OutputOn; ++i) {
    DisplayListEntity e;
    if (!ReadDisplayRecord(l, i, e)) break;
    if (!PlottedPen(e.Pen)) continue;
    if (e.Pen != DisplayPlot.CurrentPen) SelectPen(e.Pen);
    PlotEntity(e);
  }
}

}  // namespace

void PlotTransform(int32_t x, int32_t y, int32_t& px, int32_t& py) {
  const DisplayPlotState& s = DisplayPlot;
  if (s.Rotated) {
    py = RoundToLong((static_cast<double>(x) - s.XMin) * s.Kx + s.OffX);
    px = RoundToLong((static_cast<double>(y) - s.YMin) * s.Ky + s.OffY);
  } else {
    px = RoundToLong((static_cast<double>(x) - s.XMin) * s.Kx + s.OffX);
    py = RoundToLong((-static_cast<double>(y) - s.YMin) * s.Ky + s.OffY);
  }
}

void WriteDrawingRecord(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!DrawingRecordsOn()) return;
  uint8_t record[DrawingRecordSize];
  uint16_t pen = static_cast<uint16_t>(Channel.PlotPen);
  record[0] = static_cast<uint8_t>(pen & 0xFF);
  record[1] = static_cast<uint8_t>(pen >> 8);
  int at = 2;
  for (int32_t v : {x1, y1, x2, y2}) {
    // Shifting the unsigned value keeps the byte order independent of the machine and handles
    // negative numbers: 300 becomes 2C 01 00 00 and -1 becomes FF FF FF FF.
    for (int i = 0; i < 4; ++i) record[at++] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  std::size_t written = 0;
  if (platform::AppendBytes(Channel.DrawingFile.File, record, sizeof record, written) != platform::IoOk ||
      written != sizeof record)
    FatalError("Error in WriteDrawingRecord", DrawingFileName, 0);
}

void PlotDisplayList(DisplayList* l, double x1, double y1, double x2, double y2, bool fixedScale, int16_t scale) {
  if (!Channel.OutputOn || l == nullptr) return;
  if (l->Spilled ? l->RecordCount == 0 : l->Entities.empty()) return;
  SetPlotTransform(*l, x1, y1, x2, y2, fixedScale, scale);
  // Nothing is assumed about the pen from before, so the first stroke lifts it and moves to its
  // start.
  DisplayPlot.PenIsDown = false;
  DisplayPlot.PositionKnown = false;
  if (l->Spilled)
    PlotFromFile(*l);
  else
    PlotFromMemory(*l);
  PenUp();
}

}  // namespace kelvor
