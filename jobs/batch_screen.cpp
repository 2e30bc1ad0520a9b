/*
 * Pages through the orders, or their units, that can go into a batch, and turns ticked rows into
 * batches and batches into reports. Pages are built from the store's order keys by reading each
 * order into JobStore.Order, so working through a page replaces the working order. Ticks gather in
 * one selection across pages; CreateBatch writes them to the unit records and to trees 10 and 11,
 * and DeleteBatch and the reports find a batch's orders again through tree 10. The session
 * settings carry the view and the last batch number between these steps. BatchScreen holds the
 * batch resource around all of it.
 */
#include "jobs/batch_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "calc/batch/batch_files.h"
#include "calc/batch/batch_pieces.h"
#include "calc/batch/batch_reports.h"
#include "calc/partslist/total_sets.h"
#include "documents/label_printing.h"
#include "documents/part_lines.h"
#include "documents/report_jobs.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "drivers/output_channel.h"
#include "editors/views/window_titles.h"
#include "foundation/configuration.h"
#include "foundation/file_helpers.h"
#include "foundation/form_lines.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "documents/title_block.h"
#include "jobs/job_header_screen.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "setupdata/fixed_blocks.h"
#include "shell/main_menu.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int CustomerRecordsActivity = 1;
constexpr int NoOrdersBox = 91;
constexpr int NoSuchBatchBox = 224;
constexpr int BatchNumberDialog = 225;
constexpr int CreateBatchBox = 235;
constexpr int ReportAbortedBox = 246;
constexpr int16_t ByOrderKeyBar = 346;
constexpr int16_t ByUnitKeyBar = 347;
constexpr int16_t ByOrderHeadings = 913;
constexpr int16_t ByUnitHeadings = 914;
constexpr int16_t BatchReportList = 668;
// Used for building a page and for counting back to the one before, so that both move by the same
// number of rows.
constexpr int PageRows = 15;
// The tick stands two columns after the row text. With a six-character order number an order row
// is 1 + 6 + 4 + 22 + 3 + 6 + 2 = 44 characters, and the unit row is padded to 74, so a change to
// either row's layout has to move its tick column too.
constexpr int ByOrderTick = 46;
constexpr int ByUnitTick = 76;
constexpr int ReportListRows = 13;
constexpr int NoticeFrame = 2;

// The report kind of each entry id of the report list, from id 1.
constexpr std::array<uint8_t, 18> KindOfId = {
    ReportBarOptimisation, ReportBarLabels,  20, 27, ReportBatchCostBreakdown, ReportBatchDemand, ReportWorksOrder,
    ReportProfileLabels,   ReportGlassOrder, ReportGlassLabels, ReportGlassSummary, ReportCostBreakdown,
    ReportPackingList,     13,               14, 15, 16, 17};

// The kinds printed from the batch's optimised pieces (20 and 27 have no
// report of their own).
bool IsOptimisedKind(int kind) {
  // The answer decides whether BatchReports needs a document routine, whether it closes the notice
  // window first, and whether RunBatchReport gathers pieces over all the orders or prints order by
  // order.
  return kind == ReportBarOptimisation || kind == 20 || kind == ReportBatchCostBreakdown || kind == ReportBatchDemand ||
         kind == ReportBarLabels || kind == 27;
}

// Read afresh at each call, so once the switch is flipped a page built before it no longer fits
// the headings and tick column and has to be built again.
bool ByUnit() { return SessionVars.Settings.BatchSwitches[0]; }

// Batch 0 means not batched; six blanks keep the columns after it in place.
std::string BatchText(int32_t batch) { return batch == 0 ? std::string(6, ' ') : SixDigitText(batch); }

// The first position of a page: an order, and within it a unit from 1
// (the page by order starts at unit 1).
using PagePosition = SelectionEntry;

