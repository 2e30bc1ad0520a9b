#pragma once
// Another station of an installation for the end-to-end runs beside the
// real program: a child process that signs on, says so on the pipe, and
// lives its Life, which answers on the pipe what it found.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "foundation/multi_user.h"

namespace kelvor::test {

inline pid_t StartStation(const std::string& dir, const int (&pipeEnds)[2], void (*life)(int report)) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(1);
    OpenMultiUserFile();
    ClaimStation();
    char ready = 'r';
    if (write(pipeEnds[1], &ready, 1) != 1) _exit(1);
    life(pipeEnds[1]);
    _exit(0);
  }
  char ready = 0;
  EXPECT_EQ(read(pipeEnds[0], &ready, 1), 1);
  return pid;
}

inline double SecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e9;
}

}  // namespace kelvor::test
