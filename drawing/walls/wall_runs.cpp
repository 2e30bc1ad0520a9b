/*
 * Gathers neighbouring modules of a plan side into runs of wall, sill and packer held in the
 * PlanSideContext, and draws a run once the next module differs. ModuleX and ModuleBase must be
 * set before a module is passed to the Add functions, which flush the old run if needed and then
 * move the run's end to the module's far edge. A flush draws from the values still stored and
 * replaces them afterwards, so that order matters. Heights count from ModelBuild.HeightDatum, with
 * y falling as they rise.
 */
#include "drawing/walls/wall_runs.h"

#include "drawing/walls/random_stone.h"
#include "drawing/walls/wall_lines.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

const SetupRecord* BrickOf(int32_t brick) { return TableRecord(SetupTables.Bricks, brick); }

// A line loose on the wall face (and the inner face with draw back).
void WallLine(PlanSideContext& c, int16_t pen, uint8_t style, double x1, double y1, double x2, double y2) {
  AddSideLine(c, pen, false, false, style, false, x1, y1, x2, y2, 0, 0);
}

// The tangent of a sill end's lean from square: 0 for a square end and for
// an angle of 0, 180 or beyond, whose end would lean for ever.
double SillLean(int32_t angle) { return angle <= 0 || angle >= 180 ? 0 : TanDeg(angle - 90); }

// The backing face 1 mm in front of the wall face, behind which a wall drawn
// without depth hides what lies in the room.
void AddBackingFace(PlanSideContext& c, double x0, double x1, double top, double bottom) {
  ++ModelBuild.GroupIndex;
  const uint16_t g = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  const double z = -1;
  const double pts[4][2] = {{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}};
  for (int k = 0; k < 4; ++k) {
    const double* a = pts[k];
    // The modulo takes the fourth edge from the last corner back to the first, so the face closes.
    const double* b = pts[(k + 1) % 4];
    AddSideEdge(g, 0, OutlinePen, true, 0, a[0], a[1], z, b[0], b[1], z, false, nullptr, c.Model, c.Failed);
  }
}

}  // namespace

// A change of height ends both runs through FlushWallRun; at equal height the sill and the brick
// are tested separately, so a new sill leaves the wall run whole and a new brick leaves the sill
// run whole.
void AddModuleToWallRun(PlanSideContext& c, int16_t brickNo, int32_t height, int16_t sillNo, double width) {
  // The thickness is that of the run about to be drawn, not of the new brick, because a flush of
  // the sill run places its inner box by it.
  if (c.WallRunBrick > 0) c.WallThickness = BrickWallThickness(c.WallRunBrick);
  if (height != c.WallRunHeight) {
    FlushWallRun(c, brickNo, height, sillNo);
  } else {
    if (sillNo != c.SillRunNumber) {
      // A lower sill leaves the gap between the modules to the higher one.
      if (sillNo == 0 || SillHeightOf(sillNo) < c.SillHeight) c.SillRunEndX = c.ModuleX;
      FlushSillRun(c, sillNo);
    }
    if (brickNo != c.WallRunBrick) FlushWallRun(c, brickNo, height, sillNo);
  }
  c.WallRunEndX = c.SillRunEndX = c.ModuleX + width;
}

// Takes the new module's values but draws the old run. Where the new wall is higher, the old end
// stays and the next run starts there: with an old end at 1000 and the module at 1100, a wall
// going from 600 to 900 starts at 1000, while one going from 900 to 600 starts at 1100.
void FlushWallRun(PlanSideContext& c, int16_t brickNo, int32_t height, int16_t sillNo) {
  // The higher wall covers the gap between the two modules.
  if (height < c.WallRunHeight) c.WallRunEndX = c.SillRunEndX = c.ModuleX;
  // The sill stands on the old wall, so it must be drawn before WallRunHeight is overwritten
  // below.
  if (height != c.WallRunHeight) FlushSillRun(c, sillNo);
  const SetupRecord* brick = c.WallRunBrick > 0 ? BrickOf(c.WallRunBrick) : nullptr;
  // A run without length, height or brick draws nothing, yet the new run is still started below.
  if (!RealEqual(c.WallRunStartX, c.WallRunEndX) && c.WallRunHeight != 0 && c.WallRunBrick > 0) {
    const double top = ModelBuild.HeightDatum - c.WallRunHeight;
    WallLine(c, OutlinePen, c.Settings[7], c.WallRunStartX, top, c.WallRunEndX, top);
    const bool bothFaces = brick && GetFlagField(*brick, BrickRec::BothFaces);
    const bool stone = brick && GetFlagField(*brick, BrickRec::RandomStone);
    const bool t11 = c.Toggles[11] != 0, t12 = c.Toggles[12] != 0;
    if (c.Toggles[4] && (!c.Toggles[13] || (c.BaseFlagB && bothFaces) || c.BaseFlagA)) {
      if (!bothFaces && !t11 && t12) AddBackingFace(c, c.WallRunStartX, c.WallRunEndX, top, ModelBuild.HeightDatum);
      // Joints and stones are repeated on the inner face only for a brick with BothFaces; the
      // setting is put back from the two toggles after them.
      c.DrawBack = t11 && t12 && bothFaces;
      if (stone)
        DrawRandomStone(c);
      else
        DrawBrickCourses(c);
      c.DrawBack = t11 && t12;
    }
  }
  c.WallRunStartX = c.WallRunEndX;
  c.WallRunHeight = height;
  c.WallRunBrick = brickNo;
}

