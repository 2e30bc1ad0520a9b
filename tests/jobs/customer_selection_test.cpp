// Customer and job selection on the demo installation: the name search and
// its keys, the choice of search, numbers typed short, the customer's record
// lock against a second station, and the whole road from the search to a
// new customer's first quote driven by a scripted operator.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "jobs/customer_selection.h"
#include "jobs/job_life.h"
#include "jobs/job_store_check.h"
#include "jobs/order_items.h"
#include "platform/clock.h"
#include "shell/users.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/support/scripted_input.h"
#include "tests/support/station_process.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF2 = 60, ScanF10 = 68;

// A second station's customer locks: "lock N" and "unlock N".
std::string RunCustomerLockCommand(const std::string& line) {
  const uint32_t rec = static_cast<uint32_t>(TextToLong(line.substr(line.find(' ') + 1)));
  if (line.rfind("lock", 0) == 0) {
    bool failed = false;
    TryLockRecord(1, rec, failed);
    return failed ? "held elsewhere" : "got";
  }
  if (line.rfind("hold", 0) == 0) {
    WaitLockResource(static_cast<int>(rec));
    return "held";
  }
  if (line.rfind("free", 0) == 0) {
    UnlockResource(static_cast<int>(rec));
    return "ok";
  }
  if (line.rfind("probe", 0) == 0) {
    bool failed = false;
    TryLockRecord(1, rec, failed);
    if (!failed) UnlockRecord(1, rec);
    return failed ? "held" : "free";
  }
  if (line.rfind("activity", 0) == 0) return std::to_string(CountActivity(static_cast<int>(rec)));
  UnlockRecord(1, rec);
  return "ok";
}

class CustomerSelectionTest : public test::DemoJobTest {
 protected:
  void SetUp() override {
    DemoJobTest::SetUp();
    ASSERT_TRUE(platform::SetFixedClock("27:12:2026 10:30"));
    InitCustomerSelection();
    InitOrderDefaults();
    InitOrderItems();
    Users.Level = 0;
    test::WriteCounter(Top / "KVRQUOTE.NUM", 0);
    test::WriteCounter(Top / "KVRORDER.NUM", 0);
  }
  void TearDown() override {
    ReleaseCustomer();
    CloseMultiUserFile();
    platform::SetFixedClock("");
    DemoJobTest::TearDown();
  }

  static int32_t StoreCustomer(const std::string& surname, const std::string& first, const std::string& company) {
    JobStoreInit();
    JobStore.Header.Surname = surname;
    JobStore.Header.FirstName = first;
    JobStore.Header.Company = company;
    OrderFilesOpen open;
    EXPECT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
    return JobStore.CurrentHeaderRec;
  }

  static std::vector<std::pair<std::string, int32_t>> Found(const std::string& surname, const std::string& first,
                                                            const std::string& company) {
    CustomerSelection.Surname = surname;
    CustomerSelection.FirstName = first;
    CustomerSelection.Company = company;
    PickList list;
    NameSearch(list);
    std::vector<std::pair<std::string, int32_t>> found;
    for (const PickListNode& node : list.Nodes) found.emplace_back(node.Text.value_or(""), node.Id);
    FreeListNodes(list);
    return found;
  }
};

TEST_F(CustomerSelectionTest, TheNameSearchListsTheCustomersFoundUnderEveryNameGiven) {
  const int32_t john = StoreCustomer("PRENTICE", "JOHN", "ACME WINDOWS");
  const int32_t mary = StoreCustomer("PRENTICE", "MARY", "");
  // Differs from PRENTICE in its vowels only, and so shares its key.
  const int32_t ann = StoreCustomer("PRINTACE", "ANN", "ACME WINDOWS");
  StoreCustomer("HOLLOWAY", "PETER", "ACME WINDOWS");
  using Found = std::vector<std::pair<std::string, int32_t>>;
  // Sorted by surname, first name and company. The first 59 characters
  // (surname and first name in 30 columns each) squeezed to "PRENTICE JOHN "
  // and padded to one past the longest name, PRENTICE JOHN's 13: 14; then
  // the text from character 60, the first name's last blank and the
  // company in 30 columns.
  EXPECT_EQ(this->Found("PRENTICE", "", ""),
            (Found{{"PRENTICE JOHN  ACME WINDOWS                  ", john},
                   {"PRENTICE MARY                                ", mary},
                   {"PRINTACE ANN   ACME WINDOWS                  ", ann}}));
  EXPECT_EQ(this->Found("PRENTICE", "", "ACME WINDOWS"),
            (Found{{"PRENTICE JOHN  ACME WINDOWS                  ", john},
                   {"PRINTACE ANN   ACME WINDOWS                  ", ann}}));
  EXPECT_EQ(this->Found("PRENTICE", "MARY", ""), (Found{{"PRENTICE MARY                                ", mary}}));
  // A filled name that is not found empties the result.
  EXPECT_TRUE(this->Found("PRENTICE", "", "BUILDERS").empty());
  EXPECT_TRUE(this->Found("NOBODY", "", "").empty());
}

