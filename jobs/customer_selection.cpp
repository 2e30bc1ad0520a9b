/*
 * Leads the operator from a search to a customer and on to that customer's jobs. The typed search
 * texts stay in CustomerSelection; what a search finds goes into the record numbers and working
 * copies of JobStore, where 0 means no record, and the screens decide by those numbers what comes
 * next. CustomerAndJobRecords drives the loop and holds the customer activity while it runs. At
 * most one customer is locked at a time, through TakeCustomer and ReleaseCustomer. The functions
 * that read other records to build a list put JobStore back before the list is shown.
 */
#include "jobs/customer_selection.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "jobs/job_header_screen.h"
#include "jobs/job_numbers.h"
#include "jobs/job_screen_forms.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "jobs/order_terms.h"
#include "setupdata/setup_tables.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

CustomerSelectionState CustomerSelection;

namespace {

constexpr int16_t SearchForm = 125;
constexpr int16_t SearchKeyBar = 312;
constexpr int16_t CustomerForm = 127;
constexpr int16_t CustomerKeyBar = 313;
constexpr int16_t CustomerDiscountsKeyBar = 991;
constexpr int16_t NewCustomerEntry = 678;
constexpr int16_t WaitingBox = 242;
constexpr int CustomerInUseBox = 240;
constexpr int LeaveUnsavedBox = 20;
constexpr int DeleteDiscountsBox = 95;
// NumberSearch adds the kind's distance from SearchQuoteNo to this, so the order of the quote,
// order and invoice kinds in SearchKind must match that of boxes 77, 78 and 79.
constexpr int QuoteNotFoundBox = 77;
constexpr int ReferenceNotFoundBox = 80;
// SelectJobOrder adds 0 to 3 for quotes, orders, invoices and references, giving boxes 81 to 84.
constexpr int NoQuotesBox = 81;
constexpr int CustomerRecordLock = 1;
// InvoiceRunMayStart counts the same activity number under a constant of its own, so the two must
// agree.
constexpr int CustomerActivity = 1;
constexpr int BatchResource = 6;
constexpr int InvoiceRunResource = 7;
// One column short of the two 30-column name fields: NameSearch leaves the last first-name column
// with the company, where its blank parts the two.
constexpr int NameColumns = 59;

constexpr uint8_t KeyF2 = CmdF1 + 1, KeyF4 = CmdF1 + 3, KeyF6 = CmdF1 + 5, KeyF8 = CmdF1 + 7, KeyF9 = CmdF1 + 8,
                  KeyF10 = CmdF1 + 9;

// SelectJobOrder relies on this test having passed, since it takes a code other than F4, F8 and
// F10 as a request for references.
bool JobListKey(uint8_t code) { return code == KeyF4 || code == KeyF8 || code == KeyF10 || code == CmdF12; }

// A run of blanks shrinks to one, at the ends as well: "SMITH" and "JOHN", each padded to 30
// columns, become "SMITH JOHN " with one blank left behind.
std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

// Lines count from 1. A number outside the form gives an empty text, so a shorter form resource
// cannot lead past the end of the list.
std::string LineText(const FormLineList& form, int n) {
  if (n < 1 || n > CountListNodes(form)) return {};
  return TrimBoth(std::next(form.Nodes.begin(), n - 1)->Text.str());
}

// The wait's test: this station joins the customer records' activity while
// neither the invoice run nor the batch screen runs anywhere; a failed test
// gives the activity back.
bool MayOpenCustomerRecords() {
  // The activity is entered before the tests, so that a run counting it from here on sees this
  // station. Testing first would leave a gap in which both sides could start. On success the
  // activity stays entered, and CustomerAndJobRecords leaves it at its end.
  EnterActivity(CustomerActivity);
  bool invoicing = false, batching = false;
  TestResource(InvoiceRunResource, invoicing);
  TestResource(BatchResource, batching);
  if (!invoicing && !batching) return true;
  LeaveActivity(CustomerActivity);
  return false;
}
bool NothingAfterWait() { return true; }

// The targets of the node found for a key: its one target, or those of a key
// with several.
std::vector<int32_t> TargetsOf(int32_t nodeRec) {
  // The ids are copied out before the list is freed, then sorted, so that the result goes by
  // record number whatever order the index gave.
  std::vector<int32_t> targets;
  PickList list = LoadIndexList(OrderFiles.Index, nodeRec);
  for (const PickListNode& node : list.Nodes) targets.push_back(node.Id);
  FreeListNodes(list);
  std::sort(targets.begin(), targets.end());
  return targets;
}

// CustomerDetailsScreen reads CurrentHeaderRec again after this call to lock the customer, so a
// new customer's record number has to be in place by then.
void WriteCustomer() {
  OrderFilesOpen open;
  WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec);
}

