/*
 * Draws the plan, the roof plan and the facet view from screen points already stored on the sides,
 * modules, segments and rafters, so the mapping of the view must have run before any of these
 * drawings. The drawing routines work out only small marks themselves: ticks, bay poles, arrows
 * and the label's bar. Line style, fill and colour are states of the graphics platform that last
 * from call to call, so a changed line style is set back to thin solid after use. The routines
 * that hide the mouse pointer show it again at the same level, and their early returns come before
 * the hiding, so the two stay paired.
 */
#include "editors/views/plan_drawing.h"

#include <algorithm>

#include "calc/roof/roof_helpers.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/plan_views.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/structure_walks.h"
#include "platform/graphics.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// The arrows of the editors' current side, corner or segment.
constexpr int ArrowGap = 14;
constexpr int ArrowShaft = 24;
// The tick across a side at a joint reaches this far to each side; the bay
// pole mark sits this far out from the corner and is this large.
constexpr double TickReach = 3;
constexpr double BayPoleOffset = 4.25;
constexpr double BayPoleHalfSize = 3;
// The roof plan is drawn with the mouse pointer hidden at this level.
constexpr int HideRoofPlan = 4;

void Line(const ScreenPoint& a, const ScreenPoint& b) { platform::Line(a.X, a.Y, b.X, b.Y); }

bool RightToLeft() { return CurrentStructure().RightToLeft != 0; }

// First and Second lie on opposite sides of the line. For a side running to the right at aspect 1,
// First is 3 pixels at smaller y and Second 3 at larger y. Packer lines join the First ends, and
// joint ticks use the Second ends.
struct Tick {
  ScreenPoint First;
  ScreenPoint Second;
};

// The two ends of a tick across the side at Point.
Tick PlanTickPoints(const PlanSide& side, const ScreenPoint& point, double aspect) {
  // The angle is taken with y multiplied by the aspect, so that the tick is square to the side as
  // seen on the screen. The y offset is divided by the aspect again below to get back to pixels.
  const double along = Atan2Deg((side.ScreenEnd.Y - side.ScreenStart.Y) * aspect,
                                static_cast<double>(side.ScreenEnd.X) - side.ScreenStart.X);
  const double dx = TickReach * CosDeg(along - 90);
  const double dy = SafeDivide(TickReach * SinDeg(along - 90), aspect, 0);
  return {{RoundEps(point.X + dx), RoundEps(point.Y + dy)}, {RoundEps(point.X - dx), RoundEps(point.Y - dy)}};
}

// Modules that cannot be found are passed over, so a side with no modules at all also counts as
// blank.
bool AllModulesBlank(const PlanSide& side) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i); m && !m->Blank) return false;
  return true;
}

// A roof light between a rafter and the next: its two edges across the
// rafters, and from its far corners to the middle of its near edge.
void DrawRoofLight(const std::array<ScreenPoint, 4>& p) {
  // Points 0 and 2 are the ends of the near edge, 1 and 3 those of the far edge; whoever fills the
  // array must keep that order. The middle is in whole pixels.
  const ScreenPoint middle{(p[0].X + p[2].X) / 2, (p[0].Y + p[2].Y) / 2};
  Line(p[0], p[2]);
  Line(p[1], p[3]);
  Line(p[1], middle);
  Line(p[3], middle);
}

bool RafterByHand(const Rafter& r) { return r.Kind == RafterFixed; }
bool HasRoofLight(const Rafter& r) { return r.RoofLightLength > 0; }

// The roof plan draws a sloping edge only when it is marked, while the facet view draws both edges
// and uses the mark for their thickness.
bool StartEdgeMarked(const RoofSegment& s) { return s.HipAtStart || s.ValleyAtStart || s.FurtherEdgeFlags[0]; }
bool EndEdgeMarked(const RoofSegment& s) { return s.HipAtEnd || s.ValleyAtEnd || s.FurtherEdgeFlags[1]; }

