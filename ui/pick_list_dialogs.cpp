#include "ui/pick_list_dialogs.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

PickListDialogState PickDialogs;

bool NoPickText(const PickListNode&, std::string&) { return false; }
bool NoPickAdd(PickList&, PickListNode&) { return false; }

namespace {

using NodeIter = std::list<PickListNode>::iterator;

constexpr int PickColourPair = 6;
constexpr int WorkColourPair = 2;
constexpr int TitleGap = 10;  // pixels between the title row and the list window
constexpr int MenuSpacingKind = 3;
constexpr int PickSpacingKind = 1;

// Whether a command code ends the wait for the operator: function keys,
// escape, the arrow and paging keys, Enter, Home, Ctrl-F and End.
bool IsListCommand(uint8_t code) {
  return (code >= CmdF1 && code <= CmdShiftF10) || code == CmdEscape || (code >= CmdUp && code <= CmdEnter) ||
         code == CmdHome || code == CmdCtrlA + 5 || code == CmdEnd;
}

// The list's position state while it runs. The node of the first row is
// kept as an iterator, so that paging, painting and following the mouse walk
// at most a page (or the shorter way from an end), never the list from its
// head for every row.
struct PickPage {
  PickList& List;
  int Win = 0;
  int Rows = 1;
  int32_t Count = 0;
  int32_t First = 1;
  int32_t Current = 1;
  NodeIter FirstNode{};  // the node at position First
  PickTextProc TextProc = NoPickText;

