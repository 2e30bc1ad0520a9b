/*
 * Turns mouse presses and drags into edits of a window's box list: bars are put in, dragged or
 * removed, and boxes get opener codes and option bits. RunBoxTool takes a decoded click and either
 * changes the selected side button or hands the list to RunSelectedTool, which calls the one tool
 * that fits. Bar edits rest on a box mark, MarkAlongLine, which names the boxes that touch one
 * line and is cleared before a split or merge sets it anew. The drawing and dragging tools loop
 * until both mouse buttons are up, keep a copy of the list and go back to it when a size limit is
 * broken. Changed is set when an edit stands and is not cleared here, so a caller can gather it
 * over several clicks.
 */
#include "editors/window/box_tools.h"

#include <utility>
#include <vector>

#include "foundation/lists.h"
#include "model/box_marks.h"
#include "model/default_window.h"
#include "editors/views/elevation_drawing.h"
#include "editors/window/measure_tool.h"
#include "model/box_sizes.h"
#include "model/member_flags.h"
#include "platform/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// Opener codes whose opener options (bits 1 and 2) stay when the opening
// changes.
bool KeepsOpenerOptions(int16_t code) { return code == 12 || code == 13 || code == 18 || code == 19; }

// The box a level box lies in (itself when it lies in no sash).
WindowBox& SashOf(BoxList& list, WindowBox& box) {
  if (!box.Level) return box;
  BoxCursor cursor = list.Nodes.begin();
  // Falling back to the box itself lets callers write through the reference without a null test,
  // even when a level box has no sash in the list.
  WindowBox* sash = FindInternalBox(list, cursor, box);
  return sash ? *sash : box;
}

