// The chains of blocks in KVROP.DAT: a header's and an order's optional
// blocks reused block by block, appended and freed as they come and go,
// with the free list sound after every write; and damaged chains refused
// with nothing read or written.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/byte_order.h"
#include "tests/jobs/job_store_support.h"

namespace kelvor {
namespace {

struct BlockAt {
  int32_t Next;
  uint16_t Kind;
  bool operator==(const BlockAt&) const = default;
};

class BlockChainsTest : public test::JobStoreTest {
 protected:
  static BlockAt Block(int32_t rec) {
    OrderFilesOpen open;
    StoreBlock b{};
    ReadRec(OrderFiles.Data, rec, b.data(), StoreBlockSize);
    return {GetI32(b.data()), GetU16(b.data() + 4)};
  }
  // The free list of KVROP.DAT, head first, read from record 2 on by hand.
  static std::vector<int32_t> FreeList() {
    OrderFilesOpen open;
    std::vector<int32_t> list;
    uint8_t link[4];
    ReadRecord(OrderFiles.Data, 2, link, 4, StoreBlockSize);
    for (int32_t r = GetI32(link); r != 0 && list.size() < 20; r = GetI32(link)) {
      list.push_back(r);
      ReadRecord(OrderFiles.Data, r, link, 4, StoreBlockSize);
    }
    return list;
  }
  static void SetAllBlocks(bool extras) {
    JobStore.HasExtras = extras;
    JobStore.Extras.Description[0] = "SKIP HIRE";
    JobStore.Extras.Quantity[0] = 1;
    JobStore.HasCustomTexts = true;
    JobStore.CustomTexts.Text[0] = "COLOUR WHITE";
    OrderDiscounts.HasOrderDiscounts = true;
    OrderDiscounts.Percent[2] = 15;
  }
  static void ExpectBlocksRead() {
    EXPECT_TRUE(JobStore.HasCustomTexts);
    EXPECT_EQ(JobStore.CustomTexts.Text[0].str(), "COLOUR WHITE");
    EXPECT_TRUE(OrderDiscounts.HasOrderDiscounts);
    EXPECT_EQ(OrderDiscounts.Percent[2], 15);
  }
};

// A customer with discounts (header 3, its block 4) and an order with all
// three blocks (order 5, extras 6, custom texts 7, discounts 8); then the
// customer loses its discounts, so that the free list holds more than one
// record when the order is rewritten.
TEST_F(BlockChainsTest, BlocksAreReusedAppendedAndFreedWithTheFreeListSound) {
  const int32_t customer = NewCustomer("HOLLOWAY", "MARGARET", "");
  JobStore.HasCustomerDiscounts = true;
  JobStore.CustomerDiscounts[0] = 5;
  {
    OrderFilesOpen open;
    int32_t rec = customer;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, rec));
  }
  ASSERT_EQ(customer, 3);
  EXPECT_EQ(Block(3), (BlockAt{4, BlockJobHeader}));
  EXPECT_EQ(Block(4), (BlockAt{0, BlockCustomerDiscounts}));

  SetAllBlocks(true);
  const int32_t order = NewQuote("000042", "REAR");
  ASSERT_EQ(order, 5);
  EXPECT_EQ(Block(5), (BlockAt{6, BlockOrder}));
  EXPECT_EQ(Block(6), (BlockAt{7, BlockExtras}));
  EXPECT_EQ(Block(7), (BlockAt{8, BlockCustomTexts}));
  EXPECT_EQ(Block(8), (BlockAt{0, BlockOrderDiscounts}));
  EXPECT_EQ(FreeList(), std::vector<int32_t>{});

