/*
 * Fits the modules of a plan side to the side's length and carries the new sizes into their window
 * boxes. CalcAutoModuleSize can share the whole length out afresh by panes, while ScalePlanModule
 * spreads only the change in length, or scales by ratio in a house. Both then run FitModuleHeights
 * and ScaleSideModules, in that order: widths first, then heights, then boxes. The steps pass
 * their results on through each module's window descriptor.
 */
#include "model/module_sizing.h"

#include <vector>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "model/box_numbering.h"
#include "model/box_resize.h"
#include "model/equal_division.h"
#include "model/module_heights.h"
#include "model/quick_setup.h"
#include "model/rafter_placement.h"
#include "model/roof_heights.h"
#include "model/setup_lookups.h"
#include "model/spread_evenly.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The structure type's automatic-module-widths and
// end-deductions-in-end-modules flags (330 and 338).
constexpr int AutoModuleWidths = ConsSystemRec::Toggles + 11;
constexpr int EndDeductionsInEndModules = ConsSystemRec::Toggles + 19;

bool ConservatoryOrBay() {
  uint8_t mode = StructureTable.DesignMode;
  return IsConservatoryMode(mode) || IsBayMode(mode);
}

// The panes across each module's window, in module order (0 for an empty
// slot), and their sum.
std::vector<int32_t> ModulePanes(PlanSide& side, int32_t& total) {
  std::vector<int32_t> panes;
  total = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    Module* m = SideModule(side, i);
    int32_t across = 0, up = 0;
    if (m) {
      NumberBoxes(m->Boxes);
      CountWindowPanes(m->Boxes, across, up);
    }
    // An empty slot adds its 0 too, so that entry I - 1 belongs to module I.
    panes.push_back(across);
    total += across;
  }
  return panes;
}

// Total spread over P whole parts, from the side's start end first when its
// direction is below 180; empty when the parts cannot be had, which Fatal
// names.
std::vector<int32_t> SpreadParts(int32_t total, int32_t p, const PlanSide& side, const char* fatal) {
  if (!ChargeBlock(sizeof(int16_t), p)) FatalError(fatal, "", p);
  std::vector<int32_t> parts(static_cast<std::size_t>(p), 0);
  SpreadEvenly(total, side.Direction < 180, parts);
  // Must match the amount charged above; the charge covers only the spreading, not the vector's
  // later life with the caller.
  ReleaseCharge(static_cast<int64_t>(sizeof(int16_t)) * p);
  return parts;
}

// The sum of parts [From, From + N), From moved on past them.
int32_t TakeParts(const std::vector<int32_t>& parts, std::size_t& from, int32_t n) {
  // From is shared by successive calls, so modules take consecutive runs: parts 500, 500, 500 with
  // 2 and 1 panes give 1000 and 500. Past the end nothing more is added.
  int32_t sum = 0;
  for (int32_t k = 0; k < n && from < parts.size(); ++k) sum += parts[from++];
  return sum;
}

void SetAutoWidths(PlanSide& side) {
  double allowances = 0;
  SideAllowanceTotal(allowances, side);
  int32_t e1 = 0, e2 = 0;
  if (StructureTypeFlag(EndDeductionsInEndModules)) SideEndDeductionsMM(side, e1, e2);
  // The end deductions are added before sharing and taken off the end modules afterwards, so the
  // panes are equal with the deductions counted in. Length 3000, allowances 100 and deductions of
  // 50 each give 3000; over 3 panes, modules of 2 and 1 panes become 2000 - 50 = 1950 and 1000 -
  // 50 = 950, together the 2900 available.
  const int32_t w = RoundEps(side.Length - allowances + e1 + e2);
  int32_t p = 0;
  std::vector<int32_t> panes = ModulePanes(side, p);
  // A side whose windows have no panes across has nothing to share out.
  if (p <= 0) return;
  std::vector<int32_t> parts = SpreadParts(w, p, side, "Out of memory in CalcAutoModuleSize");
  std::size_t next = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    Module* m = SideModule(side, i);
    if (!m) continue;
    int32_t width = TakeParts(parts, next, panes[static_cast<std::size_t>(i - 1)]);
    if (i == 1) width -= e1;
    // A side with a single module loses both deductions from it.
    if (i == side.ModuleCount) width -= e2;
    m->Window.Width = width;
  }
}

