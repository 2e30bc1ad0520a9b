/*
 * Builds a structure's walls and windows as 3D edges, one plan side after another. The structure
 * or single-window entry sets the direction, the height datum and the group counters in the shared
 * ModelBuild, then passes each side to DrawPlanSide. There a PlanSideContext carries the running
 * position, the junction width, the packer and the jamb extension from module to module, so
 * modules have to be handled in order. Frame lines come first, then the window's boxes, then the
 * raked head, and only then does the position move on. A shared failure flag stops the remaining
 * work.
 */
#include "drawing/walls/structure_walls.h"

#include <algorithm>

#include "drawing/walls/brick_base.h"
#include "drawing/walls/eaves_gutter.h"
#include "drawing/walls/opening_symbols.h"
#include "drawing/walls/side_ends.h"
#include "drawing/walls/wall_lines.h"
#include "drawing/walls/wall_runs.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "model/box_outlines.h"
#include "model/structure_lists.h"
#include "platform/memory_budget.h"
#include "ui/keyboard.h"

namespace kelvor {

WallBuilderHooks WallBuilders;

namespace {

// The brick and brick height a window stands on in window mode.
constexpr int16_t SingleWindowBrick = 1;

// A negative shape number marks a house wall, whose windows stand at positions of their own
// instead of following one another in frames.
bool IsHouseWall() { return CurrentStructure().ShapeNumber < 0; }

// Modules are counted from 1. One that can't be found is passed over, so a side with no modules
// counts as blank and never reaches the module loop.
bool AllModulesBlank(const PlanSide& side) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i); m && !m->Blank) return false;
  return true;
}

// The scratch box's share of the heap while the side is drawn.
struct ScratchCharge {
  // The charge is tried on construction and given back on destruction only if it was granted, so
  // each return from DrawPlanSide leaves the heap account balanced.
  bool Taken = ChargeBlock(WindowBoxBytes, 1);
  ~ScratchCharge() {
    if (Taken) ReleaseCharge(WindowBoxBytes);
  }
};

// The far end of the last module: the side's end deduction, end offset and
// pole deduction (its start values on a mirrored structure).
void SetSideEnd(PlanSideContext& c, const Module& m) {
  const Structure& s = CurrentStructure();
  const PlanSide& side = c.Side;
  if (c.WindowMode) {
    c.JunctionWidth = c.EndOffset = c.PoleDeduction = 0;
    c.ConvexEnd = true;
  } else if (!s.RightToLeft) {
    c.JunctionWidth = side.EndDeduction;
    c.EndOffset = side.EndEndOffset;
    c.PoleDeduction = side.EndNoPole ? 0 : side.EndPoleDeduction;
    // The far corner's angle is stored with the next side in the ring; a side's own Angle belongs
    // to its start corner. On a mirrored structure the two ends change places, so the side's own
    // angle is used there.
    c.ConvexEnd = RingNext(CurrentStructure().PlanSides, side).Angle < 180;
  } else {
    c.JunctionWidth = side.StartDeduction;
    c.EndOffset = side.StartEndOffset;
    c.PoleDeduction = side.StartNoPole ? 0 : side.StartPoleDeduction;
    c.ConvexEnd = side.Angle < 180;
  }
  if (c.ConvexEnd || !RealClose(c.EndOffset, 0)) ClearModelSimpleFlag(c);
  // A pole deduction lengthens the end at a convex corner and shortens it at any other. With a
  // deduction of 50 and a pole deduction of 20, the width becomes 70 or 30.
  if (s.FrameOffset) c.JunctionWidth += c.ConvexEnd ? c.PoleDeduction : -c.PoleDeduction;
  c.PackerRunSize = c.WindowMode ? 0 : m.PackerSize;
  // GetEndMitreAngle also fills in the neighbour's height and brick, so it must run before the
  // comparison on the next line. The jamb is carried down by the sill height only when the
  // brickwork round the corner is higher than the current run.
  c.SillEndAngle = GetEndMitreAngle(c, false, c.NeighbourHeight, c.NeighbourBrick);
  c.JambExtension = c.NeighbourHeight > c.WallRunHeight ? c.SillHeight : 0;
}

