#include "calc/roof/glazing_shapes.h"

#include <array>
#include <initializer_list>

#include "calc/roof/roof_helpers.h"
#include "model/segment_geometry.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The members a side of an outline lies against: the eave (B), the current
// rafter (R), the top (T), the previous rafter (P) and the facet's left and
// right edges (LE, RE).
enum class Member { B, R, T, P, LE, RE };

// The angle a shape gives one side: the walk's bottom-trim start (aB),
// current rafter (aR) and top-trim start (aT) angles, a corner of the
// facet, a right angle, the turn back from the rafter (180 - aR), the
// corner past a right angle at E2 (cE2 + 90), or the angle that closes the
// outline.
enum class Turn { aB, aR, aT, cE1, cE2, cT1, cT2, Right, BackFromRafter, E2PastRight, Close };

// The points the side lengths are measured between.
enum class At { None, E1, E2, T1, T2, Rb, Rt, Pb, Pt };
// A length: the distance between two points (on the plan, or true), with
// the facet's start extension, end extension or both added.
enum Extension { NoExt = 0, X1 = 1, X2 = 2, X1X2 = 3 };
struct LengthRule {
  At From = At::None;
  At To = At::None;
  bool Plan = false;
  Extension Add = NoExt;
};
constexpr LengthRule Plan(At a, At b, Extension e = NoExt) { return {a, b, true, e}; }
constexpr LengthRule True(At a, At b, Extension e = NoExt) { return {a, b, false, e}; }
constexpr LengthRule Unset{};

// A trim's two flags for the choice among the facet's ten lists; Used
// false: the shape has no such trim.
struct TrimRule {
  bool Used = false;
  bool A = false;
  bool B = false;
};
constexpr TrimRule Trim(bool a, bool b) { return {true, a, b}; }
constexpr TrimRule NoTrim{};

struct ShapeRule {
  ApertureRow Row;
  std::array<Member, 6> Sides;
  std::array<Turn, 6> Turns;
  int Count;
  LengthRule Left, Top, Right, Bottom;
  int Notch;         // the top side for the notch; 0 none
  TrimRule TopTrim, BottomTrim;
  int TopAngleSide;  // the side whose angle the top angle takes; 0 kept from before
};