  int32_t Last() const { return First + Rows - 1; }
};

// The iterator of position To, walking from whichever of the list's head,
// its tail and the known position From lies nearest.
NodeIter WalkTo(PickList& list, NodeIter from, int32_t fromPos, int32_t to) {
  int32_t count = CountListNodes(list);
  int32_t fromHead = to - 1;
  int32_t fromTail = count - to;
  int32_t fromHere = to > fromPos ? to - fromPos : fromPos - to;
  if (fromHere <= fromHead && fromHere <= fromTail) return std::next(from, to - fromPos);
  if (fromHead <= fromTail) return std::next(list.Nodes.begin(), fromHead);
  return std::prev(list.Nodes.end(), fromTail + 1);
}

void SetFirst(PickPage& page, int32_t first) {
  first = std::clamp<int32_t>(first, 1, std::max<int32_t>(page.Count, 1));
  if (page.Count > 0) page.FirstNode = WalkTo(page.List, page.FirstNode, page.First, first);
  page.First = first;
}

// Position Pos on the page (First <= Pos <= Last, Pos <= Count).
PickListNode& NodeOnPage(PickPage& page, int32_t pos) { return *std::next(page.FirstNode, pos - page.First); }

// Keeps the current item on the page.
void SyncPage(PickPage& page) {
  if (page.Current >= page.First && page.Current <= page.Last()) return;
  int32_t first = page.Current;
  if (page.Current > page.Last() && page.Current + page.Rows > page.Count) first = page.Count - page.Rows + 1;
  SetFirst(page, first);
}

// The text an item shows: its own, or one from the caller's text procedure
// (kept in the node, charged to the list like any text block).
const std::string& ItemText(PickPage& page, PickListNode& node) {
  static const std::string none;
  if (!node.Text) {
    std::string text;
    if (!page.TextProc(node, text)) return none;
    ChargeSafe(PickTextBytes);
    page.List.Charge += PickTextBytes;
    node.Text = text.substr(0, PickTextLimit);
  }
  return *node.Text;
}

// Row Row of the window shows Node: a blank, then its text padded with
// blanks to the window's width (a longer text cut there).
void PaintRow(PickPage& page, int row, PickListNode& node, bool highlighted) {
  TextWindow& w = Windows.Slots[page.Win];
  if (row < 1 || row > static_cast<int>(w.RowFlags.size())) return;
  w.RowFlags[row - 1] = true;  // so that the write clears what the row held
  SetWindowCursor(page.Win, 1, row);
  std::string line = " " + ItemText(page, node);
  std::size_t width = w.Columns > 0 ? static_cast<std::size_t>(w.Columns) : 0;
  if (line.size() < width) line.append(width - line.size(), ' ');
  line.resize(width);
  if (highlighted)
    WindowWriteInverse(page.Win, line);
  else
    WindowWrite(page.Win, line);
}

void PaintItem(PickPage& page, int32_t pos, bool highlighted) {
  if (pos < page.First || pos > page.Last() || pos > page.Count) return;
  PaintRow(page, pos - page.First + 1, NodeOnPage(page, pos), highlighted);
}

// The items from First on, one a row, and the rows below the last cleared.
void PaintPage(PickPage& page) {
  HideMouse(HideList);
  TextWindow& w = Windows.Slots[page.Win];
  NodeIter node = page.FirstNode;
  for (int row = 1; row <= page.Rows; ++row) {
    int32_t pos = page.First + row - 1;
    if (pos <= page.Count) {
      PaintRow(page, row, *node, false);
      ++node;
    } else if (row <= static_cast<int>(w.RowFlags.size())) {
      SetWindowCursor(page.Win, 1, row);
      ClearWindowLine(page.Win);
      w.RowFlags[row - 1] = false;
    }
  }
  ShowMouse(HideList);
}

// The first item whose text is the letter followed by "."; 0 when none.
int32_t FindInitial(PickPage& page, char letter) {
  int32_t pos = 1;
  for (PickListNode& node : page.List.Nodes) {
    if (pos > page.Count) break;
    const std::string& text = ItemText(page, node);
    if (text.size() >= 2 && text[0] == letter && text[1] == '.') return pos;
    ++pos;
  }
  return 0;
}

// Makes Pos the current item: the old one loses its highlight, the page
// follows when Pos is off it.
void MoveCurrent(PickPage& page, int32_t pos, bool& repaint) {
  PaintItem(page, page.Current, false);
  page.Current = pos;
  int32_t first = page.First;
  SyncPage(page);
  if (page.First != first) repaint = true;
}

// PgUp and PgDn: the page and the current item move together by up to a
// page; what the page could not move, the current item moves on its own.
void PageBy(PickPage& page, int32_t direction, bool& repaint) {
  int32_t room = direction < 0 ? page.First - 1 : std::max<int32_t>(page.Count - page.Last(), 0);
  int32_t shift = std::min<int32_t>(page.Rows, room);
  PaintItem(page, page.Current, false);
  if (shift > 0) {
    SetFirst(page, page.First + direction * shift);
    repaint = true;
  }
  page.Current = std::clamp<int32_t>(page.Current + direction * page.Rows, 1, page.Count);
  page.Current = std::clamp<int32_t>(page.Current, page.First, std::min(page.Last(), page.Count));
}

// What one poll of the mouse and the keyboard brought.
struct PollResult {
  uint8_t Code = CmdNone;
  bool ClickInList = false;  // the left button went down over the list
  bool ClickOutside = false;
  int MouseRow = 0;  // the row of the list under the mouse, 0 when not over it
};

PollResult PollOperator(PickPage& page, int otherWin, uint16_t flags, int& lastX, int& lastY) {
  for (;;) {
    PollResult poll;
    Keyboard.CommandCode = CmdNone;
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);
    DecodeMouseClick(x, y, left);
    poll.Code = Keyboard.CommandCode;  // the frame's zones: escape, function bar
    bool click = left && Mouse.Armed;
    if (click) {
      Mouse.Armed = false;
      if (Mouse.TopStrip) poll.Code = CmdPgUp;
      if (Mouse.BottomStrip) poll.Code = CmdPgDn;
    }
    bool moved = x != lastX || y != lastY;
    lastX = x;
    lastY = y;
    int at = 0, row = 0, column = 0;
    WindowAtPoint(Mouse.WorkX, Mouse.WorkY, true, at, row, column);
    if (at == page.Win) poll.MouseRow = row;

    if (poll.Code == CmdNone && InputWaiting()) {
      uint8_t ch = 0;
      GetCommand(ch);
      poll.Code = Keyboard.CommandCode;
      if (poll.Code == CmdChar) {
        char letter = UpperChar(static_cast<char>(ch));
        int32_t pos = letter >= 'A' && letter <= 'Z' ? FindInitial(page, letter) : 0;
        if (pos > 0) {
          bool repaint = false;
          MoveCurrent(page, pos, repaint);
          if (repaint) PaintPage(page);
          poll.Code = CmdEnter;
        }
      }
    }
    if (poll.Code != CmdNone && !IsListCommand(poll.Code)) {
      ErrorBeep();
      poll.Code = CmdNone;
    }
    if (poll.Code == CmdNone && click) {
      if (at == page.Win)
        poll.ClickInList = true;
      else if (otherWin != 0 && at == otherWin)
        poll.Code = CmdEscape;
      else if (flags & PickClickOutside)
        poll.ClickOutside = true;
    }
    if (poll.Code != CmdNone || poll.ClickInList || poll.ClickOutside) return poll;
    // The highlight follows the mouse to another row of the list.
    if (moved && poll.MouseRow > 0 && page.First + poll.MouseRow - 1 != page.Current) return poll;
  }
}

