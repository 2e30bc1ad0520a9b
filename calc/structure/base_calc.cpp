#include "calc/structure/base_calc.h"

#include <cstddef>
#include <vector>

#include "calc/partslist/end_cuts.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/putting_parts.h"
#include "calc/structure/structure_steps.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "model/polygon_areas.h"
#include "model/polygon_offsets.h"
#include "model/side_modules.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int16_t OriginPerimeter = 200, OriginSlab = 201, OriginWall = 202;
// A brick base's three item-link lists.
constexpr int WallItems = BrickRec::L1, SlabItems = BrickRec::L2, PerimeterItems = BrickRec::L3;
// The offset kind by which the slab's outline is moved.
constexpr int SlabOffsetKind = 1;
constexpr double SquareMillimetresPerSquareMetre = 1000000;

// The thickness of the base's walls: the structure's first type size.
double WallThickness() { return CurrentStructure().TypeSizes[0]; }

// What the wall gains along the plan line at a corner between two sides
// with windows: negative where the corner turns in (below 180), 0 straight
// on and where the corner folds a side back (0 or 360).
double CornerAllowance(double corner) { return EndCutAllowance(CornerCutAngle(corner), WallThickness()); }

const ItemLinkList& BrickList(const SetupRecord& brick, int offset) { return ListAt(brick, BrickLayout, offset); }

// Puts Links for a length (mm) or an area (square metres); every other
// argument of the base's puts is 0.
void PutBaseItems(const ItemLinkList& links, double amount, bool areaPriced, int16_t origin) {
  PutArgs args;
  args.SecondDimension = 0;
  args.FirstLength = args.SecondLength = amount;
  args.AreaPriced = areaPriced;
  args.Origin = origin;
  Put2List(links, args);
}

// The module of Side next to its start corner and next to its end corner,
// in the direction the side's modules are walked.
const Module* StartModule(PlanSide& side) { return SideModule(side, FirstModuleNo(side)); }
const Module* EndModule(PlanSide& side) { return SideModule(side, LastModuleNo(side)); }

// The perimeter: the window widths and junction allowances along every
// side, with each side's end allowance where a window stands at that end,
// and the corner allowance where a window stands on both sides of it.
double Perimeter(const std::vector<PlanSide*>& sides) {
  const std::size_t n = sides.size();
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    PlanSide& side = *sides[i];
    PlanSide& previous = *sides[(i + n - 1) % n];
    PlanSide& next = *sides[(i + 1) % n];
    const int32_t first = FirstModuleNo(side), last = LastModuleNo(side);
    for (int32_t k = 1; k <= side.ModuleCount; ++k) {
      const Module* module = SideModule(side, k);
      if (!Windowed(module)) continue;
      total += module->Window.Width + module->JunctionAllowance;
      if (k == first) {
        total += side.StartDeduction;
        if (Windowed(EndModule(previous))) total += CornerAllowance(side.Angle);
      }
      if (k == last) {
        total += side.EndDeduction;
        if (Windowed(StartModule(next))) total += CornerAllowance(next.Angle);
      }
    }
  }
  return total;
}

// The wall run being built along a side: its length along the plan line,
// its brick base (0: no run open), its height and the angles its two ends
// are cut to (0 square).
struct WallRun {
  double Length = 0;
  int16_t Brick = 0;
  int32_t Height = 0;
  double EndAngle1 = 0;
  double EndAngle2 = 0;
};

// Module K's wall height; -1 for a blank or missing module.
int64_t WallHeight(const PlanSide& side, int32_t k) {
  const Module* module = SideModule(side, k);
  return Windowed(module) ? module->Height : -1;
}

// Opens the run at Module when none is open: the run takes its brick base
// and height.
void OpenRun(WallRun& run, const Module& module) {
  if (run.Brick != 0) return;
  run.Brick = module.FirstSetupNumber;
  run.Height = module.Height;
}

// Puts the run, when it has a brick base and a height, as the area of its
// length less what its cut ends take off, and closes it. A brick base that
// names none sets the base's error byte.
void PutRun(WallRun& run, uint8_t& errorByte) {
  if (run.Brick > 0 && run.Height > 0) {
    if (const SetupRecord* brick = TableRecord(SetupTables.Bricks, run.Brick)) {
      double result1 = 0, result2 = 0, deduction1 = 0, deduction2 = 0;
      double angle1 = run.EndAngle1, angle2 = run.EndAngle2;
      CalcEndCuts(result1, result2, deduction1, deduction2, angle1, angle2, true, false, false, 0, WallThickness());
      double area = (run.Length + deduction1 + deduction2) * run.Height / SquareMillimetresPerSquareMetre;
      PutBaseItems(BrickList(*brick, WallItems), area, true, OriginWall);
    } else {
      errorByte = 1;
    }
  }
  run.Length = 0;
  run.Brick = 0;
}

