#pragma once
// The clean-up that every end of the program runs, from the exit procedure.

namespace kelvor {

// Closes the event file, erases RUNNING when this run wrote it, releases the
// station slot and the lock file, and closes the screen (writing the picture
// that TQSHOT asks for). A failed close of the event file (what was recorded
// may be lost) stops the program once the rest is done. Returns false.
bool ExitCleanup();

// Installs ExitCleanup as the exit clean-up hook of the error log.
void InstallExitCleanup();

}  // namespace kelvor
