// A damaged site file gives no site and a reason, or a site and no reason,
// never a crash, a read past its end, a hang or a fatal error; a look-up
// that finds nothing leaves the caller's record as it was. The input is the
// file, searched for the demo codes and for codes that are not there.
#include "calc/roof/site_file.h"
#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > SiteRecordSize * 4096) return 0;
  fuzz::FreshProgramState();
  RecordFilesInit();
  SiteFiles.Directory = fuzz::ScratchDirectory();
  fuzz::WriteInput("KELVOR.WS", data, size);
  for (const char* code : {"KETTERING", "CORBY", "BUXTON", "PETERBOROUGH", "SKEGNESS", "A", "ZZZZZZZZZZZZ", ""}) {
    SiteRecord site;
    site.Name = "UNTOUCHED";
    site.V = -1;
    bool notFound = true;
    FindWSRecord(code, site, notFound);
    if (notFound && (site.Name.str() != "UNTOUCHED" || site.V != -1)) __builtin_trap();
    if (!notFound && !SiteFiles.Fault.empty()) __builtin_trap();
  }
  return 0;
}
