#pragma once
// The job store's working copy and its operations: one job header with its
// customer discounts, one order with its extras, custom texts and order
// discounts, and one order item live in memory with their record numbers;
// they are read from and written to the job files (jobs/order_files.h),
// which the callers open around each task under group lock 2.
//
// The index trees of KVROP.NDX: trees 3 to 12 at the fixed root holders
// below, and four trees of each job header at holders it names. Names are
// keyed by their MakeNameKey, numbers by their six-digit text; every target
// is a KVROP.DAT record.
//
//   3, 4, 5  surname, first name, company -> header   several per key
//   6        quote number -> order                     one per key
//   7        order number -> order                     one per key
//   8        invoice number -> order                   one per key
//   9        client reference -> order                 several per key
//   10       batch number -> order                     several per key
//   11       order number: orders with units not yet batched
//   12       order number: orders not yet invoiced
//   job OrderTree, QuoteTree, InvoiceTree (one per key) and ReferenceTree
//   (several per key) beside 7, 6, 8 and 9 for the job's own orders.
//
// A header's and an order's blocks are found by following their chain with
// a bounded walk: a chain that loops, leaves the file or holds a block of a
// kind it cannot hold is refused, with Fault naming the header or order,
// and nothing is read into the working copy or written to the files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "jobs/job_records.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr int32_t SurnameTree = 3;
constexpr int32_t FirstNameTree = 4;
constexpr int32_t CompanyTree = 5;
constexpr int32_t QuoteNoTree = 6;
constexpr int32_t OrderNoTree = 7;
constexpr int32_t InvoiceNoTree = 8;
constexpr int32_t ClientRefTree = 9;
constexpr int32_t BatchNoTree = 10;
constexpr int32_t UnbatchedTree = 11;
constexpr int32_t UninvoicedTree = 12;

struct JobStoreState {
  JobHeader Header;
  DiscountPercents CustomerDiscounts{};  // the template of every new quote's order discounts
  bool HasCustomerDiscounts = false;
  OrderRecord Order;
  OrderExtras Extras;
  bool HasExtras = false;
  OrderCustomTexts CustomTexts;
  bool HasCustomTexts = false;
  // The order's discounts are OrderDiscounts (jobs/order_discounts.h), which
  // the costing reads.
  OrderItem Item;
  // The name keys of the header (surname, first name, company) and the
  // client reference's key as last read or written: what a write must move.
  std::array<std::string, 3> HeaderKeys;
  std::string OrderNameKey;
  int32_t CurrentHeaderRec = 0;  // 0: not stored yet
  int32_t CurrentOrderRec = 0;
  int32_t CurrentItemRec = 0;
  std::string Fault;  // why the last refused operation was refused
};
extern JobStoreState JobStore;

// Everything cleared: no header, order or item.
void JobStoreInit();

// The records of the chain of the header (Order false) or the order at
// RecNo, head first: "" when it is sound, else what is wrong with it.
std::string CheckJobChain(platform::DosFile& data, int32_t recNo, bool order, std::vector<int32_t>& records);

// Holder := a new record of the index file made an empty root holder.
void NewJobTree(platform::DosFile& index, int32_t& holder);
// HeaderKeys := the name keys of the header's surname, first name, company.
void RememberHeaderKeys(const JobHeader& header);

// The header at RecNo with its customer discounts into the working copy,
// its keys remembered, CurrentHeaderRec := RecNo. False (Fault set, the
// working copy unchanged) for a damaged chain.
bool ReadJobHeader(platform::DosFile& data, int32_t recNo);
// Writes the working header; RecNo 0 is a new header, which receives its
// block, its entries in trees 3 to 5 and its four job trees. A stored header
// moves only the entries of the names that changed. False, with nothing
// written, when the stored chain is damaged.
bool WriteJobHeader(platform::DosFile& index, platform::DosFile& data, int32_t& recNo);

// The order at RecNo with its blocks into the working copy, then its job
// header; CurrentOrderRec := RecNo. False (Fault set, the working copy
// unchanged) for a damaged chain of the order or of its header.
bool ReadOrder(platform::DosFile& data, int32_t recNo);
// Writes the working order as an order of the working header; RecNo 0 (the
// callers pass CurrentOrderRec) is a new order, entered in trees 6 and 9,
// in 7, 11 and 12 when it has an order number and in 8 when it has an
// invoice number, and in the job's trees beside them. A stored order moves
// its client-reference entries when the reference's key changed. False,
// with nothing written, when the stored chain is damaged.
bool WriteOrder(platform::DosFile& index, platform::DosFile& data, int32_t& recNo);
// Enters the order number with target CurrentOrderRec in trees 7, 12, 11
// and in the job's order tree: the quote has become an order.
void InsertOrderNo(platform::DosFile& index);

// Empty one block of the working copy and clear its flag.
void ClearJobExtras();
void ClearJobBlock32();  // the custom texts
void ClearJobBlock8();   // the customer discounts
void ClearJobBlock16();  // the order discounts
void ClearItemList50(DiscountPercents& block);

// Custom field N (1 to 5) of the setup has a name that is neither empty nor
// "BLANK"; shown: in use and its flag set.
bool IsCustomFieldUsed(int n);
bool IsCustomFieldShown(int n);

// After a document of the working order: when the run printed something
// (it started, sent output and was not cancelled), the order is marked
// printed and written, the store opened around it. An order not stored
// yet is left alone.
void MarkOrderPrinted(bool printed);
// Printed orders are locked by the setup and this one is printed.
bool IsOrderLocked();

// The items of the working order in chain order. False (Fault naming the
// order) when the chain loops or leaves the file; Records then holds the
// sound part before the fault.
bool OrderItemRecords(platform::DosFile& items, std::vector<int32_t>& records);
// The item at RecNo into the working copy, CurrentItemRec := RecNo; false
// (Fault set) for a record the file does not hold.
bool ReadOrderItem(platform::DosFile& items, int32_t recNo);
// Writes the working item whole at RecNo.
void WriteOrderItem(platform::DosFile& items, int32_t recNo);
// Appends the working item to the working order: a new record becomes
// CurrentItemRec and is written with no next item and the order's quote
// number, behind the last item (rewritten) or as the order's first item
// (the caller then writes the order). False, with nothing written, when the
// order's item chain is damaged.
bool AddOrderItem(platform::DosFile& items);

}  // namespace kelvor
