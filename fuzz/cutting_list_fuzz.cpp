// A damaged BCLL.$$$ is read at every position a piece could name (and
// beyond its end) without a crash or a hang: a label loads the whole lines
// before its end, or before the end of the file, each at most 254
// characters.
#include "calc/batch/batch_files.h"
#include "documents/template_fields.h"
#include "foundation/configuration.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  fuzz::FreshProgramState();
  Env.CuttingListDirectory = fuzz::ScratchDirectory();
  fuzz::WriteInput("BCLL.$$$", data, size);
  platform::DosFile file;
  if (platform::OpenFile(file, CuttingListFilePath(), platform::FileMode::ReadOnly) != platform::IoOk) return 0;
  const auto last = static_cast<int32_t>(std::min<std::size_t>(size + 2, 600));
  for (int32_t position = -1; position <= last; ++position) {
    ReadCuttingListLine(file, position);
    std::size_t bytes = 0;
    for (const PickListNode& n : TemplateFields.FieldValueList.Nodes) {
      const std::size_t length = n.Text.value_or("").size();
      if (length > 254) __builtin_trap();
      bytes += length + 1;
    }
    if (bytes > size) __builtin_trap();
  }
  FreePickList(TemplateFields.FieldValueList);
  platform::CloseFile(file);
  return 0;
}
