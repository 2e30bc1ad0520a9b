/*
 * Marks a run in progress with a file in the personal directory, so that the next start can tell a
 * run that did not end. Writing the mark answers whether one was already there, the report logs
 * that earlier run, and the flag in RunningFile lets the clean-up erase the mark only when this
 * run made it.
 */
#include "shell/running_file.h"

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"
#include "shell/error_display.h"
#include "ui/dialogs.h"

namespace kelvor {

RunningFileState RunningFile;

namespace {

const std::string RunningFileLine = "DORVANE\r\n";

void CheckIo(int result) {
  if (result != platform::IoOk) RunTimeError(result);
}

}  // namespace

std::string RunningFileName() { return platform::ResolvePath(Env.PersonalDirectory, "RUNNING"); }

bool WriteRunningFile() {
  std::string name = RunningFileName();
  // Looked up before CreateFile, which would make the answer true every time.
  bool existed = platform::FileExists(name);
  platform::DosFile file;
  CheckIo(platform::CreateFile(file, name));
  // Set before the line is written: if the write or the close fails, the clean-up still erases the
  // file.
  RunningFile.WrittenByThisRun = true;
  int written = platform::WriteAt(file, 0, RunningFileLine.data(), RunningFileLine.size());
  CheckIo(platform::CloseFile(file));
  CheckIo(written);
  return existed;
}

void ReportAbnormalEnd() {
  FreePickList(ErrorLog.LastErrorList);
  AddPickItem("ABNORMAL TERMINATION", ErrorLog.LastErrorList, 0, false);
  DialogCall call;
  call.Check = TakeErrorComment;
  call.Init = NoCheck;
  call.Number = AbnormalEndDialog;
  auto logReport = [] {
    LogLastError(DateTimeStamp());
    FreePickList(ErrorLog.LastErrorList);
  };
  // The run that did not end is reported even when this one is ended from
  // inside the dialog: RUNNING has been written again and will be erased.
  try {
    RunDialog(call);
  } catch (const ProgramEnd&) {
    logReport();
    throw;
  }
  logReport();
}

void EraseOwnRunningFile() {
  if (!RunningFile.WrittenByThisRun) return;
  std::string name = RunningFileName();
  if (platform::FileExists(name)) CheckIo(platform::EraseFile(name));
  RunningFile.WrittenByThisRun = false;
}

void InitRunningFile() { RunningFile = RunningFileState{}; }

}  // namespace kelvor
