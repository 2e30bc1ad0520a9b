// A group of record files changed through its rollback journal: a change
// reaches the files only at the close, whole; cut short at any write of its
// commit or of a roll-back, the next open brings the files back byte for
// byte; a journal laid out by hand is rolled back as its layout says; a
// damaged journal, or one that is a link, is refused with the files and the
// journal left as they are.
#include "foundation/group_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_groups.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_cuts.h"

namespace kelvor {
namespace {

constexpr int DataSize = 40;

platform::DosFile IndexFile, DataFile;
const GroupFile Files[] = {{&IndexFile, "TEST.NDX"}, {&DataFile, "TEST.DAT"}};
const FileGroup Group{ResourceBatches, Files, "TEST.JNL"};
bool GroupOpen = false;

void OpenTestFiles() { OpenFileGroup(Group, GroupOpen, "OpenTestFiles"); }
void CloseTestFiles() { CloseFileGroup(Group, GroupOpen); }
using TestFilesOpen = FilesOpenFor<OpenTestFiles, CloseTestFiles>;

// A DataSize-byte record of one repeated byte.
std::vector<uint8_t> Filled(char c) { return std::vector<uint8_t>(DataSize, static_cast<uint8_t>(c)); }

class GroupJournalTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  bool SyncWas = Journals.Sync;

  // TEST.NDX: its header, the space record and the empty root holder 3.
  // TEST.DAT: its header, the space record (no free record) and records 3
  // to 6 filled with c, d, e and f.
  void SetUp() override {
    StartupGlobalsInit("/opt/kelvor/kelvor");
    ExitProc = nullptr;
    ErrorUnitInit();
    CloseMultiUserFile();
    Env.DataDirectory = Dir.Dir();
    RecordFilesInit();
    AllowFileGrowth();
    ResetFileGroup(Group, GroupOpen);
    std::string index(3 * IndexNodeSize, '\0');
    index[2 * IndexNodeSize + 13] = 1;  // the holder's multi flag
    test::WriteWholeFile(Dir / "TEST.NDX", index);
    std::string data(2 * DataSize, '\0');
    for (char c : std::string("cdef")) data += std::string(DataSize, c);
    test::WriteWholeFile(Dir / "TEST.DAT", data);
  }
  void TearDown() override {
    ResetFileGroup(Group, GroupOpen);
    RecordFilesInit();
    Journals.Sync = SyncWas;
  }

  std::string Bytes() const { return test::ReadWholeFile(Dir / "TEST.NDX") + "|" + test::ReadWholeFile(Dir / "TEST.DAT"); }
  std::string Journal() const { return test::ReadWholeFile(Dir / "TEST.JNL"); }
  bool JournalThere() const { return std::filesystem::exists(std::filesystem::symlink_status(Dir / "TEST.JNL")); }
  std::string Log() const { return test::ReadWholeFile(Dir / "ERROR.LOG"); }

