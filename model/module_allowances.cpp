/*
 * Works out what packers, roof and sills add to or take from a module's height, from the setup
 * tables and the current structure. A record that is not found counts as 0. FitModuleHeights
 * subtracts both GetModuleHeadAllowance and GetModuleHeight, so the packer belongs only in the
 * first and the sill only in the second, or it would be taken off twice.
 */
#include "model/module_allowances.h"

#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/structure_lists.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

constexpr std::size_t HeadAllowanceOption = 1;

// The roof segment over the side, or over the first later side in ring
// order that has one; 0 when none has.
int32_t RoofSegmentFor(PlanSide& side) {
  if (side.RoofSegmentNumber > 0) return side.RoofSegmentNumber;
  Structure& s = CurrentStructure();
  if (s.RoofSegments.Nodes.empty()) return 0;
  // The walk ends on coming back to the side, so the side must be a node of the current
  // structure's ring.
  for (PlanSide* next = &RingNext(s.PlanSides, side); next != &side; next = &RingNext(s.PlanSides, *next))
    if (next->RoofSegmentNumber > 0) return next->RoofSegmentNumber;
  return 0;
}

}  // namespace

double GetModulePackerSize(PlanSide& side, int32_t i) {
  const Module* module = SideModule(side, i);
  const SetupRecord* packer =
      module && module->Packer >= 1 ? TableRecord(SetupTables.Packers, module->Packer) : nullptr;
  return packer ? GetRealField(*packer, PackerRec::R1) : 0;
}

double GetSideRoofDeduction(PlanSide& side) {
  if (side.NoRoofDeduction || RealEqual(side.RoofPitch, 90)) return 0;
  // The segment found only decides whether there is a deduction; the pitch used below is the
  // side's own, even when a later side carries the segment.
  if (RoofSegmentFor(side) == 0) return 0;
  const Structure& s = CurrentStructure();
  double allowance = s.RoofOptions[HeadAllowanceOption] ? s.HeadAllowance : 0;
  return allowance + CalcPivot(s.RoofDeductionPivot, side.RoofPitch, 0, 0, 0);
}

double GetModuleHeadAllowance(PlanSide& side, int32_t i) {
  return GetSideRoofDeduction(side) + GetModulePackerSize(side, i);
}

double GetModuleHeight(PlanSide& side, int32_t i) {
  const Module* module = SideModule(side, i);
  if (!module) return 0;
  const int32_t sill = module->Window.SillNumber;
  const SetupRecord* rec = sill > 0 ? TableRecord(SetupTables.Sills, sill) : nullptr;
  return module->Height + (rec ? GetRealField(*rec, SillRec::R1) : 0);
}

int32_t GetGlassSupplier(int32_t row) {
  if (GlassPLSRowEmpty(row)) return 0;
  return GetInt16Field(SetupTables.GlassPriceLists[static_cast<std::size_t>(row)].Row, GlassPriceListRec::Q4);
}

}  // namespace kelvor
