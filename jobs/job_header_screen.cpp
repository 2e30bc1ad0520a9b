/*
 * Runs the form on which the working quote or order is edited, and acts on its function keys.
 * Numeric ids tie lines to fields: loading fills the lines and lists the id of each one kept, and
 * checking and storing walk lines and ids in step. The outer loop rebuilds window and form; the
 * inner loop runs the form, refuses bad lines, stores the text, writes a changed order and handles
 * the key. Keys that open another screen leave the inner loop first, so the window is closed and
 * the form freed before that screen starts.
 */
#include "jobs/job_header_screen.h"

#include <iterator>

#include "documents/report_options.h"
#include "foundation/dates.h"
#include "foundation/text_convert.h"
#include "jobs/job_life.h"
#include "jobs/job_screen_forms.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "jobs/order_items.h"
#include "jobs/order_terms.h"
#include "jobs/order_totals_box.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int16_t QuoteHeaderForm = 128;
constexpr int16_t OrderHeaderForm = 129;
constexpr int16_t QuoteHeaderKeyBar = 315;
constexpr int16_t OrderHeaderKeyBar = 316;
constexpr int LeaveUnsavedBox = 20;
constexpr int NoItemsBox = 85;
constexpr int OrderLockedBox = 254;
// Users at this level or above cannot turn a quote into an order with F5; level 29 still can.
constexpr int ConvertLevelLimit = 30;
// Id minus 9 indexes the custom texts and names, while IsCustomFieldUsed counts from 1: id 11 is
// index 2 and field 3.
constexpr int FirstCustomId = 9;
constexpr int LastCustomId = 13;
constexpr double MostPercent = 100;

constexpr uint8_t KeyF1 = CmdF1, KeyF2 = CmdF1 + 1, KeyF3 = CmdF1 + 2, KeyF4 = CmdF1 + 3, KeyF5 = CmdF1 + 4,
                  KeyF6 = CmdF1 + 5, KeyF7 = CmdF1 + 6, KeyF8 = CmdF1 + 7, KeyF9 = CmdF1 + 8, KeyF10 = CmdF1 + 9;

bool QuoteMode() { return JobStore.Order.QuoteMode != 0; }

// A text field of the working order: its text and how long it may be.
struct TextFieldRef {
  std::string* Text = nullptr;
  std::size_t Capacity = 0;
  explicit operator bool() const { return Text != nullptr; }
};
// Hands out the raw string inside the counted text, so whoever writes through it must cut to
// Capacity first.
template <std::size_t N>
TextFieldRef Ref(CountedText<N>& t) {
  return {&t.Text, N};
}

// The working order's field of a text line id.
TextFieldRef TextField(int id) {
  OrderRecord& o = JobStore.Order;
  // Ids 1 to 3 are shared by both forms and land in the quote's or the order's own fields
  // according to the mode.
  const bool quote = QuoteMode();
  switch (id) {
    case 1: return quote ? Ref(o.QuoteDate) : Ref(o.OrderDate);
    case 2: return quote ? Ref(o.QuoteTime) : Ref(o.OrderTime);
    case 3: return quote ? Ref(o.QuoteDateRequired) : Ref(o.OrderDateRequired);
    case 4: return Ref(o.WorksDateRequired);
    case 8: return Ref(o.SpareText);
    case 14: return Ref(o.ClientRef);
    case 15: return Ref(o.UnitShape);
    case 16: return Ref(o.Dimensions);
    case 17: return Ref(o.Contact);
    case 18: return Ref(o.ContactPhone);
    case 25: return Ref(o.OrderNote1);
    case 26: return Ref(o.OrderNote2);
    default: break;
  }
  if (id >= 19 && id <= 24) return Ref(o.DeliveryAddress[static_cast<std::size_t>(id - 19)]);
  if (id >= FirstCustomId && id <= LastCustomId) return Ref(JobStore.CustomTexts.Text[static_cast<std::size_t>(id - FirstCustomId)]);
  // Ids 5, 6 and 7 are numbers, which the callers handle before asking here; the empty reference
  // tests false.
  return {};
}

bool IsDateId(int id) { return id == 3 || id == 4; }

std::string LineText(const FormLine& line) { return TrimBoth(line.Text.str()); }

}  // namespace

