/*
 * Puts the extras and the discounts of the working order into forms, lets the operator edit them
 * and takes them back into the order. A load function turns the stored block into form lines,
 * RunTermsScreen loops over the form's command codes, and the screen's Store or Clear callback
 * changes the block and writes the order. The callbacks are plain function pointers without
 * captures, so they reach the order through the shared JobStore and OrderDiscounts. Each form is
 * checked by its Refused function before anything from it is stored.
 */
#include "jobs/order_terms.h"

#include <iterator>
#include <limits>
#include <vector>

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "jobs/job_screen_forms.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "jobs/order_items.h"
#include "jobs/order_totals_box.h"
#include "setupdata/setup_tables.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int16_t QuoteExtrasForm = 98;
constexpr int16_t OrderExtrasForm = 99;
constexpr int16_t ExtrasDisplay = 135;
constexpr int16_t QuoteExtrasKeyBar = 321;
constexpr int16_t OrderExtrasKeyBar = 322;
constexpr int16_t DiscountForm = 900;
constexpr int16_t QuoteDiscountsKeyBar = 499;
constexpr int16_t OrderDiscountsKeyBar = 499;
constexpr int LeaveUnsavedBox = 20;
constexpr int DeleteExtrasBox = 94;
constexpr int DeleteDiscountsBox = 95;
constexpr int ExtrasFields = 4;
constexpr double MostPercent = 100;

bool QuoteMode() { return JobStore.Order.QuoteMode != 0; }

// The cap keeps the index code - 1 in LoadDiscountForm below OrderDiscountCodes, even when the
// setup holds more codes.
int DiscountCodeLines() { return std::min(SetupTables.DiscountCodeCount, OrderDiscountCodes); }

// Runs a terms form until it leaves, with the field checks: a line that
// cannot be stored beeps, gets its previous text back and takes the cursor.
uint8_t RunTermsForm(int win, FormLineList& form, const DisplayLineList& display, bool& changed,
                     int (*refused)(const FormLineList&)) {
  // Kept outside the loop so that the run after a refusal starts on the refused line instead of
  // the first.
  int field = 1;
  for (;;) {
    // The texts are taken afresh before each run, so a refused line goes back to what it held when
    // this run began, while valid edits in other lines stay.
    std::vector<std::string> before;
    for (const FormLine& line : form.Nodes) before.push_back(line.Text.str());
    const uint8_t code = RunJobForm(win, form, display, field, changed);
    const int bad = refused(form);
    // F9 and F11 get out even with a bad line, because neither of them stores the form. Escape
    // does not, since RunTermsScreen stores a changed form on it.
    if (bad == 0 || code == CmdF1 + 8 || code == CmdF11) return code;
    ErrorBeep();
    auto it = std::next(form.Nodes.begin(), bad - 1);
    it->Text = before[static_cast<std::size_t>(bad - 1)];
    field = bad;
  }
}

// Message box 20 when there are unsaved changes: whether to leave.
bool LeaveWithoutStoring(bool changed) {
  if (!changed) return true;
  ShowMessageBox(LeaveUnsavedBox);
  return Keyboard.CommandCode == DialogAccept;
}

}  // namespace

// The first line of the resource serves as the pattern for every code, moved one row down each
// time: with the pattern on row 4, code 3 lands on row 6. If the resource has no lines the form
// stays empty.
void LoadDiscountForm(const DiscountPercents& block, FormLineList& form) {
  FreeFormLines(form);
  ResourceItem res = LoadResource(DiscountForm);
  if (res.FormLines.Nodes.empty()) return;
  const FormLine first = res.FormLines.Nodes.front();
  for (int code = 1; code <= DiscountCodeLines(); ++code) {
    FormLine& line = GetNewLink(form);
    line = first;
    SetFormLineRow(line, first.Row + code - 1);
    if (line.Prompt) {
      std::string caption = MakeSpaces(13);
      OverwriteAt(PickItemName(SetupTables.Names.DiscountCodes, code, ""), caption, 1);
      line.Prompt->Text = caption;
    }
    // A digit as the pattern's kind gives the number of decimals, so '2' shows two; with any other
    // kind one is shown.
    const int decimals = first.Kind >= '0' && first.Kind <= '9' ? first.Kind - '0' : 1;
    line.Text = RealToTextOrEmpty(block[static_cast<std::size_t>(code - 1)], first.Width, decimals);
  }
}

