#include "foundation/multi_user.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/record_file.h"
#include "tests/support/station_process.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsOfCpu() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}


// One command of a station process, answered with one line.
std::string RunCommand(const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  int n = 0;
  in >> verb >> n;
  bool flag = false;
  if (verb == "claim") {
    ClaimStation();
    return std::to_string(MultiUserLocks.Station);
  }
  if (verb == "release") ReleaseStation();
  if (verb == "stations") return std::to_string(CountStations());
  if (verb == "activity") return std::to_string(CountActivity(n));
  if (verb == "enter") EnterActivity(n);
  if (verb == "leave") LeaveActivity(n);
  if (verb == "unlock") UnlockResource(n);
  if (verb == "try" || verb == "record") {
    if (verb == "try") {
      TryLockResource(n, flag);
    } else {
      uint32_t record = 0;
      in >> record;
      TryLockRecord(n, record, flag);
    }
    return flag ? "held" : "got";
  }
  if (verb == "unrecord") {
    uint32_t record = 0;
    in >> record;
    UnlockRecord(n, record);
  }
  if (verb == "test") {
    TestResource(n, flag);
    return flag ? "busy" : "free";
  }
  if (verb == "wait") {
    double cpu = SecondsOfCpu();
    WaitLockResource(n);
    return std::to_string(SecondsOfCpu() - cpu);
  }
  if (verb == "access") {
    // One record read of TEST.DAT, which stays open, with a view allowed
    // from the first access: answers whether the read went through it.
    static platform::DosFile file;
    if (file.Handle < 0) {
      platform::MappedViews.Threshold = 1;
      platform::OpenFile(file, "TEST.DAT", platform::FileMode::ReadWrite);
    }
    uint8_t bytes[4];
    ReadRecord(file, 1, bytes, 4, 4);
    return file.View.Base != nullptr ? "view" : "pread";
  }
  if (verb == "counter") {
    // counter N NAME: N numbers, each taken under the counters' resource.
    std::string name;
    in >> name;
    std::string numbers;
    for (int i = 0; i < n; ++i) {
      WaitLockResource(ResourceCounters);
      numbers += NextCounterNumber(name) + " ";
      UnlockResource(ResourceCounters);
    }
    return numbers;
  }
  return "ok";
}

// A station of these tests: a process that runs the commands above.
class Station : public test::StationProcess {
 public:
  explicit Station(const std::string& dir, bool asOtherUser = false) : StationProcess(dir, RunCommand, asOtherUser) {}
};

class MultiUserTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void MakeLockFile() { test::WriteWholeFile(Dir / "KELVOR.MU", ""); }
};

TEST_F(MultiUserTest, WithoutTheLockFileEveryLockSucceedsAtOnce) {
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ready(), "ready single");
  ASSERT_EQ(b.Ready(), "ready single");
  EXPECT_EQ(a.Ask("claim"), "1");
  EXPECT_EQ(b.Ask("claim"), "1");
  EXPECT_EQ(a.Ask("stations"), "1");
  a.Ask("enter 1");
  EXPECT_EQ(a.Ask("activity 1"), "0");
  // Every try succeeds, also a second one and at another station.
  for (Station* s : {&a, &a, &b}) {
    EXPECT_EQ(s->Ask("try 1"), "got");
    EXPECT_EQ(s->Ask("test 1"), "free");
    EXPECT_EQ(s->Ask("record 1 3"), "got");
  }
  a.Send("wait 1");
  EXPECT_NE(a.Reply(1000), "no answer");
}

// A record file's mapped view serves a station of a multi-user installation
// only while it holds a group lock, under which no other station writes the
// file; a single-user station uses it at once.
TEST_F(MultiUserTest, RecordFileViewOnlyWhileAGroupLockIsHeld) {
  test::WriteWholeFile(Dir / "TEST.DAT", std::string(16, 'R'));
  {
    Station alone(Dir.Path.string());
    ASSERT_EQ(alone.Ready(), "ready single");
    EXPECT_EQ(alone.Ask("access"), "view");
  }
  MakeLockFile();
  Station a(Dir.Path.string());
  ASSERT_EQ(a.Ready(), "ready multi");
  const std::vector<std::pair<std::string, std::string>> script = {
      {"claim", "1"},      {"access", "pread"},
      {"enter 1", "ok"},   {"record 1 3", "got"}, {"access", "pread"},  // activities and records are no group locks
      {"try 3", "got"},    {"access", "view"},
      {"try 12", "got"},   {"unlock 3", "ok"},    {"access", "view"},   // one group lock is enough
      {"unlock 12", "ok"}, {"access", "pread"},
  };
  for (const auto& [command, answer] : script) EXPECT_EQ(a.Ask(command), answer) << command;
}

