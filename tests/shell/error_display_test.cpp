#include "shell/error_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "foundation/pick_lists.h"
#include "platform/sound.h"
#include "shell/exit_cleanup.h"
#include "shell/running_file.h"
#include "tests/shell/shell_display_fixture.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

using test::CountOccurrences;
using test::SplitCrLfLines;

const std::string Dashes(53, '-');

struct ErrorDisplayTest : test::ShellDisplayTest {
  void SetUp() override {
    test::ShellDisplayTest::SetUp();
    InstallErrorDisplay();
  }
};

// The current directory's entry: version, stamp, the lines, dashes.
void ExpectCurrentEntry(const std::string& log, const std::vector<std::string>& lines) {
  std::vector<std::string> got = SplitCrLfLines(log);
  ASSERT_EQ(got.size(), lines.size() + 3) << log;
  EXPECT_EQ(got[0], "KELVOR TEST");
  EXPECT_EQ(got[1].rfind("DATE : ", 0), 0u) << got[1];
  EXPECT_NE(got[1].find("  TIME : "), std::string::npos) << got[1];
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(got[i + 2], lines[i]) << "line " << i + 3;
  EXPECT_EQ(got.back(), Dashes);
}

TEST_F(ErrorDisplayTest, FatalErrorRefusesTwoWordsAcceptsFourAndLogsBothEntries) {
  test::PushRefusedThenAcceptedComment("disk full", "the disk was full");
  int tones = platform::ToneCount();
  EXPECT_THROW(FatalError("Error in FindFirstBox", "KVR2D.BOX", 2), FatalExit);

  // The refusal beeped and kept the dialog; every key was used.
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_FALSE(InputWaiting());
  EXPECT_FALSE(Screen.GraphicsStarted);
  std::vector<std::string> data = SplitCrLfLines(DataLog());
  ASSERT_EQ(data.size(), 7u);
  EXPECT_EQ(data[2], "Error in FindFirstBox");
  // The comment follows the four error lines, its empty lines included.
  // The comment fields take capitals.
  ExpectCurrentEntry(CurrentLog(),
                     {"Error in FindFirstBox", "KVR2D.BOX", "2", "0000:0000", "THE DISK WAS FULL", "", ""});
  EXPECT_EQ(CountOccurrences(CurrentLog(), "DISK FULL"), 0);
}

TEST_F(ErrorDisplayTest, ErrorDisplayPutsTheFourErrorLinesIntoLines3To9) {
  const std::string longMsg(150, 'M');
  for (const std::string& s : {longMsg, std::string("Msg two"), std::string("17"), std::string("0000:0000")})
    AddPickItem(s, ErrorLog.LastErrorList, 0, false);
  PrepareErrorDisplay();
  std::vector<std::string> texts;
  for (const DisplayLine& line : Dialogs.TextLines.Nodes) texts.push_back(line.Text.str());
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[2], std::string(100, 'M'));
  EXPECT_EQ(texts[4], "Msg two");
  EXPECT_EQ(texts[6], "17");
  EXPECT_EQ(texts[8], "0000:0000");
  // The other lines keep their text; the title still shows.
  EXPECT_NE(texts[0].find("FATAL ERROR"), std::string::npos);
  EXPECT_EQ(texts[1], "The error was:");
}

TEST_F(ErrorDisplayTest, WithoutGraphicsOrResourcesTheErrorGoesToTheTextScreen) {
  for (bool noGraphics : {true, false}) {
    SCOPED_TRACE(noGraphics ? "graphics never started" : "no resource file");
    if (noGraphics)
      CloseGraphicsMode();
    else
      CloseResourceFile();
    std::filesystem::remove(Cwd / "ERROR.LOG");
    testing::internal::CaptureStdout();
    EXPECT_THROW(FatalError("Error opening ", "/inst/data/KVR2D.NDX", 2), FatalExit);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("\nDATE : ", 0), 0u) << out;
    const std::string lines =
        "\nLINE #1 : Error opening \nLINE #2 : /inst/data/KVR2D.NDX\nLINE #3 : 2\nLINE #4 : 0000:0000\n\n";
    ASSERT_GE(out.size(), lines.size());
    EXPECT_EQ(out.substr(out.size() - lines.size()), lines);
    EXPECT_FALSE(Screen.GraphicsStarted);
    ExpectCurrentEntry(CurrentLog(), {"Error opening ", "/inst/data/KVR2D.NDX", "2", "0000:0000"});
  }
}

