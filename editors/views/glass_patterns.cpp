#include "editors/views/glass_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/degree_maths.h"
#include "model/setup_lookups.h"
#include "platform/graphics.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// The next link and four six-byte reals.
int64_t NodeHeapBytes(const ClipLine&) { return 28; }

namespace {

// Crossings of a line with the glass outline are taken within this of its
// ends.
constexpr double ClipTolerance = 1e-9;

struct Point2 {
  double X = 0;
  double Y = 0;
};

// The glass outline of a box: its corners in order round the outline (the
// head with its level part, then the right side, the bottom and the left
// side), its width, and its height from the highest point of the head.
struct GlassOutline {
  std::vector<Point2> Corners;
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

GlassOutline GlassOutlineOf(const WindowBox& box) {
  const WorkingOutline& w = box.Work;
  GlassOutline g;
  const double headLeft = box.Raked ? w.HeadYLeft : w.TopY;
  const double headRight = box.Raked ? w.HeadYRight : w.TopY;
  g.Corners.push_back({w.LeftX, headLeft});
  if (box.Raked && box.FlatLeft) g.Corners.push_back({w.LeftX + w.RakeWidth, headLeft});
  if (box.Raked && box.FlatRight) g.Corners.push_back({w.RightX - w.RakeWidth, headRight});
  g.Corners.push_back({w.RightX, headRight});
  g.Corners.push_back({w.RightX, w.BottomY});
  g.Corners.push_back({w.LeftX, w.BottomY});
  g.Left = w.LeftX;
  g.Top = std::min(headLeft, headRight);
  g.Width = w.RightX - w.LeftX;
  g.Height = w.BottomY - g.Top;
  return g;
}

// Clips the segment A-B to the convex outline (Cyrus-Beck); false when
// nothing of it is inside.
bool ClipToOutline(const std::vector<Point2>& corners, Point2& a, Point2& b) {
  Point2 centre;
  for (const Point2& p : corners) {
    centre.X += p.X / static_cast<double>(corners.size());
    centre.Y += p.Y / static_cast<double>(corners.size());
  }
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  double enter = 0, leave = 1;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point2& p = corners[i];
    const Point2& q = corners[(i + 1) % corners.size()];
    // The normal of the edge that points inwards.
    double nx = -(q.Y - p.Y), ny = q.X - p.X;
    if (nx * (centre.X - p.X) + ny * (centre.Y - p.Y) < 0) {
      nx = -nx;
      ny = -ny;
    }
    if (std::fabs(nx) + std::fabs(ny) < ClipTolerance) continue;  // a corner repeated
    const double start = nx * (a.X - p.X) + ny * (a.Y - p.Y);  // above 0: inside
    const double along = nx * dx + ny * dy;
    if (std::fabs(along) < ClipTolerance) {
      if (start < -ClipTolerance) return false;
      continue;
    }
    const double t = -start / along;
    if (along > 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter > leave + ClipTolerance) return false;
  }
  const Point2 from{a.X + enter * dx, a.Y + enter * dy};
  const Point2 to{a.X + leave * dx, a.Y + leave * dy};
  a = from;
  b = to;
  return true;
}

// One coordinate field of a panel line: two whole offsets, a factor of the
// glass size and a centring flag, eleven bytes as the panel file holds them.
struct PanelField {
  int16_t First = 0;
  int16_t Second = 0;
  double Factor = 0;
  uint8_t Centred = 0;
};

PanelField DecodePanelField(const std::array<uint8_t, 11>& bytes) {
  return {GetI16(&bytes[0]), GetI16(&bytes[2]), GetFloat6(&bytes[4]), bytes[10]};
}

// The pattern of a box's glass: its loaded panel and the size limits of the
// price list of its unit and glass type (first dimension the width, second
// the height; a maximum of 0 sets no limit).
struct PanelSource {
  const PanelEntry* Panel = nullptr;
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t MinHeight = 0;
  int32_t MaxHeight = 0;
};

PanelSource FindPanel(const WindowBox& box, bool byGlazingWord, bool& panelA, bool& panelB) {
  PanelSource source;
  bool fromPriceList = false;
  int32_t n = BoxPanelNumber(box, fromPriceList);
  const GlassPriceRow* row =
      box.GlassUnit < 2 ? nullptr : GlassPriceRowFor(box.GlassUnit, box.GlassUnitDetails[DetailGlassType]);
  // A pane without a price list has its first flag set, as a list has by
  // default.
  const bool flagClear = row && !GetFlagField(row->Row, GlassPriceListRec::Q1);
  if (fromPriceList) {
    panelA = true;
    panelB = flagClear;
  } else {
    panelA = flagClear;
    if (byGlazingWord && box.GlassUnit >= 2) n = box.GlassChoice;
  }
  if (n < 1 || n > static_cast<int32_t>(SetupTables.Panels.size())) return source;
  const PanelEntry& panel = SetupTables.Panels[static_cast<std::size_t>(n - 1)];
  if (!panel.Loaded) return source;
  source.Panel = &panel;
  if (row) {
    source.MinWidth = GetInt32Field(row->Row, GlassPriceListRec::A1);
    source.MaxWidth = GetInt32Field(row->Row, GlassPriceListRec::A2);
    source.MinHeight = GetInt32Field(row->Row, GlassPriceListRec::B1);
    source.MaxHeight = GetInt32Field(row->Row, GlassPriceListRec::B2);
  }
  return source;
}

bool WithinLimits(double size, int32_t least, int32_t most) { return size >= least && (most == 0 || size <= most); }

// The starts of the tiles along one direction of the glass: 0, R, 2R ...
// below the size (or, for rows, from the last such start back to 0), a
// single start for a repeat of 0; tiles are skipped so that at most Cells
// are started.
std::vector<double> TileStarts(double size, uint16_t repeat, int32_t cells, bool backwards) {
  if (repeat == 0 || size <= 0) return {0};
  const int64_t count = static_cast<int64_t>(std::ceil(size / repeat - ClipTolerance));
  const int64_t step = std::max<int64_t>(1, (count + std::max(cells, 1) - 1) / std::max(cells, 1));
  std::vector<double> starts;
  for (int64_t k = 0; k < count; k += step) starts.push_back(static_cast<double>(backwards ? count - 1 - k : k) * repeat);
  return starts;
}

// The pattern lines of the box's glass, clipped to its outline, into List.
// Cells: the box's width and height in its own units, the most tiles
// started each way.
void PatternLines(const WindowBox& box, bool byGlazingWord, bool& panelA, bool& panelB, ClipLineList& list) {
  const PanelSource source = FindPanel(box, byGlazingWord, panelA, panelB);
  if (!source.Panel) return;
  const GlassOutline glass = GlassOutlineOf(box);
  if (glass.Width <= 0 || glass.Height <= 0) return;
  if (!WithinLimits(glass.Width, source.MinWidth, source.MaxWidth) ||
      !WithinLimits(glass.Height, source.MinHeight, source.MaxHeight))
    return;
  auto value = [&](const PanelField& f, double tile, double edge, double size, int32_t least) {
    const double base = tile + (f.First != 0 ? f.First : edge) + f.Second;
    return base + (f.Centred ? f.Factor * least + (size - least) / 2 : f.Factor * size);
  };
  const std::vector<double> rows = TileStarts(glass.Height, source.Panel->D2, box.BottomY - box.TopY, true);
  const std::vector<double> columns = TileStarts(glass.Width, source.Panel->D1, box.RightX - box.LeftX, false);
  for (double y : rows)
    for (double x : columns)
      for (const PanelLine& line : source.Panel->Lines) {
        Point2 a{value(DecodePanelField(line.Fields[0]), x, glass.Left, glass.Width, source.MinWidth),
                 value(DecodePanelField(line.Fields[1]), y, glass.Top, glass.Height, source.MinHeight)};
        Point2 b{value(DecodePanelField(line.Fields[2]), x, glass.Left, glass.Width, source.MinWidth),
                 value(DecodePanelField(line.Fields[3]), y, glass.Top, glass.Height, source.MinHeight)};
        if (!ClipToOutline(glass.Corners, a, b)) continue;
        ClipLine& clipped = GetNewLink(list);
        clipped = {a.X, a.Y, b.X, b.Y};
      }
}

}  // namespace

void ClipLinesToBoxes(const WindowBox& box, bool& panelA, bool& panelB, ClipLineList& list) {
  PatternLines(box, true, panelA, panelB, list);
}

void FreeClipList(ClipLineList& list) { FreeListNodes(list); }

void DrawGlassPattern(const WindowBox& box) {
  bool panelA = false, panelB = false;
  ClipLineList lines;
  PatternLines(box, false, panelA, panelB, lines);
  if (lines.Nodes.empty()) return;
  const GlassOutline glass = GlassOutlineOf(box);
  const double sx = (box.RightX - box.LeftX) / glass.Width;
  const double sy = (box.BottomY - box.TopY) / glass.Height;
  for (const ClipLine& l : lines.Nodes)
    platform::Line(RoundEps(box.LeftX + (l.X1 - glass.Left) * sx), RoundEps(box.TopY + (l.Y1 - glass.Top) * sy),
                   RoundEps(box.LeftX + (l.X2 - glass.Left) * sx), RoundEps(box.TopY + (l.Y2 - glass.Top) * sy));
  FreeClipList(lines);
}

}  // namespace kelvor
