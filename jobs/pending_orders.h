#pragma once
// What the batch screen and the invoice run share: where their first page
// starts (the first order of their pending tree that has items), the walk of
// tree 7 between pages, and the selection of ticked rows that a page's ticks
// are brought into after every command of the screen's form.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/form_lines.h"

namespace kelvor {

// One selected row: an order, and the production unit within it (counted
// from 1); unit 0 is the whole order.
struct SelectionEntry {
  int32_t OrderNumber = 0;
  int16_t Unit = 0;
  bool operator==(const SelectionEntry&) const = default;
};
using OrderSelection = std::vector<SelectionEntry>;

// One row of a screen page with its tick as the form left it.
struct SelectionRow {
  std::string Text;
  SelectionEntry Entry;
  bool Ticked = false;
};
using SelectionPage = std::vector<SelectionRow>;

// Number := the order number of the first order, in key order of Tree (11
// unbatched or 12 uninvoiced), that has at least one item. When there is
// none: Number the highest order number of tree 7 and NothingPending set;
// with tree 7 empty too, NoOrders set as well (Number 0). Opens and closes
// the job store.
void FindFirstPendingOrder(int32_t tree, int32_t& number, bool& nothingPending, bool& noOrders);

// A ticked row not in Selection is appended, an unticked row in it removed;
// then Selection is sorted by order number (rows of one order keep their
// order).
void UpdateSelectedList(OrderSelection& selection, const SelectionPage& page);
// The position of Entry in Selection from 1; 0 when absent.
int FindListEntry(const SelectionEntry& entry, const OrderSelection& selection);

// The start of the batch screen or the invoice run: with the busy cursor,
// MayStart waited for (box 242 while it fails); false when the operator
// gave up with Escape, Resource (which a last test may have taken) given
// back.
bool WaitToStart(bool (*mayStart)(), int resource);

// The page as a form of ticks: a row each from window row 2, its text the
// tick's prompt from column 1, its tick at TickColumn, "Y" for a row whose
// entry is in Selection; and the ticks of the run form read back into the
// page's rows.
void SelectionPageForm(const SelectionPage& page, const OrderSelection& selection, int tickColumn,
                       FormLineList& form);
void TakeSelectionTicks(SelectionPage& page, const FormLineList& form);
// One run of the page's tick form in window Win under Headings, from its
// first row: the command code that ended it, Current the row it ended on.
// Unless it ended with F10 or Escape, the ticks are read back into the page
// and the selection brought up to date with them.
uint8_t RunSelectionForm(int win, FormLineList& form, const DisplayLineList& headings, SelectionPage& page,
                         OrderSelection& selection, int& current);

// An order of tree 7: its number and its KVROP.DAT record.
struct OrderKey {
  int32_t Number = 0;
  int32_t Record = 0;
};
// The orders of tree 7 in key order, with the store open. A key that is not
// a number is left out.
std::vector<OrderKey> OrderKeys();
// The order of Key read into the working copy (store open) and has items.
bool OrderHasItems(const OrderKey& key);

}  // namespace kelvor
