// The job header screen driven by a scripted operator on the headless
// screen: a new quote left unsaved, a quote made an order once, the form's
// refusals, F3 without anything to print, and the form read back.
#include <gtest/gtest.h>

#include "jobs/job_header_screen.h"
#include "jobs/job_store_check.h"
#include "jobs/job_life.h"
#include "jobs/order_items.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "shell/users.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/support/scripted_input.h"

namespace kelvor {
namespace {

// Each test but the last queues a whole key script, runs JobHeaderScreen until it returns, and
// then compares the working order in JobStore with the number counters, the index trees and the
// stored record. The keys must be queued before the call, since the screen takes its input from
// the script while it runs. The fixture fixes the clock, zeroes both counters and stores a
// customer, so the first quote or order of a test is 000001. The last test calls OfferedReports
// directly and needs no script.
constexpr uint8_t ScanF3 = 61, ScanF5 = 63, ScanF9 = 67;

class JobHeaderScreenTest : public test::DemoJobTest {
 protected:
  void SetUp() override {
    DemoJobTest::SetUp();
    ASSERT_TRUE(platform::SetFixedClock("27:12:2026 10:30"));
    InitOrderDefaults();
    InitOrderItems();
    // TearDown leaves the level as it is, so this keeps the 30 set by one test from reaching the
    // next.
    Users.Level = 0;
    test::WriteCounter(Top / "KVRQUOTE.NUM", 0);
    test::WriteCounter(Top / "KVRORDER.NUM", 0);
    JobStore.Header.Surname = "HOLLOWAY";
    OrderFilesOpen open;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
  }
  void TearDown() override {
    platform::SetFixedClock("");
    DemoJobTest::TearDown();
  }
  static void Press(uint8_t scan) { test::Script.push_back(test::Key(scan)); }
  // Maps each key of the tree to the record numbers filed under it, so size() counts distinct
  // keys, not records. It opens the order files itself.
  static std::map<std::string, std::set<int32_t>> Tree(int32_t holder) {
    OrderFilesOpen open;
    return IndexTreeEntries(OrderFiles.Index, holder);
  }
};

TEST_F(JobHeaderScreenTest, ANewQuoteLeftWithF9AndConfirmedIsNeverWrittenButUsesItsNumber) {
  test::StartScript();
  Press(ScanF9);
  test::TypeKeys("\n");
  JobHeaderScreen();
  EXPECT_EQ(JobStore.Order.QuoteNo.str(), "000001");
  EXPECT_EQ(test::CounterFileValue(Top / "KVRQUOTE.NUM"), 1u);
  EXPECT_TRUE(Tree(QuoteNoTree).empty());
  // The next quote takes the next number.
  test::StartScript();
  test::TypeKeys("\x1b\n");
  // Record 0 means that no stored order is current, so the screen begins another quote and the
  // counter goes from 1 to 2.
  JobStore.CurrentOrderRec = 0;
  JobHeaderScreen();
  EXPECT_EQ(Tree(QuoteNoTree).count("000002"), 1u);
}

TEST_F(JobHeaderScreenTest, F5MakesTheQuoteAnOrderOnceAndBeepsTheSecondTime) {
  test::StartScript();
  Press(ScanF5);
  Press(ScanF5);
  // Left with Esc: the order totals are shown, the box closed with Enter.
  test::TypeKeys("\x1b\n");
  // The count is a running total, so only its growth during the screen call tells of a beep.
  const int tones = platform::ToneCount();
  JobHeaderScreen();
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(JobStore.Order.QuoteMode, 0);
  EXPECT_EQ(JobStore.Order.OrderNo.str(), "000001");
  EXPECT_EQ(Tree(OrderNoTree).count("000001"), 1u);
  EXPECT_EQ(Tree(OrderNoTree).size(), 1u);
  ASSERT_EQ(Tree(QuoteNoTree).count("000001"), 1u);
  // As stored.
  const int32_t rec = *Tree(QuoteNoTree).at("000001").begin();
  OrderFilesOpen open;
  // ReadOrder replaces the working order with the record, so the checks below see what was written
  // and not what the screen left in memory.
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, rec));
  EXPECT_EQ(JobStore.Order.OrderNo.str(), "000001");
  EXPECT_EQ(JobStore.Order.OrderDate.str(), "27:12:26");
}

