// A damaged resource file is refused item by item, never read past its end.
#include "fuzz/fuzz_support.h"
#include "ui/resource_file.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FreshProgramState();
  std::string path = fuzz::WriteInput("KELVOR.CSC", data, size);
  try {
    OpenResourceFile(path);
    for (int32_t n = -1; n <= 1101; ++n) LoadResource(n);
    for (int32_t n = 0; n <= 71; ++n) LoadIcon(n);
  } catch (const FatalExit&) {
  } catch (const ProgramEnd&) {
  }
  CloseResourceFile();
  return 0;
}