  // The customer's discounts dropped: block 4 freed.
  {
    OrderFilesOpen open;
    ASSERT_TRUE(ReadJobHeader(OrderFiles.Data, customer));
    EXPECT_TRUE(JobStore.HasCustomerDiscounts);
    ClearJobBlock8();
    int32_t rec = customer;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, rec));
  }
  EXPECT_EQ(Block(3), (BlockAt{0, BlockJobHeader}));
  EXPECT_EQ(FreeList(), std::vector<int32_t>{4});

  // The extras emptied: the custom texts move into the block that held the
  // extras, the discounts into the one that held the custom texts, and the
  // last block is freed.
  ASSERT_TRUE(ReadStoredOrder(order));
  ExpectBlocksRead();
  ClearJobExtras();
  ASSERT_TRUE(WriteWorkingOrder());
  EXPECT_EQ(Block(5), (BlockAt{6, BlockOrder}));
  EXPECT_EQ(Block(6), (BlockAt{7, BlockCustomTexts}));
  EXPECT_EQ(Block(7), (BlockAt{0, BlockOrderDiscounts}));
  EXPECT_EQ(FreeList(), (std::vector<int32_t>{8, 4}));
  ExpectSound();

  // All three again: the two blocks reused and one taken from the free
  // list, whose link is not followed as if the chain went on there: record
  // 4 stays free, once.
  ASSERT_TRUE(ReadStoredOrder(order));
  EXPECT_FALSE(JobStore.HasExtras);
  ExpectBlocksRead();
  SetAllBlocks(true);
  ASSERT_TRUE(WriteWorkingOrder());
  EXPECT_EQ(Block(5), (BlockAt{6, BlockOrder}));
  EXPECT_EQ(Block(6), (BlockAt{7, BlockExtras}));
  EXPECT_EQ(Block(7), (BlockAt{8, BlockCustomTexts}));
  EXPECT_EQ(Block(8), (BlockAt{0, BlockOrderDiscounts}));
  EXPECT_EQ(FreeList(), std::vector<int32_t>{4});
  ExpectSound();
  ASSERT_TRUE(ReadStoredOrder(order));
  EXPECT_TRUE(JobStore.HasExtras);
  EXPECT_EQ(JobStore.Extras.Description[0].str(), "SKIP HIRE");
  ExpectBlocksRead();

  // No optional block at all: the whole rest of the chain is freed.
  ClearJobExtras();
  ClearJobBlock32();
  ClearJobBlock16();
  ASSERT_TRUE(WriteWorkingOrder());
  EXPECT_EQ(Block(5), (BlockAt{0, BlockOrder}));
  EXPECT_EQ(FreeList(), (std::vector<int32_t>{8, 7, 6, 4}));
  ExpectSound();
}

TEST_F(BlockChainsTest, ARecordFreedAndTakenByAnotherWriteIsNotTakenAgain) {
  NewCustomer("HOLLOWAY", "MARGARET", "");
  SetAllBlocks(true);
  const int32_t order = NewQuote("000042", "REAR");  // 4, blocks 5, 6, 7
  ClearJobExtras();
  ASSERT_TRUE(WriteWorkingOrder());  // 7 freed
  EXPECT_EQ(FreeList(), std::vector<int32_t>{7});

  // Another customer takes record 7 for its header; its discounts block is
  // new at the end.
  const int32_t other = NewCustomer("BRIGGS", "ALAN", "BRIGGS BUILDERS");
  ASSERT_EQ(other, 7);
  JobStore.HasCustomerDiscounts = true;
  JobStore.CustomerDiscounts[1] = 10;
  {
    OrderFilesOpen open;
    int32_t rec = other;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, rec));
  }
  EXPECT_EQ(Block(7), (BlockAt{8, BlockJobHeader}));

  ASSERT_TRUE(ReadStoredOrder(order));
  SetAllBlocks(true);
  ASSERT_TRUE(WriteWorkingOrder());
  EXPECT_EQ(Block(4), (BlockAt{5, BlockOrder}));
  EXPECT_EQ(Block(5), (BlockAt{6, BlockExtras}));
  EXPECT_EQ(Block(6), (BlockAt{9, BlockCustomTexts}));
  EXPECT_EQ(Block(9), (BlockAt{0, BlockOrderDiscounts}));
  // The other customer is as it was written.
  EXPECT_EQ(Block(7), (BlockAt{8, BlockJobHeader}));
  EXPECT_EQ(Block(8), (BlockAt{0, BlockCustomerDiscounts}));
  EXPECT_EQ(FreeList(), std::vector<int32_t>{});
  ExpectSound();
  {
    OrderFilesOpen open;
    ASSERT_TRUE(ReadJobHeader(OrderFiles.Data, other));
  }
  EXPECT_EQ(JobStore.Header.Surname.str(), "BRIGGS");
  EXPECT_EQ(JobStore.CustomerDiscounts[1], 10);
}

