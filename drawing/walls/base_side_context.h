#pragma once
// The state of drawing the brick base under one plan side (DrawBaseSide,
// brick_base.h): the side's modules are walked from its start, neighbouring
// modules of one brick height make one base run, and each run is drawn as
// one or two leaves, each a base panel (base_panel.h). Side-local
// coordinates as the walls use them: x along the side, y = HeightDatum -
// height above level 0 (the base's foot), z across the wall, the base's
// outer face at the base depth.
#include <cstdint>

#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "model/structures.h"

namespace kelvor {

// A run end cut square.
constexpr int32_t SquareBaseAngle = 90;

struct BaseSideContext {
  BaseSideContext(PlanSide& side, int16_t& counter, Model3DPtr& model, bool& failed)
      : Side(side), LabelCounter(counter), Model(model), Failed(failed) {}

  PlanSide& Side;
  int16_t& LabelCounter;  // shared by every side of one drawing
  Model3DPtr& Model;
  bool& Failed;
  WindowDrawingSettings Settings{};
  double LabelScale = 0;  // 0: no tags
  double BaseDepth = 0;
  bool PlanMode = false;  // only the plan outline of each leaf
  bool Numbered = false;  // one run per module, for the numbered tags
  bool LeafA = false;     // the leaf in front of the frames
  bool LeafB = false;     // the leaf behind them
  bool TagsOn = false;

  double CurrentX = 0;  // the current module's start
  int32_t ModuleIndex = 0;
  int32_t ModuleCount = 0;
  double Gap = 0;  // after the current module
  double RunStartX = 0;
  double RunEndX = 0;
  int32_t StartAngle = SquareBaseAngle;
  int32_t EndAngle = SquareBaseAngle;
  int32_t StartNeighbourHeight = 0;  // 0: nothing adjoins
  int32_t EndNeighbourHeight = 0;
  int16_t EndNeighbourBrick = 0;
  int32_t RunHeight = 0;
  int16_t RunBrick = 0;
  bool RunNotBlank = false;

  // Of the leaf being drawn.
  bool AnyLeaf = false;
  double CourseLength = 0;  // brick length + joint; 0 for a brick of no length
  double CourseHeight = 0;
  double LeafOffset = 0;  // minus the leaf's width
  int16_t PanelPen = 2;   // 1 for a run of no height
  double PerpendX = 0;    // carried on from panel to panel along the side
};

}  // namespace kelvor