void DrawBrickCourses(PlanSideContext& c) {
  const SetupRecord* brick = BrickOf(c.WallRunBrick);
  if (!brick) return;
  const double x0 = c.WallRunStartX, x1 = c.WallRunEndX, hr = c.WallRunHeight, hd = ModelBuild.HeightDatum;
  // The mean of the two joints serves both directions. A brick 65 high and 215 long with joints of
  // 10 and 10 gives courses of 75 and half steps of 112.5.
  const double joint = (GetInt16Field(*brick, BrickRec::Joint1) + GetInt16Field(*brick, BrickRec::Joint2)) / 2.0;
  const int32_t brickHeight = GetInt16Field(*brick, BrickRec::OuterHeight);
  const int32_t brickLength = GetInt16Field(*brick, BrickRec::OuterLength);
  const double course = brickHeight != 0 ? brickHeight + joint : hr;
  double half = 0;
  if (brickLength != 0) {
    half = (brickLength + joint) / 2;
  } else {
    // Without a brick length the half step is the whole run, which carries the first perpend to
    // the run's end, so none is drawn.
    c.PerpendX = x0;
    half = x1 - x0;
  }
  // A step of 0 or less would keep the loop below from ending; the half step is guarded likewise
  // before its own loops.
  if (course <= 0) return;
  for (double h = course; h < hr; h += course) WallLine(c, JointPen, 0, x0, hd - h, x1, hd - h);
  if (half <= 0) return;
  while (c.PerpendX <= x0) c.PerpendX += half;
  // PerpendX and BondPhase outlive the call, so the next run goes on with the bond where this one
  // stopped.
  while (c.PerpendX < x1) {
    // Each perpend fills alternate courses. With courses of 75 in a wall of 600, one phase draws 0
    // to 75, 150 to 225 and so on, the other 75 to 150 up to 525 to 600. The line after the loop
    // ends at the wall top, cutting a course that does not fit.
    double h0 = c.BondPhase ? 0 : course;
    for (; h0 + course < hr; h0 += 2 * course) WallLine(c, JointPen, 0, c.PerpendX, hd - h0, c.PerpendX, hd - (h0 + course));
    if (h0 < hr) WallLine(c, JointPen, 0, c.PerpendX, hd - h0, c.PerpendX, hd - hr);
    c.BondPhase = !c.BondPhase;
    c.PerpendX += half;
  }
}

// Draws the stored sill on top of the stored wall: with a wall of 900 and a sill of 75 its lines
// lie 900 and 975 above the datum. The new number and height are taken over only after that.
void FlushSillRun(PlanSideContext& c, int16_t sillNo) {
  if (c.SillRunNumber > 0 && !RealEqual(c.SillRunStartX, c.SillRunEndX)) {
    const double xs = c.SillRunStartX, xe = c.SillRunEndX;
    const double yb = ModelBuild.HeightDatum - c.WallRunHeight;
    const double yt = yb - c.SillHeight;
    WallLine(c, OutlinePen, 0, xs, yt, xe, yt);
    WallLine(c, OutlinePen, c.Settings[7], xs, yb, xe, yb);
    if (c.Toggles[8]) {
      const Structure& s = CurrentStructure();
      const SetupRecord* sill = TableRecord(SetupTables.Sills, c.SillRunNumber);
      const double projection = sill ? GetRealField(*sill, SillRec::Projection) : 0;
      const double d = c.BackDepth;
      // This box covers the inner side, from the depth given by the wall thickness to BackDepth;
      // the box after it starts at the wall face.
      if (c.Toggles[13] && !c.BaseFlagB && !c.HouseWall && c.WallRunHeight > 0) {
        const double za = s.BaseDepth - c.WallThickness + (s.FrameOffset ? d : 0);
        DrawSillBox(c, xs, yt, za, xe, yb, d, c.SillStartAngle, c.SillEndAngle);
      }
      // With a projection of 50, an OffsetLength of 20 and a BackDepth of 70, the sill reaches to
      // 140 with FrameOffset and to 30 without it.
      const double zb = s.FrameOffset ? projection + s.OffsetLength + d : projection - s.OffsetLength;
      DrawSillBox(c, xs, yt, 0, xe, yb, zb, c.SillStartAngle, c.SillEndAngle);
    }
  }
  c.SillHeight = sillNo > 0 ? SillHeightOf(sillNo) : 0;
  // The jamb is extended only if the new sill starts right at the module; a sill that began
  // earlier, across the gap, gives 0.
  c.JambExtension = RealEqual(c.ModuleX, c.SillRunEndX) ? c.SillHeight : 0;
  // An empty run keeps its start angle for the next one, as nothing has been cut with it yet.
  if (!RealEqual(c.SillRunEndX, c.SillRunStartX)) {
    c.SillStartAngle = SquareSillAngle;
    c.SillRunStartX = c.SillRunEndX;
  }
  c.SillRunNumber = sillNo;
}

