// finial-file SOURCE OUTPUT: builds KELVOR.FIN, the table of finial and
// cresting designs, from its readable source (data/demo/finials.txt).
//
// A source is read line by line; "#" starts a comment line and blank lines
// are skipped:
//   design NAME WORD   a new design ("_" in NAME for each blank)
//   view WORD          a new view of the last design
//   X Y FLAG           a point of the last view
// Any fault stops the build with the line named, and leaves no output.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "shell/startup_data.h"
#include "tools/source_numbers.h"

using namespace kelvor;

namespace {

bool Fail(const std::string& what) {
  std::fprintf(stderr, "finial-file: %s\n", what.c_str());
  return false;
}

bool Build(const std::string& source, const std::string& output) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(source, lines) != platform::IoOk) return Fail("cannot read " + source);
  std::vector<std::string> names;
  std::vector<FinialDesign> designs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = source + ":" + std::to_string(i + 1) + ": ";
    int words = CountWords(line);
    if (words == 0 || GetWord(line, 1)[0] == '#') continue;
    std::string first = GetWord(line, 1);
    long a = 0, b = 0, c = 0;
    if (first == "design") {
      if (words != 3 || !tools::ReadWholeNumber(GetWord(line, 3), 0, 65535, b)) return Fail(where + "design NAME WORD expected");
      if (designs.size() == 65535) return Fail(where + "too many designs");
      names.push_back(GetWord(line, 2));
      designs.push_back({static_cast<uint16_t>(b), {}});
    } else if (first == "view") {
      if (designs.empty()) return Fail(where + "a view before any design");
      if (words != 2 || !tools::ReadWholeNumber(GetWord(line, 2), 0, 65535, a)) return Fail(where + "view WORD expected");
      if (designs.back().Views.size() == 65535) return Fail(where + "too many views");
      designs.back().Views.push_back({static_cast<uint16_t>(a), {}});
    } else {
      if (designs.empty() || designs.back().Views.empty()) return Fail(where + "a point before any view");
      if (words != 3 || !tools::ReadWholeNumber(GetWord(line, 1), -32768, 32767, a) ||
          !tools::ReadWholeNumber(GetWord(line, 2), -32768, 32767, b) || !tools::ReadWholeNumber(GetWord(line, 3), 0, 255, c))
        return Fail(where + "X Y FLAG expected");
      if (designs.back().Views.back().Points.size() == 65535) return Fail(where + "too many points");
      designs.back().Views.back().Points.push_back(
          {static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<uint8_t>(c)});
    }
  }
  std::vector<uint8_t> bytes = FinialFileBytes(names, designs);
  const std::string scratch = output + ".new";
  platform::DosFile f;
  if (platform::CreateFile(f, scratch) != platform::IoOk ||
      platform::WriteAt(f, 0, bytes.data(), bytes.size()) != platform::IoOk) {
    platform::CloseFile(f);
    platform::EraseFile(scratch);
    return Fail("cannot write " + scratch);
  }
  platform::CloseFile(f);
  return platform::RenameFile(scratch, output) == platform::IoOk || Fail("cannot write " + output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: finial-file SOURCE OUTPUT\n");
    return 2;
  }
  return Build(argv[1], argv[2]) ? 0 : 1;
}