// Box takes over Far's side across the removed bar and Far's extent beyond it.
void TakeFarSide(WindowBox& box, const WindowBox& far, const BoxEdges& e) {
  // The edge set in E is the side of Box where the bar lay. Y runs down, so with Top the far box
  // is the upper one: Box keeps its own bottom and takes the far top, head and upper left corner.
  if (e.Top) {
    box.SideKinds.Top = far.SideKinds.Top;
    box.Frame.Top = far.Frame.Top;
    box.Outline.Top = far.Outline.Top;
    box.HeadYLeft = far.HeadYLeft;
    box.HeadYRight = far.HeadYRight;
    // Rake values are taken only from a far box that is raked; otherwise those of Box stand.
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
    // In a sideways merge the two boxes share one head, so only its left end comes from the far
    // box and the right end stays as it is. The Right branch does the opposite.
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
  // FindInternalBox moves the cursor to the sash it finds, and EraseListNode uses that cursor at
  // the end, so nothing in between may change it.
  BoxCursor cursor = list.Nodes.begin();
  WindowBox* sash = FindInternalBox(list, cursor, merged);
  if (!sash) return;
  int inside = 0;
  // Merged itself is counted. A sash split once holds two panes, so a merge leaves 1 and the sash
  // is dissolved; one split twice still holds 2 after a merge and stays.
  for (const WindowBox& b : list.Nodes)
    if (&b != sash && b.Level && BoxInsideBox(b, *sash)) ++inside;
  if (inside != 1) return;
  // A sash with no panes inside it is the opener itself, a box of the window
  // frame that the tools can find again.
  merged = *sash;
  // The copy has brought over the sash's opener code and extent. With Level and Internal at 0 the
  // result counts as an ordinary box, and because it stays in the merged pane's node, the caller's
  // reference outlives the erase.
  merged.Level = 0;
  merged.Internal = 0;
  EraseListNode(list, cursor);
}

// The side kind a bar of drawing Kind gives its sides.
uint8_t SideKindOfBar(int kind) { return kind == 4 || kind == 8 ? 4 : kind == 16 ? 5 : SideKindBar; }
bool IsVerticalBar(int kind) { return kind == 1 || kind == 8 || kind == 16; }

// The rubber line of a bar being drawn, in exclusive-or: drawn once it
// shows, drawn again it is gone. A double bar shows as its two sides.
void DrawRubberLine(const BarLine& line, int kind) {
  // Half is 0 for the single bar kinds 1, 2 and 16; the two double kinds get half the width of
  // their member to each side of the line.
  const int half = kind == 8 ? Elevation.MullionHalfWidth : kind == 4 ? Elevation.TransomHalfWidth : 0;
  HideMouse(1);
  platform::SetWriteMode(platform::WriteMode::Xor);
  platform::SetColour(Screen.Ink);
  for (const int offset : {-half, half}) {
    if (line.Vertical)
      platform::Line(line.At + offset, line.From, line.At + offset, line.To);
    else
      platform::Line(line.From, line.At + offset, line.To, line.At + offset);
    // With no offset the second pass would draw the same line again and, in exclusive-or, wipe out
    // the first.
    if (half == 0) break;
  }
  platform::SetWriteMode(platform::WriteMode::Copy);
  ShowMouse(1);
}

// Splits Box at the line into Box (left or above) and a new box appended to
// List (right or below).
void SplitBox(BoxList& list, WindowBox& box, const BarLine& line, uint8_t kind) {
  // Before is needed twice after Box has been altered: for the head height at the bar, and as the
  // sash around the halves. Box and the new references all point into List, so appending must
  // leave the existing nodes where they are.
  const WindowBox before = box;
  WindowBox& far = GetNewLink(list) = box;
  ResetBoxGlazing(box);
  ResetBoxGlazing(far);
  box.Marks[MarkAlongLine] = 1;
  far.Marks[MarkAlongLine] = 1;
  box.OptionBits = 0;
  if (line.Vertical) {
    // Both halves get the same head height at the bar, so a raked head runs on across it without a
    // step.
    const int32_t head = BoxHeadYAt(before, line.At);
    far.LeftX = line.At;
    box.RightX = line.At;
    far.SideKinds.Left = kind;
    box.SideKinds.Right = kind;
    far.Frame.Left = far.Outline.Left = 0;
    box.Frame.Right = box.Outline.Right = 0;
    far.HeadYLeft = head;
    box.HeadYRight = head;
    box.FlatRight = 0;
    far.FlatLeft = 0;
    // TopY is the higher end of the head, which is the smaller y. If the head runs from 100 at the
    // left to 60 at the right and is at 80 over the bar, the left box gets TopY 80 and the right
    // one 60.
    box.TopY = box.HeadYLeft < head ? box.HeadYLeft : head;
    far.TopY = far.HeadYRight < head ? far.HeadYRight : head;
  } else {
    far.TopY = line.At;
    box.BottomY = line.At;
    far.SideKinds.Top = kind;
    box.SideKinds.Bottom = kind;
    far.Frame.Top = far.Outline.Top = 0;
    box.Frame.Bottom = box.Outline.Bottom = 0;
    // The lower half starts at the bar, so its head is level at the line and all rake values go.
    // The upper half keeps the head and its rake.
    far.HeadYLeft = far.HeadYRight = line.At;
    far.Raked = far.FlatLeft = far.FlatRight = 0;
    far.RakeWidth = 0;
  }
  // A fixed box is finished here. So is a pane inside a sash, since the first split gave the panes
  // opener code 0; a second bar therefore adds no further sash.
  if (before.OpenerCode == 0) return;
  // The opener stays as a sash around its two fixed halves.
  for (WindowBox* half : {&box, &far}) {
    half->OpenerCode = 0;
    half->Level = 1;
    half->Frame = {1, 1, 1, 1};
  }
  // The sash is the box as it was, with opener code and size. Internal makes SplitBoxesAtLine pass
  // over it later, so that a further bar cuts the panes and not the sash.
  WindowBox& sash = GetNewLink(list) = before;
  sash.Internal = 1;
  sash.Marks[MarkAlongLine] = 1;
}

// The bar under the pointer comes too close to the raked head of Box.
bool TooCloseToRake(const WindowBox& box, bool vertical, int32_t x, int32_t y) {
  if (!box.Raked) return false;
  // For a box from x 100 to 300 with a rake width of 40, a vertical bar may stand from 140 to 260,
  // both included.
  if (vertical) return x < box.LeftX + box.RakeWidth || x > box.RightX - box.RakeWidth;
  // The bar must not lie above the lower end of the head, or the upper half would have no height
  // left at that end.
  return y < box.HeadYLeft || y < box.HeadYRight;
}

// First is the topmost or leftmost box the bar crosses, Last the lowest or rightmost. A vertical
// line begins at First's head at that very x, so it ends on the slope of a raked head and not at
// the box's TopY.
BarLine LineBetween(const WindowBox& first, const WindowBox& last, bool vertical, int32_t x, int32_t y) {
  if (vertical) return {true, x, BoxHeadYAt(first, x), last.BottomY};
  return {false, y, first.LeftX, last.RightX};
}

// A move taken back: the list as it was, the mouse where it was.
void TakeMoveBack(BoxList& list, const BoxList& previous, const ViewPointer& was) {
  // DragBarTool goes on using its box pointer after a move is taken back, so the list has to be
  // copied over the existing nodes. The callers leave Was alone; with the pointer back at that
  // place the next step is measured from the last accepted position, and the refused one is not
  // tried again at once.
  CopyBoxListOver(list, previous);
  SetMousePos(was.X, was.Y);
}

// The window's outline lies within the drawing area.
bool OutlineWithinScreen(const BoxList& list) {
  // Testing each box covers the outline too, as TopY is the higher end of a raked head. With a
  // GetMaxX of 639 the right limit is 639 + 1 - 20 = 620.
  for (const WindowBox& b : list.Nodes)
    if (b.TopY < 40 || b.LeftX < 20 || b.BottomY > platform::GetMaxY() + 1 - 20 || b.RightX > platform::GetMaxX() + 1 - 20)
      return false;
  return true;
}

// The outline's rake flags (raked, level at the left, level at the right),
// one bit each.
int RakeFlags(const BoxList& list) {
  int32_t left = 0, top = 0, headLeft = 0, headRight = 0, right = 0, bottom = 0, rakeWidth = 0;
  uint8_t raked = 0, flatLeft = 0, flatRight = 0;
  CalcBoxOutline(list, left, top, headLeft, headRight, right, bottom, rakeWidth, raked, flatLeft, flatRight);
  // Packed into one number, the flags can be compared in a single test by DragOutlineTool. A raked
  // outline that is level at the right gives 1 + 4 = 5.
  return (raked ? 1 : 0) | (flatLeft ? 2 : 0) | (flatRight ? 4 : 0);
}

// The opener codes of the opener tools' side buttons; 0 for none.
int16_t OpenerCodeOfButton(int button) {
  // Indexed by the button number itself, so entry 0 only fills the place before button 1. Button 3
  // gives code 9 and button 20 gives 14; buttons with 0 have no opener code.
  static constexpr int16_t Codes[] = {0, 0, 0, 9, 8, 11, 13, 19, 20, 15, 16, 0, 0, 0, 17, 7, 10, 12, 18, 21, 14, 0, 0};
  return button >= 1 && button <= 22 ? Codes[button] : 0;
}

// The kind of bar the bar tools' side buttons draw; 0 for none.
int BarKindOfButton(int button) {
  // The buttons listed here are the ones that get an icon from BarTools in SetToolIcons, so the
  // two tables must change together.
  switch (button) {
    case 4: return 2;
    case 6: return 4;
    case 8: return 16;
    case 15: return 1;
    case 17: return 8;
    default: return 0;
  }
}

// Buttons 1 and 2 do the same in both tool sets and are tested before the set is looked at. The
// option buttons 11, 21 and 22 come before the opener codes, where their entries are 0. A button
// that fits nothing leaves the list alone.
void RunSelectedTool(BoxList& list, bool allowed, int toolSet, int selected, bool& changed) {
  if (selected == 1) {
    PickTool(list, allowed, changed);
  } else if (selected == 2) {
    DragBarTool(list, changed);
  } else if (toolSet == 0) {
    if (const int kind = BarKindOfButton(selected)) InsertBarTool(list, kind, changed);
  } else if (selected == 11 || selected == 21 || selected == 22) {
    SetOptionTool(list, selected == 11 ? 2 : selected == 21 ? 3 : 1, changed);
  } else if (const int16_t code = OpenerCodeOfButton(selected)) {
    SetOpenerTool(list, code, changed);
  }
}

}  // namespace

