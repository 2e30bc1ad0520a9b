#pragma once
// The one road out of the program for unrecoverable conditions: the error log
// in the data directory, the last-error list the shell shows, and the exit
// procedure that turns run-time errors into fatal errors.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"

namespace kelvor {

// Thrown by FatalError and RunTimeError; caught in ProgramEntry, which runs
// the exit procedure once and ends the program with Status (never 0).
struct FatalExit {
  int Status;
};

// Thrown to end the program at once through the normal exit: Shift-F9
// (status 0), a headless scripted run whose input is used up (status 3), an
// installation that cannot run (status 1). Caught in ProgramEntry, which runs
// the exit procedure once and ends with Status.
struct ProgramEnd {
  int Status;
};

// Exit statuses of the program.
constexpr int ExitStatusFatal = 1;
constexpr int ExitStatusRunTime = 2;
constexpr int ExitStatusInputExhausted = 3;

using HookProc = bool (*)();

bool NoHook();

struct ErrorLogState {
  HookProc BeforeLogging = NoHook;  // the shell's ReleaseForError
  HookProc ShowError = NoHook;      // the shell's ShowFatalError
  HookProc ExitMessage = NoHook;    // the shell's ShowEndMessage
  HookProc ExitCleanup = NoHook;    // the shell's ExitCleanup
  PickList LastErrorList;  // Msg1, Msg2, code text, address text, then the operator's comment
  bool InExit = false;
  // A fatal error is being logged and shown; one raised meanwhile (the
  // display running out of memory, say) is logged and ends the program.
  bool Reporting = false;
  bool FatalInExit = false;  // a fatal error was raised inside the exit procedure
  std::string EntryHeader;  // always empty: the first line of each entry
  int RunTimeCode = 0;      // set by RunTimeError
  uintptr_t RunTimeAddr = 0;
  bool RunTimeSet = false;
};
extern ErrorLogState ErrorLog;

// Logs Msg1/Msg2/Code/Addr to ERROR.LOG in the data directory, fills the
// last-error list, calls the show-error hook and ends the program by throwing
// FatalExit; returns only when called while the exit procedure runs. While
// it logs and shows, the memory kept for the report is open to it. A fatal
// error raised while another is being reported is only logged, and ends the
// program (FatalExit) whether or not the exit procedure runs.
void FatalError(const std::string& msg1, const std::string& msg2, int32_t code, const void* addr = nullptr);

// The run-time error path: an I/O error or other failure that the original
// run time would have stopped the program for. Ends the program; the exit
// procedure then logs "Runtime Error at".
[[noreturn]] void RunTimeError(int code, const void* addr = nullptr);

// The second kind of entry: version, Line, the last-error list, 53 dashes,
// appended to ERROR.LOG in the current directory. Returns the I/O result.
int LogLastError(const std::string& line);

std::string DateTimeStamp();

// A fault the program survives, as one dated line on ERROR.LOG in the data
// directory.
void LogNote(const std::string& note);

// The exit procedure in force, called once when the program ends with its
// exit code; each unit that installs one calls the one it replaced.
using ExitProcedure = void (*)(int exitCode);
extern ExitProcedure ExitProc;

// The exit procedure of this unit.
void ErrorExitProc(int exitCode);

void ErrorUnitInit();

}  // namespace kelvor