// The junction to the next module.
void SetJunction(PlanSideContext& c, const Module& m, const Module& next) {
  c.JunctionWidth = m.JunctionAllowance;
  c.EndOffset = 0;
  // The packer breaks the jamb only where its kind changes; when the next module continues the
  // same kind, the size is 0 and the jamb stops at the frame head.
  c.PackerRunSize = next.Packer == c.PackerRunKind ? 0 : m.PackerSize;
  // The junction width is already set for the post, and a post is drawn only when both of its
  // sizes are given.
  if (c.DrawBack && m.JunctionPostSizes[0] != 0 && m.JunctionPostSizes[1] != 0) DrawJunctionPost(c);
  const int32_t nextHeight = c.WindowMode ? 0 : next.Height;
  const int16_t nextSill = next.Window.SillNumber;
  // Higher brickwork next door hides the end of this sill, so the jamb runs down through it. At
  // equal or lower brickwork, the same sill or none leaves the jamb at the frame, and a different
  // sill extends it only if it is the taller one.
  if (nextHeight > c.WallRunHeight)
    c.JambExtension = c.SillHeight;
  else if (nextSill == c.SillRunNumber || nextSill == 0)
    c.JambExtension = 0;
  else
    c.JambExtension = SillHeightOf(nextSill) > c.SillHeight ? c.SillHeight : 0;
}

// A jamb line of the module at X, from its head (less the packer over it)
// down through the jamb extension.
void AddJambLine(PlanSideContext& c, const WindowSpec& w, double x, int32_t headDrop) {
  // Y grows downward from the window's head, so a packer above it has a negative Y. On a raked
  // window the jamb starts lower by the drop at that end: a drop of 300 with a packer of 20 starts
  // at 280.
  const double top = w.Raked ? headDrop - c.PackerRunSize : -c.PackerRunSize;
  AddModuleLine(c, false, false, 0, false, x, top, x, w.Height + c.JambExtension, 0, 0);
}

// Step 1 of a module: its frame, sill and junction lines.
void DrawModuleFrame(PlanSideContext& c, Module& m) {
  const WindowSpec& w = m.Window;
  if (c.ModuleIndex == 1) StartPlanSide(c);
  if (c.WindowMode)
    AddModuleToWallRun(c, SingleWindowBrick, 0, w.SillNumber, w.Width);
  else
    AddModuleToWallRun(c, m.FirstSetupNumber, m.Height, m.Blank ? 0 : w.SillNumber, w.Width);
  if (c.WindowMode || m.Blank)
    AddModuleToPackerRun(c, 0, 0, w.Width);
  else
    AddModuleToPackerRun(c, m.Packer, m.PackerSize, w.Width);
  // This is the Y of the window's head. With a datum of 2100, a window of 1200, a sill of 30 and
  // brickwork of 600 it is 270, so the brickwork ends exactly on the datum.
  c.ModuleBase = ModelBuild.HeightDatum - w.Height - c.SillHeight - (c.WindowMode ? 0 : m.Height);
  // The left jamb is drawn before the next junction is worked out, because it still needs the
  // packer size and jamb extension left by the previous junction or the side's start. The right
  // jamb below uses the new values.
  AddJambLine(c, w, 0, w.HeadDropLeft);
  const Module* next = ContextModule(c, c.ModuleIndex + 1);
  if (c.ModuleIndex == c.ModuleCount || !next)
    SetSideEnd(c, m);
  else
    SetJunction(c, m, *next);
  AddJambLine(c, w, w.Width, w.HeadDropRight);
}

