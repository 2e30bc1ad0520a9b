/*
 * Opens and closes the 3D drawing of one plan side and draws its junction posts, blank sides and
 * wall panel. StartPlanSide sets the side's origin, the first module's position and the starting
 * state of the runs; EndPlanSide gives the runs their last calls, draws the wall as a panel or a
 * splayed opening and stores the side's 3D corners. In between, the context's ScratchBox carries
 * values from one to the other, so the pair depends on that order. In a right-to-left structure
 * the side's start and end data change places.
 */
#include "drawing/walls/side_ends.h"

#include <cmath>

#include "drawing/walls/wall_lines.h"
#include "drawing/walls/wall_runs.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

// The blocks of a dentil rail: 50 mm wide with 40 mm gaps, the first 20 mm
// from the rail's left end.
constexpr double DentilFirstBlock = 20;
constexpr double DentilBlockWidth = 50;
constexpr double DentilGap = 40;

PlanSide& PreviousSide(PlanSideContext& c) { return RingPrevious(CurrentStructure().PlanSides, c.Side); }
// A side's Angle belongs to the corner with the side before it, so the angle at its other end is
// read from the next side.
PlanSide& NextSide(PlanSideContext& c) { return RingNext(CurrentStructure().PlanSides, c.Side); }

bool Mirrored() { return CurrentStructure().RightToLeft != 0; }

// The roof segment of number N; nullptr for none.
const RoofSegment* SegmentNumbered(int32_t n) {
  double direction = 0;
  return n > 0 && n <= CurrentStructure().SegmentCount ? GetRoofThetap_p(n, direction) : nullptr;
}

// A proper roof facet: the segment's hip-end byte is clear.
bool IsRoofFacet(const RoofSegment& s) { return s.Active && !s.NotAFacet; }

// The rise of a pitched facet's roof over the frame depth, which lifts the
// wall's top at a frame-offset structure; 0 for none, a segment that is no
// roof facet and a vertical one.
double PitchRise(const RoofSegment* s, double depth) {
  if (!s || !IsRoofFacet(*s) || RealEqual(s->Pitch, 90)) return 0;
  return TanDeg(s->Pitch) * depth;
}

// The first module of the side; nullptr for a side without modules.
Module* FirstModule(PlanSideContext& c) { return ContextModule(c, 1); }

// The point of the side's frame at (x, y, 0), as a world point.
Point3D SidePoint(double x, double y) {
  return SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, x, y, 0);
}

void Line(PlanSideContext& c, double x1, double y1, double x2, double y2) {
  AddModuleLine(c, false, false, 0, false, x1, y1, x2, y2, 0, 0);
}

// The top line over the side's windows at Level, the gutter's line and the
// dentil rail under it.
void DrawTopLines(PlanSideContext& c, const WorkingOutline& w, double level) {
  const Structure& s = CurrentStructure();
  const double l = w.LeftX, r = w.RightX, top = w.TopY + level;
  Line(c, r, top, l, top);
  const auto& gutter = s.GutterSizes;
  if (c.Toggles[10] && gutter[GutterHeightSize] > 0 && gutter[GutterWidthSize] > 0 && IsEavesSide(c.Side)) {
    c.DrawBack = false;
    const double y = top - gutter[GutterOffsetSize];
    Line(c, r, y, l, y);
    // DrawBack is worked out anew here, not restored from a saved copy, so a different value set
    // by a caller does not survive the gutter line.
    c.DrawBack = c.Toggles[11] && c.Toggles[12] && (c.WindowMode || !c.HouseWall);
  }
  if (!s.DentilRail) return;
  const double bottom = top - s.DentilRailHeight;
  Line(c, r, bottom, l, bottom);
  if (!c.Toggles[5]) return;
  // Each pass draws a block's left line, steps on by the block width and draws its right line.
  // With l = 0 and r = 150 the lines fall at 20, 70 and 110, and the one at 160 is left out.
  for (double x = l + DentilFirstBlock; x < r; x += DentilGap) {
    Line(c, x, top, x, bottom);
    x += DentilBlockWidth;
    if (x < r) Line(c, x, top, x, bottom);
  }
}