// The order of the current order's record into the working copy.
void ReadCurrentOrder() {
  OrderFilesOpen open;
  if (!ReadOrder(OrderFiles.Data, JobStore.CurrentOrderRec)) JobStore.CurrentOrderRec = 0;
}

}  // namespace

// LockedHeader is cleared without an unlock, so this must not be called while a customer is held.
void InitCustomerSelection() { CustomerSelection = CustomerSelectionState{}; }

bool TakeCustomer(int32_t rec) {
  // The customer already held keeps its lock without a break, so no other station can slip in
  // between two calls.
  if (rec == CustomerSelection.LockedHeader) return true;
  // The old lock goes before the new one is tried. When the new one is refused the station
  // therefore holds no customer at all, and the caller must not go on with the former one.
  ReleaseCustomer();
  bool failed = false;
  TryLockRecord(CustomerRecordLock, static_cast<uint32_t>(rec), failed);
  if (failed) {
    ShowMessageBox(CustomerInUseBox);
    return false;
  }
  CustomerSelection.LockedHeader = rec;
  return true;
}

void ReleaseCustomer() {
  if (CustomerSelection.LockedHeader > 0)
    UnlockRecord(CustomerRecordLock, static_cast<uint32_t>(CustomerSelection.LockedHeader));
  CustomerSelection.LockedHeader = 0;
}

// The first filled text in the array's order wins and the others are ignored: with quote number
// 1234 and surname SMITH filled, Kind becomes SearchQuoteNo and Value "1234", and the surname
// plays no part.
void ChooseSearch() {
  CustomerSelectionState& s = CustomerSelection;
  const std::array<std::pair<SearchKind, std::string>, 4> numbers = {{{SearchReference, s.ClientRef},
                                                                       {SearchInvoiceNo, s.InvoiceNo},
                                                                       {SearchOrderNo, s.OrderNo},
                                                                       {SearchQuoteNo, s.QuoteNo}}};
  for (const auto& [kind, text] : numbers)
    if (!TrimBoth(text).empty()) {
      s.Kind = kind;
      s.Value = TrimBoth(text);
      return;
    }
  s.Value = "";
  const bool names = !s.Surname.empty() || !s.FirstName.empty() || !s.Company.empty();
  s.Kind = names ? SearchNames : SearchNone;
}

