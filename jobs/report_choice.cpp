/*
 * Takes the operator from the choice of a document for the current job to its printing and closing
 * messages. ChooseReport offers the entries of a text resource that suit the state of the order,
 * may let single items be marked, and then runs PrintJobReport between StartReportJob and
 * EndReportJob. Dialogs answer through Keyboard.CommandCode, so an answer has to be tested before
 * the next dialog runs. ReportChoice carries the last position from one call to the next.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "documents/label_printing.h"
#include "documents/part_lines.h"
#include "documents/report_jobs.h"
#include "documents/report_run.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "jobs/job_header_screen.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "setupdata/fixed_blocks.h"
#include "shell/main_menu.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

constexpr int16_t QuoteReports = 206;
constexpr int16_t OrderReports = 207;
constexpr int16_t InvoicedReports = 208;
constexpr int16_t ItemChoiceKeyBar = 306;
constexpr int WhichItemsBox = 6;
constexpr int PrinterNotStartedBox = 246;
constexpr uint8_t SomeItems = 3;

// The report kind of each entry id of the report lists, from id 1.
constexpr std::array<uint8_t, 15> KindOfId = {ReportQuote, ReportConfirmation, ReportWorksOrder, ReportProfileLabels,
                                              ReportGlassOrder, ReportGlassLabels, ReportGlassSummary,
                                              ReportCostBreakdown, ReportPackingList, 13, 14, 15, 16, 17,
                                              ReportInvoice};

struct ReportChoiceState {
  int32_t Last = 1;  // the position of the last report chosen
};
ReportChoiceState ReportChoice;

bool IsCustomKind(int kind) { return kind >= ReportCustomFirst && kind <= ReportCustomLast; }

// Needs a kind that passes IsCustomKind: one below ReportCustomFirst would wrap to a huge slot
// index.
bool CustomReportDefined(int kind) {
  const CustomReportSlot& slot = FixedBlocks.ReportSlots[static_cast<std::size_t>(kind - ReportCustomFirst)];
  return !slot.Name.empty() && slot.FileExists;
}

}  // namespace

// The resource's first text is no entry but the mark that tells custom entries apart. The kind
// becomes the item id of the new list, so dropping entries does not change which report a line
// stands for.
PickList ReportList(int16_t res, std::span<const uint8_t> kinds, bool hasItems) {
  PickList source = std::move(LoadResource(res).TextList);
  PickList offered;
  std::string mark;
  int custom = 0, id = 0;
  for (const PickListNode& node : source.Nodes) {
    const std::string text = node.Text.value_or("");
    if (id++ == 0) {
      mark = text;
      continue;
    }
    // The counter is already one past the entry id here: at the second text it is 2, the entry id
    // is 1 and the index into kinds is 0. Texts beyond the last kind are ignored.
    if (id - 1 > static_cast<int>(kinds.size())) break;
    const uint8_t kind = kinds[static_cast<std::size_t>(id - 2)];
    std::string shown = text;
    // Marked entries take the slot names in order of appearance, five at most. A slot is used up
    // even when its entry is dropped below, so an undefined first slot does not shift the name of
    // the second.
    if (!mark.empty() && text.find(mark) != std::string::npos && custom < 5)
      shown = FixedBlocks.ReportSlots[static_cast<std::size_t>(custom++)].Name.str();
    if (text.empty() || (IsCustomKind(kind) && !CustomReportDefined(kind))) continue;
    // A job may hold extras and no items; these three kinds are still offered for it.
    if (!hasItems && kind != ReportQuote && kind != ReportConfirmation && kind != ReportInvoice) continue;
    AddPickItem(shown, offered, kind, false);
  }
  return offered;
}

PickList OfferedReports(bool hasItems) {
  const OrderRecord& o = JobStore.Order;
  // Quote mode is tested first, so an invoice number has no effect on the list of a quote.
  const int16_t res = o.QuoteMode ? QuoteReports : o.InvoiceNo.empty() ? OrderReports : InvoicedReports;
  return ReportList(res, KindOfId, hasItems);
}

namespace {

// The items the operator marks (each named by its position and style), F10
// or Esc ending; Selection holds every item, the marked ones marked.
void ChooseItems(PickList& selection) {
  {
    OrderFilesOpen open;
    std::vector<int32_t> records;
    OrderItemRecords(OrderFiles.Items, records);
    // ReadOrderItem loads into JobStore.Item, so the current item is put aside and restored after
    // the loop.
    const OrderItem kept = JobStore.Item;
    int position = 0;
    for (int32_t rec : records) {
      // A failed read ends the listing; the items read before it can still be chosen.
      if (!ReadOrderItem(OrderFiles.Items, rec)) break;
      AddPickItem(RealToText(++position, 1, 0) + " " + JobStore.Item.StyleName.str(), selection, rec, false);
    }
    JobStore.Item = kept;
  }
  if (selection.Nodes.empty()) {
    // With nothing to choose from, the caller sees Esc and drops the report.
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  ShowKeyBar(ItemChoiceKeyBar);
  int32_t current = 1;
  for (;;) {
    // The marks are part of the displayed text, so the display list is rebuilt after each toggle,
    // while selection keeps the record numbers and marks.
    PickList shown;
    for (const PickListNode& node : selection.Nodes)
      AddPickItem((node.Mark ? "* " : "  ") + node.Text.value_or(""), shown, node.Id, false);
    SelectFromList("SELECT ITEMS", 10, shown, current);
    FreeListNodes(shown);
    if (Keyboard.CommandCode != DialogAccept) break;
    if (PickListNode* node = GetListNode(selection, current)) node->Mark = node->Mark ? 0 : 1;
  }
  // Leaving the list by Esc also ends as F10, because ChooseReport would take Esc as giving up the
  // report.
  Keyboard.CommandCode = CmdF1 + 9;
}

}  // namespace

void ChooseReport() {
  const bool hasItems = JobStore.Order.FirstItem != 0;
  if (!hasItems && !JobStore.HasExtras) {
    ErrorBeep();
    return;
  }
  PickList reports = OfferedReports(hasItems);
  // The lists differ in length, so the remembered position is fitted to this one: 9 becomes 3 in a
  // list of three. The inner max keeps the upper bound from falling below 1 when the list is
  // empty, as clamp requires.
  int32_t current = std::clamp<int32_t>(ReportChoice.Last, 1, std::max<int32_t>(CountListNodes(reports), 1));
  SelectFromList("SELECT REPORT", std::min<int>(16, std::max<int>(CountListNodes(reports), 1)), reports, current);
  if (Keyboard.CommandCode != DialogAccept || reports.Nodes.empty()) {
    FreeListNodes(reports);
    return;
  }
  ReportChoice.Last = current;
  const uint8_t kind = static_cast<uint8_t>(PickItemId(reports, current));
  // Kind and name are taken out before the list is freed; the name is still needed for the message
  // below.
  const std::string name = PickItemText(reports, current, "");
  FreeListNodes(reports);
  if (!ReportHooks.Documents[kind]) {
    ShowNotBuiltBox(TrimBoth(name));
    return;
  }
  int32_t supplier = 0;
  if (kind == ReportGlassOrder) {
    SelectGlassSupplier(supplier);
    if (Keyboard.CommandCode == CmdEscape) return;
  }
  PickList selection;
  // Stays false unless the operator asks for some items; PrintJobReport then gets a null
  // selection.
  bool chosen = false;
  if (OffersItemSelection(kind)) {
    ShowMessageBox(WhichItemsBox);
    if (Keyboard.CommandCode == CmdEscape) return;
    if (Keyboard.CommandCode == SomeItems) {
      ChooseItems(selection);
      if (Keyboard.CommandCode == CmdEscape) return;
      chosen = true;
    }
  }
  if (!ReportPrinterReady(kind)) return;
  bool failed = false, printed = false, errors = false, aborted = false;
  int notice = 0;
  StartReportJob(kind, failed, notice);
  if (!failed) {
    SetMouseShape(MouseBusy);
    PrintJobReport(kind, chosen ? &selection : nullptr, supplier, 0, printed, errors, aborted);
  }
  // Runs after a failed start as well, with the same failed and notice variables that
  // StartReportJob was given.
  EndReportJob(kind, failed, notice);
  SetMouseShape(MouseArrow);
  if (failed) ShowMessageBox(PrinterNotStartedBox);
  // A document that gave up for lack of memory printed nothing.
  MarkOrderPrinted(printed && !aborted);
  ShowReportMessages(aborted, errors, printed);
  FreeListNodes(selection);
}

}  // namespace kelvor
