// A damaged setup file ends the load with a fatal error, never a crash, a
// read past its end or a hang.
#include "fuzz/fuzz_support.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FreshProgramState();
  SetupFileInit();
  SetupTablesInit();
  TextListsInit();
  FixedBlocksInit();
  std::string path = fuzz::WriteInput(SetupFileName, data, size);
  try {
    SetupReader in;
    if (platform::ReadTextLines(path, in.Lines) == platform::IoOk) {
      LoadSetupLines(in);
      // What loads must also write.
      SetupWriter out;
      WriteSetupLines(out);
    }
  } catch (const FatalExit&) {
  } catch (const ProgramEnd&) {
  }
  SetupTablesInit();
  TextListsInit();
  return 0;
}
