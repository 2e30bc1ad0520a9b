#include "editors/window/box_tools.h"

#include "foundation/lists.h"
#include "model/box_marks.h"
#include "model/default_window.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

// Opener codes whose opener options (bits 1 and 2) stay when the opening
// changes.
bool KeepsOpenerOptions(int16_t code) { return code == 12 || code == 13 || code == 18 || code == 19; }

// The box a level box lies in (itself when it lies in no sash).
WindowBox& SashOf(BoxList& list, WindowBox& box) {
  if (!box.Level) return box;
  BoxCursor cursor = list.Nodes.begin();
  WindowBox* sash = FindInternalBox(list, cursor, box);
  return sash ? *sash : box;
}

// Box takes over Far's side across the removed bar and Far's extent beyond it.
void TakeFarSide(WindowBox& box, const WindowBox& far, const BoxEdges& e) {
  if (e.Top) {
    box.SideKinds.Top = far.SideKinds.Top;
    box.Frame.Top = far.Frame.Top;
    box.Outline.Top = far.Outline.Top;
    box.HeadYLeft = far.HeadYLeft;
    box.HeadYRight = far.HeadYRight;
    if (far.Raked) {
      box.Raked = far.Raked;
      box.FlatLeft = far.FlatLeft;
      box.FlatRight = far.FlatRight;
      box.RakeWidth = far.RakeWidth;
    }
    box.LeftX = far.LeftX;
    box.TopY = far.TopY;
  } else if (e.Bottom) {
    box.SideKinds.Bottom = far.SideKinds.Bottom;
    box.Frame.Bottom = far.Frame.Bottom;
    box.Outline.Bottom = far.Outline.Bottom;
    box.RightX = far.RightX;
    box.BottomY = far.BottomY;
  } else if (e.Left) {
    box.SideKinds.Left = far.SideKinds.Left;
    box.Frame.Left = far.Frame.Left;
    box.Outline.Left = far.Outline.Left;
    box.HeadYLeft = far.HeadYLeft;
    box.FlatLeft = far.FlatLeft;
    box.LeftX = far.LeftX;
    box.TopY = far.TopY;
  } else {
    box.SideKinds.Right = far.SideKinds.Right;
    box.Frame.Right = far.Frame.Right;
    box.Outline.Right = far.Outline.Right;
    box.HeadYRight = far.HeadYRight;
    box.FlatRight = far.FlatRight;
    box.RightX = far.RightX;
    box.BottomY = far.BottomY;
  }
}

// After a merge inside a sash: when Merged is the only pane left in it, the
// sash itself takes the merged pane's place in the window frame.
void DissolveLoneSash(BoxList& list, WindowBox& merged) {
  BoxCursor cursor = list.Nodes.begin();
  WindowBox* sash = FindInternalBox(list, cursor, merged);
  if (!sash) return;
  int inside = 0;
  for (const WindowBox& b : list.Nodes)
    if (&b != sash && b.Level && BoxInsideBox(b, *sash)) ++inside;
  if (inside != 1) return;
  // A sash with no panes inside it is the opener itself, a box of the window
  // frame that the tools can find again.
  merged = *sash;
  merged.Level = 0;
  merged.Internal = 0;
  EraseListNode(list, cursor);
}

}  // namespace

bool RemoveBar(BoxList& list, WindowBox& box, const BoxEdges& edges) {
  ClearBoxMark(list, MarkAlongLine);
  MarkBoxesAlong(list, box, edges.Top, edges.Bottom, edges.Left, edges.Right, false, false, true, true);
  WindowBox* far = nullptr;
  int marked = 0;
  for (WindowBox& b : list.Nodes) {
    if (!b.Marks[MarkAlongLine]) continue;
    ++marked;
    if (&b != &box) far = &b;
  }
  bool fits = marked == 2 && far && box.OpenerCode == 0 && far->OpenerCode == 0;
  if (fits && (edges.Top || edges.Bottom))
    fits = box.SideKinds.Left == far->SideKinds.Left && box.SideKinds.Right == far->SideKinds.Right;
  else if (fits)
    fits = box.SideKinds.Top == far->SideKinds.Top && box.SideKinds.Bottom == far->SideKinds.Bottom;
  if (!fits) {
    ErrorBeep();
    return false;
  }
  TakeFarSide(box, *far, edges);
  const bool inSash = far->Level != 0;
  EraseListNode(list, FindListNode(list, far));
  if (inSash) DissolveLoneSash(list, box);
  ApplyOutlineRake(list);
  return true;
}

void PickTool(BoxList& list, bool allowed, bool& changed) {
  WindowBox* box = nullptr;
  int32_t x = 0, y = 0;
  bool onOutline = false;
  DesignExtents extents;
  const BoxEdges edges = EdgeNearPointer(list, box, x, y, onOutline, extents);
  if (!box) return;
  if (edges.Any()) {
    if (!onOutline && RemoveBar(list, *box, edges)) changed = true;
    return;
  }
  if (box->OptionBits != 0) {
    box->OptionBits = static_cast<int16_t>(box->OptionBits & (box->OptionBits - 1));
    changed = true;
  } else if (box->OpenerCode != 0 && !box->Internal) {
    if (!KeepsOpenerOptions(box->OpenerCode)) box->OptionBits = static_cast<int16_t>(box->OptionBits & ~3);
    ResetBoxGlazing(*box);
    box->OpenerCode = box->OpenerCode != 1 && allowed ? 1 : 0;
    changed = true;
  }
}

void SetOpenerTool(BoxList& list, int16_t code, bool& changed) {
  const ViewPointer pointer = PointerInView();
  WindowBox* found = FindBoxAt(list, pointer.X, pointer.Y);
  if (!found) return;
  WindowBox& box = SashOf(list, *found);
  ResetBoxGlazing(box);
  box.OpenerCode = code;
  if (!KeepsOpenerOptions(code)) box.OptionBits = static_cast<int16_t>(box.OptionBits & ~3);
  changed = true;
}

void SetOptionTool(BoxList& list, int option, bool& changed) {
  const ViewPointer pointer = PointerInView();
  WindowBox* found = FindBoxAt(list, pointer.X, pointer.Y);
  if (!found) return;
  if (option == 1 || option == 2) {
    WindowBox& box = SashOf(list, *found);
    const int16_t c = box.OpenerCode;
    if (!((c >= 12 && c <= 15) || c == 18 || c == 19)) {
      ErrorBeep();
      return;
    }
    const int16_t bit = static_cast<int16_t>(option);
    box.OptionBits = static_cast<int16_t>((box.OptionBits & ~3) | bit);
    changed = true;
    return;
  }
  int32_t x = pointer.X, y = pointer.Y;
  bool onOutline = false;
  WindowBox* box = found;
  const BoxEdges e = EdgeAtPoint(list, box, x, y, onOutline, true);
  WindowBox* owner = box;
  bool bottom = e.Bottom;
  if (e.Top || e.Left) {
    owner = FindAdjacentBox(list, *box, e.Top, false, e.Left, false, false);
    bottom = e.Top;
  }
  const uint8_t kind = !owner ? 0 : bottom ? owner->SideKinds.Bottom : owner->SideKinds.Right;
  if (!owner || onOutline || kind != 4) {
    ErrorBeep();
    return;
  }
  owner->OptionBits = static_cast<int16_t>(owner->OptionBits | (bottom ? 4 : 8));
  changed = true;
}

}  // namespace kelvor