// An order of tree 7 read with its units, as the pages show it (the store
// open).
struct UnitsOfOrder {
  std::string OrderNo;
  std::string ClientRef;
  std::vector<BatchUnit> Units;
};
UnitsOfOrder ReadUnits(const OrderKey& key) {
  UnitsOfOrder o;
  // An order that cannot be read comes back with no units, as does one without a first item, and
  // the page builders skip both in the same way.
  if (!ReadOrder(OrderFiles.Data, key.Record)) return o;
  o.OrderNo = JobStore.Order.OrderNo.str();
  o.ClientRef = JobStore.Order.ClientRef.str();
  if (JobStore.Order.FirstItem != 0) o.Units = OrderBatchUnits(JobStore.Order.FirstItem);
  return o;
}

// The page from Start: up to 15 orders with units, or 15 units.
SelectionPage BuildPage(const PagePosition& start) {
  SelectionPage page;
  OrderFilesOpen open;
  for (const OrderKey& key : OrderKeys()) {
    if (key.Number < start.OrderNumber) continue;
    const UnitsOfOrder o = ReadUnits(key);
    if (o.Units.empty()) continue;
    if (!ByUnit()) {
      // Unit 0 marks an entry for the whole order; PositionAfter and BatchOrderUnits both rely on
      // it.
      page.push_back({OrderRowText(o.OrderNo, o.ClientRef, o.Units), {key.Number, 0}, false});
    } else {
      // Only the order the page starts at may begin part way, and a start unit of 0 is raised to
      // 1. From {120, 14} with 20 units in order 120, the page takes units 14 to 20, seven rows,
      // and then eight more from unit 1 of the orders that follow.
      const int from = key.Number == start.OrderNumber ? std::max<int>(start.Unit, 1) : 1;
      for (int n = from; n <= static_cast<int>(o.Units.size()) && static_cast<int>(page.size()) < PageRows; ++n)
        page.push_back({UnitRowText(o.OrderNo, o.Units[static_cast<std::size_t>(n - 1)]),
                        {key.Number, static_cast<int16_t>(n)}, false});
    }
    if (static_cast<int>(page.size()) >= PageRows) break;
  }
  return page;
}

// The position after the last row of Page.
PagePosition PositionAfter(const SelectionPage& page) {
  // The page must have at least one row.
  const SelectionEntry& last = page.back().Entry;
  if (last.Unit == 0) return {last.OrderNumber + 1, 0};
  // The unit may lie past the order's last one: after {120, 20} of 20 units comes {120, 21}, for
  // which BuildPage adds no row and goes on to the next order.
  return {last.OrderNumber, static_cast<int16_t>(last.Unit + 1)};
}

// The start of the page before the one at First: back over 15 orders with
// units (15 units in the view by unit); false when there is none before.
bool StartBefore(const PagePosition& first, PagePosition& start) {
  OrderFilesOpen open;
  std::vector<OrderKey> keys = OrderKeys();
  int found = 0;
  for (auto it = keys.rbegin(); it != keys.rend() && found < PageRows; ++it) {
    if (it->Number > first.OrderNumber) continue;
    // The order at First is passed over in the view by order, and in the view by unit when First
    // is its first unit, since none of its units comes before.
    if (it->Number == first.OrderNumber && (!ByUnit() || first.Unit <= 1)) continue;
    const UnitsOfOrder o = ReadUnits(*it);
    if (o.Units.empty()) continue;
    if (!ByUnit()) {
      // Start is overwritten at each step back, so it ends at the farthest position reached. With
      // fewer than 15 before First it is the earliest there is, and BuildPage fills the page
      // forward from it. When nothing is found it keeps the caller's value.
      start = {it->Number, 0};
      ++found;
      continue;
    }
    // From {120, 4} the units 3, 2 and 1 are counted first, then twelve more from the last unit of
    // the order before downwards.
    int n = it->Number == first.OrderNumber ? first.Unit - 1 : static_cast<int>(o.Units.size());
    for (; n >= 1 && found < PageRows; --n, ++found) start = {it->Number, static_cast<int16_t>(n)};
  }
  return found > 0;
}

int TickColumn() { return ByUnit() ? ByUnitTick : ByOrderTick; }

