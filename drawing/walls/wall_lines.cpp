/*
 * Turns openings, reveals and panes into edges of the 3D model. Coordinates start relative to a
 * module, gain its offsets on the way and end in AddSideEdge with a depth: 0 on the outer face,
 * BackDepth on the inner one. Flat face lines use the group at GroupBase and the one after it,
 * while reveals and panes open new groups through GroupIndex. The order of these calls therefore
 * decides which edges belong together.
 */
#include "drawing/walls/wall_lines.h"

#include <cmath>
#include <vector>

#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// An edge of a box's outline, module-relative, with the shifts of its two
// inner-face ends.
struct OutlineEdge {
  // Only the inner-face ends move by the shifts; the outer face keeps the plain coordinates.
  double XA, YA, XB, YB;
  double ShiftA, ShiftB;
};

// The box's outline edges in order: bottom, right jamb, the head (two parts
// when a raked head has a level part), left jamb. The inner-face ends on
// the left take ShiftLeft, on the right ShiftRight, at the inner corners of
// a raked head 0.
std::vector<OutlineEdge> BoxOutline(const WindowBox& box, double shiftLeft, double shiftRight) {
  const WorkingOutline& w = box.Work;
  const double l = w.LeftX, r = w.RightX, t = w.TopY, b = w.BottomY;
  const double hl = w.HeadYLeft, hr = w.HeadYRight, rw = w.RakeWidth;
  // The edges form a closed loop, each starting where the one before ended. The bottom must stay
  // first, because DrawSplayedOpening draws it separately and starts its own loop at index 1.
  std::vector<OutlineEdge> edges = {{l, b, r, b, shiftLeft, shiftRight}};
  if (!box.Raked) {
    edges.push_back({r, b, r, t, shiftRight, shiftRight});
    edges.push_back({r, t, l, t, shiftRight, shiftLeft});
    edges.push_back({l, t, l, b, shiftLeft, shiftLeft});
    return edges;
  }
  edges.push_back({r, b, r, hr, shiftRight, shiftRight});
  // The rake width is the length of the level part. With left 0, right 1000, width 300 and head
  // heights 0 and 400, a level left part gives a slope from (1000, 400) to (300, 0), then a level
  // line to (0, 0).
  if (box.FlatLeft) {
    edges.push_back({r, hr, l + rw, hl, shiftRight, 0});
    edges.push_back({l + rw, hl, l, hl, 0, shiftLeft});
  } else if (box.FlatRight) {
    edges.push_back({r, hr, r - rw, hr, shiftRight, 0});
    edges.push_back({r - rw, hr, l, hl, 0, shiftLeft});
  } else {
    edges.push_back({r, hr, l, hl, shiftRight, shiftLeft});
  }
  edges.push_back({l, hl, l, b, shiftLeft, shiftLeft});
  return edges;
}

// Read afresh at each call, so it follows the edges added so far, unlike EdgeMark, which stays
// fixed for the whole side.
const ModelEdge* CurrentHead(PlanSideContext& c) { return ModelEdgeHead(c.Model.get()); }

uint16_t NewestGroup() { return static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex); }

// With a base of 2 and an index of 1 the newest group is 3, and this opens 4. Lines added through
// AddBoxLine then go there until the next call.
uint16_t NewGroup() {
  ++ModelBuild.GroupIndex;
  return NewestGroup();
}

void SideEdge(PlanSideContext& c, uint16_t group, uint16_t face, int16_t pen, bool outline, uint8_t style, double x1,
              double y1, double z1, double x2, double y2, double z2, bool groupFlag, const ModelEdge* bound) {
  AddSideEdge(group, face, pen, outline, style, x1, y1, z1, x2, y2, z2, groupFlag, bound, c.Model, c.Failed);
}

// The clip list's glazing bars, loose at the front pane's depth in Group.
void AddClipLines(PlanSideContext& c, uint16_t group) {
  for (const ClipLine& line : c.ClipList.Nodes)
    SideEdge(c, group, 0, OutlinePen, false, 0, line.X1 + c.ModuleX, line.Y1 + c.ModuleBase, -PaneInset,
             line.X2 + c.ModuleX, line.Y2 + c.ModuleBase, -PaneInset, false, CurrentHead(c));
}

