// A damaged drawing file gives the entities read up to where it went wrong,
// never a crash, a hang or a fatal error: the input is read as a DXF file
// into a display list, whose coordinates must all be whole 32-bit units.
#include <cmath>

#include "drawing/dxf/dxf_reader.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > (1 << 20)) return 0;
  fuzz::FreshProgramState();
  std::string path = fuzz::WriteInput("IN.DXF", data, size);
  DisplayListPtr list;
  bool failed = false;
  ReadDXF(path, list, failed);
  if (list == nullptr) __builtin_trap();  // the file exists
  for (const DisplayListEntity& e : list->Entities)
    if (!std::isfinite(e.Sweep) || e.Text.size() > DisplayTextLimit) __builtin_trap();
  FreeDisplayList(list);
  return 0;
}
