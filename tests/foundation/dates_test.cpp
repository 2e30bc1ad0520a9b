/*
 * Checks dates kept as day:month:year text with two digits each, and the clock texts made in the
 * same form. SplitDate turns such a text into numbers, CheckDate judges the numbers, and AddDays
 * rewrites the text in place. Two-digit years 00 to 87 belong to this century and 88 to 99 to the
 * last, which decides the leap years and the step from 99 to 00.
 */
#include "foundation/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace kelvor {
namespace {

TEST(Dates, DateTextWritesTwoDigitsEach) {
  EXPECT_EQ(DateText(5, 7, 3), "05:07:03");
  EXPECT_EQ(DateText(31, 12, 99), "31:12:99");
  EXPECT_EQ(DateText(0, 0, 0), "00:00:00");
}

TEST(Dates, SplitDateReadsThreePairs) {
  struct Case {
    std::string Date;
    int Day;
    int Month;
    int Year;
  };
  const std::vector<Case> cases = {
      {"05:07:03", 5, 7, 3},   {"05:07:9x", 5, 7, 0},       {" 5:07: 3", 5, 7, 3},
      {"31:12:99 extra", 31, 12, 99}, {"05:07", 5, 7, 0},   {"", 0, 0, 0},
      {"ab:cd:ef", 0, 0, 0},   {"1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows up a value that SplitDate fails to write, since a missing or unreadable
    // pair has to come back as 0.
    int day = -1, month = -1, year = -1;
    SplitDate(c.Date, day, month, year);
    EXPECT_EQ(day, c.Day) << c.Date;
    EXPECT_EQ(month, c.Month) << c.Date;
    EXPECT_EQ(year, c.Year) << c.Date;
  }
}

TEST(Dates, CheckDateAcceptsEveryTwoDigitYear) {
  struct Case {
    int Day;
    int Month;
    int Year;
    // 0 is a valid date, 1 a bad day, 2 a bad month and 3 a bad year. The year is tested before
    // the day, so 40/5/100 gives 3.
    int Code;
  };
  const std::vector<Case> cases = {
      {29, 2, 96, 0}, {29, 2, 97, 1},  {0, 5, 95, 1},   {10, 13, 95, 2},  {10, 13, 50, 2},
      // Years of this century: 00-87 are 2000-2087.
      {10, 5, 50, 0}, {5, 7, 3, 0},    {1, 1, 0, 0},    {31, 12, 87, 0},  {1, 1, 88, 0},
      {29, 2, 0, 0},  // 2000 is a leap year
      {29, 2, 24, 0}, {29, 2, 23, 1},  {28, 2, 23, 0},
      {31, 4, 5, 1},  {30, 4, 5, 0},   {31, 1, 5, 0},   {32, 1, 5, 1},    {-1, 1, 5, 1},
      // Years outside 0-99 are no two-digit year; the month is tested first.
      {10, 5, 100, 3}, {10, 5, -1, 3}, {10, 5, 2003, 3}, {10, 0, 150, 2}, {40, 5, 100, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckDate(c.Day, c.Month, c.Year), c.Code) << c.Day << "/" << c.Month << "/" << c.Year;
}

TEST(Dates, AddDaysAcrossMonthsYearsAndCenturies) {
  struct Case {
    std::string Date;
    int N;
    std::string Result;
  };
  // 31:12:99 plus 367 takes one day to reach 01:01:00 and the 366 days of leap year 2000 to reach
  // 01:01:01.
  const std::vector<Case> cases = {
      {"28:02:96", 1, "29:02:96"},  {"28:02:97", 1, "01:03:97"},  {"31:12:99", 1, "01:01:00"},
      {"30:01:97", 30, "01:03:97"}, {"28:02:00", 1, "29:02:00"},  {"28:02:00", 2, "01:03:00"},
      {"25:12:23", 10, "04:01:24"}, {"01:01:24", 366, "01:01:25"}, {"01:01:23", 365, "01:01:24"},
      {"31:12:99", 367, "01:01:01"}, {"30:04:05", 1, "01:05:05"}, {"31:01:05", 28, "28:02:05"},
      // A day beyond its month moves on to the next month's first.
      {"31:02:97", 1, "01:03:97"},
      // N below 1 leaves the date as it is.
      {"15:06:03", 0, "15:06:03"},  {"15:06:03", -5, "15:06:03"},
  };
  for (const Case& c : cases) {
    std::string date = c.Date;
    AddDays(date, c.N);
    EXPECT_EQ(date, c.Result) << c.Date << " + " << c.N;
  }
}

TEST(Dates, AddDaysLeavesATextWithoutAMonthAlone) {
  // Months 0 and 13 have no length to count with, so the text must come back unchanged.
  for (std::string text : {"", "xx:yy:zz", "10:00:03", "10:13:03"}) {
    std::string date = text;
    AddDays(date, 3);
    EXPECT_EQ(date, text);
  }
}

class ClockDates : public ::testing::Test {
 protected:
  // The fixed clock is not part of the fixture object and would otherwise carry over into later
  // tests.
  void TearDown() override { platform::SetFixedClock(""); }
};

TEST_F(ClockDates, TodayAndTimeTextFromTheClock) {
  // The clock is set with a four-digit year, while TodayText keeps only the last two digits.
  ASSERT_TRUE(platform::SetFixedClock("05:07:2003 09:07"));
  EXPECT_EQ(TodayText(), "05:07:03");
  EXPECT_EQ(TimeText(), "09:07");
  ASSERT_TRUE(platform::SetFixedClock("01:01:2000 23:59"));
  EXPECT_EQ(TodayText(), "01:01:00");
  EXPECT_EQ(TimeText(), "23:59");
  int day, month, year;
  SplitDate(TodayText(), day, month, year);
  EXPECT_EQ(CheckDate(day, month, year), 0);
}

TEST_F(ClockDates, ClockSecondsCountsFromMidnightWithHundredths) {
  ASSERT_TRUE(platform::SetFixedClock("05:07:2003 13:45"));
  double t = -1;
  ClockSeconds(t);
  // 13:45 is 13 * 3600 + 45 * 60 = 49500 seconds. The clock runs on from the time set, hence a
  // margin instead of an exact match.
  EXPECT_GE(t, 49500.0);
  EXPECT_LT(t, 49505.0);
  platform::SleepMs(120);
  double later = 0;
  ClockSeconds(later);
  // The sleep is 0.12 s; asking for only 0.1 leaves room for cutting both readings to hundredths.
  EXPECT_GE(later - t, 0.1);
  EXPECT_LT(later - t, 5.0);
  // Hundredths: the value is a whole number of hundredths.
  EXPECT_NEAR(later * 100, std::round(later * 100), 1e-6);

  ASSERT_TRUE(platform::SetFixedClock("06:07:2003 00:00"));
  ClockSeconds(t);
  EXPECT_LT(t, 5.0);  // just after midnight: a small value
}

}  // namespace
}  // namespace kelvor
