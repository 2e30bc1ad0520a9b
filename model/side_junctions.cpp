#include "model/side_junctions.h"

#include <cmath>
#include <utility>

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "model/side_modules.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

// The structure type's flag that lets the window-to-window pole serve a
// corner with a window on one side only.
constexpr int CornerPoleServesMixed = ConsSystemRec::Toggles + 3;
// The type's corner depth, from which the tangent allowance at a pole comes.
constexpr int CornerDepth = ConsSystemRec::Sizes + RealBytes;

// The four head flags of a junction (CompareJunctionHeads).
struct HeadFlags {
  bool SlopeA = false;
  bool SlopeB = false;
  bool Level = false;
  bool SideEnd = false;
};

HeadFlags JunctionHeads(PlanSide& a, PlanSide& b, int32_t i) {
  HeadFlags h;
  CompareJunctionHeads(h.SlopeA, h.SlopeB, h.Level, h.SideEnd, a, b, i);
  return h;
}

// A connecting piece or bay pole fits the heads: one of its three slope
// flags answers a head case that holds, and its end-kind flag for the
// junction's end (the second at a side end) is set.
bool FitsHeads(const SetupRecord& rec, int endKind1, int slope1, const HeadFlags& h) {
  bool slope = (h.SlopeA && GetFlagField(rec, slope1)) || (h.SlopeB && GetFlagField(rec, slope1 + 1)) ||
               (h.Level && GetFlagField(rec, slope1 + 2));
  return slope && GetFlagField(rec, h.SideEnd ? endKind1 + 1 : endKind1);
}

// N := the first record of Table's chain from N that Suits; record 1 when
// none does, Changed set when the chain had a start.
template <typename Suits>
void ChooseFromChain(const SetupTable<SetupRecord>& table, int nextOffset, int16_t& n, Suits suits, bool& changed) {
  const int32_t found = FirstInChain(table, n, nextOffset, [&](int32_t, const SetupRecord& rec) { return suits(rec); });
  if (found > 0) {
    n = static_cast<int16_t>(found);
    return;
  }
  if (n > 0) changed = true;
  n = 1;
}

// The deductions at one end of a side from its bay pole: D1 and D2 for the
// pole's two pivots, the tangent allowance, and whether the side at that
// end has no window.
struct EndDeductions {
  double D1 = 0;
  double D2 = 0;
  double Tangent = 0;
  bool SolidNeighbour = false;
};

EndDeductions SideEndDeductions(PlanSide& side, bool atStart) {
  Structure& st = CurrentStructure();
  PlanSide& neighbour = atStart ? RingPrevious(st.PlanSides, side) : RingNext(st.PlanSides, side);
  const int32_t pole = atStart ? side.StartBayPole : side.EndBayPole;
  const double a = atStart ? side.Angle : RingNext(st.PlanSides, side).Angle;
  const bool inward = a < 180;
  double half = (360 - a) / 2;
  if (inward) half = 180 - half;
  EndDeductions e;
  const SetupRecord* rec = pole > 1 ? TableRecord(SetupTables.BayPoles, pole) : nullptr;
  if (!rec) return e;
  int32_t p = GetInt16Field(*rec, BayPoleRec::P1), q = GetInt16Field(*rec, BayPoleRec::P2);
  if (GetFlagField(*rec, BayPoleRec::G7) && (side.OwnNumber % 2 == 0) == atStart) std::swap(p, q);
  e.D1 = CalcPivot(p, half, 0, 0, 0);
  e.D2 = CalcPivot(q, half, 0, 0, 0);
  // Sides folded back on each other (a corner of 0 or 360) leave no corner
  // for the pole to fill: no tangent allowance.
  const SetupRecord* type = CurrentStructureType();
  if (type && !RealEqual(half, 0))
    e.Tangent = -GetRealField(*type, CornerDepth) * TanDeg(90 - half);
  e.SolidNeighbour = IsSolidSide(neighbour);
  if (!e.SolidNeighbour && !inward == (st.TypeFlags[0] != 0)) {
    e.D1 += e.Tangent;
    e.D2 += e.Tangent;
  }
  if (IsSolidSide(side)) (atStart ? e.D2 : e.D1) = 0;
  return e;
}

int32_t SillStep() { return CurrentStructure().RightToLeft ? 0 : 1; }

}  // namespace

bool FirstSillModuleHasWindow(const PlanSide& side) {
  const Module* m = SideModule(side, FirstModuleNo(side));
  return m && !m->Blank;
}

bool LastSillModuleHasWindow(const PlanSide& side) {
  const Module* m = SideModule(side, LastModuleNo(side));
  return m && !m->Blank;
}