// The block is cleared before the lines are read, so codes that have no line in the form do not
// keep an old percentage.
void StoreDiscountForm(DiscountPercents& block, bool& present, const FormLineList& form) {
  ClearItemList50(block);
  present = false;
  int n = 0;
  for (const FormLine& line : form.Nodes) {
    if (n >= OrderDiscountCodes) break;
    block[static_cast<std::size_t>(n)] = TextToReal(TrimBoth(line.Text.str()));
    if (!RealEqual(block[static_cast<std::size_t>(n)], 0)) present = true;
    ++n;
  }
}

// Exactly 100 is accepted and 100.5 refused. Only the first bad line is reported; RunTermsForm
// restores it and checks the whole form again after the next run.
int RefusedDiscountLine(const FormLineList& form) {
  int n = 0;
  for (const FormLine& line : form.Nodes) {
    ++n;
    if (TextToReal(TrimBoth(line.Text.str())) > MostPercent) return n;
  }
  return 0;
}

// The resource supplies one row of four fields; the remaining rows are copies of it. The order of
// the nodes, row by row and field by field, is what StoreExtrasForm and RefusedExtrasLine count
// on.
void LoadExtrasForm(FormLineList& form) {
  FreeFormLines(form);
  form = std::move(LoadResource(QuoteMode() ? QuoteExtrasForm : OrderExtrasForm).FormLines);
  if (CountListNodes(form) < ExtrasFields) return;
  while (CountListNodes(form) > ExtrasFields) {
    // The charge is worked out from the node itself, so it has to be released before the node is
    // removed.
    ReleaseListCharge(form, NodeHeapBytes(form.Nodes.back()));
    form.Nodes.pop_back();
  }
  for (int row = 1; row < ExtrasRows; ++row) {
    FormLine* after = &form.Nodes.back();
    for (int f = 0; f < ExtrasFields; ++f) {
      // The source is always one of the first four nodes, while the new copy goes behind the
      // previous one, so the list grows in row order.
      const FormLine source = *std::next(form.Nodes.begin(), f);
      after = InsertFormLineCopy(form, after, source, row);
    }
  }
  const OrderExtras& e = JobStore.Extras;
  auto it = form.Nodes.begin();
  for (std::size_t row = 0; row < ExtrasRows; ++row) {
    (it++)->Text = e.Quantity[row] == 0 ? std::string() : RealToText(e.Quantity[row], 1, 0);
    (it++)->Text = e.Code[row].str();
    (it++)->Text = e.Description[row].str();
    (it++)->Text = RealToTextOrEmpty(e.UnitPrice[row], 1, 2);
  }
}

void StoreExtrasForm(const FormLineList& form) {
  ClearJobExtras();
  OrderExtras& e = JobStore.Extras;
  std::size_t n = 0;
  for (const FormLine& line : form.Nodes) {
    const std::size_t row = n / ExtrasFields, field = n % ExtrasFields;
    ++n;
    if (row >= ExtrasRows) break;
    const std::string text = TrimBoth(line.Text.str());
    if (!text.empty()) JobStore.HasExtras = true;
    switch (field) {
      // The narrowing to 16 bits relies on RefusedExtrasLine having turned away larger quantities
      // before the form gets here.
      case 0: e.Quantity[row] = static_cast<int16_t>(TextToLong(text)); break;
      case 1: e.Code[row] = text; break;
      case 2: e.Description[row] = text; break;
      default: e.UnitPrice[row] = TextToReal(text); break;
    }
  }
}

int RefusedExtrasLine(const FormLineList& form) {
  int n = 0;
  for (const FormLine& line : form.Nodes) {
    ++n;
    if ((n - 1) % ExtrasFields != 0) continue;
    const int32_t q = TextToLong(TrimBoth(line.Text.str()));
    if (q > std::numeric_limits<int16_t>::max() || q < std::numeric_limits<int16_t>::min()) return n;
  }
  return 0;
}