// The style stays set after the call, so callers end with ThickWhen(false) before drawing anything
// that should be thin.
void ThickWhen(bool thick) { platform::SetLineStyle(platform::LineStyle::Solid, 0, thick ? 3 : 1); }

// The colour of a display-list pen on the screen.
int PenColour(int pen) {
  if (Screen.Colours <= 2) return 0;
  switch (pen) {
    case 2: return 6;
    case 3: return 1;
    case 4: return 2;
    default: return 0;
  }
}

void Arrow(int32_t x, int32_t y, double angle) {
  DrawArrow(x, y, RoundEps(NormAngle(angle)), ArrowGap, ArrowShaft, Screen.PixelScale);
}

}  // namespace

void DrawPlanView(uint16_t flags, double aspect) {
  HideMouse(HideDrawing);
  const bool rightToLeft = RightToLeft();
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    // This stands ahead of the module test, so a side without modules can have its mark as well.
    if ((flags & PlanBayPoles) && (side.StartBayPole > 1 || (flags & PlanAllMarks)))
      DrawBayPoleMark(side, flags, aspect);
    const ScreenPoint from = rightToLeft ? side.ScreenEnd : side.ScreenStart;
    // Without modules there are no joints to follow: the side is one plain line with no ticks or
    // packer lines.
    if (side.ModuleCount == 0) {
      Line(side.ScreenStart, side.ScreenEnd);
      continue;
    }
    ScreenPoint at = from;
    // The tick at the starting end is needed as the first end of the first module's packer line.
    Tick previous = PlanTickPoints(side, from, aspect);
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      const Module* m = SideModule(side, i);
      // The position is not moved on for a module that cannot be found, so the next line starts
      // from the last joint reached and closes the gap.
      if (!m) continue;
      if ((flags & PlanBlankDashed) && m->Blank) platform::SetLineStyle(platform::LineStyle::Dashed, 0, 1);
      Line(at, m->ScreenJoint);
      // Back to solid before the ticks and packer lines, which would otherwise be dashed along
      // with a blank module.
      platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
      at = m->ScreenJoint;
      if (!(flags & (PlanJointTicks | PlanPackerLines))) continue;
      const Tick tick = PlanTickPoints(side, at, aspect);
      // The packer line runs beside the module, from the tick at its first joint to the tick at
      // its second.
      if ((flags & PlanPackerLines) && (m->Packer > 1 || (flags & PlanAllMarks))) Line(tick.First, previous.First);
      // Half a tick, from the joint outwards to one side. The last joint is the end of the side
      // itself and gets none.
      if ((flags & PlanJointTicks) && i < side.ModuleCount) Line(tick.Second, at);
      previous = tick;
    }
  }
  ShowMouse(HideDrawing);
}

void DrawBayPoleMark(const PlanSide& side, uint16_t flags, double aspect) {
  // The bisector of the corner, in degrees. With direction 0, angle 90 and aspect 1, b is 135 and
  // the offsets are -3 and 3; a side with windows then uses (3, 3), a blank one (-3, -3).
  const double b = (360 - side.ScreenAngle) / 2 + side.ScreenDirection;
  int32_t dx = TruncEps(BayPoleOffset * CosDeg(b));
  int32_t dy = TruncEps(SafeDivide(BayPoleOffset * SinDeg(b), aspect, 0));
  // The screen shows the plan turned half round; a side without windows
  // takes its mark on the other side of the corner.
  if (AllModulesBlank(side))
    dy = -dy;
  else
    dx = -dx;
  const int32_t x = side.ScreenStart.X + dx, y = side.ScreenStart.Y + dy;
  // The half height is divided by the aspect so that the mark looks as high as it is wide; the
  // half width is a fixed 3 pixels.
  const int32_t high = TruncEps(SafeDivide(BayPoleHalfSize, aspect, 0));
  const SetupRecord* pole = TableRecord(SetupTables.BayPoles, side.StartBayPole);
  // A pole number without a record gets the square mark, and so does every pole when all marks are
  // asked for.
  const bool square = (flags & PlanAllMarks) || !pole || !GetFlagField(*pole, BayPoleRec::MarkShape);
  platform::SetFillStyle(platform::FillStyle::Solid, platform::GetColour());
  if (square)
    platform::Bar(x - 3, y - high, x + 3, y + high);
  else
    platform::FillEllipse(x, y, 3, high);
}