// The walls of one side, walked from its start corner through its modules
// to its end corner. A run ends where the wall height changes, at a blank
// module and at the side's end; where the height steps, the junction
// allowance between the two modules goes to the run the grouping flags
// choose, and where the neighbouring side's wall is higher the run stops
// square short of the corner, which gets a piece of its own.
void PutSideWalls(PlanSide& side, PlanSide& previous, PlanSide& next, WallRun& run, uint8_t& errorByte) {
  run.Length = 0;
  run.Brick = 0;
  if (side.ModuleCount < 1) return;
  const int32_t first = FirstModuleNo(side), last = LastModuleNo(side);
  const int32_t step = first <= last ? 1 : -1;
  const int64_t before = WallHeight(previous, LastModuleNo(previous));
  const int64_t after = WallHeight(next, FirstModuleNo(next));

  if (const Module* module = StartModule(side); Windowed(module)) {
    run.Length += side.StartDeduction;
    run.EndAngle1 = Windowed(EndModule(previous)) ? CornerCutAngle(side.Angle) : 0;
    const bool drop = before > WallHeight(side, first);
    if (drop) run.EndAngle2 = 0;
    OpenRun(run, *module);
    if (drop) PutRun(run, errorByte);
  }

  for (int32_t k = first; k != last + step; k += step) {
    const Module* module = SideModule(side, k);
    if (!Windowed(module)) continue;
    const LevelStep at = StepAtModule(side, k, first, last, step, before, after, WallHeight);
    if (at.Started) run.EndAngle1 = 0;
    if (at.Ended) run.EndAngle2 = 0;
    run.Length += module->Window.Width + at.Backward + at.Forward;
    OpenRun(run, *module);
    if (at.Ended) PutRun(run, errorByte);
  }

  if (const Module* module = EndModule(side); Windowed(module)) {
    run.Length += side.EndDeduction;
    if (WallHeight(side, last) < after) run.EndAngle1 = 0;
    run.EndAngle2 = Windowed(StartModule(next)) ? CornerCutAngle(next.Angle) : 0;
    OpenRun(run, *module);
    PutRun(run, errorByte);
  }
}

void PutWalls(const std::vector<PlanSide*>& sides, uint8_t& errorByte) {
  const std::size_t n = sides.size();
  WallRun run;
  for (std::size_t i = 0; i < n; ++i)
    PutSideWalls(*sides[i], *sides[(i + n - 1) % n], *sides[(i + 1) % n], run, errorByte);
}

}  // namespace

void DoSlab(const SetupRecord& brick) {
  Structure& s = CurrentStructure();
  PolygonShape outline, slab;
  bool failed = false, tooFew = false;
  CopyShape(outline, s.PlanShape, failed);
  if (failed) FatalError("Out of memory in DoSlab", "", 0);
  // OffsetShape moves a side to its left, into an outline that runs
  // anticlockwise as the plan does: the slab reaches out under the walls.
  const double thickness = WallThickness();
  std::size_t i = 0;
  for (const PlanSide& side : s.PlanSides.Nodes) {
    if (i >= outline.Sides.size()) break;
    outline.Sides[i++].Offset[SlabOffsetKind - 1] = IsSolidSide(side) ? 0 : -thickness;
  }
  OffsetShape(slab, outline, SlabOffsetKind, StructureTable.PlanStartAngle, tooFew, failed);
  if (failed) FatalError("Out of memory in DoSlab", "", 0);
  if (tooFew) return;
  PutBaseItems(BrickList(brick, SlabItems), ShapeArea(slab, StructureTable.PlanStartAngle), true, OriginSlab);
}

void CalcBase(int16_t count, bool allSets) {
  if (!IsConservatoryMode(StructureTable.DesignMode)) return;
  KeepSuppressByte keep;
  int32_t number = 0;
  FirstModuleSetupNo(number);
  uint8_t& errorByte = StructureErrorByte(BaseErrorByte);
  errorByte = 0;
  if (Env.LowMemoryMode) FreeIconCache();
  ClearBDList();
  // Brick base 0 is no base: without a window, or on brick base 0, the
  // structure stands on no slab and no walls of ours.
  if (number > 0) {
    if (const SetupRecord* brick = TableRecord(SetupTables.Bricks, number)) {
      const std::vector<PlanSide*> sides = RingNodes(CurrentStructure().PlanSides);
      DoSlab(*brick);
      PutBaseItems(BrickList(*brick, PerimeterItems), Perimeter(sides), false, OriginPerimeter);
      PutWalls(sides, errorByte);
    } else {
      errorByte = 1;
    }
  }
  CostStructureStep(count, ItemTypeBase, ConsSystemField::BaseMarkup, ConsSystemField::BaseLabourRate,
                    ConsSystemField::BasePrepTimes, 0, allSets, errorByte);
}

}  // namespace kelvor
