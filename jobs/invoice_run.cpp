/*
 * Lets the operator tick orders page by page and prints an invoice for each one ticked. InvoiceRun
 * takes the run's lock and hands over to RunInvoicePages, whose ticks go through InvoiceProcess,
 * which tests the printer, to InvoiceOrders, which numbers, prints, exports and stores. The order
 * in hand travels in JobStore, where FindOrderByNumber puts it. A new invoice reaches the order
 * files after it has printed whole; until then its number exists in the working order and the
 * audit log.
 */
#include "jobs/invoice_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/structure/order_totals.h"
#include "documents/report_jobs.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/form_lines.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "jobs/order_items.h"
#include "setupscreens/accounts_link.h"
#include "shell/main_menu.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int CustomerRecordsActivity = 1;
constexpr int NoOrdersBox = 82;
constexpr int InvoiceFailedBox = 203;
constexpr int NoAccountCodeBox = 248;
constexpr int NoNominalCodeBox = 249;
constexpr int UnknownNominalBox = 250;
constexpr int NewAccountBox = 251;
constexpr int PrintingNotice = 8;
constexpr int RunStoppedBox = 62;
constexpr int PrinterFailedBox = 246;
constexpr int NoticeFrame = 2;
constexpr int16_t InvoiceKeyBar = 349;
constexpr int16_t InvoiceHeadings = 912;
constexpr int PageRows = 15;

// Gives the key form of the number trees: 42 becomes "000042". A number longer than six digits is
// left as it is.
std::string SixDigits(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

// The text of the dialog being run has its first "#" replaced by this.
std::string HashText;
// Runs as the dialog's Init, which takes no arguments, so the text comes through HashText. It
// stops at the first line with a "#"; later ones stay.
int PutHashText() {
  for (DisplayLine& line : Dialogs.TextLines.Nodes) {
    std::string text = line.Text;
    if (text.find('#') == std::string::npos) continue;
    ReplaceHash(text, HashText);
    line.Text = text;
    break;
  }
  return 0;
}
void ShowBoxWith(int box, const std::string& text) {
  HashText = text;
  DialogCall call;
  call.Init = PutHashText;
  call.Number = static_cast<int16_t>(box);
  RunDialog(call);
}

// The accounts checks of a new invoice; false skips the order. The account
// is marked for the export when the operator accepts it in box 251.
bool AccountsChecksPass(const std::vector<std::string>& accountsOfRun, bool& exportAccount, bool& stopped) {
  // Missing codes are reported before the ledger is asked. A check whose hook is NoHook is passed
  // over.
  const AccountsLinkRow& link = AccountsLinkInUse();
  const JobHeader& h = JobStore.Header;
  const std::string order = JobStore.Order.OrderNo;
  const bool checkAccount = link.CheckAccountRef != NoHook;
  const bool checkNominal = link.CheckNominalCode != NoHook;
  exportAccount = false;
  // 0 means passed, a positive value the box to show, and -1 a ledger fault, which skips the order
  // without a box from here.
  int box = 0;
  if (checkAccount && h.AccountCode.empty())
    box = NoAccountCodeBox;
  else if (checkNominal && h.NominalCode.empty())
    box = NoNominalCodeBox;
  else if (checkNominal && !link.CheckNominalCode())
    box = AccountsLink.LedgerFault ? -1 : UnknownNominalBox;
  if (box > 0) ShowBoxWith(box, order);
  if (box != 0) {
    // Escape counts just when a box was shown; after a ledger fault the command code would be left
    // over from something earlier.
    stopped = box > 0 && Keyboard.CommandCode == CmdEscape;
    return false;
  }
  // An account exported earlier in this run is not asked about again. If two ticked orders share a
  // new account, the first exports it and the second passes here with exportAccount false.
  const std::string account = h.AccountCode;
  if (!checkAccount || std::find(accountsOfRun.begin(), accountsOfRun.end(), account) != accountsOfRun.end())
    return true;
  if (link.CheckAccountRef()) return true;
  if (AccountsLink.LedgerFault) return false;
  // An answer other than accept skips this order, and the run goes on with the next.
  ShowBoxWith(NewAccountBox, account);
  exportAccount = Keyboard.CommandCode == CmdAccept;
  return exportAccount;
}

// The invoice of the working order printed on the report printer; false
// when nothing reached the printer whole: the start failed, the output went
// off or was escaped, the run gave up, nothing was printed, or calculation
// errors stopped it outside install mode.
// The printing notice (dialog 8) stays up while the invoice prints; the
// accounts boxes of the next order come after it is closed.
bool PrintInvoice() {
  ShowMessageBox(PrintingNotice);
  // The window is noted at once, since a later dialog may change Dialogs.Window before the notice
  // is closed.
  int notice = Dialogs.Window;
  bool startFailed = false;
  StartReport(ReportInvoice, SessionVars.Settings.ReportDraft, startFailed);
  bool whole = false;
  if (!startFailed) {
    bool printed = false, errors = false, aborted = false;
    if (Channel.OutputOn && ReportHooks.Documents[ReportInvoice] != nullptr)
      PrintJobReport(ReportInvoice, nullptr, 0, 0, printed, errors, aborted);
    // Output is tested again after printing, because it may have gone off meanwhile. Calculation
    // errors spoil the invoice unless InstallerMode is set.
    whole = Channel.OutputOn && printed && !aborted && !(errors && !Env.InstallerMode);
    EndPrinter();
  }
  if (notice != 0) CloseTextWindow(notice, NoticeFrame, false, true);
  return whole;
}

std::string InvoiceAuditText(const char* event) {
  return std::string(event) + JobStore.Order.InvoiceNo.str() + " FROM QUOTE NO. " + JobStore.Order.QuoteNo.str();
}

// The invoiced order and its customer written: head blocks, invoice trees,
// off the orders not invoiced.
bool StoreInvoicedOrder() {
  // Both records are written before a tree is touched, so a failed write leaves no index entry for
  // an invoice that is not on file.
  OrderFilesOpen open;
  if (!WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec)) return false;
  if (!WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec)) return false;
  const std::string& invoice = JobStore.Order.InvoiceNo;
  int32_t holder = InvoiceNoTree;
  IndexInsert(OrderFiles.Index, JobStore.CurrentOrderRec, invoice, holder);
  holder = JobStore.Header.InvoiceTree;
  IndexInsert(OrderFiles.Index, JobStore.CurrentOrderRec, invoice, holder);
  // Looked up first, because the order need not be in this tree; it is taken out just when found.
  int32_t nodeRec = UninvoicedTree, target = 0;
  bool multi = false;
  IndexSearch(OrderFiles.Index, JobStore.Order.OrderNo, nodeRec, target, multi);
  if (nodeRec != 0) IndexDelete(OrderFiles.Index, UninvoicedTree, JobStore.CurrentOrderRec, JobStore.Order.OrderNo);
  return true;
}

