// Structure items of an order made through the plan design editor on the
// headless screen: a bespoke lean-to kept with F10 becomes the order's item
// with its design in the job store and its calculated price; one left with
// F9 adds nothing and leaves nothing behind.
#include <gtest/gtest.h>

#include "calc/structure/order_totals.h"
#include "editors/design/design_editor.h"
#include "editors/design/design_pickers.h"
#include "editors/design/editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/design/style_pickers.h"
#include "jobs/job_store_check.h"
#include "jobs/order_items.h"
#include "foundation/record_file.h"
#include "model/design_library.h"
#include "model/design_records.h"
#include "model/design_selection.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/support/scripted_input.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF9 = 67;

class StructureItemsTest : public test::DemoJobTest {
 protected:
  void SetUp() override {
    DemoJobTest::SetUp();
    DesignLibraryInit();
    ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
    InitEditorShared();
    InitDesignPickers();
    InitStylePickers();
    InitRecalcReports();
    InitDesignEditor();
    InitOrderItems();
    DrawScreenFrame("");
    SetWorkView();
    StoreQuote();
    JobItems.Ticks = {};
    JobItems.Ticks[TickConsBespoke] = true;
    test::StartScript();
  }
  void TearDown() override {
    platform::FlushKeys();
    test::Script.clear();
    DesignLibraryInit();
    DemoJobTest::TearDown();
  }
  static void ExpectSound() {
    const JobStoreCheck check = CheckJobStore();
    EXPECT_EQ(check.Fault, "");
    EXPECT_EQ(check.Lost, 0);
  }
};

TEST_F(StructureItemsTest, ABespokeLeanToKeptWithF10IsStoredWithItsDesignAndPrice) {
  // The lean-to from the type list, F10, and the boxes of the checks
  // accepted.
  Keys(AnswersFor(test::DemoTypes[2]));
  test::Script.push_back(test::Key(test::ScanF10));
  Keys("\n\n\n");
  bool orderChanged = false;
  AddItem(orderChanged);
  EXPECT_TRUE(orderChanged);
  ASSERT_NE(JobStore.Order.FirstItem, 0);
  {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }
  const std::vector<OrderItem> items = ItemsOfWorkingOrder();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].ItemKind, ItemConservatory);
  EXPECT_EQ(items[0].StyleName.str(), "BESPOKE");
  EXPECT_EQ(items[0].Quantity, 1);
  EXPECT_GT(items[0].DesignStart, 0);
  EXPECT_EQ(items[0].PriceKept, 0);
  // The calculated total rounded up to a whole amount, as re-pricing prices
  // it.
  double price = 0, cost = 0;
  ASSERT_TRUE(CalculateOrderItem(items[0], 1, price, cost)) << JobStore.Fault;
  EXPECT_EQ(items[0].UnitPrice, price);
  EXPECT_GT(price, cost);
  ExpectSound();
}

TEST_F(StructureItemsTest, ABespokeLeanToLeftWithF9AddsNothing) {
  Keys(AnswersFor(test::DemoTypes[2]));
  test::Script.push_back(test::Key(ScanF9));
  Keys("\n");
  bool orderChanged = false;
  AddItem(orderChanged);
  EXPECT_FALSE(orderChanged);
  EXPECT_EQ(JobStore.Order.FirstItem, 0);
  ExpectSound();
  OrderFilesOpen open;
  EXPECT_EQ(RecordCount(OrderFiles.Conservatories, DesignRecordSize), 2);
}

}  // namespace
}  // namespace kelvor
