#include "editors/design/style_grid.h"

#include <algorithm>
#include <optional>

#include "editors/styles/style_library.h"
#include "editors/views/elevation_drawing.h"
#include "model/box_chains.h"
#include "model/box_marks.h"
#include "model/box_resize.h"
#include "model/box_sizes.h"
#include "model/default_window.h"
#include "model/member_flags.h"
#include "model/system_suitability.h"
#include "platform/graphics.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

StyleGridState StyleGrid;

namespace {

constexpr int GridLeft = 30;
constexpr int GridTop = 15;
constexpr int PictureGap = 10;  // between pictures, and kept free at the right and the bottom
constexpr int NameGap = 5;      // from a picture to its name
constexpr int RowGap = 8;       // from a name to the next row
constexpr int GridFrame = 0;
constexpr int NoStyleBox = 116;
// The image the original adapter saved in one block, and the bytes of its
// header.
constexpr int PageImageBytes = 504000;
constexpr int PageImageHeader = 8;
// The marking of several styles: its key bar, its flags at the start (the
// window opened without saving what lies under it, the list of every style
// built, from the start name's letter) and on the next rounds, and F10 that
// ends it.
constexpr int16_t MarkingKeyBar = 306;
constexpr uint16_t MarkingFirstFlags =
    GridOpenWindow | GridMultiSelect | GridSameGroup | GridStartAtLetter | GridBuildList | GridWindowUnsaved;
constexpr uint16_t MarkingFlags = GridMultiSelect | GridSameGroup | GridWindowUnsaved;
constexpr uint8_t CmdMarkingDone = CmdF1 + 9;

int ScreenWidth() { return platform::GetMaxX() + 1; }
int ScreenHeight() { return platform::GetMaxY() + 1; }

char GroupOf(const PickListNode& node) { return node.Name.empty() ? '\0' : node.Name.str()[0]; }

// The style's picture for the grid, its heights divided by Aspect; false
// when no candidate can make its design.
bool StylePicture(const PickListNode& node, uint16_t flags, const PickList& candidates, const WindowSpec& design,
                  double aspect, BoxList& boxes) {
  if (flags & GridNoPicture) {
    NewDefaultWindow(boxes);
    return true;
  }
  ReadBoxChain(StyleLibrary.Boxes, node.Id, boxes);
  WindowSpec work = design;
  if (!FindSystemForDesign(node.Name.str(), boxes, work, candidates)) return false;
  ScaleDownBoxHeights(boxes, aspect);
  if (HasKind4Side(boxes)) AssignBoxMembers(boxes, work.WindowSystem > 0, work);
  ResetWindowGlazing(boxes);
  return true;
}

// Whether a candidate can make any style from node N on.
bool AnyStyleSuits(const PickList& styles, int32_t n, uint16_t flags, const PickList& candidates,
                   const WindowSpec& design) {
  if (flags & GridNoPicture) return n >= 1 && n <= CountListNodes(styles);
  StyleFilesOpen open;
  BoxList boxes;
  for (auto it = ListNodeAt(const_cast<PickList&>(styles), n); it != styles.Nodes.end(); ++it)
    if (StylePicture(*it, flags, candidates, design, 1, boxes)) return true;
  return false;
}

// The picture's pixels with their colours turned over; a second call turns
// them back.
void InvertPicture(const PictureHit& hit) {
  HideMouse(HideDrawing);
  const std::vector<uint8_t> image = platform::GetImage(hit.Left, hit.Top, hit.Right, hit.Bottom);
  platform::PutImage(hit.Left, hit.Top, image, platform::PutMode::Not);
  ShowMouse(HideDrawing);
}

void WriteStyleName(const std::string& name, int centreX, int y) {
  HideMouse(HideDrawing);
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Top);
  platform::OutTextXY(centreX, y, name);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
  ShowMouse(HideDrawing);
}

// Clears the grid's window and writes the title on its second line; the
// rows of the title as pixels (0 without one).
int StartGridPage(const std::string& title) {
  const int win = StyleGrid.Window;
  if (win == 0) return 0;
  ClearTextWindow(win, GridFrame);
  if (title.empty()) return 0;
  SetWindowCursor(win, 1, 2);
  WindowWriteCoded(win, std::string("\x03\x15") + title);
  return 4 * Windows.Slots[win].LineHeight;
}

const PictureHit* HitAt(int x, int y) {
  for (int i = 0; i < StyleGrid.HitCount; ++i) {
    const PictureHit& hit = StyleGrid.Hits[static_cast<std::size_t>(i)];
    if (x >= hit.Left && x <= hit.Right && y >= hit.Top && y <= hit.Bottom) return &hit;
  }
  return nullptr;
}

