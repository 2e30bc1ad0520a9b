// The index trees of the job store: which entries a header's and an
// order's writes enter and move, checked on the trees read back, and a
// randomised run of writes against a model of every tree.
#include <gtest/gtest.h>

#include <random>

#include "foundation/text_convert.h"
#include "tests/jobs/job_store_support.h"

namespace kelvor {
namespace {

using Entries = std::map<std::string, std::set<int32_t>>;

class JobTreesTest : public test::JobStoreTest {
 protected:
  static bool WriteWorkingHeader() {
    OrderFilesOpen open;
    return WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec);
  }
  static bool ReadStoredHeader(int32_t rec) {
    OrderFilesOpen open;
    return ReadJobHeader(OrderFiles.Data, rec);
  }
  // The working quote becomes an order with Number, as the job header
  // screen turns it: written, then its number entered.
  static void MakeOrder(const std::string& number) {
    JobStore.Order.OrderNo = number;
    JobStore.Order.QuoteMode = 0;
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
    InsertOrderNo(OrderFiles.Index);
  }
};

TEST_F(JobTreesTest, ANewCustomerEntersItsNamesAndGetsFourEmptyJobTrees) {
  const int32_t rec = NewCustomer("Holloway", "Margaret", "Holloway Farms");
  EXPECT_EQ(Tree(SurnameTree), (Entries{{MakeNameKey("Holloway"), {rec}}}));
  EXPECT_EQ(Tree(FirstNameTree), (Entries{{MakeNameKey("Margaret"), {rec}}}));
  EXPECT_EQ(Tree(CompanyTree), (Entries{{MakeNameKey("Holloway Farms"), {rec}}}));
  const JobHeader& h = JobStore.Header;
  const std::set<int32_t> holders = {h.OrderTree, h.QuoteTree, h.InvoiceTree, h.ReferenceTree};
  EXPECT_EQ(holders.size(), 4u);
  for (int32_t holder : holders) {
    EXPECT_GT(holder, UninvoicedTree);
    EXPECT_EQ(Tree(holder), Entries{});
  }
  // They are stored with the header.
  ASSERT_TRUE(ReadStoredHeader(rec));
  EXPECT_EQ((std::set<int32_t>{h.OrderTree, h.QuoteTree, h.InvoiceTree, h.ReferenceTree}), holders);
  ExpectSound();
}

TEST_F(JobTreesTest, OnlyTheNamesThatChangeMoveTheirEntries) {
  const int32_t rec = NewCustomer("HOLLOWAY", "MARGARET", "HOLLOWAY FARMS");
  const int32_t other = NewCustomer("HOLLOWAY", "PETER", "");
  ASSERT_TRUE(ReadStoredHeader(rec));

  // Unchanged names: the index file is not written at all.
  const std::string index = File("KVROP.NDX");
  JobStore.Header.Telephone = "01536 410922";
  ASSERT_TRUE(WriteWorkingHeader());
  EXPECT_EQ(File("KVROP.NDX"), index);

  // A new company moves its entry in tree 5; trees 3 and 4 stay.
  const Entries surnames = Tree(SurnameTree), firstNames = Tree(FirstNameTree);
  JobStore.Header.Company = "BRIGSTOCK ESTATES";
  ASSERT_TRUE(WriteWorkingHeader());
  EXPECT_EQ(Tree(SurnameTree), surnames);
  EXPECT_EQ(Tree(FirstNameTree), firstNames);
  EXPECT_EQ(Tree(CompanyTree), (Entries{{"", {other}}, {MakeNameKey("BRIGSTOCK ESTATES"), {rec}}}));

  // A surname both share: the changed one leaves the shared key, which keeps
  // the other.
  EXPECT_EQ(surnames, (Entries{{MakeNameKey("HOLLOWAY"), {rec, other}}}));
  JobStore.Header.Surname = "HARRIS";
  ASSERT_TRUE(WriteWorkingHeader());
  EXPECT_EQ(Tree(SurnameTree), (Entries{{MakeNameKey("HOLLOWAY"), {other}}, {MakeNameKey("HARRIS"), {rec}}}));
  ExpectSound();
}

TEST_F(JobTreesTest, OrdersAreFoundByTheirNumbersAndReferences) {
  const int32_t customer = NewCustomer("HOLLOWAY", "MARGARET", "");
  const JobHeader h = JobStore.Header;
  const int32_t a = NewQuote("000041", "Rear extension");
  const int32_t b = NewQuote("000042", "Rear extension");
  EXPECT_EQ(JobStore.Order.HeaderRecord, customer);
  const std::string ref = MakeNameKey("Rear extension");
  EXPECT_EQ(Tree(ClientRefTree), (Entries{{ref, {a, b}}}));
  EXPECT_EQ(Tree(h.ReferenceTree), (Entries{{ref, {a, b}}}));
  EXPECT_EQ(Tree(QuoteNoTree), (Entries{{"000041", {a}}, {"000042", {b}}}));
  EXPECT_EQ(Tree(h.QuoteTree), Tree(QuoteNoTree));
  EXPECT_EQ(Tree(OrderNoTree), Entries{});

  // Changing one reference moves only that order.
  ASSERT_TRUE(ReadStoredOrder(a));
  JobStore.Order.ClientRef = "Side porch";
  ASSERT_TRUE(WriteWorkingOrder());
  const Entries refs = {{ref, {b}}, {MakeNameKey("Side porch"), {a}}};
  EXPECT_EQ(Tree(ClientRefTree), refs);
  EXPECT_EQ(Tree(h.ReferenceTree), refs);

  // Quote to order: trees 7, 11, 12 and the job's order tree; the quote
  // stays under its quote number.
  ASSERT_TRUE(ReadStoredOrder(b));
  MakeOrder("000017");
  for (int32_t tree : {OrderNoTree, UnbatchedTree, UninvoicedTree, h.OrderTree})
    EXPECT_EQ(Tree(tree), (Entries{{"000017", {b}}})) << "tree " << tree;
  EXPECT_EQ(Tree(QuoteNoTree).count("000042"), 1u);
  ExpectSound();

  // An order first written with order and invoice numbers (a copy) enters
  // them at once; an empty reference is a key like any other.
  JobStore.Order = OrderRecord{};
  JobStore.Order.QuoteNo = "000043";
  JobStore.Order.OrderNo = "000018";
  JobStore.Order.InvoiceNo = "000009";
  JobStore.CurrentOrderRec = 0;
  ASSERT_TRUE(WriteWorkingOrder());
  const int32_t c = JobStore.CurrentOrderRec;
  EXPECT_EQ(Tree(InvoiceNoTree), (Entries{{"000009", {c}}}));
  EXPECT_EQ(Tree(h.InvoiceTree), (Entries{{"000009", {c}}}));
  EXPECT_EQ(Tree(OrderNoTree), (Entries{{"000017", {b}}, {"000018", {c}}}));
  EXPECT_EQ(Tree(ClientRefTree).at(""), std::set<int32_t>{c});
}

// 500 writes of headers and orders in a random order, each followed in a
// model of every tree; the trees read back match the model, and the store
// passes its walk, every 50 writes.
TEST_F(JobTreesTest, RandomWritesKeepEveryTreeAsTheModelSays) {
  std::mt19937 random(20261227);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<std::string> surnames = {"HOLLOWAY", "BRIGGS", "PATEL", "O'NEILL", "HALLOWAY", ""};
  const std::vector<std::string> names = {"MARGARET", "ALAN", "PRIYA", "SEAN", "Margaret"};
  const std::vector<std::string> refs = {"REAR", "FRONT BAY", "PORCH", "", "Rear"};

  std::map<int32_t, Entries> model;  // holder -> its entries
  auto add = [&](int32_t holder, const std::string& key, int32_t target) { model[holder][key].insert(target); };
  auto remove = [&](int32_t holder, const std::string& key, int32_t target) {
    Entries& e = model[holder];
    e[key].erase(target);
    if (e[key].empty()) e.erase(key);
  };
  for (int32_t tree = SurnameTree; tree <= UninvoicedTree; ++tree) model[tree];

  struct StoredOrder {
    int32_t Rec;
    bool IsOrder;
  };
  std::vector<int32_t> headers;
  std::vector<StoredOrder> orders;
  int quoteNumber = 0, orderNumber = 0;
  for (int step = 1; step <= 500; ++step) {
    const int action = headers.empty() ? 0 : pick(5);
    if (action == 0) {
      const int32_t rec = NewCustomer(surnames[pick(6)], names[pick(5)], surnames[pick(6)]);
      const JobHeader& h = JobStore.Header;
      add(SurnameTree, MakeNameKey(h.Surname), rec);
      add(FirstNameTree, MakeNameKey(h.FirstName), rec);
      add(CompanyTree, MakeNameKey(h.Company), rec);
      for (int32_t holder : {h.OrderTree, h.QuoteTree, h.InvoiceTree, h.ReferenceTree}) model[holder];
      headers.push_back(rec);
    } else if (action == 1) {
      const int32_t rec = headers[static_cast<std::size_t>(pick(static_cast<int>(headers.size())))];
      ASSERT_TRUE(ReadStoredHeader(rec));
      JobHeader& h = JobStore.Header;
      const std::array<int32_t, 3> trees = {SurnameTree, FirstNameTree, CompanyTree};
      std::array<CountedText<30>*, 3> fields = {&h.Surname, &h.FirstName, &h.Company};
      const std::size_t field = static_cast<std::size_t>(pick(3));
      remove(trees[field], MakeNameKey(*fields[field]), rec);
      *fields[field] = field == 1 ? names[pick(5)] : surnames[pick(6)];
      add(trees[field], MakeNameKey(*fields[field]), rec);
      ASSERT_TRUE(WriteWorkingHeader());
    } else if (action == 2) {
      ASSERT_TRUE(ReadStoredHeader(headers[static_cast<std::size_t>(pick(static_cast<int>(headers.size())))]));
      ClearJobExtras();
      ClearJobBlock32();
      ClearJobBlock16();
      const std::string number = SixDigitText(++quoteNumber);
      const int32_t rec = NewQuote(number, refs[pick(5)]);
      add(QuoteNoTree, number, rec);
      add(JobStore.Header.QuoteTree, number, rec);
      add(ClientRefTree, MakeNameKey(JobStore.Order.ClientRef), rec);
      add(JobStore.Header.ReferenceTree, MakeNameKey(JobStore.Order.ClientRef), rec);
      orders.push_back({rec, false});
    } else if (!orders.empty()) {
      StoredOrder& o = orders[static_cast<std::size_t>(pick(static_cast<int>(orders.size())))];
      ASSERT_TRUE(ReadStoredOrder(o.Rec));
      const int32_t reference = JobStore.Header.ReferenceTree;
      if (action == 3 || o.IsOrder) {
        const std::string before = MakeNameKey(JobStore.Order.ClientRef);
        JobStore.Order.ClientRef = refs[pick(5)];
        const std::string after = MakeNameKey(JobStore.Order.ClientRef);
        remove(ClientRefTree, before, o.Rec);
        remove(reference, before, o.Rec);
        add(ClientRefTree, after, o.Rec);
        add(reference, after, o.Rec);
        // The blocks come and go with the writes.
        JobStore.HasExtras = pick(2) == 1;
        OrderDiscounts.HasOrderDiscounts = pick(2) == 1;
        ASSERT_TRUE(WriteWorkingOrder());
      } else {
        const std::string number = SixDigitText(++orderNumber);
        for (int32_t tree : {OrderNoTree, UnbatchedTree, UninvoicedTree, JobStore.Header.OrderTree})
          add(tree, number, o.Rec);
        MakeOrder(number);
        o.IsOrder = true;
      }
    }
    if (step % 50 == 0) {
      SCOPED_TRACE("after write " + std::to_string(step));
      for (const auto& [holder, entries] : model) ASSERT_EQ(Tree(holder), entries) << "tree at " << holder;
      ExpectSound();
    }
  }
  EXPECT_GT(orders.size(), 50u);
  EXPECT_GT(orderNumber, 20);
}

}  // namespace
}  // namespace kelvor
