#include "calc/roof/glazing_apertures.h"

#include <algorithm>
#include <cmath>

#include "calc/partslist/glass_put.h"
#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/glazing.h"
#include "model/polygon_offsets.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

RoofGlazingState RoofGlazing;

namespace {

constexpr int16_t OriginGasket = 50;
constexpr int16_t OriginBead = 51;
constexpr int16_t OriginTopTrim = 52;
constexpr int16_t OriginBottomTrim = 53;
// The outlines of an aperture start along the eave, and its top corner is
// cut off parallel to the eave, running back.
constexpr double ApertureStart = 0;
constexpr double NotchDirection = 180;
constexpr int GlassKind = 1;
constexpr int BeadKind = 2;
constexpr int SecondGlassKind = 3;

// Shape := Shape without its sides of no length (within 0.5); the side after
// a side taken out turns by that side's turn as well.
void RemoveZeroSides(PolygonShape& shape, int number) {
  std::vector<ShapeSide> kept;
  double turn = 0;  // the turn of the sides taken out since the last side kept
  for (const ShapeSide& side : shape.Sides) {
    if (RealClose(side.Length, 0)) {
      turn += side.Angle - 180;
      continue;
    }
    kept.push_back(side);
    kept.back().Angle += turn;
    turn = 0;
  }
  if (kept.size() == shape.Sides.size()) return;
  // A turn left over from the last sides belongs to the first side.
  if (!kept.empty()) kept.front().Angle += turn;
  bool failed = false;
  PolygonShape without;
  NewShape(without, static_cast<int32_t>(kept.size()), failed);
  GlassBeadErrors(kept.size() < 3, failed, number);
  CopyShapeHeader(without, shape);
  without.Sides = std::move(kept);
  shape = std::move(without);
}

// The bead, glass or second glass outline: From moved in by the offsets of
// Kind, without sides of no length.
void InnerOutline(PolygonShape& dest, PolygonShape& from, int kind, int number, int removalNumber) {
  bool tooFew = false, failed = false;
  OffsetShape(dest, from, kind, ApertureStart, tooFew, failed);
  GlassBeadErrors(tooFew, failed, number);
  if (removalNumber > 0) RemoveZeroSides(dest, removalNumber);
}

PutArgs AperturePutArgs(const GlazingWalk& walk, int16_t flagByte, double length, int16_t origin) {
  PutArgs args;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = walk.Facet->Pitch;
  args.Component = static_cast<int16_t>(-RoofGlazing.ApertureCount);
  args.FlagByte = static_cast<uint8_t>(flagByte);
  args.Side = walk.Facet->OwnNumber;
  args.FirstLength = args.SecondLength = length;
  args.Origin = origin;
  return args;
}

// A bead's or gasket's items along one side of its outline, square cut.
void PutAlongSide(const GlazingWalk& walk, const ShapeSide& side, const ItemLinkList& links, int16_t origin,
                  uint8_t& error) {
  PutArgs args = AperturePutArgs(walk, side.SideWords[SideMemberKind], side.Length, origin);
  args.EndCode1 = args.EndCode2 = 3;
  Put2ListRoof(links, args, error);
}

// The beads along every side of the bead outline that has a bead code.
void PutBeads(const GlazingWalk& walk, const PolygonShape& beadLine, int16_t unitType) {
  uint8_t& error = RoofErrorByte(RoofGlazingError2);
  const int16_t finish = CurrentStructure().Finish;
  for (const ShapeSide& side : beadLine.Sides) {
    const int16_t code = side.SideWords[SideBead];
    if (code == 0) continue;
    int32_t bead = 0;
    bool notFound = false;
    FindBead(unitType, finish, code, bead, notFound);
    if (notFound) error = 1;
    if (const SetupRecord* rec = TableRecord(SetupTables.Beads, bead))
      PutAlongSide(walk, side, ListAt(*rec, BeadLayout, BeadRec::L1), OriginBead, error);
  }
}

// The gaskets round the glass: every side's first gasket, then its second.
void PutGaskets(const GlazingWalk& walk, const PolygonShape& glassLine, int16_t unitType) {
  uint8_t& error = RoofErrorByte(RoofGlazingError1);
  for (std::size_t word : {SideGasket1, SideGasket2})
    for (const ShapeSide& side : glassLine.Sides) {
      const int16_t code = side.SideWords[word];
      if (code == 0) continue;
      int32_t gasket = 0;
      bool notFound = false;
      FindGasket(unitType, code, gasket, notFound);
      if (notFound) error = 1;
      if (const SetupRecord* rec = TableRecord(SetupTables.Gaskets, gasket))
        PutAlongSide(walk, side, ListAt(*rec, GasketLayout, GasketRec::L1), OriginGasket, error);
    }
}

// One pane inside Outline, priced unless the roof is unglazed; a pane not
// found, out of its size range or of no shape fails the roof.
void PutPane(const GlazingWalk& walk, const PolygonShape& outline, bool present) {
  const RoofSegment& s = *walk.Facet;
  const Structure& st = CurrentStructure();
  // The facet's glazing words as the window's panes give theirs, but a roof
  // pane takes no second-glass surcharge.
  GlassPut pane;
  SetGlassUnitWords(pane, s.UnitType, s.GlassUnitDetails);
  pane.Word6 = 0;
  pane.Outline = &outline;
  for (std::size_t i = 0; i < outline.Sides.size() && i < pane.Sides.size(); ++i) {
    pane.Sides[i] = outline.Sides[i].Length;
    pane.Angles[i] = outline.Sides[i].Angle;
  }
  pane.Dimension = walk.Aperture.GlassDimension;
  pane.Finish = st.Finish;
  pane.SecondDimension = s.Pitch;
  pane.Component = RoofGlazing.ApertureCount;
  pane.Side = s.OwnNumber;
  pane.Present = present;
  pane.NoPrice = !st.GlazedRoof;
  GlassFlags flags;
  Put2ListGlass(pane, flags);
  if (flags.GlassNotFound) SetRoofError(SolidPanelError1);
  if (flags.SizeOutOfRange) SetRoofError(SolidPanelError2);
  if (flags.BadShape) SetRoofError(RoofFailed);
}

// A trim along the aperture's top or bottom, cut at its two end angles.
void PutTrim(const GlazingWalk& walk, const ItemLinkList* trim, double angle1, double angle2, int16_t flagByte,
             double length, int16_t origin) {
  if (!trim) return;
  PutArgs args = AperturePutArgs(walk, flagByte, length, origin);
  args.Reference = 1;
  args.EndAngle1 = args.PivotAngle1 = angle1;
  args.EndAngle2 = args.PivotAngle2 = angle2;
  uint8_t notKept = 0;
  Put2ListRoof(*trim, args, notKept);
}

bool SecondGlassDiffers(const PolygonShape& outline) {
  return std::any_of(outline.Sides.begin(), outline.Sides.end(), [](const ShapeSide& side) {
    return std::fabs(side.Offset[GlassKind - 1] - side.Offset[SecondGlassKind - 1]) >= 0.001;
  });
}

}  // namespace

