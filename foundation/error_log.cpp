#include "foundation/error_log.h"

#include <vector>

#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"

namespace kelvor {

ErrorLogState ErrorLog;
ExitProcedure ExitProc = nullptr;

namespace {

ExitProcedure PreviousExitProc = nullptr;

const std::string DashLine(53, '-');

// The permanent record first, before anything else can fail. Each entry goes
// to the file in one append, so entries of two stations sharing the data
// directory never interleave. An entry that cannot be written is lost and the
// rest goes on.
void AppendLogEntry(const std::string& msg1, const std::string& msg2, const std::string& codeText,
                    const std::string& addrText) {
  platform::AppendTextLines(platform::ResolvePath(Env.DataDirectory, "ERROR.LOG"),
                            {ErrorLog.EntryHeader, DateTimeStamp(), msg1, msg2, codeText, addrText, DashLine});
}

// Marks a fatal error as being reported, with the memory kept for its
// report open, for as long as it is held.
struct ReportingError {
  ReportingError() {
    ErrorLog.Reporting = true;
    OpenFatalReportReserve(true);
  }
  ~ReportingError() {
    OpenFatalReportReserve(false);
    ErrorLog.Reporting = false;
  }
};

}  // namespace

std::string DateTimeStamp() { return "DATE : " + TodayText() + "  TIME : " + TimeText(); }

void FatalError(const std::string& msg1, const std::string& msg2, int32_t code, const void* addr) {
  std::string codeText = RealToTextOrEmpty(code, 0, 0);
  std::string addrText = PointerText(addr);
  if (ErrorLog.Reporting) {
    // Raised by the report of the one before: reporting this one too would
    // raise it again, without end. The last-error list keeps the first.
    AppendLogEntry(msg1, msg2, codeText, addrText);
    throw FatalExit{ExitStatusFatal};
  }
  {
    ReportingError reporting;
    // The operator must be able to answer whatever the error display asks.
    Env.PlayingBack = false;
    ErrorLog.BeforeLogging();
    AppendLogEntry(msg1, msg2, codeText, addrText);

    FreePickList(ErrorLog.LastErrorList);
    for (const std::string& line : {msg1, msg2, codeText, addrText})
      AddPickItem(line, ErrorLog.LastErrorList, 0, false);

    ErrorLog.ShowError();
  }
  if (!ErrorLog.InExit) throw FatalExit{ExitStatusFatal};
  ErrorLog.FatalInExit = true;
}

void LogNote(const std::string& note) {
  platform::AppendTextLines(platform::ResolvePath(Env.DataDirectory, "ERROR.LOG"), {DateTimeStamp() + "  " + note});
}

void RunTimeError(int code, const void* addr) {
  ErrorLog.RunTimeCode = code;
  ErrorLog.RunTimeAddr = reinterpret_cast<uintptr_t>(addr ? addr : __builtin_return_address(0));
  ErrorLog.RunTimeSet = true;
  throw FatalExit{ExitStatusRunTime};
}

int LogLastError(const std::string& line) {
  std::vector<std::string> lines{Env.VersionText, line};
  for (const PickListNode& node : ErrorLog.LastErrorList.Nodes) lines.push_back(node.Text.value_or(""));
  lines.push_back(DashLine);
  return platform::AppendTextLines(platform::ResolvePath("", "ERROR.LOG"), lines);
}

// One step of the exit procedure. A fatal error that ends it (one raised
// while another was reported, or a run-time error) ends that step only, so
// that the steps after it still run.
namespace {

template <typename Step>
void RunExitStep(Step step) {
  try {
    step();
  } catch (const FatalExit&) {
    ErrorLog.FatalInExit = true;
  }
}

}  // namespace

void ErrorExitProc(int exitCode) {
  ErrorLog.InExit = true;
  if (exitCode > 0 && ErrorLog.RunTimeSet)
    RunExitStep([] {
      FatalError("Runtime Error at", PointerText(reinterpret_cast<const void*>(ErrorLog.RunTimeAddr)),
                 ErrorLog.RunTimeCode);
    });
  RunExitStep(ErrorLog.ExitMessage);
  RunExitStep(ErrorLog.ExitCleanup);
  ExitProc = PreviousExitProc;
  if (ExitProc) ExitProc(exitCode);
}

void ErrorUnitInit() {
  ErrorLog.BeforeLogging = NoHook;
  ErrorLog.ShowError = NoHook;
  ErrorLog.ExitMessage = NoHook;
  ErrorLog.ExitCleanup = NoHook;
  ErrorLog.InExit = false;
  ErrorLog.Reporting = false;
  ErrorLog.FatalInExit = false;
  FreePickList(ErrorLog.LastErrorList);
  ErrorLog.EntryHeader.clear();
  ErrorLog.RunTimeCode = 0;
  ErrorLog.RunTimeAddr = 0;
  ErrorLog.RunTimeSet = false;
  PreviousExitProc = ExitProc;
  ExitProc = ErrorExitProc;
}

}  // namespace kelvor
