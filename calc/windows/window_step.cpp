#include "calc/windows/window_step.h"

#include <cmath>

#include "calc/partslist/parts_list.h"
#include "foundation/degree_maths.h"
#include "foundation/pick_lists.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

WindowStepState WindowStep;

namespace {

// An end cut within this many degrees of 0 or 180 counts as square.
constexpr double SquareAngleTolerance = 0.001;

// The window as the operator knows it: its system, size and plan side.
std::string WindowName() {
  const WindowSpec& spec = *WindowStep.Spec;
  std::string name = "WINDOW " + PickItemName(SetupTables.Names.PLSystems, spec.WindowSystem, "") + " " +
                     std::to_string(spec.Width) + "X" + std::to_string(spec.Height);
  if (WindowStep.Side > 0) name += " ON SIDE " + std::to_string(WindowStep.Side);
  return name;
}

}  // namespace

void StartWindowStep(BoxList& boxes, WindowSpec& spec, double secondDimension, int16_t side) {
  WindowStep = WindowStepState{};
  WindowStep.Boxes = &boxes;
  WindowStep.Spec = &spec;
  WindowStep.SecondDimension = secondDimension;
  WindowStep.Side = side;
}

void EndWindowStep() {
  WindowStep.Boxes = nullptr;
  WindowStep.Spec = nullptr;
  BDList.PutContext.clear();
}

const SetupRecord* WindowStepSystem() {
  return WindowStep.Spec ? TableRecord(SetupTables.PLSystems, WindowStep.Spec->WindowSystem) : nullptr;
}

double WindowSystemReal(int offset) {
  const SetupRecord* system = WindowStepSystem();
  return system ? GetRealField(*system, offset) : 0;
}

bool WindowSystemFlag(int offset) {
  const SetupRecord* system = WindowStepSystem();
  return system && GetFlagField(*system, offset);
}

int16_t WindowFinish() { return WindowStep.Spec ? WindowStep.Spec->FrameFinish : 0; }

void NameWindowComponent(const std::string& component) {
  BDList.PutContext = WindowStep.Spec ? WindowName() + ", " + component : component;
}

double AngledEndLength(double depth, double angle) {
  if (std::fabs(angle) < SquareAngleTolerance || std::fabs(angle - 180) < SquareAngleTolerance) return 0;
  return SafeDivide(depth * CosDeg(angle), SinDeg(angle), 0);
}

}  // namespace kelvor
