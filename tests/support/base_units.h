#pragma once
// The base units of every test fixture, started as the program starts them.
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"

namespace kelvor::test {

// Start-up globals, error log and memory reserve, with no exit procedure
// left over from an earlier test.
inline void StartBaseUnits() {
  StartupGlobalsInit("/opt/kelvor/kelvor");
  ExitProc = nullptr;
  ErrorUnitInit();
  BaseUnitInit();
}

}  // namespace kelvor::test
