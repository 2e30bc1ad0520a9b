/*
 * Gathers the modules of a plan side into runs and draws a run once a change of height, the next
 * numbered module or the side's end closes it. DrawBase sets the ModelBuild frame and calls
 * DrawBaseSide, which walks the modules and hands each to AddModuleToBaseRun; that calls
 * FlushBaseRun when a run is complete. The flush takes depths and courses from the run's brick,
 * passes them to DrawBasePanel and starts the next run. The steps share one BaseSideContext, so
 * StartBaseSide comes before the first module and a closing call with a negative width after the
 * last.
 */
#include "drawing/walls/brick_base.h"

#include <cmath>
#include <string>

#include "drawing/tag_text_sizes.h"
#include "drawing/walls/base_panel.h"
#include "drawing/walls/wall_lines.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// The settings bytes that mark the faces of the base's leaves: the outer
// and inner face of a cavity brick's outer leaf and of its inner leaf, and
// of a solid brick's one leaf.
constexpr int CavityOuterLeafOuter = 15;
constexpr int CavityOuterLeafInner = 16;
constexpr int CavityInnerLeafOuter = 17;
constexpr int CavityInnerLeafInner = 18;
constexpr int SolidLeafOuter = 19;
constexpr int SolidLeafInner = 20;

// A tag's text stands this far above the side frame's datum before it is
// laid at the structure's height.
constexpr double TagLift = -100;

bool Mirrored() { return CurrentStructure().RightToLeft != 0; }

// The brick widths and joint of a BrickRec.
struct BrickSizes {
  double OuterLength = 0, OuterHeight = 0, OuterWidth = 0;
  double InnerLength = 0, InnerHeight = 0, InnerWidth = 0;
  double Cavity = 0, Joint = 0;
  // An inner width above 0 alone decides this; the cavity's own width is not consulted.
  bool CavityWall() const { return InnerWidth > 0; }
};

bool ReadBrick(int16_t number, BrickSizes& b) {
  const SetupRecord* rec = TableRecord(SetupTables.Bricks, number);
  // A number without a record leaves the sizes as they came, so a fresh BrickSizes still yields
  // courses of 0.
  if (!rec) return false;
  b.OuterLength = GetInt16Field(*rec, BrickRec::OuterLength);
  b.OuterHeight = GetInt16Field(*rec, BrickRec::OuterHeight);
  b.OuterWidth = GetInt16Field(*rec, BrickRec::OuterWidth);
  b.InnerLength = GetInt16Field(*rec, BrickRec::InnerLength);
  b.InnerHeight = GetInt16Field(*rec, BrickRec::InnerHeight);
  b.InnerWidth = GetInt16Field(*rec, BrickRec::InnerWidth);
  b.Cavity = GetInt16Field(*rec, BrickRec::Cavity);
  // Halving as a double keeps the half: joints of 10 and 11 give 10.5.
  b.Joint = (GetInt16Field(*rec, BrickRec::Joint1) + GetInt16Field(*rec, BrickRec::Joint2)) / 2.0;
  return true;
}

// A brick side plus the joint; 0 for a brick side of 0.
double Course(double size, double joint) { return size != 0 ? size + joint : 0; }

void UseInnerCourses(BaseSideContext& c, const BrickSizes& b) {
  c.CourseLength = Course(b.InnerLength, b.Joint);
  c.CourseHeight = Course(b.InnerHeight, b.Joint);
}

// The tangent of the lean of a run's end cut at Angle; 0 for a square end
// and for one of 0 or 180, which is cut square.
double EndTan(int32_t angle) { return angle <= 0 || angle >= 180 ? 0 : TanDeg(90 - angle); }

// One leaf of the run from depth Z1 to Z2.
void Leaf(BaseSideContext& c, int styleA, int styleB, double z1, double z2, int32_t nextHeight) {
  const double hd = ModelBuild.HeightDatum;
  // y grows downwards: with a datum of 300 and a run 800 high, the top lies at -500 and the foot
  // at 300. The first style belongs to Z2, so callers name the inner face's mark first.
  DrawBasePanel(c, c.Settings[static_cast<std::size_t>(styleA)], c.Settings[static_cast<std::size_t>(styleB)],
                c.RunStartX, hd - c.RunHeight, z1, c.RunEndX, hd, z2, c.StartNeighbourHeight, nextHeight, c.StartAngle,
                c.EndAngle);
}

// A flat panel of the footprint from depth Z1 to Z2, marked Style.
void FootprintPanel(BaseSideContext& c, uint8_t style, double z1, double z2, double leafOffset, int32_t nextHeight) {
  const double hd = ModelBuild.HeightDatum;
  c.LeafOffset = leafOffset;
  DrawBasePanel(c, style, style, c.RunStartX, hd, z1, c.RunEndX, hd, z2, c.StartNeighbourHeight, nextHeight,
                c.StartAngle, c.EndAngle);
}

