/*
 * Provokes fatal and run-time errors and compares the resulting ERROR.LOG with the exact bytes
 * expected. A fatal error normally surfaces as a FatalExit exception, so a test can catch what
 * would otherwise end the program. The fixture sends the log to a temporary directory and fixes
 * the clock, which makes the text of an entry predictable. ErrorLog, Env and ExitProc are shared
 * by the whole process, so the set-up runs ErrorUnitInit first and a test installs its hooks after
 * it.
 */
#include "foundation/error_log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/memory_blocks.h"
#include "platform/clock.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

// Closes an entry. The length is part of the format, since entries are compared byte for byte.
const std::string Dashes(53, '-');

class ErrorLogTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  std::string Cwd;

  void SetUp() override {
    StartupGlobalsInit("/opt/kelvor/kelvor");
    // Must come before ErrorUnitInit, which chains to whatever procedure it finds here; a leftover
    // from the previous test would be called as well.
    ExitProc = nullptr;
    ErrorUnitInit();
    Env.DataDirectory = Data.Dir();
    Env.VersionText = "Ver 1.99ja September 1993";
    platform::SetFixedClock("05:07:2003 09:07");
    Cwd = std::filesystem::current_path().string();
  }
  void TearDown() override {
    platform::SetFixedClock("");
    // The working directory belongs to the process, so a test that moved it must not leave it
    // moved for the next one.
    std::filesystem::current_path(Cwd);
    ExitProc = nullptr;
  }
  // Gives an empty string while nothing has been logged, which tests use to show that no entry was
  // written.
  std::string DataLog() { return test::ReadWholeFile(Data / "ERROR.LOG"); }
};

// The leading line break is the empty first line of the seven. The code is passed as text because
// a code of 0 appears as an empty line, not as "0".
std::string Entry(const std::string& msg1, const std::string& msg2, const std::string& code, const std::string& addr) {
  return "\r\nDATE : 05:07:03  TIME : 09:07\r\n" + msg1 + "\r\n" + msg2 + "\r\n" + code + "\r\n" + addr + "\r\n" + Dashes +
         "\r\n";
}

TEST_F(ErrorLogTest, EntryIsSevenLinesByteForByteAndAppended) {
  EXPECT_THROW(FatalError("Error in FindFirstBox", "KVR3D.NDX", 2), FatalExit);
  EXPECT_EQ(DataLog(), Entry("Error in FindFirstBox", "KVR3D.NDX", "2", "0000:0000"));
  // A code of 0 leaves the fifth line empty; a second entry follows the first.
  EXPECT_THROW(FatalError("Out of Memory in ReadHipDetails", "", 0), FatalExit);
  EXPECT_EQ(DataLog(), Entry("Error in FindFirstBox", "KVR3D.NDX", "2", "0000:0000") +
                           Entry("Out of Memory in ReadHipDetails", "", "", "0000:0000"));
}

TEST_F(ErrorLogTest, AddressLineIsSegmentAndOffsetInHex) {
  // The upper 16 bits are the segment and the lower 16 the offset, so 0x1234ABCD is logged as
  // 1234:ABCD.
  EXPECT_THROW(FatalError("Illegal Write to Space Record", "", 0, reinterpret_cast<const void*>(0x1234ABCDu)),
               FatalExit);
  EXPECT_NE(DataLog().find("\r\n1234:ABCD\r\n"), std::string::npos);
}

TEST_F(ErrorLogTest, LastErrorListAndHooksInOrder) {
  // The hooks capture nothing, so what they record has to be static, and it is cleared here
  // because statics outlive a single run of the test.
  static std::vector<std::string> calls;
  static std::string logDir;
  calls.clear();
  logDir = Data / "ERROR.LOG";
  // Each hook notes whether the log file exists yet, which places the writing of the entry between
  // the two hooks.
  ErrorLog.BeforeLogging = [] {
    calls.push_back(std::filesystem::exists(logDir) ? "before, logged" : "before");
    return false;
  };
  ErrorLog.ShowError = [] {
    calls.push_back(std::filesystem::exists(logDir) ? "show, logged" : "show");
    return false;
  };
  // Set so that the check below can see the fatal error switch playback off.
  Env.PlayingBack = true;
  EXPECT_THROW(FatalError("Setup Error in ScaleModule", "W12", 7), FatalExit);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "show, logged"}));
  EXPECT_FALSE(Env.PlayingBack);
  std::vector<std::string> lines;
  // Text is optional; "?" keeps a missing text apart from an empty one.
  for (const PickListNode& n : ErrorLog.LastErrorList.Nodes) lines.push_back(n.Text.value_or("?"));
  EXPECT_EQ(lines, (std::vector<std::string>{"Setup Error in ScaleModule", "W12", "7", "0000:0000"}));
}

