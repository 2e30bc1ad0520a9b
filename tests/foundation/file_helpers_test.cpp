/*
 * Runs the file helpers on real files in a temporary directory, which also serves as the data
 * directory and so receives ERROR.LOG. Failures show in two ways: run-time errors, whose code
 * RunTimeErrorOf extracts, and fatal errors, which are logged and thrown as FatalExit. Several
 * tests create a file under one spelling and reach it under another, because names are matched
 * whatever their case and a backslash counts as a slash. The working directory and ExitProc are
 * process-wide, so the fixture puts them back.
 */
#include "foundation/file_helpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

class FileHelpersTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  std::string Cwd;

  void SetUp() override {
    StartupGlobalsInit("/opt/kelvor/kelvor");
    ExitProc = nullptr;
    ErrorUnitInit();
    Env.DataDirectory = Dir.Dir();
    // Gives the file settings a known state; a test may have left MultiUser switched on.
    DosFilesInit();
    Cwd = std::filesystem::current_path().string();
  }
  void TearDown() override {
    std::filesystem::current_path(Cwd);
    ExitProc = nullptr;
  }
  // Builds the four bytes of a counter file, lowest byte first: 100 becomes 64 00 00 00 and
  // 0x01020304 becomes 04 03 02 01.
  std::string Counter(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
  }
  void SetTime(const std::string& path, int year, int month, int day, int hour, int minute) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so March 1993 is stored as 93 and 2.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    // Lets mktime work out whether summer time applies, so the local hour read back is the one
    // passed in.
    when.tm_isdst = -1;
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    timeval times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
  }
};

// The code of the run-time error Body ends the program with; 0 when it does
// not end it.
int RunTimeErrorOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const FatalExit& e) {
    // The exception supplies just the status here. The code itself is taken from ErrorLog, where
    // the run-time error has left it.
    EXPECT_EQ(e.Status, ExitStatusRunTime);
    EXPECT_TRUE(ErrorLog.RunTimeSet);
    return ErrorLog.RunTimeCode;
  }
  return 0;
}