// Step 2 of a module: its window's boxes.
void DrawModuleWindow(PlanSideContext& c, Module& m) {
  const WindowSpec& w = m.Window;
  const bool settings13 = c.Settings[13] != 0;
  c.LowestBoxBottom = NoLowestBoxBottom;
  // Since Y grows downward, the lowest bottom is the largest value. Without this setting the
  // marker stays in place.
  if (settings13)
    for (const WindowBox& box : m.Boxes.Nodes) c.LowestBoxBottom = std::max(c.LowestBoxBottom, box.BottomY);
  const bool ownFaces = c.WindowMode || !c.HouseWall;
  ClipLineList none;
  if (!c.WindowMode && c.HouseWall) {
    // The window stands at its own place in the house wall, in an opening.
    c.ModuleX = m.Links[HousePositionLink];
    // A window in a house wall has no junction, and its position and height come from its links,
    // replacing the running values. The scratch outline is reset so that the opening is a plain
    // rectangle of the window's size.
    c.JunctionWidth = 0;
    c.ModuleBase = ModelBuild.HeightDatum - m.Links[HouseHeightLink] - w.Height;
    WindowBox& opening = c.ScratchBox;
    opening.Work = WorkingOutline{};
    opening.Work.RightX = w.Width;
    opening.Work.BottomY = w.Height;
    opening.Raked = 0;
    DrawSplayedOpening(c, false, false, opening, none, 0, 0, 0, 0, 0);
  }
  for (const WindowBox& stored : m.Boxes.Nodes) {
    if (c.Failed) return;
    // The working outlines are worked on a copy: the design is left as it is.
    WindowBox box = stored;
    CalcBoxInnerSize(box);
    if (c.Settings[6]) AddBoxEdgeLine(c, box.RightX, box.BottomY, box.RightX, box.Raked ? box.HeadYRight : box.TopY);
    if (c.Settings[9]) AddBoxEdgeLine(c, box.RightX, box.BottomY, box.LeftX, box.BottomY);
    // A raked box whose level part is on another side than its window's only sounds a warning; it
    // is still drawn.
    if (box.Raked && (box.FlatLeft != w.FlatLeft || box.FlatRight != w.FlatRight)) ErrorBeep();
    if (!box.Internal) {
      if (c.Toggles[3]) DrawOpeningSymbol(c, box);
      // The clip list and both flags are cleared for each box, or the bars of the previous box
      // would be drawn again in this one.
      FreeClipList(c.ClipList);
      c.ClipFlagA = c.ClipFlagB = false;
      if (c.Toggles[5]) ClipLinesToBoxes(box, c.ClipFlagA, c.ClipFlagB, c.ClipList);
      const bool paneLeftOut = box.GlassChoice == 1;
      if (c.Toggles[11]) {
        DrawSplayedOpening(c, false, true, box, none, 0, 0, 0, 0, 0);
        // Only a window with faces of its own can leave out its front pane or gain a back one. In
        // a house wall the front pane is drawn regardless.
        if (c.Toggles[12] && ownFaces)
          DrawBoxOpening(c, box, c.ClipFlagA || !paneLeftOut, c.ClipFlagB);
        else
          DrawBoxOpening(c, box, true, false);
      } else {
        const bool newFace = ownFaces && c.Toggles[12] && !c.ClipFlagA && paneLeftOut;
        DrawSplayedOpening(c, false, newFace, box, c.ClipList, 0, 0, 0, 0, 0);
      }
    }
    // The sash size replaces the outline in the copy, so this follows the frame opening. An
    // internal box skipped the block above and therefore gets its opening symbol here.
    if (box.OpenerCode > 0) {
      CalcBoxSashSize(box);
      DrawSplayedOpening(c, false, false, box, none, 0, 0, 0, 0, 0);
      if (box.Internal && c.Toggles[3]) DrawOpeningSymbol(c, box);
    }
  }
}

