/*
 * Puts the ridges and wall plates of the roof and the items that belong to them. DoR_WPs numbers
 * the ridges and DoR_WP handles one at a time: it chooses a setup, puts the roof system's fixed
 * and span items, walks the facets' top edges for pieces and rafter positions, and last puts the
 * bar and its items. The fixed and span items need no ridge setup, so they are put even when none
 * is found. The bar's end cuts go through the shared record RoofStep.EndCuts[0].
 */
#include "calc/roof/ridge_members.h"

#include <array>

#include "calc/partslist/position_lists.h"
#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/roof_queries.h"
#include "model/segment_geometry.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

constexpr int16_t OriginFixedItems = 57;
constexpr int16_t OriginSpanItems = 58;
constexpr int16_t OriginPiece = 59;
constexpr int16_t OriginLastPiece = 60;
constexpr int16_t OriginBar = 61;
constexpr int16_t OriginAlternativeBarItems = 62;
constexpr int16_t OriginPlainBarItems = 64;
constexpr int32_t AngledStyle = 3;

// What a ridge and a wall plate each take from the roof system.
struct RidgeKind {
  // The first three members are fields of the roof system record, the last two roof error numbers.
  // The two constants below fill them by position, so a change of order here must be made there
  // too.
  int SetupField;
  int FixedItems;
  int SpanItems;
  int SetupError;
  int PutError;
};
constexpr RidgeKind RidgeKindOf{RoofSystemField::RidgeSetup, RoofSystemField::RidgeFixedItems,
                                RoofSystemField::RidgeSpanItems, RidgeSetupError, RidgePutError};
constexpr RidgeKind WallPlateKindOf{RoofSystemField::WallPlateSetup, RoofSystemField::WallPlateFixedItems,
                                    RoofSystemField::WallPlateSpanItems, WallPlateSetupError, WallPlatePutError};

PutArgs RidgeItemArgs(const RoofSegment& a, int16_t component, double length, int16_t origin) {
  PutArgs args;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = a.Pitch;
  args.Component = component;
  args.FirstLength = args.SecondLength = length;
  args.Origin = origin;
  return args;
}

// The span of facet A: from its eave start square across to B's eave line,
// or without B to the ridge line; false when they do not cross.
bool SpanLength(const RoofSegment& a, const RoofSegment* b, const Ridge& ridge, double& length) {
  Point3D across = PointAlong(a.EaveStart, a.Direction + 90, 100);
  Point3D p1 = b ? b->EaveStart : ridge.FirstEnd;
  Point3D p2 = b ? b->EaveEnd : ridge.SecondEnd;
  double x = 0, y = 0;
  if (!IntersectLines(a.EaveStart.X, a.EaveStart.Y, across.X, across.Y, false, p1.X, p1.Y, p2.X, p2.Y, false, x, y))
    return false;
  // The length is taken on the plan: parallel eaves 4000 apart give 4000, however steep the roof.
  length = PlanDistance(a.EaveStart, Point3D{x, y, 0});
  return true;
}

// The walk along the top edge of a facet from its start corner over its full
// rafters: the pieces between them and the machining positions of the
// rafters outside the ridge limits. Puts the pieces when Lists is given.
void WalkTopEdge(const RoofSegment& s, PositionList& positions, const std::array<const ItemLinkList*, 10>* lists,
                 uint8_t& putError) {
  // The piece up to the member Component, from the list the facet's edges
  // and the rafters met before it choose.
  auto putPiece = [&](bool met, bool last, int16_t component, double length, int16_t origin) {
    const ItemLinkList* list = lists ? EdgeListChoice(s, met, last, *lists) : nullptr;
    if (!list) return;
    PutArgs args = RidgeItemArgs(s, component, length, origin);
    args.Reference = 1;
    args.FlagByte = 1;
    args.Side = s.OwnNumber;
    Put2ListRoof(*list, args, putError);
  };
  Point3D current = s.StartTop;
  // The corner distances lengthen the first and last pieces, each counted once. With distances of
  // 50, full rafters at 600 and 1200 and an end at 1800, the pieces are 650, 600 and 650. If only
  // the rafter at 1200 lies outside the ridge limits, the spacings are 1250 and 650, since running
  // collects pieces until a position is written. Both sets add up to 1900.
  double carried = s.StartCornerDistance;
  double running = 0;
  bool met = false;
  for (const Rafter& r : s.Rafters.Nodes) {
    if (r.Kind != RafterFull) continue;
    double piece = Distance3D(current, r.Top) + carried;
    carried = 0;
    running += piece;
    if (!RafterWithinRidgeLimits(s, r)) {
      AppendListSpacing(positions, running, -1, -1);
      running = 0;
    }
    putPiece(met, false, r.MemberNumber, piece, OriginPiece);
    met = true;
    current = r.Top;
  }
  // On a facet with no full rafter this is the one piece, with both corner distances in it, and
  // its list is chosen with met still false.
  double last = Distance3D(current, s.EndTop) + carried + s.EndCornerDistance;
  AppendListSpacing(positions, running + last, -1, -1);
  putPiece(met, true, s.EndMember, last, OriginLastPiece);
}

