/*
 * Keeps the state of the window being calculated and gives the put helpers their common access to
 * it. StartWindowStep fills the global WindowStep; until EndWindowStep, the readers fetch system
 * values through its descriptor, and the put arguments take their plan side from it. The last
 * functions work out how angled ends change a member's length.
 */
#include "calc/windows/window_step.h"

#include <cmath>

#include "calc/partslist/parts_list.h"
#include "calc/windows/window_fields.h"
#include "foundation/degree_maths.h"
#include "foundation/pick_lists.h"
#include "model/profiles.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

WindowStepState WindowStep;

namespace {

// An end cut within this many degrees of 0 or 180 counts as square.
constexpr double SquareAngleTolerance = 0.001;

// The window as the operator knows it: its system, size and plan side.
std::string WindowName() {
  // Needs a current descriptor; NameWindowComponent checks for one before calling.
  const WindowSpec& descriptor = *WindowStep.Descriptor;
  std::string name = "WINDOW " + PickItemName(SetupTables.Names.PLSystems, descriptor.WindowSystem, "") + " " +
                     std::to_string(descriptor.Width) + "X" + std::to_string(descriptor.Height);
  if (WindowStep.Side > 0) name += " ON SIDE " + std::to_string(WindowStep.Side);
  return name;
}

}  // namespace

void StartWindowStep(BoxList& boxes, WindowSpec& descriptor, double secondDimension, int16_t side) {
  // Replaces the whole state, so counts of the previous window cannot leak into this one.
  WindowStep = WindowStepState{};
  WindowStep.Boxes = &boxes;
  WindowStep.Descriptor = &descriptor;
  WindowStep.SecondDimension = secondDimension;
  WindowStep.Side = side;
}

void EndWindowStep() {
  // The counts are left standing until the next start.
  WindowStep.Boxes = nullptr;
  WindowStep.Descriptor = nullptr;
  BDList.PutContext.clear();
}

const SetupRecord* WindowStepSystem() {
  return WindowStep.Descriptor ? TableRecord(SetupTables.PLSystems, WindowStep.Descriptor->WindowSystem) : nullptr;
}

double WindowSystemReal(int offset) {
  const SetupRecord* system = WindowStepSystem();
  // Without a step or a system record, measures read as 0 and flags as not set.
  return system ? GetRealField(*system, offset) : 0;
}

bool WindowSystemFlag(int offset) {
  const SetupRecord* system = WindowStepSystem();
  return system && GetFlagField(*system, offset);
}

int16_t WindowFinish() { return WindowStep.Descriptor ? WindowStep.Descriptor->FrameFinish : 0; }

void NameWindowComponent(const std::string& component) {
  BDList.PutContext = WindowStep.Descriptor ? WindowName() + ", " + component : component;
}

PutArgs WindowPutArgs(int16_t reference, int16_t finish, int16_t component, int32_t size1, int32_t size2,
                      int16_t origin) {
  PutArgs args;
  args.Reference = reference;
  args.Finish = finish;
  args.SecondDimension = WindowStep.SecondDimension;
  args.Component = component;
  args.Side = WindowStep.Side;
  args.Size1 = size1;
  args.Size2 = size2;
  args.Origin = origin;
  return args;
}

double MitreReducedLength(double length, int32_t profile, double angle1, double angle2) {
  if (!WindowSystemFlag(WindowSystemField::MitreReduction)) return length;
  const double depth = ProfileMeasure(profile, ProfileField::MitreDepth);
  // With depth 60 and both ends at 45, a length of 1000 becomes 880; an end above 90 lengthens the
  // member instead.
  return length - AngledEndLength(depth, angle1) - AngledEndLength(depth, angle2);
}

double CornerOffsetDifference(int32_t a, int32_t b) {
  if (a <= 0 || b <= 0) return 0;
  return ProfileMeasure(a, ProfileField::CornerOffset) - ProfileMeasure(b, ProfileField::CornerOffset);
}

double AngledEndLength(double depth, double angle) {
  // Near 0 and 180 the quotient below would grow without limit, so such ends add nothing.
  if (std::fabs(angle) < SquareAngleTolerance || std::fabs(angle - 180) < SquareAngleTolerance) return 0;
  // Depth times the cotangent: depth 60 gives 60 at 45 degrees, 0 at 90 and -60 at 135.
  return SafeDivide(depth * CosDeg(angle), SinDeg(angle), 0);
}

}  // namespace kelvor
