/*
 * Moves job headers, orders and order items between the working copy in JobStore and the job
 * files, keeping the index trees in step. A read checks the whole block chain before it changes
 * the working copy, and a rewrite checks the stored chain before it touches either file. ReadOrder
 * brings in the order's header too, because WriteOrder needs that header's trees and record
 * number. The name keys remembered at the last read or write tell the next write which index
 * entries to move.
 */
#include "jobs/job_store.h"

#include <algorithm>
#include <set>

#include "foundation/bounded_walk.h"
#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "jobs/order_discounts.h"
#include "jobs/order_files.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

JobStoreState JobStore;

namespace {

// The toggle of the MISCELLANEOUS screen that locks printed orders.
constexpr std::size_t LockPrintedOrdersToggle = 39;

struct ChainBlock {
  int32_t Rec = 0;
  StoreBlock Bytes{};
};

// The kinds of the optional blocks of a header's and of an order's chain.
bool IsOptionalKind(bool order, uint16_t kind) {
  return order ? kind == BlockExtras || kind == BlockCustomTexts || kind == BlockOrderDiscounts
               : kind == BlockCustomerDiscounts;
}

// The blocks of the chain of the header (Order false) or order whose head is
// at Rec, head first. "" when the head is of its kind and every further
// block of a kind the chain may hold, each reached once within the file;
// otherwise what is wrong.
std::string ReadBlockChain(platform::DosFile& f, int32_t rec, bool order, std::vector<ChainBlock>& blocks) {
  blocks.clear();
  BoundedWalk walk{.Lowest = FirstFreeableRecord, .Highest = RecordCount(f, StoreBlockSize)};
  for (int64_t r = rec; WalkStep(walk, r); r = BlockNext(blocks.back().Bytes.data())) {
    // Tested before the block is read, so a chain 5, 9, 5 is reported as looping at 5 and not as
    // holding a second head of the wrong kind.
    for (const ChainBlock& b : blocks)
      if (b.Rec == r) return "its blocks loop at record " + std::to_string(r);
    ChainBlock& b = blocks.emplace_back();
    b.Rec = static_cast<int32_t>(r);
    ReadRec(f, b.Rec, b.Bytes.data(), StoreBlockSize);
    const uint16_t kind = BlockKindOf(b.Bytes.data());
    // The refused block is already in blocks at this point. ReadOrder relies on that to see
    // whether the front block is an order it can name.
    const bool known = blocks.size() == 1 ? kind == (order ? BlockOrder : BlockJobHeader) : IsOptionalKind(order, kind);
    if (!known) return "record " + std::to_string(r) + " holds a block of kind " + std::to_string(kind);
  }
  if (walk.Fault) return "its blocks leave the file at record " + std::to_string(walk.FaultAt);
  if (blocks.empty()) return "it has no record";
  return "";
}

std::string HeaderName(int32_t rec) { return "The customer at record " + std::to_string(rec); }

std::string OrderName(const OrderRecord& o, int32_t rec) {
  const std::string number = o.OrderNo.empty() ? "quote " + o.QuoteNo.str() : "order " + o.OrderNo.str();
  return "The " + number + " at record " + std::to_string(rec);
}

bool Refuse(const std::string& fault) {
  JobStore.Fault = fault;
  return false;
}

// The optional block of a chain being written: its kind, whether it is
// present, and its content.
struct OptionalBlock {
  uint16_t Kind;
  bool Present;
  StoreBlock Bytes{};
};

// Writes a head and its present optional blocks as the chain at Rec, reusing
// the records of the old chain (Old: its blocks after the head) block by
// block: present blocks take the old records in order, new records are taken
// when there are more of them, and the old records left over are freed. A
// record taken new is written whole, so nothing of what it held before (a
// free-list link) is ever read as part of the chain. Next := the head's new
// next block.
void WriteBlockChain(platform::DosFile& f, int32_t rec, uint8_t* head, int headBytes,
                     const std::vector<OptionalBlock>& optional, const std::vector<int32_t>& old, int32_t& next) {
  std::vector<const OptionalBlock*> present;
  for (const OptionalBlock& b : optional)
    if (b.Present) present.push_back(&b);
  // The record for each present block. With old records 12 and 15, one present block takes 12 and
  // leaves 15 over; three take 12, 15 and one new record.
  std::vector<int32_t> places;
  for (std::size_t i = 0; i < present.size(); ++i) {
    if (i < old.size()) {
      places.push_back(old[i]);
      continue;
    }
    // A free list that hands out a record of this very chain is damaged;
    // writing on would overwrite the chain with itself.
    const int32_t taken = NewRecord(f, StoreBlockSize);
    if (taken == rec || std::find(old.begin(), old.end(), taken) != old.end()) {
      FatalError("Damaged free list in WriteBlockChain", f.Path, taken);
      return;
    }
    places.push_back(taken);
  }
  // The head's bytes were laid out before its successor was known, so the link is patched in here;
  // next carries the same value back to the working record.
  next = places.empty() ? 0 : places.front();
  PutI32(head + NextBlockAt, next);
  WriteRecord(f, rec, head, headBytes, StoreBlockSize);
  for (std::size_t i = 0; i < present.size(); ++i) {
    StoreBlock block = present[i]->Bytes;
    // Places 12, 15 and 20 are linked 12 to 15 and 15 to 20, and 20 gets 0 as the last.
    PutBlockHead(block.data(), i + 1 < places.size() ? places[i + 1] : 0, present[i]->Kind);
    WriteRec(f, places[i], block.data(), StoreBlockSize);
  }
  // The leftover records were not rewritten, so they still hold their old links and the first of
  // them leads to the rest. The new chain is already stored without them when they are freed.
  if (old.size() > present.size()) FreeRecordChain(f, old[present.size()], StoreBlockSize);
}

// The records of a stored chain's blocks after its head.
std::vector<int32_t> TailRecords(const std::vector<ChainBlock>& blocks) {
  std::vector<int32_t> records;
  for (std::size_t i = 1; i < blocks.size(); ++i) records.push_back(blocks[i].Rec);
  return records;
}

// The order must match the tree list in WriteJobHeader, which pairs key and tree by position.
std::array<std::string, 3> HeaderKeysOf(const JobHeader& h) {
  return {MakeNameKey(h.Surname), MakeNameKey(h.FirstName), MakeNameKey(h.Company)};
}

// A unique tree's insert, its holder left as it is.
void InsertUnique(platform::DosFile& index, int32_t holder, int32_t target, const std::string& key) {
  IndexInsert(index, target, key, holder);
}

OptionalBlock DiscountsBlock(uint16_t kind, bool present, const DiscountPercents& d) {
  OptionalBlock b{kind, present};
  if (present) PutDiscounts(b.Bytes.data(), d);
  return b;
}

}  // namespace