// A raked window hands its head on to the next module.
void CarryRakedHead(PlanSideContext& c, const WindowSpec& w) {
  // The scratch box gathers the rake across modules, so this runs before ModuleX moves on. A level
  // part on the left is measured from the side's start. One on the right grows with each later
  // raked module: 300, then a module of 900 with a junction of 60, gives 1260.
  if (!w.Raked) return;
  WindowBox& box = c.ScratchBox;
  box.Work.HeadYRight = w.HeadDropRight + c.ModuleBase;
  if (w.FlatLeft) {
    box.FlatLeft = 1;
    box.Work.RakeWidth = w.RakeWidth + c.ModuleX;
  } else if (w.FlatRight) {
    box.FlatRight = 1;
    box.Work.RakeWidth = w.RakeWidth;
  } else if (box.FlatRight) {
    box.Work.RakeWidth += w.Width + c.JunctionWidth;
  }
}

}  // namespace

bool AnyWindowInStructure() {
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (!AllModulesBlank(side)) return true;
  return false;
}

void TestBaseLevels(PlanSideContext& c) {
  // Both flags are cleared first, so a side without modules counts as flush on neither face.
  // Without frame offset, a base depth of 200 and a frame depth of 70 set flag B for a wall of
  // 270.
  c.BaseFlagA = c.BaseFlagB = false;
  const Module* first = ContextModule(c, 1);
  if (c.Side.ModuleCount <= 0 || !first) return;
  const Structure& s = CurrentStructure();
  const double wall = BrickWallThickness(first->FirstSetupNumber);
  if (s.FrameOffset) {
    c.BaseFlagA = RealEqual(s.BaseDepth, s.FrameDepth);
    c.BaseFlagB = RealEqual(s.BaseDepth, wall);
  } else {
    c.BaseFlagA = RealEqual(s.BaseDepth, 0);
    c.BaseFlagB = RealEqual(s.BaseDepth + s.FrameDepth, wall);
  }
}

void DrawPlanSide(PlanSide& side, const DrawingToggles& toggles, const WindowDrawingSettings& settings,
                  uint16_t wallGroup, double backDepth, Model3DPtr& model, bool& failed) {
  if (failed) return;
  PlanSideContext c(side, model, failed);
  c.Toggles = toggles;
  c.Settings = settings;
  c.WallGroup = wallGroup;
  c.BackDepth = backDepth;
  c.WindowMode = IsWindowMode(StructureTable.DesignMode);
  c.HouseWall = IsHouseWall();
  c.ModuleCount = side.ModuleCount;
  if (platform::LargestHeapBlock() <= PlanSideLeastBlock) {
    failed = true;
    return;
  }
  TestBaseLevels(c);
  const Structure& s = CurrentStructure();
  // The base is drawn before the scratch charge and only when at least one of its faces is out of
  // line with the frames.
  if (c.Toggles[13] && !c.WindowMode && !(c.BaseFlagA && c.BaseFlagB) && !c.HouseWall) {
    c.Settings[21] = c.Settings[22] = !c.Toggles[4];
    int16_t labels = 0;
    DrawBaseSide(side, 0, s.BaseDepth, labels, model, failed, false, false, !c.BaseFlagA, !c.BaseFlagB,
                              false, c.Settings);
  }
  ScratchCharge scratch;
  if (!scratch.Taken) {
    failed = true;
    FreeModel3D(model);
    return;
  }
  c.DrawBack = c.Toggles[11] && c.Toggles[12] && (c.WindowMode || !c.HouseWall);
  // The mark is taken after the base has been added and before the modules, and box lines pass it
  // on as their bound.
  c.EdgeMark = ModelEdgeHead(model.get());
  const Module* first = ContextModule(c, 1);
  if (c.WindowMode) {
    // Centres the first window on the length: a start X of 2000 and a width of 800 give 600. A
    // missing module counts as width 0.
    ModelBuild.SideOriginX = (side.Start.X - (first ? first->Window.Width : 0)) / 2;
    ModelBuild.SideOriginZ = side.End.Y;
  } else {
    const Point3D& origin = s.RightToLeft ? side.End : side.Start;
    ModelBuild.SideOriginX = origin.X;
    ModelBuild.SideOriginZ = origin.Y;
  }
  c.AllBlank = AllModulesBlank(side);
  if (c.AllBlank) {
    DrawBlankSide(c);
  } else {
    // One group is set aside for the side's outer face and, with draw back, the next one for its
    // inner face. AddSideLine counts on this pair, and later groups are numbered after it.
    ++ModelBuild.GroupBase;
    if (c.DrawBack) ++ModelBuild.GroupIndex;
    for (int32_t i = 1; i <= c.ModuleCount && !failed; ++i) {
      Module* m = ContextModule(c, i);
      if (!m) continue;
      c.ModuleIndex = i;
      if (c.WindowMode || !c.HouseWall) DrawModuleFrame(c, *m);
      if (c.Toggles[2] && !m->Blank) DrawModuleWindow(c, *m);
      CarryRakedHead(c, m->Window);
      c.ModuleX += m->Window.Width + c.JunctionWidth;
    }
    if (!failed) EndPlanSide(c);
  }
  FreeClipList(c.ClipList);
}

