#include "calc/roof/roof_glazing.h"

#include "calc/partslist/putting_parts.h"
#include "calc/roof/glazing_shapes.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

constexpr int16_t OriginEavesBar = 54;
constexpr int16_t OriginBellEndEavesBar = 55;

// The roof system's glazing lists: in each of the ridge, wall-plate and
// splay groups of lists the first is the eaves glazing bar's, then the ridge
// and wall-plate groups hold ten top-trim lists and ten bottom-trim lists,
// the splay group the ten bottom-trim lists of bell-end facets.
constexpr int RidgeGroup = 0;
constexpr int WallPlateGroup = 24;
constexpr int SplayGroup = 48;
constexpr int EavesBarList = 0;
constexpr int TopTrimLists = 1;
constexpr int BottomTrimLists = 11;
constexpr int BellEndBottomTrimLists = 1;

const ItemLinkList* RoofList(const SetupRecord& roof, int n) {
  return &ListAt(roof, RoofSystemLayout, RoofSystemRec::Lists + n * PointerBytes);
}
std::array<const ItemLinkList*, 10> TenLists(const SetupRecord& roof, int first) {
  std::array<const ItemLinkList*, 10> lists{};
  for (int k = 0; k < 10; ++k) lists[k] = RoofList(roof, first + k);
  return lists;
}

// The eaves glass, bead and second glass lines of each kind of facet:
// three values at the start of the ridge, wall-plate and splay values.
constexpr int RidgeEavesOffsets = RoofSystemRec::RidgeValues;
constexpr int WallPlateEavesOffsets = RoofSystemRec::WallPlateValues;
constexpr int BellEndEavesOffsets = RoofSystemRec::SplayValues;

// What a rafter setup gives the glazing: the rafter's width, how far the
// bead line and the glass line lie beyond the rafter's side, and the
// distance the glass keeps from an edge the rafter carries.
constexpr int RafterBeadWord1 = RafterRec::A3;
constexpr int RafterBeadWord2 = RafterRec::A4;
constexpr int RafterGasket1 = RafterRec::A5;
constexpr int RafterGasket2 = RafterRec::A6;
constexpr int RafterBeadLine = RafterRec::A16;
constexpr int RafterGlassLine = RafterRec::A17;
constexpr int RafterEdgeValue = RafterRec::A18;

// A hip's glass-line and bead-line pivots (its width pivot gives the edge
// deduction), its bead for the facet on each side and its two gaskets.
constexpr int HipGlassPivot = HipRec::H4;
constexpr int HipBeadPivot = HipRec::H5;
constexpr int HipBeadLeft = HipRec::H10;
constexpr int HipBeadRight = HipRec::H11;
constexpr int HipGasket1 = HipRec::H12;
constexpr int HipGasket2 = HipRec::H13;
// A valley's bead-line and glass-line pivots.
constexpr int ValleyBeadPivot = ValleyRec::V1;
constexpr int ValleyGlassPivot = ValleyRec::V2;
// A ridge or wall plate: the glass-line and bead-line pivots of the glazing
// under it, its bead and its two gaskets.
constexpr int RidgeGlassPivot = RidgeWallPlateRec::W36;
constexpr int RidgeBeadPivot = RidgeWallPlateRec::W37;
constexpr int RidgeBead = RidgeWallPlateRec::W38;
constexpr int RidgeGasket1 = RidgeWallPlateRec::W39;
constexpr int RidgeGasket2 = RidgeWallPlateRec::W40;
// A bell-end row's glass-line and bead-line pivots for the glazing under it.
constexpr int FanRowGlassPivot = BellEndRow::K(17);
constexpr int FanRowBeadPivot = BellEndRow::K(18);

int16_t Word(const SetupRecord& rec, int offset) { return static_cast<int16_t>(GetInt16Field(rec, offset)); }

GlazingMember RafterMember(const SetupRecord& rafter, int beadWord) {
  const double half = GetRealField(rafter, RafterField::Width) / 2;
  GlazingMember m;
  m.Offsets[0] = m.Offsets[2] = half + GetRealField(rafter, RafterGlassLine);
  m.Offsets[1] = half + GetRealField(rafter, RafterBeadLine);
  m.Bead = Word(rafter, beadWord);
  m.Gaskets = {Word(rafter, RafterGasket1), Word(rafter, RafterGasket2)};
  return m;
}