// The panes of the current box opening.
struct Panes {
  bool Front = false;
  bool Back = false;
};

void AddRevealEdge(PlanSideContext& c, const Panes& panes, double xa, double ya, double xb, double yb) {
  const double d = c.BackDepth;
  // Each reveal edge becomes a four-sided face in a group of its own, running along the outer
  // face, inward, back along the inner face and out again.
  NewGroup();
  AddBoxLine(c, xa, ya, 0, xb, yb, 0, true);
  AddBoxLine(c, xb, yb, 0, xb, yb, d, true);
  AddBoxLine(c, xb, yb, d, xa, ya, d, true);
  AddBoxLine(c, xa, ya, d, xa, ya, 0, true);
  // The loose lines mark where the panes meet this reveal. BackDepth is negative, so adding the
  // inset puts the back pane between the two faces. A back pane is considered only together with a
  // front one.
  if (!panes.Front) return;
  AddBoxLine(c, xb, yb, -PaneInset, xa, ya, -PaneInset, false);
  if (panes.Back) AddBoxLine(c, xb, yb, d + PaneInset, xa, ya, d + PaneInset, false);
}

void AddPaneEdge(PlanSideContext& c, const Panes& panes, double xa, double ya, double xb, double yb) {
  AddBoxLine(c, xa, ya, -PaneInset, xb, yb, -PaneInset, true);
  if (!panes.Back) return;
  const double z = c.BackDepth + PaneInset;
  // The back pane goes into the group after the newest without opening it, so both panes can be
  // built in one pass over the outline. DrawBoxOpening claims that number afterwards.
  SideEdge(c, static_cast<uint16_t>(NewestGroup() + 1), 0, OutlinePen, true, 0, xa + c.ModuleX, ya + c.ModuleBase, z,
           xb + c.ModuleX, yb + c.ModuleBase, z, false, c.EdgeMark);
}

// The switches of one splayed opening that its edge builders read.
struct Splay {
  bool Outline = false;
  bool NewFace = false;
  bool Stepped = false;
};

void AddSplayEdge(PlanSideContext& c, const Splay& splay, double xa, double ya, double xb, double yb, double shiftA,
                  double shiftB) {
  AddModuleLine(c, splay.Outline, splay.NewFace, 0, splay.Stepped, xa, ya, xb, yb, shiftA, shiftB);
  // The reveal is added only for outlines with draw back on; other edges stay lines on the faces.
  if (c.DrawBack && splay.Outline) AddRevealFace(c, xa, ya, xb, yb, shiftA, shiftB);
}

void AddSplayJamb(PlanSideContext& c, const Splay& splay, double x, double ya, double yb, double shift) {
  AddSplayEdge(c, splay, x, ya, x, yb, shift, shift);
}

bool IsZero(double x) { return RealEqual(x, 0); }

}  // namespace

void AddSideLine(PlanSideContext& c, int16_t pen, bool outline, bool inFace, uint8_t style, bool groupFlag, double x1,
                 double y1, double x2, double y2, double backShift1, double backShift2) {
  const uint16_t group = ModelBuild.GroupBase;
  const uint16_t back = static_cast<uint16_t>(group + 1);
  const double d = c.BackDepth;
  // Lines in a face take precedence over outlines and carry the face number on both faces, without
  // shifts or the group flag. Outlines pass no bound and move their inner ends by the shifts.
  // Loose lines use the current head as bound and keep the group flag on the outer face only.
  if (inFace) {
    SideEdge(c, group, c.FaceNumber, pen, outline, style, x1, y1, 0, x2, y2, 0, false, CurrentHead(c));
    if (c.DrawBack) SideEdge(c, back, c.FaceNumber, pen, outline, style, x1, y1, d, x2, y2, d, false, CurrentHead(c));
  } else if (outline) {
    SideEdge(c, group, 0, pen, true, style, x1, y1, 0, x2, y2, 0, groupFlag, nullptr);
    if (c.DrawBack)
      SideEdge(c, back, 0, pen, true, style, x1 + backShift1, y1, d, x2 + backShift2, y2, d, groupFlag, nullptr);
  } else {
    SideEdge(c, group, 0, pen, false, style, x1, y1, 0, x2, y2, 0, groupFlag, CurrentHead(c));
    if (c.DrawBack) SideEdge(c, back, 0, pen, false, style, x1, y1, d, x2, y2, d, false, CurrentHead(c));
  }
}

