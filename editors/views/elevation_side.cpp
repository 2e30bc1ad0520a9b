/*
 * Fills, draws and hit-tests the elevation side, the plan side shared through Elevation. A module
 * is copied only into a place whose boxes already have extents, because these fix the size and
 * position of the copy. Drawing and erasing go through the same call, with the box list passed as
 * the new or the old design, and the marks follow in the matching colour. The hit tests and the
 * house outline read pixel values stored on the elevation side, so they follow whatever layout it
 * holds.
 */
#include "editors/views/elevation_side.h"

#include <algorithm>
#include <array>
#include <memory>

#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_hits.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/pick_lists.h"
#include "model/box_outlines.h"
#include "model/box_resize.h"
#include "model/module_allowances.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "model/side_queries.h"
#include "platform/graphics.h"
#include "setupdata/setup_tables.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// A module's window counts as under the pointer this far outside its
// extents, across and up or down.
constexpr int32_t ModuleReachX = 3;
constexpr int32_t ModuleReachY = 2;
// What one segment of the house outline takes: four six-byte reals.
constexpr int64_t HouseSegmentBytes = 24;

// A module standing on a brick base shows its base as a frame under the
// window.
bool HasBrickBase(const Module& m) { return m.FirstSetupNumber > 0; }

bool HasExtents(const Module& m) { return !m.Boxes.Nodes.empty(); }

// The four values are zeroed first, so they are defined whatever the box list holds.
void ModuleExtents(const Module& m, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  left = top = right = bottom = 0;
  GetBoxExtents(m.Boxes, left, top, right, bottom);
}

// Lines and text take the drawing colour while a filled bar takes the fill style, so both are set
// together; otherwise the packer could be filled in a colour unlike the frame's.
void SetMarkColour(int colour) {
  platform::SetColour(colour);
  platform::SetFillStyle(platform::FillStyle::Solid, colour);
}

// "NS" (no sash) in the scaled text, centred in the module's extents.
void DrawNoWindowMark(const Module& m) {
  if (!HasExtents(m)) return;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ModuleExtents(m, left, top, right, bottom);
  // The style is kept so that the scaled, centred text set below does not carry over into later
  // screen text. The mark uses whatever colour is current, which the caller must have set.
  const TextStyle style = Screen.CurrentTextStyle;
  SetScaledText();
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
  platform::OutTextXY((left + right) / 2, (top + bottom) / 2, "NS");
  SetScreenTextStyle(style);
}

// The limits themselves count: a left side at 100 accepts x = 97 but not 96.
bool PointerWithin(const ViewPointer& p, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return p.X >= left - ModuleReachX && p.X <= right + ModuleReachX && p.Y >= top - ModuleReachY &&
         p.Y <= bottom + ModuleReachY;
}

}  // namespace

std::string GetFinishName(int32_t finish) { return PickItemName(SetupTables.Names.Finishes, finish, ""); }
std::string GetFinishText(int32_t finish) { return PickItemText(SetupTables.Names.Finishes, finish, ""); }

void ScaleToPixels(double x1, double y1, double x2, double y2, int32_t& left, int32_t& top, int32_t& right,
                   int32_t& bottom) {
  left = ClampToLong(x1 * Screen.TextScreenWidth);
  top = ClampToLong(y1 * Screen.TextScreenHeight);
  right = ClampToLong(x2 * Screen.TextScreenWidth);
  bottom = ClampToLong(y2 * Screen.TextScreenHeight);
}

// The two maxima are taken separately and may come from different modules: windows of 300 by 100
// and 200 by 150 give 300 by 150.
void GetLargestWindowSize(int32_t& width, int32_t& height) {
  width = height = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      const Module* m = SideModule(side, i);
      if (!m || !HasExtents(*m)) continue;
      int32_t left = 0, top = 0, right = 0, bottom = 0;
      ModuleExtents(*m, left, top, right, bottom);
      width = std::max(width, right - left);
      height = std::max(height, bottom - top);
    }
}

// Assigning a fresh side drops all it held before; the count is then set to match the one module
// created.
void InitElevationSide() {
  Elevation.Side = PlanSide{};
  Elevation.Side.Modules[0] = std::make_unique<Module>();
  Elevation.Side.ModuleCount = 1;
}