TEST_F(ErrorLogTest, MissingDataDirectoryLosesTheEntryOnly) {
  Env.DataDirectory = Data / "no-such-dir/";
  EXPECT_THROW(FatalError("Error in FindFirstBox", "", 1), FatalExit);
  // The list is filled although the file cannot be created, and the empty second message still
  // takes a node.
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.size(), 4u);
}

TEST_F(ErrorLogTest, InsideTheExitProcedureFatalErrorReturns) {
  static int showCalls;
  showCalls = 0;
  ErrorLog.ExitCleanup = [] {
    FatalError("Error in ExitCleanup", "", 3);
    return false;
  };
  ErrorLog.ShowError = [] {
    ++showCalls;
    return false;
  };
  // The nested FatalError is logged and shown but throws nothing, so the clean-up hook carries on
  // after it.
  EXPECT_NO_THROW(ExitProc(0));
  EXPECT_EQ(showCalls, 1);
  EXPECT_EQ(DataLog(), Entry("Error in ExitCleanup", "", "3", "0000:0000"));
  EXPECT_TRUE(ErrorLog.FatalInExit);  // the program's entry ends the run as failed
}

// The display of a fatal error that itself meets a fatal error (it ran out
// of memory, say) must not start a second display: the second error is
// logged once and ends the program.
TEST_F(ErrorLogTest, FatalErrorRaisedByTheDisplayIsLoggedOnceAndEndsTheProgram) {
  static int showCalls;
  showCalls = 0;
  ErrorLog.ShowError = [] {
    ++showCalls;
    FatalError("Out of memory in GetNewLink", "", 2);
    // Reached only if the nested FatalError returns; here it has to leave the hook by throwing.
    ADD_FAILURE() << "the second fatal error returned to the display";
    return false;
  };
  int status = 0;
  try {
    FatalError("Out of memory in ReadItem", "", 0);
  } catch (const FatalExit& e) {
    status = e.Status;
  }
  EXPECT_EQ(status, ExitStatusFatal);
  EXPECT_EQ(showCalls, 1);
  EXPECT_EQ(DataLog(), Entry("Out of memory in ReadItem", "", "", "0000:0000") +
                           Entry("Out of memory in GetNewLink", "", "2", "0000:0000"));
  // The last-error list holds the first error, which the display was showing.
  ASSERT_FALSE(ErrorLog.LastErrorList.Nodes.empty());
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Out of memory in ReadItem");
  // Both flags must be down again although an exception cut the display short. The second half
  // needs this, as it expects a new display to start.
  EXPECT_FALSE(ErrorLog.Reporting);
  EXPECT_FALSE(MemoryBlocks.ReportReserveOpen);

  // Inside the exit procedure the same ends that step only: the clean-up
  // after it still runs, and the run counts as failed.
  static bool cleanedUp;
  cleanedUp = false;
  // The ShowError hook from above is still installed, so displaying this error raises the
  // out-of-memory error again, this time inside the exit procedure.
  ErrorLog.ExitMessage = [] {
    FatalError("Error in ShowEndMessage", "", 4);
    return false;
  };
  ErrorLog.ExitCleanup = [] {
    cleanedUp = true;
    return false;
  };
  std::filesystem::remove(Data / "ERROR.LOG");
  EXPECT_NO_THROW(ExitProc(0));
  EXPECT_TRUE(cleanedUp);
  EXPECT_TRUE(ErrorLog.FatalInExit);
  // One call from the first half and one for the ExitMessage error; the nested error adds none.
  EXPECT_EQ(showCalls, 2);
  EXPECT_EQ(DataLog(), Entry("Error in ShowEndMessage", "", "4", "0000:0000") +
                           Entry("Out of memory in GetNewLink", "", "2", "0000:0000"));
}

