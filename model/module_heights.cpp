#include "model/module_heights.h"

#include <algorithm>
#include <utility>

#include "model/default_window.h"
#include "model/module_allowances.h"
#include "model/setup_lookups.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/system_filters.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// In a house the windows keep their proportions as the height changes; each
// head drop is scaled from its own value, so a raked head keeps its rake.
void ScaleHouseModules(PlanSide& side) {
  const Structure& st = CurrentStructure();
  double r = SafeDivide(st.Height, st.OldHeight, 1);
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    Module* m = SideModule(side, i);
    if (!m) continue;
    m->Window.Height = TruncEps(m->Window.Height * r);
    m->Window.HeadDropLeft = TruncEps(m->Window.HeadDropLeft * r);
    m->Window.HeadDropRight = TruncEps(m->Window.HeadDropRight * r);
    m->Links[1] = TruncEps(m->Links[1] * r);
  }
}

// The side's frames under the roof as one raked box: as long as the side and
// as high as the roof base height, its head dropping from the high end by
// the rise from the base height to the roof base height.
WindowBox SideHeadBox(const PlanSide& side) {
  const Structure& st = CurrentStructure();
  WindowBox box;
  box.RightX = RoundEps(side.Length);
  box.BottomY = RoundEps(st.RoofBaseHeight);
  box.HeadYLeft = RoundEps(st.RoofBaseHeight - st.BaseHeight);
  box.HeadYRight = 0;
  if (side.RakeDirection == st.RightToLeft) std::swap(box.HeadYLeft, box.HeadYRight);
  box.RakeWidth = RoundEps(st.TypeIntegerSize);
  box.Raked = 1;
  if (box.RakeWidth > 0) (box.HeadYLeft < box.HeadYRight ? box.FlatLeft : box.FlatRight) = 1;
  return box;
}

// The module whose head allowance a window of a raked side takes: its own,
// unless a neighbouring side has windows, then that side's module next to
// this side.
std::pair<PlanSide*, int32_t> ReferenceModule(PlanSide& side, int32_t i) {
  if (!side.Raked) return {&side, i};
  Structure& st = CurrentStructure();
  PlanSide& previous = RingPrevious(st.PlanSides, side);
  PlanSide& next = RingNext(st.PlanSides, side);
  if (!IsSolidSide(previous)) return {&previous, st.RightToLeft ? 1 : previous.ModuleCount};
  if (!IsSolidSide(next)) return {&next, st.RightToLeft ? next.ModuleCount : 1};
  return {&side, i};
}

}  // namespace

void FitModuleHeights(PlanSide& side) {
  const Structure& st = CurrentStructure();
  if (IsHouseMode(StructureTable.DesignMode)) {
    ScaleHouseModules(side);
    return;
  }
  const WindowBox box = SideHeadBox(side);
  const bool rtl = st.RightToLeft;
  double x = rtl ? side.EndDeduction + side.EndEndOffset : side.StartDeduction + side.StartEndOffset;
  const int32_t n = side.ModuleCount;
  for (int32_t i = 1; i <= n; ++i) {
    Module* m = SideModule(side, i);
    if (!m) continue;
    WindowSpec& w = m->Window;
    w.FlatLeft = w.FlatRight = 0;
    double roofHeight = st.RoofBaseHeight - GetModuleHeadAllowance(side, i) - GetModuleHeight(side, i);
    if (side.Raked && st.TypeFlags[1]) {
      // The head follows the rake.
      w.Raked = st.TypeFlags[1];
      w.Height = RoundEps(roofHeight);
      w.HeadDropLeft = RoundEps(BoxHeadYAtR(box, TruncEps(x)));
      w.HeadDropRight = RoundEps(BoxHeadYAtR(box, TruncEps(x + w.Width)));
      w.RakeWidth = 0;
      int32_t k = side.RakeDirection == 1 - st.RightToLeft ? n : 1;
      if (st.IntegerSizeFlag && i == k) {
        w.RakeWidth = RoundEps(st.TypeIntegerSize);
        (side.RakeDirection == st.RightToLeft ? w.FlatRight : w.FlatLeft) = 1;
      }
      int32_t lower = std::min(w.HeadDropLeft, w.HeadDropRight);
      w.HeadDropLeft -= lower;
      w.HeadDropRight -= lower;
      w.Height -= lower;
      x = TruncEps(x + w.Width) + m->JunctionAllowance;
    } else if (side.Raked && !st.TypeFlags[2]) {
      // A level head at the height of the side's low end.
      w.Raked = 0;
      double low = side.RakeDirection == st.RightToLeft ? side.Length - side.EndDeduction + side.EndEndOffset
                                                        : side.StartDeduction + side.StartEndOffset;
      w.Height = RoundEps(roofHeight - RoundEps(BoxHeadYAtR(box, TruncEps(low))));
      w.RakeWidth = w.HeadDropLeft = w.HeadDropRight = 0;
    } else {
      w.Raked = 0;
      w.HeadDropLeft = w.HeadDropRight = w.RakeWidth = 0;
      auto [referenceSide, reference] = ReferenceModule(side, i);
      w.Height = RoundEps(st.BaseHeight - GetModuleHeadAllowance(*referenceSide, reference) - GetModuleHeight(side, i));
    }
  }
}

bool ModulesFitHeight(double h) {
  if (IsHouseMode(StructureTable.DesignMode)) return true;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (SideModule(side, i) && GetModuleHeight(side, i) > h) return false;
  return true;
}

void SetSidePackers(PlanSide& side, bool (*p)(), bool (*q)(), uint8_t& r, uint8_t& s, uint8_t& changed) {
  const Module* current = SideModule(side, side.CurrentModule);
  const SetupRecord* type = CurrentStructureType();
  if (!current || current->Blank || side.Raked || !type) return;
  auto packer = [&](int offset) { return GetInt16Field(*type, offset); };
  changed = 0;
  int32_t v = 1;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i); m && HasOpenerInSetB(m->Boxes, true)) v = 0;
  const int first = ConsSystemRec::Packers1, second = ConsSystemRec::Packers2;
  if (packer(first) > 0)
    PickValueByOpener(v, current->Boxes, packer(first), packer(first + 2), packer(first + 4), packer(first + 6),
                      packer(first + 8), packer(first + 10), packer(ConsSystemRec::Packers1Copy), packer(first + 10),
                      packer(first + 10), packer(ConsSystemRec::Packer7));
  if (HasOpenerInSetB(current->Boxes, true) && packer(second) > 0)
    PickValueByOpener(v, current->Boxes, 1, packer(second), packer(second + 2), packer(second + 4),
                      packer(second + 6), packer(second + 8), packer(ConsSystemRec::Packers2Copy), packer(second + 8),
                      packer(second + 8), packer(ConsSystemRec::Packer13));
  bool hadOne = false;
  if (v > 0) {
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      Module* m = SideModule(side, i);
      if (!m) continue;
      if (m->Packer != v) changed = 1;
      if (m->Packer == 1) hadOne = true;
      m->Packer = static_cast<int16_t>(v);
    }
  }
  if (!changed) return;
  r = 1;
  p();
  if (v == 1 || (hadOne && v > 1)) {
    s = 1;
    q();
  }
}

}  // namespace kelvor
