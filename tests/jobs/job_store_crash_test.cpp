// The job store killed at random moments: a child process saves its four
// conservatory items' designs (a new chain, the item pointed at it, the
// old chain freed, in one change), adds quotes to its customer and renames
// the customer, and is sent SIGKILL a few hundred times. After each kill
// the store is opened again (its journal rolled back): it passes its walk
// with nothing lost, every item holds the design saved last, field for
// field, the quotes and the customer's name are those written, the change
// cut short wholly there or wholly absent.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "model/design_chains.h"
#include "tests/jobs/job_store_support.h"
#include "tests/model/design_fixtures.h"
#include "tests/support/write_cuts.h"

namespace kelvor {
namespace {

constexpr int Items = 4;

// Step I: mostly item I % 4's design saved as variant I; now and then a
// new quote numbered I, or the customer renamed after I.
enum class StepKind { Design, Quote, Rename };
struct JobStep {
  StepKind Kind;
  int Item;
  int Variant;
};

JobStep JobStepOf(int64_t i) {
  std::mt19937 random(static_cast<uint32_t>(i * 7727 + 11));
  const unsigned pick = random() % 10;
  const StepKind kind = pick < 7 ? StepKind::Design : pick < 9 ? StepKind::Quote : StepKind::Rename;
  return {kind, static_cast<int>(random() % Items), static_cast<int>(i)};
}

std::string QuoteNumber(int variant) { return std::to_string(100000 + variant); }
std::string Surname(int variant) { return "CUSTOMER" + std::to_string(variant); }

// What the store holds as the steps left it.
struct JobModel {
  std::vector<int> Designs;  // the variant of each item's design
  std::set<std::string> Quotes;
  std::string Surname;
};

void Apply(JobModel& model, const JobStep& s) {
  switch (s.Kind) {
    case StepKind::Design: model.Designs[static_cast<std::size_t>(s.Item)] = s.Variant; break;
    case StepKind::Quote: model.Quotes.insert(QuoteNumber(s.Variant)); break;
    case StepKind::Rename: model.Surname = Surname(s.Variant); break;
  }
}

// The store open, the working copy its one customer and first quote: the
// records of that quote's items.
std::vector<int32_t> StoredItems(int32_t header, int32_t order) {
  EXPECT_TRUE(ReadJobHeader(OrderFiles.Data, header)) << JobStore.Fault;
  EXPECT_TRUE(ReadOrder(OrderFiles.Data, order)) << JobStore.Fault;
  std::vector<int32_t> records;
  EXPECT_TRUE(OrderItemRecords(OrderFiles.Items, records)) << JobStore.Fault;
  return records;
}

void RunJobStep(int32_t header, int32_t order, const JobStep& s) {
  OrderFilesOpen open;
  const std::vector<int32_t> items = StoredItems(header, order);
  switch (s.Kind) {
    case StepKind::Design: {
      const int32_t rec = items[static_cast<std::size_t>(s.Item)];
      ReadOrderItem(OrderFiles.Items, rec);
      test::BuildDesign(test::SizeOfVariant(s.Variant), s.Variant);
      WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, JobStore.Item.DesignStart,
                          "ITEM" + std::to_string(s.Item));
      WriteOrderItem(OrderFiles.Items, rec);
      break;
    }
    case StepKind::Quote: {
      JobStore.Order = OrderRecord{};
      JobStore.Order.QuoteNo = QuoteNumber(s.Variant);
      JobStore.Order.ClientRef = "REF" + std::to_string(s.Variant);
      JobStore.Order.QuoteMode = 1;
      int32_t rec = 0;
      WriteOrder(OrderFiles.Index, OrderFiles.Data, rec);
      break;
    }
    case StepKind::Rename: {
      JobStore.Header.Surname = Surname(s.Variant);
      int32_t rec = header;
      WriteJobHeader(OrderFiles.Index, OrderFiles.Data, rec);
      break;
    }
  }
}

class JobStoreCrashTest : public test::JobStoreTest {
 protected:
  int32_t Header = 0;
  int32_t Order = 0;
  JobModel Model;