// A customer must be found under every filled name, which is tested by counting hits. If the
// surname gives records 4 and 9 and the company 9 and 12, the counts are 1, 2 and 1 with two names
// filled, so just record 9 is listed. With no name filled the list comes back empty.
void NameSearch(PickList& list) {
  FreeListNodes(list);
  OrderFilesOpen open;
  const CustomerSelectionState& s = CustomerSelection;
  const std::array<std::pair<int32_t, std::string>, 3> names = {
      {{SurnameTree, s.Surname}, {FirstNameTree, s.FirstName}, {CompanyTree, s.Company}}};
  std::map<int32_t, int> found;
  int filled = 0;
  for (const auto& [tree, name] : names) {
    if (TrimBoth(name).empty()) continue;
    ++filled;
    // The node goes into the search as the tree to look in and comes back as the node found, or 0.
    int32_t node = tree, target = 0;
    bool multi = false;
    IndexSearch(OrderFiles.Index, MakeNameKey(TrimBoth(name)), node, target, multi);
    // One name without a match already rules out every customer, so the remaining names need no
    // search.
    if (node == 0) return;
    for (int32_t t : TargetsOf(node)) ++found[t];
  }
  struct Entry {
    std::string Sort;
    std::string Names;
    int32_t Rec;
  };
  std::vector<Entry> entries;
  std::size_t longest = 0;
  // ReadJobHeader works through JobStore, so the working records are kept here and put back after
  // the loop.
  const JobStoreState kept = JobStore;
  for (const auto& [rec, count] : found) {
    if (count != filled) continue;
    if (!ReadJobHeader(OrderFiles.Data, rec)) continue;
    const JobHeader& h = JobStore.Header;
    // The padding lets one plain comparison sort by surname, then first name, then company. LEE
    // comes before LEEDS whatever first names follow.
    const std::string text = PadRight(h.Surname, 30) + PadRight(h.FirstName, 30) + PadRight(h.Company, 30);
    entries.push_back({text, Squeezed(text.substr(0, NameColumns)), rec});
    // Widest surname, blank and first name, so that the companies line up: SMITH JOHN counts 5 + 1
    // + 4 = 10 and is padded to at least 11.
    longest = std::max(longest, h.Surname.size() + 1 + h.FirstName.size());
  }
  JobStore = kept;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Sort < b.Sort; });
  for (const Entry& e : entries)
    AddPickItem(PadRight(e.Names, static_cast<int>(longest + 1)) + e.Sort.substr(NameColumns), list, e.Rec, false);
}

