#pragma once
// The state of drawing one plan side in 3D. DrawPlanSide (structure_walls.h)
// makes one for each side; the piece builders of the side (its lines and
// openings, its wall, sill and packer runs, its ends, junction posts and
// wall panel, and the base, stone and opening symbols hung on the hooks)
// read and write it while the side's modules are walked from left to right.
//
// Side-local coordinates: x along the side from the side's origin, y the
// distance below the height datum (a point h above the structure's level 0
// has y = HeightDatum - h), z the depth across the wall: 0 on the outer
// face, BackDepth (the negated frame depth) on the inner face. A window's
// boxes are measured down from its top, which lies at ModuleBase; box x is
// measured from ModuleX.
#include <cstdint>

#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "editors/views/glass_patterns.h"
#include "model/structures.h"

namespace kelvor {

// What a run or a box edge line has when it has none.
constexpr int32_t NoLowestBoxBottom = -999;
// A sill end cut square.
constexpr int32_t SquareSillAngle = 90;

struct PlanSideContext {
  PlanSideContext(PlanSide& side, Model3DPtr& model, bool& failed) : Side(side), Model(model), Failed(failed) {}

  PlanSide& Side;
  Model3DPtr& Model;
  bool& Failed;
  DrawingToggles Toggles{};
  WindowDrawingSettings Settings{};  // a copy: the base drawing changes bytes 21 and 22
  uint16_t WallGroup = 0;            // the structure's group of wall bottoms, 0 none
  double BackDepth = 0;
  bool WindowMode = false;  // a single window drawn on its own
  bool HouseWall = false;
  const ModelEdge* EdgeMark = nullptr;  // the edge-list head when the side was started

  int32_t ModuleIndex = 0;  // from 1
  int32_t ModuleCount = 0;
  double ModuleX = 0;
  double ModuleBase = 0;
  uint16_t FaceNumber = 0;
  bool DrawBack = false;  // pieces are drawn on the inner face too
  bool AllBlank = false;
  // The wall panel or wall opening; a house window's opening; the raked
  // head handed from module to module.
  WindowBox ScratchBox;
  ClipLineList ClipList;  // the glazing bars of the box being drawn
  bool ClipFlagA = false;
  bool ClipFlagB = false;
  int32_t LowestBoxBottom = NoLowestBoxBottom;
  double JunctionWidth = 0;  // to the next module, or the side's end deduction
  double EndOffset = 0;      // at the side's far end
  double PoleDeduction = 0;  // at the side's far end
  bool ConvexEnd = false;
  double JambExtension = 0;  // how far a jamb line runs below the window
  int32_t NeighbourHeight = 0;  // the brick height and brick of the module across the far corner
  int16_t NeighbourBrick = 0;
  bool BaseFlagA = false;  // the wall in front of the frames is flush with them
  bool BaseFlagB = false;  // the wall behind the frames is flush with them

  // The wall run: its extent, the height of its top above level 0 (its
  // modules' brick height), its brick and that brick's wall thickness; the
  // perpend position and the bond phase run on from run to run.
  double WallRunStartX = 0;
  double WallRunEndX = 0;
  int32_t WallRunHeight = 0;
  int16_t WallRunBrick = 0;
  double WallThickness = 0;
  double PerpendX = 0;
  bool BondPhase = true;
  // The sill run and the plan angles its box's ends are cut at.
  double SillRunStartX = 0;
  double SillRunEndX = 0;
  int16_t SillRunNumber = 0;
  double SillHeight = 0;
  int32_t SillStartAngle = SquareSillAngle;
  int32_t SillEndAngle = SquareSillAngle;
  // The packer run along the window tops.
  int16_t PackerRunKind = 0;
  double PackerRunSize = 0;
  double PackerRunStartX = 0;
  double PackerRunEndX = 0;
  double PackerRunY = 0;
};

// Module I (from 1) of the side being drawn; the current one.
Module* ContextModule(PlanSideContext& c, int32_t i);
Module& CurrentModule(PlanSideContext& c);

// A convex corner or an end offset at one of the side's ends: the model is
// no longer one the front-face view can draw. A model not yet made is made
// here, as its first edge would make it.
void ClearModelSimpleFlag(PlanSideContext& c);

// The height of sill N; 0 for no sill.
double SillHeightOf(int32_t sill);
// The thickness of the wall of brick base N: the outer leaf, the cavity and
// the inner leaf when the inner leaf has a width, else the outer leaf; 0 for
// no brick base.
double BrickWallThickness(int32_t brick);

}  // namespace kelvor