void AddModuleLine(PlanSideContext& c, bool outline, bool inFace, uint8_t style, bool groupFlag, double x1, double y1,
                   double x2, double y2, double backShift1, double backShift2) {
  // The shifts are differences along the side, so the module's offsets are not added to them.
  AddSideLine(c, OutlinePen, outline, inFace, style, groupFlag, x1 + c.ModuleX, y1 + c.ModuleBase, x2 + c.ModuleX,
              y2 + c.ModuleBase, backShift1, backShift2);
}

void AddBoxLine(PlanSideContext& c, double x1, double y1, double z1, double x2, double y2, double z2, bool outline) {
  // Bound by the side's edge mark and placed in the newest group, so the caller has to open the
  // right group first.
  SideEdge(c, NewestGroup(), 0, OutlinePen, outline, 0, x1 + c.ModuleX, y1 + c.ModuleBase, z1, x2 + c.ModuleX,
           y2 + c.ModuleBase, z2, false, c.EdgeMark);
}

void AddRevealFace(PlanSideContext& c, double xa, double ya, double xb, double yb, double shiftA, double shiftB) {
  const double d = c.BackDepth, mx = c.ModuleX, mb = c.ModuleBase;
  // The four edges close one face. A jamb at 100 with a shift of 20 runs from 100 on the outer
  // face to 120 on the inner one.
  const uint16_t g = NewGroup();
  SideEdge(c, g, 0, OutlinePen, true, 0, xa + mx, ya + mb, 0, xb + mx, yb + mb, 0, false, nullptr);
  SideEdge(c, g, 0, OutlinePen, true, 0, xb + mx, yb + mb, 0, xb + shiftB + mx, yb + mb, d, false, nullptr);
  SideEdge(c, g, 0, OutlinePen, true, 0, xb + shiftB + mx, yb + mb, d, xa + shiftA + mx, ya + mb, d, false, nullptr);
  SideEdge(c, g, 0, OutlinePen, true, 0, xa + shiftA + mx, ya + mb, d, xa + mx, ya + mb, 0, false, nullptr);
}

void DrawBoxOpening(PlanSideContext& c, const WindowBox& box, bool frontPane, bool backPane) {
  const Panes panes{frontPane, backPane};
  const std::vector<OutlineEdge> edges = BoxOutline(box, 0, 0);
  for (const OutlineEdge& e : edges) AddRevealEdge(c, panes, e.XA, e.YA, e.XB, e.YB);
  // Without a front pane the glazing bars go loose into group 0, and the back pane is skipped
  // whatever its switch says.
  if (!frontPane) {
    AddClipLines(c, 0);
    return;
  }
  const uint16_t pane = NewGroup();
  for (const OutlineEdge& e : edges) AddPaneEdge(c, panes, e.XA, e.YA, e.XB, e.YB);
  AddClipLines(c, pane);
  // Claims the group the back pane's edges have already used; otherwise the next reveal would take
  // the same number. A rectangular box with both panes uses six groups: four reveals and two
  // panes.
  if (backPane) NewGroup();
}

