#pragma once
// Crashes for the tests of the record files' journal: a change run in a
// child process that dies right before a chosen write reaches a file, as
// the program killed at that moment would; and a child running change
// after change until it is sent SIGKILL at a random moment. The parent then
// reopens the files, as the next run of the program would.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "foundation/record_file.h"

namespace kelvor::test {

constexpr int CutExitStatus = 42;

struct WriteCutState {
  int64_t Writes = 0;
  int64_t CutAt = 0;
};
inline WriteCutState WriteCut;

inline void DieBeforeCutWrite() {
  if (++WriteCut.Writes == WriteCut.CutAt) _exit(CutExitStatus);
}

// Runs Change in a child process that ends before its write number CutAt
// (from 1) reaches a file. True when the child was cut so; false when the
// change ended with fewer writes. The files are as the child left them.
inline bool ChangeCutAt(int64_t cutAt, const std::function<void()>& change) {
  pid_t pid = fork();
  if (pid == 0) {
    WriteCut = {0, cutAt};
    RecordFiles.BeforeWrite = DieBeforeCutWrite;
    try {
      change();
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == CutExitStatus))
      << "the change failed in the child (status " << status << ")";
  return WIFEXITED(status) && WEXITSTATUS(status) == CutExitStatus;
}

// Tells the test, at the first write a child makes, that a commit has
// begun.
inline int CommitBegunPipe = -1;
inline void TellCommitBegun() {
  if (CommitBegunPipe < 0) return;
  const char byte = 1;
  if (write(CommitBegunPipe, &byte, 1) != 1) _exit(5);
  CommitBegunPipe = -1;
}

// Runs Step(First), Step(First + 1) ... in a child process, which tells
// after each step that it is done, and kills it with SIGKILL after
// DelayMicroseconds, counted from the child's start or, with FromCommit,
// from the first write of its first commit. Answers the number of the first
// step not reported done: the one the kill may have cut short (or, done but
// not yet reported, let through).
inline int64_t StepsKilledAfter(int64_t first, int delayMicroseconds, bool fromCommit,
                                const std::function<void(int64_t)>& step) {
  int done[2], begun[2];
  if (pipe(done) != 0) return first;
  if (pipe(begun) != 0) return first;
  pid_t pid = fork();
  if (pid == 0) {
    close(done[0]);
    close(begun[0]);
    CommitBegunPipe = begun[1];
    RecordFiles.BeforeWrite = TellCommitBegun;
    try {
      for (int64_t i = first;; ++i) {
        step(i);
        if (write(done[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    } catch (...) {
      _exit(3);
    }
  }
  close(done[1]);
  close(begun[1]);
  if (fromCommit) {
    struct pollfd p {begun[0], POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 10000), 1) << "no commit began";
  }
  std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the steps ended before the kill (status " << status << ")";
  int64_t next = first;
  for (int64_t i = 0; read(done[0], &i, sizeof i) == sizeof i;) next = i + 1;
  close(done[0]);
  close(begun[0]);
  return next;
}

struct KillRun {
  int Kills = 0;
  int64_t Steps = 0;  // the steps done or cut short
};

// A child running the steps from 0 killed again and again, 300 times or
// for 20 seconds, each time starting on the step after the last one cut:
// every other kill comes a random number of microseconds below MaxDelay
// after the child's start, the others within 400 microseconds of the first
// write of its first commit, the moments a crash can do harm. Every tenth
// kill waits 20 milliseconds more, so that the child gets past some steps
// even on a machine too busy to finish one within MaxDelay. After each
// kill AfterKill(First, Cut) is told the steps from First that were reported
// done (up to Cut) and the step Cut that may have been cut short; it reopens
// and checks the files, and answers false to stop.
inline KillRun KillAtRandom(uint32_t seed, int maxDelay, const std::function<void(int64_t)>& step,
                            const std::function<bool(int64_t first, int64_t cut)>& afterKill) {
  std::mt19937 delays(seed);
  KillRun run;
  for (const auto start = std::chrono::steady_clock::now();
       run.Kills < 300 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20); ++run.Kills) {
    const bool fromCommit = run.Kills % 2 == 1;
    const auto delay = static_cast<int>(delays() % static_cast<uint32_t>(fromCommit ? 400 : maxDelay)) +
                       (run.Kills % 10 == 0 ? 20000 : 0);
    const int64_t cut = StepsKilledAfter(run.Steps, delay, fromCommit, step);
    SCOPED_TRACE("kill " + std::to_string(run.Kills) + " in step " + std::to_string(cut));
    if (!afterKill(run.Steps, cut)) break;
    run.Steps = cut + 1;
  }
  return run;
}

}  // namespace kelvor::test
