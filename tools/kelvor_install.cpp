// kelvor-install DIR: lays out an installation in DIR. DIR becomes the
// program's current directory; the data, setup, personal and scratch
// directories are made below it, and DIR/kelvor.env holds the TQ settings
// for that layout, one NAME=value a line, absolute paths. Files already in
// DIR are kept as they are, so running it again loses nothing.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "foundation/index_tree.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "shell/users.h"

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

// An empty record file: record 1 (the owner's header) and record 2 (the space
// record, no free record) zeros, then an empty root holder at each record of
// Holders.
std::vector<uint8_t> EmptyRecordFile(int recordSize, std::vector<int32_t> holders) {
  int32_t records = 2;
  for (int32_t h : holders) records = std::max(records, h);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(records) * recordSize, 0);
  IndexNode holder;
  holder.Multi = 1;
  for (int32_t h : holders) PutIndexNode(bytes.data() + (h - 1) * recordSize, holder);
  return bytes;
}

// The bytes of a file the build made, or false (with the reason given).
bool ReadBuiltFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot read the built file " + path.string());
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool Install(const fs::path& top) {
  const fs::path data = top / "data", setup = top / "setup", pers = top / "pers", temp = top / "temp";
  for (const fs::path& dir : {top, data, setup, pers, temp})
    if (!MakeDirectory(dir)) return false;

  // The design library starts empty, each file a record file of its own
  // record size with its trees' root holders; the style library comes with
  // the demo styles, the job store with the demo jobs and their counters,
  // the shapes with the demo shapes and the site file with the demo sites,
  // below.
  const std::vector<int32_t> noTrees;
  const std::vector<std::tuple<fs::path, int, std::vector<int32_t>>> recordFiles = {
      {data / "KVR3D.NDX", IndexNodeSize, {3, 4, 5}},
      {data / "KVR3D.CON", 150, noTrees},
      {data / "KVR3D.BAY", 150, noTrees},
      {data / "KVR3D.HSE", 150, noTrees},
      {data / "KVR3D.BOX", 145, noTrees},
  };
  for (const auto& [path, size, holders] : recordFiles)
    if (!InstallFile(path, EmptyRecordFile(size, holders))) return false;

  // The demo setup, laid out beside the tools by the build: the setup file,
  // its roof system's question script, the window and roof systems' comment
  // texts, the document and label templates and the custom report
  // definitions in the setup directory, the drawing-sheet
  // layouts in the current directory and their title block and logo
  // drawing in the data directory, the panel file in the current directory,
  // where the setup load opens it, the finial designs and the shapes in the current directory, the title pictures
  // beside the setup file and the style library with the demo styles in the
  // data directory; the sites in the current directory, where the roof
  // technical check reads them; the job store and its counters in the data
  // directory.
  const fs::path build = fs::path(platform::OwnProgramPath()).parent_path().parent_path();
  const fs::path demo = build / "demo";
  for (const auto& [name, dir] : {std::pair{"KVRUTILS.DFT", setup}, std::pair{"ROOFQUES.DFT", setup},
                                  std::pair{"QUOTET.DFT", setup}, std::pair{"ORDCONFT.DFT", setup},
                                  std::pair{"INVOICET.DFT", setup}, std::pair{"PROFILE.DFT", setup},
                                  std::pair{"GLASS.DFT", setup}, std::pair{"CUTSHEET.DFT", setup},
                                  std::pair{"DELIVERY.DFT", setup}, std::pair{"FRONT.TXT", setup},
                                  std::pair{"BACK.TXT", setup}, std::pair{"EF70CASE.DFT", setup},
                                  std::pair{"EF70FIX.DFT", setup}, std::pair{"GLAZEDROOF.DFT", setup},
                                  std::pair{"A3SHEET.LAY", top}, std::pair{"A4PLAN.LAY", top},
                                  std::pair{"KVRTITLE.TXT", data}, std::pair{"LOGO.DXF", data},
                                  std::pair{"KELVOR.PAN", top}, std::pair{"KELVOR.FIN", top},
                                  std::pair{"KELVOR.SHP", top}, std::pair{"KELVOR.WS", top},
                                  std::pair{"FIRST.TIF", setup}, std::pair{"SECOND.TIF", setup},
                                  std::pair{"KVR2D.NDX", data}, std::pair{"KVR2D.BOX", data},
                                  std::pair{"KVR2D.TAB", data}, std::pair{"KVR2D.IND", data},
                                  std::pair{"KVROP.NDX", data}, std::pair{"KVROP.DAT", data},
                                  std::pair{"KVROP.LNK", data}, std::pair{"KVROP.BOX", data},
                                  std::pair{"KVROP.HSE", data}, std::pair{"KVROP.CON", data},
                                  std::pair{"KVROP.BAY", data}, std::pair{"KVRQUOTE.NUM", data},
                                  std::pair{"KVRORDER.NUM", data}, std::pair{"KVRINV.NUM", data},
                                  std::pair{"KVRBATCH.NUM", data}}) {
    std::vector<uint8_t> bytes;
    if (!ReadBuiltFile(demo / name, bytes) || !InstallFile(dir / name, bytes)) return false;
  }
  // The stroke font of the drawings, made beside the program.
  std::vector<uint8_t> font;
  if (!ReadBuiltFile(build / "KELVOR.CHR", font) || !InstallFile(top / "KELVOR.CHR", font)) return false;

  // The first users: the demo user with every right, an office user and an
  // estimator, who may quote but not make orders or see costs.
  if (!platform::FileExists((setup / UsersFileName).string())) {
    Users.List.clear();
    AddUser("DEMO", "DEMO", 0);
    AddUser("OFFICE", "OFFICE", 20);
    AddUser("ESTIMATOR", "ESTIMATE", 30);
    std::string users = UsersFileText();
    if (!InstallFile(setup / UsersFileName, std::vector<uint8_t>(users.begin(), users.end()))) return false;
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