void DrawSideWindows(PlanSide& side, bool onlyMarked, bool asNew, int scale) {
  const int colour = asNew ? Screen.Ink : Screen.Paper;
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    Module* m = SideModule(side, i);
    if (!m || (onlyMarked && !m->Mark)) continue;
    // DrawWindowDesign hides the mouse for itself, so the hiding for the marks starts after it.
    // The mark colour is also set after it, anew for each module.
    DrawWindowDesign(asNew ? nullptr : &m->Boxes, asNew ? &m->Boxes : nullptr, false, scale, m->Window);
    HideMouse(HideDrawing);
    SetMarkColour(colour);
    if (m->Blank) DrawNoWindowMark(*m);
    const ScreenRect& frame = m->ScreenFrame;
    // The frame is drawn from 3 pixels below its top, so it must be higher than that: from 100 to
    // 103 nothing is drawn, from 100 to 104 the rectangle runs from 103 to 104.
    if (HasBrickBase(*m) && frame.Bottom - frame.Top > 3)
      platform::Rectangle(frame.Left, frame.Top + 3, frame.Right, frame.Bottom);
    const ScreenRect& packer = m->ScreenPacker;
    if (GetModulePackerSize(side, i) > 0) platform::Bar(packer.Left, packer.Top, packer.Right, packer.Bottom);
    ShowMouse(HideDrawing);
  }
  if (IsHouseMode(StructureTable.DesignMode)) DrawHouseOutline(side, asNew);
  // Ink is put back even after drawing in paper, so that later drawing does not come out in the
  // background colour.
  SetMarkColour(Screen.Ink);
}

void DrawHouseOutline(const PlanSide& side, bool asNew) {
  if (!IsHouseMode(StructureTable.DesignMode)) return;
  HideMouse(HideDrawing);
  platform::SetColour(asNew ? Screen.Ink : Screen.Paper);
  // Six points make five sides: the first corner is repeated at the end to close the outline.
  const std::array<platform::GraphicsPoint, 6> outline{{{side.HouseLeftX, side.HouseBottomY},
                                                        {side.HouseRightX, side.HouseBottomY},
                                                        {side.HouseRightX, side.HouseEavesY},
                                                        {side.HouseRidgeX, side.HouseRidgeY},
                                                        {side.HouseLeftX, side.HouseEavesY},
                                                        {side.HouseLeftX, side.HouseBottomY}}};
  platform::DrawPoly(outline);
  platform::SetColour(Screen.Ink);
  ShowMouse(HideDrawing);
}

void CopyModuleForElevation(PlanSide& source, int32_t m) {
  Module* from = SideModule(source, m);
  Module* to = SideModule(Elevation.Side, m);
  if (!from || !to || !HasExtents(*to)) return;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // The extents must be read before the boxes are replaced below, since they are the only record
  // of where this module is drawn.
  ModuleExtents(*to, left, top, right, bottom);
  to->Window = from->Window;
  to->Blank = from->Blank;
  to->FirstSetupNumber = from->FirstSetupNumber;
  to->Packer = from->Packer;
  to->Links = from->Links;
  // The glass is sized in millimetres, before the boxes go to the screen.
  BoxList boxes;
  // Working on a separate list leaves the source module's boxes in millimetres. The panels use the
  // descriptor already copied to the target, so that copy has to come first.
  CopyBoxList(boxes, from->Boxes);
  PrepareBoxPanels(boxes, to->Window);
  ResizeBoxList(boxes, boxes, left, top, right, bottom);
  to->Boxes = std::move(boxes);
}

void DrawElevationModule(int32_t m) {
  Module* module = SideModule(Elevation.Side, m);
  if (!module) return;
  // Scale 1 draws bars and marks at full size. No colour is set here, so the NS mark appears in
  // the current one.
  DrawWindowDesign(nullptr, &module->Boxes, false, 1, module->Window);
  if (module->Blank) DrawNoWindowMark(*module);
}

// Takes the module's design off the screen by drawing it in paper. When the copy is refused for
// lack of extents, the elevation module is still drawn with what it already holds.
void DrawCopiedModule(PlanSide& source, int32_t m) {
  CopyModuleForElevation(source, m);
  Module* module = SideModule(Elevation.Side, m);
  if (!module) return;
  DrawWindowDesign(&module->Boxes, nullptr, false, 1, module->Window);
  if (module->Blank) {
    SetMarkColour(Screen.Paper);
    DrawNoWindowMark(*module);
    SetMarkColour(Screen.Ink);
  }
}

