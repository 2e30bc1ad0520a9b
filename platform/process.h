#pragma once
// The program's own file and the command processor.
#include <string>
#include <vector>

namespace kelvor::platform {

// The absolute path of the running program (from /proc/self/exe); empty when
// the system cannot tell.
std::string OwnProgramPath();

// Runs the command processor ($SHELL, else /bin/sh) with Args as its
// arguments, each passed as it is (never joined into one command string), and
// waits for it to end. Result: its exit status; 128 + the signal number when a
// signal ended it; 127 when the command processor could not be started, as a
// shell reports a missing program; -1 when no process could be made.
int RunCommandProcessor(const std::vector<std::string>& args);

}  // namespace kelvor::platform
