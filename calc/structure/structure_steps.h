#pragma once
// What the calculation steps of a whole structure (side junctions, base,
// common items) share: the error bytes of the current structure in which
// they record their problems, the costing by the structure type's labour
// lines, and the parts list's suppress byte kept across a step.
#include <cstddef>
#include <cstdint>

#include "calc/partslist/parts_list.h"
#include "model/structures.h"

namespace kelvor {

// Error byte N of the current structure (its calculation flags).
uint8_t& StructureErrorByte(std::size_t n);

// Costs the parts list as ItemType for Count identical structures with the
// structure type's markup percentage, labour rate and preparation-times
// list at MarkupField, RateField and PrepField; labour per item, and
// ElementMinutes of the step's own labour. AllSets is both all-sets flags.
void CostStructureStep(int16_t count, int16_t itemType, int markupField, int rateField, int prepField,
                       double elementMinutes, bool allSets, uint8_t& errorByte);

// Where module K of a side walked from First to Last by Step stands against
// its neighbours, at the levels Level gives (-1 for a module without one):
// whether a run starts there (the level changes from the module before, or,
// at the first module, the previous side's level Before stands higher) and
// ends there (it changes to the module after, or, at the last, the next
// side's level After stands higher), and the junction allowances it takes
// backwards and forwards. The junction between two windows at one level
// belongs to the run; where the level steps, the junction-level flags 1
// (backwards) and 2 (forwards) give it to the lower run (set) or the higher
// one (clear).
struct LevelStep {
  bool Started = false;
  bool Ended = false;
  double Backward = 0;
  double Forward = 0;
};
LevelStep StepAtModule(const PlanSide& side, int32_t k, int32_t first, int32_t last, int32_t step, int64_t before,
                       int64_t after, int64_t (*level)(const PlanSide& side, int32_t k));

// The end codes of the parts of these steps: square, and cut to an angle.
constexpr uint8_t SquareEnd = 3;
constexpr uint8_t AngledEnd = 2;

// The module is there and has a window (is not blank).
bool Windowed(const Module* module);

// Names the part of Side being put, for the fatal errors of the puts:
// "SIDE n, " and the part.
void NameSidePart(const PlanSide& side, const char* part);

// The junction allowance between two neighbouring modules A and B of Side:
// that of the lower-numbered one; 0 when it is missing.
double JunctionAllowanceBetween(const PlanSide& side, int32_t a, int32_t b);

// The angle an end is cut to where two sides meet at Corner degrees: half
// the corner. A corner within 0.5 degrees of 0 or 360 folds one side back
// onto the other, where no cut can be made: the end is then square (0).
double CornerCutAngle(double corner);

// A side without a roof has no pitch: the design model marks it -1 (no
// roof system) or -2 (no roof segment over the side).
bool HasPitch(const PlanSide& side);
// The side's pitch as the value its junction parts' item links are chosen
// by; none (-1: every link applies) for a side without a pitch.
double PitchValue(const PlanSide& side);

// Keeps the parts list's suppress byte for the life of a step and puts it
// back when the step ends, however it ends.
struct KeepSuppressByte {
  bool Saved = BDList.Suppress;
  KeepSuppressByte() = default;
  KeepSuppressByte(const KeepSuppressByte&) = delete;
  KeepSuppressByte& operator=(const KeepSuppressByte&) = delete;
  ~KeepSuppressByte() { BDList.Suppress = Saved; }
};

}  // namespace kelvor