// The member along one sloping edge of the facet, by the edge's kind; its
// third value becomes the facet's deduction at that edge.
GlazingMember EdgeMember(RoofSegment& s, bool left) {
  const FacetEdge e = GetFacetEdge(s, left);
  const int32_t n = s.RoofCalc.EdgeSetups[EdgeIndex(left)];
  GlazingMember m;
  if (n < 1) return m;
  double& deduction = s.RoofCalc.EdgeDeductions[EdgeIndex(left)];
  if (e.Valley) {
    if (const SetupRecord* valley = RoofSetup(SetupTables.Valleys, n)) {
      m.Offsets[0] = m.Offsets[2] = CalcPivot(Word(*valley, ValleyGlassPivot), e.PlanAngle, 0, 0, 0);
      m.Offsets[1] = CalcPivot(Word(*valley, ValleyBeadPivot), e.PlanAngle, 0, 0, 0);
    }
    return m;
  }
  if (e.Hip) {
    if (const SetupRecord* hip = RoofSetup(SetupTables.Hips, n)) {
      m.Offsets[0] = m.Offsets[2] = CalcPivot(Word(*hip, HipGlassPivot), e.PlanAngle, 0, 0, 0);
      m.Offsets[1] = CalcPivot(Word(*hip, HipBeadPivot), e.PlanAngle, 0, 0, 0);
      deduction = CalcPivot(Word(*hip, HipField::WidthPivot), e.PlanAngle, 0, 0, 0);
      m.Bead = Word(*hip, left ? HipBeadLeft : HipBeadRight);
      m.Gaskets = {Word(*hip, HipGasket1), Word(*hip, HipGasket2)};
    }
    return m;
  }
  const SetupRecord* rafter = RoofSetup(SetupTables.Rafters, n);
  if (!rafter || !(e.BellEdge() || e.DisplacedHip)) return m;
  deduction = GetRealField(*rafter, RafterEdgeValue);
  if (e.BellEdge()) {
    const double width = GetRealField(*rafter, RafterField::Width);
    m.Offsets[0] = m.Offsets[2] = width + GetRealField(*rafter, RafterGlassLine);
    m.Offsets[1] = width + GetRealField(*rafter, RafterBeadLine);
    m.Bead = Word(*rafter, left ? RafterBeadWord1 : RafterBeadWord2);
    m.Gaskets = {Word(*rafter, RafterGasket1), Word(*rafter, RafterGasket2)};
    return m;
  }
  // A displaced hip is a rafter seen at the edge's slant.
  m = RafterMember(*rafter, left ? RafterBeadWord1 : RafterBeadWord2);
  for (double& offset : m.Offsets) DivideBySin(offset, e.PlanAngle, offset);
  return m;
}

// The eave: the glass line, bead line and second glass line from the
// roof system's offsets for the facet's kind, less the slope of the
// overhang, the glass lines raised by the rafter depth at the pitch.
GlazingMember BottomMember(const GlazingWalk& w) {
  const RoofSegment& s = *w.Facet;
  const int at = !w.TopEdge ? BellEndEavesOffsets : (w.Ridge ? RidgeEavesOffsets : WallPlateEavesOffsets);
  double plan = 0, slope = 0;
  EaveProjection(s, 90, s.Pitch, plan, slope);
  double tan = 0;
  GuardedTan(s.Pitch, tan);
  const double t = tan * CurrentStructure().OverhangFactor;
  GlazingMember m;
  m.Offsets[0] = t + GetRealField(*w.Roof, at) - slope;
  m.Offsets[1] = GetRealField(*w.Roof, at + 2 * RealBytes) - slope;
  m.Offsets[2] = t + GetRealField(*w.Roof, at + RealBytes) - slope;
  return m;
}