TEST_F(ErrorLogTest, RunTimeErrorIsLoggedByTheExitProcedure) {
  int status = 0;
  try {
    // The address ends up in the second message line as 0012:0034, while the entry's own address
    // line stays 0000:0000.
    RunTimeError(101, reinterpret_cast<const void*>(0x00120034u));
  } catch (const FatalExit& e) {
    status = e.Status;
  }
  EXPECT_NE(status, 0);
  EXPECT_EQ(DataLog(), "");
  // RunTimeError itself writes nothing. The entry appears once the exit procedure runs with the
  // thrown status.
  ExitProc(status);
  EXPECT_EQ(DataLog(), Entry("Runtime Error at", "0012:0034", "101", "0000:0000"));
}

TEST_F(ErrorLogTest, ExitProcedureChainsToTheOneBefore) {
  static std::vector<std::string> calls;
  calls.clear();
  // Replaces the procedure from SetUp before ErrorUnitInit runs again, so the new chain leads to
  // this one.
  ExitProc = [](int) { calls.push_back("earlier"); };
  ErrorUnitInit();
  ErrorLog.ExitMessage = [] {
    calls.push_back("message");
    return false;
  };
  ErrorLog.ExitCleanup = [] {
    calls.push_back("cleanup");
    return false;
  };
  ExitProc(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"message", "cleanup", "earlier"}));
}

TEST_F(ErrorLogTest, SecondKindGoesToTheCurrentDirectory) {
  test::TempDir cwd;
  std::filesystem::current_path(cwd.Path);
  // LogLastError writes what the list holds, so the list is filled by hand. This kind of entry
  // starts with the version text and has no empty first line.
  AddPickItem("ABNORMAL TERMINATION", ErrorLog.LastErrorList, 0, false);
  AddPickItem("power cut in the office", ErrorLog.LastErrorList, 0, false);
  EXPECT_EQ(LogLastError(DateTimeStamp()), 0);
  EXPECT_EQ(test::ReadWholeFile(cwd / "ERROR.LOG"),
            "Ver 1.99ja September 1993\r\nDATE : 05:07:03  TIME : 09:07\r\nABNORMAL TERMINATION\r\n"
            "power cut in the office\r\n" +
                Dashes + "\r\n");
  EXPECT_EQ(DataLog(), "");
}

TEST_F(ErrorLogTest, TwoStationsAppendingNeverInterleave) {
  constexpr int EntriesEach = 300;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      std::string who = c == 0 ? "Error in StationOne" : "Error in StationTwo";
      for (int i = 0; i < EntriesEach; ++i) {
        // The exception has to be caught inside the child; otherwise it would escape into the copy
        // of the test runner and end the loop early.
        try {
          FatalError(who, std::to_string(i), i + 1);
        } catch (const FatalExit&) {
        }
      }
      // Leaves without destructors or exit handlers, which belong to the parent's copy of the
      // fixture.
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream log(DataLog());
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  // Two stations with 300 entries of 7 lines make 4200 lines. Splitting at "\n" leaves the "\r" on
  // each line, hence the "\r" in the comparisons.
  ASSERT_EQ(lines.size(), 2u * EntriesEach * 7);
  int seen[2] = {0, 0};
  for (std::size_t e = 0; e < lines.size(); e += 7) {
    EXPECT_EQ(lines[e], "\r");
    int station = lines[e + 2] == "Error in StationOne\r" ? 0 : 1;
    if (station == 1) {
      EXPECT_EQ(lines[e + 2], "Error in StationTwo\r");
    }
    // A station's entries must also keep their order: its third entry carries the text "2" and the
    // code 3.
    EXPECT_EQ(lines[e + 3], std::to_string(seen[station]) + "\r");
    EXPECT_EQ(lines[e + 4], std::to_string(seen[station] + 1) + "\r");
    EXPECT_EQ(lines[e + 6], Dashes + "\r");
    ++seen[station];
  }
  EXPECT_EQ(seen[0], EntriesEach);
  EXPECT_EQ(seen[1], EntriesEach);
}

}  // namespace
}  // namespace kelvor
