/*
 * Runs real child processes through RunCommandProcessor, which starts the program named by SHELL
 * with a list of arguments and returns its exit status. The fixture saves SHELL and gives each
 * test a temporary directory; the child scripts write what they saw into files there, and Read
 * brings it back for comparison. The last test needs neither and checks OwnProgramPath against
 * /proc/self/exe.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace kelvor::platform {
namespace {

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("SHELL")) oldShell_ = old;
    // mkdtemp overwrites the X's in place, so this must be a writable array, and dir_ is copied
    // from it only afterwards.
    char tmpl[] = "/tmp/kelvor-process-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    if (oldShell_) {
      setenv("SHELL", oldShell_->c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
    std::filesystem::remove_all(dir_);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::optional<std::string> oldShell_;
  std::string dir_;
};

TEST_F(ProcessTest, ReturnsTheExitStatus) {
  setenv("SHELL", "/bin/sh", 1);
  EXPECT_EQ(RunCommandProcessor({"-c", "exit 7"}), 7);
  EXPECT_EQ(RunCommandProcessor({"-c", "exit 0"}), 0);
  EXPECT_EQ(RunCommandProcessor({"-c", "exit 255"}), 255);
  // The shell expands $$ to its own process id and so kills itself; death by signal 9 is reported
  // as 137.
  EXPECT_EQ(RunCommandProcessor({"-c", "kill -9 $$"}), 128 + 9);
  // A program the shell cannot find: the shell's own 127.
  EXPECT_EQ(RunCommandProcessor({"-c", "/no/such/program"}), 127);
}

TEST_F(ProcessTest, MissingCommandProcessorIs127) {
  setenv("SHELL", "/no/such/shell", 1);
  EXPECT_EQ(RunCommandProcessor({"-c", "exit 0"}), 127);
  setenv("SHELL", "no-such-shell-on-the-path", 1);
  EXPECT_EQ(RunCommandProcessor({"-c", "exit 0"}), 127);
}

TEST_F(ProcessTest, UsesShellElseBinSh) {
  // With no argument after the script, $0 is the name the shell was started under, so the file
  // shows which shell ran.
  std::string script = "printf '%s' \"$0\" > " + dir_ + "/zero";
  unsetenv("SHELL");
  EXPECT_EQ(RunCommandProcessor({"-c", script}), 0);
  EXPECT_EQ(Read("zero"), "/bin/sh");
  setenv("SHELL", "", 1);
  EXPECT_EQ(RunCommandProcessor({"-c", script}), 0);
  EXPECT_EQ(Read("zero"), "/bin/sh");
  // A marker shell that leaves its own name behind proves $SHELL is used.
  std::string marker = dir_ + "/marker-shell";
  {
    // The inner scope closes the stream, so the script is completely written before it is run.
    std::ofstream out(marker);
    out << "#!/bin/sh\nprintf '%s' \"$*\" > " << dir_ << "/marker\nexit 3\n";
  }
  chmod(marker.c_str(), 0755);
  setenv("SHELL", marker.c_str(), 1);
  EXPECT_EQ(RunCommandProcessor({"one", "two"}), 3);
  EXPECT_EQ(Read("marker"), "one two");
}

TEST_F(ProcessTest, ArgumentsArePassedAsTheyAreNeverThroughAShellString) {
  setenv("SHELL", "/bin/sh", 1);
  const std::string tricky = "a b; touch " + dir_ + "/INJECTED 'q' \"$HOME\" *";
  // After the script, "sh" becomes $0, tricky $1 and the output path $2. Were the arguments joined
  // into one command line, the semicolon would end the command and touch would create INJECTED.
  EXPECT_EQ(RunCommandProcessor({"-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, dir_ + "/arg"}), 0);
  EXPECT_EQ(Read("arg"), tricky);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/INJECTED"));
}

TEST(OwnProgramPathTest, NamesTheRunningProgram) {
  std::string path = OwnProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  struct stat mine, named;
  ASSERT_EQ(stat("/proc/self/exe", &mine), 0);
  ASSERT_EQ(stat(path.c_str(), &named), 0);
  // Inode numbers are unique only within one device, so both must match to prove the same file.
  EXPECT_EQ(mine.st_ino, named.st_ino);
  EXPECT_EQ(mine.st_dev, named.st_dev);
}

}  // namespace
}  // namespace kelvor::platform