TEST_F(MultiUserTest, StationsGetTheFirstFreeSlotAndKeepIt) {
  MakeLockFile();
  Station a(Dir.Path.string());
  ASSERT_EQ(a.Ready(), "ready multi");
  EXPECT_EQ(a.Ask("claim"), "1");
  {
    Station b(Dir.Path.string());
    EXPECT_EQ(b.Ask("claim"), "2");
    // Counting probes the slots; neither station loses its own by it.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(a.Ask("stations"), "2");
      EXPECT_EQ(b.Ask("stations"), "2");
    }
    // A second claim keeps the slot held.
    EXPECT_EQ(a.Ask("claim"), "1");
    EXPECT_EQ(a.Ask("stations"), "2");
    b.End();
    EXPECT_EQ(a.Ask("stations"), "1");
  }
  Station c(Dir.Path.string());
  EXPECT_EQ(c.Ask("claim"), "2");
  a.Ask("release");
  EXPECT_EQ(c.Ask("stations"), "1");
  EXPECT_EQ(a.Ask("claim"), "1");
  EXPECT_EQ(c.Ask("stations"), "2");
  a.End();
  Station d(Dir.Path.string());
  EXPECT_EQ(d.Ask("claim"), "1");
  EXPECT_EQ(d.Ask("stations"), "2");
}

TEST_F(MultiUserTest, ActivitiesCountEveryStationInThemWithoutLosingAny) {
  MakeLockFile();
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ask("claim"), "1");
  ASSERT_EQ(b.Ask("claim"), "2");
  a.Ask("enter 2");
  b.Ask("enter 2");
  b.Ask("enter 3");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a.Ask("activity 2"), "2");
    EXPECT_EQ(b.Ask("activity 2"), "2");
    EXPECT_EQ(a.Ask("activity 3"), "1");
  }
  EXPECT_EQ(a.Ask("activity 1"), "0");
  EXPECT_EQ(a.Ask("stations"), "2");
  b.Ask("leave 2");
  EXPECT_EQ(a.Ask("activity 2"), "1");
  EXPECT_EQ(b.Ask("activity 3"), "1");
  // Entering twice and leaving once leaves the activity.
  a.Ask("enter 2");
  a.Ask("leave 2");
  EXPECT_EQ(b.Ask("activity 2"), "0");
}

TEST_F(MultiUserTest, AResourceHeldByOneStationIsBusyForTheOtherAndStaysHeld) {
  MakeLockFile();
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ask("claim"), "1");
  ASSERT_EQ(b.Ask("claim"), "2");
  EXPECT_EQ(a.Ask("try 3"), "got");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(b.Ask("try 3"), "held");
    EXPECT_EQ(b.Ask("test 3"), "busy");
    // The holder's own tests count its lock as held and leave it in place.
    EXPECT_EQ(a.Ask("test 3"), "busy");
    EXPECT_EQ(a.Ask("try 3"), "held");
  }
  EXPECT_EQ(b.Ask("try 4"), "got");
  EXPECT_EQ(a.Ask("test 4"), "busy");
  a.Ask("unlock 3");
  EXPECT_EQ(b.Ask("test 3"), "free");
  EXPECT_EQ(b.Ask("try 3"), "got");
  EXPECT_EQ(a.Ask("try 3"), "held");
  // A station's end gives up what it held.
  b.End();
  EXPECT_EQ(a.Ask("try 3"), "got");
  EXPECT_EQ(a.Ask("try 4"), "got");
}

TEST_F(MultiUserTest, RecordLocksNeverMeetSlotsActivitiesOrResources) {
  MakeLockFile();
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ask("claim"), "1");
  ASSERT_EQ(b.Ask("claim"), "2");
  a.Ask("enter 3");
  ASSERT_EQ(a.Ask("try 1"), "got");
  // Kind k of record r would have been byte r x 10 + k: slots 1 and 2,
  // activity 3 of station 1, resources 0, 1 and 12.
  const std::vector<std::string> records = {"1 0", "2 0", "1 3", "0 11", "1 11", "2 12", "9 4294967295"};
  for (const std::string& record : records) EXPECT_EQ(b.Ask("record " + record), "got") << record;
  EXPECT_EQ(b.Ask("stations"), "2");
  EXPECT_EQ(b.Ask("activity 3"), "1");
  EXPECT_EQ(b.Ask("test 1"), "busy");
  for (const std::string& record : records) EXPECT_EQ(a.Ask("record " + record), "held") << record;
  EXPECT_EQ(a.Ask("record 1 1"), "got");
  EXPECT_EQ(b.Ask("record 1 1"), "held");
  // Giving the records back leaves b's slot held: a third station gets 3.
  for (const std::string& record : records) b.Ask("unrecord " + record);
  EXPECT_EQ(a.Ask("record 1 3"), "got");
  Station c(Dir.Path.string());
  EXPECT_EQ(c.Ask("claim"), "3");
  EXPECT_EQ(c.Ask("activity 3"), "1");
  EXPECT_EQ(c.Ask("test 1"), "busy");
}

