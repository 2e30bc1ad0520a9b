#include "model/member_flags.h"

#include <utility>

#include "foundation/degree_maths.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/structures.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// The window system's option flag that reverses the crossing choice in the
// second member layout.
constexpr int ReverseSecondLayoutFlag = PLSystemRec::Options + 4;

bool ReversesSecondLayout(const WindowSpec& descriptor) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  return system && GetFlagField(*system, ReverseSecondLayoutFlag);
}

// The end deduction of extrusion Profile; 0 for no such extrusion.
double EndDeduction(int32_t profile) {
  const SetupRecord* ext = TableRecord(SetupTables.Extrusions, profile);
  return ext ? GetRealField(*ext, ExtrusionRec::R15) : 0;
}

// The members that run on past a box: on the outline (level 0) or frame, and
// where the box's right and bottom members meet the boxes beside and below.
void AssignRuns(BoxList& list) {
  for (WindowBox& r : list.Nodes) {
    MemberLayout& m = r.Members[0];
    if (r.Level == 0) {
      if ((r.Outline.Left && !r.Outline.Bottom) || (r.Frame.Left && !r.Frame.Bottom)) m.LeftRunsBelow = 1;
      if ((r.Outline.Top && !r.Outline.Right) || (r.Frame.Top && !r.Frame.Right)) m.TopRunsRight = 1;
    }
    bool rightOnOutline = r.Level == 0 ? r.Outline.Right : r.Frame.Right;
    if (!rightOnOutline) {
      bool any = false;
      for (WindowBox& o : list.Nodes) {
        if (o.Level != r.Level || !BoxesAdjacent(r, o, false, false, false, true, true)) continue;
        any = true;
        if (r.TopY < o.BottomY && o.BottomY < r.BottomY) o.Members[0].LeftRunsBelow = 1;
        if (o.BottomY == r.BottomY) m.BottomRunsRight = 1;
      }
      if (!any) m.RightRunsBelow = 1;
    }
    bool bottomOnOutline = r.Level == 0 ? r.Outline.Bottom : r.Frame.Bottom;
    if (!bottomOnOutline) {
      bool any = false;
      for (WindowBox& o : list.Nodes) {
        if (o.Level != r.Level || !BoxesAdjacent(r, o, false, true, false, false, true)) continue;
        any = true;
        if (r.LeftX < o.RightX && o.RightX < r.RightX) o.Members[0].TopRunsRight = 1;
        if (o.RightX == r.RightX) m.RightRunsBelow = 1;
      }
      if (!any) m.BottomRunsRight = 1;
    }
  }
}

// The four-way crossings of one layout: at the bottom-right corner of every
// box whose right member runs below and whose bottom member runs right.
void AssignCrossings(BoxList& list, int layout, bool haveSystem, bool reverse, const WindowSpec& descriptor) {
  for (WindowBox& r : list.Nodes) {
    MemberLayout& m = r.Members[static_cast<std::size_t>(layout)];
    if (!m.RightRunsBelow || !m.BottomRunsRight) continue;
    // The box to the right sharing r's bottom, and the box below sharing
    // r's right: the last such of the list; either may be missing.
    WindowBox* right = nullptr;
    WindowBox* below = nullptr;
    for (WindowBox& o : list.Nodes) {
      if (o.Level != r.Level) continue;
      if (o.LeftX == r.RightX && o.BottomY == r.BottomY) right = &o;
      if (o.RightX == r.RightX && o.TopY == r.BottomY) below = &o;
    }
    MemberLayout* rightFlags = right ? &right->Members[static_cast<std::size_t>(layout)] : nullptr;
    MemberLayout* belowFlags = below ? &below->Members[static_cast<std::size_t>(layout)] : nullptr;

    // A member stops at the crossing where its profile (with the system) or
    // its side kind 5 (without) says so, here or beyond the crossing.
    auto stops = [haveSystem](int16_t profile, uint8_t kind) {
      return haveSystem ? EndDeduction(profile) != 0 : kind == SideKindSpecial5;
    };
    bool verticalStops = stops(r.Profiles.Right, r.SideKinds.Right) ||
                         (below && stops(below->Profiles.Right, below->SideKinds.Right));
    bool horizontalStops = stops(r.Profiles.Bottom, r.SideKinds.Bottom) ||
                           (right && stops(right->Profiles.Bottom, right->SideKinds.Bottom));
    if (verticalStops) {
      m.RightRunsBelow = 0;
      if (rightFlags) rightFlags->LeftRunsBelow = 0;
    }
    if (horizontalStops) {
      m.BottomRunsRight = 0;
      if (belowFlags) belowFlags->TopRunsRight = 0;
    }
    if (verticalStops || horizontalStops) continue;

    bool kind4 = r.SideKinds.Right == SideKindSpecial4 || r.SideKinds.Bottom == SideKindSpecial4;
    int k = kind4 ? descriptor.CrossingChoiceKind4 : descriptor.CrossingChoice;
    if (layout == 1 && reverse && (k == 0 || k == 1)) k = 1 - k;
    m.RightCrossing = 1;
    m.BottomCrossing = 1;
    m.RightRunsBelow = k == 0;
    m.BottomRunsRight = k == 1;
    if (rightFlags) {
      rightFlags->LeftRunsBelow = k == 0;
      rightFlags->LeftCrossing = 1;
    }
    if (belowFlags) {
      belowFlags->TopRunsRight = k == 1;
      belowFlags->TopCrossing = 1;
    }
  }
}