// One edge of the blank wall between the corner points, world x and z at
// heights h1 and h2.
void BlankEdge(PlanSideContext& c, uint16_t group, uint8_t style, const Point3D& a, double h1, const Point3D& b,
               double h2) {
  // World y grows downwards, so a height goes in negated.
  AddModelEdge(group, 0, OutlinePen, true, style, a.X, -h1, a.Z, b.X, -h2, b.Z, false, nullptr, c.Model, c.Failed);
}

}  // namespace

void StartPlanSide(PlanSideContext& c) {
  const Structure& s = CurrentStructure();
  PlanSide& side = c.Side;
  double junction = 0, offset = 0, pole = 0;
  // A window drawn on its own keeps convex true and the deductions 0, so it too clears the model's
  // Simple flag below.
  bool convex = true;
  if (!c.WindowMode) {
    if (!Mirrored()) {
      junction = side.StartDeduction;
      offset = side.StartEndOffset;
      pole = side.StartNoPole ? 0 : side.StartPoleDeduction;
      convex = side.Angle < 180;
    } else {
      junction = side.EndDeduction;
      offset = side.EndEndOffset;
      pole = side.EndNoPole ? 0 : side.EndPoleDeduction;
      convex = NextSide(c).Angle < 180;
    }
  }
  if (convex || !RealClose(offset, 0)) ClearModelSimpleFlag(c);
  if (!c.WindowMode && s.FrameOffset) {
    const Point3D& from = Mirrored() ? side.End : side.Start;
    // The origin moves along the side by the pole deduction and junction by the opposite amount.
    // At a convex corner with junction 100 and pole 30 the origin goes to -30 and junction to 130,
    // so the first module is still 100 from the corner.
    junction += convex ? pole : -pole;
    const Point3D origin = SideToWorld(from.X, from.Y, convex ? -pole : pole, 0, s.FrameDepth);
    ModelBuild.SideOriginX = origin.X;
    ModelBuild.SideOriginZ = origin.Z;
  }
  c.ModuleX = junction;
  c.WallRunStartX = c.WallRunEndX = c.PerpendX = c.SillRunStartX = c.SillRunEndX = c.PackerRunStartX = 0;
  c.BondPhase = true;
  int32_t height = 0;
  int16_t brick = 0;
  // The side's own module is looked up by ModuleIndex, which must already name the first module.
  // The height and brick handed back open the wall run.
  c.SillStartAngle = GetEndMitreAngle(c, true, height, brick);
  c.WallRunHeight = height;
  c.WallRunBrick = brick;
  c.SillEndAngle = SquareSillAngle;
  const Module* first = FirstModule(c);
  const bool noPacker = c.WindowMode || c.AllBlank || !first;
  c.PackerRunKind = noPacker ? 0 : first->Packer;
  c.PackerRunSize = noPacker ? 0 : first->PackerSize;
  WindowBox& box = c.ScratchBox;
  box.Raked = side.Raked;
  box.FlatLeft = first ? first->Window.FlatLeft : 0;
  box.FlatRight = first ? first->Window.FlatRight : 0;
  c.SillRunNumber = 0;
  c.SillHeight = c.JambExtension = 0;
  const double hd = ModelBuild.HeightDatum;
  // With a height datum of 2400, a window 1200 high and a module height of 900, the window's top
  // lies at y = 300.
  if (first) c.ModuleBase = hd - first->Window.Height - (c.WindowMode ? 0 : first->Height);
  c.PackerRunY = c.ModuleBase;
  box.Work.HeadYLeft = box.Work.HeadYRight = 0;
  box.Work.RakeWidth = first ? first->Window.RakeWidth : 0;
  // RightX serves as storage here: EndPlanSide reads it back as the start offset, allowance
  // included, before it puts the panel's right end there. Code that runs in between must leave it
  // alone.
  box.Work.RightX = RealEqual(offset, 0) ? 0 : offset + s.EndOffsetAllowance;
  box.Work.LeftX = box.Work.TopY = 0;
  box.Work.BottomY = hd;
}