// A damaged chain is refused by the read and by the write, naming the
// order, with the working copy and the files as they were.
TEST_F(BlockChainsTest, DamagedChainsAreRefusedNamingTheOrder) {
  struct Damage {
    const char* What;
    int32_t BlockRec;  // the record whose link is changed
    int32_t Link;
    uint16_t Kind;      // 0: the kind is left alone
    const char* Fault;
  };
  // Customer 3; order 4 with extras 5 and custom texts 6.
  const std::vector<Damage> damages = {
      {"a loop", 6, 5, 0, "The quote 000042 at record 4: its blocks loop at record 5"},
      {"a block outside the file", 5, 99, 0, "The quote 000042 at record 4: its blocks leave the file at record 99"},
      {"the customer's header linked in", 6, 3, 0, "The quote 000042 at record 4: record 3 holds a block of kind 1"},
      {"an unknown kind", 5, 6, 7, "The quote 000042 at record 4: record 5 holds a block of kind 7"},
      {"the free-list record", 5, 2, 0, "The quote 000042 at record 4: its blocks leave the file at record 2"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.What);
    TearDown();
    test::TempDir fresh;
    test::StartJobStore(fresh);
    NewCustomer("HOLLOWAY", "MARGARET", "");
    SetAllBlocks(true);
    OrderDiscounts.HasOrderDiscounts = false;
    const int32_t order = NewQuote("000042", "REAR");
    ASSERT_EQ(order, 4);
    {
      OrderFilesOpen open;
      StoreBlock b{};
      ReadRec(OrderFiles.Data, d.BlockRec, b.data(), StoreBlockSize);
      PutI32(b.data(), d.Link);
      if (d.Kind) PutU16(b.data() + 4, d.Kind);
      WriteRec(OrderFiles.Data, d.BlockRec, b.data(), StoreBlockSize);
    }
    const std::string data = test::ReadWholeFile(fresh / "KVROP.DAT"), index = test::ReadWholeFile(fresh / "KVROP.NDX");
    JobStore.Order.ClientRef = "KEPT";
    EXPECT_FALSE(ReadStoredOrder(order));
    EXPECT_EQ(JobStore.Fault, d.Fault);
    EXPECT_EQ(JobStore.Order.ClientRef.str(), "KEPT");
    JobStore.Fault.clear();
    JobStore.Order.ClientRef = "CHANGED";
    EXPECT_FALSE(WriteWorkingOrder());
    EXPECT_EQ(JobStore.Fault, d.Fault);
    EXPECT_EQ(test::ReadWholeFile(fresh / "KVROP.DAT"), data);
    EXPECT_EQ(test::ReadWholeFile(fresh / "KVROP.NDX"), index);
    EXPECT_NE(CheckJobStore().Fault, "");
    OrderFilesInit();
  }
}

TEST_F(BlockChainsTest, AnOrderOfADamagedHeaderIsRefusedNamingBoth) {
  const int32_t customer = NewCustomer("HOLLOWAY", "MARGARET", "");
  const int32_t order = NewQuote("000042", "REAR");
  {
    OrderFilesOpen open;
    StoreBlock b{};
    ReadRec(OrderFiles.Data, customer, b.data(), StoreBlockSize);
    PutI32(b.data(), customer);  // the header links to itself
    WriteRec(OrderFiles.Data, customer, b.data(), StoreBlockSize);
  }
  EXPECT_FALSE(ReadStoredOrder(order));
  EXPECT_EQ(JobStore.Fault, "The quote 000042 at record 4: The customer at record 3: its blocks loop at record 3");
  // Reading a record that is no order says so too.
  EXPECT_FALSE(ReadStoredOrder(customer));
  EXPECT_EQ(JobStore.Fault, "The order at record 3: record 3 holds a block of kind 1");
}

// A free list damaged so that it hands out the order's own head: the
// write of a longer chain stops with a fatal error before it overwrites the
// chain with itself.
TEST_F(BlockChainsTest, AFreeListHandingOutTheChainItselfIsFatal) {
  NewCustomer("HOLLOWAY", "MARGARET", "");
  JobStore.HasExtras = true;
  const int32_t order = NewQuote("000042", "REAR");  // 4, its extras 5
  ASSERT_EQ(Block(order), (BlockAt{5, BlockOrder}));
  {
    // Record 2 is the record engine's own: written here by hand.
    std::fstream f(Dir / "KVROP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(StoreBlockSize);
    const char head[4] = {4, 0, 0, 0};
    f.write(head, 4);
  }
  SetAllBlocks(true);
  EXPECT_THROW(WriteWorkingOrder(), FatalExit);
  EXPECT_EQ(Block(order), (BlockAt{5, BlockOrder}));
  OrderFilesInit();
}

}  // namespace
}  // namespace kelvor
