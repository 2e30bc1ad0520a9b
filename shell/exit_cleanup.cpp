#include "shell/exit_cleanup.h"

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/multi_user.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "ui/screen.h"

namespace kelvor {

bool ExitCleanup() {
  if (Env.Recording || Env.PlayingBack) platform::CloseFile(Env.EventFile);
  Env.Recording = false;
  Env.PlayingBack = false;
  ReleaseStation();
  CloseMultiUserFile();
  if (Screen.GraphicsStarted) {
    RefreshScreen();
    platform::DisplayShutdown();
  }
  return false;
}

void InstallExitCleanup() { ErrorLog.ExitCleanup = ExitCleanup; }

}  // namespace kelvor
