// site-file SOURCE OUTPUT: builds the site file KELVOR.WS from its readable
// source (data/demo/sites.txt).
//
// The source is read line by line; "#" starts a comment line and blank lines
// are skipped. Each other line is one site:
//   site CODE V S Z NAME
// CODE is the word a structure's site code starts with (at most 12
// characters, each code once); V the basic wind speed in m/s (0 to 100); S
// the basic snow load in kN/m2 (0 to 10); Z the site's level above the sea
// in metres (-100 to 5000); NAME the rest of the line, plain ASCII, at most
// 31 characters.
//
// The file is a record file: records 1 and 2 (the root holder of the site
// codes and the free list, empty), the index nodes, then the 50-byte site
// records from the first 50-byte record number past the index, in source
// order. Any fault stops the build with the line named, and leaves no output.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "calc/roof/site_file.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "tools/record_file_output.h"
#include "tools/source_numbers.h"

using namespace kelvor;

namespace {

constexpr std::size_t CodeLimit = 12;
constexpr int NameWord = 6;

struct SourceSite {
  std::string Code;
  SiteRecord Record;
};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "site-file: %s\n", what.c_str());
  return false;
}

// The line from its N-th blank-separated word to its end, trailing blanks
// dropped; "" when it has fewer words.
std::string RestOfLine(const std::string& line, int n) {
  std::size_t at = 0;
  for (int word = 1;; ++word) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string::npos) return "";
    if (word == n) return TrimTrailing(line.substr(at));
    at = line.find(' ', at);
    if (at == std::string::npos) return "";
  }
}

bool PlainText(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

bool ReadSource(const std::string& path, std::vector<SourceSite>& sites) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(path, lines) != platform::IoOk) return Fail("cannot read " + path);
  std::set<std::string> codes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = path + ":" + std::to_string(i + 1) + ": ";
    if (CountWords(line) == 0 || GetWord(line, 1)[0] == '#') continue;
    if (GetWord(line, 1) != "site") return Fail(where + "unknown line " + GetWord(line, 1));
    SourceSite site;
    site.Code = GetWord(line, 2);
    std::string name = RestOfLine(line, NameWord);
    SiteRecord& r = site.Record;
    if (CountWords(line) < NameWord || !tools::ReadDecimal(GetWord(line, 3), 0, 100, r.V) ||
        !tools::ReadDecimal(GetWord(line, 4), 0, 10, r.S) || !tools::ReadDecimal(GetWord(line, 5), -100, 5000, r.Z))
      return Fail(where + "site CODE V S Z NAME expected");
    if (site.Code.empty() || site.Code.size() > CodeLimit) return Fail(where + "the code must have 1 to 12 characters");
    if (!codes.insert(site.Code).second) return Fail(where + "the code " + site.Code + " is already given");
    if (name.size() > decltype(r.Name)::Capacity || !PlainText(name))
      return Fail(where + "the name must be plain text of at most 31 characters");
    r.Name = name;
    sites.push_back(site);
  }
  return true;
}

// Writes the file: the index first, then the site records after it.
bool WriteSiteFile(const std::vector<SourceSite>& sites, const std::string& path) {
  int64_t indexBytes = static_cast<int64_t>(2 + sites.size()) * IndexNodeSize;
  int32_t first = static_cast<int32_t>((indexBytes + SiteRecordSize - 1) / SiteRecordSize) + 1;

  platform::DosFile f;
  if (platform::CreateFile(f, path) != platform::IoOk) return Fail("cannot write " + path);
  std::vector<uint8_t> start(static_cast<std::size_t>(2 * IndexNodeSize), 0);
  bool ok = platform::WriteAt(f, 0, start.data(), start.size()) == platform::IoOk;
  ClearRootHolder(f, SiteCodeTree);
  for (std::size_t i = 0; i < sites.size(); ++i) {
    int32_t holder = SiteCodeTree;
    IndexInsert(f, first + static_cast<int32_t>(i), sites[i].Code, holder);
  }
  int64_t size = 0;
  if (!ok || platform::FileSize(f, size) != platform::IoOk || size != indexBytes) {
    platform::CloseFile(f);
    return Fail("the index of " + path + " did not come out as counted");
  }
  for (std::size_t i = 0; i < sites.size(); ++i) {
    uint8_t bytes[SiteRecordSize] = {};
    PutSiteRecord(bytes, sites[i].Record);
    WriteRec(f, first + static_cast<int32_t>(i), bytes, SiteRecordSize);
  }
  platform::CloseFile(f);
  return true;
}

bool Build(const std::string& sourcePath, const std::string& output) {
  std::vector<SourceSite> sites;
  return ReadSource(sourcePath, sites) &&
         tools::BuildRecordFile(output, "site-file", [&](const std::string& path) { return WriteSiteFile(sites, path); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: site-file SOURCE OUTPUT\n");
    return 2;
  }
  return Build(argv[1], argv[2]) ? 0 : 1;
}
