// The parts list: the 390-byte entry as the scratch file holds it, the walk,
// the spill to the scratch file under memory pressure, and the common items.
#include "calc/partslist/parts_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "shell/exit_cleanup.h"
#include "tests/calc/calc_test_support.h"

namespace kelvor {
namespace {

// Six-byte reals written by hand: exponent byte (biased by 129), then the
// mantissa below the implied 1, least significant byte first, sign on top.
constexpr std::array<uint8_t, 6> Real1000 = {0x8A, 0, 0, 0, 0, 0x7A};   // 2^9 x 1.953125
constexpr std::array<uint8_t, 6> Real1 = {0x81, 0, 0, 0, 0, 0};         // 2^0
constexpr std::array<uint8_t, 6> RealMinus2_5 = {0x82, 0, 0, 0, 0, 0xA0};  // -(2^1 x 1.25)
constexpr std::array<uint8_t, 6> Real45 = {0x86, 0, 0, 0, 0, 0x34};     // 2^5 x 1.40625

void Put(std::array<uint8_t, PartsListEntryBytes>& b, int at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t v : bytes) b[at++] = v;
}
void Put(std::array<uint8_t, PartsListEntryBytes>& b, int at, const std::array<uint8_t, 6>& real) {
  for (uint8_t v : real) b[at++] = v;
}

// A stock-item entry with a value in many fields, and its bytes laid out by
// hand from the entry's table.
PartsListEntry SampleStockEntry() {
  PartsListEntry e;
  e.Kind = EntryStockItem;
  e.Quantity = 0x01020304;
  e.Finish = 3;
  e.HoleBlockCount = 1;
  e.AnalysisCode = -2;
  e.FlagByte = 7;
  e.LengthChecked = 1;
  e.Labour = 1;
  e.SecondLength = 1000;
  e.PartValue2 = -2.5;
  e.Component = -12;
  e.LinkNumber = 300;
  e.Sequence = 5;
  e.StockItem = -4;
  e.Stock.Reference = 9;
  e.Stock.CutLength = 1000;
  e.Stock.EndAngle2 = 45;
  e.Stock.EndDeduction1 = 1;
  e.Stock.FirstPiece = 1;
  e.Stock.LastPiece = 1;
  e.Stock.Size2 = -1;
  e.Stock.EndCode1 = 2;
  e.Stock.EndCode2 = 90;
  e.Stock.Note = "AB";
  e.Holes[0].EndDeduction2 = 45;
  e.Holes[0].Joined = 1;
  e.Holes[0].Count = 2;
  e.Holes[0].Values[0] = 150;
  e.Holes[0].Values[1] = 0x00010000;
  return e;
}

std::array<uint8_t, PartsListEntryBytes> SampleStockBytes() {
  std::array<uint8_t, PartsListEntryBytes> b{};
  Put(b, 4, {1});
  Put(b, 5, {0x04, 0x03, 0x02, 0x01});
  Put(b, 9, {3, 0});
  Put(b, 13, {1, 0});
  Put(b, 15, {0xFE, 0xFF});
  Put(b, 17, {7});
  Put(b, 19, {1});
  Put(b, 33, Real1);
  Put(b, 39, Real1000);
  Put(b, 63, RealMinus2_5);
  Put(b, 75, {0xF4, 0xFF});
  Put(b, 77, {0x2C, 0x01});
  Put(b, 79, {5, 0});
  Put(b, 81, {0xFC, 0xFF});
  Put(b, 83 + 0, {9, 0});
  Put(b, 83 + 8, Real1000);
  Put(b, 83 + 32, Real45);
  Put(b, 83 + 62, Real1);
  Put(b, 83 + 75, {1, 1});
  Put(b, 83 + 82, {0xFF, 0xFF, 0xFF, 0xFF});
  Put(b, 83 + 86, {2, 90});
  Put(b, 83 + 90, {2, 'A', 'B'});
  Put(b, 204 + 6, Real45);
  Put(b, 204 + 14, {1});
  Put(b, 204 + 15, {2, 0});
  Put(b, 204 + 17, {150, 0, 0, 0});
  Put(b, 204 + 21, {0, 0, 1, 0});
  return b;
}

PartsListEntry SampleGlassEntry() {
  PartsListEntry e;
  e.Kind = EntryGlassPane;
  e.Quantity = 1;
  e.ShapeCode = 2;
  e.Component = -3;
  e.Glass.Present = 1;
  e.Glass.Words = {2, 5, 1, 6, 2, 4, 7};
  e.Glass.SizeClass = 1;
  e.Glass.Sides[0] = 1000;
  e.Glass.Angles[5] = 45;
  e.Glass.GlassType = -1;
  e.Glass.Band = 3;
  e.Glass.Perimeter = 1;
  return e;
}

std::array<uint8_t, PartsListEntryBytes> SampleGlassBytes() {
  std::array<uint8_t, PartsListEntryBytes> b{};
  Put(b, 4, {2});
  Put(b, 5, {1});
  Put(b, 11, {2});
  Put(b, 75, {0xFD, 0xFF});
  Put(b, 83, {1, 2, 0, 5, 0, 1, 0, 6, 0, 2, 0, 4, 0, 7, 0});
  Put(b, 83 + 16, {1});
  Put(b, 83 + 23, Real1000);
  Put(b, 83 + 59 + 30, Real45);
  Put(b, 83 + 95, {0xFF, 0xFF, 3, 0});
  Put(b, 83 + 117, Real1);  // the perimeter runs into the first hole block
  return b;
}

// A stock-item entry with a value of its own in each field the first one
// leaves 0, and its bytes: reals 2^k x 1.f, the exponent byte 129 + k, the
// fraction's top bits in byte 5 (1.5 = 0x40, 1.25 = 0x20, 1.75 = 0x60,
// 1.125 = 0x10).
PartsListEntry SecondStockEntry() {
  PartsListEntry e;
  e.Kind = EntryStockItem;
  e.HoleBlockCount = 2;
  e.LengthGrouped = 1;
  e.Excluded = 1;
  e.WastageQuantity = 2;
  e.PartValue1 = 4;
  e.WastageValue1 = 8;
  e.WastageValue2 = 16;
  StockDetail& d = e.Stock;
  d.Girth = 0.5;
  d.Extra5 = 3;
  d.Extra6 = 5;
  d.EndAngle1 = 6;
  d.Extra1 = 7;
  d.Extra2 = 9;
  d.Extra3 = 10;
  d.Extra4 = 12;
  d.EndDeduction2 = 14;
  d.AreaPriced = 1;
  d.Joined = 1;
  d.Size1 = 700;
  e.Holes[1].EndDeduction1 = 2;
  e.Holes[1].FirstPiece = 1;
  e.Holes[1].LastPiece = 1;
  e.Holes[1].Count = 1;
  e.Holes[1].Values[0] = 77;
  return e;
}

std::array<uint8_t, PartsListEntryBytes> SecondStockBytes() {
  std::array<uint8_t, PartsListEntryBytes> b{};
  Put(b, 4, {1});
  Put(b, 13, {2, 0});
  Put(b, 18, {1});
  Put(b, 20, {1});
  Put(b, 45, {0x82, 0, 0, 0, 0, 0});  // 2
  Put(b, 51, {0x83, 0, 0, 0, 0, 0});  // 4
  Put(b, 57, {0x84, 0, 0, 0, 0, 0});  // 8
  Put(b, 69, {0x85, 0, 0, 0, 0, 0});  // 16
  Put(b, 83 + 2, {0x80, 0, 0, 0, 0, 0});   // 0.5
  Put(b, 83 + 14, {0x82, 0, 0, 0, 0, 0x40});  // 3
  Put(b, 83 + 20, {0x83, 0, 0, 0, 0, 0x20});  // 5
  Put(b, 83 + 26, {0x83, 0, 0, 0, 0, 0x40});  // 6
  Put(b, 83 + 38, {0x83, 0, 0, 0, 0, 0x60});  // 7
  Put(b, 83 + 44, {0x84, 0, 0, 0, 0, 0x10});  // 9
  Put(b, 83 + 50, {0x84, 0, 0, 0, 0, 0x20});  // 10
  Put(b, 83 + 56, {0x84, 0, 0, 0, 0, 0x40});  // 12
  Put(b, 83 + 68, {0x84, 0, 0, 0, 0, 0x60});  // 14
  Put(b, 83 + 74, {1});
  Put(b, 83 + 77, {1});
  Put(b, 83 + 78, {0xBC, 0x02, 0, 0});  // 700
  Put(b, 297, {0x82, 0, 0, 0, 0, 0});   // hole block 2: end deduction 1 of 2
  Put(b, 297 + 12, {1, 1});
  Put(b, 297 + 15, {1, 0, 77, 0, 0, 0});
  return b;
}

TEST(PartsListEntry, EncodesEveryFieldAtItsOffset) {
  EXPECT_EQ(EncodeBDRecord(SampleStockEntry()), SampleStockBytes());
  EXPECT_EQ(EncodeBDRecord(SampleGlassEntry()), SampleGlassBytes());
  EXPECT_EQ(DecodeBDRecord(SampleStockBytes().data()), SampleStockEntry());
  EXPECT_EQ(DecodeBDRecord(SampleGlassBytes().data()), SampleGlassEntry());
  EXPECT_EQ(EncodeBDRecord(SecondStockEntry()), SecondStockBytes());
  EXPECT_EQ(DecodeBDRecord(SecondStockBytes().data()), SecondStockEntry());
}

TEST(PartsListEntry, LinkBytesAreIgnoredOnReading) {
  std::array<uint8_t, PartsListEntryBytes> b = SampleStockBytes();
  Put(b, 0, {0xDE, 0xAD, 0xBE, 0xEF});
  EXPECT_EQ(DecodeBDRecord(b.data()), SampleStockEntry());
}

class PartsListTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;

