#include "foundation/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

constexpr int Size = 27;

// A record file in a temporary directory, with the error log kept there.
class RecordFileTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  platform::DosFile F;
  std::string Path;

  void SetUp() override {
    StartupGlobalsInit("/opt/kelvor/kelvor");
    ExitProc = nullptr;
    ErrorUnitInit();
    Env.DataDirectory = Dir.Dir();
    RecordFilesInit();
    Path = Dir / "TEST.DAT";
  }
  void TearDown() override {
    platform::CloseFile(F);
    ExitProc = nullptr;
  }
  // Writes Bytes as the whole file and opens it read-write.
  void MakeFile(const std::string& bytes) {
    platform::CloseFile(F);
    test::WriteWholeFile(Path, bytes);
    ASSERT_EQ(platform::OpenFile(F, Path, platform::FileMode::ReadWrite), 0);
  }
  // Records 1..Count of Size bytes; byte i of the file is Fill(i).
  void MakeRecords(int count, uint8_t (*fill)(int) = [](int) -> uint8_t { return 0; }) {
    std::string bytes(static_cast<std::size_t>(count) * Size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(fill(static_cast<int>(i)));
    MakeFile(bytes);
  }
  std::string Bytes() { return test::ReadWholeFile(Path); }
  int32_t LinkOf(int32_t recNo) {
    std::string b = Bytes();
    return GetI32(reinterpret_cast<const uint8_t*>(b.data()) + (recNo - 1) * Size);
  }
  void SetLink(int32_t recNo, int32_t link) {
    uint8_t l[4];
    PutI32(l, link);
    ASSERT_EQ(platform::WriteAt(F, (recNo - 1) * Size, l, 4), 0);
  }
  std::string Log() { return test::ReadWholeFile(Dir / "ERROR.LOG"); }
  // The seven-line entry's message and second lines.
  bool Logged(const std::string& msg1, const std::string& msg2) {
    return Log().find("\r\n" + msg1 + "\r\n" + msg2 + "\r\n") != std::string::npos;
  }
};

TEST_F(RecordFileTest, RecordNOccupiesItsOwnBytes) {
  MakeRecords(5, [](int i) { return static_cast<uint8_t>(i); });
  std::vector<uint8_t> rec(Size);
  ReadRec(F, 3, rec.data(), Size);
  for (int i = 0; i < Size; ++i) EXPECT_EQ(rec[i], 54 + i);  // bytes 54 to 80

  // Count bytes at the start of the record, the rest untouched.
  const uint8_t four[4] = {0xA1, 0xA2, 0xA3, 0xA4};
  WriteRecord(F, 3, four, 4, Size);
  std::string after = Bytes();
  ASSERT_EQ(after.size(), 5u * Size);
  for (int i = 0; i < 5 * Size; ++i) {
    uint8_t expected = i >= 54 && i < 58 ? four[i - 54] : static_cast<uint8_t>(i);
    ASSERT_EQ(static_cast<uint8_t>(after[i]), expected) << "byte " << i;
  }
  uint8_t two[2] = {};
  ReadRecord(F, 3, two, 2, Size);
  EXPECT_EQ(two[0], 0xA1);
  EXPECT_EQ(two[1], 0xA2);

  // A record of the largest size, written past the end, extends the file.
  std::vector<uint8_t> big(MaxRecordSize, 0x5A);
  WriteRec(F, 3, big.data(), MaxRecordSize);
  EXPECT_EQ(Bytes().size(), 3u * MaxRecordSize);
  EXPECT_EQ(RecordCount(F, MaxRecordSize), 3);
  EXPECT_EQ(RecordCount(F, Size), 3 * MaxRecordSize / Size);
}

TEST_F(RecordFileTest, FreedRecordsAreReusedLastFreedFirstThenTheFileGrows) {
  // Every byte of the file is 0xC7 except the free-list head, which is 0.
  MakeRecords(10, [](int i) -> uint8_t { return i >= Size && i < Size + 4 ? 0 : 0xC7; });
  AllowFileGrowth();
  FreeRecord(F, 5, Size);
  FreeRecord(F, 9, Size);
  std::string b = Bytes();
  EXPECT_EQ(LinkOf(2), 9);
  EXPECT_EQ(LinkOf(9), 5);
  EXPECT_EQ(LinkOf(5), 0);
  // Only the links changed: the space record's other bytes and the freed
  // records' contents stay as they were.
  for (int i = 0; i < 10 * Size; ++i) {
    int rec = i / Size + 1;
    bool link = i % Size < 4 && (rec == 2 || rec == 5 || rec == 9);
    if (!link) {
      ASSERT_EQ(static_cast<uint8_t>(b[i]), 0xC7) << "byte " << i;
    }
  }

  EXPECT_EQ(NewRecord(F, Size), 9);
  EXPECT_EQ(LinkOf(2), 5);
  EXPECT_EQ(LinkOf(9), 5);  // a plain NewRecord leaves the old link for the caller to overwrite
  EXPECT_EQ(NewRecord(F, Size), 5);
  EXPECT_EQ(LinkOf(2), 0);
  EXPECT_EQ(NewRecord(F, Size), 11);
  std::string grown = Bytes();
  ASSERT_EQ(grown.size(), 11u * Size);
  EXPECT_EQ(grown.substr(10 * Size), std::string(Size, '\0'));
  EXPECT_EQ(NewRecord(F, Size), 12);  // the whole new record was written: the next is beyond it
}