void DrawStructure(DrawingToggles toggles, WindowDrawingSettings settings, Model3DPtr& model, bool& failed) {
  Structure& s = CurrentStructure();
  const bool roof = s.RoofSystemChoice >= 1;
  // Only the first structure starts a new model and resets the group count; later ones go on
  // numbering from where the last one stopped.
  if (StructureTable.CurrentSlot == 1) {
    FreeModel3D(model);
    if (!NewModel3D(model)) failed = true;
    ModelBuild.GroupBase = 0;
  }
  if (!toggles[2]) toggles[4] = 0;
  if (AnyWindowInStructure()) ++ModelBuild.GroupBase;
  // Kept before the sides raise the count, so that they share one wall group.
  const uint16_t wallGroup = ModelBuild.GroupBase;
  ModelBuild.GroupIndex = 0;
  for (PlanSide& side : s.PlanSides.Nodes) {
    if (failed) break;
    ModelBuild.SideCos = CosDeg(side.Direction);
    ModelBuild.SideSin = SinDeg(side.Direction);
    ModelBuild.HeightDatum = side.Raked ? s.RoofBaseHeight : s.BaseHeight;
    DrawPlanSide(side, toggles, settings, wallGroup, -s.FrameDepth, model, failed);
    if (roof) DrawEavesGutter(side, toggles, settings, model, failed);
    // Folds the groups used by this side into the base, so the next side can't reuse their
    // numbers.
    ModelBuild.GroupBase = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
    ModelBuild.GroupIndex = 0;
  }
  if (roof && !failed && WallBuilders.DrawRoof) {
    ModelBuild.HeightDatum = s.BaseHeight;
    WallBuilders.DrawRoof(0, toggles, settings, false, model, failed);
  }
  // This also discards structures added to the same model by earlier calls.
  if (failed) FreeModel3D(model);
}

void DrawSingleWindow(PlanSide& side, DrawingToggles toggles, WindowDrawingSettings settings, Model3DPtr& model,
                      bool& failed) {
  FreeModel3D(model);
  if (!NewModel3D(model)) failed = true;
  if (!toggles[2]) toggles[4] = 0;
  ModelBuild.GroupBase = ModelBuild.GroupIndex = 0;
  ModelBuild.SideCos = 1;
  ModelBuild.SideSin = 0;
  ModelBuild.HeightDatum = 0;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i))
      ModelBuild.HeightDatum = std::max(ModelBuild.HeightDatum, m->Window.Height + SillHeightOf(m->Window.SillNumber));
  // The wall group of 0 suppresses the extra wall lines along the bottom of outlined openings.
  DrawPlanSide(side, toggles, settings, 0, -SingleWindowDepth, model, failed);
  ModelBuild.GroupBase = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  ModelBuild.GroupIndex = 0;
}

}  // namespace kelvor