TEST_F(ErrorDisplayTest, InputEndingInsideTheDialogStillLogsAndEndsAsFatal) {
  // Headless with nothing queued nobody can answer: the fatal end goes on
  // without a comment, and still reports failure.
  EXPECT_THROW(FatalError("Out of Memory in ReadHipDetails", "", 0), FatalExit);
  ExpectCurrentEntry(CurrentLog(), {"Out of Memory in ReadHipDetails", "", "", "0000:0000"});
  // Shift-F9 in the dialog does the same.
  std::filesystem::remove(Cwd / "ERROR.LOG");
  test::PushText("one two");
  test::PushShiftF(9);
  EXPECT_THROW(FatalError("Error in ShowTiff", "", 0), FatalExit);
  ExpectCurrentEntry(CurrentLog(), {"Error in ShowTiff", "", "", "0000:0000"});
}

// Memory is used up: a block is refused, and the report of that shows all
// the same, with the memory held back for it.
TEST_F(ErrorDisplayTest, OutOfMemoryIsShownFromTheMemoryKeptForTheReport) {
  platform::SetHeapBudget(platform::HeapTaken());
  test::PushRefusedThenAcceptedComment("no memory", "loading the setup file");
  EXPECT_THROW(SafeGetMem(100), FatalExit);
  std::vector<std::string> data = SplitCrLfLines(DataLog());
  ASSERT_EQ(data.size(), 7u) << DataLog();
  EXPECT_EQ(data[2], "Out of Memory in SafeGetMem");
  ExpectCurrentEntry(CurrentLog(),
                     {"Out of Memory in SafeGetMem", "", "203", "0000:0000", "LOADING THE SETUP FILE", "", ""});
  EXPECT_FALSE(MemoryBlocks.ReportReserveOpen);
}

// So little is left that the dialog cannot be loaded either: that second
// error is logged once and the first goes to the text screen.
TEST_F(ErrorDisplayTest, ReportThatRunsOutItselfFallsBackToTheTextScreen) {
  platform::SetHeapBudget(platform::HeapTaken());
  // Enough of the report's memory for the last-error list, not for the
  // dialog's display lines.
  PickListNode line;
  line.Text = "x";
  platform::TakeHeap(platform::ReportReserveBytes - 4 * NodeHeapBytes(line));
  testing::internal::CaptureStdout();
  EXPECT_THROW(FatalError("Out of memory in ReadItem", "", 0), FatalExit);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("LINE #1 : Out of memory in ReadItem\n"), std::string::npos) << out;
  EXPECT_FALSE(Screen.GraphicsStarted);
  std::vector<std::string> data = SplitCrLfLines(DataLog());
  ASSERT_EQ(data.size(), 14u) << DataLog();
  EXPECT_EQ(data[2], "Out of memory in ReadItem");
  EXPECT_EQ(data[9], "Out of memory in GetNewLink");
  ExpectCurrentEntry(CurrentLog(), {"Out of memory in ReadItem", "", "", "0000:0000"});
}