void SetupSideEnds() {
  Structure& st = CurrentStructure();
  for (PlanSide& side : st.PlanSides.Nodes) {
    EndDeductions start = SideEndDeductions(side, true);
    EndDeductions end = SideEndDeductions(side, false);
    side.StartDeduction = start.D2;
    side.StartTangentAllowance = start.Tangent;
    side.StartSolidNeighbour = start.SolidNeighbour;
    side.EndDeduction = end.D1;
    side.EndTangentAllowance = end.Tangent;
    side.EndSolidNeighbour = end.SolidNeighbour;
  }
  for (RoofSegment& segment : st.RoofSegments.Nodes) {
    double direction = 0;
    const PlanSide* first = GetPlanThetap_p(segment.FirstPlanSide, direction);
    const PlanSide* last = GetPlanThetap_p(segment.SecondPlanSide, direction);
    segment.StartSideDeduction = first ? first->StartDeduction : 0;
    segment.EndSideDeduction = last ? last->EndDeduction : 0;
  }
}

void SetSideJunctionSizes(PlanSide& side) {
  for (int32_t i = 1; i < side.ModuleCount; ++i) {
    Module* m = SideModule(side, i);
    if (!m) continue;
    const SetupRecord* piece =
        m->ConnectingPiece > 0 ? TableRecord(SetupTables.ConnectingPieces, m->ConnectingPiece) : nullptr;
    m->JunctionAllowance = piece ? GetRealField(*piece, ConnectingPieceRec::R1) : 0;
  }
}

void SetJunctionSizes() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) SetSideJunctionSizes(side);
}

void ChooseConnectingPieces(PlanSide& side, bool& changed) {
  changed = false;
  const int32_t step = SillStep();
  for (int32_t e = 1; e <= side.ModuleCount; ++e) {
    Module* m = SideModule(side, e);
    if (!m) continue;
    const Module* next = SideModule(side, e + step);
    if (e == side.ModuleCount || !next || next->Blank) {
      m->ConnectingPiece = 0;
      continue;
    }
    HeadFlags heads = JunctionHeads(side, side, e);
    m->ConnectingPiece = StructureTypeWord(ConsSystemRec::ConnectingPiece);
    ChooseFromChain(
        SetupTables.ConnectingPieces, ConnectingPieceRec::N1, m->ConnectingPiece,
        [&](const SetupRecord& rec) { return FitsHeads(rec, ConnectingPieceRec::G1, ConnectingPieceRec::G3, heads); },
        changed);
  }
  SetSideJunctionSizes(side);
}

void ChooseAllConnectingPieces(bool& changed) {
  changed = false;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    bool sideChanged = false;
    ChooseConnectingPieces(side, sideChanged);
    changed = changed || sideChanged;
  }
  if (changed) ErrorBeep();
}

void ChooseBayPoles(bool& changed) {
  changed = false;
  Structure& st = CurrentStructure();
  const SetupRecord* type = CurrentStructureType();
  const int16_t cornerPole = StructureTypeWord(ConsSystemRec::WindowCornerPole);
  const int16_t mixedPole = StructureTypeWord(ConsSystemRec::MixedCornerPole);
  const bool mixedByCornerPole = type && GetFlagField(*type, CornerPoleServesMixed) && mixedPole == 0;
  for (PlanSide& side : st.PlanSides.Nodes) {
    PlanSide& previous = RingPrevious(st.PlanSides, side);
    side.StartBayPole = 1;
    HeadFlags heads = JunctionHeads(previous, side, 0);
    const bool a = LastSillModuleHasWindow(previous), b = FirstSillModuleHasWindow(side);
    const double corner = 360 - side.Angle;
    auto suits = [&](const SetupRecord& rec) {
      return RealInRange(GetRealField(rec, BayPoleRec::R1), GetRealField(rec, BayPoleRec::R2), corner) &&
             FitsHeads(rec, BayPoleRec::G1, BayPoleRec::G3, heads);
    };
    if ((a && b) || (mixedByCornerPole && a != b)) {
      side.StartBayPole = cornerPole;
      ChooseFromChain(SetupTables.BayPoles, BayPoleRec::N1, side.StartBayPole, suits, changed);
    }
    // Where the window-to-window pole has served the mixed corner, there is
    // no mixed-corner pole to replace it with.
    if (a != b && !mixedByCornerPole) {
      side.StartBayPole = mixedPole;
      ChooseFromChain(SetupTables.BayPoles, BayPoleRec::N1, side.StartBayPole, suits, changed);
    }
  }
  for (PlanSide& side : st.PlanSides.Nodes) side.EndBayPole = RingNext(st.PlanSides, side).StartBayPole;
  SetupSideEnds();
}

void CalcSideEndOffsets() {
  Structure& st = CurrentStructure();
  const double allowance = st.EndAllowances[0] - st.EndAllowances[1];
  for (PlanSide& side : st.PlanSides.Nodes) {
    side.StartEndOffset = side.StartFixed ? side.StartDimension + allowance : 0;
    side.EndEndOffset = side.EndFixed ? side.EndDimension + allowance : 0;
  }
}

}  // namespace kelvor