TEST_F(CustomerSelectionTest, TheSearchIsByTheFirstFilledOfReferenceInvoiceOrderAndQuoteElseByName) {
  struct Case {
    const char *Surname, *Quote, *Order, *Invoice, *Reference;
    SearchKind Kind;
    const char* Value;
  };
  for (const Case& c : std::vector<Case>{{"PRENTICE", "", "", "", "", SearchNames, ""},
                                          {"", "", "", "", "", SearchNone, ""},
                                          {"PRENTICE", "17", "", "", "", SearchQuoteNo, "17"},
                                          {"", "17", "42", "", "", SearchOrderNo, "42"},
                                          {"", "", "42", "9", "", SearchInvoiceNo, "9"},
                                          {"", "", "42", "", "PORCH", SearchReference, "PORCH"}}) {
    CustomerSelection.Surname = c.Surname;
    CustomerSelection.QuoteNo = c.Quote;
    CustomerSelection.OrderNo = c.Order;
    CustomerSelection.InvoiceNo = c.Invoice;
    CustomerSelection.ClientRef = c.Reference;
    ChooseSearch();
    EXPECT_EQ(CustomerSelection.Kind, c.Kind) << c.Value;
    EXPECT_EQ(CustomerSelection.Value.str(), c.Value);
  }
}

TEST_F(CustomerSelectionTest, AnOrderNumberTypedShortFindsItsSixDigitNumber) {
  StoreCustomer("PRENTICE", "JOHN", "");
  JobStore.Order.QuoteNo = "000017";
  JobStore.Order.OrderNo = "000042";

  {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }
  const int32_t rec = JobStore.CurrentOrderRec;
  JobStore.CurrentOrderRec = 0;
  CustomerSelection.Kind = SearchOrderNo;
  CustomerSelection.Value = "42";
  NumberSearch();
  EXPECT_EQ(JobStore.CurrentOrderRec, rec);
  // A number not stored: message box 78, nothing found.
  JobStore.CurrentOrderRec = 0;
  CustomerSelection.Value = "43";
  test::StartScript();
  test::TypeKeys("\n");
  NumberSearch();
  EXPECT_EQ(JobStore.CurrentOrderRec, 0);
  EXPECT_TRUE(test::Script.empty());
}

TEST_F(CustomerSelectionTest, ACustomerHeldByAnotherStationIsRefusedUntilItIsGivenBack) {
  const int32_t rec = StoreCustomer("PRENTICE", "JOHN", "");
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  test::StationProcess other(Top.Path.string(), RunCustomerLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  OpenMultiUserFile();
  ASSERT_EQ(other.Ask("lock " + std::to_string(rec)), "got");
  test::StartScript();
  test::TypeKeys("\n");  // message box 240
  EXPECT_FALSE(TakeCustomer(rec));
  EXPECT_TRUE(test::Script.empty());
  ASSERT_EQ(other.Ask("unlock " + std::to_string(rec)), "ok");
  EXPECT_TRUE(TakeCustomer(rec));
  // Now this station holds it.
  EXPECT_EQ(other.Ask("lock " + std::to_string(rec)), "held elsewhere");
  ReleaseCustomer();
  EXPECT_EQ(other.Ask("lock " + std::to_string(rec)), "got");
}

TEST_F(CustomerSelectionTest, ANewCustomerFoundByNoSearchGetsItsFirstQuoteAndIsLockedMeanwhile) {
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  test::StationProcess other(Top.Path.string(), RunCustomerLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  OpenMultiUserFile();
  test::StartScript();
  // The search for PRENTICE finds nobody: the new-customer entry.
  test::TypeKeys("PRENTICE");
  test::Script.push_back(test::Key(ScanF10));
  test::TypeKeys("\n");
  // The customer screen: the first address line, then F2 for a new quote,
  // left with F10; the totals box closed.
  test::TypeKeys("vvvv12 HIGH STREET");
  test::Script.push_back(test::Key(ScanF2));
  test::Script.push_back(test::Key(ScanF10));
  test::TypeKeys("\n");
  // Back on the customer screen, then the last name search's list, the
  // search screen: each left with Esc.
  test::TypeKeys("\x1b\x1b\x1b");
  CustomerAndJobRecords();
  EXPECT_TRUE(test::Script.empty());
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Headers, 1);
  EXPECT_EQ(check.Orders, 1);
  OrderFilesOpen open;
  const auto surnames = IndexTreeEntries(OrderFiles.Index, SurnameTree);
  ASSERT_EQ(surnames.count(MakeNameKey("PRENTICE")), 1u);
  const int32_t rec = *surnames.at(MakeNameKey("PRENTICE")).begin();
  ASSERT_TRUE(ReadJobHeader(OrderFiles.Data, rec));
  EXPECT_EQ(JobStore.Header.Address[0].str(), "12 HIGH STREET");
  EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, QuoteNoTree).count("000001"), 1u);
  EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, JobStore.Header.QuoteTree).count("000001"), 1u);
  // Given back when the entry ended, and the activity left.
  EXPECT_EQ(other.Ask("lock " + std::to_string(rec)), "got");
  EXPECT_EQ(CountActivity(1), 0);
}

