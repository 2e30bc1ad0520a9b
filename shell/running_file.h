#pragma once
// The run lock file RUNNING in the personal directory: written once the setup
// is loaded, erased by the exit clean-up, so that finding it at start-up
// tells that the last run in this personal directory did not end.
#include <string>

namespace kelvor {

struct RunningFileState {
  // Set once this run has written RUNNING: only then does the end of the run
  // erase it, so that a run that stops early (a failed login, an escape)
  // leaves an earlier crash's file to be reported.
  bool WrittenByThisRun = false;
};
extern RunningFileState RunningFile;

// The path of RUNNING in the personal directory.
std::string RunningFileName();

// True when RUNNING existed; then writes it with the one line "DORVANE" (an
// I/O error ends the program).
bool WriteRunningFile();

// The report of a run that did not end: the operator describes what was
// being done (dialog 135) and one "ABNORMAL TERMINATION" entry with the
// comment goes to ERROR.LOG in the current directory.
void ReportAbnormalEnd();

// Erases RUNNING when this run wrote it (the exit clean-up).
void EraseOwnRunningFile();

void InitRunningFile();

}  // namespace kelvor