  // Appends an entry numbered N in its quantity, as a put fills a new entry.
  static void PutNumbered(int32_t n) {
    NewBDRecord();
    CurrentBDRecord()->Kind = EntryStockItem;
    CurrentBDRecord()->Quantity = n;
  }
  static void AppendChainOf(std::initializer_list<int32_t> quantities) {
    EntryChain chain;
    for (int32_t q : quantities) NewChainEntry(chain).Quantity = q;
    AppendBDChain(chain);
    EXPECT_TRUE(chain.Nodes.empty());
  }
  static std::vector<int32_t> Quantities() {
    std::vector<int32_t> q;
    for (const PartsListEntry& e : test::WalkBDList()) q.push_back(e.Quantity);
    return q;
  }
  static std::vector<int32_t> Sequences() {
    std::vector<int32_t> q;
    for (const PartsListEntry& e : test::WalkBDList()) q.push_back(e.Sequence);
    return q;
  }
};

TEST_F(PartsListTest, AnEmptyListWalksToNothing) {
  RewindBDList();
  EXPECT_EQ(CurrentBDRecord(), nullptr);
  GotoBDRecord(1);
  EXPECT_EQ(CurrentBDRecord(), nullptr);
  ClearBDList();
  EXPECT_FALSE(BDList.Spilled);
  EXPECT_FALSE(BDList.Optimise);
}