// The rafter as a member of the walk: its points, length and angle inside
// the aperture at its foot, its class, its sides' member data and its roof
// light.
GlazingRafter WalkRafter(const GlazingWalk& w, const Rafter& r) {
  GlazingRafter g;
  g.Class = ClassifyRafter(r);
  g.Bottom = r.Foot;
  g.Top = r.Top;
  g.Length = r.Length;
  // The angle between the eave, back towards its start, and the rafter.
  const bool atStart = RealEqual(PlanDistance(r.Foot, w.E1), 0);
  g.Angle = atStart ? 180 - VertexAngle(w.E2, r.Foot, r.Top) : VertexAngle(w.E1, r.Foot, r.Top);
  if (const SetupRecord* rafter = RoofSetup(SetupTables.Rafters, r.SetupNumber)) {
    g.AsRight = RafterMember(*rafter, RafterBeadWord1);
    g.AsLeft = RafterMember(*rafter, RafterBeadWord2);
  }
  g.RoofLight = r.RoofLightLength > 0 && r.RoofLightSetup > 0;
  g.RoofLightSetup = r.RoofLightSetup;
  g.RoofLightFromTop = r.RoofLightStart;
  g.RoofLightHeight = r.RoofLightLength;
  return g;
}

GlazingMember FanRowTop(const RoofSegment& s, int32_t bellEnd, int row) {
  GlazingMember m;
  const SetupRecord* rec = RoofSetup(SetupTables.BellEnds, bellEnd);
  if (!rec || row < 0 || row >= BellEndRec::RowCount) return m;
  m.Offsets[0] = m.Offsets[2] = CalcPivot(FanRowByte(*rec, row, FanRowGlassPivot), 90 - s.Pitch, 0, 0, 0);
  m.Offsets[1] = CalcPivot(FanRowByte(*rec, row, FanRowBeadPivot), 90 - s.Pitch, 0, 0, 0);
  return m;
}

// A bell end whose setup has a rafter at its end for the facet's ridge.
bool BellEndHasRafter(const RoofSegment& s, int32_t bellEnd) {
  const SetupRecord* rec = RoofSetup(SetupTables.BellEnds, bellEnd);
  if (!rec) return false;
  return GetFlagField(*rec, s.RidgeDoubleSided ? BellEndField::RafterAtEndDoubleSided
                                               : BellEndField::RafterAtEndSingleSided);
}

void GlazeFacet(RoofSegment& s, const SetupRecord& roof);

}  // namespace

void SetTopMember(GlazingWalk& w) {
  RoofSegment& s = *w.Facet;
  const RafterClass prev = w.Previous.StartCorner ? RafterClass::None : w.Previous.Class;
  const RafterClass cur = w.Current.Class;
  if (!w.TopEdge) {
    // A facet of a fan ends at the bell end it belongs to.
    const int32_t bellEnd = s.RoofCalc.BellEnds[0] > 0 ? s.RoofCalc.BellEnds[0] : s.RoofCalc.BellEnds[1];
    w.TopMember = FanRowTop(s, bellEnd, s.RoofCalc.FanNumbers[0]);
    return;
  }
  const bool fanAtEnd = prev == RafterClass::K35 && (w.Last || (cur == RafterClass::K2 && !w.Last));
  const bool fanAtStart = !w.Last && cur == RafterClass::K35 && (prev == RafterClass::K2S || w.Previous.StartCorner);
  if (fanAtEnd && BellEndHasRafter(s, s.RoofCalc.BellEnds[1])) {
    w.TopMember = FanRowTop(s, s.RoofCalc.BellEnds[1], 0);
    return;
  }
  if (fanAtStart && BellEndHasRafter(s, s.RoofCalc.BellEnds[0])) {
    w.TopMember = FanRowTop(s, s.RoofCalc.BellEnds[0], s.RoofCalc.FanNumbers[0]);
    return;
  }
  GlazingMember m;
  if (const SetupRecord* ridge = RoofSetup(SetupTables.RidgeWallPlates, s.RoofCalc.RidgeSetup)) {
    m.Offsets[0] = m.Offsets[2] = CalcPivot(Word(*ridge, RidgeGlassPivot), 90 - s.Pitch, 0, 0, 0);
    m.Offsets[1] = CalcPivot(Word(*ridge, RidgeBeadPivot), 90 - s.Pitch, 0, 0, 0);
    m.Bead = Word(*ridge, RidgeBead);
    m.Gaskets = {Word(*ridge, RidgeGasket1), Word(*ridge, RidgeGasket2)};
    s.RoofCalc.TopGlassDeduction = m.Offsets[0];
  }
  w.TopMember = m;
}