// Finds the module across a corner and the plan angle for the sill's cut there. Height and brick
// are handed back even when the angle is square; both are 0 without such a module, and a single
// window gets height 0 and brick 1.
int32_t GetEndMitreAngle(PlanSideContext& c, bool atStart, int32_t& height, int16_t& brick) {
  if (c.WindowMode) {
    height = 0;
    brick = 1;
    return SquareSillAngle;
  }
  const bool previous = atStart != Mirrored();
  PlanSide& across = previous ? PreviousSide(c) : NextSide(c);
  const double corner = previous ? c.Side.Angle : NextSide(c).Angle;
  // This works out equal to atStart in both drawing directions: the left end meets the last module
  // of the side across the corner, the right end the first.
  const bool lastOfAcross = previous != Mirrored();
  const Module* other = SideModule(across, lastOfAcross ? across.ModuleCount : 1);
  const Module* own = ContextModule(c, c.ModuleIndex);
  height = other ? other->Height : 0;
  brick = other ? other->FirstSetupNumber : 0;
  if (!own || !other || own->Blank || other->Blank) return SquareSillAngle;
  // A mitre needs the same sill at the same height on both sides of the corner; a corner of 90 is
  // then cut at 45.
  if (other->Window.SillNumber == own->Window.SillNumber && other->Height == own->Height) return RoundEps(corner / 2);
  return SquareSillAngle;
}

void AddBoxEdgeLine(PlanSideContext& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Module& m = CurrentModule(c);
  const int32_t sill = RoundEps(SillHeightOf(m.Window.SillNumber));
  if (c.LowestBoxBottom != NoLowestBoxBottom) {
    // Only ends exactly on the lowest box bottom move down by the sill's height. With that bottom
    // at 1200 and a sill of 75, a line from 0 to 1200 is drawn to 1275, while one ending at 1100
    // stays.
    if (y1 == c.LowestBoxBottom) y1 += sill;
    if (y2 == c.LowestBoxBottom) y2 += sill;
  }
  AddSideLine(c, HiddenPen, false, false, 1, false, x1 + c.ModuleX, y1 + c.ModuleBase, x2 + c.ModuleX,
              y2 + c.ModuleBase, 0, 0);
}

// Builds a post that stands against the wall's inner face and reaches into the room, centred on
// the current window's right edge, so ModuleX must still be that of the module.
void DrawJunctionPost(PlanSideContext& c) {
  const Structure& s = CurrentStructure();
  const Module& m = CurrentModule(c);
  const double centre = c.ModuleX + m.Window.Width;
  const double half = m.JunctionPostSizes[0] / 2, depth = m.JunctionPostSizes[1];
  const double d = c.BackDepth, room = d - depth;
  const double left = centre - half, right = centre + half;
  const double bottom = s.BaseHeight;
  // The top at the wall and at the room side: cut by the head angle, level
  // when the angle leaves no finite cut.
  const double angle = c.Side.HeadAngle;
  double wallTop = 0, roomTop = 0;
  if (std::fabs(angle) < 90 && !RealEqual(std::fabs(angle), 90)) {
    wallTop = s.FrameOffset ? 0 : TanDeg(angle) * d;
    // With a head angle of 0 and a depth of 80, wallTop is 0 and roomTop is 80 / tan 45 = 80: y
    // grows downwards, so the post's top slopes down into the room.
    roomTop = wallTop + depth / TanDeg((angle + 90) / 2);
  }
  auto edge = [&](uint16_t g, bool outline, double x1, double y1, double z1, double x2, double y2, double z2,
                  bool onWall) {
    // The upright edges at the wall's inner face pass the edge-list head kept from the start of
    // the side; the others pass the head of the moment, read afresh for each edge.
    const ModelEdge* bound = onWall ? c.EdgeMark : ModelEdgeHead(c.Model.get());
    AddSideEdge(g, 0, OutlinePen, outline, 0, x1, y1, z1, x2, y2, z2, false, bound, c.Model, c.Failed);
  };
  const uint16_t w = c.WallGroup;
  edge(w, false, left, bottom, d, right, bottom, d, false);
  edge(w, false, right, bottom, d, right, bottom, room, false);
  edge(w, false, right, bottom, room, left, bottom, room, false);
  edge(w, false, left, bottom, room, left, bottom, d, false);
  const uint16_t base = ModelBuild.GroupBase;
  edge(base, false, right, bottom, d, right, wallTop, d, true);
  edge(base, false, left, bottom, d, left, wallTop, d, true);
  auto face = [&] {
    // A new group number must be taken before the edges of each face, since the four that follow
    // share it and close one loop.
    ++ModelBuild.GroupIndex;
    return static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  };
  uint16_t g = face();  // on the wall's inner face
  edge(g, true, left, bottom, d, right, bottom, d, false);
  edge(g, true, right, bottom, d, right, wallTop, d, true);
  edge(g, true, right, wallTop, d, left, wallTop, d, false);
  edge(g, true, left, wallTop, d, left, bottom, d, true);
  g = face();  // the left side
  edge(g, true, left, bottom, d, left, bottom, room, false);
  edge(g, true, left, bottom, room, left, roomTop, room, false);
  edge(g, true, left, roomTop, room, left, wallTop, d, false);
  edge(g, true, left, wallTop, d, left, bottom, d, true);
  g = face();  // the room side
  edge(g, true, left, bottom, room, right, bottom, room, false);
  edge(g, true, right, bottom, room, right, roomTop, room, false);
  edge(g, true, right, roomTop, room, left, roomTop, room, false);
  edge(g, true, left, roomTop, room, left, bottom, room, false);
  g = face();  // the right side
  edge(g, true, right, bottom, d, right, bottom, room, false);
  edge(g, true, right, bottom, room, right, roomTop, room, false);
  edge(g, true, right, roomTop, room, right, wallTop, d, false);
  edge(g, true, right, wallTop, d, right, bottom, d, true);
}