// CurrentHeaderRec is cleared first, so a cancelled choice leaves no customer current. Choosing
// the new-customer entry also leaves it at 0, which is how CustomerDetailsScreen recognises a new
// customer.
void SelectCustomerRecord(bool allowNew, bool& newCustomer) {
  JobStore.CurrentHeaderRec = 0;
  PickList list;
  NameSearch(list);
  // Counted before the new-customer entry is appended: with 3 customers, a choice of 4 means a new
  // one.
  const int32_t customers = CountListNodes(list);
  if (allowNew) {
    PickList entry = std::move(LoadResource(NewCustomerEntry).TextList);
    for (const PickListNode& node : entry.Nodes) AddPickItem(node.Text.value_or(""), list, 0, false);
  }
  if (list.Nodes.empty()) {
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  int32_t current = 1;
  SelectFromList("SELECT CUSTOMER RECORD", 10, list, current);
  if (Keyboard.CommandCode == DialogAccept) {
    if (current > customers) {
      newCustomer = true;
    } else {
      const int32_t rec = PickItemId(list, current);
      OrderFilesOpen open;
      ReadJobHeader(OrderFiles.Data, rec);
    }
  }
  FreeListNodes(list);
}

void NumberSearch() {
  const SearchKind kind = CustomerSelection.Kind;
  const int32_t tree = kind == SearchQuoteNo ? QuoteNoTree : kind == SearchOrderNo ? OrderNoTree : InvoiceNoTree;
  // The number is turned into a key of fixed form, so that leading zeros need not be typed.
  const std::string number = SixDigitText(TextToLong(CustomerSelection.Value));
  int32_t node = tree, target = 0;
  bool multi = false;
  {
    OrderFilesOpen open;
    IndexSearch(OrderFiles.Index, number, node, target, multi);
  }
  // On a miss CurrentOrderRec keeps the 0 that SearchScreen gave it, and the search screen comes
  // up again after the box.
  if (node != 0 && target > 0) {
    JobStore.CurrentOrderRec = target;
    return;
  }
  ShowMessageBox(QuoteNotFoundBox + (kind - SearchQuoteNo));
}

void ReferenceSearch() {
  PickList list;
  {
    OrderFilesOpen open;
    int32_t node = ClientRefTree, target = 0;
    bool multi = false;
    IndexSearch(OrderFiles.Index, MakeNameKey(CustomerSelection.Value), node, target, multi);
    if (node != 0) {
      const JobStoreState kept = JobStore;
      for (int32_t rec : TargetsOf(node)) {
        if (!ReadOrder(OrderFiles.Data, rec)) continue;
        const OrderRecord& o = JobStore.Order;
        // Columns start at 0 for the reference, 20 for the quote, 29 for the order and 39 for the
        // invoice number. A single match is still offered in the list.
        std::string text = PadRight(o.ClientRef, 20) + o.QuoteNo.str();
        text = PadRight(text, 29) + o.OrderNo.str();
        text = PadRight(text, 39) + o.InvoiceNo.str();
        AddPickItem(text, list, rec, false);
      }
      JobStore = kept;
    }
  }
  if (list.Nodes.empty()) {
    ShowMessageBox(ReferenceNotFoundBox);
    return;
  }
  int32_t current = 1;
  SelectFromList("SELECT REFERENCE/QUOTE/ORDER/INVOICE NO.", 10, list, current);
  if (Keyboard.CommandCode == DialogAccept) JobStore.CurrentOrderRec = PickItemId(list, current);
  FreeListNodes(list);
}

// Each pass builds the form anew from CustomerSelection, so the texts typed survive a search that
// found nothing or was cancelled. The loop ends with Escape, a new customer, or a current customer
// or order.
void SearchScreen(bool& newCustomer) {
  CustomerSelectionState& s = CustomerSelection;
  JobStore.CurrentOrderRec = 0;
  JobStore.CurrentHeaderRec = 0;
  for (;;) {
    SetMouseShape(MouseBusy);
    Screen.SideButtons[0] = SideButtonNone;
    DrawScreenFrame("\x03" "ORDER PROCESSING SEARCH SCREEN");
    ShowKeyBar(SearchKeyBar);
    FormLineList form = std::move(LoadResource(SearchForm).FormLines);
    DisplayLineList display;
    // The order here must match the form's lines and the numbers 1 to 7 with which they are read
    // back below.
    const std::array<std::string, 7> texts = {s.Surname, s.FirstName, s.Company, s.QuoteNo,
                                              s.OrderNo, s.InvoiceNo, s.ClientRef};
    std::size_t n = 0;
    for (FormLine& line : form.Nodes)
      if (n < texts.size()) line.Text = texts[n++];
    int win = 0, field = 1;
    OpenJobFormWindow(win, form, display);
    bool changed = false;
    uint8_t code = CmdNone;
    do {
      code = RunJobForm(win, form, display, field, changed);
    } while (code != KeyF10 && code != CmdAccept && code != CmdEscape);
    CloseTextWindow(win, 0, true, false);
    s.Surname = LineText(form, 1);
    s.FirstName = LineText(form, 2);
    s.Company = LineText(form, 3);
    s.QuoteNo = LineText(form, 4);
    s.OrderNo = LineText(form, 5);
    s.InvoiceNo = LineText(form, 6);
    s.ClientRef = LineText(form, 7);
    FreeFormLines(form);
    if (code == CmdEscape) {
      Keyboard.CommandCode = CmdEscape;
      return;
    }
    // F10 alone starts a search; CmdAccept just stores the texts, and the form is shown again.
    if (code == KeyF10) {
      ChooseSearch();
      switch (s.Kind) {
        case SearchNames: SelectCustomerRecord(true, newCustomer); break;
        case SearchReference: ReferenceSearch(); break;
        case SearchQuoteNo:
        case SearchOrderNo:
        case SearchInvoiceNo: NumberSearch(); break;
        default: break;
      }
    }
    if (JobStore.CurrentOrderRec != 0) ReadCurrentOrder();
    // A customer in use elsewhere drops the order as well, so that neither is worked on without
    // the lock.
    if (JobStore.CurrentHeaderRec != 0 && !TakeCustomer(JobStore.CurrentHeaderRec)) {
      JobStore.CurrentHeaderRec = 0;
      JobStore.CurrentOrderRec = 0;
    }
    // CustomerAndJobRecords takes CmdEscape to mean that this screen was left, so no code from a
    // list or box may remain.
    Keyboard.CommandCode = CmdNone;
    if (newCustomer || JobStore.CurrentHeaderRec != 0 || JobStore.CurrentOrderRec != 0) return;
  }
}


void LoadCustomerForm(FormLineList& form) {
  FreeFormLines(form);
  form = std::move(LoadResource(CustomerForm).FormLines);
  const JobHeader& h = JobStore.Header;
  const std::array<std::string, 18> texts = {h.Surname,        h.FirstName,   h.NameLine3,     h.Company,
                                             h.Address[0],     h.Address[1],  h.Address[2],    h.Address[3],
                                             h.Address[4],     h.PostCode,    h.Telephone,     h.ShortCode,
                                             h.NumberPrefix,   h.AccountsFigure, h.AccountCode, h.NominalCode,
                                             RealToTextOrEmpty(h.DiscountPercent, 3, 0), h.Remarks};
  std::size_t n = 0;
  for (FormLine& line : form.Nodes)
    if (n < texts.size()) line.Text = texts[n++];
}

// Changes the working header alone; WriteCustomer must follow to put it on file.
void StoreCustomerForm(const FormLineList& form) {
  JobHeader& h = JobStore.Header;
  h.Surname = LineText(form, 1);
  h.FirstName = LineText(form, 2);
  h.NameLine3 = LineText(form, 3);
  h.Company = LineText(form, 4);
  for (int i = 0; i < 5; ++i) h.Address[static_cast<std::size_t>(i)] = LineText(form, 5 + i);
  h.PostCode = LineText(form, 10);
  h.Telephone = LineText(form, 11);
  h.ShortCode = LineText(form, 12);
  h.NumberPrefix = LineText(form, 13);
  h.AccountsFigure = LineText(form, 14);
  h.AccountCode = LineText(form, 15);
  h.NominalCode = LineText(form, 16);
  h.DiscountPercent = CustomerDiscountFromText(LineText(form, 17));
  h.Remarks = LineText(form, 18);
}

// The key selects the tree, the heading and the box for an empty list. CurrentOrderRec stays 0
// unless an order is accepted, and the callers go by that.
void SelectJobOrder(uint8_t code) {
  JobStore.CurrentOrderRec = 0;
  const JobHeader& h = JobStore.Header;
  const bool references = code == CmdF12;
  const int32_t tree = code == KeyF4 ? h.QuoteTree : code == KeyF8 ? h.OrderTree : code == KeyF10 ? h.InvoiceTree
                                                                                                 : h.ReferenceTree;
  const std::string heading = code == KeyF4 ? "QUOTE NO." : code == KeyF8 ? "ORDER NO." : code == KeyF10 ? "INVOICE NO."
                                                                                                        : "CLIENT REFERENCE";
  const int box = NoQuotesBox + (code == KeyF4 ? 0 : code == KeyF8 ? 1 : code == KeyF10 ? 2 : 3);
  PickList list;
  {
    OrderFilesOpen open;
    PickList keys = LoadIndexList(OrderFiles.Index, tree);
    const JobStoreState kept = JobStore;
    for (const PickListNode& key : keys.Nodes) {
      if (!references) {
        const std::string number = PrefixJobNo(key.Name.str());
        // The 7 is the length of "SELECT ", so numbers are centred under the full title: for
        // "QUOTE NO." that is 9 + 7 = 16 columns.
        const int width = static_cast<int>(heading.size()) + 7;
        AddPickItem(CentreSpaces(number, width) + number, list, key.Id, false);
        continue;
      }
      // A key with several orders lists each of them.
      std::vector<int32_t> targets = key.Flag ? TargetsOf(key.Value) : std::vector<int32_t>{key.Id};
      for (int32_t rec : targets) {
        if (!ReadOrder(OrderFiles.Data, rec)) continue;
        const OrderRecord& o = JobStore.Order;
        std::string text = PadRight(o.ClientRef, 23) + o.QuoteNo.str();
        text = PadRight(text, 32) + o.OrderNo.str();
        text = PadRight(PadRight(text, 42) + o.InvoiceNo.str(), 52);
        AddPickItem(text, list, rec, false);
      }
      JobStore = kept;
    }
    JobStore = kept;
    FreeListNodes(keys);
  }
  if (list.Nodes.empty()) {
    ShowMessageBox(box);
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  int32_t current = 1;
  SelectFromList("SELECT " + heading, 10, list, current);
  if (Keyboard.CommandCode == DialogAccept) {
    JobStore.CurrentOrderRec = PickItemId(list, current);
    // Puts the key that opened the list back in place of DialogAccept.
    Keyboard.CommandCode = code;
  }
  FreeListNodes(list);
}

void CustomerDiscountsScreen() {
  FormLineList form;
  DisplayLineList display;
  LoadDiscountForm(JobStore.CustomerDiscounts, form);
  TermsScreenOps ops;
  ops.Refused = RefusedDiscountLine;
  ops.Store = [](const FormLineList& f) {
    StoreDiscountForm(JobStore.CustomerDiscounts, JobStore.HasCustomerDiscounts, f);
    WriteCustomer();
  };
  ops.Clear = [] {
    // The flag is read before the block is cleared; a customer without stored discounts then needs
    // no write.
    const bool stored = JobStore.HasCustomerDiscounts;
    ClearJobBlock8();
    if (stored) WriteCustomer();
  };
  ops.LeaveKey = KeyF6;
  ops.DeleteBox = DeleteDiscountsBox;
  ops.Totals = false;
  ops.JobTitle = false;
  RunTermsScreen("\x03" "DISCOUNTS ENTRY", CustomerDiscountsKeyBar, form, display, ops);
  FreeFormLines(form);
}

// Whether the customer is new is decided by CurrentHeaderRec. The form lives outside the loop, so
// its texts stay when the window is reopened after a job list.
uint8_t CustomerDetailsScreen(bool newCustomer, bool& orderChosen) {
  orderChosen = false;
  FormLineList form;
  DisplayLineList display;
  const bool isNew = JobStore.CurrentHeaderRec == 0;
  if (isNew) {
    form = std::move(LoadResource(CustomerForm).FormLines);
    const std::array<std::pair<int, std::string>, 3> names = {
        {{1, CustomerSelection.Surname}, {2, CustomerSelection.FirstName}, {4, CustomerSelection.Company}}};
    for (const auto& [n, text] : names)
      if (n <= CountListNodes(form)) std::next(form.Nodes.begin(), n - 1)->Text = text;
  } else {
    LoadCustomerForm(form);
  }
  (void)newCustomer;
  // A new customer counts as changed from the start and so is stored even if nothing was typed,
  // unless F9 is confirmed.
  bool changed = isNew;
  uint8_t code = CmdNone;
  for (;;) {
    SetMouseShape(MouseBusy);
    Screen.SideButtons[0] = SideButtonNone;
    DrawScreenFrame("\x03" "CUSTOMER DETAILS");
    ShowKeyBar(CustomerKeyBar);
    int win = 0, field = 1;
    OpenJobFormWindow(win, form, display);
    for (;;) {
      code = RunJobForm(win, form, display, field, changed);
      // F9 is the one key that drops changes. Refusing the box returns to the open form; accepting
      // it clears the flag, so the store below is passed over. Escape, by contrast, stores them.
      if (code == KeyF9 && changed) {
        ShowMessageBox(LeaveUnsavedBox);
        if (Keyboard.CommandCode != DialogAccept) continue;
        changed = false;
        break;
      }
      if (code == KeyF2 || code == KeyF4 || code == KeyF6 || code == KeyF8 || code == KeyF9 || code == KeyF10 ||
          code == CmdF12 || code == CmdEscape)
        break;
    }
    CloseTextWindow(win, 0, true, false);
    // Stored before the key is acted on, so that the job lists and the discounts screen find a
    // customer with a record.
    if (changed && code != KeyF9) {
      SetMouseShape(MouseBusy);
      StoreCustomerForm(form);
      WriteCustomer();
      // A customer stored for the first time is locked as any other.
      TakeCustomer(JobStore.CurrentHeaderRec);
      changed = false;
      SetMouseShape(MouseArrow);
    }
    if (JobListKey(code) && JobStore.CurrentHeaderRec != 0) {
      SelectJobOrder(code);
      if (JobStore.CurrentOrderRec != 0) {
        orderChosen = true;
        ReadCurrentOrder();
        break;
      }
      continue;
    }
    if (code == KeyF2 || code == KeyF6 || code == KeyF9 || code == CmdEscape) break;
  }
  FreeFormLines(form);
  return code;
}

// The search texts are cleared once per menu entry, so they are still there when the operator
// returns to the search.
void CustomerAndJobRecords() {
  WaitForCondition(MayOpenCustomerRecords, NothingAfterWait, WaitingBox);
  // A failed test has already left the activity, so nothing is given back here.
  if (Keyboard.CommandCode == CmdEscape) return;
  CustomerSelectionState& s = CustomerSelection;
  s.Surname = s.FirstName = s.Company = s.ClientRef = "";
  s.QuoteNo = s.OrderNo = s.InvoiceNo = "";
  s.Kind = SearchNone;
  for (;;) {
    bool newCustomer = false;
    ReleaseCustomer();
    JobStoreInit();
    SearchScreen(newCustomer);
    if (Keyboard.CommandCode == CmdEscape) break;
    if (JobStore.CurrentHeaderRec == 0) {
      ClearJobBlock8();
      JobStore.Header = JobHeader{};
    }
    // An order found by number or reference goes straight to the job header screen; the customer
    // details come up once that is left.
    bool skipDetails = JobStore.CurrentOrderRec != 0;
    for (;;) {
      uint8_t code = CmdNone;
      bool orderChosen = skipDetails;
      if (!skipDetails) {
        for (;;) {
          code = CustomerDetailsScreen(newCustomer, orderChosen);
          if (code != KeyF6) break;
          if (SetupTables.DiscountCodeCount <= 0)
            ErrorBeep();
          else
            CustomerDiscountsScreen();
        }
      }
      skipDetails = false;
      // Back to the customers under the same search names, after giving up the present one. If no
      // names were filled the list is empty, SelectCustomerRecord answers with Escape, and the
      // search screen follows.
      if (!orderChosen && (code == KeyF9 || code == CmdEscape)) {
        ReleaseCustomer();
        bool unused = false;
        SelectCustomerRecord(false, unused);
        if (Keyboard.CommandCode == DialogAccept && JobStore.CurrentHeaderRec != 0 &&
            TakeCustomer(JobStore.CurrentHeaderRec)) {
          newCustomer = false;
          continue;
        }
        break;
      }
      JobHeaderScreen();
      JobStore.CurrentOrderRec = 0;
      // After each job the same list is offered again, until none is chosen. An order reached
      // without the details screen has code CmdNone and passes this by.
      while (JobListKey(code) && orderChosen) {
        SelectJobOrder(code);
        if (JobStore.CurrentOrderRec == 0) break;
        ReadCurrentOrder();
        JobHeaderScreen();
        JobStore.CurrentOrderRec = 0;
      }
    }
  }
  ReleaseCustomer();
  LeaveActivity(CustomerActivity);
}

}  // namespace kelvor