void DrawSillBox(PlanSideContext& c, double xa, double ya, double za, double xb, double yb, double zb,
                 int32_t startAngle, int32_t endAngle) {
  const double ta = SillLean(startAngle), tb = SillLean(endAngle);
  // Each end shifts in proportion to the depth. An end angle of 135 has tangent 1, so at depth 50
  // the far corner lies 50 beyond xb; an angle of 45 puts it 50 short.
  const double a1 = xa - ta * za, b1 = xb + tb * za, a2 = xa - ta * zb, b2 = xb + tb * zb;
  // Taken before the first edge, so that ThisBox reaches back to the edges made here and no
  // further.
  const ModelEdge* boxStart = ModelEdgeHead(c.Model.get());
  const uint8_t s7 = c.Settings[7];
  // Bounds: the whole model, none (the current head), this side, this box.
  enum Bound { Whole, None, ThisSide, ThisBox };
  auto edge = [&](uint16_t g, double x1, double y1, double z1, double x2, double y2, double z2, Bound bound,
                  uint8_t style) {
    // The head is read again at each call, so None leaves no earlier edge to reuse and gives a new
    // one.
    const ModelEdge* b = bound == Whole      ? nullptr
                         : bound == None     ? ModelEdgeHead(c.Model.get())
                         : bound == ThisSide ? c.EdgeMark
                                             : boxStart;
    AddSideEdge(g, 0, OutlinePen, true, style, x1, y1, z1, x2, y2, z2, false, b, c.Model, c.Failed);
  };
  auto group = [] {
    ++ModelBuild.GroupIndex;
    return static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  };
  uint16_t g = group();  // the face at zb
  edge(g, a2, ya, zb, b2, ya, zb, None, 0);
  edge(g, b2, ya, zb, b2, yb, zb, Whole, 0);
  edge(g, b2, yb, zb, a2, yb, zb, None, 0);
  edge(g, a2, yb, zb, a2, ya, zb, Whole, 0);
  g = group();  // the face at za
  edge(g, a1, ya, za, b1, ya, za, ThisSide, 0);
  edge(g, b1, ya, za, b1, yb, za, Whole, 0);
  // The line where the sill meets the wall has the style of Settings[7], as have the wall's top
  // line and the sill's lower line in the runs.
  edge(g, b1, yb, za, a1, yb, za, Whole, s7);
  edge(g, a1, yb, za, a1, ya, za, Whole, 0);
  g = group();  // the top
  // The long edges at zb were made new above, so the top and the bottom look for them within this
  // box.
  edge(g, a2, ya, zb, b2, ya, zb, ThisBox, 0);
  edge(g, b2, ya, zb, b1, ya, za, Whole, 0);
  edge(g, b1, ya, za, a1, ya, za, ThisSide, 0);
  edge(g, a1, ya, za, a2, ya, zb, Whole, 0);
  g = group();  // the bottom
  edge(g, a2, yb, zb, b2, yb, zb, ThisBox, 0);
  edge(g, b2, yb, zb, b1, yb, za, Whole, 0);
  edge(g, b1, yb, za, a1, yb, za, Whole, s7);
  edge(g, a1, yb, za, a2, yb, zb, Whole, 0);
  g = group();  // the start end
  edge(g, a2, ya, zb, a1, ya, za, Whole, 0);
  edge(g, a1, ya, za, a1, yb, za, Whole, 0);
  edge(g, a1, yb, za, a2, yb, zb, Whole, 0);
  edge(g, a2, yb, zb, a2, ya, zb, Whole, 0);
  g = group();  // the far end
  edge(g, b2, ya, zb, b1, ya, za, Whole, 0);
  edge(g, b1, ya, za, b1, yb, za, Whole, 0);
  edge(g, b1, yb, za, b2, yb, zb, Whole, 0);
  edge(g, b2, yb, zb, b2, ya, zb, Whole, 0);
}

void AddModuleToPackerRun(PlanSideContext& c, int16_t kind, double size, double width) {
  // Only the kind breaks a run; its y and size stay those of the module that started it.
  if (kind != c.PackerRunKind) FlushPackerRun(c, kind, size);
  c.PackerRunEndX = c.ModuleX + width;
}

void FlushPackerRun(PlanSideContext& c, int16_t kind, double size) {
  // Kind 0 or size 0 marks a stretch without a packer, which is followed as a run but not drawn.
  if (c.PackerRunKind != 0 && !RealEqual(c.PackerRunSize, 0))
    WallLine(c, OutlinePen, 0, c.PackerRunStartX, c.PackerRunY, c.PackerRunEndX, c.PackerRunY);
  c.PackerRunStartX = c.ModuleX;
  c.PackerRunKind = kind;
  c.PackerRunY = c.ModuleBase;
  c.PackerRunSize = size;
}

}  // namespace kelvor
