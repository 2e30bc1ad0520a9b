#include "drawing/roof_pictures.h"

#include <array>
#include <cmath>
#include <string>

#include "documents/part_lines.h"
#include "drawing/picture_labels.h"
#include "drawing/window_picture.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_views.h"
#include "foundation/degree_maths.h"
#include "model/polygon_shapes.h"
#include "model/structure_walks.h"
#include "model/structures.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr uint16_t RoofOutlineLabels = LabelDimensionLines | LabelAllAngles | LabelOddAngles;

// The screen direction from A to B, vertical distances taken back to their
// true size by the aspect.
double ScreenDirection(ScreenPoint a, ScreenPoint b, double aspect) {
  return Atan2Deg(-(static_cast<double>(b.Y) - a.Y) * aspect, static_cast<double>(b.X) - a.X);
}

bool SquareEnd(double angle) { return std::fabs(angle - 90) < 0.5; }

// Along the segment's eave at level 1: start to the first rafter, rafter to
// rafter, the last rafter to the end.
void RafterSpacingDimensions(const RoofSegment& s, double aspect) {
  const double direction = ScreenDirection(s.PlanEaveStart, s.PlanEaveEnd, aspect);
  ScreenPoint from = s.PlanEaveStart;
  double position = 0;
  bool first = true;
  for (const Rafter& r : s.Rafters.Nodes) {
    const double value = first ? r.Position + s.StartExtension : r.Position - position;
    DimensionLine(direction, from, r.PlanFoot, 1, value, aspect);
    from = r.PlanFoot;
    position = r.Position;
    first = false;
  }
  DimensionLine(direction, from, s.PlanEaveEnd, 1, s.Length - position + s.EndExtension, aspect);
}

// The letters of every glazed panel between two glazing bars (or a square
// end of the segment), at the mean of its four corners: a panel takes the
// number of the member before it, the first that of the segment's start.
void PanelPositionLabels(const RoofSegment& s) {
  if (!s.TopEdge) return;
  ScreenPoint foot = s.PlanEaveStart, top = s.PlanStartTop;
  bool glazedBefore = SquareEnd(s.StartCornerAngle);
  int32_t number = s.StartMember;
  auto label = [&](ScreenPoint nextFoot, ScreenPoint nextTop, bool glazedAfter) {
    if (glazedBefore && glazedAfter && number >= 1) {
      const int32_t x = (foot.X + top.X + nextFoot.X + nextTop.X) / 4;
      const int32_t y = (foot.Y + top.Y + nextFoot.Y + nextTop.Y) / 4;
      platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
      platform::OutTextXY(x, y, PositionLetters(number));
    }
  };
  for (const Rafter& r : s.Rafters.Nodes) {
    const bool bar = r.Kind == RafterFull;
    label(r.PlanFoot, r.PlanTop, bar);
    foot = r.PlanFoot;
    top = r.PlanTop;
    glazedBefore = bar;
    number = r.MemberNumber;
  }
  label(s.PlanEaveEnd, s.PlanEndTop, SquareEnd(s.EndCornerAngle));
}

// The spaces between successive rafters and from the last to the end,
// below the eave.
void RoofSideRafterChain(const RoofSegment& s) {
  ChainList chains;
  SetScaledText();
  const Rafter* previous = nullptr;
  auto add = [&](int32_t x1, int32_t x2, double value) {
    const int32_t v = RoundEps(value);
    AddChainDimension(chains, 0, x1, x2, v, platform::TextWidth(ChainText(v)));
  };
  for (const Rafter& r : s.Rafters.Nodes) {
    if (previous) add(previous->FacetFoot.X, r.FacetFoot.X, r.Position - previous->Position);
    previous = &r;
  }
  if (previous) add(previous->FacetFoot.X, s.FacetEaveEnd.X, s.TotalLength - previous->Position);
  WindowBox eave;
  eave.LeftX = std::min(s.FacetEaveStart.X, s.FacetEaveEnd.X);
  eave.RightX = std::max(s.FacetEaveStart.X, s.FacetEaveEnd.X);
  eave.TopY = eave.BottomY = std::max(s.FacetEaveStart.Y, s.FacetEaveEnd.Y);
  DrawChains(chains, false, eave);
}