void WaitToolRelease() {
  if (Mouse.LastLeft || Mouse.LastRight) WaitMouseRelease();
}

// HighlightSideButton is called the same way to light a button and to put it out, so the old one
// must be done before Selected changes. With 4 selected, a press on 6 puts out 4 and lights 6;
// another press on 6 puts it out and leaves 0.
void SelectToolButton(int button, int& selected) {
  if (selected != 0) HighlightSideButton(selected);
  selected = selected == button ? 0 : button;
  if (selected != 0) HighlightSideButton(selected);
}

void RunBoxTool(BoxList& list, bool allowed, int toolSet, int& selected, bool& changed) {
  if (Mouse.SideButtonHit) {
    const int button = Mouse.SideButton;
    // Buttons count from 1 and the icon slots from 0. A number outside the slots is treated like a
    // button without an icon and selects nothing.
    const uint8_t icon = button >= 1 && button <= SideButtonSlots ? Screen.SideButtons[button - 1] : SideButtonNone;
    if (icon != SideButtonNone && icon != SideButtonBlank) {
      if (button == MeasureToolButton)
        ToggleMeasure(list);
      else
        SelectToolButton(button, selected);
    }
  } else if (Mouse.InWorkArea && (Mouse.LastLeft || Mouse.LastRight) && selected != 0) {
    // The measure line is taken off while the window is drawn over, and
    // put back at its points (moved with a dragged bar) afterwards.
    DrawMeasureLine(false);
    RunSelectedTool(list, allowed, toolSet, selected, changed);
    DrawMeasureLine(true);
    if (changed && EditorTools.MeasureShown) ShowMeasureDistance(true);
  }
  WaitToolRelease();
}