using M = Member;
using U = Turn;
// clang-format off
const ShapeRule Shapes[] = {
  {ApertureRow::A,  {M::B, M::R, M::T, M::P},                 {U::aB, U::aR, U::BackFromRafter, U::aT}, 4,
   Unset, Plan(At::Pt, At::Rt), Unset, Plan(At::Pb, At::Rb), 0, Trim(1, 0), Trim(1, 0), 3},
  {ApertureRow::FA, {M::B, M::R, M::T, M::LE},                {U::aB, U::aR, U::BackFromRafter, U::aT}, 4,
   True(At::E1, At::T1), Plan(At::T1, At::Rt, X1), Unset, True(At::E1, At::Rb, X1), 0, Trim(0, 0), Trim(0, 0), 3},
  {ApertureRow::B,  {M::B, M::R, M::T, M::LE, M::P},          {U::aB, U::aR, U::Right, U::cT1, U::aT}, 5,
   True(At::Pt, At::T1), Plan(At::T1, At::Rt, X1), Unset, True(At::E1, At::Rb, X1), 0, Trim(0, 0), Trim(1, 0), 3},
  {ApertureRow::C,  {M::B, M::R, M::T, M::P, M::LE},          {U::cE1, U::aR, U::Right, U::aT, U::aB}, 5,
   True(At::Pb, At::E1), Plan(At::Pt, At::Rt), Unset, True(At::E1, At::Rb, X1), 0, Trim(1, 0), Trim(0, 0), 3},
  {ApertureRow::FD, {M::B, M::R, M::LE},                      {U::aB, U::aR, U::Close}, 3,
   True(At::E1, At::T1), Unset, Unset, True(At::E1, At::Rb, X1), 2, NoTrim, Trim(0, 0), 3},
  {ApertureRow::D,  {M::B, M::R, M::LE, M::P},                {U::aB, U::aR, U::Close, U::aT}, 4,
   True(At::Pt, At::T1), Unset, Unset, Plan(At::Pb, At::Rb), 2, NoTrim, Trim(1, 0), 3},
  {ApertureRow::E,  {M::B, M::R, M::P},                       {U::aB, U::aR, U::Close}, 3,
   Unset, Unset, Unset, Plan(At::Pb, At::Rb), 2, NoTrim, Trim(1, 0), 0},
  {ApertureRow::FF, {M::B, M::R, M::LE},                      {U::aB, U::aR, U::Close}, 3,
   True(At::E1, At::Rt), Unset, Unset, True(At::E1, At::Rb, X1), 0, NoTrim, Trim(0, 0), 3},
  {ApertureRow::F,  {M::B, M::R, M::LE, M::P},                {U::aB, U::aR, U::Close, U::aT}, 4,
   True(At::Pt, At::Rt), Unset, Unset, Plan(At::Pb, At::Rb), 0, NoTrim, Trim(1, 0), 3},
  {ApertureRow::FG, {M::B, M::R, M::RE, M::T, M::LE},         {U::aB, U::aR, U::Close, U::cT2, U::cT1}, 5,
   True(At::E1, At::T1), Plan(At::T1, At::T2, X1X2), True(At::T2, At::Rt), True(At::E1, At::Rb, X1), 0,
   Trim(0, 0), Trim(0, 0), 3},
  {ApertureRow::G,  {M::B, M::R, M::RE, M::T, M::P},          {U::aB, U::aR, U::Close, U::cT2, U::aT}, 5,
   Unset, Plan(At::Pt, At::T2, X2), True(At::T2, At::Rt), Plan(At::Pb, At::Rb), 0, Trim(1, 1), Trim(1, 0), 3},
  {ApertureRow::H,  {M::B, M::R, M::RE, M::T, M::LE, M::P},   {U::aB, U::aR, U::Close, U::cT2, U::cT1, U::aT}, 6,
   True(At::Pt, At::T1), Plan(At::T1, At::T2, X1X2), True(At::T2, At::Rt), Plan(At::Pb, At::Rb), 0,
   Trim(0, 1), Trim(1, 0), 3},
  {ApertureRow::I,  {M::B, M::R, M::RE, M::P},                {U::aB, U::aR, U::Close, U::aT}, 4,
   Unset, Unset, True(At::Pt, At::Rt), Plan(At::Pb, At::Rb), 0, NoTrim, Trim(1, 0), 3},
  {ApertureRow::J,  {M::B, M::R, M::RE, M::T, M::P, M::LE},   {U::cE1, U::aR, U::Close, U::cT2, U::aT, U::aB}, 6,
   True(At::Pb, At::E1), Plan(At::Pt, At::T2, X2), True(At::T2, At::Rt), True(At::E1, At::Rb, X1), 0,
   Trim(1, 1), Trim(0, 0), 3},
  {ApertureRow::FK, {M::B, M::R, M::RE, M::LE},               {U::aB, U::aR, U::E2PastRight, U::cT2}, 4,
   True(At::E1, At::T1), Unset, True(At::T2, At::Rt), True(At::E1, At::Rb, X1), 3, NoTrim, Trim(0, 0), 3},
  {ApertureRow::K,  {M::B, M::R, M::RE, M::LE, M::P},         {U::aB, U::aR, U::Close, U::cT2, U::aT}, 5,
   True(At::Pt, At::T1), Unset, True(At::T2, At::Rt), Plan(At::Pb, At::Rb), 3, NoTrim, Trim(1, 0), 3},
  {ApertureRow::L,  {M::B, M::R, M::RE, M::P},                {U::aB, U::aR, U::E2PastRight, U::Close}, 4,
   Unset, Unset, True(At::T2, At::Rt), Plan(At::Pb, At::Rb), 3, NoTrim, Trim(1, 0), 3},
  {ApertureRow::FM, {M::LE, M::R, M::T},                      {U::cT1, U::aR, U::Close}, 3,
   True(At::T1, At::Rb), Plan(At::T1, At::Rt, X1), Unset, Unset, 0, Trim(0, 0), NoTrim, 3},
  {ApertureRow::M,  {M::LE, M::R, M::T, M::P},                {U::aB, U::aR, U::Close, U::aT}, 4,
   True(At::Pb, At::Rb), Plan(At::Pt, At::Rt), Unset, Unset, 0, Trim(1, 0), NoTrim, 3},
  {ApertureRow::FN, {M::B, M::RE, M::R, M::T, M::LE},         {U::aB, U::cE2, U::aR, U::Right, U::cT1}, 5,
   True(At::E1, At::T1), Plan(At::T1, At::Rt, X1), True(At::E2, At::Rb), Plan(At::E1, At::E2, X1X2), 0,
   Trim(1, 0), Trim(1, 0), 4},
  {ApertureRow::N,  {M::B, M::RE, M::R, M::T, M::P},          {U::aB, U::cE2, U::aR, U::Right, U::aT}, 5,
   Unset, Plan(At::Pt, At::Rt), True(At::E2, At::Rb), Unset, 0, Trim(1, 0), Trim(1, 1), 4},
  {ApertureRow::O,  {M::B, M::RE, M::R, M::T, M::LE, M::P},   {U::aB, U::cE2, U::aR, U::Right, U::cT1, U::aT}, 6,
   True(At::Pt, At::T1), Plan(At::T1, At::Rt, X1), True(At::E2, At::Rb), Plan(At::Pb, At::E2, X2), 0,
   Trim(0, 0), Trim(0, 1), 4},
  {ApertureRow::P,  {M::RE, M::R, M::T, M::P},                {U::aB, U::aR, U::Right, U::aT}, 4,
   Unset, Plan(At::Pt, At::Rt), True(At::Pb, At::Rb), Unset, 0, Trim(1, 0), NoTrim, 3},
  {ApertureRow::Q,  {M::B, M::RE, M::R, M::T, M::P, M::LE},   {U::cE1, U::cE2, U::aR, U::Right, U::aT, U::aB}, 6,
   True(At::Pb, At::E1), Plan(At::Pt, At::Rt), True(At::E2, At::Rb), Plan(At::E1, At::E2, X1X2), 0,
   Trim(1, 0), Trim(0, 1), 4},
  {ApertureRow::R,  {M::B, M::RE, M::T, M::P},                {U::aB, U::cE2, U::cT2, U::aT}, 4,
   Unset, Plan(At::Pt, At::T2, X2), True(At::T2, At::E2), Plan(At::Pb, At::E2, X2), 0, Trim(1, 1), Trim(1, 1), 0},
  {ApertureRow::S,  {M::B, M::RE, M::T, M::LE, M::P},         {U::aB, U::cE2, U::cT2, U::cT1, U::aT}, 5,
   True(At::Pt, At::T1), Plan(At::T1, At::T2, X1X2), True(At::T2, At::E2), Plan(At::Pb, At::E2, X2), 0,
   Trim(0, 1), Trim(1, 1), 2},
  {ApertureRow::T,  {M::B, M::RE, M::P},                      {U::aB, U::cE2, U::aT}, 3,
   Unset, Unset, True(At::Pt, At::E2), Plan(At::Pb, At::E2, X2), 0, NoTrim, Trim(1, 1), 2},
  {ApertureRow::U,  {M::B, M::RE, M::T, M::P, M::LE},         {U::cE1, U::cE2, U::cT2, U::Right, U::aB}, 5,
   True(At::Pb, At::E1), Plan(At::Pt, At::T2, X2), True(At::T2, At::E2), Plan(At::E1, At::E2, X1X2), 0,
   Trim(1, 1), Trim(0, 1), 0},
  {ApertureRow::V,  {M::RE, M::T, M::P},                      {U::aB, U::cT2, U::Close}, 3,
   Unset, Plan(At::Pt, At::T2, X2), True(At::Pb, At::T2), Unset, 0, Trim(0, 1), NoTrim, 0},
  // A facet without rafters under a top edge: no aperture before it has
  // set the top angle, so its top trim ends at the corner at T2.
  {ApertureRow::W,  {M::B, M::RE, M::T, M::LE},               {U::aB, U::cE2, U::cT2, U::cT1}, 4,
   True(At::E1, At::T1), Plan(At::T1, At::T2, X1X2), True(At::T2, At::E2), Plan(At::E1, At::E2, X1X2), 0,
   Trim(0, 1), Trim(0, 1), 3},
  {ApertureRow::X,  {M::B, M::RE, M::P},                      {U::aB, U::cE2, U::Close}, 3,
   Unset, Unset, True(At::T2, At::E2), Plan(At::Pb, At::E2, X2), 2, NoTrim, Trim(1, 1), 0},
  {ApertureRow::Y,  {M::B, M::RE, M::LE, M::P},               {U::aB, U::cE2, U::cT2, U::Close}, 4,
   True(At::Pt, At::T1), Unset, True(At::T2, At::E2), Plan(At::Pb, At::E2, X2), 3, NoTrim, Trim(1, 1), 0},
  {ApertureRow::Z,  {M::B, M::RE, M::LE},                     {U::aB, U::cE2, U::cT2}, 3,
   True(At::E1, At::T1), Unset, True(At::T2, At::E2), Plan(At::E1, At::E2, X1X2), 2, NoTrim, Trim(0, 1), 2},
};
// clang-format on

