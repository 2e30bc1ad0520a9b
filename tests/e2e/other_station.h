#pragma once
// Another station of an installation for the end-to-end runs beside the
// real program: a child process that signs on, says so on the pipe, and
// lives its Life, which answers on the pipe what it found.
#include <gtest/gtest.h>
#include <sys/wait.h>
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

// What a station living beside a run of the program reported, and how long
// the run took from the station's start.
struct StationRun {
  char Report = 0;
  double Seconds = 0;
};

// Starts a station in Dir living Life, runs Body (the program's run) beside
// it, and waits for the station's one-byte report and its end.
template <typename Body>
StationRun BesideStation(const std::string& dir, void (*life)(int report), Body body) {
  StationRun r;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe";
    return r;
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t other = StartStation(dir, pipeEnds, life);
  body();
  r.Seconds = SecondsSince(start);
  EXPECT_EQ(read(pipeEnds[0], &r.Report, 1), 1);
  waitpid(other, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  return r;
}

}  // namespace kelvor::test