// The two sets use different buttons, so everything is blanked first; otherwise icons of the set
// shown before would stay and could still be pressed.
void SetToolIcons(int toolSet) {
  // Side button and icon: the buttons common to both sets, then each set's own.
  static constexpr std::pair<int, uint8_t> Common[] = {{1, 10}, {2, 12}, {12, 11}};
  static constexpr std::pair<int, uint8_t> BarTools[] = {{4, 9}, {6, 15}, {8, 54}, {15, 8}, {17, 29}};
  static constexpr std::pair<int, uint8_t> OpenerTools[] = {
      {3, 3},   {4, 2},   {5, 4},   {6, 61},  {7, 25},  {8, 63},  {9, 27},  {10, 36}, {11, 34},
      {14, 55}, {15, 1},  {16, 5},  {17, 62}, {18, 26}, {19, 64}, {20, 28}, {21, 35}, {22, 33}};
  BlankSideButtons();
  for (const auto& [button, icon] : Common) Screen.SideButtons[button - 1] = icon;
  if (toolSet == 0)
    for (const auto& [button, icon] : BarTools) Screen.SideButtons[button - 1] = icon;
  else
    for (const auto& [button, icon] : OpenerTools) Screen.SideButtons[button - 1] = icon;
}

void SplitBoxesAtLine(BoxList& list, const BarLine& line, uint8_t kind) {
  ClearBoxMark(list, MarkAlongLine);
  // The boxes are gathered first because SplitBox appends to the list this loop walks over.
  std::vector<WindowBox*> across;
  for (WindowBox& b : list.Nodes) {
    if (b.Internal) continue;
    // The line must lie strictly inside the box, and the box wholly within the line's ends. A
    // horizontal line at y 200 from x 0 to 300 splits a box from y 100 to 300 that is 300 wide,
    // but not one whose edge is already at 200 or one that reaches x 310. For a vertical line the
    // head is measured at the line, which lets a raked box match.
    const bool crosses = line.Vertical
                             ? b.LeftX < line.At && line.At < b.RightX && BoxHeadYAt(b, line.At) >= line.From &&
                                   b.BottomY <= line.To
                             : b.TopY < line.At && line.At < b.BottomY && b.LeftX >= line.From && b.RightX <= line.To;
    if (crosses) across.push_back(&b);
  }
  for (WindowBox* b : across) SplitBox(list, *b, line, kind);
}

