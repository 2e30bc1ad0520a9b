// The site file KELVOR.WS: a site found by the first word of its code in a
// file laid out by hand from the record layout, damaged files refused with a
// reason and never a crash, the tool's output byte for byte, and the demo
// sites of a fresh installation.
#include "calc/roof/site_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "tests/calc/calc_test_support.h"
#include "tests/calc/site_fixtures.h"
#include "tests/support/run_program.h"

namespace kelvor {
namespace {

// Bytes from a list of byte values, for the fixtures written by hand.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A counted text of Capacity: the length byte, the text, zeros.
std::string Counted(const std::string& text, std::size_t capacity) {
  return std::string(1, static_cast<char>(text.size())) + text + std::string(capacity - text.size(), '\0');
}

// A 27-byte index node: target, balance, left, right, multi flag, key.
std::string Node(int target, int balance, int left, int right, int multi, const std::string& key) {
  return Bytes({target, 0, 0, 0, balance, left, 0, 0, 0, right, 0, 0, 0, multi}) + Counted(key, 12);
}

// The six-byte reals of the fixture, worked out by hand: byte 0 the
// exponent + 129, bytes 1-5 the fraction after the leading 1 (byte 5 holds
// its top seven bits).
//   44   = 1.375    x 2^5:  86h, fraction .011     -> byte 5 30h
//   0.5  = 1.0      x 2^-1: 80h, fraction 0
//   130  = 1.015625 x 2^7:  88h, fraction .000001  -> byte 5 02h
//   42.5 = 1.328125 x 2^5:  86h, fraction .010101  -> byte 5 2Ah
//   0.75 = 1.5      x 2^-1: 80h, fraction .1       -> byte 5 40h
//   90   = 1.40625  x 2^6:  87h, fraction .01101   -> byte 5 34h
std::string Real(int exponent, int top) { return Bytes({exponent, 0, 0, 0, 0, top}); }

// Two sites, CORBY and KETTERING: the holder (record 1, root 3), the empty
// free list (record 2), the two index nodes (records 3 and 4, KETTERING to
// the right of CORBY), zeros up to byte 150, then the 50-byte site records
// 4 and 5.
std::string TwoSiteFile() {
  std::string file = Node(3, 0, 0, 0, 1, "") + std::string(27, '\0') + Node(4, 1, 0, 4, 0, "CORBY") +
                     Node(5, 0, 0, 0, 0, "KETTERING");
  file += std::string(150 - file.size(), '\0');
  file += Counted("Corby", 31) + Real(0x86, 0x30) + Real(0x80, 0x00) + Real(0x88, 0x02);
  file += Counted("Kettering", 31) + Real(0x86, 0x2A) + Real(0x80, 0x40) + Real(0x87, 0x34);
  return file;
}

struct SiteFileTest : ::testing::Test {
  test::CalcUnits Units;
  test::TempDir Top;

  void SetUp() override { SiteFiles = SiteFileState{Top.Dir(), ""}; }
  void TearDown() override { SiteFiles = SiteFileState{}; }