// The segment's outline in the facet view: four sides, or three for a
// segment whose top is a point. Each side by the table of the structure's
// orientation: the corner its end lies on, the corner angle and edge it
// takes (from 1, in the order the segment holds them).
void RoofSideShape(const RoofSegment& s, bool orientation, PolygonShape& shape, bool& failed) {
  struct SidePick {
    int Point, Angle, Length;
  };
  static const std::array<SidePick, 4> FourSet{{{1, 2, 1}, {4, 1, 4}, {3, 4, 3}, {2, 3, 2}}};
  static const std::array<SidePick, 4> FourClear{{{2, 1, 1}, {3, 2, 2}, {4, 3, 3}, {1, 4, 4}}};
  static const std::array<SidePick, 4> ThreeSet{{{1, 2, 1}, {3, 1, 3}, {2, 3, 2}, {0, 0, 0}}};
  static const std::array<SidePick, 4> ThreeClear{{{2, 1, 1}, {3, 2, 2}, {1, 3, 3}, {0, 0, 0}}};
  const bool four = s.TopEdge != 0;
  const std::array<SidePick, 4>& table = four ? (orientation ? FourSet : FourClear) : (orientation ? ThreeSet : ThreeClear);
  // The outline's corners in order: the eave start and end, then the top
  // at the end and at the start.
  const std::array<ScreenPoint, 4> points{s.FacetEaveStart, s.FacetEaveEnd, s.FacetEndTop, s.FacetStartTop};
  const std::array<double, 4> angles{s.TrueStartCornerAngle, s.TrueEndCornerAngle, s.TrueTopEndCornerAngle,
                                     s.TrueTopStartCornerAngle};
  const double extensions = s.StartExtension + s.EndExtension;
  const std::array<double, 4> lengths{s.TrueEaveLength + extensions, s.TrueEndEdgeLength,
                                      s.TrueTopEdgeLength + extensions, s.TrueStartEdgeLength};
  const int n = four ? 4 : 3;
  NewShape(shape, n, failed);
  if (failed) return;
  for (int i = 0; i < n; ++i) {
    const SidePick& pick = table[static_cast<std::size_t>(i)];
    ShapeSide& side = shape.Sides[static_cast<std::size_t>(i)];
    side.ScreenX = points[static_cast<std::size_t>(pick.Point - 1)].X;
    side.ScreenY = points[static_cast<std::size_t>(pick.Point - 1)].Y;
    side.Angle = angles[static_cast<std::size_t>(pick.Angle - 1)];
    side.Length = lengths[static_cast<std::size_t>(pick.Length - 1)];
    side.DimensionLevel = i == 0 ? 2 : 1;
  }
}

}  // namespace

void DrawRoofPlanPicture(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags, double aspect) {
  Structure& st = CurrentStructure();
  HideMouse(HideDrawing);
  platform::SetColour(0);
  MapRoofShapeToView(left, top, right, bottom, aspect);
  MapRoofPlanToView(left, top, right, bottom, aspect);
  DrawRoofPlanView(flags & ~(RoofPanelLetters | RoofRafterSpacings));
  platform::SetColour(0);
  SetScaledText();
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    if (flags & RoofRafterSpacings) RafterSpacingDimensions(s, aspect);
    if (flags & RoofPanelLetters) PanelPositionLabels(s);
  }
  SetNormalText();
  ShowMouse(HideDrawing);
}

void DrawRoofSidePicture(int32_t segment, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags,
                         double aspect, bool& failed) {
  double direction = 0;
  RoofSegment* s = GetRoofThetap_p(segment, direction);
  if (!s) return;
  HideMouse(HideDrawing);
  platform::SetColour(0);
  MapRoofPlanToView(left, top, right, bottom, aspect);
  DrawRoofSegment(*s);
  platform::SetColour(0);
  if (flags & RoofSideRafters) RoofSideRafterChain(*s);
  if (flags & RoofOutlineLabels) {
    PolygonShape shape;
    RoofSideShape(*s, CurrentStructure().RightToLeft != 0, shape, failed);
    if (!failed) ShapeDimensions(shape, flags, 0, aspect);
  }
  SetNormalText();
  ShowMouse(HideDrawing);
}

}  // namespace kelvor