RafterClass ClassifyRafter(const Rafter& r) {
  switch (r.Kind) {
    case RafterFull:
    case RafterFixed:
      return RafterClass::K35;
    case RafterHipJack:
      return r.Side ? RafterClass::K2S : RafterClass::K2;
    case RafterValleyJack:
      return r.Side ? RafterClass::K4S : RafterClass::K4;
    default:
      return RafterClass::None;
  }
}

void NewApertureF(PolygonShape& outline, int32_t n) {
  bool failed = false;
  NewShape(outline, n, failed);
  if (failed) FatalError("Out of memory in NewApertureF", "", 0);
}

void ProcessNotchToTopSide(const PolygonShape& outline, PolygonShape& target, double notch, int kind, int topSide) {
  bool tooFew = false, failed = false;
  if (topSide > 0 && notch != 0) {
    AddNotchSide(target, outline, topSide, notch, NotchDirection, ApertureStart, tooFew, failed);
    if (failed) FatalError("Out of Memory in ProcessNotchToTopSide", "", 2 * kind);
    if (tooFew) FatalError("Shape Error in ProcessNotchToTopSide", "", 2 * kind);
    return;
  }
  CopyShape(target, outline, failed);
  if (failed) FatalError("Out of Memory in ProcessNotchToTopSide", "", 2 * kind + 1);
}

void GlassBeadErrors(bool shapeError, bool outOfMemory, int number) {
  if (outOfMemory) FatalError("Out of memory in PutGlass_Gasket_Bead_SI", "", number);
  if (shapeError) FatalError("Shape Error in PutGlass_Gasket_Bead_SI", "", number);
}

void PutGlass_Gasket_Bead_SI(GlazingWalk& walk, PolygonShape& outline) {
  const RoofSegment& s = *walk.Facet;
  const ApertureValues& a = walk.Aperture;
  const int16_t unitType = s.UnitType;
  ++RoofGlazing.ApertureCount;
  CalcShapePoints(outline, ApertureStart);

  // The bead line round the outline notched by the top member's glass
  // line, and the glass line round the one notched by its bead line.
  PolygonShape notched, beadLine;
  ProcessNotchToTopSide(outline, notched, walk.TopMember.Offsets[GlassKind - 1], 1, a.TopSide);
  InnerOutline(beadLine, notched, BeadKind, 1, 4);
  PutBeads(walk, beadLine, unitType);

  PolygonShape glassLine;
  ProcessNotchToTopSide(outline, notched, walk.TopMember.Offsets[BeadKind - 1], 2, a.TopSide);
  InnerOutline(glassLine, notched, GlassKind, 2, 5);
  if (s.Proper) PutPane(walk, glassLine, true);
  PutGaskets(walk, glassLine, unitType);

  const SetupRecord* unit = unitType > 0 ? TableRecord(SetupTables.UnitTypes, unitType) : nullptr;
  if (unit && GetFlagField(*unit, UnitTypeRec::U2) && SecondGlassDiffers(outline)) {
    PolygonShape secondLine;
    InnerOutline(secondLine, notched, SecondGlassKind, 3, 0);
    if (s.Proper) PutPane(walk, secondLine, false);
  }

  PutTrim(walk, a.TopTrim, walk.TopTrimStart, a.TopAngle, MemberTop, a.Top, OriginTopTrim);
  PutTrim(walk, a.BottomTrim, walk.BottomTrimStart, walk.RafterAngle, MemberBottom, a.Bottom, OriginBottomTrim);

  RoofLabourCounters& labour = RoofStep.Labour;
  ++labour.GlazingPanels;
  if (CurrentStructure().GlazedRoof)
    ++labour.GlazingPanelsFirstKind;
  else
    ++labour.GlazingPanelsSecondKind;
  FreeShape(outline);
}

}  // namespace kelvor