void DrawRoofPlanView(uint16_t flags) {
  HideMouse(HideRoofPlan);
  Structure& st = CurrentStructure();
  // The eaves do not depend on the flags.
  for (const RoofSegment& s : st.RoofSegments.Nodes) Line(s.PlanEaveStart, s.PlanEaveEnd);
  if (flags & (RoofPlanEdges | RoofPlanRafters))
    for (const Ridge& r : st.Ridges.Nodes) {
      // A ridge with both ends at the plan origin has no length in the plan and is left out.
      // Heights are not looked at.
      const bool atOrigin = RealClose(r.FirstEnd.X, 0) && RealClose(r.FirstEnd.Y, 0) && RealClose(r.SecondEnd.X, 0) &&
                            RealClose(r.SecondEnd.Y, 0);
      if (!atOrigin) Line(r.PlanFirstEnd, r.PlanSecondEnd);
    }
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    // Rafters and edges use different facet tests, so one segment may show its edges and not its
    // rafters.
    if ((flags & RoofPlanRafters) && IsProperFacet(s))
      for (const Rafter& r : s.Rafters.Nodes) {
        // Rafters placed by hand solid, the automatic ones dotted.
        platform::SetLineStyle(RafterByHand(r) ? platform::LineStyle::Solid : platform::LineStyle::Dotted, 0, 1);
        Line(r.PlanFoot, r.PlanTop);
        // The style is set back before the roof light, which is drawn solid even on a dotted
        // rafter.
        platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
        if (HasRoofLight(r)) DrawRoofLight(r.PlanRoofLight);
      }
    if ((flags & RoofPlanEdges) && IsRoofFacet(s)) {
      if (StartEdgeMarked(s)) Line(s.PlanEaveStart, s.PlanStartTop);
      if (EndEdgeMarked(s)) Line(s.PlanEaveEnd, s.PlanEndTop);
    }
  }
  ShowMouse(HideRoofPlan);
}

void DrawRoofSegment(const RoofSegment& segment) {
  if (!IsRoofFacet(segment)) return;
  HideMouse(HideDrawing);
  Line(segment.FacetEaveStart, segment.FacetEaveEnd);
  ThickWhen(StartEdgeMarked(segment));
  Line(segment.FacetEaveStart, segment.FacetStartTop);
  ThickWhen(EndEdgeMarked(segment));
  Line(segment.FacetEaveEnd, segment.FacetEndTop);
  ThickWhen(false);
  // The thickness was set back to thin just before, so a marked end edge does not thicken the top
  // edge.
  if (IsBellEndFacet(segment)) Line(segment.FacetStartTop, segment.FacetEndTop);
  for (const Rafter& r : segment.Rafters.Nodes) {
    ThickWhen(RafterByHand(r));
    Line(r.FacetFoot, r.FacetTop);
    ThickWhen(false);
    if (HasRoofLight(r)) DrawRoofLight(r.FacetRoofLight);
  }
  ShowMouse(HideDrawing);
}