// Each module's window and then its frame are tried before the next module, so the lowest number
// wins where the widened areas overlap. With one window ending at x = 100 and the next starting at
// 104, x = 102 is within reach of both and gives the first.
int32_t ModuleAtPointer() {
  const ViewPointer pointer = PointerInView();
  for (int32_t i = 1; i <= Elevation.Side.ModuleCount; ++i) {
    const Module* m = SideModule(Elevation.Side, i);
    if (!m) continue;
    if (HasExtents(*m)) {
      int32_t left = 0, top = 0, right = 0, bottom = 0;
      ModuleExtents(*m, left, top, right, bottom);
      if (PointerWithin(pointer, left, top, right, bottom)) return i;
    }
    if (IsPointerInModuleFrame(i)) return i;
  }
  return 0;
}

// The base is checked first, so the frame rectangle of a module without one is never consulted.
bool IsPointerInModuleFrame(int32_t m) {
  const Module* module = SideModule(Elevation.Side, m);
  if (!module || !HasBrickBase(*module)) return false;
  const ScreenRect& f = module->ScreenFrame;
  return PointerWithin(PointerInView(), f.Left, f.Top, f.Right, f.Bottom);
}

std::vector<Segment2D> Dim4InsideHouseOS() {
  PlanSide& side = Elevation.Side;
  const bool inside = IsInsideHouseSide(side);
  const int32_t count = inside ? 5 : 4;
  // The charge only tests that the memory could be had, 120 bytes for five segments or 96 for
  // four, and is given back at once because the vector holds its own storage.
  if (!ChargeBlock(HouseSegmentBytes, count)) FatalError("Out of Memory in Dim4InsideHouseOS", "", count);
  ReleaseCharge(HouseSegmentBytes * count);
  const double left = side.HouseLeftX, right = side.HouseRightX, bottom = side.HouseBottomY;
  const double eaves = side.HouseEavesY, ridgeX = side.HouseRidgeX, ridgeY = side.HouseRidgeY;
  std::vector<Segment2D> segments{{left, bottom, right, bottom}, {right, bottom, right, eaves},
                                  {right, eaves, ridgeX, ridgeY}};
  // Without this segment the roof line ends at the ridge point and the last wall starts at the
  // left eaves, so the four-sided outline closes only when those two points coincide.
  if (inside) segments.push_back({ridgeX, ridgeY, left, eaves});
  segments.push_back({left, eaves, left, bottom});
  return segments;
}

bool IsPointerInsideHouse() {
  const ViewPointer pointer = PointerInView();
  // The outline is built afresh on each call, so it follows the house values as they stand now.
  const std::vector<Segment2D> segments = Dim4InsideHouseOS();
  return PointInPolygon(pointer.X, pointer.Y, segments);
}

void DrawModuleArrow(int32_t m) {
  const Module* module = SideModule(Elevation.Side, m);
  if (!module) return;
  HideMouse(HideDrawing);
  // Direction 270 is straight down from the point, so the arrow lies below it and points up. Gap 0
  // puts the tip on the point itself; with a pixel scale of 1 and the point at y = 200, the shaft
  // ends at 210.
  DrawArrow(module->ScreenArrow.X, module->ScreenArrow.Y, 270, 0, 10, Screen.PixelScale);
  ShowMouse(HideDrawing);
}

// Works in place. CalcBoxGlassSize is given nothing but the box, so SetBoxSizes, which draws on
// the list and the descriptor, has to run before it. Boxes without a panel are left as they were.
void PrepareBoxPanels(BoxList& list, WindowSpec& descriptor) {
  for (WindowBox& box : list.Nodes) {
    if (!BoxHasPanel(box)) continue;
    SetBoxSizes(list, box, descriptor);
    CalcBoxGlassSize(box);
  }
}

// Each module is prepared with its own descriptor, and missing modules are passed over.
void PreparePanelsOfSide(PlanSide& side) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (Module* m = SideModule(side, i)) PrepareBoxPanels(m->Boxes, m->Window);
}

}  // namespace kelvor