  // A customer with a quote of four conservatories, each with its design.
  void SetUp() override {
    test::StartModelUnits(Dir);
    test::JobStoreTest::SetUp();
    InitStructureTable();
    Header = NewCustomer("HOLLOWAY", "MARGARET", "");
    Order = NewQuote("000042", "SUNROOMS");
    OrderFilesOpen open;
    for (int i = 0; i < Items; ++i) {
      test::BuildDesign(test::SizeOfVariant(i), i);
      JobStore.Item = OrderItem{};
      JobStore.Item.Quantity = 1;
      ASSERT_TRUE(WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, JobStore.Item.DesignStart,
                                      "ITEM" + std::to_string(i)));
      ASSERT_TRUE(AddOrderItem(OrderFiles.Items)) << JobStore.Fault;
      ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
      Model.Designs.push_back(i);
    }
    Model.Quotes = {"000042"};
    Model.Surname = "HOLLOWAY";
  }
  void TearDown() override {
    test::JobStoreTest::TearDown();
    InitStructureTable();
  }

  // The store passes its walk and holds what the model says.
  void ExpectStore() {
    ExpectSound();
    std::set<std::string> quotes;
    for (const auto& [key, targets] : Tree(QuoteNoTree)) quotes.insert(key);
    EXPECT_EQ(quotes, Model.Quotes);
    EXPECT_EQ(Tree(SurnameTree), (std::map<std::string, std::set<int32_t>>{{MakeNameKey(Model.Surname), {Header}}}));
    OrderFilesOpen open;
    const std::vector<int32_t> items = StoredItems(Header, Order);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(Items));
    EXPECT_EQ(JobStore.Header.Surname.str(), Model.Surname);
    for (int i = 0; i < Items; ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, items[static_cast<std::size_t>(i)]));
      ASSERT_TRUE(ReadStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, JobStore.Item.DesignStart))
          << DesignChains.Fault;
      const int variant = Model.Designs[static_cast<std::size_t>(i)];
      test::BuildDesign(StructureTable.Slots[1], test::SizeOfVariant(variant), variant);
      test::ExpectSameStoredDesign(CurrentStructure(), StructureTable.Slots[1]);
    }
  }

  // Whether the step's change is in the store.
  bool Done(const JobStep& s) {
    switch (s.Kind) {
      case StepKind::Design: {
        OrderFilesOpen open;
        const std::vector<int32_t> items = StoredItems(Header, Order);
        return ReadOrderItem(OrderFiles.Items, items[static_cast<std::size_t>(s.Item)]) &&
               ReadStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, JobStore.Item.DesignStart) &&
               CurrentStructure().ShapeNumber == 2 + s.Variant;
      }
      case StepKind::Quote: return Tree(QuoteNoTree).count(QuoteNumber(s.Variant)) != 0;
      case StepKind::Rename: return Tree(SurnameTree).count(MakeNameKey(Surname(s.Variant))) != 0;
    }
    return false;
  }
};

TEST_F(JobStoreCrashTest, AStoreKilledAtRandomInItsChangesKeepsEveryItemQuoteAndNameWhole) {
  ExpectStore();
  const int32_t header = Header, order = Order;
  const test::KillRun run = test::KillAtRandom(
      2812, 4000, [&](int64_t i) { RunJobStep(header, order, JobStepOf(i)); },
      [&](int64_t first, int64_t cut) {
        for (int64_t i = first; i < cut; ++i) Apply(Model, JobStepOf(i));
        OrderFilesInit();
        if (Done(JobStepOf(cut))) Apply(Model, JobStepOf(cut));
        ExpectStore();
        return !HasFailure();
      });
  EXPECT_GE(run.Kills, 50);
  EXPECT_GT(run.Steps, run.Kills);
  const std::string log = File("ERROR.LOG");
  EXPECT_NE(log.find(std::string(OrderJournalFileName) + ": an interrupted change was rolled back"), std::string::npos);
}

}  // namespace
}  // namespace kelvor