// The page of orders from Start: the orders of tree 7 that have items, in
// key order, up to 15 rows.
SelectionPage BuildPage(int32_t start) {
  // Start itself is included. OrderHasItems leaves the order in JobStore.Order, from which the row
  // is built, so it must be called before the row's texts are taken.
  SelectionPage page;
  OrderFilesOpen open;
  for (const OrderKey& key : OrderKeys()) {
    if (key.Number < start) continue;
    if (!OrderHasItems(key)) continue;
    const OrderRecord& o = JobStore.Order;
    SelectionRow row;
    row.Text = " " + o.OrderNo.str() + "    " + PadRight(o.ClientRef, 22) + "   " + o.InvoiceNo.str();
    row.Entry = {key.Number, 0};
    page.push_back(row);
    if (static_cast<int>(page.size()) == PageRows) break;
  }
  return page;
}

// The start of the page before the one that begins at First: back over 15
// orders that have items; false when there is none before.
bool StartBefore(int32_t first, int32_t& start) {
  // Walks backwards and keeps overwriting start, so the lowest number reached remains. With orders
  // 101 to 120 all having items and a page beginning at 118, it visits 117 down to 103 and answers
  // 103. With fewer than 15 before, the page starts at the first of them.
  OrderFilesOpen open;
  std::vector<OrderKey> keys = OrderKeys();
  int found = 0;
  for (auto it = keys.rbegin(); it != keys.rend() && found < PageRows; ++it) {
    if (it->Number >= first || !OrderHasItems(*it)) continue;
    start = it->Number;
    ++found;
  }
  return found > 0;
}