const ShapeRule* RuleOf(ApertureRow row) {
  for (const ShapeRule& rule : Shapes)
    if (rule.Row == row) return &rule;
  return nullptr;
}

// The first row whose previous class matches; First stands for the facet's
// start corner.
struct PreviousChoice {
  bool First;
  RafterClass Class;
  ApertureRow Row;
};
ApertureRow ChooseByPrevious(const GlazingWalk& walk, std::initializer_list<PreviousChoice> choices) {
  for (const PreviousChoice& c : choices) {
    if (c.First ? walk.Previous.StartCorner : (!walk.Previous.StartCorner && walk.Previous.Class == c.Class))
      return c.Row;
  }
  return ApertureRow::None;
}

using RC = RafterClass;
using AR = ApertureRow;
constexpr PreviousChoice First(AR row) { return {true, RC::None, row}; }
constexpr PreviousChoice After(RC c, AR row) { return {false, c, row}; }

Point3D PointAt(const GlazingWalk& w, At at) {
  switch (at) {
    case At::E1: return w.E1;
    case At::E2: return w.E2;
    case At::T1: return w.T1;
    case At::T2: return w.T2;
    case At::Rb: return w.Current.Bottom;
    case At::Rt: return w.Current.Top;
    case At::Pb: return w.Previous.Bottom;
    case At::Pt: return w.Previous.Top;
    case At::None: break;
  }
  return {};
}

