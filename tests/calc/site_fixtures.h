#pragma once
// The site file of the calculation tests, compiled from a source of the
// test's own by the site tool of the build.
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

// Writes Source as sites.txt in Dir and compiles it into Dir's KELVOR.WS;
// false when the tool refuses it.
inline bool CompileSites(const TempDir& dir, const std::string& source) {
  WriteWholeFile(dir / "sites.txt", source);
  return RunProgram(BuiltProgram("tools/site-file"), {dir / "sites.txt", dir / "KELVOR.WS"}, dir.Dir(), {}).Status ==
         0;
}

}  // namespace kelvor::test