void JobStoreInit() {
  JobStore = JobStoreState{};
  // The order discounts are not part of JobStoreState, so resetting that alone would leave the
  // last order's percentages for the costing.
  ClearOrderDiscounts();
}

std::string CheckJobChain(platform::DosFile& data, int32_t recNo, bool order, std::vector<int32_t>& records) {
  std::vector<ChainBlock> blocks;
  const std::string fault = ReadBlockChain(data, recNo, order, blocks);
  // Filled on a fault too: the list then runs up to the fault, including a block refused for its
  // kind but not a repeated or outside record.
  records.clear();
  for (const ChainBlock& b : blocks) records.push_back(b.Rec);
  return fault;
}

void NewJobTree(platform::DosFile& index, int32_t& holder) {
  holder = NewRecord(index, IndexNodeSize);
  ClearRootHolder(index, holder);
}

void RememberHeaderKeys(const JobHeader& header) { JobStore.HeaderKeys = HeaderKeysOf(header); }

bool ReadJobHeader(platform::DosFile& data, int32_t recNo) {
  std::vector<ChainBlock> blocks;
  if (std::string fault = ReadBlockChain(data, recNo, false, blocks); !fault.empty())
    return Refuse(HeaderName(recNo) + ": " + fault);
  // The blocks are checked and in memory by now. Without the clearing, a header that has no
  // discounts block would keep the previous customer's percentages and flag.
  ClearJobBlock8();
  JobStore.Header = GetJobHeader(blocks.front().Bytes.data());
  RememberHeaderKeys(JobStore.Header);
  JobStore.CurrentHeaderRec = recNo;
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    JobStore.CustomerDiscounts = GetDiscounts(blocks[i].Bytes.data());
    JobStore.HasCustomerDiscounts = true;
  }
  return true;
}