void FreeMadeTexts(PickList& list, PickTextProc textProc) {
  if (textProc != NoPickText) FreePickTexts(list);
}

// Opens the pick windows centred, runs the list until accept or escape and
// closes them again.
void RunPickDialog(const std::string& title, int rows, PickList& head, PickTextProc textProc, PickAddProc addProc,
                   int32_t& current, uint16_t extraFlags) {
  int outer = 0, list = 0;
  FreeMadeTexts(head, textProc);  // so that the width is measured on the caller's own texts
  OpenPickWindow(outer, list, title, 2, head, -1, -1, -1, rows, true, true);
  int32_t first = 1;
  uint16_t flags = PickPaintFirst | extraFlags;
  std::string result;
  do {
    RunPickList(result, outer, list, head, CountListNodes(head), first, current, flags, textProc, addProc);
    flags &= static_cast<uint16_t>(~PickPaintFirst);
  } while (Keyboard.CommandCode != CmdAccept && Keyboard.CommandCode != CmdEscape &&
           !(Keyboard.CommandCode == CmdOutsideList && (extraFlags & PickClickOutside)));
  uint8_t code = Keyboard.CommandCode;
  ClosePickWindow(outer, list);
  SetColourPair(WorkColourPair);
  Keyboard.CommandCode = code;
}

}  // namespace

