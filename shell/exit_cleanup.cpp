#include "shell/exit_cleanup.h"

#include "calc/partslist/parts_list.h"
#include "drawing/hidden_lines.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/multi_user.h"
#include "platform/dos_files.h"
#include "shell/error_display.h"
#include "shell/running_file.h"

namespace kelvor {

bool ExitCleanup() {
  // A fatal error stops the playback without closing the file, so the file
  // is closed whenever it is open.
  int closed = platform::IoOk;
  if (Env.EventFile.Handle >= 0) closed = platform::CloseFile(Env.EventFile);
  Env.Recording = false;
  Env.PlayingBack = false;
  // A parts list or a drawing that moved to its scratch file takes the file
  // with it.
  ClearBDList();
  FreeDisplayList(HiddenLine.MainDisplayList);
  FreeModel3D(HiddenLine.CurrentModel);
  EraseOwnRunningFile();
  ReleaseStation();
  CloseMultiUserFile();
  CloseGraphicsMode();
  if (closed != platform::IoOk) RunTimeError(closed);
  return false;
}

void InstallExitCleanup() { ErrorLog.ExitCleanup = ExitCleanup; }

}  // namespace kelvor