namespace {

// The facet's eaves glazing bar, over the eave and both extensions, each
// end lengthened by the overhang carried round its corner.
void PutEavesBar(const GlazingWalk& w) {
  const RoofSegment& s = *w.Facet;
  double length = s.StartExtension + s.TrueEaveLength + s.EndExtension;
  for (double corner : {s.StartCornerAngle, s.EndCornerAngle}) {
    double tan = 0;
    if (180 - corner > 0 && GuardedTan(90 - corner, tan)) length += s.HorizontalOverhang * tan;
  }
  const int group = !w.TopEdge ? SplayGroup : (w.Ridge ? RidgeGroup : WallPlateGroup);
  PutArgs args;
  args.Reference = 1;
  args.EndCode1 = args.EndCode2 = 3;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = s.Pitch;
  args.Component = static_cast<int16_t>(-s.WorkValue);
  args.FlagByte = 2;
  args.Side = s.OwnNumber;
  args.FirstLength = args.SecondLength = length;
  args.Origin = w.TopEdge ? OriginEavesBar : OriginBellEndEavesBar;
  uint8_t notKept = 0;
  Put2ListRoof(*RoofList(*w.Roof, group + EavesBarList), args, notKept);
}

void ResetAperture(GlazingWalk& w) {
  const double kept = w.Aperture.TopAngle;
  w.Aperture = ApertureValues{};
  w.Aperture.TopAngle = kept;
}

void GlazeFacet(RoofSegment& s, const SetupRecord& roof) {
  GlazingWalk w;
  w.Facet = &s;
  w.Roof = &roof;
  w.TopEdge = s.TopEdge;
  w.Ridge = s.RidgeDoubleSided;
  w.E1 = s.EaveStart;
  w.E2 = s.EaveEnd;
  w.T1 = s.StartTop;
  w.T2 = s.EndTop;
  w.Apex = RealClose(w.T1.X, w.T2.X) && RealClose(w.T1.Y, w.T2.Y) && RealClose(w.T1.Z, w.T2.Z);
  w.CornerE1 = s.TrueStartCornerAngle;
  w.CornerE2 = s.TrueEndCornerAngle;
  w.CornerT2 = s.TrueTopEndCornerAngle;
  w.CornerT1 = s.TrueTopStartCornerAngle;
  const int group = !w.TopEdge ? SplayGroup : (w.Ridge ? RidgeGroup : WallPlateGroup);
  if (w.TopEdge) w.TopTrims = TenLists(roof, group + TopTrimLists);
  w.BottomTrims = TenLists(roof, group + (w.TopEdge ? BottomTrimLists : BellEndBottomTrimLists));

  PutEavesBar(w);
  w.LeftEdge = EdgeMember(s, true);
  w.RightEdge = EdgeMember(s, false);
  w.Bottom = BottomMember(w);

  w.Previous.StartCorner = true;
  w.Previous.Bottom = w.Previous.Top = s.ValleyAtStart ? w.T1 : w.E1;
  w.First = true;
  w.BottomTrimStart = w.CornerE1;
  w.RafterAngle = w.CornerE2;
  w.TopTrimStart = w.CornerT1;
  for (const Rafter& r : s.Rafters.Nodes) {
    ResetAperture(w);
    w.Current = WalkRafter(w, r);
    w.RafterAngle = w.Current.Angle;
    SetTopMember(w);
    BuildAperture(w);
    w.Previous = w.Current;
    w.BottomTrimStart = 180 - w.Current.Angle;
    w.TopTrimStart = 180 - w.Aperture.TopAngle;
    w.First = false;
  }
  ResetAperture(w);
  w.Current = GlazingRafter{};
  w.Last = true;
  SetTopMember(w);
  BuildAperture(w);
}

}  // namespace

void DoGlass() {
  RoofGlazing.ApertureCount = 0;
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (IsRoofFacet(s)) GlazeFacet(s, *roof);
}

}  // namespace kelvor