void EndPlanSide(PlanSideContext& c) {
  const Structure& s = CurrentStructure();
  PlanSide& side = c.Side;
  WindowBox& box = c.ScratchBox;
  const bool windowsOnWall = c.WindowMode || !c.HouseWall;
  double startOffset = 0, endOffset = 0, topOffset = 0, panelEnd = 0;
  if (windowsOnWall) {
    endOffset = c.EndOffset;
    if (!RealEqual(endOffset, 0)) endOffset += s.EndOffsetAllowance;
    topOffset = c.ModuleBase - c.PackerRunSize;
    AddModuleToWallRun(c, c.NeighbourBrick, c.NeighbourHeight, 0, 0);
    AddModuleToWallRun(c, 0, 0, 0, 0);
    AddModuleToPackerRun(c, 0, 0, 0);
    // The start offset that StartPlanSide stored has to be read before RightX is overwritten two
    // lines on.
    startOffset = box.Work.RightX;
    panelEnd = c.ModuleX;
    box.Work.RightX = c.ModuleX;
    // From here on coordinates are relative to the side's origin and the height datum, so the
    // module offsets go to 0; topOffset and panelEnd had to be taken first.
    c.ModuleX = c.ModuleBase = 0;
    if (s.RakedGable || side.Raked) {
      // Only the low end of the rake gets this head: with a roof base height of 3600 and a base
      // height of 2400 it lies at y = 1200. The other end keeps the value it had.
      double level = s.RoofBaseHeight - s.BaseHeight;
      if (s.FrameOffset) {
        const PlanSide& adjoining = side.RakeDirection ? PreviousSide(c) : NextSide(c);
        level += PitchRise(SegmentNumbered(adjoining.RoofSegmentNumber), s.FrameDepth);
      }
      (side.RakeDirection == s.RightToLeft ? box.Work.HeadYRight : box.Work.HeadYLeft) = level;
    }
    box.Raked = side.Raked;
  } else {
    c.ModuleX = c.ModuleBase = 0;
    box.Raked = 0;
    panelEnd = side.Length;
  }

  // The inner-face ends of the panel move along the side by the pole
  // deductions: in at a corner that turns in, out at one that turns out.
  const double ownAngle = side.Angle, nextAngle = c.WindowMode ? 180 : NextSide(c).Angle;
  // Drawn left to right, with 90 at both corners and deductions of 40, the shifts are 40 and -40,
  // so the inner face comes out 80 shorter than the outer one.
  double leftShift = 0, rightShift = 0;
  if (!Mirrored()) {
    leftShift = ownAngle > 180 ? -side.StartPoleDeduction : side.StartPoleDeduction;
    rightShift = nextAngle > 180 ? side.EndPoleDeduction : -side.EndPoleDeduction;
  } else {
    leftShift = nextAngle > 180 ? -side.EndPoleDeduction : side.EndPoleDeduction;
    rightShift = ownAngle > 180 ? side.StartPoleDeduction : -side.StartPoleDeduction;
  }

  if (c.WindowMode || (!c.HouseWall && (!RealEqual(startOffset, 0) || !RealEqual(endOffset, 0)))) {
    ClipLineList none;
    DrawSplayedOpening(c, true, false, box, none, leftShift, rightShift, topOffset, startOffset, -endOffset);
  } else {
    DrawWallPanel(c, box, leftShift, rightShift);
  }

  const Module* first = FirstModule(c);
  if (windowsOnWall && first && !first->Window.Raked && !RealEqual(topOffset, 0)) DrawTopLines(c, box.Work, topOffset);

  // DrawWallPanel changes only its own copy of the box, so the bottom it uses for a house wall has
  // to be named again here.
  const double bottom = c.HouseWall && !c.WindowMode ? s.BaseHeight : box.Work.BottomY;
  side.Corner3DA = SidePoint(0, bottom);
  side.Corner3DB = SidePoint(panelEnd, bottom);
}