void DrawBatchScreen() {
  // The literal is in two pieces because B and A are hex digits, and the escape would otherwise
  // run on through them.
  DrawScreenFrame("\x03" "BATCH PROCESSING BY ORDER");
  ShowKeyBar(ByUnit() ? ByUnitKeyBar : ByOrderKeyBar);
}

// The key of the batch in tree 10 and the orders under it, in key order of
// its sub-tree (the store open); none when the batch is not there.
std::vector<int32_t> BatchOrders(const std::string& batchKey) {
  // The search takes the tree in nodeRec and leaves the node found there, or 0 when the key is
  // missing.
  int32_t nodeRec = BatchNoTree, target = 0;
  bool multi = false;
  IndexSearch(OrderFiles.Index, batchKey, nodeRec, target, multi);
  std::vector<int32_t> orders;
  if (nodeRec == 0) return orders;
  PickList list = LoadIndexList(OrderFiles.Index, nodeRec);
  for (const PickListNode& node : list.Nodes) orders.push_back(node.Id);
  FreeListNodes(list);
  return orders;
}

// What the batch-number dialog shows and what was typed into it.
std::string TypedBatch;
// The dialog's two routines take no arguments, so the text passes in and out through TypedBatch.
// After a refused number it still holds what was typed, and the dialog shows that again.
int PutTypedBatch() {
  if (!Dialogs.FormLines.Nodes.empty()) Dialogs.FormLines.Nodes.front().Text = TypedBatch;
  return 0;
}
int TakeTypedBatch() {
  TypedBatch = TrimBoth(FormLineText(Dialogs.FormLines, 1, ""));
  return 0;
}

// Dialog 225 until a batch that tree 10 holds is typed (box 224 for one it
// does not); false on escape. Batch := its six digits.
bool AskBatchNumber(const std::string& preset, std::string& batch) {
  TypedBatch = preset;
  for (;;) {
    DialogCall call;
    call.Number = BatchNumberDialog;
    call.Init = PutTypedBatch;
    call.Check = TakeTypedBatch;
    RunDialog(call);
    if (Keyboard.CommandCode == CmdEscape) return false;
    const int32_t n = TextToLong(TypedBatch);
    if (!TypedBatch.empty() && n > 0) {
      // Typed as 42, the number becomes 000042, the form in which tree 10 has its keys.
      batch = SixDigitText(n);
      bool found = false;
      {
        // The store is open only for this look-up, not while a box waits for the user.
        OrderFilesOpen open;
        found = !BatchOrders(batch).empty();
      }
      if (found) {
        TypedBatch = batch;
        return true;
      }
    }
    ShowMessageBox(NoSuchBatchBox);
  }
}

