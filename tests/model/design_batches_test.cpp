// Taking an order out of a batch: the bins and batch numbers of its window
// items and of the design chains of its structure items, cleared in the job
// store where the batch number matches.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/byte_order.h"
#include "jobs/job_records.h"
#include "model/design_batches.h"
#include "model/window_descriptor_slot.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

class DesignBatchesTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  int32_t Design = 0;  // the conservatory item's first design record
  void SetUp() override {
    test::StartDesignLibrary(Dir);
    for (const char* name : {"KVROP.NDX", "KVROP.DAT", "KVROP.LNK", "KVROP.BOX", "KVROP.HSE", "KVROP.BAY", "KVROP.CON"})
      test::WriteWholeFile(Dir / name, std::string(2 * 150, '\0'));
    // The conservatory: its first assignment in batch 7, its second in 9;
    // on each side the first module's window in batch 7, the second's in 9.
    test::BuildDesign({.Sides = 2, .Segments = 2, .ModulesPerSide = 2}, 0);
    Structure& s = CurrentStructure();
    s.BatchNumbers = {7, 9};
    for (PlanSide& side : s.PlanSides.Nodes)
      for (int32_t n = 1; n <= side.ModuleCount; ++n) {
        Module& m = *SideModule(side, n);
        m.Blank = 0;
        if (m.Boxes.Nodes.empty()) test::MakeGrid(m.Boxes, {0, 500}, {0, 1000});
        m.Window.BatchNumber = n == 1 ? 7 : 9;
        m.Window.Bin2 = 4;
      }
    OrderFilesOpen open;
    ASSERT_TRUE(WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, Design, "CONS"));
    // The order's items in KVROP.LNK: records 3 (a window in batch 7), 4
    // (the conservatory) and 5 (a window in batch 8).
    std::string items(5 * OrderItemSize, '\0');
    auto item = [&](int n, int next, uint8_t kind, int32_t design, int32_t batch) {
      auto* b = reinterpret_cast<uint8_t*>(items.data()) + (n - 1) * OrderItemSize;
      PutI32(b, next);
      b[OrderItemKindAt] = kind;
      PutI32(b + OrderItemDesignAt, design);
      PutI16(b + OrderItemWindowAt + SpecBin1At, 2);
      PutI16(b + OrderItemWindowAt + SpecBin2At, 3);
      PutI32(b + OrderItemWindowAt + SpecBatchNumberAt, batch);
    };
    item(3, 4, ItemWindow, 0, 7);
    item(4, 5, ItemConservatory, Design, 0);
    item(5, 0, ItemWindow, 0, 8);
    CloseOrderFiles();
    test::WriteWholeFile(Dir / "KVROP.LNK", items);
  }
  void TearDown() override {
    OrderFilesInit();
    InitStructureTable();
  }
  // The bins and batch number of window item N.
  std::array<int32_t, 3> WindowItem(int n) const {
    std::string items = test::ReadWholeFile(Dir / "KVROP.LNK");
    const auto* b = reinterpret_cast<const uint8_t*>(items.data()) + (n - 1) * OrderItemSize + OrderItemWindowAt;
    return {GetI16(b + SpecBin1At), GetI16(b + SpecBin2At), GetI32(b + SpecBatchNumberAt)};
  }
  // The batch numbers of the conservatory's two assignments and of each
  // module's window, side by side.
  std::vector<int32_t> DesignBatches() {
    EXPECT_TRUE(LoadJobCons(Design)) << DesignLibrary.Fault;
    const Structure& s = CurrentStructure();
    std::vector<int32_t> batches{s.BatchNumbers[0], s.BatchNumbers[1]};
    for (const PlanSide& side : s.PlanSides.Nodes)
      for (int32_t n = 1; n <= side.ModuleCount; ++n) batches.push_back(SideModule(side, n)->Window.BatchNumber);
    return batches;
  }
};

TEST_F(DesignBatchesTest, OnlyTheAssignmentsOfTheBatchAreCleared) {
  {
    OrderFilesOpen open;
    ClearBatchNumbers(3, 7);
  }
  EXPECT_EQ(WindowItem(3), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(WindowItem(5), (std::array<int32_t, 3>{2, 3, 8}));
  EXPECT_EQ(DesignBatches(), (std::vector<int32_t>{0, 9, 0, 9, 0, 9}));
  const Structure& s = CurrentStructure();
  // The first assignment's bins went with its batch number; the second's
  // stay; a module's bins go with its window's batch number.
  EXPECT_EQ(s.BatchBins, (std::array<int16_t, 4>{0, 0, 13, 14}));
  EXPECT_EQ(SideModule(s.PlanSides.Nodes.front(), 1)->Window.Bin2, 0);
  EXPECT_EQ(SideModule(s.PlanSides.Nodes.front(), 2)->Window.Bin2, 4);
}

TEST_F(DesignBatchesTest, BatchZeroClearsEveryAssignmentOfTheOrder) {
  {
    OrderFilesOpen open;
    ClearBatchNumbers(3, 0);
  }
  EXPECT_EQ(WindowItem(3), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(WindowItem(5), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(DesignBatches(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CurrentStructure().BatchBins, (std::array<int16_t, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace kelvor