void DrawBlankSide(PlanSideContext& c) {
  const Structure& s = CurrentStructure();
  PlanSide& side = c.Side;
  // The corners come first: the blank outline takes its plan position from them, and the raked
  // case then overwrites their Y.
  SetSideCorners3D(side);
  if (c.HouseWall) {
    ++ModelBuild.GroupBase;
    c.ModuleX = c.ModuleBase = 0;
    DrawWallPanel(c, c.ScratchBox, 0, 0);
    return;
  }
  Point3D& a = side.Corner3DA;
  Point3D& b = side.Corner3DB;
  if (!c.Toggles[12]) {
    const uint16_t g = ++ModelBuild.GroupBase;
    if (side.Raked && s.RakedGable) {
      double ha = s.RoofBaseHeight, hb = s.RoofBaseHeight;
      const bool lowAtB = side.RakeDirection == s.RightToLeft;
      (lowAtB ? hb : ha) = s.BaseHeight;
      a.Y = -ha;
      b.Y = -hb;
      BlankEdge(c, g, 0, a, 0, a, ha);
      // The top rises over the rake length from the low corner, then runs
      // level at the roof base height.
      const Point3D& low = lowAtB ? b : a;
      const Point3D& high = lowAtB ? a : b;
      const double span = std::hypot(high.X - low.X, high.Z - low.Z);
      const double rake = RoundEps(s.GableRakeLength);
      if (rake > 0 && rake < span) {
        // With corners 4000 apart and a rake length of 1000, f is 0.25 and the break lies a
        // quarter of the way from the low corner. A rake of 0, or one at least as long as the
        // side, gives a single slope instead.
        const double f = rake / span;
        const Point3D p{low.X + (high.X - low.X) * f, 0, low.Z + (high.Z - low.Z) * f};
        BlankEdge(c, g, 0, a, ha, p, s.RoofBaseHeight);
        BlankEdge(c, g, 0, p, s.RoofBaseHeight, b, hb);
      } else {
        BlankEdge(c, g, 0, a, ha, b, hb);
      }
      BlankEdge(c, g, 0, b, hb, b, 0);
      BlankEdge(c, g, 1, b, 0, a, 0);
    } else {
      const double top = ModelBuild.HeightDatum - side.RoofDeduction;
      BlankEdge(c, g, 0, a, 0, a, top);
      BlankEdge(c, g, 0, a, top, b, top);
      BlankEdge(c, g, 0, b, top, b, 0);
      BlankEdge(c, g, 1, b, 0, a, 0);
    }
  }
  // This is reached with toggle 12 on as well, so the bottom edge joins the wall group even when
  // the outline is not drawn. A house wall has returned by now, its bottom added by DrawWallPanel.
  if (c.WallGroup != 0)
    AddModelEdge(c.WallGroup, 0, OutlinePen, true, 1, b.X, 0, b.Z, a.X, 0, a.Z, side.Angle < 180, nullptr, c.Model,
                 c.Failed);
}