bool WriteJobHeader(platform::DosFile& index, platform::DosFile& data, int32_t& recNo) {
  const bool isNew = recNo == 0;
  const std::array<std::string, 3> keys = HeaderKeysOf(JobStore.Header);
  std::vector<ChainBlock> stored;
  if (!isNew) {
    // Read again to refuse a damaged chain before the index changes, and to learn which records
    // the rewrite can reuse.
    if (std::string fault = ReadBlockChain(data, recNo, false, stored);
        !fault.empty())
      return Refuse(HeaderName(recNo) + ": " + fault);
  }
  constexpr std::array<int32_t, 3> trees = {SurnameTree, FirstNameTree, CompanyTree};
  // HeaderKeys must stem from this same header, since they are the keys its entries are found
  // under. If just the surname changed, the entry in tree 3 is deleted here and inserted again
  // below, and trees 4 and 5 are left alone.
  if (!isNew)
    for (std::size_t t = 0; t < trees.size(); ++t)
      if (keys[t] != JobStore.HeaderKeys[t]) IndexDeleteMN(index, trees[t], recNo, JobStore.HeaderKeys[t]);
  if (isNew) recNo = NewRecord(data, StoreBlockSize);
  for (std::size_t t = 0; t < trees.size(); ++t)
    if (isNew || keys[t] != JobStore.HeaderKeys[t]) IndexInsertMN(index, trees[t], recNo, keys[t]);
  JobHeader& h = JobStore.Header;
  // The tree holders are fields of the header, so the trees are made before PutJobHeader lays out
  // its bytes.
  if (isNew) {
    NewJobTree(index, h.OrderTree);
    NewJobTree(index, h.QuoteTree);
    NewJobTree(index, h.InvoiceTree);
    NewJobTree(index, h.ReferenceTree);
  }
  StoreBlock head{};
  PutJobHeader(head.data(), h);
  WriteBlockChain(data, recNo, head.data(), JobHeaderBytes,
                  {DiscountsBlock(BlockCustomerDiscounts, JobStore.HasCustomerDiscounts, JobStore.CustomerDiscounts)},
                  TailRecords(stored), h.NextBlock);
  JobStore.CurrentHeaderRec = recNo;
  RememberHeaderKeys(h);
  return true;
}

bool ReadOrder(platform::DosFile& data, int32_t recNo) {
  std::vector<ChainBlock> blocks;
  if (std::string fault =
          ReadBlockChain(data, recNo, true, blocks);
      !fault.empty()) {
    // The order's number can be shown if the head itself was sound and a later block failed;
    // otherwise just the record number is given.
    const bool named = !blocks.empty() && BlockKindOf(blocks.front().Bytes.data()) == BlockOrder;
    const std::string name = named ? OrderName(GetOrderRecord(blocks.front().Bytes.data()), recNo)
                                   : "The order at record " + std::to_string(recNo);
    return Refuse(name + ": " + fault);
  }
  const OrderRecord order = GetOrderRecord(blocks.front().Bytes.data());
  const JobStoreState before = JobStore;
  if (!ReadJobHeader(data, order.HeaderRecord)) {
    // Saved first, because restoring the snapshot also brings back the older Fault. The result
    // reads like: The order 104233 at record 9: The customer at record 4: its blocks loop at
    // record 7.
    const std::string fault = JobStore.Fault;
    JobStore = before;
    return Refuse(OrderName(order, recNo) + ": " + fault);
  }
  ClearJobBlock16();
  ClearJobExtras();
  ClearJobBlock32();
  JobStore.Order = order;
  JobStore.OrderNameKey = MakeNameKey(order.ClientRef);
  JobStore.CurrentOrderRec = recNo;
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    const uint8_t* b = blocks[i].Bytes.data();
    switch (BlockKindOf(b)) {
      case BlockExtras:
        JobStore.Extras = GetOrderExtras(b);
        JobStore.HasExtras = true;
        break;
      case BlockCustomTexts:
        JobStore.CustomTexts = GetOrderCustomTexts(b);
        JobStore.HasCustomTexts = true;
        break;
      // Order discounts: ReadBlockChain has admitted no other kind that is not handled above.
      default:
        OrderDiscounts.Percent = GetDiscounts(b);
        OrderDiscounts.HasOrderDiscounts = true;
        break;
    }
  }
  return true;
}