void DrawDisplayListLines(const DisplayList& list, double scale) {
  // A spilled list draws nothing at all, and the current colour is then left as it was.
  if (list.Spilled) return;
  HideMouse(HideDrawing);
  const double aspect = Screen.PixelScale;
  for (const DisplayListEntity& e : list.Entities) {
    if (e.Pen == 0 || !IsDisplayLine(e)) continue;
    platform::SetColour(PenColour(e.Pen));
    // Both coordinates are scaled and only y is divided by the aspect. Rounding comes last, so
    // errors do not build up along a chain of lines.
    platform::Line(RoundEps(e.X1 * scale), RoundEps(SafeDivide(e.Y1 * scale, aspect, 0)), RoundEps(e.X2 * scale),
                   RoundEps(SafeDivide(e.Y2 * scale, aspect, 0)));
  }
  platform::SetColour(0);
  ShowMouse(HideDrawing);
}

void DrawSideArrow(int32_t side, int32_t module, int32_t corner) {
  if (side <= 0) return;
  double direction = 0;
  // Only the side is used here; the direction is taken because the lookup hands it back.
  const PlanSide* s = GetPlanThetap_p(side, direction);
  if (!s) return;
  HideMouse(HideDrawing);
  if (corner == 1 || corner == 2) {
    // The two corner arrows point in opposite directions along the bisector. With direction 0 and
    // angle 90, corner 1 gives 135 and corner 2 gives -45, which Arrow normalises.
    const double angle = corner == 1 ? s->ScreenDirection + 180 - s->ScreenAngle / 2
                                     : s->ScreenDirection - s->ScreenAngle / 2;
    Arrow(s->ScreenStart.X, s->ScreenStart.Y, angle);
  } else {
    ScreenPoint a = s->ScreenStart, b = s->ScreenEnd;
    if (module >= 1) {
      const Module* m = SideModule(*s, module);
      const Module* before = module > 1 ? SideModule(*s, module - 1) : nullptr;
      // The module's part begins at the joint before it. The first module, or one whose
      // predecessor is not found, begins at the end from which the side is run through.
      a = before ? before->ScreenJoint : (RightToLeft() ? s->ScreenEnd : s->ScreenStart);
      // If the module is not found, both points coincide and the arrow stands at the start of its
      // part.
      b = m ? m->ScreenJoint : a;
    }
    // Square to the side; the turn changes sign with the running order.
    Arrow((a.X + b.X) / 2, (a.Y + b.Y) / 2, s->ScreenDirection + (RightToLeft() ? 90 : -90));
  }
  ShowMouse(HideDrawing);
}

void DrawRoofSideArrow(int32_t segment) {
  if (segment <= 0) return;
  double direction = 0;
  const RoofSegment* s = GetRoofThetap_p(segment, direction);
  if (!s) return;
  HideMouse(HideDrawing);
  // The midpoint is in whole pixels, and the arrow is turned just as for a plan side.
  Arrow((s->PlanEaveStart.X + s->PlanEaveEnd.X) / 2, (s->PlanEaveStart.Y + s->PlanEaveEnd.Y) / 2,
        s->ScreenDirection + (RightToLeft() ? 90 : -90));
  ShowMouse(HideDrawing);
}

void ShowFacetViewLabel(const std::string& text) {
  HideMouse(HideDrawing);
  // The style is kept so that it can be put back after the label, which uses the scaled text.
  const TextStyle style = Screen.CurrentTextStyle;
  SetScaledText();
  const int32_t x = (FacetView.X1 + FacetView.X2) / 2, y = (FacetView.Y1 + FacetView.Y2) / 2;
  // Measured after the scaled text is set, since the bar must fit the text as drawn. A text 80
  // pixels wide gives a half width of 50.
  const int32_t halfWidth = platform::TextWidth(text) / 2 + 10;
  // The height of a fixed letter keeps the bar equally high for every text.
  const int32_t halfHeight = platform::TextHeight("Z") / 2 + 4;
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  // The bar must come before the text, which it would otherwise cover.
  platform::Bar(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
  platform::SetColour(Screen.Ink);
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
  platform::OutTextXY(x, y, text);
  SetScreenTextStyle(style);
  ShowMouse(HideDrawing);
}

}  // namespace kelvor