TEST_F(RecordFileTest, ClearedRecordGetsALinkOfZeroAndKeepsTheRest) {
  MakeRecords(6, [](int i) -> uint8_t { return i >= Size && i < Size + 4 ? 0 : 0x33; });
  FreeRecord(F, 4, Size);
  FreeRecord(F, 6, Size);
  EXPECT_EQ(NewClearedRecord(F, Size), 6);
  EXPECT_EQ(LinkOf(6), 0);
  EXPECT_EQ(LinkOf(2), 4);
  std::string b = Bytes();
  for (int i = 5 * Size + 4; i < 6 * Size; ++i) EXPECT_EQ(static_cast<uint8_t>(b[i]), 0x33);
}

// Counts the writes that reach the file and cuts the change short, as a
// crash would, before the one numbered CutAt.
struct WriteCut {
  int Writes = 0;
  int CutAt = 0;
};
WriteCut Cut;
struct CutShort {};
void CutBeforeWrite() {
  if (++Cut.Writes == Cut.CutAt) throw CutShort{};
}

TEST_F(RecordFileTest, AFreeOrATakeCutShortBetweenItsTwoWritesLeavesTheFreeListWhole) {
  // Every byte 0xC7 but the head, so that a link not yet written points
  // out of the file.
  MakeRecords(10, [](int i) -> uint8_t { return i >= Size && i < Size + 4 ? 0 : 0xC7; });
  FreeRecord(F, 5, Size);
  std::vector<bool> reached;
  auto freeList = [&] {
    reached.assign(11, false);
    std::string fault = CheckFreeList(F, Size, reached);
    std::vector<int32_t> free;
    for (int32_t r = 3; r <= 10; ++r)
      if (reached[static_cast<std::size_t>(r)]) free.push_back(r);
    return std::make_pair(fault, free);
  };
  RecordFiles.BeforeWrite = CutBeforeWrite;
  // Freeing 9: its link to 5 is written before the head points at it, so
  // the cut leaves 9 lost, the list as it was.
  Cut = {0, 2};
  EXPECT_THROW(FreeRecord(F, 9, Size), CutShort);
  EXPECT_EQ(LinkOf(9), 5);
  EXPECT_EQ(freeList(), std::make_pair(std::string(), std::vector<int32_t>{5}));
  // Taking 9 after it is freed whole: the head moves on to 5 before 9's
  // link is cleared.
  Cut = {0, 0};
  FreeRecord(F, 9, Size);
  Cut = {0, 2};
  EXPECT_THROW(NewClearedRecord(F, Size), CutShort);
  EXPECT_EQ(LinkOf(2), 5);
  EXPECT_EQ(freeList(), std::make_pair(std::string(), std::vector<int32_t>{5}));
  RecordFiles.BeforeWrite = NoWriteHook;
}

TEST_F(RecordFileTest, ChainedItemIsFreedRecordByRecord) {
  MakeRecords(8);
  SetLink(2, 7);  // 7 is already free
  SetLink(3, 6);
  SetLink(6, 4);
  SetLink(4, 0);
  FreeRecordChain(F, 3, Size);
  EXPECT_EQ(LinkOf(2), 4);
  EXPECT_EQ(LinkOf(4), 6);
  EXPECT_EQ(LinkOf(6), 3);
  EXPECT_EQ(LinkOf(3), 7);
  std::vector<bool> reached;
  EXPECT_EQ(CheckFreeList(F, Size, reached), "");
  EXPECT_EQ(reached, (std::vector<bool>{false, false, false, true, true, false, true, true, false}));

  FreeRecordChain(F, 0, Size);  // no item: nothing happens
  EXPECT_EQ(LinkOf(2), 4);
}

TEST_F(RecordFileTest, GrowthIsOffAtStart) {
  MakeRecords(3);
  AllowFileGrowth();
  RecordFilesInit();
  EXPECT_THROW(NewRecord(F, Size), FatalExit);
  EXPECT_TRUE(Logged("No space in file in SPACEFILE", ""));
  EXPECT_EQ(Bytes().size(), 3u * Size);
}

TEST_F(RecordFileTest, SpaceRecordIsWrittenOnlyHere) {
  MakeRecords(3);
  const uint8_t bytes[4] = {9, 0, 0, 0};
  EXPECT_THROW(WriteRec(F, 2, bytes, 4), FatalExit);
  EXPECT_TRUE(Logged("Illegal Write to Space Record", ""));
  EXPECT_NE(Log().find("\r\n" + PointerText(&F) + "\r\n"), std::string::npos);
  EXPECT_EQ(LinkOf(2), 0);
  // The flag the engine raises for its own writes is down again afterwards.
  FreeRecord(F, 3, Size);
  EXPECT_FALSE(RecordFiles.WritingSpaceRecord);
  EXPECT_THROW(WriteRec(F, 2, bytes, 4), FatalExit);
}