constexpr int TickColumn = 50;

void DrawInvoiceScreen() {
  DrawScreenFrame("\x03PROCESS AND PRINT INVOICES");
  ShowKeyBar(InvoiceKeyBar);
}

// The pages of orders and their ticks until F10 or Esc.
void RunInvoicePages(int32_t start, bool backOne) {
  DisplayLineList headings = std::move(LoadResource(InvoiceHeadings).DisplayLines);
  // Adding 1 lets the given order count as one before, so the page ends with it instead of
  // beginning there.
  if (backOne) StartBefore(start + 1, start);
  SelectionPage page = BuildPage(start);
  if (page.empty()) {
    ShowMessageBox(NoOrdersBox);
    return;
  }
  // Kept outside the loop, so ticks made on one page hold while others are shown.
  OrderSelection selection;
  FormLineList form;
  int win = 0;
  bool draw = true;
  for (;;) {
    if (draw) {
      if (win != 0) CloseTextWindow(win, 1, true, false);
      DrawInvoiceScreen();
      OpenTextWindow(win, -1, -1, TickColumn + 4, PageRows + 2, 1, 0, true, false);
      SelectionPageForm(page, selection, TickColumn, form);
      draw = false;
    }
    int current = 1;
    const uint8_t code = RunSelectionForm(win, form, headings, page, selection, current);
    if (code == CmdF1 + 9 || code == CmdEscape) break;
    if (code == CmdF1 + 2) {
      if (selection.empty()) {
        ErrorBeep();
        continue;
      }
      const AccountsLinkRow& link = AccountsLinkInUse();
      if (link.OfferDeleteExports != NoHook) link.OfferDeleteExports();
      bool redraw = false;
      InvoiceProcess(selection, redraw);
      // The rows are built again from the same first order, because invoice numbers may have been
      // added to them.
      page = BuildPage(page.front().Entry.OrderNumber);
      draw = true;
    } else if (code == CmdF1 + 4) {
      // The form's rows count from 1 and the page's from 0; the lower limit keeps a current row of
      // 0 from wrapping round.
      const std::size_t row = static_cast<std::size_t>(std::max(current, 1) - 1);
      // For viewing only: the item chosen is not used.
      int32_t itemRec = 0;
      if (row < page.size() && FindOrderByNumber(page[row].Entry.OrderNumber))
        PickOrderItem("ITEM LIST FOR ORDER NO. " + JobStore.Order.OrderNo.str(), itemRec);
    } else if (code == CmdF12) {
      AskReportOptions();
    } else if (code == CmdPgDn) {
      // Numbers after the last row begin the next page. When there are none the present page stays
      // and the station beeps.
      SelectionPage next = BuildPage(page.back().Entry.OrderNumber + 1);
      if (next.empty()) {
        ErrorBeep();
      } else {
        page = std::move(next);
        draw = true;
      }
    } else if (code == CmdPgUp) {
      int32_t before = 0;
      if (StartBefore(page.front().Entry.OrderNumber, before)) {
        page = BuildPage(before);
        draw = true;
      } else {
        ErrorBeep();
      }
    }
  }
  if (win != 0) CloseTextWindow(win, 1, true, false);
  FreeFormLines(form);
}

}  // namespace

bool FindOrderByNumber(int32_t number) {
  OrderFilesOpen open;
  int32_t nodeRec = OrderNoTree, target = 0;
  bool multi = false;
  IndexSearch(OrderFiles.Index, SixDigits(number), nodeRec, target, multi);
  return nodeRec != 0 && target != 0 && ReadOrder(OrderFiles.Data, target);
}

// The lock is taken before looking for other stations, so that one starting now can see it;
// looking first would let both begin. A failed test gives the lock back, while success keeps it
// until InvoiceRun ends.
bool InvoiceRunMayStart() {
  bool failed = false;
  TryLockResource(ResourceInvoiceRun, failed);
  if (failed) return false;
  bool batches = false;
  TestResource(ResourceBatches, batches);
  if (batches || CountActivity(CustomerRecordsActivity) > 0) {
    UnlockResource(ResourceInvoiceRun);
    return false;
  }
  return true;
}

