/*
 * Measures between two points snapped to box edges, with a rubber line and a distance text on the
 * screen. PickMeasurePoints fills the points in EditorTools and turns the measure on; the line and
 * the text then remember what was last put on the screen, so repeated calls do no needless work.
 * The line is drawn in exclusive-or, so code that redraws beneath it hides the line first and
 * shows it again afterwards. FollowMeasurePoints only moves the points and leaves the drawing to
 * its caller.
 */
#include "editors/window/measure_tool.h"

#include <cmath>

#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/box_marks.h"
#include "platform/graphics.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

EditorToolsState EditorTools;

namespace {

constexpr int FirstPointPrompt = 70;
constexpr int SecondPointPrompt = 71;
constexpr int PromptFrame = 2;

void ClosePrompt() {
  int win = Dialogs.Window;
  CloseTextWindow(win, PromptFrame, false, true);
}

// The point's place across and down the rectangle.
void PlacePoint(MeasurePoint& p, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The ratio runs from 0 at the left to 1 at the right: X 150 between 100 and 300 gives 0.25.
  // FollowPoint needs it to place the point on an edge whose length has changed.
  p.Across = SafeDivide(p.X - left, right - left, 0);
  p.Down = SafeDivide(p.Y - top, bottom - top, 0);
}

// Waits for a click on the window, snapped onto the edge nearest it: false
// on escape. A click beside the window or a command is passed over.
bool WaitForPoint(BoxList& list, MeasurePoint& p) {
  for (;;) {
    WaitClickOrKey();
    if (Keyboard.CommandCode == CmdEscape) return false;
    const bool click = Keyboard.CommandCode == CmdNone && Mouse.InWorkArea;
    Mouse.Armed = false;
    if (!click) continue;
    const ViewPointer pointer = PointerInView();
    WindowBox* box = nullptr;
    p = MeasurePoint{};
    p.X = pointer.X;
    p.Y = pointer.Y;
    p.Edges = EdgeAtPoint(list, box, p.X, p.Y, p.OnOutline, false);
    if (!box) continue;
    int32_t left = box->LeftX, top = box->TopY, right = box->RightX, bottom = box->BottomY;
    // A point on the outline is placed against the whole window, the same rectangle FollowPoint
    // uses for an edge on the outline.
    if (p.OnOutline) GetBoxExtents(list, left, top, right, bottom);
    PlacePoint(p, left, top, right, bottom);
    return true;
  }
}

// Drawing the same line twice restores what was under it, so one routine both shows and erases.
// Copy mode and the ink are set again for whatever draws next.
void XorLine(const std::array<int32_t, 4>& line) {
  HideMouse(HideDrawing);
  platform::SetWriteMode(platform::WriteMode::Xor);
  platform::SetColour(Screen.Paper);
  platform::Line(line[0], line[1], line[2], line[3]);
  platform::SetWriteMode(platform::WriteMode::Copy);
  platform::SetColour(Screen.Ink);
  ShowMouse(HideDrawing);
}

void WriteAtTop(const std::string& s) {
  SetWindowCursor(Screen.WorkWindow, 1, 1);
  WindowWrite(Screen.WorkWindow, s);
}

// The edge of a box along which a point on it moves: the box's rectangle
// before and after the move, or the outline's where the moved edge is on it.
void Extents(const BoxList& list, const WindowBox& b, bool outline, int32_t& left, int32_t& top, int32_t& right,
             int32_t& bottom) {
  left = b.LeftX;
  top = b.TopY;
  right = b.RightX;
  bottom = b.BottomY;
  if (outline) GetBoxExtents(list, left, top, right, bottom);
}

// Boxes are paired by their place in the two lists, so both need the same boxes in the same order.
// The first marked box with a moved edge under the point decides, and returning there keeps the
// point from moving twice. On a left edge moved from 100 to 120, X becomes 120; with Down 0.25 and
// an edge now from 200 to 600, Y becomes 300.
void FollowPoint(MeasurePoint& p, const BoxList& before, const BoxList& after) {
  auto was = before.Nodes.begin();
  for (auto now = after.Nodes.begin(); now != after.Nodes.end() && was != before.Nodes.end(); ++now, ++was) {
    if (!now->Marks[MarkAlongLine]) continue;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    const bool inHeight = p.Y >= was->TopY && p.Y <= was->BottomY;
    const bool inWidth = p.X >= was->LeftX && p.X <= was->RightX;
    if (inHeight && ((was->LeftX != now->LeftX && p.X == was->LeftX) ||
                     (was->RightX != now->RightX && p.X == was->RightX))) {
      const bool leftEdge = p.X == was->LeftX;
      p.X = leftEdge ? now->LeftX : now->RightX;
      Extents(after, *now, leftEdge ? now->Outline.Left : now->Outline.Right, left, top, right, bottom);
      p.Y = RoundEps(top + p.Down * (bottom - top));
      return;
    }
    if (inWidth && ((was->TopY != now->TopY && p.Y == was->TopY) ||
                    (was->BottomY != now->BottomY && p.Y == was->BottomY))) {
      const bool topEdge = p.Y == was->TopY;
      p.Y = topEdge ? now->TopY : now->BottomY;
      Extents(after, *now, topEdge ? now->Outline.Top : now->Outline.Bottom, left, top, right, bottom);
      p.X = RoundEps(left + p.Across * (right - left));
      return;
    }
  }
}

}  // namespace

