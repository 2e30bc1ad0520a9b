#pragma once
// What the calculation steps of a whole structure (side junctions, base,
// common items) share: the structure type's fields they read, the error
// bytes of the current structure in which they record their problems, and
// the parts list's suppress byte kept across a step.
#include <cstddef>
#include <cstdint>

#include "calc/partslist/parts_list.h"
#include "model/structures.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The structure type's fields by meaning.
namespace ConsSystemField {
// The common items: the second labour line (markup percent, labour rate
// per hour) with the second preparation-times list.
constexpr int CommonMarkup = ConsSystemRec::Labour2;
constexpr int CommonLabourRate = ConsSystemRec::Labour2 + RealBytes;
constexpr int CommonPrepTimes = ConsSystemRec::PrepTimes2;
// The base: the third labour line (markup percent, labour rate per hour)
// with the third preparation-times list, and the two grouping flags
// (flags 324 and 326) that say which wall run takes the junction allowance
// where the wall height steps down and where it steps up.
constexpr int BaseMarkup = ConsSystemRec::Labour3;
constexpr int BaseLabourRate = ConsSystemRec::Labour3 + RealBytes;
constexpr int BasePrepTimes = ConsSystemRec::PrepTimes3;
constexpr int BaseWallGrouping1 = ConsSystemRec::Toggles + 5;
constexpr int BaseWallGrouping2 = ConsSystemRec::Toggles + 7;
// The side junctions: the first labour line (minutes per sill end cut to
// an angle, labour rate per hour, markup percent) with the first
// preparation-times list.
constexpr int JunctionMinutesPerCut = ConsSystemRec::Labour1;
constexpr int JunctionLabourRate = ConsSystemRec::Labour1 + RealBytes;
constexpr int JunctionMarkup = ConsSystemRec::Labour1 + 2 * RealBytes;
constexpr int JunctionPrepTimes = ConsSystemRec::PrepTimes1;
// The three junction-level flags. Each says, where two neighbouring
// heights differ, whether the lower one takes the junction: level 1 the
// base of a connecting piece and the allowance a sill run takes backwards,
// level 2 the base of a bay pole and the allowance taken forwards, level 3
// the base of a connecting piece's top. The first two are the base's
// grouping flags, which decide the same for its wall runs.
constexpr int JunctionLevel1 = BaseWallGrouping1;
constexpr int JunctionLevel2 = BaseWallGrouping2;
constexpr int JunctionLevel3 = ConsSystemRec::Toggles + 6;
// How sill ends at a corner are cut: always mitred, mitred when the two end
// angles add up to less than 180, mitred when they add up to 180 or more
// (flags 319, 328 and 329); and the depth the sills are cut at, the type's
// corner depth (its second size).
constexpr int SillAlwaysMitred = ConsSystemRec::Toggles;
constexpr int SillMitredBelow180 = ConsSystemRec::Toggles + 9;
constexpr int SillMitredFrom180 = ConsSystemRec::Toggles + 10;
constexpr int SillCutDepth = ConsSystemRec::Sizes + RealBytes;
}  // namespace ConsSystemField

// The error bytes of the structure's own steps lie at the start of its
// calculation flags; the roof's follow them.
constexpr std::size_t WindowsErrorByte = 0;
constexpr std::size_t SideJunctionsErrorByte = 1;
constexpr std::size_t CommonItemsErrorByte = 2;
constexpr std::size_t BaseErrorByte = 3;

// Error byte N of the current structure.
uint8_t& StructureErrorByte(std::size_t n);

// The structure type of the current structure; nullptr when its type number
// names none.
const SetupRecord* CurrentStructureType();
// A real and a flag of that type; 0 without one.
double StructureTypeReal(int offset);
bool StructureTypeFlag(int offset);
int16_t StructureTypeWord(int offset);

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
