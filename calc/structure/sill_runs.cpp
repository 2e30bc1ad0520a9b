#include "calc/structure/sill_runs.h"

#include <algorithm>

#include "calc/partslist/component_puts.h"
#include "calc/partslist/end_cuts.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/position_lists.h"
#include "calc/structure/structure_steps.h"
#include "foundation/text_convert.h"
#include "model/setup_lookups.h"
#include "model/side_queries.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// One end of a sill run: its end code and angle, and whether it is square
// because the neighbouring side has no window at the corner (which chooses
// the end's second list of end items).
struct SillEnd {
  uint8_t Code = SquareEnd;
  double Angle = 0;
  bool Carried = false;
};

// The run being built along a side: its sill number (0: no run open), its
// finish and junction code, its length and ends, and the positions of the
// junctions along it.
struct SillRun {
  int16_t Sill = 0;
  int16_t Finish = 0;
  int16_t Junction = 0;
  double Length = 0;
  SillEnd End1;
  SillEnd End2;
  PositionList Positions;
};

// One side's walk: the side, its neighbours, the modules it starts and ends
// at and the direction it takes, the run and the ends cut to an angle.
struct SillWalk {
  PlanSide& Previous;
  PlanSide& Side;
  PlanSide& Next;
  int32_t First = 0;
  int32_t Last = 0;
  int32_t Step = 1;
  SillRun Run;
  int32_t CutEnds = 0;
};

// Module K's sill level: its base height; -1 without a window or without a
// sill (a sill number below 2).
int64_t SillLevel(const PlanSide& side, int32_t k) {
  const Module* module = SideModule(side, k);
  if (!module || module->Blank || module->Window.SillNumber < 2) return -1;
  return module->Height;
}

// The junction code between two neighbouring modules: that of the
// lower-numbered one.
int16_t JunctionBetween(const PlanSide& side, int32_t a, int32_t b) {
  const Module* module = SideModule(side, std::min(a, b));
  return module ? module->JointNumber : 0;
}

// The end of a run at a corner of Corner degrees: square, and carried,
// where the neighbouring side has no window there; else cut to half the
// corner (square where the corner folds a side back).
SillEnd CornerEnd(bool neighbourWindowed, double corner) {
  SillEnd end;
  const double angle = CornerCutAngle(corner);
  if (!neighbourWindowed) {
    end.Carried = true;
  } else if (angle > 0) {
    end.Code = AngledEnd;
    end.Angle = angle;
  }
  return end;
}

// Opens the run at module K, when none is open: it takes the module's sill
// and sill finish and the junction code given.
void OpenRun(SillWalk& w, int32_t k, int16_t junction) {
  const Module* module = SideModule(w.Side, k);
  if (w.Run.Sill != 0 || !module) return;
  w.Run.Sill = module->Window.SillNumber;
  w.Run.Finish = module->Window.SillFinish;
  w.Run.Junction = junction;
}

// Puts the run, cut at its ends, and closes it. Its ends and carried flags
// stay for the next run; its positions go with it.
void PutRun(SillWalk& w) {
  SillRun& run = w.Run;
  if (run.Sill >= 1 && run.Length > 0 && !RealEqual(run.Length, 0)) {
    InsertListPosition(run.Positions, run.Length, -1, -1);
    const SetupRecord* sill = TableRecord(SetupTables.Sills, run.Sill);
    double result1 = 0, result2 = 0, deduction1 = 0, deduction2 = 0;
    double angle1 = run.End1.Angle, angle2 = run.End2.Angle;
    CalcEndCuts(result1, result2, deduction1, deduction2, angle1, angle2,
                StructureTypeFlag(ConsSystemField::SillAlwaysMitred),
                StructureTypeFlag(ConsSystemField::SillMitredBelow180),
                StructureTypeFlag(ConsSystemField::SillMitredFrom180), sill ? GetRealField(*sill, SillRec::R2) : 0,
                StructureTypeReal(ConsSystemField::SillCutDepth));
    AdjustListEnds(run.Positions, result1, result2);
    w.CutEnds += (run.End1.Code == AngledEnd) + (run.End2.Code == AngledEnd);
    SillPut put;
    put.Sill = run.Sill;
    put.EndCode1 = run.End1.Code;
    put.EndCode2 = run.End2.Code;
    put.EndAngle1 = angle1;
    put.EndAngle2 = angle2;
    put.Finish = run.Finish;
    put.SecondDimension = PitchValue(w.Side);
    put.Component = run.Junction;
    put.Side = w.Side.OwnNumber;
    put.EndItemSelector1 = run.End1.Carried;
    put.EndItemSelector2 = run.End2.Carried;
    put.Positions = run.Positions;
    put.FirstLength = run.Length - result1 - result2;
    put.SecondLength = run.Length - deduction1 - deduction2;
    Put2ListSill(put);
  }
  run.Sill = 0;
  run.Length = 0;
  run.Positions.clear();
}