TEST_F(PartsListTest, GotoCountsFromOne) {
  for (int32_t n = 1; n <= 3; ++n) PutNumbered(n);
  for (auto [n, quantity] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {2, 2}, {3, 3}}) {
    GotoBDRecord(n);
    ASSERT_NE(CurrentBDRecord(), nullptr) << n;
    EXPECT_EQ(CurrentBDRecord()->Quantity, quantity) << n;
  }
  GotoBDRecord(4);
  EXPECT_EQ(CurrentBDRecord(), nullptr);
}

TEST_F(PartsListTest, ChainsAreNumberedOnAndRewindsDoNotRestartTheNumbers) {
  AppendChainOf({10, 11});
  EXPECT_EQ(Sequences(), (std::vector<int32_t>{1, 2}));
  // A reader's walk (a rewind) and then an append, as the optimisation does
  // after costing: the new entries take new numbers.
  AppendChainOf({12});
  EXPECT_EQ(Sequences(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Quantities(), (std::vector<int32_t>{10, 11, 12}));
  ClearBDList();
  AppendChainOf({20});
  EXPECT_EQ(Sequences(), (std::vector<int32_t>{1}));
}

TEST_F(PartsListTest, CommonItemsWaitUntilFlushed) {
  FlushCommonItems();
  EXPECT_FALSE(BDList.Optimise);
  NewChainEntry(BDList.CommonItems).Quantity = 7;
  PutNumbered(1);
  ClearBDList();
  PutNumbered(2);
  FlushCommonItems();
  EXPECT_TRUE(BDList.Optimise);
  EXPECT_EQ(Quantities(), (std::vector<int32_t>{2, 7}));
  EXPECT_TRUE(BDList.CommonItems.Nodes.empty());
  NewChainEntry(BDList.CommonItems);
  FreeCommonItems();
  EXPECT_TRUE(BDList.CommonItems.Nodes.empty());
}

// The same step in memory and with the memory budget forced small enough to
// spill in the middle: the same entries in the same order with the same
// sequence numbers, whatever the step did around the spill (filling the new
// entry after NewBDRecord, appending chains, walking and rewriting). Here the
// spill is run by the memory a chain entry takes.
std::vector<PartsListEntry> RunStep(bool squeezed) {
  auto put = [](int32_t n) {
    NewBDRecord();
    CurrentBDRecord()->Quantity = n;
    CurrentBDRecord()->Kind = EntryStockItem;
  };
  auto appendChain = [](std::initializer_list<int32_t> quantities) {
    EntryChain chain;
    for (int32_t q : quantities) NewChainEntry(chain).Quantity = q;
    AppendBDChain(chain);
  };
  for (int32_t n = 1; n <= 6; ++n) put(n);
  if (squeezed) test::LeaveRoomFor(1);
  put(7);
  appendChain({8, 9, 10, 11});
  put(12);
  // A walk that changes every other entry, then more appends.
  RewindBDList();
  for (int i = 0; CurrentBDRecord(); ++i, NextBDRecord()) {
    if (i % 2 == 0) {
      CurrentBDRecord()->LengthChecked = 1;
      RewriteBDRecord();
    }
  }
  appendChain({13, 14});
  put(15);
  return test::WalkBDList();
}

TEST_F(PartsListTest, ASpilledStepGivesTheListOfAStepInMemory) {
  std::vector<PartsListEntry> inMemory = RunStep(false);
  EXPECT_FALSE(BDList.Spilled);
  ClearBDList();
  std::vector<PartsListEntry> spilled = RunStep(true);
  ASSERT_TRUE(BDList.Spilled);
  EXPECT_EQ(spilled, inMemory);
  ASSERT_EQ(inMemory.size(), 15u);
  std::vector<int32_t> expectedSequences = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 5, 6, 0};
  for (std::size_t i = 0; i < inMemory.size(); ++i) {
    EXPECT_EQ(inMemory[i].Quantity, static_cast<int32_t>(i + 1));
    EXPECT_EQ(inMemory[i].Sequence, expectedSequences[i]);
    EXPECT_EQ(inMemory[i].LengthChecked, i < 12 && i % 2 == 0 ? 1 : 0) << i;
  }
  EXPECT_EQ(BDList.EntriesMade, 30);
  EXPECT_EQ(BDList.SpilledRecords, 7);  // the entries in memory when it spilled
}