double LengthOf(const GlazingWalk& w, const LengthRule& rule) {
  if (rule.From == At::None) return 0;
  const Point3D a = PointAt(w, rule.From), b = PointAt(w, rule.To);
  double length = rule.Plan ? PlanDistance(a, b) : Distance3D(a, b);
  if (rule.Add & X1) length += w.Facet->StartExtension;
  if (rule.Add & X2) length += w.Facet->EndExtension;
  return length;
}

double TurnValue(const GlazingWalk& w, Turn t) {
  switch (t) {
    case Turn::aB: return w.BottomTrimStart;
    case Turn::aR: return w.RafterAngle;
    case Turn::aT: return w.TopTrimStart;
    case Turn::cE1: return w.CornerE1;
    case Turn::cE2: return w.CornerE2;
    case Turn::cT1: return w.CornerT1;
    case Turn::cT2: return w.CornerT2;
    case Turn::Right: return 90;
    case Turn::BackFromRafter: return 180 - w.RafterAngle;
    case Turn::E2PastRight: return w.CornerE2 + 90;
    case Turn::Close: break;
  }
  return 0;
}

// Side I filled from the member it lies against: its length, its glass,
// bead and second glass offsets, its codes and its member kind.
void FillSide(ShapeSide& side, const GlazingWalk& w, Member m, double angle) {
  const GlazingMember* member = nullptr;
  int16_t kind = 0;
  double length = 0;
  switch (m) {
    case Member::B: member = &w.Bottom; kind = MemberBottom; length = w.Aperture.Bottom; break;
    case Member::R: member = &w.Current.AsRight; kind = MemberRight; length = w.Current.Length; break;
    case Member::T: member = &w.TopMember; kind = MemberTop; length = w.Aperture.Top; break;
    case Member::P: member = &w.Previous.AsLeft; kind = MemberLeft; length = w.Previous.Length; break;
    case Member::LE: member = &w.LeftEdge; kind = MemberLeft; length = w.Aperture.Left; break;
    case Member::RE: member = &w.RightEdge; kind = MemberRight; length = w.Aperture.Right; break;
  }
  side.Length = length;
  side.Angle = angle;
  side.Offset[0] = member->Offsets[0];
  side.Offset[1] = member->Offsets[1];
  // The eave has its own second glass line; every other member's second
  // glass line is its glass line.
  side.Offset[2] = m == Member::B ? member->Offsets[2] : member->Offsets[0];
  side.SideWords[SideBead] = member->Bead;
  side.SideWords[SideGasket1] = member->Gaskets[0];
  side.SideWords[SideGasket2] = member->Gaskets[1];
  side.SideWords[SideMemberKind] = kind;
}

const ItemLinkList* ChooseTrim(const GlazingWalk& w, const TrimRule& rule,
                               const std::array<const ItemLinkList*, 10>& lists) {
  if (!rule.Used) return nullptr;
  return EdgeListChoice(*w.Facet, rule.A, rule.B, lists);
}

