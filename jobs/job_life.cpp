/*
 * Creates, converts, copies and deletes the quote or order held in the working copy. Copying takes
 * fresh numbers, duplicates the items and their designs in the open order files, then writes the
 * order as a new record; deleting frees the records and takes out the index entries. JobStore.Item
 * serves both as the buffer through which items are read. A new quote stays in memory until a
 * caller writes it, and converting enters the order number in the index but leaves the record to
 * the caller.
 */
#include "jobs/job_life.h"

#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/dates.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "jobs/order_discounts.h"
#include "jobs/order_files.h"
#include "jobs/order_items.h"
#include "model/box_chains.h"
#include "model/design_batches.h"
#include "model/design_chains.h"
#include "model/structure_lists.h"
#include "setupdata/fixed_blocks.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {

OrderDefaultsState OrderDefaults;

namespace {

constexpr int CopyQuoteBox = 45;
constexpr int CopyOrderBox = 46;
constexpr int DeleteQuoteBox = 87;
constexpr int OrderLockedBox = 254;

// The required dates of an order from today and the lead days.
void SetRequiredDates(OrderRecord& o) {
  auto dateAfter = [](int32_t days) {
    // Any negative lead gives an empty date, and 0 gives today.
    if (days < 0) return std::string();
    std::string date = TodayText();
    AddDays(date, days);
    return date;
  };
  o.OrderDateRequired = dateAfter(OrderDefaults.OrderLeadDays);
  o.WorksDateRequired = dateAfter(OrderDefaults.WorksLeadDays);
}

// With the store open: the item's design copied into a new chain of its
// file; DesignStart := the copy's first record.
bool CopyItemDesign(OrderItem& item, const std::string& quoteNo) {
  if (item.DesignStart <= 0) return true;
  if (IsStructureItem(item.ItemKind)) {
    platform::DosFile& file = ItemDesignFile(item.ItemKind);
    if (!ReadStructureChain(file, OrderFiles.Boxes, item.DesignStart)) return false;
    // Zero stands for no chain yet; with the old number left in, the write would be aimed at the
    // source item's own chain.
    item.DesignStart = 0;
    const bool written = WriteStructureChain(file, OrderFiles.Boxes, item.DesignStart, item.StyleName);
    FreeStructure();
    return written;
  }
  BoxList boxes;
  ReadBoxChain(OrderFiles.Boxes, item.DesignStart, boxes);
  // When the list turns out empty the start stays 0, so the copy has no design instead of sharing
  // the source's.
  item.DesignStart = 0;
  if (!boxes.Nodes.empty()) WriteBoxChain(OrderFiles.Boxes, item.DesignStart, boxes, quoteNo);
  FreeListNodes(boxes);
  return true;
}

// With the store open: the order's items and designs copied, FirstItem the
// first copy. False (nothing of the order changed) when the chain is
// damaged.
bool CopyOrderItems() {
  std::vector<int32_t> records;
  if (!OrderItemRecords(OrderFiles.Items, records)) return false;
  // The loop reads every item through JobStore.Item, so the working item is set aside and put back
  // once all are copied.
  const OrderItem kept = JobStore.Item;
  std::vector<int32_t> copies;
  // All records are taken before any is written, because each copy must hold the number of the one
  // after it.
  for (std::size_t i = 0; i < records.size(); ++i) copies.push_back(NewRecord(OrderFiles.Items, OrderItemSize));
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!ReadOrderItem(OrderFiles.Items, records[i])) return false;
    OrderItem& item = JobStore.Item;
    CopyItemDesign(item, JobStore.Order.QuoteNo);
    // With copies at 40, 41 and 42, the first gets 41, the second 42 and the last 0, which ends
    // the chain.
    item.NextItem = i + 1 < copies.size() ? copies[i + 1] : 0;
    WriteOrderItem(OrderFiles.Items, copies[i]);
  }
  JobStore.Order.FirstItem = copies.empty() ? 0 : copies.front();
  JobStore.Item = kept;
  JobStore.CurrentItemRec = 0;
  return true;
}

}  // namespace

void InitOrderDefaults() { OrderDefaults = OrderDefaultsState{}; }