void RunPickList(std::string& result, int otherWin, int win, PickList& head, int32_t count, int32_t& first,
                 int32_t& current, uint16_t flags, PickTextProc textProc, PickAddProc addProc) {
  if (!(flags & PickKeepColours)) SetColourPair(PickColourPair);
  int savedShape = Mouse.Shape;
  SetMouseShape(MouseArrow);
  result.clear();
  FreeMadeTexts(head, textProc);

  // A count beyond the list would walk past its end: the list decides.
  PickPage page{head};
  page.Win = win;
  page.Rows = std::max<int>(1, Windows.Slots[win].Rows);
  page.Count = std::clamp<int32_t>(count, 0, CountListNodes(head));
  page.TextProc = textProc;
  page.FirstNode = head.Nodes.begin();
  page.First = 1;
  SetFirst(page, (flags & PickFirstPage) ? 1 : first);
  page.Current = std::clamp<int32_t>(current, 1, std::max<int32_t>(page.Count, 1));
  SyncPage(page);
  if (flags & PickPaintFirst) PaintPage(page);

  uint8_t code = CmdNone;
  bool outside = false;
  bool interact = !(flags & PickPaintOnly) && page.Count > 0;
  if (page.Count == 0) code = CmdEscape;  // nothing to pick: as if escaped
  if (interact) {
    WaitMouseRelease();
    int lastX = Mouse.LastX, lastY = Mouse.LastY;
    bool highlight = true;
    for (;;) {
      if (highlight) PaintItem(page, page.Current, true);
      highlight = true;
      PollResult poll = PollOperator(page, otherWin, flags, lastX, lastY);
      code = poll.Code;
      bool repaint = false;
      bool pagingEnds = (flags & PickPagingEnds) != 0;
      if (pagingEnds && (code == CmdPgUp || code == CmdPgDn || code == CmdHome || code == CmdEnd)) break;
      switch (code) {
        case CmdUp:
          MoveCurrent(page, page.Current == page.First ? std::min(page.Last(), page.Count) : page.Current - 1,
                      repaint);
          break;
        case CmdDown:
          MoveCurrent(page,
                      page.Current == page.Last() || page.Current == page.Count ? page.First : page.Current + 1,
                      repaint);
          break;
        case CmdPgUp:
        case CmdPgDn:
          if ((code == CmdPgUp && page.Current == 1) || (code == CmdPgDn && page.Current == page.Count)) {
            ErrorBeep();
            highlight = false;
          } else {
            PageBy(page, code == CmdPgUp ? -1 : 1, repaint);
          }
          break;
        case CmdHome:
        case CmdEnd:
          if ((code == CmdHome && page.Current == 1) || (code == CmdEnd && page.Current == page.Count)) {
            ErrorBeep();
            highlight = false;
          } else {
            int32_t oldFirst = page.First;
            PaintItem(page, page.Current, false);
            page.Current = code == CmdHome ? 1 : page.Count;
            SetFirst(page, code == CmdHome ? 1 : page.Count - page.Rows + 1);
            repaint = page.First != oldFirst;
          }
          break;
        case CmdCtrlA + 5:  // Ctrl-F: the caller may add an item
          if (addProc != NoPickAdd) {
            PickListNode temp;
            temp.Id = page.Current;
            if (addProc(head, temp)) {
              FreeMadeTexts(head, textProc);
              page.Count = CountListNodes(head);
              page.FirstNode = head.Nodes.begin();
              page.First = 1;
              page.Current = std::clamp<int32_t>(temp.Id, 1, std::max<int32_t>(page.Count, 1));
              SyncPage(page);
              repaint = true;
            }
          }
          break;
        case CmdNone:
          if (poll.ClickInList || poll.ClickOutside) break;
          // The highlight follows the mouse.
          if (poll.MouseRow > 0 && page.First + poll.MouseRow - 1 <= page.Count)
            MoveCurrent(page, page.First + poll.MouseRow - 1, repaint);
          else
            highlight = false;
          break;
        default:
          break;
      }
      if (page.Count == 0) {  // an add procedure may have emptied the list
        code = CmdEscape;
        break;
      }
      if (repaint) PaintPage(page);
      if (poll.ClickInList) {
        // The item under the pointer is the one chosen.
        if (poll.MouseRow > 0 && page.First + poll.MouseRow - 1 <= page.Count) {
          bool ignored = false;
          MoveCurrent(page, page.First + poll.MouseRow - 1, ignored);
          PaintItem(page, page.Current, true);
        }
        break;
      }
      if (poll.ClickOutside) {
        outside = true;
        break;
      }
      if ((code >= CmdF1 && code <= CmdShiftF10) || code == CmdEscape || code == CmdEnter) break;
    }
    if (code == CmdNone || code == CmdEnter) code = CmdAccept;
    if (outside) code = CmdOutsideList;
  } else if (page.Count > 0) {
    code = CmdNone;
  }

  if (page.Count > 0) result = TrimBoth(ItemText(page, *WalkTo(head, page.FirstNode, page.First, page.Current)));
  first = page.First;
  current = page.Current;
  FreeMadeTexts(head, textProc);
  Keyboard.CommandCode = code;
  SetColourPair(WorkColourPair);
  SetMouseShape(savedShape);
}