// The footprint of one leaf whose outer face lies at F, W wide, as its two
// face marks ask; false when neither asks.
bool FootprintLeaf(BaseSideContext& c, int outerMark, int innerMark, double f, double w, int32_t nextHeight) {
  const bool outer = c.Settings[static_cast<std::size_t>(outerMark)] != 0;
  const bool inner = c.Settings[static_cast<std::size_t>(innerMark)] != 0;
  // With both faces marked the panel spans the leaf: F 200 and W 100 give depths 200 and 100. With
  // one marked, Z1 equals Z2 and the panel shrinks to that face's line.
  if (outer && inner)
    FootprintPanel(c, 1, f, f - w, -w, nextHeight);
  else if (outer)
    FootprintPanel(c, 1, f, f, 0, nextHeight);
  else if (inner)
    FootprintPanel(c, 1, f - w, f - w, 0, nextHeight);
  return outer || inner;
}

}  // namespace

void DrawBase(double labelScale, Model3DPtr& model, bool& failed, bool planMode, bool tagsOn,
              const WindowDrawingSettings& settings) {
  FreeModel3D(model);
  failed = !NewModel3D(model);
  // Reset once per model and not per side, because the sides share the model and AddBaseTag gets
  // its group by raising GroupBase.
  ModelBuild.GroupBase = ModelBuild.GroupIndex = 0;
  int16_t counter = 0;
  Structure& s = CurrentStructure();
  for (PlanSide& side : s.PlanSides.Nodes) {
    if (failed) break;
    ModelBuild.SideSin = SinDeg(side.Direction);
    ModelBuild.SideCos = CosDeg(side.Direction);
    ModelBuild.HeightDatum = side.Raked ? s.RoofBaseHeight : s.BaseHeight;
    DrawBaseSide(side, labelScale, s.BaseDepth, counter, model, failed, planMode, labelScale != 0, false, false,
                 tagsOn, settings);
  }
}

void DrawBaseSide(PlanSide& side, double labelScale, double baseDepth, int16_t& counter, Model3DPtr& model,
                  bool& failed, bool planMode, bool numbered, bool leafA, bool leafB, bool tagsOn,
                  const WindowDrawingSettings& settings) {
  BaseSideContext c(side, counter, model, failed);
  c.Settings = settings;
  c.LabelScale = labelScale;
  c.BaseDepth = baseDepth;
  c.PlanMode = planMode;
  c.Numbered = numbered;
  c.LeafA = leafA;
  c.LeafB = leafB;
  c.TagsOn = tagsOn;
  c.ModuleCount = side.ModuleCount;
  const bool mirrored = Mirrored();
  const Point3D& origin = mirrored ? side.End : side.Start;
  ModelBuild.SideOriginX = origin.X;
  ModelBuild.SideOriginZ = origin.Y;
  for (int32_t i = 1; i <= c.ModuleCount; ++i) {
    const Module* m = SideModule(side, i);
    if (!m) return;
    c.ModuleIndex = i;
    const double w = m->Window.Width;
    if (i == 1) StartBaseSide(c);
    // The module is added before SetBaseSideEnd sets the corner angle. Adding the last module can
    // flush the run before it, which must end square; an angle set earlier would cut that run's
    // end and the last run's start.
    AddModuleToBaseRun(c, m->FirstSetupNumber, m->Height, w, !m->Blank);
    if (i == c.ModuleCount) {
      c.Gap = mirrored ? side.StartDeduction : side.EndDeduction;
      SetBaseSideEnd(c, false);
      // The last tag follows the corner cut at the base depth. An end angle of 45 has the tangent
      // 1, so a base depth of 100 moves the tag 100 further along; an angle of 135 moves it 100
      // back.
      if (!mirrored) AddBaseTag(c, c.CurrentX + w + c.Gap + EndTan(c.EndAngle) * baseDepth, baseDepth);
    } else {
      c.Gap = m->JunctionAllowance;
      if (!mirrored) AddBaseTag(c, c.CurrentX + w + c.Gap / 2, baseDepth);
    }
    if (mirrored) AddBaseTag(c, c.RunStartX, baseDepth);
    c.CurrentX += w + c.Gap;
  }
  // The neighbour round the corner is passed like a next module, so its height reaches the last
  // panel as the adjoining height. The width of -1 forces the flush even where the heights agree,
  // and CurrentX already includes the end deduction.
  if (c.ModuleCount > 0) AddModuleToBaseRun(c, c.EndNeighbourBrick, c.EndNeighbourHeight, -1, false);
}