  // A change over both files: keys into the tree (new nodes and nodes
  // rewritten by its rotations), record 4 overwritten, record 5 freed and
  // taken again, and a record added at the end.
  static void Change() {
    TestFilesOpen open;
    for (const char* key : {"M", "D", "T", "A", "F", "E"}) {
      int32_t holder = 3;
      IndexInsert(IndexFile, 7, key, holder);
    }
    WriteRec(DataFile, 4, Filled('x').data(), DataSize);
    FreeRecord(DataFile, 5, DataSize);
    const int32_t reused = NewClearedRecord(DataFile, DataSize);
    const int32_t added = NewRecord(DataFile, DataSize);
    WriteRec(DataFile, reused, Filled('y').data(), DataSize);
    WriteRec(DataFile, added, Filled('z').data(), DataSize);
  }
};

TEST_F(GroupJournalTest, AChangeReachesTheFilesOnlyAtTheCloseAndItsReadsSeeIt) {
  Journals.Sync = true;  // the syncs run too
  const std::string before = Bytes();
  {
    TestFilesOpen open;
    WriteRec(DataFile, 4, Filled('x').data(), DataSize);
    const int32_t added = NewRecord(DataFile, DataSize);
    EXPECT_EQ(added, 7);
    EXPECT_EQ(RecordCount(DataFile, DataSize), 7);
    std::vector<uint8_t> read(DataSize);
    ReadRec(DataFile, 4, read.data(), DataSize);
    EXPECT_EQ(read, Filled('x'));
    ReadRec(DataFile, 7, read.data(), DataSize);
    EXPECT_EQ(read, Filled('\0'));
    // A transfer of another record size would cross the records' bounds.
    EXPECT_THROW(ReadRec(DataFile, 3, read.data(), DataSize / 2), FatalExit);
    EXPECT_NE(Log().find("Mixed record sizes in ReadRecord"), std::string::npos);
    ErrorUnitInit();
    EXPECT_EQ(Bytes(), before);
  }
  std::string data = test::ReadWholeFile(Dir / "TEST.DAT");
  ASSERT_EQ(data.size(), 7u * DataSize);
  EXPECT_EQ(data.substr(3 * DataSize, DataSize), std::string(DataSize, 'x'));
  EXPECT_EQ(data.substr(6 * DataSize), std::string(DataSize, '\0'));
  // The journal is left empty, private to its owner.
  EXPECT_EQ(Journal(), "");
  struct stat st;
  ASSERT_EQ(stat((Dir / "TEST.JNL").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(GroupJournalTest, AChangeThatWritesNoNewByteTouchesNoJournal) {
  const std::string before = Bytes();
  {
    TestFilesOpen open;
    std::vector<uint8_t> read(DataSize);
    ReadRec(DataFile, 3, read.data(), DataSize);
    WriteRec(DataFile, 3, read.data(), DataSize);
    int32_t node = 3, target = 0;
    bool multi = false;
    IndexSearch(IndexFile, "A", node, target, multi);
  }
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(JournalThere());
}

TEST_F(GroupJournalTest, AFatalErrorInTheMiddleOfAChangeDropsIt) {
  const std::string before = Bytes();
  EXPECT_THROW(
      {
        TestFilesOpen open;
        WriteRec(DataFile, 4, Filled('x').data(), DataSize);
        FreeRecord(DataFile, 9, DataSize);  // not in the file: fatal
      },
      FatalExit);
  EXPECT_FALSE(GroupOpen);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(JournalThere());
}

TEST_F(GroupJournalTest, AJournalLaidOutByHandIsRolledBackAsItSays) {
  // The change it undoes: record 4 of TEST.DAT overwritten with 'x' and the
  // file grown by a record; a key in the tree of TEST.NDX, at a new record
  // 4, with the holder pointing at it.
  std::string data = test::ReadWholeFile(Dir / "TEST.DAT");
  const std::string oldData = data;
  data.replace(3 * DataSize, DataSize, std::string(DataSize, 'x'));
  data += std::string(DataSize, 'n');
  test::WriteWholeFile(Dir / "TEST.DAT", data);
  std::string index = test::ReadWholeFile(Dir / "TEST.NDX");
  const std::string oldIndex = index;
  index[2 * IndexNodeSize] = 4;
  index += std::string(IndexNodeSize, 'k');
  test::WriteWholeFile(Dir / "TEST.NDX", index);

  std::vector<uint8_t> body;
  auto put = [&](std::initializer_list<uint8_t> bytes) { body.insert(body.end(), bytes); };
  auto name = [&](const std::string& n) {
    put({static_cast<uint8_t>(n.size())});
    body.insert(body.end(), n.begin(), n.end());
    body.resize(body.size() + 12 - n.size(), 0);
  };
  // TEST.NDX: record size 27, old length 81, one record: offset 54, 4 bytes
  // (the holder's target, 0).
  name("TEST.NDX");
  put({27, 0, 81, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
  put({54, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0});
  // TEST.DAT: record size 40, old length 240, one record: offset 120, 40
  // bytes of 'd'.
  name("TEST.DAT");
  put({40, 0, 240, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
  put({120, 0, 0, 0, 0, 0, 0, 0, 40, 0});
  body.insert(body.end(), 40, 'd');
  std::vector<uint8_t> journal = {'K', 'V', 'R', 'J', 'N', 'L', '1', 0x1A};
  journal.resize(20, 0);
  PutI64(journal.data() + 8, static_cast<int64_t>(body.size()));
  PutU32(journal.data() + 16, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  journal.insert(journal.end(), body.begin(), body.end());
  test::WriteWholeFile(Dir / "TEST.JNL", std::string(journal.begin(), journal.end()));

  { TestFilesOpen open; }
  EXPECT_EQ(test::ReadWholeFile(Dir / "TEST.DAT"), oldData);
  EXPECT_EQ(test::ReadWholeFile(Dir / "TEST.NDX"), oldIndex);
  EXPECT_EQ(Journal(), "");
  EXPECT_NE(Log().find("TEST.JNL: an interrupted change was rolled back (2 records of 2 files restored)"),
            std::string::npos);
}

TEST_F(GroupJournalTest, AJournalNeverSealedIsEmptiedWithTheFilesUntouched) {
  const std::string before = Bytes();
  // The header with its seal still 0 and the start of a body: the commit
  // was cut short before any record was overwritten.
  std::string journal = std::string("KVRJNL1\x1A", 8) + std::string(12, '\0') + "\x08TEST.DAT";
  test::WriteWholeFile(Dir / "TEST.JNL", journal);
  { TestFilesOpen open; }
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Journal(), "");
  EXPECT_NE(Log().find("TEST.JNL: a change cut short before it reached the files was dropped"), std::string::npos);
}

TEST_F(GroupJournalTest, ACommitOrARollBackCutAtAnyWriteIsUndoneByTheNextOpen) {
  const std::string before = Bytes();
  int64_t writes = 0;
  while (test::ChangeCutAt(++writes, Change)) {
    SCOPED_TRACE("cut at write " + std::to_string(writes));
    // The roll-back of that, itself cut at each of its writes in turn.
    const std::string cut = Bytes();
    const std::string journal = Journal();
    for (int64_t k = 1; test::ChangeCutAt(k, [] { TestFilesOpen open; }); ++k) {
      { TestFilesOpen open; }
      ASSERT_EQ(Bytes(), before) << "roll-back cut at write " << k;
      SetUp();
      test::WriteWholeFile(Dir / "TEST.NDX", cut.substr(0, cut.find('|')));
      test::WriteWholeFile(Dir / "TEST.DAT", cut.substr(cut.find('|') + 1));
      test::WriteWholeFile(Dir / "TEST.JNL", journal);
    }
    { TestFilesOpen open; }
    ASSERT_EQ(Bytes(), before);
    EXPECT_EQ(Journal(), "");
    SetUp();
  }
  // The journal's two writes, a write per record changed, its emptying.
  EXPECT_GT(writes, 10);
  // The last child ran the change whole: it is there.
  std::vector<uint8_t> read(DataSize);
  TestFilesOpen open;
  ReadRec(DataFile, 4, read.data(), DataSize);
  EXPECT_EQ(read, Filled('x'));
  EXPECT_EQ(LoadIndexList(IndexFile, 3).Nodes.size(), 6u);
}

TEST_F(GroupJournalTest, ADamagedJournalIsRefusedWithTheFilesAndItselfLeftAsTheyAre) {
  // A sealed journal from a commit cut at its first record write.
  ASSERT_TRUE(test::ChangeCutAt(3, Change));
  const std::string files = Bytes();
  const std::string sealed = Journal();
  ASSERT_GT(sealed.size(), 20u);
  struct Damage {
    const char* What;
    std::string Journal;
    const char* Fault;
  };
  std::string flipped = sealed;
  flipped[30] = static_cast<char>(flipped[30] ^ 1);
  std::string longer = sealed + "?";
  const Damage damages[] = {
      {"cut short", sealed.substr(0, sealed.size() - 5),
       "it is cut short: its body has ... bytes"},
      {"a byte changed", flipped, "its checksum does not match its body"},
      {"a byte added", longer, "it runs on 1 bytes beyond its body"},
      {"not a journal", "KVRJNL2" + sealed.substr(7), "it does not begin as a journal"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.What);
    test::WriteWholeFile(Dir / "TEST.JNL", d.Journal);
    ErrorUnitInit();
    EXPECT_THROW(OpenTestFiles(), FatalExit);
    EXPECT_FALSE(GroupOpen);
    const auto& lines = ErrorLog.LastErrorList.Nodes;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().Text.value_or(""), "Damaged journal TEST.JNL");
    std::string second = std::next(lines.begin())->Text.value_or("");
    std::string fault = d.Fault;
    if (std::size_t dots = fault.find("..."); dots != std::string::npos) {
      fault.replace(dots, 3, std::to_string(d.Journal.size() - 20) + " of " + std::to_string(sealed.size() - 20));
    }
    EXPECT_EQ(second, fault + "; the files are left as they are");
    EXPECT_EQ(Bytes(), files);
    EXPECT_EQ(Journal(), d.Journal);
  }
}

TEST_F(GroupJournalTest, AJournalThatIsALinkIsNeverFollowed) {
  const std::string target = Dir / "ELSEWHERE";
  test::WriteWholeFile(target, "keep");
  std::filesystem::create_symlink(target, Dir / "TEST.JNL");
  const std::string before = Bytes();
  // At the open, before a roll-back, and at a commit, before its journal is
  // written.
  EXPECT_THROW(OpenTestFiles(), FatalExit);
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "The journal TEST.JNL is not a plain file");
  std::filesystem::remove(Dir / "TEST.JNL");
  EXPECT_THROW(
      {
        TestFilesOpen open;
        WriteRec(DataFile, 4, Filled('x').data(), DataSize);
        std::filesystem::create_symlink(target, Dir / "TEST.JNL");
      },
      FatalExit);
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Cannot open the journal TEST.JNL");
  EXPECT_FALSE(GroupOpen);
  EXPECT_EQ(test::ReadWholeFile(target), "keep");
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace kelvor