// Works in two stages: a rubber line follows the pointer while a button is held, then the list is
// split at the last line. The list is not touched before release, so a cancelled bar needs no
// undo.
void InsertBarTool(BoxList& list, int kind, bool& changed) {
  ViewPointer pointer = PointerInView();
  WindowBox* start = FindBoxAt(list, pointer.X, pointer.Y);
  if (!start) return;
  const bool vertical = IsVerticalBar(kind);
  SetMouseShape(MousePencil);
  WindowBox* first = start;
  WindowBox* last = start;
  BarLine line = LineBetween(*first, *last, vertical, pointer.X, pointer.Y);
  DrawRubberLine(line, kind);
  // A start too close to a rake skips the loop, and the line just drawn is wiped out by the call
  // after it.
  bool drawn = !TooCloseToRake(*start, vertical, pointer.X, pointer.Y);
  bool left = true, right = false;
  int mx = 0, my = 0;
  while (drawn) {
    GetMouseState(left, right, mx, my);
    if (!left && !right) break;
    const ViewPointer now = PointerInView();
    // Redrawing at an unmoved pointer would only make the line flicker.
    if (now.X == pointer.X && now.Y == pointer.Y) continue;
    pointer = now;
    WindowBox* under = FindBoxAt(list, pointer.X, pointer.Y);
    if (!under || TooCloseToRake(*under, vertical, pointer.X, pointer.Y)) {
      drawn = false;
      break;
    }
    // The span only grows: First and Last move on when the pointer enters a box wholly beyond
    // them, and dragging back does not give a box up.
    if (vertical ? under->BottomY <= first->TopY : under->RightX <= first->LeftX) first = under;
    if (vertical ? under->TopY >= last->BottomY : under->LeftX >= last->RightX) last = under;
    // Line must still hold the old position here, since drawing it again is what removes it.
    DrawRubberLine(line, kind);
    line = LineBetween(*first, *last, vertical, pointer.X, pointer.Y);
    DrawRubberLine(line, kind);
  }
  DrawRubberLine(line, kind);
  if (!drawn) {
    SetMouseShape(MouseArrow);
    return;
  }
  SetMouseShape(MouseBusy);
  BoxList before;
  CopyBoxList(before, list);
  SplitBoxesAtLine(list, line, SideKindOfBar(kind));
  ApplyOutlineRake(list);
  // The test has to follow the split and the rake, as only then are the sizes of the new boxes
  // known. On failure the list as it was is moved back.
  if (AnyBoxTooSmall(list, 7, 5)) {
    list = std::move(before);
  } else {
    // The marks of the split boxes are saved around AssignBoxMembers so that they still name the
    // new bar when the window is drawn.
    SaveBoxMark(list, MarkAlongLine);
    AssignBoxMembers(list, false, Elevation.DefaultWindow);
    RestoreBoxMark(list, MarkAlongLine);
    DrawWindowDefault(&before, &list, false, 1);
    changed = true;
  }
  SetMouseShape(MouseArrow);
}

