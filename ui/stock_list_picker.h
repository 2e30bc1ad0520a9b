#pragma once
// The stock-list picker of the item-link entry screen, with its search, and
// the element helpers that turn a place in the stock list into an item-link
// element and back. The stock list holds the stock items (positions 1 to
// the stock-item count) and, on screens that allow them, the stock groups
// after them; an element is a stock item's number or minus a stock group's
// number.
//
// The picker's remembered position and the search dialog's settings live
// in the working settings (StockListPosition, FieldPickerText and
// FieldPickerSwitches), so that they last from one run to the next.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"
#include "setupdata/item_links.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int StockSearchDialog = 255;
constexpr int StockListRows = 12;
constexpr int StockListWidth = 71;  // the widest element text with its number

// The search switches, by their place in FieldPickerSwitches.
constexpr int SearchByNumber = 0;
constexpr int SearchInCode = 1;
constexpr int SearchStockGroups = 2;
constexpr int SearchFromStart = 3;

struct StockListPickerState {
  // The links of the list being edited: their elements are marked "*" in
  // the list. Set by the item-link entry screen while it is open.
  const ItemLinkList* EditedLinks = nullptr;
  int16_t CurrentElement = 0;  // marked too, while the list is shown
};
extern StockListPickerState StockListPicker;

// The element of a stock-list position: the position itself up to the
// stock-item count, minus the group number after it.
int16_t ElementRef(int32_t position);
// The position of a negative element (minus a group number); a position
// stays as it is.
void NormaliseElementPos(int32_t& value);

// Display texts: with the number, a blank, the number right-aligned in 4
// and a blank first; then a stock item's code padded to 15 and its
// description, or "GROUP" padded to 15 and the group's name.
std::string StockItemText(int32_t n, bool withNumber);
std::string StockGroupText(int32_t group, bool withNumber);
std::string ElementText(int32_t element, bool withNumber);

// The first pick field of the item-link entry screen: offers the stock
// list (with the groups when the screen allows them) from the field's
// element, or from the position chosen last when the field has none. A
// choice stores the position in the pick value, remembers it and gives
// the element's text with its number.
void PickStockElement(std::string& text, SetupScreenRec& rec);
// The list's search (its Ctrl-F procedure): dialog 255 asks for the text
// and the switches; the search runs from the start or after Temp.Id, the
// current position. True with Temp.Id the first match; false after Escape,
// and with a beep when nothing matches.
bool StockSearch(PickList& list, PickListNode& temp);
// The search itself on the current settings: the first position after the
// start (0 when searching from the start, else Current, 0 when that is
// outside 1 .. Count) whose element matches; 0 when none does.
int32_t FindStockPosition(int32_t current, int32_t count);

// The search defaults: no text, by number, in the description, no stock
// groups, from the start.
void InitStockListPicker();

}  // namespace kelvor
