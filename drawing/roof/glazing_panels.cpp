/*
 * Turns panel corners into model edges, either as plain lines or as faces with thickness. A panel
 * takes the next face number, sends its boundary through AddPanelEdge, and may then add an
 * underside at the glass line. Panel edges that form a face share the current base group, while
 * thickness faces, undersides and tags take numbered sub-groups above it. The glass offsets and
 * view switches in RoofDraw must therefore be set before a panel is drawn.
 */
#include "drawing/roof/glazing_panels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "drawing/roof/roof_helpers.h"
#include "drawing/tag_text_sizes.h"

namespace kelvor {

namespace {

// Letter tags float this far above the structure's height.
constexpr double LetterTagLift = 100;

// Heights that differ by less than this are level.
constexpr double LevelTolerance = 0.5;

// The offset is added, so a negative one lowers the point: -40 takes a height of 2000 to 1960.
OutlinePoint Lowered(OutlinePoint p, double by) {
  p.Height += by;
  return p;
}

// The panel of N corners: its edges, its tag and, when the glass thickness
// is shown, its underside.
void DrawPanel(const OutlinePoint* p, std::size_t n) {
  ++RoofDraw.PanelFace;
  const bool eaves = RoofEavesDetail();
  for (std::size_t i = 0; i < n; ++i) {
    // The eaves rule is offered to the first edge and, in a pentagon, also to the closing one;
    // AddPanelEdge still applies it only if the edge is level.
    const bool rule = i == 0 || (n == 5 && i == 4) ? eaves : false;
    AddPanelEdge(p[i], p[(i + 1) % n], rule);
  }
  // The tag line runs from the middle of the first edge towards the third corner of a triangle, or
  // the middle of the third edge of a larger panel.
  const double x1 = (p[0].X + p[1].X) / 2, z1 = (p[0].Z + p[1].Z) / 2;
  if (n == 3)
    DrawLetterTag(x1, z1, p[2].X, p[2].Z);
  else
    DrawLetterTag(x1, z1, (p[2].X + p[3].X) / 2, (p[2].Z + p[3].Z) / 2);
  if (RoofDraw.View[11] && !RoofDraw.SolidGlazing) {
    // The returned number is not needed, because AddBackEdge works it out from the same counter.
    // Without this step the underside would join the sub-group used last.
    NextSubGroup();
    for (std::size_t i = 0; i < n; ++i) AddBackEdge(p[i], p[(i + 1) % n]);
  }
}

}  // namespace

bool AddGlazingEdge(uint16_t group, uint16_t face, int16_t pen, bool outline, const OutlinePoint& a,
                    const OutlinePoint& b, const ModelEdge* stop) {
  // The model's vertical axis runs downwards, hence the negated heights.
  return AddModelEdge(group, face, pen, outline, 0, a.X, -a.Height, a.Z, b.X, -b.Height, b.Z, false, stop,
                      *RoofDraw.Model, *RoofDraw.Failed);
}

uint16_t NextSubGroup() {
  // With base 40 and index 2 this gives group 43. The base itself stays put, so the panel's own
  // edges keep their group.
  ++ModelBuild.GroupIndex;
  return static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
}

void DrawTrianglePanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3) {
  const OutlinePoint p[] = {p1, p2, p3};
  DrawPanel(p, 3);
}

void DrawQuadPanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, OutlinePoint p4) {
  const OutlinePoint p[] = {p1, p2, p3, p4};
  DrawPanel(p, 4);
}

void DrawPentagonPanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, OutlinePoint p4, OutlinePoint p5) {
  const OutlinePoint p[] = {p1, p2, p3, p4, p5};
  DrawPanel(p, 5);
}

void DrawHexagonPanel(OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, OutlinePoint p4, OutlinePoint p5,
                      OutlinePoint p6) {
  const OutlinePoint p[] = {p1, p2, p3, p4, p5, p6};
  DrawPanel(p, 6);
}

void AddPanelEdge(const OutlinePoint& a, const OutlinePoint& b, bool eavesRule) {
  const bool thick = RoofDraw.View[11] != 0, solidView = RoofDraw.View[12] != 0;
  const uint16_t group = ModelBuild.GroupBase;
  if (!thick && !solidView) {
    AddOutlineEdge(false, 0, a, b);
  } else if (eavesRule && thick && std::fabs(a.Height - b.Height) < LevelTolerance) {
    // Pen 0 keeps the edge in the face's boundary, and no thickness face is hung from it. Heights
    // of 2000 and 2000.4 still count as level.
    AddGlazingEdge(group, RoofDraw.PanelFace, 0, false, a, b, RoofDraw.StopEdge);
  } else if (thick || RoofDraw.SolidGlazing) {
    // The thickness face follows only when the model took the edge. In a solid view without
    // thickness the edge is still added, but nothing hangs below it.
    if (AddGlazingEdge(group, RoofDraw.PanelFace, 1, false, a, b, RoofDraw.StopEdge) && thick)
      AddEdgeThickness(a, b, !RoofDraw.SolidGlazing);
  } else {
    AddOutlineEdge(false, 0, a, b);
  }
}