// The pages of orders or units and their ticks until F10 or Esc.
void RunBatchPages(PagePosition start, bool backOne) {
  // One is added so that the start order itself is counted on the way back and the page ends with
  // it. If nothing is found, start stays as it was.
  if (backOne) StartBefore({start.OrderNumber + 1, 0}, start);
  SelectionPage page = BuildPage(start);
  if (page.empty()) {
    ShowMessageBox(NoOrdersBox);
    return;
  }
  // The ticks belong to the whole visit, not to a page: they stay through paging and a change of
  // view, and F6 takes them all.
  OrderSelection selection;
  FormLineList form;
  DisplayLineList headings;
  int win = 0;
  bool draw = true;
  for (;;) {
    if (draw) {
      if (win != 0) CloseTextWindow(win, 1, true, false);
      DrawBatchScreen();
      headings = std::move(LoadResource(ByUnit() ? ByUnitHeadings : ByOrderHeadings).DisplayLines);
      OpenTextWindow(win, -1, -1, TickColumn() + 3, PageRows + 2, 1, 0, true, false);
      SelectionPageForm(page, selection, TickColumn(), form);
      draw = false;
    }
    int current = 1;
    const uint8_t code = RunSelectionForm(win, form, headings, page, selection, current);
    // The function key codes follow one another from CmdF1, so CmdF1 + 9 is F10 and CmdF1 + 5 is
    // F6.
    if (code == CmdF1 + 9 || code == CmdEscape) break;
    // A copy, because page is replaced in the branches below while this position is still needed.
    const PagePosition first = page.front().Entry;
    if (code == CmdF1 + 1) {
      SessionVars.Settings.BatchSwitches[1] = !SessionVars.Settings.BatchSwitches[1];
      draw = true;
    } else if (code == CmdF1 + 2) {
      BatchReports();
      draw = true;
    } else if (code == CmdF1 + 4) {
      SessionVars.Settings.BatchSwitches[0] = !SessionVars.Settings.BatchSwitches[0];
      // The new view begins at the order now at the top, from its first unit, whichever unit was
      // showing.
      page = BuildPage({first.OrderNumber, 0});
      draw = true;
    } else if (code == CmdF1 + 5) {
      if (selection.empty()) {
        ErrorBeep();
        continue;
      }
      CreateBatch(selection);
      selection.clear();
      // The row texts hold the batch numbers from before, so the page is read again from the same
      // place.
      page = BuildPage(first);
      draw = true;
    } else if (code == CmdF1 + 7) {
      DeleteBatch();
      page = BuildPage(first);
      draw = true;
    } else if (code == CmdF12) {
      AskReportOptions();
    } else if (code == CmdPgDn) {
      // Built aside, so that the present page stays when nothing follows it.
      SelectionPage next = BuildPage(PositionAfter(page));
      if (next.empty()) {
        ErrorBeep();
      } else {
        page = std::move(next);
        draw = true;
      }
    } else if (code == CmdPgUp) {
      PagePosition before;
      if (StartBefore(first, before)) {
        page = BuildPage(before);
        draw = true;
      } else {
        ErrorBeep();
      }
    }
    if (page.empty()) break;  // every order went away meanwhile
  }
  if (win != 0) CloseTextWindow(win, 1, true, false);
  FreeFormLines(form);
}

// Each unit of the working order in the batch: its bins by the mode and the
// batch number, written back. Whether any unit went in and whether any not
// batched was left out.
void BatchOrderUnits(const OrderSelection& selection, int32_t orderNumber, int32_t batch, int32_t mode,
                     int32_t& binCounter, bool& taken, bool& leftOver) {
  // JobStore.Order must already hold the order with this number; the units come from there and not
  // from orderNumber.
  const std::vector<BatchUnit> units = OrderBatchUnits(JobStore.Order.FirstItem);
  const bool wholeOrder = FindListEntry({orderNumber, 0}, selection) != 0;
  int32_t lastItem = 0;
  int16_t unitCounter = 0;
  for (const BatchUnit& unit : units) {
    // In mode 2 the bin moves on with each new item, before the tests that skip a unit, so a
    // skipped item still uses up its bin. Items of two units and one unit get bins 1, 1 and 2, and
    // the second item has bin 2 even when the first is not ticked. The units of an item must
    // follow one another.
    if (mode == 2 && unit.ItemRecord != lastItem) ++binCounter;
    lastItem = unit.ItemRecord;
    // Counted before any unit is skipped, to give the same unit numbers as the rows BuildPage
    // made, which is what the ticks refer to.
    ++unitCounter;
    // A unit already in a batch keeps it and does not count as left over.
    if (unit.Batch != 0) continue;
    if (!wholeOrder && FindListEntry({orderNumber, unitCounter}, selection) == 0) {
      leftOver = true;
      continue;
    }
    int32_t first = binCounter, last = binCounter;
    if (mode == 3) {
      first = last = ++binCounter;
    } else if (mode >= 4) {
      // From mode 4 on each piece has its own bin: with the counter at 5, a quantity of 3 gets
      // bins 6 to 8 and leaves the counter at 8.
      first = binCounter + 1;
      last = binCounter + unit.Quantity;
      binCounter += unit.Quantity;
    }
    // Bins are words of the record: a batch that runs beyond them keeps the
    // last bin rather than wrapping to a small one.
    SetUnitBatch(unit, static_cast<int16_t>(std::clamp<int32_t>(first, 0, INT16_MAX)),
                 static_cast<int16_t>(std::clamp<int32_t>(last, 0, INT16_MAX)), batch);
    taken = true;
  }
}

