/*
 * Checks the marker file RUNNING, which tells a later run that an earlier one did not end cleanly,
 * and the log entry made for such an end. The marker is looked for in Dir, the data and personal
 * directory, while the entry must land in the ERROR.LOG of the separate current directory. Keys
 * are queued before the report is called, since its dialog reads them as it runs.
 */
#include "shell/running_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/error_log.h"
#include "shell/exit_cleanup.h"
#include "tests/shell/shell_display_fixture.h"

namespace kelvor {
namespace {

using test::CountOccurrences;
using test::SplitCrLfLines;

using RunningFileTest = test::ShellDisplayTest;

TEST_F(RunningFileTest, WriteRunningFileTellsWhetherItWasThereAndRewritesIt) {
  EXPECT_FALSE(WriteRunningFile());
  EXPECT_EQ(test::ReadWholeFile(Dir / "RUNNING"), "DORVANE\r\n");
  // These 37 bytes outlast the 9 of the marker line, so a write that did not cut the file would
  // leave a tail.
  test::WriteWholeFile(Dir / "RUNNING", "left by a crash, longer than the line");
  EXPECT_TRUE(WriteRunningFile());
  EXPECT_EQ(test::ReadWholeFile(Dir / "RUNNING"), "DORVANE\r\n");
}

// The clean-up erases RUNNING only when this run wrote it: a run that ends
// before (a failed login, an escape) leaves an earlier crash to be reported.
TEST_F(RunningFileTest, CleanupErasesRunningOnlyWhenThisRunWroteIt) {
  struct Case {
    bool LeftByCrash;
    bool Written;
    bool Remains;
  };
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.LeftByCrash ? "crash file" : "no file") + (c.Written ? ", written" : ""));
    InitRunningFile();
    // The cases share one directory: the second leaves RUNNING behind, and the third would then
    // get true from WriteRunningFile.
    std::filesystem::remove(Dir / "RUNNING");
    if (c.LeftByCrash) test::WriteWholeFile(Dir / "RUNNING", "DORVANE\r\n");
    if (c.Written) {
      EXPECT_EQ(WriteRunningFile(), c.LeftByCrash);
    }
    EXPECT_FALSE(ExitCleanup());
    EXPECT_EQ(std::filesystem::exists(Dir / "RUNNING"), c.Remains);
  }
}

TEST_F(RunningFileTest, AbnormalEndWritesOneEntryWithTheCommentToTheCurrentDirectory) {
  test::PushRefusedThenAcceptedComment("editing quote", "was editing a quote");
  ReportAbnormalEnd();
  std::string log = CurrentLog();
  std::vector<std::string> lines = SplitCrLfLines(log);
  // SplitCrLfLines drops a tail without CR LF, so seven lines also means that the dashes are
  // properly ended.
  ASSERT_EQ(lines.size(), 7u) << log;
  EXPECT_EQ(lines[0], "KELVOR TEST");
  EXPECT_EQ(lines[1].rfind("DATE : ", 0), 0u);
  EXPECT_EQ(lines[2], "ABNORMAL TERMINATION");
  EXPECT_EQ(lines[3], "WAS EDITING A QUOTE");  // the comment fields take capitals
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], std::string(53, '-'));
  EXPECT_EQ(CountOccurrences(log, "ABNORMAL TERMINATION"), 1);
  EXPECT_FALSE(std::filesystem::exists(Dir / "ERROR.LOG"));
  EXPECT_TRUE(ErrorLog.LastErrorList.Nodes.empty());
  // No key is left over, so the dialog took both tries.
  EXPECT_FALSE(InputWaiting());
}

TEST_F(RunningFileTest, AbnormalEndIsLoggedEvenWhenTheRunEndsInsideTheReport) {
  ASSERT_TRUE(!WriteRunningFile());
  // Nothing queued on the headless screen: the run ends inside the dialog.
  EXPECT_THROW(ReportAbnormalEnd(), ProgramEnd);
  // Exactly one: the entry survives the exception and is not written twice.
  EXPECT_EQ(CountOccurrences(CurrentLog(), "ABNORMAL TERMINATION"), 1);
  EXPECT_FALSE(std::filesystem::exists(Dir / "ERROR.LOG"));
}

}  // namespace
}  // namespace kelvor