// The opener-line flags along the top (Top) or bottom lines of every
// opening box.
void AssignOpenerLines(BoxList& list, bool top, const WindowSpec& descriptor) {
  bool touch = descriptor.CrossingChoice == 1 || descriptor.CrossingChoice == 2;
  ClearBoxMark(list, MarkAssigned);
  for (WindowBox& b : list.Nodes) {
    if (b.Marks[MarkAssigned] || b.OpenerCode == 0) continue;
    b.Marks[MarkAssigned] = 1;
    int32_t y = top ? b.TopY : b.BottomY;
    MarkBoxesAlong(list, b, top, !top, false, false, top ? b.Outline.Top : b.Outline.Bottom, touch, true, true);
    for (WindowBox& q : list.Nodes) {
      if (!q.Marks[MarkAlongLine] || q.Level != 0) continue;
      OpenerLineFlags& f = q.OpenerLines;
      if (q.TopY == y) (top ? f.OpenerTopOnTop : f.OpenerBottomOnTop) = 1;
      if (q.BottomY == y) (top ? f.OpenerTopOnBottom : f.OpenerBottomOnBottom) = 1;
    }
  }
}

}  // namespace

void AssignBoxMembers(BoxList& list, bool haveSystem, const WindowSpec& descriptor) {
  bool reverse = haveSystem && ReversesSecondLayout(descriptor);
  for (WindowBox& b : list.Nodes) {
    b.Members[0] = MemberLayout{};
    b.OpenerLines = OpenerLineFlags{};
  }
  AssignRuns(list);
  for (WindowBox& b : list.Nodes) b.Members[1] = b.Members[0];
  AssignCrossings(list, 0, haveSystem, reverse, descriptor);
  AssignCrossings(list, 1, haveSystem, reverse, descriptor);
  AssignOpenerLines(list, true, descriptor);
  AssignOpenerLines(list, false, descriptor);
}

int16_t MirrorOpenerCode(int16_t openerCode) {
  switch (openerCode) {
    case 7: case 10: case 12: case 14: case 18: return static_cast<int16_t>(openerCode + 1);
    case 8: case 11: case 13: case 15: case 17: case 19: return static_cast<int16_t>(openerCode - 1);
    default: return openerCode;
  }
}

void MirrorBoxes(bool wholeList, BoxList& list, WindowBox* singleBox, const WindowSpec& descriptor, bool reassign) {
  if (!wholeList) {
    if (singleBox) singleBox->OpenerCode = MirrorOpenerCode(singleBox->OpenerCode);
    return;
  }
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(list, left, top, right, bottom);
  // After mirroring, the member on a box's right side is the one on its
  // former left neighbour's right; on the outline it is the frame. A box
  // whose left side has no neighbour of its own keeps its finish.
  for (WindowBox& b : list.Nodes) {
    if (b.Outline.Left) {
      b.MirrorScratch = descriptor.FrameFinish;
      continue;
    }
    const WindowBox* neighbour = FindAdjacentBox(list, b, false, false, true, false, false);
    b.MirrorScratch = neighbour ? neighbour->RightProfileFinish : b.RightProfileFinish;
  }
  int64_t across = int64_t{left} + right;
  for (WindowBox& b : list.Nodes) {
    b.OpenerCode = MirrorOpenerCode(b.OpenerCode);
    std::swap(b.SideKinds.Left, b.SideKinds.Right);
    std::swap(b.Frame.Left, b.Frame.Right);
    std::swap(b.Outline.Left, b.Outline.Right);
    std::swap(b.Profiles.Left, b.Profiles.Right);
    std::swap(b.HeadYLeft, b.HeadYRight);
    std::swap(b.FlatLeft, b.FlatRight);
    int32_t oldLeft = b.LeftX;
    b.LeftX = ClampToLong(static_cast<double>(across - b.RightX));
    b.RightX = ClampToLong(static_cast<double>(across - oldLeft));
  }
  for (WindowBox& b : list.Nodes) b.RightProfileFinish = b.MirrorScratch;
  ClearBoxMark(list, MarkEditorMembers);
  if (reassign) {
    AssignBoxMembers(list, true, descriptor);
    NumberBoxes(list);
  }
}

}  // namespace kelvor
