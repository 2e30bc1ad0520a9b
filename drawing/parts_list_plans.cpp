/*
 * Turns the roof or base of the current structure into a top view and prints it into a rectangle
 * of a page. The scale is fixed first, because the model builders, the label boxes and the
 * annotation all take it. The model is then projected and reduced to HiddenLine.MainDisplayList,
 * where label lines become texts before the dimensions are added. The steps share that global list
 * and report failure through one flag, which is checked before anything is printed.
 */
#include "drawing/parts_list_plans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "drawing/auto_dimensions.h"
#include "drawing/drawing_scale.h"
#include "drawing/drawing_values.h"
#include "drawing/hidden_lines.h"
#include "drawing/kept_view.h"
#include "drawing/model_3d.h"
#include "drawing/raster_output.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/stroked_text.h"
#include "drawing/tag_text_sizes.h"
#include "drawing/view_options.h"
#include "drawing/walls/brick_base.h"
#include "foundation/degree_maths.h"
#include "setupdata/fixed_blocks.h"
#include "shell/session_vars.h"

namespace kelvor {

namespace {

constexpr double TopViewDistance = -90000;

// Hidden lines, detail, the roof's detail and the base on; nothing else.
DrawingToggles PlanToggles() {
  DrawingToggles t{};
  for (int n : {0, 2, 6, 8}) t[static_cast<std::size_t>(n)] = 1;
  return t;
}

// The setup's drawing settings with every marked line dimensioned on its
// own (the chains only when the setup's switch 12 is off).
WindowDrawingSettings PlanSettings(int mode) {
  WindowDrawingSettings s = SetupDrawingSettings();
  // Entries in neither list keep the setup's value; entry 12 is in no list, so the setup decides
  // it in both modes.
  auto set = [&](std::initializer_list<int> on, std::initializer_list<int> off) {
    for (int n : on) s[static_cast<std::size_t>(n)] = 1;
    for (int n : off) s[static_cast<std::size_t>(n)] = 0;
  };
  if (mode == PlanOfBase)
    set({0, 5, 15, 19, 22}, {1, 2, 3, 4, 16, 17, 18, 20, 21});
  else
    set({0, 5, 8}, {1, 2, 3, 4, 6, 7, 9, 10, 11});
  return s;
}

// The plan's width and height: over the roof segments' eave points, or the
// plan sides' ends for the base.
template <typename T, typename P>
void PlanExtent(const LinkedList<T>& ring, P first, P second, double& width, double& height) {
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (const T& r : ring.Nodes)
    for (const Point3D& p : {r.*first, r.*second}) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
  // With no nodes the limits are still infinite, so the extent is set to 0 instead of their
  // difference.
  width = ring.Nodes.empty() ? 0 : maxX - minX;
  height = ring.Nodes.empty() ? 0 : maxY - minY;
}

// A quarter turn of the whole drawing, its extent with it.
void TurnQuarter(DisplayList& list) {
  for (DisplayListEntity& e : list.Entities) {
    // Takes (x, y) to (y, -x), so (10, 3) becomes (3, -10).
    e.X1 = std::exchange(e.Y1, -e.X1);
    e.X2 = std::exchange(e.Y2, -e.X2);
  }
  // The old X limits are saved before they are overwritten, and negation swaps them: X from 10 to
  // 50 becomes Y from -50 to -10.
  const int32_t minX = list.MinX, maxX = list.MaxX;
  list.MinX = list.MinY;
  list.MaxX = list.MaxY;
  list.MinY = -maxX;
  list.MaxY = -minX;
}

}  // namespace

int16_t FitPlanScale(int mode, double left, double top, double right, double bottom, bool& empty) {
  const Structure& st = CurrentStructure();
  double width = 0, height = 0;
  if (mode == PlanOfBase)
    PlanExtent(st.PlanSides, &PlanSide::Start, &PlanSide::End, width, height);
  else
    PlanExtent(st.RoofSegments, &RoofSegment::EaveStart, &RoofSegment::EaveEnd, width, height);
  empty = !(width > 0 || height > 0);
  if (empty) return 0;
  bool& standard = FixedBlocks.Misc.SnapPlot.FlagsB[1];
  // The flag is off for this one call and then put back, so other drawings find it unchanged.
  const bool kept = standard;
  standard = false;
  const double s = ChooseDrawingScale(width, height, right - left, bottom - top, true);
  standard = kept;
  // Kept within 1 to 32767, so that the scale is never 0 and fits the 16-bit result.
  return static_cast<int16_t>(std::clamp<double>(RoundEps(s), 1, INT16_MAX));
}

std::string PlanLabelText(int32_t n, bool vertical) { return vertical ? std::to_string(n) : PositionLetters(n); }

void NumberPlanParts(DisplayList& list, int16_t scale) {
  const double width = TagCharWidth() * scale, height = TagCharHeight() * scale;
  for (DisplayListEntity& e : list.Entities) {
    if (e.Pen <= 2 || !e.Text.empty()) continue;
    const int32_t n = e.Pen - 2;
    e.SecondStyle = false;
    const bool vertical = std::abs(static_cast<double>(e.X1) - e.X2) <= 0.5;
    e.Text = PlanLabelText(n, vertical);
    double x = e.X1;
    // An upright label keeps its Y ends. Any other gets a new box: a line from X 0 to 1000 at Y
    // 200, with two characters of 100 by 150, gives X 400 to 600 and Y 125 to 275.
    if (!vertical) {
      x = (static_cast<double>(e.X1) + e.X2) / 2;
      const double y = e.Y1;
      e.Y1 = RoundEps(y - height / 2);
      e.Y2 = RoundEps(y + height / 2);
    }
    const double w = static_cast<double>(e.Text.size()) * width;
    e.X1 = RoundEps(x - w / 2);
    e.X2 = RoundEps(x + w / 2);
    // Pen 1 also keeps a second pass from converting the label again.
    e.Pen = 1;
  }
}

void BuildPartsListPlan(int mode, bool numbering, int16_t scale, bool& outOfMemory) {
  RefreshDrawingValues();
  const DrawingToggles toggles = PlanToggles();
  const WindowDrawingSettings settings = PlanSettings(mode);
  Model3DPtr model;
  outOfMemory = false;
  // Numbers left from an earlier drawing would make AddModelEdge create empty groups below the
  // first one used.
  ModelBuild.GroupBase = 0;
  ModelBuild.GroupIndex = 0;
  if (!NewModel3D(model)) outOfMemory = true;
  if (!outOfMemory) {
    if (mode == PlanOfBase)
      DrawBase(scale, model, outOfMemory, true, numbering, settings);
    else
      DrawRoof(scale, toggles, settings, numbering, model, outOfMemory);
  }
  // A builder that runs short frees the model itself, so a null model counts as failure too.
  if (outOfMemory || !model) {
    outOfMemory = true;
    FreeModel3D(model);
    return;
  }
  // Straight down from far above, in parallel.
  HiddenLine.ViewEye.X = 0;
  HiddenLine.ViewEye.Z = TopViewDistance;
  TransformMatrix eye, down;
  // Reads ViewEye, so the eye must be placed before this call.
  BuildViewMatrix(HiddenLine.ViewEye, eye);
  EulerMatrix(down, 90, 0, 0);
  MultiplyMatrix(HiddenLine.ViewMatrix, down, eye);
  ProjectModel(model.get(), true);
  // Draw3DPicture keeps failure and cancellation apart; here both results share one flag.
  HiddenLineView(model.get(), HiddenLine.MainDisplayList, toggles, true, outOfMemory, outOfMemory);
  FreeModel3D(model);
  DisplayListPtr& list = HiddenLine.MainDisplayList;
  // NumberPlanParts walks the entities in memory, so a spilled list is loaded back first.
  if (!outOfMemory && list && list->Spilled) ReloadDisplayList(list, outOfMemory);
  if (outOfMemory || !list) {
    outOfMemory = true;
    FreeDisplayList(list);
    return;
  }
  NumberPlanParts(*list, scale);
  AnnotateDrawing(scale, settings);
}

void PrintPlanDrawing(DisplayListPtr& list, const PageBuffer* page, double left, double top, double right,
                      double bottom, bool& failed) {
  if (!list) return;
  // Stroked before the turn, because TurnQuarter moves only end points and would leave the
  // characters of a text unturned.
  StrokeDisplayTexts(list);
  bool& rotate = SessionVars.Settings.RotatePlot;
  const bool kept = rotate;
  rotate = std::abs(static_cast<double>(list->MaxY) - list->MinY) >
           std::abs(static_cast<double>(list->MaxX) - list->MinX);
  if (rotate && !list->Spilled) TurnQuarter(*list);
  PrintDrawingRaster(list, left, top, right, bottom, ReportOptions.OuterLineStyle, 0, page, failed);
  rotate = kept;
}

void PartsListRoofPlan(const PageBuffer* page, double left, double top, double right, double bottom, int mode,
                       bool numbering, bool& outOfMemory) {
  // The plan has a view and a drawing of its own.
  const KeptView kept;
  bool empty = false;
  const int16_t scale = FitPlanScale(mode, left, top, right, bottom, empty);
  // The flag stands for more than memory: an empty plan sets it here, and a failed print sets it
  // below.
  outOfMemory = empty;
  if (!empty) BuildPartsListPlan(mode, numbering, scale, outOfMemory);
  DisplayListPtr& list = HiddenLine.MainDisplayList;
  if (!outOfMemory && list) {
    bool failed = false;
    PrintPlanDrawing(list, page, left, top, right, bottom, failed);
    if (failed) outOfMemory = true;
  }
}

}  // namespace kelvor