// Asked before each insertion into tree 11 and each deletion from it, as an order may already be
// there or already be gone. The store must be open.
bool OrderInTree(int32_t tree, const std::string& orderNo) {
  int32_t nodeRec = tree, target = 0;
  bool multi = false;
  IndexSearch(OrderFiles.Index, orderNo, nodeRec, target, multi);
  return nodeRec != 0;
}

}  // namespace

std::string UnitDescription(const BatchUnit& unit) {
  if (unit.Part == BatchUnitPart::Window) return "WIN : " + GetStyleTitle(unit.StyleName, unit.Window);
  // Any item kind other than house or bay is shown as CON.
  const char* kind = unit.ItemKind == ItemHouse ? "HOUSE" : unit.ItemKind == ItemBay ? "BAY" : "CON";
  if (unit.Part == BatchUnitPart::Miscellaneous) return std::string(kind) + " : MISCELLANEOUS";
  if (unit.Part == BatchUnitPart::Roof) return std::string(kind) + " : ROOF";
  return std::string(kind) + " : " + GetStyleTitle(unit.StyleName, unit.Window);
}

std::string OrderRowText(const std::string& orderNo, const std::string& clientRef,
                         const std::vector<BatchUnit>& units) {
  std::string batch(6, ' ');
  if (!units.empty()) {
    const int32_t b = units.front().Batch;
    // Units not batched count in the comparison: batches 12, 12 and 0 give asterisks, while 0
    // throughout gives blanks.
    const bool same = std::all_of(units.begin(), units.end(), [b](const BatchUnit& u) { return u.Batch == b; });
    batch = same ? BatchText(b) : std::string(6, '*');
  }
  return " " + orderNo + "    " + PadRight(clientRef, 22) + "   " + batch + "  ";
}

std::string UnitRowText(const std::string& orderNo, const BatchUnit& unit) {
  const std::string quantity = unit.Quantity == 0 ? std::string(3, ' ') : RealToText(unit.Quantity, 3, 0);
  // Cut to 30 so that a long style title cannot push the batch and bin columns to the right.
  std::string description = UnitDescription(unit).substr(0, 30);
  std::string row = " " + orderNo + "  " + quantity + "   " + PadRight(description, 30) + "  " + BatchText(unit.Batch) +
                    std::string(10, ' ') + RangeText(unit.FirstBin, unit.LastBin);
  return PadRight(row, ByUnitTick - 2);
}

bool BatchScreenMayStart() {
  bool failed = false;
  // The screen's own resource is taken before the others are tested and given back if one is in
  // use, so a refused try leaves nothing locked. On success it stays locked until BatchScreen
  // ends.
  TryLockResource(ResourceBatches, failed);
  if (failed) return false;
  bool invoicing = false;
  TestResource(ResourceInvoiceRun, invoicing);
  if (invoicing || CountActivity(CustomerRecordsActivity) > 0) {
    UnlockResource(ResourceBatches);
    return false;
  }
  return true;
}

