// A damaged catalogue text file printed as a text page: whatever its bytes
// (no line ends, binary bytes, byte 29 anywhere, lines longer than the
// page), the page has its header and footer, no printed part of a line is
// wider than the page, and a file that fits prints as one whole page.
#include <fstream>
#include <iterator>
#include <string>

#include "drivers/output_channel.h"
#include "documents/style_catalogue.h"
#include "fuzz/fuzz_support.h"
#include "setupdata/fixed_blocks.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  fuzz::FreshProgramState();
  Env.PersonalDirectory = fuzz::ScratchDirectory();
  FixedBlocksInit();
  FixedBlocks.Company.CatalogueText = fuzz::ScratchDirectory();
  FixedBlocks.Company.CatalogueIndent = 6;
  fuzz::WriteInput("TEXT.TXT", data, size);
  InitOutputChannel();
  OpenOutputs(OutputDeviceRecord{}, false, true, false);
  if (!Channel.OutputOn) __builtin_trap();
  Channel.NormalWidth = Channel.CondensedWidth = Channel.LineWidth = 80;
  Channel.PageLines = 66;
  Catalogue = CatalogueState{};
  PrintCatalogueTextFiles("TEXT.TXT", 1, "HEADER", "FOOTER");
  CloseOutputs();
  if (Catalogue.Line != 1) __builtin_trap();

  std::ifstream in(OutputCopyPath(MirrorFileName), std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0, start = 0;
  for (std::size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2, ++lines)
    for (std::size_t part = start; part < end;) {
      std::size_t cr = out.find('\r', part);
      if (cr == std::string::npos || cr > end) cr = end;
      // The header line carries the empty underline codes of no printer.
      if (cr - part > 80) __builtin_trap();
      part = cr + 1;
    }
  if (start != out.size() || lines < 66) __builtin_trap();
  return 0;
}