void DragBarTool(BoxList& list, bool& changed) {
  ViewPointer was = PointerInView();
  WindowBox* box = nullptr;
  int32_t x = was.X, y = was.Y;
  bool onOutline = false;
  const BoxEdges edges = EdgeAtPoint(list, box, x, y, onOutline, false);
  if (!box || !edges.Any()) return;
  if (onOutline) {
    DragOutlineTool(list, false, changed);
    return;
  }
  // The pointer jumps onto the bar line itself, so the distances below are those of the bar and
  // not of a press beside it.
  SetMousePos(x, y);
  SetMouseShape(MouseTarget);
  was = {x, y, was.Right};
  BoxList previous;
  // MarkedRight starts as the opposite of the button's state, which forces the first pass of the
  // loop to mark the boxes. Later, pressing or letting go of the right button marks them anew in
  // mid-drag.
  bool left = true, right = was.Right, markedRight = !right;
  int mx = 0, my = 0;
  for (;;) {
    GetMouseState(left, right, mx, my);
    if (!left && !right) break;
    if (right != markedRight) {
      MarkBoxesAlong(list, *box, edges.Top, edges.Bottom, edges.Left, edges.Right, false, !right, true, true);
      markedRight = right;
    }
    const ViewPointer now = PointerInView();
    // Only movement across the bar counts; sliding along it gives 0 and is passed over.
    const int32_t delta = edges.Top || edges.Bottom ? now.Y - was.Y : now.X - was.X;
    if (delta == 0) continue;
    CopyBoxList(previous, list);
    if (!MoveMarkedBoxEdges(list, *box, edges.Top, edges.Bottom, edges.Left, edges.Right, delta, true) ||
        AnyBoxTooSmall(list, 7, 5)) {
      TakeMoveBack(list, previous, was);
      continue;
    }
    DrawWindowDefault(&previous, &list, false, 1);
    if (EditorTools.MeasureShown) FollowMeasurePoints(previous, list);
    // Was moves on only with an accepted step, which keeps it equal to the bar's real place.
    was = now;
    changed = true;
  }
  // Members are assigned once after release and not at every step; the window is then drawn
  // without a previous list to go by.
  AssignBoxMembers(list, false, Elevation.DefaultWindow);
  DrawWindowDefault(nullptr, &list, false, 1);
  SetMouseShape(MouseArrow);
}

void DragOutlineTool(BoxList& list, bool headZones, bool& changed) {
  ViewPointer was = PointerInView();
  WindowBox* box = nullptr;
  int32_t x = was.X, y = was.Y;
  bool onOutline = false;
  BoxEdges edges = EdgeAtPoint(list, box, x, y, onOutline, false);
  if (!box || !edges.Any()) return;
  int32_t outLeft = 0, outTop = 0, outRight = 0, outBottom = 0;
  GetBoxExtents(list, outLeft, outTop, outRight, outBottom);
  // 0 the whole side, 1 the head's left end, 2 its right end.
  int headEnd = 0;
  if (headZones && edges.Top) {
    // With an outline from 100 to 400 a third is 100: a press left of 200 takes the left end of
    // the head, one right of 300 the right end, and anything between the whole head.
    const int32_t third = (outRight - outLeft) / 3;
    if (x < outLeft + third) {
      headEnd = 1;
      x = outLeft + 2;
    } else if (x > outRight - third) {
      headEnd = 2;
      x = outRight - 2;
    }
    if (headEnd != 0) y = BoxHeadYAt(*box, x);
  }
  SetMousePos(x, y);
  was = {x, y, was.Right};
  // Taken once before the drag, so each step is held against the outline's first shape and not
  // against the step before.
  const int rakeFlags = RakeFlags(list);
  BoxList previous;
  bool left = true, right = false;
  int mx = 0, my = 0;
  for (;;) {
    GetMouseState(left, right, mx, my);
    if (!left && !right) break;
    const ViewPointer now = PointerInView();
    const int32_t dx = now.X - was.X, dy = now.Y - was.Y;
    if (dx == 0 && dy == 0) continue;
    CopyBoxList(previous, list);
    for (WindowBox& b : list.Nodes) {
      if (headEnd != 0) {
        // Only a box at that corner of the outline has the end of the head being dragged.
        if (!b.Outline.Top || !(headEnd == 1 ? b.Outline.Left : b.Outline.Right)) continue;
        (headEnd == 1 ? b.HeadYLeft : b.HeadYRight) += dy;
        b.TopY = b.HeadYLeft < b.HeadYRight ? b.HeadYLeft : b.HeadYRight;
      } else if (edges.Top && b.Outline.Top) {
        // Both head ends move as far as the top, which leaves the slope unchanged.
        b.TopY += dy;
        b.HeadYLeft += dy;
        b.HeadYRight += dy;
      } else if (edges.Bottom && b.Outline.Bottom) {
        b.BottomY += dy;
      } else if (edges.Left && b.Outline.Left) {
        b.LeftX += dx;
      } else if (edges.Right && b.Outline.Right) {
        b.RightX += dx;
      }
    }
    // The raw move is tested before ApplyOutlineRake runs, so a refused step has nothing to take
    // back but the shifted edges.
    if (!OutlineWithinScreen(list) || RakeFlags(list) != rakeFlags || AnyBoxTooSmall(list, 7, 5)) {
      TakeMoveBack(list, previous, was);
      continue;
    }
    ApplyOutlineRake(list);
    DrawWindowDefault(&previous, &list, false, 1);
    was = now;
    changed = true;
  }
}

