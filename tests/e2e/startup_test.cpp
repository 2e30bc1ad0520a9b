// Runs the real program on a fresh installation made by the installer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  std::vector<std::string> Settings;

  void SetUp() override {
    ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
    Settings = test::ReadEnvFile(Top / "kelvor.env");
    Settings.push_back("TQTODAY=27:12:2026 10:30");
  }
  test::ProgramRun Run(const std::vector<std::string>& args) {
    return test::RunProgram(test::BuiltProgram("kelvor"), args, Top.Path.string(), Settings);
  }
  std::string DataLog() { return test::ReadWholeFile(Top / "data/ERROR.LOG"); }
};

TEST_F(StartupTest, InstallerLaysOutTheDirectoriesAndSettings) {
  for (const char* dir : {"data", "setup", "pers", "temp"}) EXPECT_TRUE(std::filesystem::is_directory(Top / dir)) << dir;
  std::string env = test::ReadWholeFile(Top / "kelvor.env");
  EXPECT_NE(env.find("TQDATA=" + (Top / "data") + "\n"), std::string::npos);
  EXPECT_NE(env.find("TQPERS=" + (Top / "pers") + "\n"), std::string::npos);
  EXPECT_EQ(test::ReadWholeFile(Top / "data/KVRQUOTE.NUM"), std::string(4, '\0'));
  // Running it again keeps what is there.
  test::WriteWholeFile(Top / "data/KVRQUOTE.NUM", std::string("\x63\0\0\0", 4));
  ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
  EXPECT_EQ(test::ReadWholeFile(Top / "data/KVRQUOTE.NUM"), std::string("\x63\0\0\0", 4));
}

TEST_F(StartupTest, PlainRunEndsCleanlyAndSaysWhatIsNotBuilt) {
  test::ProgramRun run = Run({});
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Output.find("KELVOR Ver 1.99ja September 1993"), std::string::npos);
  EXPECT_NE(run.Output.find("not built yet"), std::string::npos);
  EXPECT_EQ(DataLog(), "");
}

TEST_F(StartupTest, BadCommandLinesAreFatalAndLogged) {
  struct Case {
    std::vector<std::string> args;
    std::string msg1, msg2, code;
  } cases[] = {
      {{"/P"}, "Incorrect No of Parameters", "", ""},
      {{"/P", "A", "B"}, "Incorrect No of Parameters", "", ""},
      {{"DEMO", "NAME"}, "No /r or /p Switch", "", ""},
      {{"/p", "missing"}, "Error with PlayBack File", "MISSING", "2"},
      {{"/R", "../OTHER"}, "Invalid event file name", "../OTHER", ""},
      {{".HIDDEN", "/r"}, "Invalid event file name", ".HIDDEN", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Top / "data/ERROR.LOG");
    test::ProgramRun run = Run(c.args);
    EXPECT_NE(run.Status, 0) << c.msg1;
    EXPECT_EQ(DataLog(), "\r\nDATE : 27:12:26  TIME : 10:30\r\n" + c.msg1 + "\r\n" + c.msg2 + "\r\n" + c.code +
                             "\r\n0000:0000\r\n" + std::string(53, '-') + "\r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(Top / "OTHER.RP"));
}

TEST_F(StartupTest, EventFileSwitchInEitherOrder) {
  test::ProgramRun run = Run({"session", "/r"});
  EXPECT_EQ(run.Status, 0);
  struct stat st {};
  ASSERT_EQ(stat((Top / "pers/SESSION.RP").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // what was typed stays private
  EXPECT_EQ(Run({"/P", "session"}).Status, 0);
  EXPECT_EQ(Run({"Session", "/p"}).Status, 0);
  EXPECT_EQ(DataLog(), "");
}

TEST_F(StartupTest, MultiUserInstallationClaimsAStation) {
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  EXPECT_EQ(Run({}).Status, 0);
  chmod((Top / "KELVOR.MU").c_str(), 0444);
  if (geteuid() != 0) {
    // A lock file the station cannot lock must not silently make it single-user.
    EXPECT_NE(Run({}).Status, 0);
    EXPECT_NE(DataLog().find("KELVOR.MU"), std::string::npos);
  }
}

}  // namespace
}  // namespace kelvor