// Goes round the outline in one direction: along the bottom from l to r, up the jamb at r, back
// along the top and down the jamb at l. Each shift belongs to one end of the panel, and breaks in
// the top get 0.
void DrawWallPanel(PlanSideContext& c, WindowBox panel, double leftShift, double rightShift) {
  const Structure& s = CurrentStructure();
  WorkingOutline& w = panel.Work;
  if (c.HouseWall) {
    // A house wall has its ends exchanged: l is the side's length and r is 0, so the code for a
    // level top must not count on l being less than r.
    w.LeftX = c.Side.Length;
    w.RightX = w.TopY = 0;
    w.BottomY = s.BaseHeight;
    panel.Raked = 0;
  }
  const double l = w.LeftX, r = w.RightX, b = w.BottomY;
  AddModuleLine(c, true, false, 1, true, l, b, r, b, leftShift, rightShift);
  if (c.WallGroup != 0) {
    AddSideEdge(c.WallGroup, 0, OutlinePen, true, 1, l, b, 0, r, b, 0, c.Side.Angle < 180, nullptr, c.Model, c.Failed);
    AddSideEdge(c.WallGroup, 0, OutlinePen, false, c.Settings[11], l + leftShift, b, c.BackDepth, r + rightShift, b,
                c.BackDepth, false, nullptr, c.Model, c.Failed);
  }
  if (panel.Raked) {
    const double hl = w.HeadYLeft, hr = w.HeadYRight, rw = w.RakeWidth;
    AddPanelJamb(c, r, b, hr, rightShift);
    if (panel.FlatLeft) {
      AddPanelEdge(c, r, hr, l + rw, hl, rightShift, 0);
      AddPanelEdge(c, l + rw, hl, l, hl, 0, leftShift);
    } else if (panel.FlatRight) {
      AddPanelEdge(c, r, hr, r - rw, hr, rightShift, 0);
      AddPanelEdge(c, r - rw, hr, l, hl, 0, leftShift);
    } else {
      AddPanelEdge(c, r, hr, l, hl, rightShift, leftShift);
    }
    AddPanelJamb(c, l, hl, b, leftShift);
    return;
  }
  const RoofSegment* segment = SegmentNumbered(c.Side.RoofSegmentNumber);
  // BackDepth is the negated frame depth, so a pitch of 45 over a depth of 100 moves the top's y
  // from 0 to 100.
  const double t = s.FrameOffset ? w.TopY - PitchRise(segment, c.BackDepth) : w.TopY;
  AddPanelJamb(c, r, b, t, rightShift);
  bool broken = false;
  if (segment && !IsRoofFacet(*segment)) {
    // Under a gable end, where the facets on either side meet at an apex
    // over the side, the top rises to that point. The facets' eaves lie at
    // the base height, so the apex's own height places it.
    const RoofSegment* before = SegmentNumbered(segment->PreviousNumber);
    const RoofSegment* after = SegmentNumbered(segment->NextNumber);
    if (before && after && RealEqual(before->EndTop.X, after->StartTop.X) &&
        RealEqual(before->EndTop.Y, after->StartTop.Y)) {
      const Point3D& apex = after->StartTop;
      // Roof points hold their height in Z, while world points hold it negated in Y, hence the
      // order X, -Z, Y.
      const Point3D p = WorldToSide(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, apex.X, -apex.Z, apex.Y);
      const double x = p.X - c.ModuleX;
      const double y = p.Y - c.ModuleBase;
      AddPanelEdge(c, r, t, x, y, rightShift, 0);
      AddPanelEdge(c, x, y, l, t, 0, leftShift);
      broken = true;
    }
  }
  if (!broken) AddPanelEdge(c, r, t, l, t, rightShift, leftShift);
  AddPanelJamb(c, l, t, b, leftShift);
}

// Each shift goes with the point in the same place, so a caller that swaps the points must swap
// the shifts too.
void AddPanelEdge(PlanSideContext& c, double x1, double y1, double x2, double y2, double shift1, double shift2) {
  AddModuleLine(c, true, false, 0, true, x1, y1, x2, y2, shift1, shift2);
  if (c.DrawBack) AddRevealFace(c, x1, y1, x2, y2, shift1, shift2);
}

void AddPanelJamb(PlanSideContext& c, double x, double y1, double y2, double shift) {
  AddPanelEdge(c, x, y1, x, y2, shift, shift);
}

}  // namespace kelvor