TEST_F(CustomerSelectionTest, WhileTheBatchScreenRunsElsewhereTheEntryWaitsHoldingNothing) {
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  test::StationProcess other(Top.Path.string(), RunCustomerLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  OpenMultiUserFile();
  ASSERT_EQ(other.Ask("hold 6"), "held");
  // Esc at the wait's box gives up.
  test::StartScript();
  test::TypeKeys("\x1b");
  CustomerAndJobRecords();
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(CountActivity(1), 0);
  EXPECT_EQ(other.Ask("activity 1"), "0");
  // Once the batch screen is left, the entry runs: the search screen left
  // with Esc.
  ASSERT_EQ(other.Ask("free 6"), "ok");
  test::TypeKeys("\x1b");
  CustomerAndJobRecords();
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(other.Ask("activity 1"), "0");
}

TEST_F(CustomerSelectionTest, ANewCustomerLeftWithEscIsStoredAndWithF9ConfirmedIsNot) {
  constexpr uint8_t ScanF9 = 67;
  CustomerSelection.Surname = "PRENTICE";
  JobStoreInit();
  test::StartScript();
  test::Script.push_back(test::Key(ScanF9));
  test::TypeKeys("\n");
  bool orderChosen = true;
  EXPECT_EQ(CustomerDetailsScreen(true, orderChosen), CmdF1 + 8);
  EXPECT_FALSE(orderChosen);
  EXPECT_EQ(CheckJobStore().Headers, 0);
  JobStoreInit();
  test::TypeKeys("\x1b");
  EXPECT_EQ(CustomerDetailsScreen(true, orderChosen), CmdEscape);
  EXPECT_EQ(CheckJobStore().Headers, 1);
  EXPECT_EQ(JobStore.Header.Surname.str(), "PRENTICE");
  EXPECT_EQ(CustomerSelection.LockedHeader, JobStore.CurrentHeaderRec);
}

TEST_F(CustomerSelectionTest, TheCustomersListsOfferItsOrdersAndSayWhenThereAreNone) {
  constexpr uint8_t ScanF4 = 62, ScanF8 = 66;
  StoreCustomer("PRENTICE", "JOHN", "");
  std::vector<int32_t> quotes;
  for (const char* number : {"000003", "000010"}) {
    JobStore.Order = OrderRecord{};
    JobStore.Order.QuoteNo = number;
    JobStore.Order.QuoteMode = 1;
    JobStore.CurrentOrderRec = 0;
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
    quotes.push_back(JobStore.CurrentOrderRec);
  }
  test::StartScript();
  // The quotes in number order: the second one taken.
  test::TypeKeys("v\n");
  SelectJobOrder(ScanF4 - 57);
  EXPECT_EQ(JobStore.CurrentOrderRec, quotes[1]);
  EXPECT_EQ(Keyboard.CommandCode, ScanF4 - 57);
  // No orders: message box 82.
  test::TypeKeys("\n");
  SelectJobOrder(ScanF8 - 57);
  EXPECT_EQ(JobStore.CurrentOrderRec, 0);
  EXPECT_TRUE(test::Script.empty());
}

// What the second station finds of a customer's lock each time the
// operator is waited for.
test::StationProcess* Prober = nullptr;
int32_t ProbedCustomer = 0;
std::vector<std::string> Probes;
void ProbeAndStep() {
  Probes.push_back(Prober->Ask("probe " + std::to_string(ProbedCustomer)));
  test::TakeScriptStep();
}

TEST_F(CustomerSelectionTest, ACustomerTakenAgainFromTheLastSearchIsLockedWhileItIsCurrent) {
  StoreCustomer("PRENTICE", "ANN", "");
  const int32_t john = StoreCustomer("PRENTICE", "JOHN", "");
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  test::StationProcess other(Top.Path.string(), RunCustomerLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  OpenMultiUserFile();
  Prober = &other;
  ProbedCustomer = john;
  Probes.clear();
  test::StartScript();
  platform::InputExhaustedHook = ProbeAndStep;
  // ANN from the search, her screen left with Esc; JOHN from the list of
  // the last search, his screen left with Esc; the list and the search
  // screen left.
  test::TypeKeys("PRENTICE");
  test::Script.push_back(test::Key(ScanF10));
  test::TypeKeys("\n\x1b");
  test::TypeKeys("v\n");
  test::Script.push_back(test::MouseAt(0, 0, false));  // a step while JOHN's screen waits
  test::TypeKeys("\x1b\x1b\x1b");
  CustomerAndJobRecords();
  platform::InputExhaustedHook = test::TakeScriptStep;
  EXPECT_TRUE(test::Script.empty());
  // Free before he was taken, held while his screen was up, free at the end.
  ASSERT_GE(Probes.size(), 3u);
  EXPECT_EQ(Probes.front(), "free");
  EXPECT_NE(std::find(Probes.begin(), Probes.end(), "held"), Probes.end());
  EXPECT_EQ(other.Ask("probe " + std::to_string(john)), "free");
}

}  // namespace
}  // namespace kelvor