void StartBaseSide(BaseSideContext& c) {
  c.CurrentX = Mirrored() ? c.Side.EndDeduction : c.Side.StartDeduction;
  // The first run starts at 0 and not at CurrentX, so the base also covers the deduction. Equal
  // start and end mark the run as empty, which stops numbered mode from flushing at the first
  // module.
  c.RunStartX = c.RunEndX = 0;
  c.PerpendX = 0;
  SetBaseSideEnd(c, true);
  c.EndAngle = SquareBaseAngle;
  const Module* first = SideModule(c.Side, 1);
  c.RunHeight = first ? first->Height : 0;
  c.RunBrick = first ? first->FirstSetupNumber : 0;
  c.RunNotBlank = first && !first->Blank;
}

void SetBaseSideEnd(BaseSideContext& c, bool atStart) {
  Structure& s = CurrentStructure();
  const bool mirrored = Mirrored();
  const bool previous = atStart != mirrored;
  const Module* m = SideModule(c.Side, atStart ? 1 : c.Side.ModuleCount);
  int32_t height = 0, angle = SquareBaseAngle;
  int16_t brick = 0;
  if (m && !m->Blank) {
    // The plan corner angle belongs to each side's start corner.
    PlanSide& across = previous ? RingPrevious(s.PlanSides, c.Side) : RingNext(s.PlanSides, c.Side);
    const double corner = previous ? c.Side.Angle : across.Angle;
    // Mirroring flips both tests and so cancels out: a start meets the last module of the side
    // across, an end its first.
    const bool lastOfAcross = previous != mirrored;
    const Module* n = SideModule(across, lastOfAcross ? across.ModuleCount : 1);
    if (n) {
      height = n->Height;
      brick = n->FirstSetupNumber;
      // A blank neighbour still passes on its height and brick but leaves the cut square.
      // Otherwise this side takes half the corner, 45 for a corner of 90.
      if (!n->Blank) angle = RoundEps(corner / 2);
    }
  }
  if (atStart) {
    c.StartAngle = angle;
    c.StartNeighbourHeight = height;
  } else {
    c.EndAngle = angle;
    c.EndNeighbourHeight = height;
    c.EndNeighbourBrick = brick;
  }
}

void AddModuleToBaseRun(BaseSideContext& c, int16_t brick, int32_t height, double width, bool notBlank) {
  // A change of brick alone does not split a run, which is drawn with its first module's brick.
  if (height != c.RunHeight || width < 0 || c.Numbered) {
    // The higher run keeps the gap between the two modules.
    if (height < c.RunHeight || width < 0) c.RunEndX = c.CurrentX;
    if (!RealEqual(c.RunStartX, c.RunEndX)) FlushBaseRun(c, brick, height, notBlank);
  }
  c.RunEndX = c.CurrentX + width;
}

void FlushBaseRun(BaseSideContext& c, int16_t brick, int32_t height, bool notBlank) {
  const Structure& s = CurrentStructure();
  BrickSizes b;
  const bool known = ReadBrick(c.RunBrick, b);
  c.AnyLeaf = c.LeafA || c.LeafB;
  // Set afresh for each run, since UseInnerCourses may have replaced the courses during the
  // previous one.
  c.CourseLength = Course(b.OuterLength, b.Joint);
  c.CourseHeight = Course(b.OuterHeight, b.Joint);
  if (c.RunHeight == 0) {
    c.LeafOffset = 0;
    c.CourseLength = 0;
    c.PanelPen = OutlinePen;
  } else {
    c.LeafOffset = -b.OuterWidth;
    c.PanelPen = JointPen;
  }
  const double d = c.BaseDepth;
  // Even when nothing is drawn, the state below moves on, so later runs keep their starts and
  // neighbours.
  if (!known || c.Failed) {
    // No brick base under the run: nothing to draw.
  } else if (c.RunHeight <= 0) {
    if (c.RunHeight == 0 && (c.PlanMode || c.Numbered) && c.RunNotBlank) DrawBaseFootprint(c);
  } else if (c.AnyLeaf) {
    // Leaves A and B leave out the frame's depth: FrameDepth to 0 with a frame offset, 0 to
    // -FrameDepth without. B ends at the full wall thickness, so widths 100, 50 and 100 at a base
    // depth of 150 put its far face at -100.
    const double wall = b.CavityWall() ? b.OuterWidth + b.Cavity + b.InnerWidth : b.OuterWidth;
    if (c.LeafA) Leaf(c, CavityOuterLeafInner, CavityOuterLeafOuter, d, s.FrameOffset ? s.FrameDepth : 0, height);
    if (c.LeafB) {
      if (b.CavityWall()) UseInnerCourses(c, b);
      Leaf(c, CavityOuterLeafInner, CavityOuterLeafOuter, s.FrameOffset ? 0 : -s.FrameDepth, d - wall, height);
    }
  } else if (b.CavityWall()) {
    // The outer leaf must be drawn before the inner courses replace its own. At a base depth of
    // 200 with widths 100, 50 and 100, the leaves span 200 to 100 and 50 to -50.
    Leaf(c, CavityOuterLeafInner, CavityOuterLeafOuter, d, d - b.OuterWidth, height);
    UseInnerCourses(c, b);
    c.LeafOffset = -b.InnerWidth;
    const double inner = d - b.OuterWidth - b.Cavity;
    Leaf(c, CavityInnerLeafInner, CavityInnerLeafOuter, inner, inner - b.InnerWidth, height);
  } else {
    Leaf(c, SolidLeafInner, SolidLeafOuter, d, d - b.OuterWidth, height);
  }
  c.RunBrick = brick;
  // The finished height has to be saved here before the next line overwrites it.
  c.StartNeighbourHeight = c.RunHeight;
  c.RunHeight = height;
  c.RunNotBlank = notBlank;
  c.StartAngle = c.EndAngle;
  c.EndAngle = SquareBaseAngle;
  c.RunStartX = c.RunEndX;
}

