/*
 * Compares windows at two strengths. SameWindowDesign looks at the divisions and lets paired
 * openers pass, while SameBox and SameBoxLists want every field in BoxKey equal. Boxes are matched
 * by their place in the list, so the same boxes in another order count as different.
 */
#include "model/design_compare.h"

#include <tuple>

namespace kelvor {

namespace {

// The fields SameBox compares, in record order.
auto BoxKey(const WindowBox& b) {
  // The tuple holds references into B, so it must not outlive the box. The line numbers are left
  // out: boxes differing only in those are the same here.
  return std::tie(b.LeftX, b.TopY, b.RightX, b.BottomY, b.HeadYLeft, b.HeadYRight, b.RakeWidth, b.Frame.Left,
                  b.Frame.Right, b.Frame.Top, b.Frame.Bottom, b.Outline.Left, b.Outline.Right, b.Outline.Top,
                  b.Outline.Bottom, b.FlatLeft, b.FlatRight, b.Raked, b.Level, b.Internal, b.Profiles.Top,
                  b.Profiles.Bottom, b.Profiles.Left, b.Profiles.Right, b.FurnitureFinish, b.FurnitureType,
                  b.OpenerCode, b.SashProfile, b.BeadFinish, b.SashFinish, b.RightProfileFinish,
                  b.BottomProfileFinish, b.GlassUnit, b.GlassUnitDetails);
}

}  // namespace

bool SameOpenerType(int32_t a, int32_t b) {
  if (a == b) return true;
  switch (a) {
    case 8: case 11: case 13: case 15: case 17: case 19: return b == a - 1;
    case 7: case 10: case 12: case 14: case 18: return b == a + 1;
    default: return false;
  }
}

// A's opener goes first into SameOpenerType, which is not symmetrical, so exchanging the lists can
// change the answer.
bool SameWindowDesign(const BoxList& a, const BoxList& b) {
  auto i = a.Nodes.begin();
  auto j = b.Nodes.begin();
  for (; i != a.Nodes.end() && j != b.Nodes.end(); ++i, ++j)
    if (i->RightLine != j->RightLine || i->BottomLine != j->BottomLine || i->TopLine != j->TopLine ||
        i->LeftLine != j->LeftLine || !SameOpenerType(i->OpenerCode, j->OpenerCode) || i->Level != j->Level ||
        i->Internal != j->Internal)
      return false;
  // The loop stops at the shorter list; 2 boxes against 3 fail here.
  return i == a.Nodes.end() && j == b.Nodes.end();
}

bool SameBox(const WindowBox& a, const WindowBox& b) { return BoxKey(a) == BoxKey(b); }

bool SameBoxLists(const BoxList& a, const BoxList& b) {
  // Equal sizes let J advance without an end test.
  if (a.Nodes.size() != b.Nodes.size()) return false;
  auto j = b.Nodes.begin();
  for (const WindowBox& box : a.Nodes)
    if (!SameBox(box, *j++)) return false;
  return true;
}

bool SameWindowSpec(const WindowSpec& a, const WindowSpec& b) {
  return a.SillNumber == b.SillNumber && a.SillFinish == b.SillFinish && a.SystemChoice == b.SystemChoice &&
         a.FrameProfile == b.FrameProfile && a.FrameFinish == b.FrameFinish && a.Options == b.Options;
}

}  // namespace kelvor
