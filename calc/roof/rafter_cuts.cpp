/*
 * Works out how one rafter is cut and how long its two pieces are. CutRafterPieces drives the
 * work: it clears the shared records in RoofStep.EndCuts, fills record 0 for the main piece and
 * record 1 for the second, and settles foot, top and length for each. RafterPiecePut then turns
 * one record into the arguments of a put. Because the records are shared, a caller must put a
 * rafter's pieces before it cuts the next rafter.
 */
#include "calc/roof/rafter_cuts.h"

#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/segment_geometry.h"

namespace kelvor {

namespace {

// The foot angles all rafters know: angled square to the slope, or by 60,
// 65 or 70 degrees more than the slope. False for any other style.
bool PlainFootStyle(int32_t style, double angle, double& footAngle) {
  // At a slope of 35, style 2 gives 55, style 5 gives 95, style 6 gives 100 and style 7 gives 105.
  // Any other style leaves footAngle untouched, so callers must test the result.
  switch (style) {
    case 2: footAngle = 90 - angle; return true;
    case 5: footAngle = angle + 60; return true;
    case 6: footAngle = angle + 65; return true;
    case 7: footAngle = angle + 70; return true;
    default: return false;
  }
}

// The angle a style measures on the facet's eave side of the rafter: at its
// top between the foot of the rafter before it (or the facet's first eaves
// point) and its own foot; the other side likewise with the rafter after it.
double BeforeAngle(const RafterPieceInput& in, bool onPlan) {
  return HalfTopAngle(*in.Member, in.Previous ? in.Previous->Foot : in.Facet->EaveStart, onPlan);
}
double AfterAngle(const RafterPieceInput& in, const Rafter* next, bool onPlan) {
  return HalfTopAngle(*in.Member, next ? next->Foot : in.Facet->EaveEnd, onPlan);
}

// The foot styles of common rafters that fill the extra dimensions.
void CommonFootExtras(const RafterPieceInput& in, int32_t style, EndCutRecord& cut) {
  const Structure& st = CurrentStructure();
  if (style == 10) {
    double a = BeforeAngle(in, false);
    double t = 0, ta = 0;
    GuardedTan(in.Angle, t);
    GuardedTan(a, ta);
    double width = in.Setup ? GetRealField(*in.Setup, RafterField::Width) : 0;
    cut.Extras[0] = a;
    // With a width of 80, a deduction of 10, an overhang term of 20 and a tangent of 0.5 this
    // gives 40 - (10 - 20) * 0.5 = 45. It reads Deductions[0], so the deduction must be set before
    // the foot is cut.
    cut.FurtherExtras[0] = width / 2 - (cut.Deductions[0] - t * st.OverhangFactor) * ta;
    if (cut.FurtherExtras[0] <= 0) cut.Extras[0] = cut.Extras[1] = cut.FurtherExtras[0] = 0;
  } else if (style == 11) {
    cut.Extras[0] = BeforeAngle(in, false);
    if (!in.Previous) cut.Extras[2] = 90 - GetFacetEdge(*in.Facet, true).PlanAngle;
    cut.Extras[1] = AfterAngle(in, in.Next, false);
    if (!in.Next) cut.Extras[3] = 90 - GetFacetEdge(*in.Facet, false).PlanAngle;
  } else if (style == 12) {
    bool bellEnd = IsBellEndFacet(*in.Facet);
    // On a bell-end facet only fixed rafters fill these extras. A fixed rafter after this one is
    // passed over, so the angle is then measured to the end of the eaves.
    if (bellEnd && in.Member->Kind != RafterFixed) return;
    const Rafter* next = bellEnd && in.Next && in.Next->Kind == RafterFixed ? nullptr : in.Next;
    cut.Extras[0] = BeforeAngle(in, true);
    cut.Extras[1] = AfterAngle(in, next, true);
    PitchBand(cut.Extras[0]);
    PitchBand(cut.Extras[1]);
  }
}

// The one foot style of close rafters: the pitch band of the angle towards
// the end of the facet's range of rafters on the rafter's side.
void CloseFootExtras(const RafterPieceInput& in, EndCutRecord& cut) {
  const Rafter* first = nullptr;
  const Rafter* last = nullptr;
  FindRafterRange(*in.Facet, first, last);
  if (in.Member->Side) {
    // Measured against its own foot the angle would be nothing, so the first rafter of the range
    // uses the start of the eaves; so does a facet without a range.
    cut.Extras[0] = HalfTopAngle(*in.Member, in.Member == first || !first ? in.Facet->EaveStart : first->Foot, true);
    PitchBand(cut.Extras[0]);
  } else {
    cut.Extras[1] = HalfTopAngle(*in.Member, in.Member == last || !last ? in.Facet->EaveEnd : last->Foot, true);
    PitchBand(cut.Extras[1]);
  }
}

void CutFoot(const RafterPieceInput& in, EndCutRecord& cut) {
  int32_t style = cut.Styles[0];
  double footAngle = 0;
  // Close rafters are kept out of the plain styles and know style 12 alone. Hip jacks read
  // in.Edge, which the caller must have filled. A style that fits no branch leaves the foot as it
  // stands in the record.
  if (in.Cut != RafterCut::Close && PlainFootStyle(style, in.Angle, footAngle)) {
    SetAngledEnd(cut, 0, footAngle);
  } else if (in.Cut == RafterCut::HipJack && (style == 4 || style == 9)) {
    SetAngledEnd(cut, 0, style == 4 ? in.Edge.EaveCornerAngle : in.Edge.TopCornerAngle);
  } else if (in.Cut == RafterCut::Common && in.Member) {
    CommonFootExtras(in, style, cut);
  } else if (in.Cut == RafterCut::Close && style == 12 && in.Member) {
    CloseFootExtras(in, cut);
  }
}

void CutTop(const RafterPieceInput& in, EndCutRecord& cut, int32_t topStyle, bool second) {
  // The two pieces number their top styles differently: the halved angle is style 3 on the main
  // piece but 6 on the second, while 6 on a valley jack's main piece means the top corner angle. A
  // slope of 30 gives 120, or 60 when halved.
  if (topStyle == 2 || (second && topStyle == 7))
    SetAngledEnd(cut, 1, in.Angle + 90);
  else if ((!second && topStyle == 3) || (second && topStyle == 6))
    SetAngledEnd(cut, 1, (in.Angle + 90) / 2);
  else if (!second && in.Cut == RafterCut::ValleyJack && (topStyle == 5 || topStyle == 6))
    SetAngledEnd(cut, 1, topStyle == 5 ? in.Edge.EaveCornerAngle : in.Edge.TopCornerAngle);
}

double PivotDeduction(int32_t pivot, const RafterPieceInput& in) {
  return CalcPivot(pivot, 90 - in.Angle, in.Corner, 0, 0);
}

}  // namespace

PutArgs RafterPiecePut(const EndCutRecord& cut, const RoofSegment& facet, int16_t component, double length,
                       int16_t origin) {
  PutArgs args = MemberPut(cut);
  args.Reference = 2;
  args.SecondDimension = facet.Pitch;
  args.Component = component;
  args.Side = facet.OwnNumber;
  args.FirstLength = args.SecondLength = length;
  args.Origin = origin;
  return args;
}

double HalfTopAngle(const Rafter& r, const Point3D& other, bool onPlan) {
  if (onPlan) return VertexAngle(OnPlan(other), OnPlan(r.Top), OnPlan(r.Foot)) / 2;
  return VertexAngle(other, r.Top, r.Foot) / 2;
}

bool CutRafterPieces(const RafterPieceInput& in, double& mainLength, double& secondLength) {
  ClearEndCuts();
  mainLength = secondLength = 0;
  if (RealClose(in.Length, 0)) return false;
  EndCutRecord& main = RoofStep.EndCuts[0];
  EndCutRecord& second = RoofStep.EndCuts[1];
  main.Styles[0] = in.Sources.A.Style;
  main.Pivots[0] = in.Sources.A.Pivot;
  main.Deductions[0] = PivotDeduction(in.Sources.A.Pivot, in);
  if (in.Cut == RafterCut::ValleyJack) {
    main.Pivots[1] = in.Sources.B.Pivot;
    main.Deductions[1] = PivotDeduction(in.Sources.B.Pivot, in);
  }
  CutFoot(in, main);
  int32_t topStyle = in.Setup ? GetInt16Field(*in.Setup, RafterField::TopStyle) : 0;
  main.Styles[1] = topStyle;
  CutTop(in, main, topStyle, false);
  double overhang = 0;
  if (in.Cut != RafterCut::ValleyJack) {
    double plan = 0;
    if (!EaveProjection(*in.Facet, in.Corner, in.Angle, plan, overhang)) return false;
  }
  // An overhang of 300 on a length of 2500 with deductions of 20 and 0 gives 2780. Valley jacks
  // get no overhang, and they alone have the second deduction set above.
  mainLength = overhang + in.Length - main.Deductions[0] - main.Deductions[1];

  second.Styles[0] = in.Sources.B.Style;
  second.Pivots[0] = in.Sources.B.Pivot;
  second.Deductions[0] = PivotDeduction(in.Sources.B.Pivot, in);
  double footAngle = 0;
  // The second piece's foot knows the plain styles alone, for close rafters too, and its length
  // takes no overhang.
  if (PlainFootStyle(second.Styles[0], in.Angle, footAngle)) SetAngledEnd(second, 0, footAngle);
  int32_t secondTop = in.Setup ? GetInt16Field(*in.Setup, RafterField::SecondTopStyle) : 0;
  second.Styles[1] = secondTop;
  CutTop(in, second, secondTop, true);
  secondLength = in.Length - second.Deductions[0] - RiseRatio(in.Angle);
  return true;
}

}  // namespace kelvor
