/*
 * The tests set the clock to a fixed moment, directly or through the TQTODAY environment variable,
 * and check the date and time read back, the return to the real clock and the monotonic timer. The
 * fixed moment and the variable belong to the whole process, so the fixture puts both back after
 * each test. ClockInit has to be called again before a change to the variable takes effect.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace kelvor::platform {
namespace {

class Clock : public ::testing::Test {
 protected:
  // Empty when the variable was not set, which differs from set to an empty text. The text is
  // copied because a later setenv may invalidate what getenv returned.
  std::optional<std::string> SavedToday;
  void SetUp() override {
    if (const char* v = std::getenv("TQTODAY")) SavedToday = v;
  }
  void TearDown() override {
    if (SavedToday)
      setenv("TQTODAY", SavedToday->c_str(), 1);
    else
      unsetenv("TQTODAY");
    SetFixedClock("");
  }
  // The real clock's year, as the C library tells it.
  static int RealYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
  }
};

TEST_F(Clock, FixedMomentGivesThatDateAndTime) {
  struct Case {
    std::string Moment;
    int Day, Month, Year, Hours, Minutes;
  };
  // The dates try the leap year rule at both ends: 2000 has a 29 February, and 2100, which has
  // none, is entered at 1 March.
  const std::vector<Case> cases = {
      {"05:07:2003 09:07", 5, 7, 2003, 9, 7},   {"29:02:2000 23:59", 29, 2, 2000, 23, 59},
      {"29:02:2024 00:00", 29, 2, 2024, 0, 0},  {"31:12:1999 12:30", 31, 12, 1999, 12, 30},
      {"01:01:1970 00:00", 1, 1, 1970, 0, 0},   {"01:03:2100 08:15", 1, 3, 2100, 8, 15},
      {"28:02:2087 17:00", 28, 2, 2087, 17, 0}, {"31:08:9999 01:02", 31, 8, 9999, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Moment);
    ASSERT_TRUE(SetFixedClock(c.Moment));
    ClockDate date = GetDate();
    ClockTime time = GetTime();
    EXPECT_EQ(date.Day, c.Day);
    EXPECT_EQ(date.Month, c.Month);
    EXPECT_EQ(date.Year, c.Year);
    EXPECT_EQ(time.Hours, c.Hours);
    EXPECT_EQ(time.Minutes, c.Minutes);
    // The clock runs on from the moment given, so the seconds can only be bounded.
    EXPECT_LT(time.Seconds, 5);
  }
}

TEST_F(Clock, FixedClockRunsOnWithElapsedTime) {
  ASSERT_TRUE(SetFixedClock("05:07:2003 09:07"));
  // Just over a second, enough to move the seconds from 0 to at least 1 within the same minute.
  SleepMs(1100);
  ClockTime time = GetTime();
  EXPECT_EQ(time.Minutes, 7);
  EXPECT_GE(time.Seconds, 1);
  EXPECT_LT(time.Seconds, 10);
  EXPECT_GE(time.Hundredths, 0);
  EXPECT_LT(time.Hundredths, 100);
}

TEST_F(Clock, MalformedMomentsLeaveTheRealClock) {
  // Wrong widths, separators and lengths come first, then days the calendar lacks (1900 was no
  // leap year), then values out of range and a year before 1970.
  const std::vector<std::string> bad = {
      "5:7:2003 9:07",    "05/07/2003 09:07", "05:07:03 09:07",    "05:07:2003 09:07 ", "05:07:2003",
      "31:04:2003 10:00", "29:02:2003 10:00", "29:02:1900 10:00",  "00:01:2003 10:00",  "01:13:2003 10:00",
      "05:07:2003 24:00", "05:07:2003 09:60", "01:01:1969 10:00",  "ab:cd:efgh ij:kl",  "05:07:2003T09:07",
  };
  for (const std::string& moment : bad) {
    // Fixed anew each time, so that a refused moment is seen to drop the earlier one: were it
    // kept, the year would be 2003.
    ASSERT_TRUE(SetFixedClock("05:07:2003 09:07"));
    EXPECT_FALSE(SetFixedClock(moment)) << moment;
    EXPECT_EQ(GetDate().Year, RealYear()) << moment;
  }
  // An empty moment also gives the real clock, but counts as success.
  EXPECT_TRUE(SetFixedClock(""));
  EXPECT_EQ(GetDate().Year, RealYear());
}

TEST_F(Clock, ClockInitReadsTqToday) {
  setenv("TQTODAY", "24:12:1998 18:30", 1);
  ClockInit();
  EXPECT_EQ(GetDate().Year, 1998);
  EXPECT_EQ(GetDate().Day, 24);
  EXPECT_EQ(GetTime().Hours, 18);

  setenv("TQTODAY", "24-12-1998", 1);
  ClockInit();
  EXPECT_EQ(GetDate().Year, RealYear());

  // A valid moment again, so that the unset variable has a fixed clock to clear.
  setenv("TQTODAY", "24:12:1998 18:30", 1);
  ClockInit();
  unsetenv("TQTODAY");
  ClockInit();
  EXPECT_EQ(GetDate().Year, RealYear());
}

TEST_F(Clock, RealClockFieldsAreInRange) {
  ClockDate date = GetDate();
  ClockTime time = GetTime();
  EXPECT_GE(date.Day, 1);
  EXPECT_LE(date.Day, 31);
  EXPECT_GE(date.Month, 1);
  EXPECT_LE(date.Month, 12);
  EXPECT_GE(time.Hours, 0);
  EXPECT_LE(time.Hours, 23);
  EXPECT_LE(time.Minutes, 59);
  EXPECT_LE(time.Seconds, 59);
  EXPECT_LE(time.Hundredths, 99);
}

TEST_F(Clock, MonotonicSecondsAndSleep) {
  double start = MonotonicSeconds();
  SleepMs(30);
  double after = MonotonicSeconds();
  EXPECT_GE(after - start, 0.03);
  EXPECT_LT(after - start, 5.0);
  // Zero and negative times return at once; the bound below covers both calls.
  SleepMs(0);
  SleepMs(-10);
  EXPECT_LT(MonotonicSeconds() - after, 0.5);
  EXPECT_GE(MonotonicSeconds(), after);
}

}  // namespace
}  // namespace kelvor::platform
