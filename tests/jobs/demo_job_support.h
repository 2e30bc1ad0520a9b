#pragma once
// Jobs on the demo installation: the demo setup, shapes and style library
// with a scripted operator (as the structure tests start them), a
// calculation ready to run, and an empty job store in the data directory,
// with a customer, a quote and its items stored as the job screens store
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/structure/job_recalc.h"
#include "calc/windows/pricing_hooks.h"
#include "model/box_chains.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "model/design_chains.h"
#include "setupdata/fixed_blocks.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor::test {

// The demo job store and its counters, as the build makes them, copied into
// Dir (over any store there).
inline void CopyDemoJobStore(const TempDir& dir) {
  for (const char* name : {"KVROP.NDX", "KVROP.DAT", "KVROP.LNK", "KVROP.BOX", "KVROP.HSE", "KVROP.CON", "KVROP.BAY",
                           "KVRQUOTE.NUM", "KVRORDER.NUM", "KVRINV.NUM", "KVRBATCH.NUM"})
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/" + name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// A counter file holding Value, four bytes least significant first, and
// the value a counter file holds.
inline void WriteCounter(const std::filesystem::path& path, uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  WriteWholeFile(path, bytes);
}
inline uint32_t CounterFileValue(const std::filesystem::path& path) {
  const std::string bytes = ReadWholeFile(path);
  uint32_t value = 0;
  for (int i = 3; i >= 0 && bytes.size() == 4; --i) value = value << 8 | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
  return value;
}

class DemoJobTest : public NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    StartCalculation(Top.Dir());
    AllowFileGrowth();
    InitWindowPricing();
    InitJobRecalculation();
    OrderFilesInit();
    JobStoreInit();
    ASSERT_EQ(CreateJobStore(Top.Dir()), 0);
  }
  void TearDown() override {
    FreeCommonItems();
    InitBDList();
    OrderFilesInit();
    JobStoreInit();
    NewStructureTest::TearDown();
  }

  // A customer and its quote 000042, written; the working copy holds them.
  static void StoreQuote() {
    JobStore.Header.Surname = "HOLLOWAY";
    JobStore.Order.QuoteNo = "000042";
    JobStore.Order.QuoteMode = 1;
    OrderFilesOpen open;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }

  // The items of the working order, in chain order, as the store holds them.
  static std::vector<OrderItem> ItemsOfWorkingOrder() {
    std::vector<OrderItem> items;
    OrderFilesOpen open;
    std::vector<int32_t> records;
    EXPECT_TRUE(OrderItemRecords(OrderFiles.Items, records));
    for (int32_t r : records) {
      EXPECT_TRUE(ReadOrderItem(OrderFiles.Items, r));
      items.push_back(JobStore.Item);
    }
    return items;
  }

  // The working item, whose design starts at DesignStart, appended to the
  // order, and the order written.
  static void AppendItem() {
    OrderFilesOpen open;
    ASSERT_TRUE(AddOrderItem(OrderFiles.Items)) << JobStore.Fault;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }

  // A window item of these boxes and descriptor.
  static void AddWindowItem(const BoxList& boxes, const WindowSpec& descriptor, const std::string& style,
                            int16_t quantity, double unitPrice) {
    OrderItem item;
    item.ItemKind = ItemWindow;
    item.Quantity = quantity;
    item.UnitPrice = unitPrice;
    item.PriceKept = 1;
    item.StyleName = style;
    item.Window = descriptor;
    {
      OrderFilesOpen open;
      WriteBoxChain(OrderFiles.Boxes, item.DesignStart, boxes, JobStore.Order.QuoteNo);
    }
    JobStore.Item = item;
    AppendItem();
  }

  // The extras and terms of the job store's hand-worked order: three skips
  // at 40.00, 5 % off, 25.00 carriage.
  static void HandOrderTerms() {
    JobStore.HasExtras = true;
    JobStore.Extras.Description[0] = "SKIP HIRE";
    JobStore.Extras.Quantity[0] = 3;
    JobStore.Extras.UnitPrice[0] = 40.00;
    JobStore.Order.DiscountPercent = 5;
    JobStore.Order.Carriage = 25.00;
  }

  // The current structure as a conservatory item.
  static void AddConservatoryItem(int16_t quantity, double unitPrice) {
    OrderItem item;
    item.ItemKind = ItemConservatory;
    item.Quantity = quantity;
    item.UnitPrice = unitPrice;
    item.StyleName = "VICTORIAN";
    {
      OrderFilesOpen open;
      ASSERT_TRUE(WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, item.DesignStart, "VICTORIAN"))
          << DesignChains.Fault;
    }
    JobStore.Item = item;
    AppendItem();
  }
};

}  // namespace kelvor::test