void AddEdgeThickness(const OutlinePoint& a, const OutlinePoint& b, bool withGlassLine) {
  // Without a glass line the third offset equals the second, which makes AddThicknessFace leave
  // the line out.
  AddThicknessFace(a, b, 0, RoofDraw.GlassDrop, withGlassLine ? RoofDraw.GlassLine : RoofDraw.GlassDrop);
}

void AddThicknessFace(const OutlinePoint& a, const OutlinePoint& b, double e0, double e1, double e2) {
  // A drop under half a unit would give a face with no visible height, so it also uses up no
  // sub-group.
  if (std::fabs(e0 - e1) < LevelTolerance) return;
  const uint16_t g = NextSubGroup();
  const ModelEdge* stop = RoofDraw.StopEdge;
  // With offsets 0, -60 and -35 the line lies 35 below the edge, inside a face 60 deep; at -60.3
  // it would fall on the lower edge and is skipped.
  if (std::fabs(e2 - e1) >= LevelTolerance) AddGlazingEdge(g, 0, 1, false, Lowered(b, e2), Lowered(a, e2), stop);
  const OutlinePoint ring[] = {Lowered(a, e0), Lowered(b, e0), Lowered(b, e1), Lowered(a, e1)};
  for (int i = 0; i < 4; ++i) AddGlazingEdge(g, 0, 1, true, ring[i], ring[(i + 1) % 4], stop);
}

void AddBackEdge(const OutlinePoint& a, const OutlinePoint& b) {
  // Reads the current sub-group without raising it, so the edges of one underside stay together;
  // the caller must open that group first.
  AddGlazingEdge(static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex), 0, 1, true,
                 Lowered(a, RoofDraw.GlassLine), Lowered(b, RoofDraw.GlassLine), RoofDraw.StopEdge);
}

void DrawLetterTag(double x1, double z1, double x2, double z2) {
  if (!RoofDraw.TagPlan || !RoofDraw.NumberTags) return;
  // Counted only after the test above, so tags are numbered in drawing order with no gaps from
  // views that show none.
  const uint16_t n = ++RoofDraw.LetterCounter;
  const uint16_t g = NextSubGroup();
  // The box is as wide as the tag number has base-26 digits; for 26 that is
  // two, around the single letter Z.
  int digits = 0;
  for (uint32_t m = n; m > 0; m /= 26) ++digits;
  const double s = RoofDraw.TagSize;
  const double x = x1 + 2 * (x2 - x1) / 3, z = z1 + 2 * (z2 - z1) / 3;
  const double w = digits * TagCharWidth() * s, h = s * TagCharHeight();
  const double x0 = x - w / 2, z0 = z - h / 2;
  const double height = CurrentStructure().Height + LetterTagLift;
  // An eight-sided box: the text area W by H, widened by S on all four sides with its corners cut
  // off.
  const OutlinePoint box[] = {{x0, height, z0 - s, 0},         {x0 + w, height, z0 - s, 0},
                              {x0 + w + s, height, z0, 0},     {x0 + w + s, height, z0 + h, 0},
                              {x0 + w, height, z0 + h + s, 0}, {x0, height, z0 + h + s, 0},
                              {x0 - s, height, z0 + h, 0},     {x0 - s, height, z0, 0}};
  for (int i = 0; i < 8; ++i) AddGlazingEdge(g, 0, 1, true, box[i], box[(i + 1) % 8], ModelEdgeHead(RoofDraw.Model->get()));
  // The pen of this line carries the tag number plus 2, so tag 1 is stored as 3; the cap keeps it
  // within the signed 16-bit range.
  const int16_t pen = static_cast<int16_t>(std::min<int32_t>(n + 2, INT16_MAX));
  AddGlazingEdge(g, 0, pen, false, {x0, height, z, 0}, {x0 + w, height, z, 0}, ModelEdgeHead(RoofDraw.Model->get()));
}

}  // namespace kelvor