void FlipMark(PickList& styles, const PictureHit& hit) {
  if (PickListNode* node = GetListNode(styles, hit.Node)) node->Mark = node->Mark ? 0 : 1;
  InvertPicture(hit);
}

// The first style of the group before node N (the group of node N - 1);
// 0 when N is the first.
int32_t PreviousGroupStart(const PickList& styles, int32_t n) {
  if (n <= 1) return 0;
  int32_t start = n - 1;
  const char group = GroupOf(*GetListNode(styles, start));
  while (start > 1 && GroupOf(*GetListNode(styles, start - 1)) == group) --start;
  return start;
}

}  // namespace

int GridListKind(uint16_t flags) {
  if (flags & GridNotRaked) return StyleCategoryNotRaked;
  if (flags & GridLevelRaked) return StyleCategoryLevelRaked;
  if (flags & GridOneEndHigher) return StyleCategoryOneEndHigher;
  return StyleCategoryAll;
}

int GridPageHeight() { return PageImageBytes / ((ScreenWidth() - 20) * Screen.ColourPlanes + PageImageHeader); }

void DrawStyleGrid(const std::string& title, PickList& styles, int32_t& current, uint16_t flags,
                   const PickList& candidates, const WindowSpec& design, int divisor, double aspect, bool& placed) {
  // The rows end 30 pixels before the screen's edge, and before the side
  // buttons where the screen has them.
  const int rightLimit = std::min(ScreenWidth() - 30, Screen.TextScreenWidth - 9);
  const int pageHeight = GridPageHeight();
  const int bottomLimit = std::min(pageHeight - 5, ScreenHeight() - 15);
  const bool draw = !(flags & GridLayOutOnly);
  divisor = std::max(divisor, 1);
  if (flags & GridOpenWindow) {
    SetNormalText();
    OpenTextWindow(StyleGrid.Window, 0, 0, -1, -pageHeight, GridFrame, 0, true, !(flags & GridWindowUnsaved));
  }
  if (draw) SetColourPair(3);
  SetScaledText();
  const int nameHeight = platform::TextHeight("W");

  int x = GridLeft, y = GridTop, rowHeight = 0;
  StyleGrid.HitCount = 0;
  placed = false;
  BoxList boxes;
  while (current >= 1 && current <= CountListNodes(styles)) {
    const PickListNode& node = *GetListNode(styles, current);
    if (!StylePicture(node, flags, candidates, design, aspect, boxes)) {
      ++current;
      continue;
    }
    if (!placed && draw) y += StartGridPage(title);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetBoxExtents(boxes, left, top, right, bottom);
    const int width = (right - left) / divisor, height = (bottom - top) / divisor;
    SetScaledText();
    const std::string name = node.Name.str();
    const int column = std::max(width, platform::TextWidth(name));
    // A row that holds a picture ends before the right limit; a picture
    // wider than a whole row starts one of its own.
    if (x + column + PictureGap > rightLimit && x > GridLeft) {
      y += rowHeight + nameHeight + RowGap;
      x = GridLeft;
      rowHeight = 0;
    }
    const bool tooTall = y + height + PictureGap > bottomLimit;
    // The page ends where the picture does not fit below; one taller than
    // a whole page stands alone on its page.
    if (placed && (tooTall || StyleGrid.HitCount == PictureHitSlots)) break;

    const int pictureX = x + (column - width) / 2;
    ResizeBoxList(boxes, boxes, pictureX, y, pictureX + width, y + height);
    PictureHit& hit = StyleGrid.Hits[StyleGrid.HitCount++];
    hit = PictureHit{static_cast<int16_t>(pictureX), static_cast<int16_t>(y), static_cast<int16_t>(pictureX + width),
                     static_cast<int16_t>(y + height), {}, current};
    hit.Name = name;
    if (draw) {
      DrawWindowDefault(nullptr, &boxes, false, divisor);
      if ((flags & GridMultiSelect) && node.Mark) InvertPicture(hit);
      SetScaledText();
      WriteStyleName(name, x + column / 2, y + height + NameGap);
    }
    placed = true;
    x += column + PictureGap;
    rowHeight = std::max(rowHeight, height);
    const char group = GroupOf(node);
    ++current;
    if (tooTall) break;
    if ((flags & GridSameGroup) && current <= CountListNodes(styles) && GroupOf(*GetListNode(styles, current)) != group)
      break;
  }
  if (current > CountListNodes(styles)) current = 0;
  // A page on which nothing could be placed shows nothing.
  if (!placed && draw) StartGridPage(title);
  FreeListNodes(boxes);
  SetNormalText();
  SetColourPair(2);
}