// Expects the working header to be stored, since its trees and record number are used. The number
// trees change for a new order alone; a stored quote that receives its order number needs a
// separate call of InsertOrderNo.
bool WriteOrder(platform::DosFile& index, platform::DosFile& data, int32_t& recNo) {
  OrderRecord& o = JobStore.Order;
  const JobHeader& h = JobStore.Header;
  const std::string key = MakeNameKey(o.ClientRef);
  const bool isNew = recNo == 0;
  std::vector<ChainBlock> stored;
  if (!isNew) {
    if (std::string fault =
            ReadBlockChain(data, recNo, true, stored);
        !fault.empty())
      return Refuse(OrderName(o, recNo) + ": " + fault);
  }
  if (isNew) {
    recNo = NewRecord(data, StoreBlockSize);
    // InsertOrderNo takes its target from CurrentOrderRec and not from recNo, so this is set
    // before that call.
    JobStore.CurrentOrderRec = recNo;
    InsertUnique(index, QuoteNoTree, recNo, o.QuoteNo);
    InsertUnique(index, h.QuoteTree, recNo, o.QuoteNo);
    if (!o.OrderNo.empty()) InsertOrderNo(index);
    if (!o.InvoiceNo.empty()) {
      InsertUnique(index, InvoiceNoTree, recNo, o.InvoiceNo);
      InsertUnique(index, h.InvoiceTree, recNo, o.InvoiceNo);
    }
  }
  const bool keyChanged = !isNew && key != JobStore.OrderNameKey;
  if (keyChanged) {
    IndexDeleteMN(index, ClientRefTree, recNo, JobStore.OrderNameKey);
    IndexDeleteMN(index, h.ReferenceTree, recNo, JobStore.OrderNameKey);
  }
  if (isNew || keyChanged) {
    IndexInsertMN(index, ClientRefTree, recNo, key);
    IndexInsertMN(index, h.ReferenceTree, recNo, key);
  }
  JobStore.OrderNameKey = key;
  o.HeaderRecord = JobStore.CurrentHeaderRec;
  StoreBlock head{};
  PutOrderRecord(head.data(), o);
  // This is the sequence of the blocks in the chain, and positions 0 and 1 are used below to fill
  // in the extras and the custom texts.
  std::vector<OptionalBlock> optional = {{BlockExtras, JobStore.HasExtras},
                                         {BlockCustomTexts, JobStore.HasCustomTexts},
                                         DiscountsBlock(BlockOrderDiscounts, OrderDiscounts.HasOrderDiscounts,
                                                        OrderDiscounts.Percent)};
  if (JobStore.HasExtras) PutOrderExtras(optional[0].Bytes.data(), JobStore.Extras);
  if (JobStore.HasCustomTexts) PutOrderCustomTexts(optional[1].Bytes.data(), JobStore.CustomTexts);
  WriteBlockChain(data, recNo, head.data(), OrderRecordBytes, optional, TailRecords(stored), o.NextBlock);
  return true;
}

void InsertOrderNo(platform::DosFile& index) {
  const int32_t target = JobStore.CurrentOrderRec;
  const std::string& number = JobStore.Order.OrderNo;
  InsertUnique(index, OrderNoTree, target, number);
  InsertUnique(index, UninvoicedTree, target, number);
  InsertUnique(index, UnbatchedTree, target, number);
  InsertUnique(index, JobStore.Header.OrderTree, target, number);
}

void ClearJobExtras() {
  JobStore.Extras = OrderExtras{};
  JobStore.HasExtras = false;
}

void ClearJobBlock32() {
  JobStore.CustomTexts = OrderCustomTexts{};
  JobStore.HasCustomTexts = false;
}

void ClearJobBlock8() {
  ClearItemList50(JobStore.CustomerDiscounts);
  JobStore.HasCustomerDiscounts = false;
}

void ClearJobBlock16() { ClearOrderDiscounts(); }