void DrawSplayedOpening(PlanSideContext& c, bool outline, bool newFace, const WindowBox& box, const ClipLineList& lines,
                        double shiftLeft, double shiftRight, double step, double stepLeft, double stepRight) {
  // The face number rises before any line is added, so the whole opening shares the new number.
  if (newFace) ++c.FaceNumber;
  // A step counts only when the head is lowered and at least one end part has a length.
  const Splay splay{outline, newFace, !IsZero(step) && (!IsZero(stepLeft) || !IsZero(stepRight))};
  const WorkingOutline& w = box.Work;
  const double l = w.LeftX, r = w.RightX, t = w.TopY, b = w.BottomY;
  // The bottom edge does not pass through AddSplayEdge, so it gets no reveal face here even with
  // draw back on.
  AddModuleLine(c, outline, newFace, outline ? 1 : 0, splay.Stepped, l, b, r, b, shiftLeft, shiftRight);
  // An outlined opening adds its bottom edge again to the wall group, flagged when the side's
  // angle is below 180. A wall group of 0 leaves these lines out.
  if (outline && c.WallGroup != 0) {
    const double d = c.BackDepth;
    SideEdge(c, c.WallGroup, 0, OutlinePen, true, 1, l, b, 0, r, b, 0, c.Side.Angle < 180, nullptr);
    SideEdge(c, c.WallGroup, 0, OutlinePen, false, c.Settings[11], l + shiftLeft, b, d, r + shiftRight, b, d, false,
             nullptr);
  }

  // A raked head follows its own outline and ignores the step values.
  if (box.Raked) {
    const std::vector<OutlineEdge> edges = BoxOutline(box, shiftLeft, shiftRight);
    for (std::size_t k = 1; k < edges.size(); ++k) {
      const OutlineEdge& e = edges[k];
      AddSplayEdge(c, splay, e.XA, e.YA, e.XB, e.YB, e.ShiftA, e.ShiftB);
    }
  } else if (IsZero(step)) {
    AddSplayJamb(c, splay, r, b, t, shiftRight);
    AddSplayEdge(c, splay, r, t, l, t, shiftRight, shiftLeft);
    // Here the right end part has a negative length and the left one a positive length. From 0 to
    // 1000, lengths of 600 and -400 meet, since -400 - 600 equals 0 - 1000.
    AddSplayJamb(c, splay, l, t, b, shiftLeft);
  } else if (RealEqual(stepRight - stepLeft, l - r) || std::fabs(stepRight - stepLeft) > std::fabs(r - l)) {
    // The end parts meet or overlap: the whole head is lowered.
    const double s = t + step;
    AddSplayJamb(c, splay, r, b, s, shiftRight);
    AddSplayEdge(c, splay, r, s, l, s, shiftRight, shiftLeft);
    AddSplayJamb(c, splay, l, s, b, shiftLeft);
  } else {
    // With left 0, right 1000, top 0, a step of 50 and end parts of 200 and -300, the head runs at
    // 50 from 1000 to 700, at 0 from 700 to 200, and at 50 again to 0. An end part of length 0
    // leaves its jamb at full height.
    const double s = t + step;
    if (IsZero(stepRight)) {
      AddSplayJamb(c, splay, r, b, t, shiftRight);
    } else {
      AddSplayJamb(c, splay, r, b, s, shiftRight);
      AddSplayEdge(c, splay, r, s, r + stepRight, s, shiftRight, shiftRight);
      AddSplayJamb(c, splay, r + stepRight, s, t, shiftRight);
    }
    AddSplayEdge(c, splay, r + stepRight, t, l + stepLeft, t, shiftRight, shiftLeft);
    if (IsZero(stepLeft)) {
      AddSplayJamb(c, splay, l, t, b, shiftLeft);
    } else {
      AddSplayJamb(c, splay, l + stepLeft, t, s, shiftLeft);
      AddSplayEdge(c, splay, l + stepLeft, s, l, s, shiftLeft, shiftLeft);
      AddSplayJamb(c, splay, l, s, b, shiftLeft);
    }
  }

  // The bars are added last as loose lines on the faces, without shifts; an empty list adds
  // nothing.
  for (const ClipLine& line : lines.Nodes)
    AddModuleLine(c, false, false, 0, false, line.X1, line.Y1, line.X2, line.Y2, 0, 0);
}

}  // namespace kelvor