TEST_F(JobHeaderScreenTest, AUserOfLevel30CannotMakeAnOrderAndF3BeepsWithNothingToPrint) {
  Users.Level = 30;
  test::StartScript();
  Press(ScanF5);
  Press(ScanF3);
  test::TypeKeys("\x1b\n");
  const int tones = platform::ToneCount();
  JobHeaderScreen();
  // At least one tone for each refused key: F5 for the user's level, F3 because the new quote has
  // no items.
  EXPECT_GE(platform::ToneCount(), tones + 2);
  EXPECT_EQ(JobStore.Order.QuoteMode, 1);
  EXPECT_TRUE(Tree(OrderNoTree).empty());
}

TEST_F(JobHeaderScreenTest, ABadRequiredDateAndADiscountAbove100AreRefusedAndTheRestIsKept) {
  test::StartScript();
  // Line 3 (the required date) gets 31:02:27, line 4 (the discount) 150:
  // both refused; then 10.5 % and the reference are kept.
  test::TypeKeys("vv31:02:27\x1b");
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("v150\x1b");
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("10.5\x1b\n");
  const int tones = platform::ToneCount();
  JobHeaderScreen();
  EXPECT_GE(platform::ToneCount(), tones + 2);
  EXPECT_EQ(JobStore.Order.QuoteDateRequired.str(), "");
  EXPECT_EQ(JobStore.Order.DiscountPercent, 10.5);
  OrderFilesOpen open;
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, JobStore.CurrentOrderRec));
  EXPECT_EQ(JobStore.Order.DiscountPercent, 10.5);
}

TEST_F(JobHeaderScreenTest, TheReportListsOfferWhatTheOrderCanPrint) {
  // The texts are copied into strings before the list's nodes are freed. The comparisons are of
  // vectors, so the order of the entries counts too.
  auto offered = [](bool hasItems) {
    std::vector<std::pair<std::string, int32_t>> entries;
    PickList list = OfferedReports(hasItems);
    for (const PickListNode& node : list.Nodes) entries.emplace_back(node.Text.value_or(""), node.Value);
    FreeListNodes(list);
    return entries;
  };
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  // Custom report 1 is defined, the others not.
  FixedBlocks.ReportSlots = {};
  FixedBlocks.ReportSlots[0].Name = "SITE SURVEY";
  FixedBlocks.ReportSlots[0].FileExists = true;
  // A quote offers only itself, even with a custom report defined; the custom report in slot 0
  // appears for an order, with value 13.
  JobStore.Order.QuoteMode = 1;
  EXPECT_EQ(offered(true), (Entries{{"Quote", 5}}));
  JobStore.Order.QuoteMode = 0;
  EXPECT_EQ(offered(true), (Entries{{"Order Confirmation", 6}, {"Works Order", 7}, {"Profile Labels", 24},
                                    {"Glass Order", 8}, {"Glass Labels", 25}, {"Glass Summary", 10},
                                    {"Cost Breakdown", 11}, {"Packing List", 12}, {"SITE SURVEY", 13}}));
  // Extras only: the documents that print without items.
  EXPECT_EQ(offered(false), (Entries{{"Order Confirmation", 6}}));
  // An invoice number is enough to add the invoice, even without items.
  JobStore.Order.InvoiceNo = "000004";
  EXPECT_EQ(offered(false), (Entries{{"Order Confirmation", 6}, {"Invoice", 18}}));
  FixedBlocks.ReportSlots = {};
}

}  // namespace
}  // namespace kelvor