void ClearItemList50(DiscountPercents& block) { block.fill(0); }

bool IsCustomFieldUsed(int n) {
  if (n < 1 || n > static_cast<int>(FixedBlocks.Custom.Fields.size())) return false;
  const std::string& name = FixedBlocks.Custom.Fields[static_cast<std::size_t>(n - 1)].Name;
  return !name.empty() && name != "BLANK";
}

bool IsCustomFieldShown(int n) {
  // The range was checked by the first call, and && keeps a bad n from reaching the index.
  return IsCustomFieldUsed(n) && FixedBlocks.Custom.Fields[static_cast<std::size_t>(n - 1)].Flag;
}

void MarkOrderPrinted(bool printed) {
  if (!printed || JobStore.CurrentOrderRec == 0) return;
  // Opens the job files for the rest of the scope. The whole working order is written, so edits
  // still unsaved in memory are stored with the mark.
  OrderFilesOpen open;
  JobStore.Order.Printed = 1;
  WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec);
}

bool IsOrderLocked() { return FixedBlocks.Toggles40[LockPrintedOrdersToggle] && JobStore.Order.Printed != 0; }

bool OrderItemRecords(platform::DosFile& items, std::vector<int32_t>& records) {
  BoundedWalk walk;
  records = FollowRecordChain(items, JobStore.Order.FirstItem, OrderItemSize, walk);
  if (!walk.Fault) return true;
  // A walk that stops at a record of the file has stepped as often as the
  // file has records: the chain loops, and is cut where it comes back.
  const bool loops = walk.FaultAt >= walk.Lowest && walk.FaultAt <= walk.Highest;
  int64_t at = walk.FaultAt;
  std::set<int32_t> seen;
  // For records 2, 3, 4, 3 the second 3 is the repeat: the list is cut to 2, 3, 4 and the message
  // names 3. A chain that leaves the file has no repeat, so its list stays whole.
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!seen.insert(records[i]).second) {
      at = records[i];
      records.resize(i);
      break;
    }
  return Refuse(OrderName(JobStore.Order, JobStore.CurrentOrderRec) +
                (loops ? ": its items loop at record " : ": its items leave the file at record ") + std::to_string(at));
}

bool ReadOrderItem(platform::DosFile& items, int32_t recNo) {
  if (recNo < FirstFreeableRecord || recNo > RecordCount(items, OrderItemSize))
    return Refuse(OrderName(JobStore.Order, JobStore.CurrentOrderRec) + ": no item at record " + std::to_string(recNo));
  std::array<uint8_t, OrderItemSize> bytes{};
  ReadRec(items, recNo, bytes.data(), OrderItemSize);
  JobStore.Item = GetOrderItem(bytes.data());
  JobStore.CurrentItemRec = recNo;
  return true;
}

// The link is written from Item.NextItem along with the rest, so a stale copy of an item would cut
// or misdirect the chain behind it.
void WriteOrderItem(platform::DosFile& items, int32_t recNo) {
  std::array<uint8_t, OrderItemSize> bytes{};
  PutOrderItem(bytes.data(), JobStore.Item);
  WriteRec(items, recNo, bytes.data(), OrderItemSize);
}

bool AddOrderItem(platform::DosFile& items) {
  std::vector<int32_t> records;
  if (!OrderItemRecords(items, records)) return false;
  const int32_t rec = NewRecord(items, OrderItemSize);
  if (!records.empty()) {
    // Handled as raw bytes because JobStore.Item holds the item being added. With chain 4, 9 and
    // new record 12, just the link in the first four bytes of record 9 changes, to 12.
    std::array<uint8_t, OrderItemSize> last{};
    ReadRec(items, records.back(), last.data(), OrderItemSize);
    PutI32(last.data(), rec);
    WriteRec(items, records.back(), last.data(), OrderItemSize);
  } else {
    JobStore.Order.FirstItem = rec;
  }
  JobStore.CurrentItemRec = rec;
  // The working item may still carry the link of an item read earlier, which would lead from the
  // new last item into an existing chain.
  JobStore.Item.NextItem = 0;
  JobStore.Item.QuoteNo = JobStore.Order.QuoteNo;
  WriteOrderItem(items, rec);
  return true;
}

}  // namespace kelvor