TEST_F(PartsListTest, TheScratchFileHoldsTheEntriesByteForByteAndGoesWithTheList) {
  NewBDRecord();
  *CurrentBDRecord() = SampleStockEntry();
  test::LeaveRoomFor(0);
  NewBDRecord();
  *CurrentBDRecord() = SampleGlassEntry();
  ASSERT_TRUE(BDList.Spilled);
  RewindBDList();  // commits the glass entry

  std::string path = BDFileName();
  EXPECT_EQ(path, Units.Scratch.Dir() + "BDDUMP" + std::to_string(MultiUserLocks.Station) + "-" +
                      std::to_string(::getpid()) + ".$$$");
  std::string bytes = test::ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 2u * PartsListEntryBytes);
  std::array<uint8_t, PartsListEntryBytes> stock = SampleStockBytes(), glass = SampleGlassBytes();
  EXPECT_EQ(bytes.substr(0, PartsListEntryBytes), std::string(stock.begin(), stock.end()));
  EXPECT_EQ(bytes.substr(PartsListEntryBytes), std::string(glass.begin(), glass.end()));
  struct stat st {};
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ClearBDList();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(BDList.Spilled);
  EXPECT_EQ(MemoryBlocks.LowMemoryCallback, &NoHook);
}

TEST_F(PartsListTest, TheEndOfTheProgramDeletesTheScratchFile) {
  test::LeaveRoomFor(0);
  PutNumbered(1);
  PutNumbered(2);
  ASSERT_TRUE(BDList.Spilled);
  std::string path = BDFileName();
  ASSERT_TRUE(std::filesystem::exists(path));
  ExitCleanup();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PartsListTest, TheSpillNeverWritesThroughALinkAtItsName) {
  std::string target = Units.Scratch / "victim";
  test::WriteWholeFile(target, "keep");
  std::filesystem::create_symlink(target, BDFileName());
  PutNumbered(1);
  test::LeaveRoomFor(0);
  PutNumbered(2);
  ASSERT_TRUE(BDList.Spilled);
  EXPECT_EQ(test::ReadWholeFile(target), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(BDFileName()));
  EXPECT_EQ(Quantities(), (std::vector<int32_t>{1, 2}));
}

TEST_F(PartsListTest, ASpillDuringAWalkKeepsThePlaceOfTheWalk) {
  for (int32_t n = 1; n <= 4; ++n) PutNumbered(n);
  GotoBDRecord(2);
  OpenBDFileP();
  ASSERT_TRUE(BDList.Spilled);
  ASSERT_NE(CurrentBDRecord(), nullptr);
  EXPECT_EQ(CurrentBDRecord()->Quantity, 2);
  CurrentBDRecord()->Quantity = 20;
  RewriteBDRecord();
  NextBDRecord();
  EXPECT_EQ(CurrentBDRecord()->Quantity, 3);
  EXPECT_EQ(Quantities(), (std::vector<int32_t>{1, 20, 3, 4}));
}

TEST_F(PartsListTest, SequenceNumbersBeyondTheirFieldAreRefused) {
  BDList.Sequence = 32766;
  AppendChainOf({1});
  EntryChain chain;
  NewChainEntry(chain);
  EXPECT_THROW(AppendBDChain(chain), FatalExit);
}

}  // namespace
}  // namespace kelvor
