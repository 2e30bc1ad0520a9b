#pragma once
// A second station for the design-lock tests: it locks and unlocks
// conservatory designs of the installation it runs in by name ("lock
// NAME" answers "got" or "held elsewhere", "unlock NAME" answers "ok").
#include <string>

#include "model/design_library.h"

namespace kelvor::test {

inline std::string RunConsDesignLockCommand(const std::string& line) {
  const std::string name = line.substr(line.find(' ') + 1);
  if (line.rfind("lock", 0) == 0) {
    DesignLibraryInit();
    return LockConsDesign(name) ? "held elsewhere" : "got";
  }
  UnlockConsDesign(name);
  return "ok";
}

}  // namespace kelvor::test