void DoR_WP(Ridge& ridge, int32_t number) {
  // Cleared before the tests, so a ridge that is skipped keeps no old heights.
  ridge.EndHeights = {};
  if (!ridge.Valid || ridge.Length <= 0) return;
  ClearEndCuts();
  RoofSegment* a = nullptr;
  RoofSegment* b = nullptr;
  FindRidgeSegments(number, a, b);
  if (!a) return;
  Structure& st = CurrentStructure();
  // The roof system is used without a test here because DoR_WPs has already checked it.
  const SetupRecord& roof = *CurrentRoofSystem();
  bool wallPlate = !ridge.DoubleSided;
  const RidgeKind& kind = wallPlate ? WallPlateKindOf : RidgeKindOf;
  ++(wallPlate ? RoofStep.Labour.WallPlates : RoofStep.Labour.Ridges);
  int32_t setupNumber = ChooseRidgeSetup(GetInt16Field(roof, kind.SetupField), *a);
  // The number goes to the ridge and to every facet on it, even when it is 0 because no setup
  // suits.
  ridge.WorkWords[0] = static_cast<int16_t>(setupNumber);
  for (RoofSegment& s : st.RoofSegments.Nodes)
    if (FacetRidge(s) == number) s.RoofCalc.RidgeSetup = static_cast<int16_t>(setupNumber);
  uint8_t& putError = RoofErrorByte(kind.PutError);

  Put2ListRoof(ListAt(roof, RoofSystemLayout, kind.FixedItems),
               RidgeItemArgs(*a, ridge.MemberNumber, st.Height - st.BaseHeight, OriginFixedItems), putError);
  const ItemLinkList& span = ListAt(roof, RoofSystemLayout, kind.SpanItems);
  double spanLength = 0;
  if (!span.Links.empty() && SpanLength(*a, b, ridge, spanLength))
    Put2ListRoof(span, RidgeItemArgs(*a, ridge.MemberNumber, spanLength, OriginSpanItems), putError);

  const SetupRecord* setup = RoofSetup(SetupTables.RidgeWallPlates, setupNumber);
  if (!setup) {
    SetRoofError(kind.SetupError);
    return;
  }
  RidgeEndHeights(ridge.EndHeights[0], ridge.EndHeights[1], *a,
                  GetInt16Field(*setup, RidgeSetupField::EndHeightPivot1));
  RidgeEndHeights(ridge.EndHeights[2], ridge.EndHeights[3], *a,
                  GetInt16Field(*setup, RidgeSetupField::EndHeightPivot2));
  std::array<const ItemLinkList*, 10> pieces{};
  // The ten piece lists lie one pointer apart from Pieces on; EdgeListChoice picks among them
  // during the walk.
  for (int k = 0; k < 10; ++k)
    pieces[static_cast<std::size_t>(k)] =
        &ListAt(*setup, RidgeWallPlateLayout, RidgeSetupField::Pieces + k * PointerBytes);
  PositionList positions1, positions2;
  // Only facet A puts pieces. B lies on the same ridge and adds its rafter positions alone, as
  // putting from both would double the pieces.
  WalkTopEdge(*a, positions1, &pieces, putError);
  if (b) WalkTopEdge(*b, positions2, nullptr, putError);

  double length = ridge.Length + a->StartCornerDistance + a->EndCornerDistance;
  // A bar of length 0 is not put, though the pieces of the walk already have been.
  if (RealClose(length, 0)) return;
  EndCutRecord& cut = RoofStep.EndCuts[0];
  RidgeEndStyle(cut.Codes[0], cut.Angles[0], cut.Styles[0], a->StartCornerAngle / 2, a->RoofCalc.BellEnds[0],
                a->GableAtStart, a->WallAtStart, *setup);
  RidgeEndStyle(cut.Codes[1], cut.Angles[1], cut.Styles[1], a->EndCornerAngle / 2, a->RoofCalc.BellEnds[1],
                a->GableAtEnd, a->WallAtEnd, *setup);
  PutArgs bar = MemberPut(cut);
  bar.Reference = 1;
  bar.SecondDimension = a->Pitch;
  bar.Component = ridge.MemberNumber;
  bar.Side = a->OwnNumber;
  bar.Positions1 = &positions1;
  bar.Positions2 = &positions2;
  bar.FirstLength = bar.SecondLength = length;
  bar.Origin = OriginBar;
  Put2ListRoof(ListAt(*setup, RidgeWallPlateLayout, RidgeSetupField::Bar), bar, putError);
  // Both the structure's option and the setup's flag must be on; either alone gives the plain
  // bar's items.
  bool alternative = st.RoofOptions[2] && GetFlagField(*setup, RidgeSetupField::AlternativeBar);
  PutArgs items =
      RidgeItemArgs(*a, ridge.MemberNumber, length, alternative ? OriginAlternativeBarItems : OriginPlainBarItems);
  items.Reference = 1;
  items.Side = a->OwnNumber;
  Put2ListRoof(ListAt(*setup, RidgeWallPlateLayout,
                      alternative ? RidgeSetupField::AlternativeBarItems : RidgeSetupField::PlainBarItems),
               items, putError);
}

}  // namespace