  // Looks Code up; the record keeps the name "UNTOUCHED" when none is found.
  SiteRecord Find(const std::string& code, bool& notFound) {
    SiteRecord site;
    site.Name = "UNTOUCHED";
    FindWSRecord(code, site, notFound);
    return site;
  }
  // Code finds the site of that name and figures.
  void ExpectSite(const std::string& code, const std::string& name, double v, double s, double z) {
    bool notFound = true;
    SiteRecord site = Find(code, notFound);
    EXPECT_FALSE(notFound) << code;
    EXPECT_EQ(site.Name.str(), name) << code;
    EXPECT_DOUBLE_EQ(site.V, v) << code;
    EXPECT_DOUBLE_EQ(site.S, s) << code;
    EXPECT_DOUBLE_EQ(site.Z, z) << code;
  }
  std::string Log() const { return test::ReadWholeFile(Units.Scratch / "ERROR.LOG"); }
};

TEST_F(SiteFileTest, ASiteIsFoundByTheFirstWordOfItsCode) {
  test::WriteWholeFile(Top / "KELVOR.WS", TwoSiteFile());
  ExpectSite("KETTERING", "Kettering", 42.5, 0.75, 90);
  ExpectSite("CORBY  ROAD 12", "Corby", 44, 0.5, 130);

  // A code not in the file, and no code, find nothing and are no fault.
  for (const char* code : {"OUNDLE", "KETTERIN", "", "   "}) {
    bool notFound = false;
    SiteRecord site = Find(code, notFound);
    EXPECT_TRUE(notFound) << code;
    EXPECT_EQ(site.Name.str(), "UNTOUCHED") << code;
    EXPECT_EQ(SiteFiles.Fault, "") << code;
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(SiteFileTest, ADamagedOrMissingFileGivesNoSiteAndSaysWhy) {
  struct Case {
    const char* What;
    std::function<void(std::string&)> Damage;
    const char* Fault;
  };
  const Case cases[] = {
      {"a name longer than its field", [](std::string& f) { f[200] = 32; }, "the site KETTERING has a name longer"},
      {"a name length of 255", [](std::string& f) { f[200] = '\xff'; }, "has a name longer than its field"},
      {"the last record cut short", [](std::string& f) { f.resize(249); }, "the site KETTERING lies outside the file"},
      {"a target of 0", [](std::string& f) { f[81] = 0; }, "the site KETTERING lies outside the file"},
      {"a target past the end", [](std::string& f) { f[81] = 100; }, "lies outside the file"},
      {"a key longer than 12", [](std::string& f) { f[81 + 14] = 13; }, "the index is damaged"},
      {"a loop in the tree", [](std::string& f) { f[81 + 9] = 3; }, "the index is damaged"},
      {"a child outside the file", [](std::string& f) { f[54 + 9] = 99; }, "the index is damaged"},
      {"no room for the index", [](std::string& f) { f.resize(40); }, "too short to hold its index"},
      {"an empty file", [](std::string& f) { f.clear(); }, "too short to hold its index"},
  };
  for (const Case& c : cases) {
    std::string file = TwoSiteFile();
    c.Damage(file);
    test::WriteWholeFile(Top / "KELVOR.WS", file);
    bool notFound = false;
    SiteRecord site;
    ASSERT_NO_THROW(site = Find("KETTERING", notFound)) << c.What;
    EXPECT_TRUE(notFound) << c.What;
    EXPECT_EQ(site.Name.str(), "UNTOUCHED") << c.What;
    EXPECT_NE(SiteFiles.Fault.find(c.Fault), std::string::npos) << c.What << ": " << SiteFiles.Fault;
    EXPECT_NE(Log().find("KELVOR.WS: " + SiteFiles.Fault), std::string::npos) << c.What;
  }

  std::filesystem::remove(Top / "KELVOR.WS");
  bool notFound = false;
  Find("KETTERING", notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(SiteFiles.Fault, "the site file cannot be opened");

  // The next look-up in a sound file clears the fault.
  test::WriteWholeFile(Top / "KELVOR.WS", TwoSiteFile());
  Find("KETTERING", notFound);
  EXPECT_FALSE(notFound);
  EXPECT_EQ(SiteFiles.Fault, "");
}

using test::CompileSites;

TEST_F(SiteFileTest, TheToolLaysOutTheIndexAndTheRecords) {
  ASSERT_TRUE(CompileSites(Top, "# one site\n\nsite KETTERING 42.5 0.75 90   Kettering  \n"));
  // Index: the holder, the free list and one node, 81 bytes; the site
  // record is 50-byte record 3, from byte 100.
  std::string expected = Node(3, 0, 0, 0, 1, "") + std::string(27, '\0') + Node(3, 0, 0, 0, 0, "KETTERING");
  expected += std::string(100 - expected.size(), '\0');
  expected += Counted("Kettering", 31) + Real(0x86, 0x2A) + Real(0x80, 0x40) + Real(0x87, 0x34);
  EXPECT_EQ(test::ReadWholeFile(Top / "KELVOR.WS"), expected);

  // No site at all: the holder and the free list alone.
  ASSERT_TRUE(CompileSites(Top, "# none yet\n"));
  EXPECT_EQ(test::ReadWholeFile(Top / "KELVOR.WS"), Node(0, 0, 0, 0, 1, "") + std::string(27, '\0'));
}

TEST_F(SiteFileTest, TheToolRefusesABadSourceAndWritesNothing) {
  const char* sources[] = {
      "site KETTERING 44 0.5 90\n",                                           // no name
      "site KETTERING 44 0.5 Kettering\n",                                    // no level
      "site KETTERING 44 0.5 9O Kettering\n",                                 // a level that is no number
      "site KETTERING 144 0.5 90 Kettering\n",                                // a wind speed beyond 100
      "site KETTERING 44 -0.5 90 Kettering\n",                                // a negative snow load
      "site KETTERING 44 0.5 90 Kettering, Northamptonshire, England\n",    // a name of 39 characters
      "site KETTERINGTOWN 44 0.5 90 Kettering\n",                             // a code of 13 characters
      "site KETTERING 44 0.5 90 Kettering\nsite KETTERING 40 0.5 9 Again\n",  // a code twice
      "site KETTERING 44 0.5 90 K\xc3\xa9ttering\n",                          // a name that is not plain
      "place KETTERING 44 0.5 90 Kettering\n",                                // an unknown line
  };
  for (const char* source : sources) {
    EXPECT_FALSE(CompileSites(Top, source)) << source;
    EXPECT_FALSE(std::filesystem::exists(Top / "KELVOR.WS")) << source;
    EXPECT_FALSE(std::filesystem::exists(Top / "KELVOR.WS.new")) << source;
  }
}

TEST_F(SiteFileTest, AFreshInstallationHoldsEveryDemoSite) {
  ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
  platform::DosFile f;
  ASSERT_EQ(platform::OpenFile(f, Top / "KELVOR.WS", platform::FileMode::ReadOnly), platform::IoOk);
  std::vector<bool> reached;
  EXPECT_EQ(CheckIndexTree(f, SiteCodeTree, reached), "");
  EXPECT_EQ(CheckFreeList(f, IndexNodeSize, reached), "");
  platform::CloseFile(f);

  std::vector<std::string> lines;
  ASSERT_EQ(platform::ReadTextLines(std::string(KELVOR_SOURCE_DIR) + "/data/demo/sites.txt", lines), platform::IoOk);
  int sites = 0;
  for (const std::string& line : lines) {
    if (GetWord(line, 1) != "site") continue;
    ++sites;
    bool notFound = true;
    SiteRecord site = Find(GetWord(line, 2), notFound);
    EXPECT_FALSE(notFound) << line;
    EXPECT_FALSE(site.Name.empty()) << line;
    EXPECT_GT(site.V, 30) << line;
  }
  EXPECT_GE(sites, 8);

  // The home town, as the source gives it.
  ExpectSite("KETTERING", "Kettering, Northamptonshire", 44, 0.5, 90);
}

}  // namespace
}  // namespace kelvor