TEST_F(ErrorDisplayTest, CommentCheckWantsThreeWordsInTheFirstLine) {
  struct Case {
    std::string First;
    int Result;
  };
  const Case cases[] = {
      {"", 1}, {"disk full", 1}, {"   disk    full   ", 1}, {"diskfull", 1},
      {"the disk was full", 0}, {"a b c", 0}, {"  saving  a  quote ", 0},
  };
  for (const Case& c : cases) {
    FreeFormLines(Dialogs.FormLines);
    Dialogs.FormLines = std::move(LoadResource(155).FormLines);
    ASSERT_EQ(CountListNodes(Dialogs.FormLines), 3);
    Dialogs.FormLines.Nodes.front().Text = c.First;
    Dialogs.FormLines.Nodes.back().Text = "third line";
    FreePickList(ErrorLog.LastErrorList);
    AddPickItem("Msg1", ErrorLog.LastErrorList, 0, false);
    EXPECT_EQ(TakeErrorComment(), c.Result) << '"' << c.First << '"';
    std::vector<std::string> list;
    for (const PickListNode& node : ErrorLog.LastErrorList.Nodes) list.push_back(node.Text.value_or("?"));
    std::vector<std::string> expected{"Msg1"};
    if (c.Result == 0) expected.insert(expected.end(), {c.First, "", "third line"});
    EXPECT_EQ(list, expected);
  }
}

TEST_F(ErrorDisplayTest, EndMessageClosesTheScreenAndWritesKelvorEnded) {
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ShowEndMessage());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nKELVOR ENDED\n\n");
  EXPECT_FALSE(Screen.GraphicsStarted);
}

TEST_F(ErrorDisplayTest, ReleaseForErrorEmptiesTheIconCache) {
  DrawIcon(20, 20, 1);
  ASSERT_TRUE(Screen.IconCache[1].Loaded);
  EXPECT_FALSE(ReleaseForError());
  EXPECT_FALSE(Screen.IconCache[1].Loaded);
}

// A fatal error inside an operation, then the exit procedure as the
// program's entry runs it: the end message and the clean-up run once.
TEST_F(ErrorDisplayTest, EndMessageAndCleanupRunOnceAfterAFatalError) {
  InstallEndMessage();
  InstallExitCleanup();
  ASSERT_FALSE(WriteRunningFile());
  test::PushRefusedThenAcceptedComment("disk full", "the disk was full");
  testing::internal::CaptureStdout();
  int status = 0;
  try {
    FatalError("Error in RoofCalc", "", 5);
  } catch (const FatalExit& e) {
    status = e.Status;
  }
  ASSERT_NE(ExitProc, nullptr);
  ExitProc(status);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, ExitStatusFatal);
  EXPECT_EQ(CountOccurrences(out, "KELVOR ENDED"), 1) << out;
  EXPECT_EQ(ExitProc, nullptr);  // the chain went on to the one before
  EXPECT_FALSE(std::filesystem::exists(Dir / "RUNNING"));
  EXPECT_EQ(CountOccurrences(DataLog(), "Error in RoofCalc"), 1);
  EXPECT_EQ(CountOccurrences(CurrentLog(), "Error in RoofCalc"), 1);
  EXPECT_EQ(CountOccurrences(CurrentLog(), "THE DISK WAS FULL"), 1);
}

// A run-time error reaches the display from inside the exit procedure; the
// fatal error returns there and the exit hooks still run once.
TEST_F(ErrorDisplayTest, RunTimeErrorInTheExitProcedureIsShownAndEndsOnce) {
  InstallEndMessage();
  InstallExitCleanup();
  test::PushText("it went wrong");
  test::PushF1();
  testing::internal::CaptureStdout();
  int status = 0;
  try {
    RunTimeError(200);
  } catch (const FatalExit& e) {
    status = e.Status;
  }
  ExitProc(status);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(CountOccurrences(out, "KELVOR ENDED"), 1) << out;
  EXPECT_EQ(CountOccurrences(DataLog(), "Runtime Error at"), 1);
  std::vector<std::string> current = SplitCrLfLines(CurrentLog());
  ASSERT_EQ(current.size(), 10u) << CurrentLog();
  EXPECT_EQ(current[2], "Runtime Error at");
  EXPECT_EQ(current[4], "200");
  EXPECT_EQ(current[6], "IT WENT WRONG");
}

}  // namespace
}  // namespace kelvor
