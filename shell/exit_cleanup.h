#pragma once
// The clean-up that every end of the program runs, from the exit procedure.

namespace kelvor {

// Closes the event file, releases the station slot and the lock file, and
// closes the screen (writing the picture that TQSHOT asks for).
bool ExitCleanup();

// Installs ExitCleanup as the exit clean-up hook of the error log.
void InstallExitCleanup();

}  // namespace kelvor