bool RemoveBar(BoxList& list, WindowBox& box, const BoxEdges& edges) {
  ClearBoxMark(list, MarkAlongLine);
  MarkBoxesAlong(list, box, edges.Top, edges.Bottom, edges.Left, edges.Right, false, false, true, true);
  WindowBox* far = nullptr;
  int marked = 0;
  for (WindowBox& b : list.Nodes) {
    // Box and exactly one other must be marked. One box above a transom with two below it makes
    // three, and these could not be merged into a single box.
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
  // Read before the erase, as Far is gone after it. The sash is looked at only afterwards, so that
  // the count in DissolveLoneSash no longer includes Far.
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
  // A click on an edge ends here in any case: an edge of the outline does nothing, and a bar that
  // cannot go has already sounded its beep.
  if (edges.Any()) {
    if (!onOutline && RemoveBar(list, *box, edges)) changed = true;
    return;
  }
  if (box->OptionBits != 0) {
    // Taking the word and the word less 1 together drops the lowest set bit. A word of 6 becomes
    // 4, the next click makes it 0, and the one after that reaches the opening.
    box->OptionBits = static_cast<int16_t>(box->OptionBits & (box->OptionBits - 1));
    changed = true;
  } else if (box->OpenerCode != 0 && !box->Internal) {
    if (!KeepsOpenerOptions(box->OpenerCode)) box->OptionBits = static_cast<int16_t>(box->OptionBits & ~3);
    ResetBoxGlazing(*box);
    // Where the plain opener is allowed, code 12 goes to 1 on the first click and to 0 on the
    // second; otherwise it goes to 0 at once.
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
  // Going from code 12 to 18 keeps bits 1 and 2, going from 12 to 14 drops them. The bar options
  // in bits 4 and 8 stay either way.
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
    // Options 1 and 2 shut each other out while the bar bits stay: a word of 9 with option 2
    // becomes 8 + 2 = 10.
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
  // A bar's option is stored in the box to its left or above it. When the pointer found the bar as
  // a top or left edge, the owner is the neighbour across it, for which the bar is the bottom or
  // right side.
  if (e.Top || e.Left) {
    owner = FindAdjacentBox(list, *box, e.Top, false, e.Left, false, false);
    bottom = e.Top;
  }
  const uint8_t kind = !owner ? 0 : bottom ? owner->SideKinds.Bottom : owner->SideKinds.Right;
  if (!owner || onOutline || kind != 4) {
    ErrorBeep();
    return;
  }
  // The bit is only ever put on here; the pick tool takes it off again.
  owner->OptionBits = static_cast<int16_t>(owner->OptionBits | (bottom ? 4 : 8));
  changed = true;
}

}  // namespace kelvor
