/*
 * Walks the job store from its index trees down to the box records and returns the first
 * contradiction as text. Each record reached is marked in the marks of its file, so that a second
 * claim on it can be reported. Headers and orders read on the way build the key sets which the
 * trees are then compared with. Headers come before orders, because an order files its keys in the
 * trees of its job. Free lists are marked last, and what is still unmarked counts as lost.
 */
#include "jobs/job_store_check.h"

#include <array>
#include <vector>

#include "model/box_chains.h"
#include "foundation/bounded_walk.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/record_marks.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "model/design_chains.h"

namespace kelvor {

namespace {

using Entries = std::map<std::string, std::set<int32_t>>;

// The entries of a tree, with whether it holds a key of several targets.
Entries EntriesOf(platform::DosFile& index, int32_t holder, bool& several) {
  // Maps and sets make the later comparison independent of the order in which the nodes are
  // listed.
  Entries entries;
  several = false;
  for (const PickListNode& n : LoadIndexList(index, holder).Nodes) {
    std::set<int32_t>& targets = entries[n.Name];
    // With Flag 1 the node's Value is the holder of a subtree that lists the targets; otherwise
    // its Id is the target. A key with Flag 1 and Value 40, whose subtree lists 7 and 9, gives {7,
    // 9}.
    if (n.Flag != 1) {
      targets.insert(n.Id);
      continue;
    }
    // Set by the form of the key, even if its subtree turns out to list a single target.
    several = true;
    for (const PickListNode& t : LoadIndexList(index, n.Value).Nodes) targets.insert(t.Id);
  }
  return entries;
}

// A tree that must hold what the records say it holds.
struct ExpectedTree {
  std::string Name;
  int32_t Holder = 0;
  // When set, a key with a subtree is a fault even if its targets are the right ones.
  bool Unique = false;
  Entries Expected;
};

// Expected starts empty, so a tree to which no record adds a key must itself be empty.
ExpectedTree Expect(const std::string& name, int32_t holder, bool unique) { return {name, holder, unique, {}}; }

// A fixed tree of KVROP.NDX.
ExpectedTree Expect(int32_t tree, bool unique) { return Expect("tree " + std::to_string(tree), tree, unique); }

// One set of marks per file, kept for the whole walk. Boxes takes both window chains and the boxes
// of structure modules, so an overlap between the two shows up.
struct StoreMarks {
  RecordMarks Nodes, Blocks, Items, Boxes, Houses, Conservatories, Bays;
};

std::string CheckTree(platform::DosFile& index, const ExpectedTree& t) {
  bool several = false;
  const Entries actual = EntriesOf(index, t.Holder, several);
  if (t.Unique && several) return t.Name + " holds a key of several targets";
  // The loop below only finds the key to name. If every expected key is there with its targets and
  // the maps still differ, the tree must hold extra keys.
  if (actual == t.Expected) return "";
  for (const auto& [key, targets] : t.Expected) {
    auto found = actual.find(key);
    if (found == actual.end()) return t.Name + " lacks the key \"" + key + "\"";
    if (found->second != targets) return t.Name + " has other targets under \"" + key + "\"";
  }
  return t.Name + " holds more keys than its records give";
}

// The item's design marked in the file of its kind.
std::string CheckItemDesign(const OrderItem& item, StoreMarks& m) {
  // Stays null for a window, which has no design record: its DesignStart points straight at its
  // first box.
  RecordMarks* design = item.ItemKind == ItemHouse          ? &m.Houses
                        : item.ItemKind == ItemConservatory ? &m.Conservatories
                        : item.ItemKind == ItemBay          ? &m.Bays
                                                            : nullptr;
  if (item.ItemKind != ItemWindow && !design) return "";
  if (item.DesignStart == 0) return "an item without a design";
  if (!design) {
    BoundedWalk walk;
    const std::vector<int32_t> chain = FollowRecordChain(*m.Boxes.File, item.DesignStart, BoxRecordSize, walk);
    if (walk.Fault) return "a window's boxes leave KVROP.BOX at record " + std::to_string(walk.FaultAt);
    return MarkRecords(m.Boxes, chain);
  }
  // A structure's chain yields records of two files, each marked in its own: record 12 of
  // KVROP.HSE and record 12 of KVROP.BOX do not clash.
  DesignChainRecords found;
  if (std::string fault = CheckDesignChain(*design->File, *m.Boxes.File, item.DesignStart, found); !fault.empty())
    return "the design at " + design->Name + " record " + std::to_string(item.DesignStart) + ": " + fault;
  if (std::string fault = MarkRecords(*design, found.Records); !fault.empty()) return fault;
  return MarkRecords(m.Boxes, found.BoxRecords);
}

std::string CheckItems(const OrderRecord& order, StoreMarks& m, int32_t& count) {
  BoundedWalk walk;
  const std::vector<int32_t> chain = FollowRecordChain(*m.Items.File, order.FirstItem, OrderItemSize, walk);
  if (walk.Fault) return "its items leave KVROP.LNK at record " + std::to_string(walk.FaultAt);
  // The whole chain is marked before any item is read, so an item shared by two orders is reported
  // before its design is looked at.
  if (std::string fault = MarkRecords(m.Items, chain); !fault.empty()) return fault;
  for (int32_t r : chain) {
    std::array<uint8_t, OrderItemSize> bytes{};
    ReadRec(*m.Items.File, r, bytes.data(), OrderItemSize);
    if (std::string fault = CheckItemDesign(GetOrderItem(bytes.data()), m); !fault.empty())
      return "item at record " + std::to_string(r) + ": " + fault;
    // Runs on across orders, since Walk passes the same counter for each one.
    ++count;
  }
  return "";
}

// Headers and orders share the marks of KVROP.DAT, so an order's chain that runs into a header's
// is caught. Only the first block is handed back in head, and only after the whole chain has
// passed.
std::string ReadChainHead(StoreMarks& m, int32_t rec, bool order, StoreBlock& head) {
  std::vector<int32_t> records;
  if (std::string fault = CheckJobChain(*m.Blocks.File, rec, order, records); !fault.empty()) return fault;
  if (std::string fault = MarkRecords(m.Blocks, records); !fault.empty()) return fault;
  ReadRec(*m.Blocks.File, rec, head.data(), StoreBlockSize);
  return "";
}

std::string TreeName(int32_t tree) { return "tree " + std::to_string(tree); }

std::string Walk(JobStoreCheck& check) {
  OrderFilesState& f = OrderFiles;
  // The fixed trees' numbers are also the record numbers of their root holders, so a shorter index
  // has nothing to start from.
  if (RecordCount(f.Index, IndexNodeSize) < UninvoicedTree) return "KVROP.NDX lacks its root holders";
  StoreMarks m{MarksOf(f.Index, "KVROP.NDX", IndexNodeSize, UninvoicedTree),
               MarksOf(f.Data, "KVROP.DAT", StoreBlockSize, SpaceRecord),
               MarksOf(f.Items, "KVROP.LNK", OrderItemSize, SpaceRecord),
               MarksOf(f.Boxes, "KVROP.BOX", BoxRecordSize, SpaceRecord),
               MarksOf(f.Houses, "KVROP.HSE", DesignRecordSize, SpaceRecord),
               MarksOf(f.Conservatories, "KVROP.CON", DesignRecordSize, SpaceRecord),
               MarksOf(f.Bays, "KVROP.BAY", DesignRecordSize, SpaceRecord)};
  // The fixed trees are checked before EntriesOf lists any of them.
  for (int32_t tree = SurnameTree; tree <= UninvoicedTree; ++tree)
    if (std::string fault = CheckIndexTree(f.Index, tree, m.Nodes.Reached); !fault.empty())
      return TreeName(tree) + ": " + fault;

  // The headers, from tree 3, with their job trees.
  bool several = false;
  std::map<int32_t, JobHeader> headers;
  // Keyed by the header's record number, which is what an order's HeaderRecord names. The four
  // places are order, quote, invoice and reference tree; the order loop relies on these positions.
  std::map<int32_t, std::array<ExpectedTree, 4>> jobTrees;
  std::array<ExpectedTree, 3> nameTrees = {Expect(SurnameTree, false), Expect(FirstNameTree, false),
                                           Expect(CompanyTree, false)};
  // Tree 3 serves here as the list of headers. A header under a wrong surname key comes out later,
  // when the tree is compared with the keys made from the headers.
  for (const auto& [key, targets] : EntriesOf(f.Index, SurnameTree, several)) {
    for (int32_t rec : targets) {
      const std::string name = "The customer at record " + std::to_string(rec) + ": ";
      StoreBlock head{};
      if (std::string fault = ReadChainHead(m, rec, false, head); !fault.empty()) return name + fault;
      const JobHeader h = GetJobHeader(head.data());
      headers[rec] = h;
      nameTrees[0].Expected[MakeNameKey(h.Surname)].insert(rec);
      nameTrees[1].Expected[MakeNameKey(h.FirstName)].insert(rec);
      nameTrees[2].Expected[MakeNameKey(h.Company)].insert(rec);
      const std::array<int32_t, 4> holders = {h.OrderTree, h.QuoteTree, h.InvoiceTree, h.ReferenceTree};
      const char* names[] = {"order tree", "quote tree", "invoice tree", "reference tree"};
      for (std::size_t i = 0; i < holders.size(); ++i) {
        // A job's holder is marked before its tree is checked, so two jobs that name the same
        // holder are reported here.
        if (std::string fault = MarkRecords(m.Nodes, {holders[i]}); !fault.empty())
          return name + "its " + names[i] + ": " + fault;
        if (std::string fault = CheckIndexTree(f.Index, holders[i], m.Nodes.Reached); !fault.empty())
          return name + "its " + names[i] + ": " + fault;
        // Only the reference tree, at 3, may have several orders under one key.
        jobTrees[rec][i] = Expect(name + "its " + names[i], holders[i], i != 3);
      }
    }
  }
  for (const ExpectedTree& t : nameTrees)
    if (std::string fault = CheckTree(f.Index, t); !fault.empty()) return fault;

  // The orders, from tree 6, with their items.
  std::array<ExpectedTree, 4> orderTrees = {Expect(OrderNoTree, true), Expect(InvoiceNoTree, true),
                                            Expect(ClientRefTree, false), Expect(UninvoicedTree, true)};
  std::map<int32_t, OrderRecord> orders;
  // Tree 6 is the source of the orders and is not passed to CheckTree, so its uniqueness is tested
  // here and its keys in the loop.
  const Entries quotes = EntriesOf(f.Index, QuoteNoTree, several);
  if (several) return TreeName(QuoteNoTree) + " holds a key of several targets";
  for (const auto& [key, targets] : quotes) {
    for (int32_t rec : targets) {
      std::string name = "The order at record " + std::to_string(rec) + ": ";
      StoreBlock head{};
      if (std::string fault = ReadChainHead(m, rec, true, head); !fault.empty()) return name + fault;
      const OrderRecord o = GetOrderRecord(head.data());
      name = "The quote " + o.QuoteNo.str() + " at record " + std::to_string(rec) + ": ";
      orders[rec] = o;
      if (o.QuoteNo.str() != key) return name + "tree 6 keys it \"" + key + "\"";
      auto job = jobTrees.find(o.HeaderRecord);
      if (job == jobTrees.end()) return name + "its job header " + std::to_string(o.HeaderRecord) + " is no customer";
      std::array<ExpectedTree, 4>& own = job->second;
      const std::string reference = MakeNameKey(o.ClientRef);
      own[1].Expected[o.QuoteNo].insert(rec);
      own[3].Expected[reference].insert(rec);
      orderTrees[2].Expected[reference].insert(rec);
      if (!o.OrderNo.empty()) {
        own[0].Expected[o.OrderNo].insert(rec);
        orderTrees[0].Expected[o.OrderNo].insert(rec);
        // An order numbered 1001 without an invoice number is expected in trees 7 and 12; with one
        // it is expected in 7 and 8.
        if (o.InvoiceNo.empty()) orderTrees[3].Expected[o.OrderNo].insert(rec);
      }
      if (!o.InvoiceNo.empty()) {
        own[2].Expected[o.InvoiceNo].insert(rec);
        orderTrees[1].Expected[o.InvoiceNo].insert(rec);
      }
      if (std::string fault = CheckItems(o, m, check.Items); !fault.empty()) return name + fault;
    }
  }
  for (const ExpectedTree& t : orderTrees)
    if (std::string fault = CheckTree(f.Index, t); !fault.empty()) return fault;
  // Waits until all orders are read. A job without orders must have four empty trees.
  for (const auto& [rec, trees] : jobTrees)
    for (const ExpectedTree& t : trees)
      if (std::string fault = CheckTree(f.Index, t); !fault.empty()) return fault;
  for (const auto& [key, targets] : EntriesOf(f.Index, BatchNoTree, several))
    for (int32_t rec : targets)
      if (!orders.count(rec)) return TreeName(BatchNoTree) + ": batch " + key + " holds a record that is no order";
  const Entries unbatched = EntriesOf(f.Index, UnbatchedTree, several);
  if (several) return TreeName(UnbatchedTree) + " holds a key of several targets";
  // The count test must come first: indexing orders with an unknown record would insert an empty
  // order and raise the total. An order missing from this tree is no fault.
  for (const auto& [key, targets] : unbatched)
    for (int32_t rec : targets)
      if (!orders.count(rec) || orders[rec].OrderNo.str() != key)
        return TreeName(UnbatchedTree) + ": \"" + key + "\" is not the order at record " + std::to_string(rec);

  check.Headers = static_cast<int32_t>(headers.size());
  check.Orders = static_cast<int32_t>(orders.size());
  // A free record that a tree or chain has already reached is a fault. Unreached records only add
  // to Lost: 2 nodes and 3 boxes make 5.
  for (RecordMarks* marks : {&m.Nodes, &m.Blocks, &m.Items, &m.Boxes, &m.Houses, &m.Conservatories, &m.Bays}) {
    if (std::string fault = MarkFreeList(*marks); !fault.empty()) return fault;
    check.Lost += CountUnreached(*marks);
  }
  return "";
}

}  // namespace

// Lists the tree without the soundness check that Walk makes first.
std::map<std::string, std::set<int32_t>> IndexTreeEntries(platform::DosFile& index, int32_t holder) {
  bool several = false;
  return EntriesOf(index, holder, several);
}

JobStoreCheck CheckJobStore() {
  JobStoreCheck check;
  // Holds the group lock until the function returns, so the caller must not have the store open
  // already.
  OrderFilesOpen open;
  check.Fault = Walk(check);
  return check;
}

}  // namespace kelvor