void NewQuote() {
  OrderRecord& o = JobStore.Order;
  o = OrderRecord{};
  o.QuoteMode = 1;
  JobStore.OrderNameKey.clear();
  GetNextNumber(QuoteCounter, o.QuoteNo);
  o.QuoteDate = TodayText();
  o.QuoteTime = TimeText();
  o.UnitShape = OrderDefaults.Texts[0].str();
  o.Dimensions = OrderDefaults.Texts[1].str();
  o.Contact = OrderDefaults.Texts[2].str();
  o.ContactPhone = OrderDefaults.Texts[3].str();
  o.DeliveryAddress[0] = FixedBlocks.Company.Name.str();
  // Entry 0 holds the company name, so each address line moves up by one.
  for (std::size_t i = 0; i < FixedBlocks.Company.Address.size(); ++i)
    o.DeliveryAddress[i + 1] = FixedBlocks.Company.Address[i].str();
  ClearJobExtras();
  ClearJobBlock32();
  OrderDiscounts.HasOrderDiscounts = JobStore.HasCustomerDiscounts;
  OrderDiscounts.Percent = JobStore.CustomerDiscounts;
  o.DiscountPercent = JobStore.Header.DiscountPercent;
  o.HeaderRecord = JobStore.CurrentHeaderRec;
  // Record 0 marks the quote as not yet in the files; the header screen takes it as changed and
  // writes it.
  JobStore.CurrentOrderRec = 0;
  JobStore.CurrentItemRec = 0;
}

void QuoteToOrder() {
  SetMouseShape(MouseBusy);
  {
    OrderFilesOpen open;
    OrderRecord& o = JobStore.Order;
    // The quote number and quote date stay in the record beside the order's own.
    o.QuoteMode = 0;
    GetNextNumber(OrderCounter, o.OrderNo);
    InsertOrderNo(OrderFiles.Index);
    o.OrderDate = TodayText();
    o.OrderTime = TimeText();
    SetRequiredDates(o);
  }
  SetMouseShape(MouseArrow);
}

bool CopyOrderAsNew() {
  OrderRecord& o = JobStore.Order;
  GetNextNumber(QuoteCounter, o.QuoteNo);
  o.QuoteDate = TodayText();
  o.QuoteTime = TimeText();
  // Only an order has an order number, so a copied quote skips this and keeps its required date.
  if (!o.OrderNo.empty()) {
    GetNextNumber(OrderCounter, o.OrderNo);
    SetRequiredDates(o);
  }
  OrderFilesOpen open;
  o.Printed = 0;
  if (!CopyOrderItems()) return false;
  JobStore.CurrentOrderRec = 0;
  // A new order record: every entry of a new order; its reference is
  // entered afresh.
  JobStore.OrderNameKey.clear();
  if (!WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec)) return false;
  ClearBatchNumbers(o.FirstItem, 0);
  return true;
}

bool CopyAsNew() {
  ShowMessageBox(JobStore.Order.QuoteMode ? CopyQuoteBox : CopyOrderBox);
  if (Keyboard.CommandCode != DialogAccept) return false;
  SetMouseShape(MouseBusy);
  const bool copied = CopyOrderAsNew();
  SetMouseShape(MouseArrow);
  return copied;
}

void DeleteWorkingQuote() {
  OrderFilesOpen open;
  // The numbers are collected first because an item must be read to find its design before its
  // record is freed in the second pass.
  std::vector<int32_t> records;
  OrderItemRecords(OrderFiles.Items, records);
  for (int32_t rec : records) {
    if (!ReadOrderItem(OrderFiles.Items, rec)) break;
    FreeItemDesign(JobStore.Item);
  }
  for (int32_t rec : records) FreeRecord(OrderFiles.Items, rec, OrderItemSize);
  const int32_t orderRec = JobStore.CurrentOrderRec;
  FreeRecordChain(OrderFiles.Data, orderRec, StoreBlockSize);
  ClearJobExtras();
  ClearJobBlock16();
  ClearJobBlock32();
  // Entries are found by record and key text together, and each key sits in a shared tree and in
  // one named by the customer's header. The working header, name key and quote number must
  // therefore still be those of this quote.
  IndexDeleteMN(OrderFiles.Index, ClientRefTree, orderRec, JobStore.OrderNameKey);
  IndexDeleteMN(OrderFiles.Index, JobStore.Header.ReferenceTree, orderRec, JobStore.OrderNameKey);
  IndexDelete(OrderFiles.Index, QuoteNoTree, orderRec, JobStore.Order.QuoteNo);
  IndexDelete(OrderFiles.Index, JobStore.Header.QuoteTree, orderRec, JobStore.Order.QuoteNo);
  JobStore.Order.FirstItem = 0;
  JobStore.CurrentOrderRec = 0;
  JobStore.CurrentItemRec = 0;
}

bool DeleteQuote() {
  if (IsOrderLocked()) {
    ShowMessageBox(OrderLockedBox);
    return false;
  }
  ShowMessageBox(DeleteQuoteBox);
  if (Keyboard.CommandCode != DialogAccept) return false;
  SetMouseShape(MouseBusy);
  // A quote that was never written has nothing in the files to free, yet the deletion still counts
  // as done.
  if (JobStore.CurrentOrderRec != 0) DeleteWorkingQuote();
  SetMouseShape(MouseArrow);
  return true;
}

}  // namespace kelvor