// The start corner: the run takes the side's start allowance and the cut at
// the corner; where the previous side's sill stands higher there, that much
// is a corner piece of its own, square against the run that follows.
void StartCorner(SillWalk& w, int64_t before) {
  const int32_t last = LastModuleNo(w.Previous);
  w.Run.Length += w.Side.StartDeduction;
  w.Run.End1 = CornerEnd(Windowed(SideModule(w.Previous, last)), w.Side.Angle);
  OpenRun(w, w.First, w.Side.StartCorner);
  if (before > SillLevel(w.Side, w.First)) {
    w.Run.End2 = SillEnd{};
    PutRun(w);
  }
}

// Module K: where the level changes against the module before it the run
// starts square, and against the module after it the run ends square and
// is put; the junctions it takes are part of its length.
void ModuleSill(SillWalk& w, int32_t k, int64_t before, int64_t after) {
  const LevelStep at = StepAtModule(w.Side, k, w.First, w.Last, w.Step, before, after, SillLevel);
  if (at.Started) w.Run.End1 = SillEnd{};
  if (at.Ended) w.Run.End2 = SillEnd{};
  w.Run.Length += SideModule(w.Side, k)->Window.Width + at.Backward + at.Forward;
  if (!at.Ended) InsertListPosition(w.Run.Positions, w.Run.Length - at.Forward / 2, -1, -1);
  OpenRun(w, k, k == w.First ? w.Side.StartCorner : JunctionBetween(w.Side, k - w.Step, k));
  if (at.Ended) PutRun(w);
}

// The end corner: the run takes the side's end allowance and the cut at the
// corner, and is put. Where the next side's sill stands higher, the run
// stopped at the last module and this is a piece of its own.
void EndCorner(SillWalk& w, int64_t after) {
  const int32_t first = FirstModuleNo(w.Next);
  w.Run.Length += w.Side.EndDeduction;
  if (SillLevel(w.Side, w.Last) < after) w.Run.End1 = SillEnd{};
  w.Run.End2 = CornerEnd(Windowed(SideModule(w.Next, first)), w.Next.Angle);
  OpenRun(w, w.Last, w.Side.EndCorner);
  PutRun(w);
}

}  // namespace

int32_t PutSideSills(PlanSide& previous, PlanSide& side, PlanSide& next) {
  if (side.ModuleCount < 1) return 0;
  SillWalk w{previous, side, next, FirstModuleNo(side), LastModuleNo(side),
             CurrentStructure().RightToLeft ? -1 : 1, SillRun{}, 0};
  NameSidePart(side, "SILL");
  const int64_t before = SillLevel(previous, LastModuleNo(previous));
  const int64_t after = SillLevel(next, FirstModuleNo(next));
  if (Windowed(SideModule(side, w.First))) StartCorner(w, before);
  for (int32_t k = w.First; k != w.Last + w.Step; k += w.Step)
    if (Windowed(SideModule(side, k))) ModuleSill(w, k, before, after);
  if (Windowed(SideModule(side, w.Last))) EndCorner(w, after);
  return w.CutEnds;
}

}  // namespace kelvor
