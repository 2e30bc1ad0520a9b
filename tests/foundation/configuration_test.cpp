/*
 * Checks how environment variables and the program's path become the settings in the global Env,
 * and how files are copied. StartupGlobalsInit sets the program directory first; ReadEnvironment
 * then fills the other settings and may copy the resource file from that directory. The
 * environment and Env outlive a single test, so the fixture clears the variables before and after
 * each one.
 */
#include "foundation/configuration.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "foundation/error_log.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

// A variable that a test sets must be listed here, or its value leaks into the tests that follow.
const char* const Variables[] = {"TQDEBUG", "TQINSTALL", "TQHOUSE", "TQRL",    "TQIL",      "TQDATA",
                                 "TQSPEC",  "TQTEMP",    "TQPERS",  "TQOPTIM", "TQBD",      "TQBCLL",
                                 "TQOVR",   "TQWINDOWS", "TQLOWMEM", "TQCSC"};

class ConfigurationTest : public ::testing::Test {
 protected:
  test::TempDir Program;
  void SetUp() override {
    for (const char* v : Variables) unsetenv(v);
    // Points the program directory at this test's own temporary directory, where the resource file
    // test puts the copy to be found.
    StartupGlobalsInit(Program / "kelvor");
    ErrorUnitInit();
  }
  void TearDown() override {
    for (const char* v : Variables) unsetenv(v);
  }
};

TEST_F(ConfigurationTest, UnsetVariablesGiveTheirDefaults) {
  ReadEnvironment();
  EXPECT_EQ(Env.DebugBits, 0);
  EXPECT_FALSE(Env.InstallerMode);
  EXPECT_FALSE(Env.HouseFeatures);
  // These defaults apply only to unset variables; a text that is not a number gives 0 instead, as
  // the next test shows with "abc".
  EXPECT_EQ(Env.FallbackLevel3D, 3);
  EXPECT_EQ(Env.OpeningLevel3D, 1);
  EXPECT_EQ(Env.DataDirectory, "");
  EXPECT_FALSE(Env.WindowsHost);
  EXPECT_FALSE(Env.LowMemoryMode);
  EXPECT_EQ(Env.VersionText, "Ver 1.99ja September 1993");
}

TEST_F(ConfigurationTest, SwitchesAndNumbers) {
  setenv("TQDEBUG", "5", 1);
  setenv("TQINSTALL", "", 1);
  // Being set is what counts, so even "no" turns the switch on.
  setenv("TQHOUSE", "no", 1);
  setenv("TQRL", "2", 1);
  setenv("TQIL", "abc", 1);
  setenv("TQLOWMEM", "1", 1);
  ReadEnvironment();
  EXPECT_EQ(Env.DebugBits, DebugSetupSections | DebugQuestionBlocks);
  EXPECT_TRUE(Env.InstallerMode);  // set to anything, even empty
  EXPECT_TRUE(Env.HouseFeatures);
  EXPECT_EQ(Env.FallbackLevel3D, 2);
  EXPECT_EQ(Env.OpeningLevel3D, 0);  // not a number
  EXPECT_TRUE(Env.LowMemoryMode);
}

TEST_F(ConfigurationTest, DirectorySettingsKeepCaseAndEndInASlash) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"/srv/Kvr", "/srv/Kvr/"}, {"/srv/kvr/", "/srv/kvr/"}, {"data\\Jobs", "data/Jobs/"}, {"", ""}, {"/", "/"},
  };
  // Backslashes become slashes and one closing slash is added if absent: "data\Jobs" gives
  // "data/Jobs/". An empty value stays empty, since a lone slash would mean the root directory.
  for (const Case& c : cases) {
    setenv("TQDATA", c.value, 1);
    setenv("TQSPEC", c.value, 1);
    ReadEnvironment();
    EXPECT_EQ(Env.DataDirectory, c.expected) << c.value;
    EXPECT_EQ(Env.SetupDirectory, c.expected) << c.value;
    EXPECT_EQ(Env.SetupDirectoryConfigured, c.expected) << c.value;
  }
  // A path longer than the 40 characters of the old settings is kept whole.
  std::string deep = "/srv/kelvor/installations/branch-office-north/data";
  setenv("TQDATA", deep.c_str(), 1);
  // Reads TQDATA again by itself, without a full ReadEnvironment.
  InitDataDirectory();
  EXPECT_EQ(Env.DataDirectory, deep + "/");
}

TEST_F(ConfigurationTest, ProgramDirectoryNameAndPowersOfTwo) {
  StartupGlobalsInit("/opt/kelvor/bin/kelvor");
  EXPECT_EQ(Env.ProgramDirectory, "/opt/kelvor/bin/");
  EXPECT_EQ(Env.ProgramName, "KELVOR");
  EXPECT_EQ(PowersOfTwo[0], 1u);
  EXPECT_EQ(PowersOfTwo[10], 1024u);
  EXPECT_EQ(PowersOfTwo[31], 0x80000000u);
  // 2^32 does not fit in 32 bits, so this entry is 0; the table therefore needs at least 33
  // entries.
  EXPECT_EQ(PowersOfTwo[32], 0u);
}

TEST_F(ConfigurationTest, ResourceFileIsCopiedOnlyWhenMissing) {
  test::WriteWholeFile(Program / "KELVOR.CSC", "program copy");
  test::TempDir empty, holding;
  test::WriteWholeFile(holding / "KELVOR.CSC", "local copy");

  setenv("TQCSC", holding.Path.c_str(), 1);
  // The copying is a side effect of reading the environment; a file already in the directory is
  // kept.
  ReadEnvironment();
  EXPECT_EQ(test::ReadWholeFile(holding / "KELVOR.CSC"), "local copy");

  setenv("TQCSC", empty.Path.c_str(), 1);
  ReadEnvironment();
  EXPECT_EQ(test::ReadWholeFile(empty / "KELVOR.CSC"), "program copy");
  EXPECT_EQ(Env.ResourceDirectory, empty.Dir());
}

TEST_F(ConfigurationTest, CopyFileResults) {
  test::TempDir dir;
  std::string big(300000, '\0');
  // i * 7 repeats every 256 bytes; adding i / 251 breaks that period, so a repeated or misplaced
  // block shows up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  test::WriteWholeFile(dir / "SOURCE", big);
  EXPECT_EQ(CopyFile(dir / "SOURCE", dir / "COPY", false), 0);
  EXPECT_EQ(test::ReadWholeFile(dir / "COPY"), big);
  // With true as the last argument, a target that already exists answers 1.
  EXPECT_EQ(CopyFile(dir / "SOURCE", dir / "COPY", true), 1);
  EXPECT_EQ(CopyFile(dir / "MISSING", dir / "OTHER", false), 2);
  // A missing source must not leave an empty target behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "OTHER"));
  EXPECT_NE(CopyFile(dir / "SOURCE", dir / "no-such-dir/COPY", false), 0);
}

TEST(DoNothingProcedures, AnswerNothing) {
  EXPECT_FALSE(NoHook());
  EXPECT_EQ(NoCheck(), 0);
  EXPECT_FALSE(NoHook2(1, 2));
}

}  // namespace
}  // namespace kelvor