void LoadJobHeaderForm(FormLineList& form, std::vector<int>& ids) {
  FreeFormLines(form);
  form = std::move(LoadResource(QuoteMode() ? QuoteHeaderForm : OrderHeaderForm).FormLines);
  ids.clear();
  int id = 0;
  for (auto it = form.Nodes.begin(); it != form.Nodes.end();) {
    ++id;
    // The quote form has no lines for ids 4 and 7, so its lines run 1, 2, 3, 5, 6, 8 and on.
    if (QuoteMode() && (id == 4 || id == 7)) ++id;
    if (id >= FirstCustomId && id <= LastCustomId && !IsCustomFieldUsed(id - FirstCustomId + 1)) {
      // A removed line still uses up its id, so those after it keep theirs. The charge is released
      // before the erase because its size is taken from the node.
      ReleaseListCharge(form, NodeHeapBytes(*it));
      it = form.Nodes.erase(it);
      continue;
    }
    FormLine& line = *it;
    if (id >= FirstCustomId && id <= LastCustomId && line.Prompt)
      line.Prompt->Text = FixedBlocks.Custom.Fields[static_cast<std::size_t>(id - FirstCustomId)].Name.str();
    const OrderRecord& o = JobStore.Order;
    if (id == 5)
      line.Text = RealToTextOrEmpty(o.DiscountPercent, 3, 1);
    else if (id == 6)
      line.Text = RealToTextOrEmpty(o.Carriage, 7, 2);
    else if (id == 7)
      line.Text = RealToTextOrEmpty(o.OrderAmount, 7, 2);
    else if (TextFieldRef field = TextField(id))
      line.Text = *field.Text;
    ids.push_back(id);
    ++it;
  }
}

void StoreJobHeaderForm(const FormLineList& form, const std::vector<int>& ids) {
  // The loop below only ever sets HasCustomTexts, so a form whose custom lines are all empty
  // relies on this clearing.
  ClearJobBlock32();
  OrderRecord& o = JobStore.Order;
  std::size_t n = 0;
  for (const FormLine& line : form.Nodes) {
    if (n >= ids.size()) break;
    const int id = ids[n++];
    const std::string text = LineText(line);
    if (id == 5)
      o.DiscountPercent = TextToReal(text);
    else if (id == 6)
      o.Carriage = TextToReal(text);
    else if (id == 7)
      o.OrderAmount = TextToReal(text);
    else if (TextFieldRef field = TextField(id))
      *field.Text = text.substr(0, field.Capacity);
    if (id >= FirstCustomId && id <= LastCustomId && !text.empty()) JobStore.HasCustomTexts = true;
  }
}

int RefusedJobHeaderLine(const FormLineList& form, const std::vector<int>& ids) {
  std::size_t n = 0;
  for (const FormLine& line : form.Nodes) {
    if (n >= ids.size()) break;
    const int id = ids[n++];
    const std::string text = LineText(line);
    if (IsDateId(id) && !text.empty()) {
      std::string date;
      // The formatted date is dropped, as only its validity matters here. n has already moved past
      // the id, so it is the line number counted from 1.
      if (!FormatDateField(text, date)) return static_cast<int>(n);
    }
    // Exactly 100 passes; 100.5 is refused.
    if (id == 5 && TextToReal(text) > MostPercent) return static_cast<int>(n);
  }
  return 0;
}

