// kelvor-install DIR: lays out an installation in DIR. DIR becomes the
// program's current directory; the data, setup, personal and scratch
// directories are made below it, and DIR/kelvor.env holds the TQ settings
// for that layout, one NAME=value a line, absolute paths. Files already in
// DIR are kept as they are, so running it again loses nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_files.h"
#include "platform/process.h"

namespace fs = std::filesystem;
using namespace kelvor;

namespace {

bool Fail(const std::string& what) {
  std::fprintf(stderr, "kelvor-install: %s\n", what.c_str());
  return false;
}

bool MakeDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return !ec || Fail("cannot create " + dir.string() + ": " + ec.message());
}

// Writes Bytes to Path unless a file is already there.
bool InstallFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  if (platform::FileExists(path.string())) return true;
  platform::DosFile f;
  if (platform::CreateFile(f, path.string()) != platform::IoOk ||
      platform::WriteAt(f, 0, bytes.data(), bytes.size()) != platform::IoOk)
    return Fail("cannot write " + path.string());
  platform::CloseFile(f);
  return true;
}

bool Install(const fs::path& top) {
  const fs::path data = top / "data", setup = top / "setup", pers = top / "pers", temp = top / "temp";
  for (const fs::path& dir : {top, data, setup, pers, temp})
    if (!MakeDirectory(dir)) return false;

  // The number counters start at 0: the first quote is 000001.
  for (const char* counter : {"KVRQUOTE.NUM", "KVRORDER.NUM", "KVRINV.NUM", "KVRBATCH.NUM"})
    if (!InstallFile(data / counter, {0, 0, 0, 0})) return false;

  // The demo setup, laid out beside the tools by the build: the setup file in
  // the setup directory, the panel file in the current directory, where the
  // setup load opens it.
  const fs::path demo = fs::path(platform::OwnProgramPath()).parent_path().parent_path() / "demo";
  for (const auto& [name, dir] : {std::pair{"KVRUTILS.DFT", setup}, std::pair{"KELVOR.PAN", top}}) {
    std::string bytes;
    std::ifstream in(demo / name, std::ios::binary);
    if (!in) return Fail("cannot read the demo file " + (demo / name).string());
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!InstallFile(dir / name, std::vector<uint8_t>(bytes.begin(), bytes.end()))) return false;
  }

  const std::vector<std::pair<std::string, fs::path>> settings = {
      {"TQDATA", data}, {"TQSPEC", setup}, {"TQPERS", pers},  {"TQTEMP", temp},
      {"TQOPTIM", temp}, {"TQBD", temp},    {"TQBCLL", temp}, {"TQCSC", top},
  };
  std::string env;
  for (const auto& [name, dir] : settings) {
    std::string value = dir.string();
    if (value.find_first_of(" \t\"'$\\") != std::string::npos)
      return Fail("the installation path must not hold blanks, quotes or backslashes: " + value);
    env += name + "=" + value + "\n";
  }
  const fs::path envFile = top / "kelvor.env";
  platform::EraseFile(envFile.string());
  return InstallFile(envFile, std::vector<uint8_t>(env.begin(), env.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelvor-install DIR\n");
    return 2;
  }
  std::error_code ec;
  fs::path top = fs::absolute(argv[1], ec);
  if (ec) return Fail(std::string("bad directory ") + argv[1]) ? 0 : 1;
  return Install(top.lexically_normal()) ? 0 : 1;
}