TEST(ZeroPadNumberTest, PadsButNeverCuts) {
  struct Case {
    int32_t n;
    int width;
    const char* text;
  };
  // The width is a minimum and includes the sign: -42 in 6 places is "-00042", with the zeros
  // after the minus. INT32_MIN is listed because its magnitude does not fit an int32_t, so simply
  // negating it would overflow.
  const Case cases[] = {
      {42, 6, "000042"}, {0, 6, "000000"},        {999999, 6, "999999"},          {1234567, 6, "1234567"},
      {7, 0, "7"},       {7, 1, "7"},             {5, 2, "05"},                   {-42, 6, "-00042"},
      {-7, 1, "-7"},     {INT32_MAX, 6, "2147483647"}, {INT32_MIN, 6, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPadNumber(c.n, c.width), c.text) << c.n << " width " << c.width;
  EXPECT_EQ(SixDigitText(1234567), "1234567");
  EXPECT_EQ(SixDigitText(99), "000099");
}

TEST_F(FileHelpersTest, CounterHandsOutTheNextNumberAndKeepsIt) {
  test::WriteWholeFile(Dir / "KVRQUOTE.NUM", Counter(99));
  // The stored value is the last number given out. It is raised first and then both saved and
  // returned, so 99 in the file yields "000100".
  EXPECT_EQ(NextCounterNumber(Dir.Dir() + "KVRQUOTE"), "000100");
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVRQUOTE.NUM"), Counter(100));
  EXPECT_EQ(NextCounterNumber(Dir.Dir() + "KVRQUOTE"), "000101");

  // Seven digits come out in full; the file is found whatever its case.
  test::WriteWholeFile(Dir / "kvrinv.num", Counter(999999));
  EXPECT_EQ(NextCounterNumber(Dir.Dir() + "KVRINV"), "1000000");
  EXPECT_EQ(test::ReadWholeFile(Dir / "kvrinv.num"), Counter(1000000));
  // The update must go to the lower-case file that was found, not create a second one under the
  // requested spelling.
  EXPECT_FALSE(std::filesystem::exists(Dir / "KVRINV.NUM"));

  // Bytes after the first four are left as they are; "\" reads as "/".
  test::WriteWholeFile(Dir / "KVRBATCH.NUM", Counter(0x01020304) + "tail");
  EXPECT_EQ(NextCounterNumber(Dir.Path.string() + "\\KVRBATCH"), SixDigitText(0x01020305));
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVRBATCH.NUM"), Counter(0x01020305) + "tail");

  // The largest number wraps round as a 32-bit integer.
  test::WriteWholeFile(Dir / "KVRORDER.NUM", Counter(0x7FFFFFFF));
  // 0x7FFFFFFF plus 1 is 0x80000000, which reads as -2147483648 when signed; its eleven characters
  // are not cut to six.
  EXPECT_EQ(NextCounterNumber(Dir.Dir() + "KVRORDER"), "-2147483648");
}

TEST_F(FileHelpersTest, CounterIoErrorsEndTheProgram) {
  // A missing counter file is an error with code 2, not a counter starting from zero; a missing
  // directory gives 3.
  EXPECT_EQ(RunTimeErrorOf([&] { NextCounterNumber(Dir.Dir() + "KVRQUOTE"); }), 2);
  EXPECT_EQ(RunTimeErrorOf([&] { NextCounterNumber(Dir.Dir() + "NODIR/KVRQUOTE"); }), 3);
  // A short file is a read beyond its end, and is not written to.
  test::WriteWholeFile(Dir / "KVRQUOTE.NUM", std::string("\x05\x00", 2));
  EXPECT_EQ(RunTimeErrorOf([&] { NextCounterNumber(Dir.Dir() + "KVRQUOTE"); }), 100);
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVRQUOTE.NUM"), std::string("\x05\x00", 2));
}

TEST_F(FileHelpersTest, ExistsIsNotThatAnOpenSucceeds) {
  // An empty name, a missing file and a directory all count as not existing, while the empty file
  // created below does exist.
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(Dir / "KELVOR.MU"));
  EXPECT_FALSE(FileExists(Dir.Path.string()));
  test::WriteWholeFile(Dir / "kelvor.mu", "");
  EXPECT_TRUE(FileExists(Dir / "KELVOR.MU"));
  // A lock file that may only be read is there all the same, also for a user
  // who cannot open it for writing (root can, so a child gives up root).
  chmod((Dir / "kelvor.mu").c_str(), 0444);
  // Lets the child pass through the directory after it has given up root; otherwise the lookup
  // would fail on the directory instead of testing the file.
  chmod(Dir.Path.c_str(), 0755);
  EXPECT_TRUE(FileExists(Dir / "KELVOR.MU"));
  std::string name = Dir / "KELVOR.MU";
  pid_t pid = fork();
  if (pid == 0) {
    // The group is changed first, because a process that has given up its root user id may no
    // longer change it. Status 99 marks a failure to drop root, as opposed to 1 for a failed
    // check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    bool writable = open(name.c_str(), O_RDWR) >= 0;
    _exit(!writable && FileExists(name) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FileHelpersTest, RenameAndEraseEndTheProgramOnIoErrors) {
  test::WriteWholeFile(Dir / "KVRUTILS.$$$", "new");
  test::WriteWholeFile(Dir / "KVRUTILS.DFT", "old");
  // The target already exists and is replaced, where a DOS rename would have refused.
  RenameFile(Dir / "KVRUTILS.$$$", Dir / "KVRUTILS.DFT");
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVRUTILS.DFT"), "new");
  EXPECT_FALSE(FileExists(Dir / "KVRUTILS.$$$"));
  EraseFile(Dir / "kvrutils.dft");
  EXPECT_FALSE(FileExists(Dir / "KVRUTILS.DFT"));

  EXPECT_EQ(RunTimeErrorOf([&] { RenameFile(Dir / "MISSING", Dir / "OTHER"); }), 2);
  EXPECT_EQ(RunTimeErrorOf([&] { EraseFile(Dir / "MISSING"); }), 2);
  EXPECT_EQ(RunTimeErrorOf([&] { EraseFile(Dir / "NODIR/MISSING"); }), 3);
}

// MakeBackup renames the file, so the original is gone afterwards and an old backup of the same
// name is replaced. The cases with v1.2 put a dot in the directory part: "v1.2/KVRUTILS" has no
// extension of its own and must become "v1.2/KVRUTILS.BAK", not "v1.BAK".
TEST_F(FileHelpersTest, BackupReplacesTheExtensionOfTheFileNameOnly) {
  struct Case {
    const char* name;
    const char* backup;
  };
  const Case cases[] = {
      {"KVRUTILS.DFT", "KVRUTILS.BAK"},
      {"KVRUTILS", "KVRUTILS.BAK"},
      {"v1.2/KVRUTILS.DFT", "v1.2/KVRUTILS.BAK"},
      {"v1.2/KVRUTILS", "v1.2/KVRUTILS.BAK"},
  };
  std::filesystem::create_directory(Dir / "v1.2");
  for (const Case& c : cases) {
    // Files the old rule ("up to the first dot of the whole path") would
    // have erased or overwritten.
    test::WriteWholeFile(Dir / "v1.BAK", "sibling");
    test::WriteWholeFile(Dir / c.name, std::string("data of ") + c.name);
    test::WriteWholeFile(Dir / c.backup, "old backup");
    MakeBackup(Dir / c.name);
    EXPECT_FALSE(FileExists(Dir / c.name)) << c.name;
    EXPECT_EQ(test::ReadWholeFile(Dir / c.backup), std::string("data of ") + c.name) << c.name;
    EXPECT_EQ(test::ReadWholeFile(Dir / "v1.BAK"), "sibling") << c.name;
    // The first two cases share the name KVRUTILS.BAK, so the backup is removed before the next
    // round.
    std::filesystem::remove(Dir / c.backup);
  }
  // Without an old backup, and with "\" in the name.
  test::WriteWholeFile(Dir / "v1.2/SHAPES.DAT", "shapes");
  MakeBackup(Dir.Path.string() + "\\v1.2\\SHAPES.DAT");
  EXPECT_EQ(test::ReadWholeFile(Dir / "v1.2/SHAPES.BAK"), "shapes");
  // A file that is not there cannot be renamed: the run-time error path.
  EXPECT_EQ(RunTimeErrorOf([&] { MakeBackup(Dir / "MISSING.DFT"); }), 2);
}

TEST_F(FileHelpersTest, DirListsFilesWithDateAndTime) {
  test::WriteWholeFile(Dir / "PLAN.LAY", "x");
  test::WriteWholeFile(Dir / "front elevation.lay", "x");
  // This file, the text file and the directory below must stay out of the listing; the directory
  // is left out although its name fits the mask.
  test::WriteWholeFile(Dir / ".HIDDEN.LAY", "x");
  test::WriteWholeFile(Dir / "NOTES.TXT", "x");
  std::filesystem::create_directory(Dir / "OLD.LAY");
  SetTime(Dir / "PLAN.LAY", 1993, 3, 5, 9, 7);
  SetTime(Dir / "front elevation.lay", 2024, 12, 31, 23, 59);

  PickList list;
  DIR(Dir.Dir() + "*.LAY", list);
  // The two layout files remain. The lower-case extension matches the upper-case mask.
  ASSERT_EQ(list.Nodes.size(), 2u);
  const PickListNode& plan = list.Nodes.front();
  EXPECT_EQ(plan.Name.str(), "PLAN.LAY");
  // Text holds path, date and time separated by commas, with the day before the month and a
  // two-digit year: 5 March 1993 is 05:03:93.
  EXPECT_EQ(plan.Text, Dir.Dir() + "PLAN.LAY,05:03:93,09:07");
  const PickListNode& front = list.Nodes.back();
  // Name holds 12 characters, so a longer file name is cut there. Text keeps the whole name and is
  // the one that can still locate the file.
  EXPECT_EQ(front.Name.str(), "front elevat");
  EXPECT_EQ(front.Text, Dir.Dir() + "front elevation.lay,31:12:24,23:59");

  // No directory part: the current directory, and texts without one.
  std::filesystem::current_path(Dir.Path);
  DIR("*.TXT", list);
  ASSERT_EQ(list.Nodes.size(), 1u);
  EXPECT_EQ(list.Nodes.front().Name.str(), "NOTES.TXT");
  // Only the ten characters up to the comma are compared, since this file carries the time of the
  // test run.
  EXPECT_EQ(list.Nodes.front().Text.value_or("").substr(0, 10), "NOTES.TXT,");

  // "\" in the mask is read as "/", also in the texts.
  DIR(Dir.Path.string() + "\\PLAN.*", list);
  ASSERT_EQ(list.Nodes.size(), 1u);
  EXPECT_EQ(list.Nodes.front().Text, Dir.Dir() + "PLAN.LAY,05:03:93,09:07");
}

TEST_F(FileHelpersTest, DirOfAMaskMatchingNothingIsAnEmptyList) {
  PickList list;
  // An item already in the list shows that DIR empties it even when nothing matches.
  AddPickItem("left over", list, 0, false);
  DIR(Dir.Dir() + "*.XYZ", list);
  EXPECT_TRUE(list.Nodes.empty());
  // A directory that is not there is the fatal DOS error of the listing.
  EXPECT_THROW(DIR(Dir.Dir() + "NODIR/*.*", list), FatalExit);
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("Invalid Dos error in DIR \r\n"), std::string::npos);
  EXPECT_TRUE(list.Nodes.empty());
}

TEST_F(FileHelpersTest, DeviceTestAndRawModeOfHandles) {
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int plain = open((Dir / "OUT.PRN").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  // A pseudo-terminal provides a real terminal handle even when the tests run without one.
  // O_NOCTTY keeps it from becoming the controlling terminal of the process.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(null, 0);
  ASSERT_GE(plain, 0);
  ASSERT_GE(master, 0);
  // Both calls have to succeed before the other end can be opened.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int tty = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(tty, 0);

  EXPECT_TRUE(HandleisDevice(null));
  EXPECT_TRUE(HandleisDevice(tty));
  EXPECT_FALSE(HandleisDevice(plain));
  // Neither a plain file nor the null device has terminal settings, and SetRaw must accept both
  // without an error.
  SetRaw(plain, true);
  SetRaw(null, true);
  SetRaw(tty, true);
  termios t;
  ASSERT_EQ(tcgetattr(tty, &t), 0);
  // In raw mode input is no longer gathered into lines and output bytes pass through unchanged;
  // switching it off below must bring both back.
  EXPECT_EQ(t.c_lflag & ICANON, 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  SetRaw(tty, false);
  ASSERT_EQ(tcgetattr(tty, &t), 0);
  EXPECT_NE(t.c_lflag & ICANON, 0u);
  EXPECT_NE(t.c_oflag & OPOST, 0u);

  close(tty);
  close(master);
  close(plain);
  close(null);
  // The handle is closed by now, so its number refers to nothing. The log entry shows an empty
  // second message and the code 6.
  EXPECT_THROW(HandleisDevice(plain), FatalExit);
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("Error # 1 HandleisDevice\r\n\r\n6\r\n"), std::string::npos);
  EXPECT_THROW(SetRaw(plain, true), FatalExit);
}

TEST_F(FileHelpersTest, DebugLinesAreAppendedInTheCurrentDirectory) {
  std::filesystem::current_path(Dir.Path);
  WriteDebugLine("SECTION 1");
  // An empty text still writes its line break, so it appears as a blank line in the trace.
  WriteDebugLine("");
  WriteDebugLine("SECTION 2");
  EXPECT_EQ(test::ReadWholeFile(Dir / "DEBUG"), "SECTION 1\r\n\r\nSECTION 2\r\n");
  // An unwritable trace file loses the line and nothing else happens.
  std::filesystem::remove(Dir / "DEBUG");
  // A directory of that name makes opening the file fail even for root, whom permission bits would
  // not stop.
  std::filesystem::create_directory(Dir / "DEBUG");
  EXPECT_NO_THROW(WriteDebugLine("LOST"));
}

TEST_F(FileHelpersTest, InitialisationIsSingleUser) {
  // Starts from the opposite value, so the test cannot pass on a setting that was already false.
  DosFiles.MultiUser = true;
  DosFilesInit();
  EXPECT_FALSE(DosFiles.MultiUser);
}

}  // namespace
}  // namespace kelvor