// The flags are set here but not cleared, so they must come in false. An order that fails does not
// end the run; Escape or lost output does.
void InvoiceOrders(const OrderSelection& selection, bool& stopped, bool& failed) {
  std::vector<std::string> accountsOfRun;
  for (const SelectionEntry& entry : selection) {
    if (!Channel.OutputOn || stopped) break;
    if (!FindOrderByNumber(entry.OrderNumber)) {
      failed = true;
      continue;
    }
    // An order that already has a number is just printed again: no checks, no new number, no
    // export and no change on file.
    const bool reprint = !JobStore.Order.InvoiceNo.empty();
    bool exportAccount = false;
    if (!reprint && !AccountsChecksPass(accountsOfRun, exportAccount, stopped)) continue;
    if (!reprint) {
      // The number is drawn before printing so that the invoice can carry it. If printing fails,
      // the order on file still has none, and a later run gives it a new one.
      GetNextNumber(InvoiceCounter, JobStore.Order.InvoiceNo);
      JobStore.Order.InvoiceDate = TodayText();
      WriteAudit(InvoiceAuditText("CREATED INVOICE NO. "));
    }
    const bool printed = PrintInvoice();
    if (Keyboard.CommandCode == CmdEscape) stopped = true;
    if (!printed) failed = true;
    if (reprint) continue;
    if (!printed || stopped) {
      // The number is used up: the audit log says what became of it.
      WriteAudit(InvoiceAuditText("ABORTED INVOICE NO. "));
      continue;
    }
    const AccountsLinkRow& link = AccountsLinkInUse();
    // The account goes out before the invoice that refers to it, and is remembered for
    // AccountsChecksPass.
    if (exportAccount) {
      link.ExportCustomer();
      accountsOfRun.push_back(JobStore.Header.AccountCode);
    }
    if (link.ExportInvoice != NoHook) link.ExportInvoice();
    // Added before the store, which writes the header; afterwards the new total would stay in
    // memory.
    JobStore.Header.InvoicedTotal += OrderTotalsRecord()[OrderGross];
    if (!StoreInvoicedOrder()) failed = true;
  }
}

void InvoiceProcess(const OrderSelection& selection, bool& redraw) {
  if (ReportHooks.Documents[ReportInvoice] == nullptr) {
    // Without the invoice document no invoice could be printed: none is
    // numbered.
    ShowNotBuiltBox("Invoice document");
    return;
  }
  PrinterNotReady(ReportInvoice, redraw);
  if (Keyboard.CommandCode == CmdEscape) return;
  // The printer tested with an empty report under the printing notice.
  ShowMessageBox(PrintingNotice);
  int notice = Dialogs.Window;
  // Starting and ending an empty report first means that a printer that cannot start uses up no
  // invoice numbers.
  bool testFailed = false;
  StartReport(ReportInvoice, SessionVars.Settings.ReportDraft, testFailed);
  if (!testFailed) EndPrinter();
  if (notice != 0) CloseTextWindow(notice, NoticeFrame, false, true);
  if (testFailed) {
    ShowMessageBox(PrinterFailedBox);
    return;
  }
  SetMouseShape(MouseBusy);
  bool stopped = false, failed = false;
  if (Channel.OutputOn) InvoiceOrders(selection, stopped, failed);
  SetMouseShape(MouseArrow);
  // When output has gone off no box is shown here. A stop by the operator takes precedence over a
  // failure.
  if (Channel.OutputOn) {
    if (stopped)
      ShowMessageBox(RunStoppedBox);
    else if (failed)
      ShowMessageBox(InvoiceFailedBox);
  }
}

void InvoiceRun() {
  DrawInvoiceScreen();
  // When the wait is given up the lock is not held, so this return needs no unlock.
  if (!WaitToStart(InvoiceRunMayStart, ResourceInvoiceRun)) return;
  int32_t start = 0;
  bool nothingPending = false, noOrders = false;
  FindFirstPendingOrder(UninvoicedTree, start, nothingPending, noOrders);
  if (noOrders)
    ShowMessageBox(NoOrdersBox);
  else
    RunInvoicePages(start, nothingPending);
  UnlockResource(ResourceInvoiceRun);
}

}  // namespace kelvor