TEST_F(RecordFileTest, FailedTransfersAndBadSizesAreFatal) {
  MakeRecords(3);
  std::vector<uint8_t> buffer(2 * MaxRecordSize, 0xFF);
  EXPECT_THROW(ReadRec(F, 4, buffer.data(), Size), FatalExit);
  // The second line names the record and the file.
  EXPECT_TRUE(Logged("Error in ReadRecord", "4 of " + Path));
  EXPECT_NE(Log().find("\r\n100\r\n"), std::string::npos);

  platform::CloseFile(F);
  ASSERT_EQ(platform::OpenFile(F, Path, platform::FileMode::ReadOnly), 0);
  EXPECT_THROW(WriteRec(F, 3, buffer.data(), Size), FatalExit);
  EXPECT_TRUE(Logged("Error in WriteRecord", Path));

  EXPECT_THROW(ReadRec(F, 1, buffer.data(), MaxRecordSize + 1), FatalExit);
  EXPECT_TRUE(Logged("Bad record size in ReadRecord", Path));
  EXPECT_THROW(ReadRecord(F, 1, buffer.data(), Size + 1, Size), FatalExit);
  EXPECT_TRUE(Logged("Bad byte count in ReadRecord", Path));
  // Record 0 and below lie before the start of the file.
  EXPECT_THROW(ReadRec(F, 0, buffer.data(), Size), FatalExit);
  EXPECT_TRUE(ErrorLog.RunTimeSet);
}

TEST_F(RecordFileTest, DamagedFreeListIsFatalBeforeAnyWrite) {
  AllowFileGrowth();
  struct Damage {
    const char* Name;
    int32_t Head;
    int32_t HeadLink;
  };
  for (const Damage& d : {Damage{"head past the end", 9, 0}, Damage{"head is the space record", 2, 0},
                          Damage{"head linked to itself", 4, 4}, Damage{"link past the end", 4, 12},
                          Damage{"link negative", 4, -3}}) {
    SCOPED_TRACE(d.Name);
    MakeRecords(5);
    SetLink(2, d.Head);
    if (d.Head == 4) SetLink(4, d.HeadLink);
    std::string before = Bytes();
    EXPECT_THROW(NewRecord(F, Size), FatalExit);
    EXPECT_TRUE(Logged("Damaged free list in SPACEFILE", Path));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(RecordFileTest, FreeingAHeaderTheSpaceRecordOrARecordPastTheEndIsRefused) {
  for (int32_t bad : {1, 2, 6, 7, 100, 0, -4}) {  // a file of 5 records
    SCOPED_TRACE(bad);
    ErrorUnitInit();
    MakeRecords(5, [](int i) -> uint8_t { return static_cast<uint8_t>(i % 251 + 1); });
    std::string before = Bytes();
    EXPECT_THROW(FreeRecord(F, bad, Size), FatalExit);
    EXPECT_TRUE(Logged("Bad record number in FreeRecord", Path)) << Log();
    EXPECT_EQ(Bytes(), before);
  }
  // The last record is freed as any other.
  MakeRecords(5);
  FreeRecord(F, 5, Size);
  EXPECT_EQ(LinkOf(2), 5);
}

TEST_F(RecordFileTest, DamagedChainIsRefusedWithTheFileUnchanged) {
  for (int32_t bad : {3, 5, 40, -1}) {  // back to the start, a loop further on, past the end, negative
    SCOPED_TRACE(bad);
    MakeRecords(6);
    SetLink(3, 5);
    SetLink(5, 4);
    SetLink(4, bad == 5 ? 6 : bad);
    if (bad == 5) SetLink(6, 5);
    std::string before = Bytes();
    EXPECT_THROW(FreeRecordChain(F, 3, Size), FatalExit);
    EXPECT_TRUE(Logged("Damaged record chain in FreeRecordChain", Path));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(RecordFileTest, FreeListCheckFindsLoopsAndStrayNumbers) {
  MakeRecords(10);
  SetLink(2, 5);
  SetLink(5, 9);
  SetLink(9, 5);
  std::vector<bool> reached;
  EXPECT_EQ(CheckFreeList(F, Size, reached), "free record 5 reached twice");

  SetLink(9, 11);
  reached.assign(11, false);
  EXPECT_EQ(CheckFreeList(F, Size, reached), "free list leaves the file at 11");

  // A free record that something else already holds is used twice.
  SetLink(9, 0);
  reached.assign(11, false);
  reached[9] = true;
  EXPECT_EQ(CheckFreeList(F, Size, reached), "free record 9 reached twice");

  // A free list running through every record from 3 to 10 is sound.
  SetLink(2, 3);
  for (int32_t r = 3; r < 10; ++r) SetLink(r, r + 1);
  SetLink(10, 0);
  reached.assign(11, false);
  EXPECT_EQ(CheckFreeList(F, Size, reached), "");
  EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 8);
}

}  // namespace
}  // namespace kelvor