void DrawBaseFootprint(BaseSideContext& c) {
  BrickSizes b;
  if (!ReadBrick(c.RunBrick, b)) return;
  const double d = c.BaseDepth;
  // Only plan and numbered mode draw a footprint, and there the neighbours'
  // heights shape no panel.
  const int32_t next = 0;
  bool any = false;
  if (b.CavityWall()) {
    any = FootprintLeaf(c, CavityOuterLeafOuter, CavityOuterLeafInner, d, b.OuterWidth, next);
    // The call stands before "any" because || would otherwise skip the inner leaf once the outer
    // one was drawn.
    any = FootprintLeaf(c, CavityInnerLeafOuter, CavityInnerLeafInner, d - b.OuterWidth - b.Cavity, b.InnerWidth,
                        next) ||
          any;
  } else {
    any = FootprintLeaf(c, SolidLeafOuter, SolidLeafInner, d, b.OuterWidth, next);
  }
  // With no face marked, the run still gets a line at the base depth, in style 0.
  if (!any) FootprintPanel(c, 0, d, d, 0, next);
}

void AddBaseTag(BaseSideContext& c, double x, double z) {
  if (!c.Numbered || !c.TagsOn || c.Failed) return;
  const Structure& s = CurrentStructure();
  ++c.LabelCounter;
  const std::string text = RealToText(c.LabelCounter, 2, 0);
  const Point3D p = SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, x, TagLift, z);
  const double scale = c.LabelScale;
  // The text's length only sizes the box, which is centred on P with a margin of Scale on each
  // side.
  const double w = static_cast<double>(text.size()) * TagCharWidth() * scale;
  const double h = TagCharHeight() * scale;
  const double tx = p.X - w / 2, tz = p.Z - h / 2, y = -s.Height;
  ++ModelBuild.GroupBase;
  const uint16_t g = ModelBuild.GroupBase;
  const double pts[4][2] = {
      {tx - scale, tz - scale}, {tx + w + scale, tz - scale}, {tx + w + scale, tz + h + scale}, {tx - scale, tz + h + scale}};
  for (int k = 0; k < 4; ++k) {
    const double* a = pts[k];
    const double* e = pts[(k + 1) % 4];
    AddModelEdge(g, 0, OutlinePen, true, 0, a[0], y, a[1], e[0], y, e[1], false, ModelEdgeHead(c.Model.get()),
                 c.Model, c.Failed);
  }
  const bool mirrored = Mirrored();
  // The pen carries the tag's number plus 2, so tag 1 gets pen 3. Mirrored, the numbers run
  // backwards within the side: with three modules and a counter starting from 0, modules 1, 2 and
  // 3 get pens 5, 4 and 3.
  const int16_t pen = static_cast<int16_t>(
      mirrored ? c.LabelCounter + c.ModuleCount - 2 * c.ModuleIndex + 3 : c.LabelCounter + 2);
  const double za = mirrored ? tz : tz + h, zb = mirrored ? tz + h : tz;
  AddModelEdge(g, 0, pen, false, 0, tx + w / 2, y, za, tx + w / 2, y, zb, false, ModelEdgeHead(c.Model.get()), c.Model,
               c.Failed);
}

}  // namespace kelvor
