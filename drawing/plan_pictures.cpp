#include "drawing/plan_pictures.h"

#include <cmath>
#include <vector>

#include "drawing/display_list.h"
#include "drawing/drawing_values.h"
#include "drawing/hidden_lines.h"
#include "drawing/kept_view.h"
#include "drawing/model_3d.h"
#include "drawing/picture_labels.h"
#include "drawing/view_options.h"
#include "drawing/walls/structure_walls.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_views.h"
#include "editors/views/view_fitting.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/polygon_offsets.h"
#include "model/structure_lists.h"
#include "platform/graphics.h"
#include "shell/session_vars.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// Outline flags of the base picture: thick lines, only the sides at the
// reference height; its labels: a dimension line on every side and the
// corners that are not square.
constexpr uint16_t BaseOutlineFlags = OutlineThick | OutlineFlaggedSides;
constexpr uint16_t BaseLabelFlags = LabelDimensionLines | LabelOddAngles;
constexpr uint16_t UnitLabelFlags = LabelDimensionLines | LabelAllAngles;
constexpr int FirstUnitSides = 3;
constexpr int MostUnitSides = 6;

struct PictureDrawing {
  PictureDrawing() {
    HideMouse(HideDrawing);
    platform::SetColour(0);
  }
  ~PictureDrawing() {
    SetNormalText();
    ShowMouse(HideDrawing);
  }
};

// A side's modules in the order the base runs along it: from the last
// backwards when the sides are numbered right to left.
std::vector<Module*> BaseModuleOrder(PlanSide& side, bool rightToLeft) {
  std::vector<Module*> modules;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (Module* m = SideModule(side, rightToLeft ? side.ModuleCount + 1 - i : i)) modules.push_back(m);
  return modules;
}

// One run of the base outline at one height along a plan side.
struct BasePiece {
  std::size_t Side = 0;  // the plan side's place in the plan outline, from 0
  bool First = false;    // the first piece of its plan side
  bool Single = false;   // the only piece of its plan side
  double Start = 0;
  double End = 0;
  double Height = 0;
};

bool SameHeight(double a, double b) { return RealEqual(a, b); }

// The pieces: a new one at each plan side, and where the height changes
// from or to the reference height; a piece higher than the next one takes
// the junction allowance of the module where the height changes.
std::vector<BasePiece> BasePieces(Structure& st, double reference) {
  std::vector<BasePiece> pieces;
  std::size_t index = 0;
  for (PlanSide& side : st.PlanSides.Nodes) {
    const std::vector<Module*> modules = BaseModuleOrder(side, st.RightToLeft != 0);
    const std::size_t firstPiece = pieces.size();
    BasePiece piece;
    piece.Side = index;
    piece.First = true;
    piece.Height = modules.empty() ? 0 : modules.front()->Height;
    double running = side.StartDeduction;
    for (const Module* m : modules) {
      const double height = m->Height;
      if (!SameHeight(height, piece.Height) && (SameHeight(height, reference) || SameHeight(piece.Height, reference))) {
        piece.End = running + (piece.Height > height ? m->JunctionAllowance : 0);
        pieces.push_back(piece);
        piece.First = false;
        piece.Start = piece.End;
        piece.Height = height;
      }
      running += m->Window.Width + m->JunctionAllowance;
    }
    piece.End = running + side.EndDeduction;
    pieces.push_back(piece);
    if (pieces.size() == firstPiece + 1) pieces.back().Single = true;
    ++index;
  }
  return pieces;
}

// The base outline at the frames' line: one side per piece.
void MakeBaseShape(Structure& st, const std::vector<BasePiece>& pieces, double reference, PolygonShape& shape,
                   bool& failed) {
  NewShape(shape, static_cast<int32_t>(pieces.size()), failed);
  if (failed) return;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const BasePiece& p = pieces[i];
    ShapeSide& side = shape.Sides[i];
    if (p.Side < st.PlanShape.Sides.size()) side = st.PlanShape.Sides[p.Side];
    if (!p.First) side.Angle = 180;
    side.Length = p.End - p.Start;
    const bool atReference = SameHeight(p.Height, reference);
    side.SideFlag = atReference ? 1 : 0;
    side.Offset[0] = p.Single && !atReference ? 0 : -st.BaseDepth;
  }
}

}  // namespace

void DrawPlanPicture(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags, double aspect) {
  Structure& st = CurrentStructure();
  PictureDrawing drawing;
  MapPlanToView(left, top, right, bottom, aspect);
  MapModulePoints();
  DrawPlanView(flags, aspect);
  platform::SetColour(0);
  // The labels work on a copy, so that the structure's own levels stay as
  // they are for the next picture.
  PolygonShape shape;
  bool failed = false;
  CopyShape(shape, st.PlanShape, failed);
  if (failed) return;
  std::size_t i = 0;
  for (auto it = st.PlanSides.Nodes.begin(); it != st.PlanSides.Nodes.end() && i < shape.Sides.size(); ++it, ++i) {
    auto next = std::next(it);
    if (next == st.PlanSides.Nodes.end()) next = st.PlanSides.Nodes.begin();
    if ((it->Angle < 180) != (next->Angle < 180)) shape.Sides[i].DimensionLevel = -shape.Sides[i].DimensionLevel;
  }
  ShapeDimensions(shape, flags, MirroredShapeDirection(StructureTable.PlanStartAngle), aspect);
}

