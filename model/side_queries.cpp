/*
 * Answers questions about the current structure's plan sides without changing them.
 * CompareJunctionHeads supplies the head flags by which connecting pieces and bay poles are
 * chosen; the other functions search the sides or their modules. With RightToLeft set, the highest
 * module number is at the side's start, which the corner case and the first and last module
 * numbers allow for.
 */
#include "model/side_queries.h"

#include "foundation/text_convert.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The structure type's flags that make a junction against a module of no
// height a side end: two between modules, two at corners.
constexpr int BetweenEndFlagA = 333, BetweenEndFlagB = 335;
constexpr int CornerEndFlagA = 334, CornerEndFlagB = 336;

}  // namespace

void CompareJunctionHeads(bool& slopeA, bool& slopeB, bool& level, bool& sideEnd, PlanSide& sideA, PlanSide& sideB,
                          int32_t i) {
  slopeA = slopeB = level = sideEnd = false;
  int32_t numberA = 0, numberB = 0;
  if (&sideA == &sideB) {
    numberA = i;
    numberB = i + 1;
  } else if (CurrentStructure().RightToLeft) {
    // Side A meets side B with its end, and from right to left that end holds module 1: with 4
    // modules in A and 3 in B, module 1 is compared with module 3.
    numberA = sideA.ModuleCount > 0 ? 1 : 0;
    numberB = sideB.ModuleCount;
  } else {
    numberA = sideA.ModuleCount;
    numberB = sideB.ModuleCount > 0 ? 1 : 0;
  }
  uint8_t mode = StructureTable.DesignMode;
  if (!(IsConservatoryMode(mode) || IsBayMode(mode)) || numberA <= 0) return;
  const Module* a = SideModule(sideA, numberA);
  const Module* b = SideModule(sideB, numberB);
  if (!a || !b) return;
  const WindowSpec& wa = a->Window;
  const WindowSpec& wb = b->Window;
  // One sloping window is enough, so both slopes can hold together, as with drops of 0 and 100
  // beside 100 and 0; level needs both windows level.
  slopeA = wa.HeadDropLeft < wa.HeadDropRight || wb.HeadDropLeft < wb.HeadDropRight;
  slopeB = wa.HeadDropLeft > wa.HeadDropRight || wb.HeadDropLeft > wb.HeadDropRight;
  level = wa.HeadDropLeft == wa.HeadDropRight && wb.HeadDropLeft == wb.HeadDropRight;
  double ha = a->Height, hb = b->Height;
  // Two heights of 0 make a side end. With just one at 0 the structure type's flags decide, and
  // two different heights above 0 leave it false.
  if (RealClose(ha, hb)) {
    sideEnd = RealClose(ha, 0);
  } else if (RealEqual(ha, 0) || RealEqual(hb, 0)) {
    sideEnd = i > 0 ? StructureTypeFlag(BetweenEndFlagA) || StructureTypeFlag(BetweenEndFlagB)
                    : StructureTypeFlag(CornerEndFlagA) || StructureTypeFlag(CornerEndFlagB);
  }
}

bool FindSideAtPoint(double x, double y) {
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (RealClose(side.Start.X, x) && RealClose(side.Start.Y, y)) return true;
  return false;
}

bool IsRafterOverJoint(const Rafter& rafter, const RoofSegment& segment) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (side.RoofSegmentNumber != segment.OwnNumber || !IsEavesSide(side)) continue;
    double distance = side.StartDeduction;
    for (int32_t m = 1; m < side.ModuleCount; ++m) {
      const Module* module = SideModule(side, m);
      if (!module) break;
      // The joint is taken at the middle of its allowance, so half is added before the test and
      // half after. With a deduction of 50, widths 600 and 800 and allowances of 20, the joints
      // lie at 660 and 1480.
      distance += module->Window.Width + module->JunctionAllowance / 2;
      const Point3D joint = PointAlong(side.Start, side.Direction, distance);
      if (RealClose(joint.X, rafter.Foot.X) && RealClose(joint.Y, rafter.Foot.Y)) return true;
      distance += module->JunctionAllowance / 2;
    }
  }
  return false;
}

bool AnySideFixedDims() {
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (side.StartFixed || side.EndFixed) return true;
  return false;
}

// A side without modules gives 0 or 1, which names no module, so callers have to test what
// SideModule returns.
int32_t FirstModuleNo(const PlanSide& side) { return CurrentStructure().RightToLeft ? side.ModuleCount : 1; }

int32_t LastModuleNo(const PlanSide& side) { return CurrentStructure().RightToLeft ? 1 : side.ModuleCount; }

void FirstModuleSetupNo(int32_t& n) {
  n = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t m = 1; m <= side.ModuleCount; ++m) {
      const Module* module = SideModule(side, m);
      if (module && !module->Blank) {
        n = module->FirstSetupNumber;
        return;
      }
    }
}

bool IsInsideHouseSide(PlanSide& side) {
  LinkedList<PlanSide>& ring = CurrentStructure().PlanSides;
  const PlanSide& next = RingNext(ring, side);
  const PlanSide& previous = RingPrevious(ring, side);
  // Either wall flag will do for a neighbour, but both neighbours need one.
  return side.RoofSegmentNumber > 0 && side.RoofNotAFacet && (next.WallAtStart || next.WallAtEnd) &&
         (previous.WallAtStart || previous.WallAtEnd);
}

}  // namespace kelvor