void PickMeasurePoints(BoxList& list) {
  HighlightSideButton(MeasureToolButton);
  bool picked = true;
  for (int n = 0; n < 2 && picked; ++n) {
    ShowMessageBox(n == 0 ? FirstPointPrompt : SecondPointPrompt);
    picked = WaitForPoint(list, EditorTools.Points[n]);
    ClosePrompt();
  }
  Keyboard.CommandCode = CmdNone;
  if (!picked) {
    HighlightSideButton(MeasureToolButton);
    return;
  }
  EditorTools.MeasureShown = true;
  // No distance equals -1, so the text is sure to be written below.
  EditorTools.LastDistance = -1;
  DrawMeasureLine(true);
  ShowMeasureDistance(true);
}

void DrawMeasureLine(bool show) {
  if (!EditorTools.MeasureShown) return;
  const MeasurePoint& a = EditorTools.Points[0];
  const MeasurePoint& b = EditorTools.Points[1];
  const std::array<int32_t, 4> line = {a.X + 1, a.Y + 1, b.X - 1, b.Y - 1};
  if (show && EditorTools.LineDrawn && line == EditorTools.DrawnLine) return;
  // The stored line is erased, not one worked out from the points, because these may have moved
  // since it was drawn.
  if (EditorTools.LineDrawn) XorLine(EditorTools.DrawnLine);
  EditorTools.LineDrawn = false;
  if (!show) return;
  XorLine(line);
  EditorTools.DrawnLine = line;
  EditorTools.LineDrawn = true;
}

int32_t MeasureDistanceOf(const MeasurePoint& a, const MeasurePoint& b) {
  // With a pixel scale of 2, points 60 apart across and 40 down give 30 and 40, hence a distance
  // of 50.
  const double dx = SafeDivide(b.X - a.X, Screen.PixelScale, 0);
  const double dy = b.Y - a.Y;
  return RoundEps(std::sqrt(dx * dx + dy * dy));
}

void ShowMeasureDistance(bool show) {
  if (!show) {
    WriteAtTop(std::string(13, ' '));
    EditorTools.LastDistance = -1;
    return;
  }
  const double distance = MeasureDistanceOf(EditorTools.Points[0], EditorTools.Points[1]);
  if (distance == EditorTools.LastDistance) return;
  WriteAtTop(RealToTextOrEmpty(distance, 6, 0) + " Units");
  EditorTools.LastDistance = distance;
}

void FollowMeasurePoints(const BoxList& before, const BoxList& after) {
  for (MeasurePoint& p : EditorTools.Points) FollowPoint(p, before, after);
}

void ToggleMeasure(BoxList& list) {
  if (!EditorTools.MeasureShown) {
    PickMeasurePoints(list);
    return;
  }
  // The line has to go while MeasureShown is still true, since DrawMeasureLine does nothing once
  // it is false.
  ShowMeasureDistance(false);
  DrawMeasureLine(false);
  EditorTools.MeasureShown = false;
  HighlightSideButton(MeasureToolButton);
}

void InitEditorTools() { EditorTools = EditorToolsState{}; }

}  // namespace kelvor
