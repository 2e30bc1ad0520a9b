/*
 * Finds the orders a batch or invoice run can start from and keeps the operator's ticks across the
 * pages of its screen. Index keys are turned into order numbers with their records, and an order
 * is read to see whether it has items. For each page, the selection sets the ticks of a form, the
 * form is run, and its ticks go back through the page into the selection. The selection is thus
 * the lasting state, and a page's own ticks are only a step on the way.
 */
#include "jobs/pending_orders.h"

#include <algorithm>

#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"

namespace kelvor {

namespace {

// A stored order number: six digits (other keys are no order numbers).
bool OrderNumberOfKey(const std::string& key, int32_t& number) {
  // Nine digits at most keep the number within 32 bits, 999999999 being the largest. Number may be
  // partly built when false is returned, so it counts only on true.
  if (key.empty() || key.size() > 9) return false;
  number = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

std::vector<OrderKey> TreeKeys(int32_t tree) {
  std::vector<OrderKey> keys;
  PickList list = LoadIndexList(OrderFiles.Index, tree);
  for (const PickListNode& node : list.Nodes) {
    OrderKey key;
    if (OrderNumberOfKey(node.Name.str(), key.Number)) {
      key.Record = node.Id;
      keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace

std::vector<OrderKey> OrderKeys() { return TreeKeys(OrderNoTree); }

// Reads over the working order, so whatever it held is replaced. An order that cannot be read
// counts as having no items.
bool OrderHasItems(const OrderKey& key) {
  return ReadOrder(OrderFiles.Data, key.Record) && JobStore.Order.FirstItem != 0;
}

// The two flags are only ever set here, so the caller must clear them first. The store stays open
// for the whole function, as both the key lists and the order reads need it.
void FindFirstPendingOrder(int32_t tree, int32_t& number, bool& nothingPending, bool& noOrders) {
  OrderFilesOpen open;
  for (const OrderKey& key : TreeKeys(tree)) {
    if (OrderHasItems(key)) {
      number = key.Number;
      return;
    }
  }
  nothingPending = true;
  const std::vector<OrderKey> all = OrderKeys();
  if (all.empty()) {
    noOrders = true;
    number = 0;
  } else {
    // The keys come in key order, so the last one is taken as the highest number.
    number = all.back().Number;
  }
}

// Number and unit must both match, so unit 2 of an order is a different entry from the whole
// order, unit 0.
int FindListEntry(const SelectionEntry& entry, const OrderSelection& selection) {
  auto it = std::find(selection.begin(), selection.end(), entry);
  return it == selection.end() ? 0 : static_cast<int>(it - selection.begin()) + 1;
}

// Only entries on this page are touched; those ticked on other pages stay. Ticking a row already
// selected adds no duplicate.
void UpdateSelectedList(OrderSelection& selection, const SelectionPage& page) {
  for (const SelectionRow& row : page) {
    const int at = FindListEntry(row.Entry, selection);
    if (row.Ticked && at == 0) selection.push_back(row.Entry);
    if (!row.Ticked && at != 0) selection.erase(selection.begin() + (at - 1));
  }
  std::stable_sort(selection.begin(), selection.end(), [](const SelectionEntry& a, const SelectionEntry& b) {
    return a.OrderNumber < b.OrderNumber;
  });
}

bool WaitToStart(bool (*mayStart)(), int resource) {
  constexpr int16_t BusyBox = 242;
  SetMouseShape(MouseBusy);
  WaitForCondition(mayStart, NoHook, BusyBox);
  SetMouseShape(MouseArrow);
  if (Keyboard.CommandCode != CmdEscape) return true;
  // Given back on Escape because the last call of mayStart may have taken the resource just before
  // the operator gave up.
  UnlockResource(resource);
  return false;
}

// The ticks come from the selection and not from the page's Ticked fields, so a page shown again
// has its earlier ticks.
void SelectionPageForm(const SelectionPage& page, const OrderSelection& selection, int tickColumn,
                       FormLineList& form) {
  FreeFormLines(form);
  int row = 2;
  for (const SelectionRow& r : page) {
    FormLine& line = GetNewLink(form);
    line.Row = static_cast<int16_t>(row);
    line.Column = static_cast<int16_t>(tickColumn);
    line.Width = 1;
    line.Kind = 'B';
    line.Text = FindListEntry(r.Entry, selection) != 0 ? "Y" : "N";
    PromptBlock prompt;
    prompt.Column = 1;
    prompt.Row = static_cast<int16_t>(row);
    prompt.Text = r.Text;
    line.Prompt = prompt;
    ++row;
  }
}

// Rows and lines are paired by position, so the form must keep the order SelectionPageForm gave
// it. Rows beyond the form's end keep their ticks.
void TakeSelectionTicks(SelectionPage& page, const FormLineList& form) {
  auto line = form.Nodes.begin();
  for (SelectionRow& r : page) {
    if (line == form.Nodes.end()) break;
    r.Ticked = line->Text.str() == "Y";
    ++line;
  }
}

uint8_t RunSelectionForm(int win, FormLineList& form, const DisplayLineList& headings, SelectionPage& page,
                         OrderSelection& selection, int& current) {
  int topRow = 1, shownRows = 0;
  current = 1;
  bool changed = false;
  const uint8_t code = RunForm(win, form, headings, topRow, current, {}, {}, FormFirstDisplay | FormPageEnds, 1, -1,
                               shownRows, changed);
  // The page must take the ticks first, as UpdateSelectedList looks only at the page. On F10 or
  // Escape both stay as they were.
  if (code != CmdF1 + 9 && code != CmdEscape) {
    TakeSelectionTicks(page, form);
    UpdateSelectedList(selection, page);
  }
  return code;
}

}  // namespace kelvor