void CreateBatch(const OrderSelection& selection) {
  ShowMessageBox(CreateBatchBox);
  // Left before the counter is drawn on, so a refusal uses up no batch number.
  if (Keyboard.CommandCode != CmdAccept) return;
  SetMouseShape(MouseBusy);
  const int32_t mode = FixedBlocks.Misc.OptimisationNumber;
  // Mode 1 puts the whole batch into bin 1, as nothing moves the counter in that mode. Modes 2 and
  // up step it before use and so start from 0.
  int32_t binCounter = mode == 1 ? 1 : 0;
  // One station holds the batch screen, so the counter needs no group lock.
  const std::string batchKey = NextCounterNumber(Env.DataDirectory + BatchCounter);
  SessionVars.Settings.BatchName = batchKey;
  const int32_t batch = TextToLong(batchKey);
  OrderFilesOpen open;
  int32_t lastOrder = -1;
  for (const SelectionEntry& entry : selection) {
    // BatchOrderUnits deals with all the ticked units of an order at once, so its further entries
    // are passed over. This works only while the entries of one order stand together in the
    // selection.
    if (entry.OrderNumber == lastOrder) continue;
    lastOrder = entry.OrderNumber;
    const std::string orderNo = SixDigitText(entry.OrderNumber);
    int32_t nodeRec = OrderNoTree, target = 0;
    bool multi = false;
    IndexSearch(OrderFiles.Index, orderNo, nodeRec, target, multi);
    if (nodeRec == 0 || target == 0) continue;
    JobStore.CurrentOrderRec = target;
    IndexInsertMN(OrderFiles.Index, BatchNoTree, target, batchKey);
    if (!ReadOrder(OrderFiles.Data, target)) continue;
    // An order leaves tree 11 only when a unit went in and no unbatched one stayed behind: with
    // two of three units ticked it remains there for a later batch.
    bool taken = false, leftOver = false;
    BatchOrderUnits(selection, entry.OrderNumber, batch, mode, binCounter, taken, leftOver);
    // An order whose units were all batched before (given an item since)
    // may no longer be in tree 11.
    if (taken && !leftOver && OrderInTree(UnbatchedTree, orderNo))
      IndexDelete(OrderFiles.Index, UnbatchedTree, target, orderNo);
  }
  SetMouseShape(MouseArrow);
}

void DeleteBatch() {
  std::string batchKey;
  if (!AskBatchNumber("", batchKey)) return;
  SetMouseShape(MouseBusy);
  OrderFilesOpen open;
  const int32_t batch = TextToLong(batchKey);
  // The record numbers were copied out of the index first, so the entries can be deleted during
  // the loop.
  for (int32_t order : BatchOrders(batchKey)) {
    JobStore.CurrentOrderRec = order;
    if (ReadOrder(OrderFiles.Data, order)) {
      const std::string orderNo = JobStore.Order.OrderNo.str();
      // An order only partly batched is still in tree 11 and must not be entered twice.
      if (!OrderInTree(UnbatchedTree, orderNo)) {
        int32_t holder = UnbatchedTree;
        IndexInsert(OrderFiles.Index, order, orderNo, holder);
      }
      if (JobStore.Order.FirstItem != 0) ClearBatchNumbers(JobStore.Order.FirstItem, batch);
    }
    // Done even for an order that could not be read; otherwise the batch would still have an order
    // under it and AskBatchNumber would go on finding it.
    IndexDeleteMN(OrderFiles.Index, BatchNoTree, order, batchKey);
  }
  SetMouseShape(MouseArrow);
}

void RunBatchReport(uint8_t kind, int32_t glassSupplier, bool& printed, bool& errors, bool& aborted) {
  const std::string batchKey = SessionVars.Settings.BatchName.str();
  const int32_t batch = TextToLong(batchKey);
  std::vector<int32_t> orders;
  {
    OrderFilesOpen open;
    orders = BatchOrders(batchKey);
  }
  const bool optimised = IsOptimisedKind(kind);
  if (optimised) {
    if (!StartBatchRun()) {
      errors = true;
      return;
    }
    // The totals are cleared once for the batch and not per order, since the pieces of all its
    // orders go into one report.
    ResetAllTotals();
    ResetTotals();
  }
  bool piecesWritten = false, failed = false;
  for (int32_t order : orders) {
    if (!Channel.OutputOn || aborted) break;
    {
      // The store is opened just to read this order and is closed again before its pieces are
      // collected or its report is printed.
      OrderFilesOpen open;
      JobStore.CurrentOrderRec = order;
      if (!ReadOrder(OrderFiles.Data, order)) continue;
    }
    bool orderPrinted = false;
    if (optimised) {
      const bool stop = false;
      bool error = false;
      CollectBatchPieces(kind, batch, piecesWritten, error, stop);
      if (error) failed = true;
      if (BatchRun.Cancelled) aborted = true;
    } else {
      bool orderErrors = false, orderAborted = false;
      PrintJobReport(kind, nullptr, glassSupplier, batch, orderPrinted, orderErrors, orderAborted);
      // The results of the orders are joined, so one order that printed or failed is enough to set
      // the flag for the whole batch.
      printed = printed || orderPrinted;
      errors = errors || orderErrors;
      aborted = aborted || orderAborted;
    }
    MarkOrderPrinted(orderPrinted);
  }
  if (optimised) {
    errors = errors || failed;
    // The report waits until every order has given its pieces. After a failed order it is still
    // made in installer mode, but not otherwise.
    if (piecesWritten && !aborted && (!failed || Env.InstallerMode)) {
      RunBatchReports(kind, batch);
      printed = Channel.OutputOn && !BatchRun.Cancelled;
    }
    // Reached whether or not a report was made, so the working files do not outlast the run.
    DeleteBatchFiles();
  }
}

