#pragma once
// Crashes for the tests of the record files' journal: a change run in a
// child process that dies right before a chosen write reaches a file, as
// the program killed at that moment would; and a child running change
// after change until it is sent SIGKILL at a random moment. The parent then
// reopens the files, as the next run of the program would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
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

// Runs Step(First), Step(First + 1) ... in a child process, which tells
// after each step that it is done, and kills it with SIGKILL after
// DelayMicroseconds. Answers the number of the first step not reported
// done: the one the kill may have cut short (or, done but not yet
// reported, let through).
inline int64_t StepsKilledAfter(int64_t first, int delayMicroseconds, const std::function<void(int64_t)>& step) {
  int done[2];
  if (pipe(done) != 0) return first;
  pid_t pid = fork();
  if (pid == 0) {
    close(done[0]);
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
  std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the steps ended before the kill (status " << status << ")";
  int64_t next = first;
  for (int64_t i = 0; read(done[0], &i, sizeof i) == sizeof i;) next = i + 1;
  close(done[0]);
  return next;
}

}  // namespace kelvor::test