void DrawBasePicture(double referenceHeight, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect,
                     bool& failed) {
  // The base's depth in front of the frames, as every drawing takes it.
  RefreshDrawingValues();
  Structure& st = CurrentStructure();
  const std::vector<BasePiece> pieces = BasePieces(st, referenceHeight);
  PolygonShape shape, face;
  MakeBaseShape(st, pieces, referenceHeight, shape, failed);
  if (failed) return;
  CalcShapePoints(shape, StructureTable.PlanStartAngle);
  bool tooFew = false;
  OffsetShape(face, shape, 1, StructureTable.PlanStartAngle, tooFew, failed);
  if (tooFew || failed) return;
  PictureDrawing drawing;
  MapShapeToRect(face, left, top, right, bottom, aspect);
  DrawShapeOutline(face, BaseOutlineFlags);
  ShapeDimensions(face, BaseLabelFlags, MirroredShapeDirection(StructureTable.PlanStartAngle), aspect);
}

void DrawModulePicture(PlanSide& side, int32_t left, int32_t top, int32_t right, int32_t bottom, int scale,
                       double aspect) {
  PictureDrawing drawing;
  int32_t width = 0, height = 0;
  GetElevationExtent(width, height);
  PlanSide& elevation = Elevation.Side;
  LayoutSideElevation(elevation, side, width, height, left, top, right, bottom, aspect);
  platform::SetColour(0);
  DrawSideWindows(elevation, false, true, scale);
}

void DrawUnitShapePicture(const PartsListEntry& entry, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          double aspect, bool& failed) {
  const int n = entry.ShapeCode;
  if (n < FirstUnitSides || n > MostUnitSides) {
    failed = true;
    return;
  }
  PolygonShape shape;
  NewShape(shape, n, failed);
  if (failed) return;
  for (int i = 0; i < n; ++i) {
    shape.Sides[static_cast<std::size_t>(i)].Length = entry.Glass.Sides[static_cast<std::size_t>(i)];
    shape.Sides[static_cast<std::size_t>(i)].Angle = entry.Glass.Angles[static_cast<std::size_t>(i)];
  }
  const double start = entry.Glass.Dimension;
  CalcShapePoints(shape, start);
  PictureDrawing drawing;
  MapShapeToRect(shape, left, top, right, bottom, aspect);
  DrawShapeOutline(shape, 0);
  ShapeDimensions(shape, UnitLabelFlags, MirroredShapeDirection(start), aspect);
}

void Draw3DPicture(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Structure& st = CurrentStructure();
  // The picture has a view of its own.
  const KeptView kept;
  const bool concave = PlanIsConcave();
  RefreshDrawingValues();
  const DrawingToggles toggles = SessionVars.Settings.DrawingToggles;
  Model3DPtr model;
  DisplayListPtr list;
  bool failed = false;
  if (StructureTable.CurrentSlot != 1 && !NewModel3D(model)) failed = true;
  if (!failed) DrawStructure(toggles, SetupDrawingSettings(), model, failed);
  if (!failed && model) {
    TransformMatrix turn, eye;
    if (st.ShapeOneFlag)
      EulerMatrix(turn, 0, 45, 0);
    else
      EulerMatrix(turn, 15, 0, 0);
    ResetViewEye();
    BuildViewMatrix(HiddenLine.ViewEye, eye);
    MultiplyMatrix(HiddenLine.ViewMatrix, turn, eye);
    ProjectModel(model.get(), toggles[ToggleParallel] != 0);
    bool cancelled = false;
    HiddenLineView(model.get(), list, toggles, concave, failed, cancelled);
    FreeModel3D(model);
    if (!failed && !cancelled && list && list->Spilled) ReloadDisplayList(list, failed);
    if (!failed && !cancelled && list && !list->Spilled) {
      // The lines are drawn with their vertical distances divided by the
      // screen's aspect: fitted into the rectangle stretched by it.
      const double aspect = Screen.PixelScale;
      FitDisplayList(list.get(), left, static_cast<int32_t>(std::ceil(top * aspect)), right,
                     static_cast<int32_t>(std::floor(bottom * aspect)));
      PictureDrawing drawing;
      DrawDisplayListLines(*list, 1);
    }
  }
  FreeModel3D(model);
  FreeDisplayList(list);
}

}  // namespace kelvor