void BatchReports() {
  std::string batchKey;
  if (!AskBatchNumber(SessionVars.Settings.BatchName.str(), batchKey)) return;
  SessionVars.Settings.BatchName = batchKey;
  PickList reports = ReportList(BatchReportList, KindOfId, true);
  // At least 1, because std::clamp needs its lower bound not to exceed the upper, which an empty
  // list would break. The clamp itself is for a remembered row beyond the end of the present list.
  const int32_t count = std::max<int32_t>(CountListNodes(reports), 1);
  int32_t current = std::clamp<int32_t>(SessionVars.Settings.BatchScreenSetting, 1, count);
  SelectFromList("SELECT REPORT", ReportListRows, reports, current);
  if (Keyboard.CommandCode != DialogAccept || reports.Nodes.empty()) {
    FreeListNodes(reports);
    return;
  }
  SessionVars.Settings.BatchScreenSetting = static_cast<int16_t>(current);
  // The kind and name are taken out before the list is freed.
  const uint8_t kind = static_cast<uint8_t>(PickItemId(reports, current));
  const std::string name = PickItemText(reports, current, "");
  FreeListNodes(reports);
  // The optimised reports are the batch reports' own; a job document needs
  // its document routine.
  if (!IsOptimisedKind(kind) && ReportHooks.Documents[kind] == nullptr) {
    ShowNotBuiltBox(TrimBoth(name));
    return;
  }
  int32_t supplier = 0;
  if (kind == ReportGlassOrder) {
    SelectGlassSupplier(supplier);
    if (Keyboard.CommandCode == CmdEscape) return;
  }
  if (!ReportPrinterReady(kind)) return;
  bool failed = false, printed = false, errors = false, aborted = false;
  int notice = 0;
  StartReportJob(kind, failed, notice);
  if (!failed && Channel.OutputOn) {
    // The bar optimisation shows its own progress window: only one window
    // keeps the screen behind it at a time, so the notice goes first.
    if (IsOptimisedKind(kind) && notice != 0) CloseTextWindow(notice, NoticeFrame, false, true);
    SetMouseShape(MouseBusy);
    RunBatchReport(kind, supplier, printed, errors, aborted);
  }
  // Called after a failed start too, with the flag passed on; the message boxes come only after
  // it.
  EndReportJob(kind, failed, notice);
  SetMouseShape(MouseArrow);
  if (aborted) ShowMessageBox(ReportAbortedBox);
  ShowReportMessages(aborted, errors, printed);
}

void BatchScreen() {
  DrawBatchScreen();
  if (!WaitToStart(BatchScreenMayStart, ResourceBatches)) return;
  int32_t start = 0;
  bool nothingPending = false, noOrders = false;
  // With nothing pending, RunBatchPages is told to go back so that its first page ends with the
  // order at start.
  FindFirstPendingOrder(UnbatchedTree, start, nothingPending, noOrders);
  if (noOrders)
    ShowMessageBox(NoOrdersBox);
  else
    RunBatchPages({start, 0}, nothingPending);
  UnlockResource(ResourceBatches);
}

}  // namespace kelvor
