/*
 * Gives the steps that calculate a whole structure their common costing call and the geometry of
 * runs along a side. A step walks a side's modules and asks StepAtModule where a run breaks and
 * which junction allowances it takes; CornerCutAngle and PitchValue supply the cuts and the pitch
 * for the parts put.
 */
#include "calc/structure/structure_steps.h"

#include <algorithm>
#include <string>

#include "calc/partslist/costing.h"
#include "foundation/text_convert.h"
#include "model/setup_lookups.h"
#include "model/structures.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"

namespace kelvor {

uint8_t& StructureErrorByte(std::size_t n) { return CurrentStructure().CalculationFlags.at(n); }

void CostStructureStep(int16_t count, int16_t itemType, int markupField, int rateField, int prepField,
                       double elementMinutes, bool allSets, uint8_t& errorByte) {
  CostArgs cost;
  cost.Count = count;
  cost.ItemType = itemType;
  // Turns the percentage into a factor: a markup of 25 becomes 1.25.
  cost.Markup = (StructureTypeReal(markupField) + 100) / 100;
  cost.LabourPerItem = true;
  cost.ElementMinutes = elementMinutes;
  cost.LabourRate = StructureTypeReal(rateField);
  cost.PrepTimes = StructureTypeWord(prepField);
  cost.AllSets1 = cost.AllSets2 = allSets;
  CostBDList(cost, errorByte);
}

bool Windowed(const Module* module) { return module && !module->Blank; }

void NameSidePart(const PlanSide& side, const char* part) {
  BDList.PutContext = "SIDE " + std::to_string(side.OwnNumber) + ", " + part;
}

double JunctionAllowanceBetween(const PlanSide& side, int32_t a, int32_t b) {
  // Taking the lower number gives the same junction whichever way the side is walked.
  const Module* module = SideModule(side, std::min(a, b));
  return module ? module->JunctionAllowance : 0;
}

LevelStep StepAtModule(const PlanSide& side, int32_t k, int32_t first, int32_t last, int32_t step, int64_t before,
                       int64_t after, int64_t (*level)(const PlanSide& side, int32_t k)) {
  const bool level1 = StructureTypeFlag(ConsSystemField::JunctionLevel1);
  const bool level2 = StructureTypeFlag(ConsSystemField::JunctionLevel2);
  const int64_t here = level(side, k);
  LevelStep at;
  if (k == first) {
    at.Started = before > here;
  } else {
    const int64_t back = level(side, k - step);
    at.Started = back != here;
    // At equal levels nothing is taken backwards, because the module before already took this
    // junction forwards; taking it here too would count it twice. At a step from 900 down to 600
    // with both flags set, the 600 module takes the junction here and the 900 module takes none.
    if (at.Started && Windowed(SideModule(side, k - step)) && (back > here) == level1)
      at.Backward = JunctionAllowanceBetween(side, k - step, k);
  }
  if (k == last) {
    // Only a higher sill round the corner ends the run; with a lower or equal one it goes on into
    // the corner.
    at.Ended = after > here;
  } else {
    const int64_t ahead = level(side, k + step);
    at.Ended = ahead != here;
    if (Windowed(SideModule(side, k + step)) && (!at.Ended || (ahead > here) == level2))
      at.Forward = JunctionAllowanceBetween(side, k, k + step);
  }
  return at;
}

double CornerCutAngle(double corner) {
  if (RealClose(corner, 0) || RealClose(corner, 360)) return 0;
  return corner / 2;
}

bool HasPitch(const PlanSide& side) { return side.RoofPitch >= 0; }

double PitchValue(const PlanSide& side) { return HasPitch(side) ? side.RoofPitch : -1; }

}  // namespace kelvor
