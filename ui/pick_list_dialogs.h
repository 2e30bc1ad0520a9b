#pragma once
// Pick lists on screen: every choice from a list (a menu, a style, a
// customer, a stock item) is made in a window showing a page of the items of
// a PickList, with one highlighted item that follows the arrow keys, the
// paging keys and the mouse, and is chosen with Enter, a click or its initial
// letter. RunPickList is the engine; the dialogs around it open a titled
// window, run it until the operator chooses or cancels, and close the window
// again, restoring the screen under it.
//
// Every routine leaves the command code that ended it in Keyboard.CommandCode
// (ui/keyboard.h): 22 an item was chosen, 25 escape (also a click in the
// other window, and always for a list with no items), 1 a click outside a
// list that allows it, a function key 2-21, or, with PickPagingEnds, 30, 31,
// 37 or 66.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"
#include "ui/text_windows.h"

namespace kelvor {

// RunPickList flags.
constexpr uint16_t PickPaintFirst = 0x0001;     // paint the whole page before interacting
constexpr uint16_t PickFirstPage = 0x0200;      // start on the first page (First := 1)
constexpr uint16_t PickPaintOnly = 0x0800;      // set up and paint, then return without interaction
constexpr uint16_t PickKeepColours = 0x1000;    // keep the caller's colour pair (else pair 6)
constexpr uint16_t PickClickOutside = 0x2000;   // a click outside the list ends it with code 1
constexpr uint16_t PickPagingEnds = 0x4000;     // PgUp, PgDn, Home, End end the list and are returned

// The caller's text procedure: given a node that has no text, it may put the
// text to show in Text and return true; the list then gives the node that
// text. When a procedure other than NoPickText is given, every item text is
// freed before and after the list runs, so that each page shows fresh texts.
using PickTextProc = bool (*)(const PickListNode& node, std::string& text);
// The caller's add procedure (Ctrl-F): given the list and a temporary node
// whose Id holds the current position, it may add an item to the list and
// return true with Id set to the position to show.
using PickAddProc = bool (*)(PickList& list, PickListNode& temp);
bool NoPickText(const PickListNode& node, std::string& text);  // gives no text: false
bool NoPickAdd(PickList& list, PickListNode& temp);           // adds nothing: false

struct PickListDialogState {
  // The window of the menu list and the item on its first row, kept between
  // showings of one menu (ShowMenuList with PickPaintFirst opens the window,
  // CloseMenuList closes it).
  int MenuListWin = 0;
  int32_t MenuFirst = 1;
  // The frame style each open outer pick window was opened with, by window
  // number, so that closing puts back the background it saved.
  std::array<int, TextWindowCount + 1> OuterFrames{};
};
extern PickListDialogState PickDialogs;

// Runs the list Head (Count items) in the open text window Win. First (the
// item on the window's first row) and Current (the highlighted item), both
// from 1, are the caller's position state, kept between calls. A click in
// OtherWin (0: none) ends with 25. Result is the current item's text trimmed
// of blanks at both ends. An empty list paints empty rows and ends with 25
// at once (after painting, with PickPaintOnly), Result empty.
void RunPickList(std::string& result, int otherWin, int win, PickList& head, int32_t count, int32_t& first,
                 int32_t& current, uint16_t flags, PickTextProc textProc = NoPickText,
                 PickAddProc addProc = NoPickAdd);

// The two windows of a pick-list dialog in colour pair 6: an outer window
// (frame style Frame, background saved when asked) with Title centred on its
// first row, and inside it, 10 pixels below the title row, the list window
// (thin frame) down to the outer window's bottom. X, Y as OpenTextWindow
// (-1 centres); Columns -1: the longer of the title and the longest item,
// plus 2.
void OpenPickWindow(int& outerWin, int& listWin, const std::string& title, int frame, PickList& head, int x, int y,
                    int columns, int rows, bool clear, bool saveBackground);
// Closes both windows and restores the background.
void ClosePickWindow(int& outerWin, int& listWin);

// The standard dialog: the pick-list windows centred (the longer of the title
// and the longest item plus 2 columns, Rows + 2 rows), the list run until 22
// or 25, the windows closed and the background restored. Current in and out.
void SelectFromList(const std::string& title, int rows, PickList& head, int32_t& current);
void SelectFromListCB(const std::string& title, int rows, PickList& head, PickTextProc textProc,
                      PickAddProc addProc, int32_t& current);
// The same dialog that also ends with 1 on a click outside it.
void PopupList(const std::string& title, int rows, PickList& head, int32_t& current);
void PopupListCB(const std::string& title, int rows, PickList& head, PickTextProc textProc, PickAddProc addProc,
                 int32_t& current);
// SelectFromList on a copy of Head in which every item shows its name; the
// copy is freed afterwards and Head is not touched.
void SelectFromCopy(const std::string& title, int rows, const PickList& head, int32_t& current);

// The full-screen list of the menu driver. With PickPaintFirst it draws the
// screen frame with Title as given (a leading 03h centres it) and no side
// buttons, BottomLine on the bottom line and TitleRight at the right of the
// title bar, and opens a window centred in the work area, as wide as the
// longest item plus 2, one row per item; without it, it reuses the window of
// the last showing. Then it runs the list in colour pair 2. Current in and
// out; the command code as RunPickList (22 or 25 for the menu driver).
void ShowMenuList(std::string& result, const std::string& title, const std::string& bottomLine,
                  const std::string& titleRight, PickList& head, int32_t& current, uint16_t flags);
// Closes the menu list's window and restores the screen under it.
void CloseMenuList();

void InitPickListDialogs();

}  // namespace kelvor