// The bytes of KELVOR.MU that another program finds locked, asked of an
// open of its own (F_OFD_GETLK finds the first lock in a range; the search
// goes on after it), as (start, length) pairs.
std::vector<std::pair<int64_t, int64_t>> LockedRegions(const std::string& path) {
  std::vector<std::pair<int64_t, int64_t>> regions;
  int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) return regions;
  for (int64_t from = 0;;) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = from;
    probe.l_len = 0;  // to the end of every possible file
    if (fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) break;
    regions.emplace_back(probe.l_start, probe.l_len);
    from = probe.l_start + probe.l_len;
  }
  close(fd);
  return regions;
}

// The numbering is what stations speak to one another, and what another
// installation's stations will speak: station 2's slot, its activity 3, shared
// resource 5 and record 7 of kind 4 are the bytes the numbering gives, and
// nothing else is locked.
TEST_F(MultiUserTest, EachLockIsTheOneByteItsNumberingGives) {
  MakeLockFile();
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ask("claim"), "1");
  ASSERT_EQ(b.Ask("claim"), "2");
  a.Ask("release");
  b.Ask("enter 3");
  ASSERT_EQ(b.Ask("try 5"), "got");
  ASSERT_EQ(b.Ask("record 4 7"), "got");
  // Slot s: byte s. Activity n of station s: n x 10 + s = 32. Shared
  // resource n: 110 + n = 115. Record r of kind k: 2^32 + r x 10 + k =
  // 4294967296 + 74 = 4294967370.
  const std::vector<std::pair<int64_t, int64_t>> expected = {{2, 1}, {32, 1}, {115, 1}, {4294967370, 1}};
  EXPECT_EQ(LockedRegions(Dir / "KELVOR.MU"), expected);
  b.Ask("leave 3");
  b.Ask("unlock 5");
  b.Ask("unrecord 4 7");
  EXPECT_EQ(LockedRegions(Dir / "KELVOR.MU"), (std::vector<std::pair<int64_t, int64_t>>{{2, 1}}));
}

TEST_F(MultiUserTest, AnEleventhStationIsRefused) {
  MakeLockFile();
  std::vector<std::unique_ptr<Station>> stations;
  for (int slot = 1; slot <= MaxStations; ++slot) {
    stations.push_back(std::make_unique<Station>(Dir.Path.string()));
    ASSERT_EQ(stations.back()->Ask("claim"), std::to_string(slot));
  }
  Station eleventh(Dir.Path.string());
  EXPECT_EQ(eleventh.Ask("claim"), "fatal No free station slot in KELVOR.MU");
  // It took nothing: byte 11 is activity 1 of station 1.
  EXPECT_EQ(stations[0]->Ask("activity 1"), "0");
  EXPECT_EQ(stations[0]->Ask("stations"), "10");
  stations[3]->End();
  EXPECT_EQ(eleventh.Ask("claim"), "4");
}

TEST_F(MultiUserTest, AWaitEndsSoonAfterTheReleaseAndSleepsMeanwhile) {
  MakeLockFile();
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ask("claim"), "1");
  ASSERT_EQ(b.Ask("claim"), "2");
  ASSERT_EQ(a.Ask("try 2"), "got");
  b.Send("wait 2");
  EXPECT_EQ(b.Reply(600), "no answer");
  a.Ask("unlock 2");
  Clock::time_point released = Clock::now();
  std::string cpu = b.Reply(2000);
  double afterRelease = std::chrono::duration<double>(Clock::now() - released).count();
  ASSERT_NE(cpu, "no answer");
  EXPECT_LT(afterRelease, 0.5);
  // More than 0.6 s of waiting, spent asleep.
  EXPECT_LT(std::stod(cpu), 0.1);
  EXPECT_EQ(a.Ask("try 2"), "held");
  // Waiting for a resource the station holds itself would never end.
  EXPECT_EQ(b.Ask("wait 2"), "fatal Error in WaitLockResource");
}