uint8_t BrowseStyleGrid(const std::string& title, uint16_t flags, const PickList& candidates, const WindowSpec& design,
                        std::string& picked, PickList& styles, int32_t& current) {
  auto end = [](uint8_t code) {
    Keyboard.CommandCode = code;
    return code;
  };
  if (flags & GridBuildList) {
    SetMouseShape(MouseBusy);
    ListStyles(GridListKind(flags), styles);
    current = 1;
    const bool any = AnyStyleSuits(styles, 1, flags, candidates, design);
    SetMouseShape(MouseArrow);
    if (!any) {
      ShowMessageBox(NoStyleBox);
      return end(CmdEscape);
    }
  }
  if ((flags & GridStartAtLetter) && !picked.empty()) {
    int32_t n = 1;
    for (const PickListNode& node : styles.Nodes) {
      if (GroupOf(node) == picked[0]) break;
      ++n;
    }
    if (AnyStyleSuits(styles, n, flags, candidates, design)) current = n;
  }
  picked.clear();
  const bool multi = (flags & GridMultiSelect) != 0;
  for (;;) {
    const int32_t pageStart = current;
    int32_t next = current;
    bool placed = false;
    {
      std::optional<StyleFilesOpen> open;
      if (!(flags & GridNoPicture)) open.emplace();
      DrawStyleGrid(title, styles, next, flags, candidates, design, GridScaleDivisor, Screen.PixelScale, placed);
    }
    flags &= static_cast<uint16_t>(~GridOpenWindow);
    for (bool turned = false; !turned;) {
      WaitClickOrKey();
      const uint8_t code = Keyboard.CommandCode;
      if ((code >= CmdF1 && code <= CmdF12) || code == CmdEscape) return end(code);
      if (code == CmdPgDn || code == CmdPgUp) {
        const int32_t to = code == CmdPgDn ? next : PreviousGroupStart(styles, pageStart);
        if (to == 0) {
          ErrorBeep();
          continue;
        }
        current = to;
        turned = true;
        continue;
      }
      if (code != CmdNone) continue;
      Mouse.Armed = false;  // the click is taken
      if (!Mouse.InWorkArea) {
        const bool down = Mouse.BottomStrip, up = Mouse.TopStrip;
        const int32_t to = down ? next : up ? PreviousGroupStart(styles, pageStart) : 0;
        if (to != 0) {
          current = to;
          turned = true;
        }
        continue;
      }
      const PictureHit* hit = HitAt(Mouse.WorkX, Mouse.WorkY);
      if (hit) picked = hit->Name.str();
      if (!multi) {
        if (!hit) continue;
        current = pageStart;
        return end(CmdAccept);
      }
      if (hit) {
        FlipMark(styles, *hit);
      } else {
        for (int i = 0; i < StyleGrid.HitCount; ++i) FlipMark(styles, StyleGrid.Hits[static_cast<std::size_t>(i)]);
      }
    }
  }
}

void PickStylePicture(std::string& name, const std::string& title, int category, const WindowSpec& design,
                      const PickList& candidates) {
  const uint16_t kind = static_cast<uint16_t>(category) & GridCategories;
  uint16_t flags = GridOpenWindow | GridSameGroup | GridStartAtLetter | GridBuildList | kind;
  PickList styles;
  int32_t current = 1;
  std::string picked = name;
  for (;;) {
    const uint8_t code = BrowseStyleGrid(title, flags, candidates, design, picked, styles, current);
    if (!picked.empty() || code == CmdEscape || styles.Nodes.empty()) break;
    flags = GridSameGroup | kind;
  }
  CloseStyleGrid();
  SetColourPair(2);
  FreePickList(styles);
  if (picked.empty()) {
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  name = picked;
  Keyboard.CommandCode = CmdAccept;
}

void MarkStylesInGrid(const std::string& title, const PickList& candidates, const WindowSpec& design,
                      const std::string& startName, PickList& marked) {
  FreePickList(marked);
  ShowKeyBar(MarkingKeyBar);
  std::string picked = startName.substr(0, 12);
  int32_t current = 1;
  uint16_t flags = MarkingFirstFlags;
  for (;;) {
    const uint8_t code = BrowseStyleGrid(title, flags, candidates, design, picked, marked, current);
    if (code == CmdMarkingDone || code == CmdEscape) break;
    flags = MarkingFlags;
  }
  CloseStyleGrid();
  FilterPickList(marked, IsPickMarked);
  Keyboard.CommandCode = CmdNone;
}

void CloseStyleGrid() {
  if (StyleGrid.Window == 0) return;
  CloseTextWindow(StyleGrid.Window, GridFrame, true, true);
  StyleGrid.Window = 0;
}

}  // namespace kelvor