void ScaleHouseWidths(PlanSide& side) {
  // Without an earlier length there is no ratio, and the widths stay as they are.
  if (RealEqual(side.OldLength, 0)) return;
  const double r = SafeDivide(side.Length, side.OldLength, 1);
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    Module* m = SideModule(side, i);
    if (!m) continue;
    m->Window.Width = TruncEps(m->Window.Width * r);
    m->Links[0] = TruncEps(m->Links[0] * r);
  }
}

void SpreadLengthChange(PlanSide& side) {
  double allowances = 0;
  SideAllowanceTotal(allowances, side);
  double widths = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i)) widths += m->Window.Width;
  // Only the difference is shared out, so unequal modules stay unequal: widths 2000 and 1000 with
  // 3300 available give 300 over 3 panes, and the modules grow by 200 and 100. The change is
  // negative when the side has become shorter.
  const int32_t change = RoundEps(side.Length - allowances - widths);
  int32_t p = 0;
  std::vector<int32_t> panes = ModulePanes(side, p);
  if (p <= 0) return;
  std::vector<int32_t> parts = SpreadParts(change, p, side, "Out of memory in ScalePlanModule");
  std::size_t next = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (Module* m = SideModule(side, i)) m->Window.Width += TakeParts(parts, next, panes[static_cast<std::size_t>(i - 1)]);
}

}  // namespace

void CalcAutoModuleSize(PlanSide& side, bool force) {
  // Force stands in for the structure type's flag but not for the design mode; outside
  // conservatories and bays the widths are left alone.
  if (ConservatoryOrBay() && (StructureTypeFlag(AutoModuleWidths) || force)) SetAutoWidths(side);
  // On a raked side the head is read at each window's two edges, found by adding up the widths
  // along the side, so the widths must be final here.
  FitModuleHeights(side);
  ScaleSideModules(side, true);
}

void CalcAllAutoModuleSizes(bool force) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) CalcAutoModuleSize(side, force);
}

void ScalePlanModule(PlanSide& side, bool setUp) {
  if (IsHouseMode(StructureTable.DesignMode))
    ScaleHouseWidths(side);
  else
    SpreadLengthChange(side);
  FitModuleHeights(side);
  ScaleSideModules(side, setUp);
}

void ScaleAllPlanModules(bool onlyFlagged, bool setUp) {
  // Rescale is only read; it stays set after the side has been scaled.
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (!onlyFlagged || side.Rescale) ScalePlanModule(side, setUp);
}

void ScaleSideModules(PlanSide& side, bool setUp) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i) ScaleModule(side, i, setUp);
  // The rafters wait until the last module of the side has its new size.
  if (setUp) SetSideRafters(side);
}

void ScaleModule(PlanSide& side, int32_t i, bool setUp) {
  Module* m = SideModule(side, i);
  if (!m) return;
  WindowSpec& w = m->Window;
  // Source and target are the same list, so the boxes are resized in place. A raked window also
  // needs its head drops and rake width, which FitModuleHeights must have set.
  if (w.Raked)
    ResizeShapedBoxList(m->Boxes, m->Boxes, 0, 0, w.HeadDropLeft, w.HeadDropRight, w.Width, w.Height, w.RakeWidth);
  else
    ResizeBoxList(m->Boxes, m->Boxes, 0, 0, w.Width, w.Height);
  // A blank module still has its boxes resized, but no setup is run on it.
  if (m->Blank || !setUp) return;
  int32_t e1 = 0, e2 = 0;
  if (ConservatoryOrBay() && StructureTypeFlag(EndDeductionsInEndModules)) {
    SideEndDeductionsMM(side, e1, e2);
    // Each deduction concerns only the module at its own end: a middle module gets 0 and 0, a lone
    // one keeps both.
    if (i != 1) e1 = 0;
    if (i != side.ModuleCount) e2 = 0;
  }
  DoSetupEqual(m->Boxes, w, side.Direction < 180, e1, e2);
  bool failed = false;
  SetWindowQuick(m->Boxes, w, failed);
  if (failed) FatalError("Setup Error in ScaleModule", "", i);
}

}  // namespace kelvor