void JobHeaderScreen() {
  SetMouseShape(MouseBusy);
  JobItems.JobChanged = false;
  if (JobStore.CurrentOrderRec == 0) NewQuote();
  SetMouseShape(MouseArrow);
  uint8_t code = CmdNone;
  for (;;) {
    DrawJobScreen(QuoteMode() ? "\x03" "QUOTE INFORMATION" : "\x03" "ORDER INFORMATION",
                  QuoteMode() ? QuoteHeaderKeyBar : OrderHeaderKeyBar);
    // An order with no record yet counts as changed from the start, so it is written on the first
    // accepted key even if nothing was typed.
    bool changed = JobStore.CurrentOrderRec == 0;
    FormLineList form;
    std::vector<int> ids;
    DisplayLineList display;
    LoadJobHeaderForm(form, ids);
    int win = 0;
    OpenJobFormWindow(win, form, display);
    int field = 1;
    bool redraw = false, leaveForm = false, leaveScreen = false;
    while (!leaveForm && !redraw) {
      std::vector<std::string> before;
      for (const FormLine& line : form.Nodes) before.push_back(line.Text.str());
      code = RunJobForm(win, form, display, field, changed);
      if (const int bad = RefusedJobHeaderLine(form, ids); bad > 0) {
        ErrorBeep();
        std::next(form.Nodes.begin(), bad - 1)->Text = before[static_cast<std::size_t>(bad - 1)];
        field = bad;
        continue;
      }
      if (code == CmdF12) {
        AskReportOptions();
        continue;
      }
      if (!((code >= KeyF1 && code <= CmdF11) || code == CmdEscape)) continue;
      StoreJobHeaderForm(form, ids);
      // F9 leaves without writing to the files, although the form has already gone into the
      // working copy; with changes pending the operator must accept the box first.
      if (code == KeyF9) {
        if (changed) {
          ShowMessageBox(LeaveUnsavedBox);
          if (Keyboard.CommandCode != DialogAccept) continue;
        }
        leaveForm = leaveScreen = true;
        break;
      }
      // Written before the key acts, so that copying, converting and printing start from an order
      // that is up to date. Escape passes here too and therefore keeps the changes.
      if (changed) {
        SetMouseShape(MouseBusy);
        WriteJobOrder();
        changed = false;
        SetMouseShape(MouseArrow);
      }
      switch (code) {
        case KeyF1: ShowOrderTotals(CostFiguresShown(), false); break;
        case KeyF2:
          if (!JobStore.Order.InvoiceNo.empty())
            ErrorBeep();
          else if (CopyAsNew())
            JobItems.JobChanged = true;
          redraw = true;
          break;
        case KeyF3:
          ChooseReport();
          redraw = true;
          break;
        case KeyF5:
          if (!QuoteMode() || Users.Level >= ConvertLevelLimit) {
            ErrorBeep();
            // CmdNone keeps the operator on the form, since only codes from F4 to F11 and Escape
            // set leaveForm below.
            code = CmdNone;
          }
          break;
        case KeyF6:
          if (SetupTables.DiscountCodeCount <= 0) {
            ErrorBeep();
            code = CmdNone;
          }
          break;
        case KeyF7:
          if (IsOrderLocked()) {
            ShowMessageBox(OrderLockedBox);
            code = CmdNone;
          } else {
            ChooseNewItem();
            // The choice comes back in Keyboard.CommandCode; anything but F7 means no item kind
            // was chosen, and the form goes on.
            code = Keyboard.CommandCode == KeyF7 ? KeyF7 : CmdNone;
          }
          break;
        case KeyF8:
          if (JobStore.Order.FirstItem == 0) {
            ShowMessageBox(NoItemsBox);
            code = CmdNone;
          } else {
            SelectItem();
            code = Keyboard.CommandCode == DialogAccept ? KeyF8 : CmdNone;
          }
          break;
        case CmdF11:
          // Only a quote is deleted; a refused or unconfirmed deletion stays
          // on the screen.
          if (!(QuoteMode() && DeleteQuote())) code = CmdNone;
          break;
        default: break;
      }
      if (code >= KeyF4 && code <= CmdF11) leaveForm = true;
      if (code == CmdEscape) leaveForm = leaveScreen = true;
    }
    CloseTextWindow(win, 0, true, false);
    FreeFormLines(form);
    // After a deletion there is no quote left to show, so F11 leaves as F10 does.
    if (leaveScreen || code == KeyF10 || code == CmdF11) break;
    if (redraw || !leaveForm) continue;
    bool orderChanged = false;
    switch (code) {
      case KeyF4: ExtrasScreen(); break;
      case KeyF5:
        QuoteToOrder();
        // QuoteToOrder does not write the order record, so the flag is set here to have it written
        // below.
        orderChanged = true;
        break;
      case KeyF6: DiscountsScreen(); break;
      case KeyF7: AddItem(orderChanged); break;
      case KeyF8: EditItem(orderChanged); break;
      default: break;
    }
    if (orderChanged) {
      SetMouseShape(MouseBusy);
      WriteJobOrder();
      SetMouseShape(MouseArrow);
    }
  }
  // F9 and a deletion end without the totals, even when items were changed.
  if ((code == CmdEscape || code == KeyF10) && JobItems.JobChanged) ShowOrderTotals(false, true);
}

}  // namespace kelvor