void BuildFromRule(GlazingWalk& w, const ShapeRule& rule) {
  ApertureValues& a = w.Aperture;
  a.Left = LengthOf(w, rule.Left);
  a.Top = LengthOf(w, rule.Top);
  a.Right = LengthOf(w, rule.Right);
  a.Bottom = LengthOf(w, rule.Bottom);
  a.TopSide = rule.Notch;

  std::array<double, 6> angles{};
  double others = 0;
  int closing = -1;
  for (int i = 0; i < rule.Count; ++i) {
    if (rule.Turns[i] == Turn::Close) {
      closing = i;
      continue;
    }
    angles[i] = TurnValue(w, rule.Turns[i]);
    others += angles[i];
  }
  if (closing >= 0) angles[closing] = (rule.Count - 2) * 180.0 - others;

  PolygonShape outline;
  NewApertureF(outline, rule.Count);
  for (int i = 0; i < rule.Count; ++i) FillSide(outline.Sides[i], w, rule.Sides[i], angles[i]);
  if (rule.TopAngleSide > 0) a.TopAngle = angles[rule.TopAngleSide - 1];
  a.TopTrim = w.TopEdge ? ChooseTrim(w, rule.TopTrim, w.TopTrims) : nullptr;
  a.BottomTrim = ChooseTrim(w, rule.BottomTrim, w.BottomTrims);
  // The shapes against a valley jack at the start carry the corner at T1,
  // those against one at the end the corner at T2, to the glass.
  if (rule.Row == ApertureRow::FM || rule.Row == ApertureRow::M) a.GlassDimension = -w.CornerT1;
  if (rule.Row == ApertureRow::P || rule.Row == ApertureRow::V) a.GlassDimension = w.CornerT2;
  PutGlass_Gasket_Bead_SI(w, outline);
}

// A side against a roof light: its edge values and codes as the light's
// setup gives them for that edge.
void FillLightSide(ShapeSide& side, const SetupRecord& light, int values, int codes, double length, double angle,
                   int16_t kind, double share) {
  side.Length = length;
  side.Angle = angle;
  side.Offset[0] = side.Offset[2] = GetRealField(light, values) * share;
  side.Offset[1] = GetRealField(light, values + RealBytes) * share;
  side.SideWords[SideBead] = static_cast<int16_t>(GetInt16Field(light, codes));
  side.SideWords[SideGasket1] = static_cast<int16_t>(GetInt16Field(light, codes + Int16Bytes));
  side.SideWords[SideGasket2] = static_cast<int16_t>(GetInt16Field(light, codes + 2 * Int16Bytes));
  side.SideWords[SideMemberKind] = kind;
}

// Where the roof light's values lie (after its two sizes): the glass and
// bead line of the pane above it, of the pane below it and of its own pane
// across and along the rafters; the codes of those panes' sides (bead, two
// gaskets each).
constexpr int LightAbove = RoofLightRec::G3;
constexpr int LightBelow = RoofLightRec::G5;
constexpr int LightAcross = RoofLightRec::G7;
constexpr int LightAlong = RoofLightRec::G9;
constexpr int LightAboveCodes = RoofLightRec::G12;
constexpr int LightBelowCodes = RoofLightRec::G15;
constexpr int LightAcrossCodes = RoofLightRec::G18;
constexpr int LightAlongCodes = RoofLightRec::G21;