void RunTermsScreen(const std::string& title, int16_t keyBar, FormLineList& form, const DisplayLineList& display,
                    const TermsScreenOps& ops) {
  if (ops.JobTitle)
    DrawJobScreen(title, keyBar);
  else
    DrawScreenWithKeyBar(title, keyBar);
  int win = 0;
  OpenJobFormWindow(win, form, display);
  bool changed = false;
  // A command that neither leaves nor matches a branch simply runs the form again, with its edits
  // intact.
  for (;;) {
    const uint8_t code = RunTermsForm(win, form, display, changed, ops.Refused);
    // The form is stored first so that the totals include what is on the screen. Clearing the
    // changed flag afterwards keeps a later exit from asking or storing again without new edits.
    if (code == CmdF1 && ops.Totals) {
      SetMouseShape(MouseBusy);
      ops.Store(form);
      ShowOrderTotals(CostFiguresShown(), false);
      changed = false;
      continue;
    }
    if (code == CmdF1 + 8) {
      if (!LeaveWithoutStoring(changed)) continue;
      break;
    }
    // Leaves straight after Clear without calling Store, otherwise the lines still in the form
    // would bring the deleted values back.
    if (code == CmdF11) {
      ShowMessageBox(ops.DeleteBox);
      if (Keyboard.CommandCode != DialogAccept) continue;
      ops.Clear();
      break;
    }
    if (code == ops.LeaveKey || code == CmdEscape) {
      if (changed) {
        SetMouseShape(MouseBusy);
        ops.Store(form);
      }
      break;
    }
  }
  CloseTextWindow(win, 0, true, false);
  SetMouseShape(MouseArrow);
}

void ExtrasScreen() {
  FormLineList form;
  DisplayLineList display = std::move(LoadResource(ExtrasDisplay).DisplayLines);
  LoadExtrasForm(form);
  TermsScreenOps ops;
  ops.Refused = RefusedExtrasLine;
  ops.Store = [](const FormLineList& f) {
    StoreExtrasForm(f);
    WriteJobOrder();
  };
  ops.Clear = [] {
    // Read before the clear, since the flag belongs to the extras being emptied. An order without
    // extras is not written.
    const bool stored = JobStore.HasExtras;
    ClearJobExtras();
    if (stored) WriteJobOrder();
  };
  ops.LeaveKey = CmdF1 + 3;
  ops.DeleteBox = DeleteExtrasBox;
  // The title is split in two literals because a hex escape takes in every hex digit that follows,
  // and the E would become part of it. The D of the discounts title needs the same split.
  RunTermsScreen("\x03" "EXTRAS ENTRY", QuoteMode() ? QuoteExtrasKeyBar : OrderExtrasKeyBar, form, display, ops);
  FreeFormLines(form);
  FreeDisplayLines(display);
}

// The display list stays empty here, as the captions come with the prompts that LoadDiscountForm
// builds.
void DiscountsScreen() {
  FormLineList form;
  DisplayLineList display;
  LoadDiscountForm(OrderDiscounts.Percent, form);
  TermsScreenOps ops;
  ops.Refused = RefusedDiscountLine;
  // The order of the steps matters: the new percentages must be in place before the items are
  // priced with them, and the order is written last.
  ops.Store = [](const FormLineList& f) {
    StoreDiscountForm(OrderDiscounts.Percent, OrderDiscounts.HasOrderDiscounts, f);
    RepriceItems();
    WriteJobOrder();
  };
  ops.Clear = [] {
    const bool stored = OrderDiscounts.HasOrderDiscounts;
    ClearJobBlock16();
    // With no discounts in force the item prices do not depend on them, so both the re-pricing and
    // the write are skipped.
    if (!stored) return;
    RepriceItems();
    WriteJobOrder();
  };
  ops.LeaveKey = CmdF1 + 5;
  ops.DeleteBox = DeleteDiscountsBox;
  RunTermsScreen("\x03" "DISCOUNTS ENTRY", QuoteMode() ? QuoteDiscountsKeyBar : OrderDiscountsKeyBar, form, display,
                 ops);
  FreeFormLines(form);
}

}  // namespace kelvor