TEST_F(MultiUserTest, TwoStationsTakingNumbersFromOneCounterGetDifferentNumbers) {
  MakeLockFile();
  const int32_t start = 41;
  test::WriteWholeFile(Dir / "KVRQUOTE.NUM", std::string("\x29\x00\x00\x00", 4));
  Station a(Dir.Path.string());
  Station b(Dir.Path.string());
  ASSERT_EQ(a.Ask("claim"), "1");
  ASSERT_EQ(b.Ask("claim"), "2");
  a.Send("counter 500 KVRQUOTE");
  b.Send("counter 500 KVRQUOTE");
  std::set<int> numbers;
  int taken = 0;
  for (Station* s : {&a, &b}) {
    std::istringstream reply(s->Reply(20000));
    for (std::string number; reply >> number; ++taken) numbers.insert(std::stoi(number));
  }
  EXPECT_EQ(taken, 1000);
  ASSERT_EQ(numbers.size(), 1000u);
  EXPECT_EQ(*numbers.begin(), start + 1);
  EXPECT_EQ(*numbers.rbegin(), start + 1000);
  std::string held = test::ReadWholeFile(Dir / "KVRQUOTE.NUM");
  ASSERT_EQ(held.size(), 4u);
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(held[i]);
  EXPECT_EQ(value, static_cast<uint32_t>(start + 1000));
}

TEST_F(MultiUserTest, ALockFileThatCannotBeOpenedForWritingIsFatal) {
  MakeLockFile();
  // A station that is not root, so that the file's mode really refuses it.
  std::filesystem::permissions(Dir.Path, std::filesystem::perms(0755));
  chmod((Dir / "KELVOR.MU").c_str(), 0444);
  Station a(Dir.Path.string(), true);
  EXPECT_EQ(a.Ready(), "fatal Cannot open KELVOR.MU for reading and writing");
}

// The lock primitive itself, in this process.
class LockPrimitiveTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override {
    ErrorUnitInit();
    Env.DataDirectory = Dir.Dir();
    DosFilesInit();
  }
  void TearDown() override {
    DosFilesInit();
    Env.DataDirectory.clear();
  }
};

TEST_F(LockPrimitiveTest, SingleUserDoesNothingAndOtherErrorsAreFatal) {
  bool failed = true;
  ShareLockUnLockByHandle(-1, true, 1, 1, failed);
  EXPECT_FALSE(failed);

  test::WriteWholeFile(Dir / "KELVOR.MU", "");
  platform::DosFile readOnly;
  ASSERT_EQ(platform::OpenFile(readOnly, Dir / "KELVOR.MU", platform::FileMode::ReadOnly), platform::IoOk);
  DosFiles.MultiUser = true;
  EXPECT_THROW(FileLockRange(readOnly, true, 5, 1, failed), FatalExit);
  EXPECT_TRUE(failed);
  EXPECT_EQ(test::FirstErrorLine(), "ShareLockUnLockByHandle error");
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("ShareLockUnLockByHandle error\r\n\r\n9\r\n"),
            std::string::npos);
  platform::CloseFile(readOnly);
}

TEST_F(LockPrimitiveTest, ASecondOpenOfTheLockFileIsRefusedWhatTheFirstHolds) {
  test::WriteWholeFile(Dir / "KELVOR.MU", "");
  platform::DosFile first, second;
  ASSERT_EQ(platform::OpenFile(first, Dir / "KELVOR.MU", platform::FileMode::ReadWrite), platform::IoOk);
  ASSERT_EQ(platform::OpenFile(second, Dir / "KELVOR.MU", platform::FileMode::ReadWrite), platform::IoOk);
  DosFiles.MultiUser = true;
  bool failed = true;
  FileLockRange(first, true, 111, 1, failed);
  EXPECT_FALSE(failed);
  FileLockRange(second, true, 111, 1, failed);
  EXPECT_TRUE(failed);
  FileLockRange(first, false, 111, 1, failed);
  EXPECT_FALSE(failed);
  FileLockRange(second, true, 111, 1, failed);
  EXPECT_FALSE(failed);
  platform::CloseFile(first);
  platform::CloseFile(second);
}

TEST(ElapsedClockSecondsTest, AWaitAcrossMidnightGoesOn) {
  struct Case {
    double From, To, Elapsed;
  };
  for (const Case& c : {Case{100.0, 100.25, 0.25}, Case{86399.9, 0.1, 0.2}, Case{86399.95, 86399.95, 0.0},
                        Case{86399.99, 0.0, 0.01}}) {
    EXPECT_NEAR(ElapsedClockSeconds(c.From, c.To), c.Elapsed, 1e-9) << c.From << " " << c.To;
  }
}

}  // namespace
}  // namespace kelvor