// Row A with a roof light from the previous rafter: the pane above the
// light (when it does not start at the top), the light's own pane and the
// pane below it.
void BuildRoofLightSplit(GlazingWalk& w, const SetupRecord& light) {
  ApertureValues& a = w.Aperture;
  const double d = w.Previous.RoofLightFromTop, h = w.Previous.RoofLightHeight;
  const double top = a.Top, bottom = a.Bottom;
  const ItemLinkList* topTrim = a.TopTrim;
  const ItemLinkList* bottomTrim = a.BottomTrim;
  PolygonShape outline;
  if (d > 0) {
    NewApertureF(outline, 4);
    FillLightSide(outline.Sides[0], light, LightAbove, LightAboveCodes, bottom, 90, MemberBottom, 1);
    FillSide(outline.Sides[1], w, Member::R, 90);
    outline.Sides[1].Length = d;
    FillSide(outline.Sides[2], w, Member::T, 90);
    FillSide(outline.Sides[3], w, Member::P, 90);
    outline.Sides[3].Length = d;
    a.TopTrim = a.BottomTrim = nullptr;
    a.TopAngle = 90;
    PutGlass_Gasket_Bead_SI(w, outline);
  }
  NewApertureF(outline, 4);
  FillLightSide(outline.Sides[0], light, LightAcross, LightAcrossCodes, bottom, 90, MemberBottom, 0.5);
  FillLightSide(outline.Sides[1], light, LightAlong, LightAlongCodes, h, 90, MemberRight, 0.5);
  FillLightSide(outline.Sides[2], light, LightAcross, LightAcrossCodes, top, 90, MemberTop, 0.5);
  FillLightSide(outline.Sides[3], light, LightAlong, LightAlongCodes, h, 90, MemberLeft, 0.5);
  a.TopTrim = a.BottomTrim = nullptr;
  PutGlass_Gasket_Bead_SI(w, outline);

  NewApertureF(outline, 4);
  FillSide(outline.Sides[0], w, Member::B, w.BottomTrimStart);
  FillSide(outline.Sides[1], w, Member::R, 90);
  outline.Sides[1].Length = w.Current.Length - d - h;
  FillLightSide(outline.Sides[2], light, LightBelow, LightBelowCodes, top, 90, MemberTop, 1);
  FillSide(outline.Sides[3], w, Member::P, 90);
  outline.Sides[3].Length = w.Previous.Length - d - h;
  a.TopTrim = topTrim;
  a.BottomTrim = bottomTrim;
  PutGlass_Gasket_Bead_SI(w, outline);
}

}  // namespace

ApertureRow SelectApertureRow(const GlazingWalk& w) {
  if (w.Last) {
    if (!w.Apex)
      return ChooseByPrevious(w, {After(RC::K35, AR::R), After(RC::K2S, AR::S), After(RC::K2, AR::T),
                                  After(RC::K4S, AR::U), After(RC::K4, AR::V), First(AR::W)});
    return ChooseByPrevious(w, {After(RC::K35, AR::X), After(RC::K2S, AR::Y), After(RC::K2, AR::T), First(AR::Z)});
  }
  switch (w.Current.Class) {
    case RC::K35:
      if (!w.Apex)
        return ChooseByPrevious(
            w, {First(AR::FA), After(RC::K35, AR::A), After(RC::K2S, AR::B), After(RC::K4S, AR::C)});
      return ChooseByPrevious(w, {First(AR::FD), After(RC::K2S, AR::D), After(RC::K35, AR::E)});
    case RC::K2S:
      return ChooseByPrevious(w, {First(AR::FF), After(RC::K2S, AR::F)});
    case RC::K2:
      if (!w.Apex)
        return ChooseByPrevious(w, {First(AR::FG), After(RC::K35, AR::G), After(RC::K2S, AR::H),
                                    After(RC::K2, AR::I), After(RC::K4S, AR::J)});
      return ChooseByPrevious(
          w, {First(AR::FK), After(RC::K2S, AR::K), After(RC::K35, AR::L), After(RC::K2, AR::I)});
    case RC::K4S:
      if (w.Apex) return AR::None;
      return ChooseByPrevious(w, {First(AR::FM), After(RC::K4S, AR::M)});
    case RC::K4:
      return ChooseByPrevious(w, {First(AR::FN), After(RC::K35, AR::N), After(RC::K2S, AR::O),
                                  After(RC::K4, AR::P), After(RC::K4S, AR::Q)});
    case RC::None:
      break;
  }
  return AR::None;
}

void BuildAperture(GlazingWalk& w) {
  const ShapeRule* rule = RuleOf(SelectApertureRow(w));
  if (!rule) return;
  if (rule->Row == ApertureRow::A && w.Previous.RoofLight) {
    if (const SetupRecord* light = TableRecord(SetupTables.RoofLights, w.Previous.RoofLightSetup)) {
      ApertureValues& a = w.Aperture;
      a.Top = LengthOf(w, rule->Top);
      a.Bottom = LengthOf(w, rule->Bottom);
      a.TopTrim = w.TopEdge ? ChooseTrim(w, rule->TopTrim, w.TopTrims) : nullptr;
      a.BottomTrim = ChooseTrim(w, rule->BottomTrim, w.BottomTrims);
      BuildRoofLightSplit(w, *light);
      return;
    }
  }
  BuildFromRule(w, *rule);
}

}  // namespace kelvor