void OpenPickWindow(int& outerWin, int& listWin, const std::string& title, int frame, PickList& head, int x, int y,
                    int columns, int rows, bool clear, bool saveBackground) {
  SetColourPair(PickColourPair);
  if (columns == -1) columns = std::max<int>(static_cast<int>(title.size()), MaxPickTextLength(head)) + 2;
  rows = std::max(rows, 1);
  HideMouse(HideWindow);
  OpenTextWindow(outerWin, x, y, columns, rows + 2, frame, PickSpacingKind, clear, saveBackground);
  const TextWindow& outer = Windows.Slots[outerWin];
  SetWindowCursor(outerWin, 1, 1);
  WindowWriteCentred(outerWin, title, false);
  PickDialogs.OuterFrames[outerWin] = frame;
  OpenTextWindow(listWin, outer.Left, outer.Top + outer.LineHeight + TitleGap, columns, std::min(-2, -outer.Bottom),
                 1, PickSpacingKind, clear, false);
  ShowMouse(HideWindow);
}

void ClosePickWindow(int& outerWin, int& listWin) {
  HideMouse(HideWindow);
  CloseTextWindow(listWin, 0, false, false);
  if (outerWin > 0 && outerWin <= TextWindowCount)
    CloseTextWindow(outerWin, PickDialogs.OuterFrames[outerWin], false, true);
  ShowMouse(HideWindow);
}

void SelectFromList(const std::string& title, int rows, PickList& head, int32_t& current) {
  RunPickDialog(title, rows, head, NoPickText, NoPickAdd, current, 0);
}

void SelectFromListCB(const std::string& title, int rows, PickList& head, PickTextProc textProc,
                      PickAddProc addProc, int32_t& current) {
  RunPickDialog(title, rows, head, textProc, addProc, current, 0);
}

void PopupList(const std::string& title, int rows, PickList& head, int32_t& current) {
  RunPickDialog(title, rows, head, NoPickText, NoPickAdd, current, PickClickOutside);
}

void PopupListCB(const std::string& title, int rows, PickList& head, PickTextProc textProc, PickAddProc addProc,
                 int32_t& current) {
  RunPickDialog(title, rows, head, textProc, addProc, current, PickClickOutside);
}

void SelectFromCopy(const std::string& title, int rows, const PickList& head, int32_t& current) {
  PickList copy;
  CopyPickList(copy, head);
  NamesToTexts(copy);
  SelectFromList(title, rows, copy, current);
  FreePickList(copy);
}

void ShowMenuList(std::string& result, const std::string& title, const std::string& bottomLine,
                  const std::string& titleRight, PickList& head, int32_t& current, uint16_t flags) {
  if ((flags & PickPaintFirst) || PickDialogs.MenuListWin == 0) {
    CloseMenuList();
    Screen.SideButtons.fill(SideButtonNone);
    DrawScreenFrame(title);
    ShowBottomLine(bottomLine);
    ShowTitleRight(titleRight);
    SetWorkView();
    SetNormalText();
    int lineHeight = platform::TextHeight("Z") + 8;  // spacing kind 3
    int fit = std::max(1, (Screen.TextScreenHeight - 10) / std::max(lineHeight, 1));
    int rows = std::clamp<int>(CountListNodes(head), 1, fit);
    OpenTextWindow(PickDialogs.MenuListWin, -1, -1, MaxPickTextLength(head) + 2, rows, 1, MenuSpacingKind, true,
                   true);
    flags |= PickPaintFirst;
  }
  if (flags & PickPaintFirst) PickDialogs.MenuFirst = 1;
  SetColourPair(WorkColourPair);
  RunPickList(result, 0, PickDialogs.MenuListWin, head, CountListNodes(head), PickDialogs.MenuFirst, current,
              static_cast<uint16_t>(flags | PickKeepColours));
}

void CloseMenuList() { CloseTextWindow(PickDialogs.MenuListWin, 1, false, true); }

void InitPickListDialogs() { PickDialogs = PickListDialogState{}; }

}  // namespace kelvor