int32_t ChooseRidgeSetup(int32_t first, const RoofSegment& a) {
  if (first <= 0) return 0;
  return FirstInChain(SetupTables.RidgeWallPlates, first, RidgeSetupField::Next, [&](int32_t, const SetupRecord& rec) {
    if (!InRangeOrUnset(GetRealField(rec, RidgeSetupField::PitchLow), GetRealField(rec, RidgeSetupField::PitchHigh),
                        a.Pitch))
      return false;
    // A first number of 0 sets no condition. A pair of 3 and 5 suits a facet with 3 at one end and
    // 5 at the other, either way round, but not one with 3 at both ends.
    int32_t pair1 = GetInt16Field(rec, RidgeSetupField::BellEndPair);
    int32_t pair2 = GetInt16Field(rec, RidgeSetupField::BellEndPair + Int16Bytes);
    if (pair1 == 0) return true;
    int32_t left = a.RoofCalc.BellEnds[0], right = a.RoofCalc.BellEnds[1];
    return (left == pair1 && right == pair2) || (left == pair2 && right == pair1);
  });
}

void RidgeEndHeights(double& first, double& second, const RoofSegment& a, int32_t pivot) {
  const Structure& st = CurrentStructure();
  // The end's pivot is taken at 90 less the pitch, the structure's at the pitch itself. With a
  // Height of 3500, a BaseHeight of 2300, an end pivot of 40 and a structure pivot of 25, first is
  // 1200 + 25 - 40 = 1185 and second is 3460.
  double endPivot = CalcPivot(pivot, 90 - a.Pitch, 0, 0, 0);
  first = (st.Height - st.BaseHeight) + CalcPivot(st.RoofDeductionPivot, a.Pitch, 0, 0, 0) - endPivot;
  second = st.Height - endPivot;
}

void RidgeEndStyle(uint8_t& code, double& angle, int32_t& style, double halfCorner, int32_t bellEnd, bool gable,
                   bool wall, const SetupRecord& ridgeSetup) {
  // A bell end wins over a gable, and a gable over a wall. DoR_WP passes the corner angle already
  // halved, so a corner of 90 gives an angled end of 45.
  if (const SetupRecord* bell = RoofSetup(SetupTables.BellEnds, bellEnd))
    style = GetByteField(*bell, BellEndField::RidgeEndStyle);
  else if (gable)
    style = GetInt16Field(ridgeSetup, RidgeSetupField::GableEndStyle);
  else if (wall)
    style = GetInt16Field(ridgeSetup, RidgeSetupField::WallEndStyle);
  if (style == AngledStyle) {
    code = 2;
    angle = halfCorner;
  } else {
    code = 3;
    angle = 0;
  }
}

void DoR_WPs() {
  if (!CurrentRoofSystem()) return;
  int32_t number = 0;
  // The number goes up for invalid ridges too, because facets are matched to a ridge by its place
  // in the list, counted from 1.
  for (Ridge& ridge : CurrentStructure().Ridges.Nodes) DoR_WP(ridge, ++number);
}

}  // namespace kelvor
