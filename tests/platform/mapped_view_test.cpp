#include "platform/mapped_view.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/view_threshold.h"

namespace kelvor::platform {
namespace {

constexpr int Size = 1024;

// Record N (from 1) of a test file: every byte is N's low byte, but the first
// four, which hold N.
std::string Record(int n) {
  std::string r(Size, static_cast<char>(n));
  for (int i = 0; i < 4; ++i) r[i] = static_cast<char>(n >> (8 * i));
  return r;
}

std::string Records(int from, int to) {
  std::string bytes;
  for (int n = from; n <= to; ++n) bytes += Record(n);
  return bytes;
}

int64_t At(int n) { return int64_t{n - 1} * Size; }

class MappedViewTest : public ::testing::Test {
 protected:
  test::TempDir Temp;
  std::string Path = Temp / "REC.DAT";
  DosFile F;
  void TearDown() override { CloseFile(F); }
  std::string ReadRecord(int n) {
    std::string r(Size, '?');
    EXPECT_EQ(ReadRecordAt(F, At(n), r.data(), Size), IoOk) << "record " << n;
    return r;
  }
};

TEST(MappedViewSettingTest, TqMapViewSetsTheThreshold) {
  struct Case {
    const char* Value;
    int Threshold;  // -1: the default
  };
  int defaultThreshold = 0;
  {
    test::ScopedEnv unset("TQMAPVIEW", nullptr);
    defaultThreshold = ViewThresholdSetting();
  }
  // A short open (a search is some twenty accesses) must stay on pread.
  EXPECT_GE(defaultThreshold, 20);
  for (const Case& c : {Case{"first", 1}, Case{"off", 0}, Case{"", -1}, Case{"FIRST", -1}, Case{"7", -1}}) {
    test::ScopedEnv env("TQMAPVIEW", c.Value);
    EXPECT_EQ(ViewThresholdSetting(), c.Threshold < 0 ? defaultThreshold : c.Threshold) << c.Value;
  }
}

// When an open gets its view: only record accesses count, from the open on;
// a file open for writing only gets none (a mapping needs reading); one open
// for reading only gets a view that takes no writes.
TEST_F(MappedViewTest, ViewIsMadeAtTheThresholdOfRecordAccesses) {
  struct Case {
    FileMode Mode;
    int Threshold;
    int PlainAccesses;   // ReadAt or WriteAt first, which do not count
    int RecordAccesses;  // then ReadRecordAt (WriteRecordAt for write-only)
    bool View;
    bool Writable;
  };
  const std::vector<Case> cases = {
      {FileMode::ReadWrite, 3, 10, 2, false, false}, {FileMode::ReadWrite, 3, 0, 3, true, true},
      {FileMode::ReadOnly, 1, 0, 1, true, false},    {FileMode::WriteOnly, 1, 0, 5, false, false},
      {FileMode::ReadWrite, 0, 0, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.Mode) << " threshold " << c.Threshold);
    test::WriteWholeFile(Path, Records(1, 8));
    test::ScopedViewThreshold threshold(c.Threshold);
    ASSERT_EQ(OpenFile(F, Path, c.Mode), IoOk);
    std::string r(Size, '\0');
    for (int i = 0; i < c.PlainAccesses; ++i) ASSERT_EQ(ReadAt(F, At(2), r.data(), Size), IoOk);
    for (int i = 0; i < c.RecordAccesses; ++i) {
      if (c.Mode == FileMode::WriteOnly) {
        ASSERT_EQ(WriteRecordAt(F, At(2), Record(2).data(), Size), IoOk);
      } else {
        ASSERT_EQ(ReadRecordAt(F, At(3), r.data(), Size), IoOk);
        ASSERT_EQ(r, Record(3));
      }
    }
    EXPECT_EQ(F.View.Base != nullptr, c.View);
    EXPECT_EQ(F.View.Writable, c.Writable);
    if (c.View) {
      int64_t size = 0;
      EXPECT_EQ(FileSize(F, size), IoOk);
      EXPECT_EQ(size, 8 * Size);
      // A file written whole has no hole: the view takes writes everywhere.
      EXPECT_EQ(F.View.WritableEnd, c.Writable ? 8 * Size : 0);
    }
    // Without the right to write, the answer is the one DOS gave, view or none.
    if (c.Mode == FileMode::ReadOnly) {
      EXPECT_EQ(WriteRecordAt(F, At(1), Record(9).data(), Size), IoAccessDenied);
    }
    EXPECT_EQ(CloseFile(F), IoOk);
    EXPECT_EQ(F.View.Base, nullptr);
    EXPECT_EQ(test::ReadWholeFile(Path), Records(1, 8));
  }
}

// What goes through the view is what another open reads at once, and what
// another open writes is what the view reads.
TEST_F(MappedViewTest, AnotherOpenSeesEveryWriteAtOnce) {
  test::WriteWholeFile(Path, Records(1, 4));
  test::ScopedViewThreshold threshold(1);
  ASSERT_EQ(OpenFile(F, Path, FileMode::ReadWrite), IoOk);
  ASSERT_EQ(ReadRecord(1), Record(1));
  ASSERT_NE(F.View.Base, nullptr);
  ASSERT_EQ(WriteRecordAt(F, At(2), Record(7).data(), Size), IoOk);
  EXPECT_EQ(test::ReadWholeFile(Path), Record(1) + Record(7) + Records(3, 4));

  DosFile other;
  ASSERT_EQ(OpenFile(other, Path, FileMode::ReadWrite), IoOk);
  ASSERT_EQ(WriteAt(other, At(3) + 100, "OTHER", 5), IoOk);
  CloseFile(other);
  std::string expected = Record(3);
  expected.replace(100, 5, "OTHER");
  EXPECT_EQ(ReadRecord(3), expected);
  EXPECT_NE(F.View.Base, nullptr);
}

// A file that grows far past the room its view was made with keeps every
// record, in the view and on disk; each new record is one write at the end,
// so that the file is never longer than its records.
TEST_F(MappedViewTest, GrowthPastTheFirstReservationKeepsEveryRecord) {
  test::WriteWholeFile(Path, Records(1, 3));
  test::ScopedViewThreshold threshold(1);
  ASSERT_EQ(OpenFile(F, Path, FileMode::ReadWrite), IoOk);
  ASSERT_EQ(ReadRecord(1), Record(1));
  const int64_t firstReservation = F.View.Reserved;
  ASSERT_GT(firstReservation, 0);
  int regrown = 0;
  constexpr int Last = 600;
  for (int n = 4; n <= Last; ++n) {
    int64_t reserved = F.View.Reserved;
    ASSERT_EQ(WriteRecordAt(F, At(n), Record(n).data(), Size), IoOk) << n;
    int64_t size = 0;
    ASSERT_EQ(FileSize(F, size), IoOk);
    ASSERT_EQ(size, n * Size);
    regrown += F.View.Reserved != reserved;
    // Records written before stay readable through the view as it moves.
    ASSERT_EQ(ReadRecord(n / 2 + 1), Record(n / 2 + 1)) << n;
  }
  EXPECT_NE(F.View.Base, nullptr);
  EXPECT_GT(F.View.Reserved, firstReservation);
  EXPECT_GE(regrown, 2);
  EXPECT_EQ(F.View.WritableEnd, Last * Size);
  for (int n = 1; n <= Last; ++n) ASSERT_EQ(ReadRecord(n), Record(n)) << n;
  EXPECT_EQ(test::ReadWholeFile(Path), Records(1, Last));
}

// A sparse file: the view writes only where the blocks exist, below the
// first hole; a write into a hole is one pwrite, and the writable part grows
// only by writes that join it.
TEST_F(MappedViewTest, WritesIntoHolesAreLeftToPwrite) {
  test::WriteWholeFile(Path, Records(1, 4));  // one page of blocks
  ASSERT_EQ(truncate(Path.c_str(), 64 * Size), 0);
  test::ScopedViewThreshold threshold(1);
  ASSERT_EQ(OpenFile(F, Path, FileMode::ReadWrite), IoOk);
  ASSERT_EQ(ReadRecord(1), Record(1));
  ASSERT_NE(F.View.Base, nullptr);
  EXPECT_EQ(F.View.WritableEnd, 4 * Size);
  ASSERT_EQ(WriteRecordAt(F, At(40), Record(40).data(), Size), IoOk);
  EXPECT_EQ(F.View.WritableEnd, 4 * Size);  // a write away from the writable part leaves it
  ASSERT_EQ(WriteRecordAt(F, At(5), Record(5).data(), Size), IoOk);
  EXPECT_EQ(F.View.WritableEnd, 5 * Size);
  EXPECT_EQ(ReadRecord(40), Record(40));
  EXPECT_EQ(ReadRecord(6), std::string(Size, '\0'));
  std::string expected = Records(1, 5) + std::string(34 * Size, '\0') + Record(40) + std::string(24 * Size, '\0');
  EXPECT_EQ(test::ReadWholeFile(Path), expected);
}

// The view is used only while the hook allows it: it is dropped at the
// first access after the hook says no, and made again at the first access
// after it says yes.
bool ViewsAllowedForTest = true;
bool AllowedForTest() { return ViewsAllowedForTest; }

TEST_F(MappedViewTest, ViewIsUsedOnlyWhilePermitted) {
  test::WriteWholeFile(Path, Records(1, 4));
  test::ScopedViewThreshold threshold(1);
  MappedViews.Permitted = AllowedForTest;
  ViewsAllowedForTest = false;
  ASSERT_EQ(OpenFile(F, Path, FileMode::ReadWrite), IoOk);
  EXPECT_EQ(ReadRecord(1), Record(1));
  EXPECT_EQ(F.View.Base, nullptr);
  ViewsAllowedForTest = true;
  EXPECT_EQ(ReadRecord(2), Record(2));
  EXPECT_NE(F.View.Base, nullptr);
  ViewsAllowedForTest = false;
  ASSERT_EQ(WriteRecordAt(F, At(3), Record(8).data(), Size), IoOk);
  EXPECT_EQ(F.View.Base, nullptr);
  int64_t size = 0;
  EXPECT_EQ(FileSize(F, size), IoOk);
  EXPECT_EQ(size, 4 * Size);
  ViewsAllowedForTest = true;
  EXPECT_EQ(ReadRecord(3), Record(8));
  EXPECT_NE(F.View.Base, nullptr);
  MappedViews.Permitted = nullptr;
  EXPECT_EQ(test::ReadWholeFile(Path), Records(1, 2) + Record(8) + Record(4));
}

// Another process cuts the file short while it is mapped: the next access
// past the new end meets a bus error inside the view, which drops it; the
// access is then done by pread or pwrite and answers as without a view.
TEST_F(MappedViewTest, FileTruncatedByAnotherProcessFallsBackWithoutASignal) {
  for (bool writeFirst : {false, true}) {
    SCOPED_TRACE(writeFirst ? "a write first" : "a read first");
    test::WriteWholeFile(Path, Records(1, 64));
    test::ScopedViewThreshold threshold(1);
    ASSERT_EQ(OpenFile(F, Path, FileMode::ReadWrite), IoOk);
    ASSERT_EQ(ReadRecord(40), Record(40));
    ASSERT_NE(F.View.Base, nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(truncate(Path.c_str(), 8 * Size) == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int64_t size = 0;
    if (writeFirst) {
      // pwrite puts the record where it was asked, as without a view.
      EXPECT_EQ(WriteRecordAt(F, At(40), Record(41).data(), Size), IoOk);
      EXPECT_EQ(F.View.Base, nullptr);
      EXPECT_EQ(FileSize(F, size), IoOk);
      EXPECT_EQ(size, 40 * Size);
      EXPECT_EQ(ReadRecord(40), Record(41));
    } else {
      std::string r(Size, '?');
      EXPECT_EQ(ReadRecordAt(F, At(40), r.data(), Size), IoDiskReadError);
      EXPECT_EQ(F.View.Base, nullptr);
      EXPECT_TRUE(F.View.Refused);
      EXPECT_EQ(FileSize(F, size), IoOk);
      EXPECT_EQ(size, 8 * Size);
    }
    // What is left reads as it was, and no view comes back in this open.
    EXPECT_EQ(ReadRecord(3), Record(3));
    EXPECT_EQ(F.View.Base, nullptr);
    CloseFile(F);
  }
}

// Runs Body in a child process and answers its exit status; a signal that
// ended the child is answered as 1000 + its number.
int InChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

constexpr int NoSmallDisk = 77;

// A tmpfs of 256 KB mounted on Dir, in a mount namespace of the calling
// process alone (a user namespace as well when not root). False when this
// machine allows neither.
bool MountSmallDisk(const std::string& dir) {
  uid_t uid = geteuid();
  gid_t gid = getegid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto put = [](const char* file, const std::string& text) {
      int fd = open(file, O_WRONLY);
      bool done = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (fd >= 0) close(fd);
      return done;
    };
    if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("kelvor-test", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Fills the file system that holds Path until it has no room left.
bool FillDisk(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::string block(4096, 'F');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  bool full = errno == ENOSPC;
  close(fd);
  return full;
}

// A full disk: a write into a record whose block exists goes through the
// view; a write into a hole, and a new record at the end, are write errors
// (101), never a bus error, and the view stays for the rest.
TEST_F(MappedViewTest, FullDiskIsAWriteErrorNotABusError) {
  int result = InChild([&] {
    if (!MountSmallDisk(Temp.Path.string())) return NoSmallDisk;
    const std::string path = Temp / "REC.DAT";
    test::WriteWholeFile(path, Records(1, 4));
    if (truncate(path.c_str(), 64 * Size) != 0) return 2;
    if (!FillDisk(Temp / "FILLER")) return 3;
    test::ScopedViewThreshold threshold(1);
    DosFile f;
    if (OpenFile(f, path, FileMode::ReadWrite) != IoOk) return 4;
    if (WriteRecordAt(f, At(2), Record(9).data(), Size) != IoOk || f.View.Base == nullptr) return 5;
    if (WriteRecordAt(f, At(10), Record(10).data(), Size) != IoDiskWriteError) return 6;
    if (WriteRecordAt(f, At(65), Record(65).data(), Size) != IoDiskWriteError) return 7;
    if (f.View.Base == nullptr || f.View.Refused) return 8;
    std::string r(Size, '?');
    if (ReadRecordAt(f, At(10), r.data(), Size) != IoOk || r != std::string(Size, '\0')) return 9;
    CloseFile(f);
    return test::ReadWholeFile(path) == Record(1) + Record(9) + Records(3, 4) + std::string(60 * Size, '\0') ? 0 : 10;
  });
  if (result == NoSmallDisk) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(result, 0);
}

// A size limit on files: growth past it is a write error (101), never a
// signal; records inside it are written through the view.
TEST_F(MappedViewTest, FileSizeLimitIsAWriteErrorNotASignal) {
  test::WriteWholeFile(Path, Records(1, 4));
  int result = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {8 * Size, 8 * Size};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    test::ScopedViewThreshold threshold(1);
    DosFile f;
    if (OpenFile(f, Path, FileMode::ReadWrite) != IoOk) return 3;
    for (int n = 5; n <= 8; ++n)
      if (WriteRecordAt(f, At(n), Record(n).data(), Size) != IoOk) return 4;
    if (WriteRecordAt(f, At(9), Record(9).data(), Size) != IoDiskWriteError) return 5;
    if (WriteRecordAt(f, At(2), Record(12).data(), Size) != IoOk || f.View.Base == nullptr) return 6;
    CloseFile(f);
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::ReadWholeFile(Path), Record(1) + Record(12) + Records(3, 8));
}

}  // namespace
}  // namespace kelvor::platform
