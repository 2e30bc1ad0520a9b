#include "platform/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "tests/support/temp_dir.h"

namespace kelvor::platform {
namespace {

constexpr int64_t FourGB = int64_t{1} << 32;

// Two separate opens of one lock file stand for two stations: each open is
// its own open file description, so their locks conflict as two processes'
// would.
class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_ / "KELVOR.MU";
    test::WriteWholeFile(path_, "");
    a_ = open(path_.c_str(), O_RDWR | O_CLOEXEC);
    b_ = open(path_.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
  }
  void TearDown() override {
    if (a_ >= 0) close(a_);
    if (b_ >= 0) close(b_);
  }
  static LockOutcome Lock(int fd, int64_t offset, int64_t length = 1) {
    return SetRegionLock(fd, true, offset, length).Outcome;
  }
  static LockOutcome Unlock(int fd, int64_t offset, int64_t length = 1) {
    return SetRegionLock(fd, false, offset, length).Outcome;
  }

  test::TempDir dir_;
  std::string path_;
  int a_ = -1;
  int b_ = -1;
};

TEST_F(FileLockTest, AByteHeldByOneOpenIsRefusedToAnotherUntilUnlocked) {
  EXPECT_EQ(Lock(a_, 5), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 5), LockOutcome::Held);
  EXPECT_EQ(Lock(b_, 4), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 6), LockOutcome::Done);
  // The holder may lock its own byte again; it stays held for the other.
  EXPECT_EQ(Lock(a_, 5), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 5), LockOutcome::Held);
  EXPECT_EQ(Unlock(a_, 5), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 5), LockOutcome::Done);
  EXPECT_EQ(Lock(a_, 5), LockOutcome::Held);
  // Unlocking a byte that nobody holds is harmless.
  EXPECT_EQ(Unlock(a_, 77), LockOutcome::Done);
}

TEST_F(FileLockTest, RegionsOfSeveralBytesConflictWhereTheyOverlap) {
  EXPECT_EQ(Lock(a_, 100, 10), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 109), LockOutcome::Held);
  EXPECT_EQ(Lock(b_, 95, 6), LockOutcome::Held);
  EXPECT_EQ(Lock(b_, 110), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 99), LockOutcome::Done);
  // Unlocking the middle of a region leaves its two ends locked.
  EXPECT_EQ(Unlock(a_, 104, 2), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 104, 2), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 103), LockOutcome::Held);
  EXPECT_EQ(Lock(b_, 106), LockOutcome::Held);
}

TEST_F(FileLockTest, OffsetsBeyondFourGigabytesAreNotCutTo32Bits) {
  EXPECT_EQ(Lock(a_, FourGB + 31), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, 31), LockOutcome::Done);
  EXPECT_EQ(Lock(b_, FourGB + 31), LockOutcome::Held);
  EXPECT_EQ(Lock(b_, 10 * FourGB + 9), LockOutcome::Done);
  EXPECT_EQ(Lock(a_, 10 * FourGB + 9), LockOutcome::Held);
}

TEST_F(FileLockTest, ClosingAnotherHandleOfTheFileKeepsTheLocks) {
  ASSERT_EQ(Lock(a_, 1), LockOutcome::Done);
  // A third open and close, as a test whether the file exists might do, and
  // a duplicate of the holder's own handle closed again: classic POSIX locks
  // would be gone after either.
  int c = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(c, 0);
  close(c);
  int d = dup(a_);
  ASSERT_GE(d, 0);
  close(d);
  EXPECT_EQ(Lock(b_, 1), LockOutcome::Held);
  // Closing the holder's last handle ends its locks.
  close(a_);
  a_ = -1;
  EXPECT_EQ(Lock(b_, 1), LockOutcome::Done);
}

TEST_F(FileLockTest, AnotherProcessIsRefusedTheHeldByte) {
  ASSERT_EQ(Lock(a_, 3), LockOutcome::Done);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(path_.c_str(), O_RDWR);
    if (fd < 0) _exit(10);
    int answer = 0;
    if (Lock(fd, 3) == LockOutcome::Held) answer |= 1;
    if (Lock(fd, 2) == LockOutcome::Done) answer |= 2;
    _exit(answer);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST_F(FileLockTest, OtherFailuresAnswerErrorWithErrno) {
  // A writing lock needs the file open for writing.
  int readOnly = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  LockAnswer answer = SetRegionLock(readOnly, true, 1, 1);
  EXPECT_EQ(answer.Outcome, LockOutcome::Error);
  EXPECT_EQ(answer.Errno, EBADF);
  close(readOnly);

  answer = SetRegionLock(-1, true, 1, 1);
  EXPECT_EQ(answer.Outcome, LockOutcome::Error);
  EXPECT_EQ(answer.Errno, EBADF);

  answer = SetRegionLock(a_, true, -5, 1);
  EXPECT_EQ(answer.Outcome, LockOutcome::Error);
  EXPECT_EQ(answer.Errno, EINVAL);
}

}  // namespace
}  // namespace kelvor::platform
