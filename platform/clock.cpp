#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace kelvor::platform {

namespace {

// DOS kept the date and time of day in the machine's clock; here they come
// from the system's local time, or from a fixed moment (TQTODAY) that then
// runs on with the monotonic clock, so that scripted runs see the same date
// and times every time.
struct ClockState {
  bool Fixed = false;
  int64_t FixedSeconds = 0;  // the fixed moment, seconds from 1 January 1970
  double FixedSince = 0;     // MonotonicSeconds when it was fixed
};
ClockState Clock;

struct Moment {
  ClockDate Date;
  ClockTime Time;
};

// Days from 1 January 1970 to a date of the Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yearOfEra = year - era * 400;
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

ClockDate CivilFromDays(int64_t days) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  ClockDate date;
  date.Day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  date.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.Year = static_cast<int>(era * 400 + yearOfEra + (date.Month <= 2 ? 1 : 0));
  return date;
}

bool ReadDigits(const std::string& text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "DD:MM:YYYY HH:MM" as seconds from 1 January 1970; false when malformed or
// not a real date and time.
bool ParseMoment(const std::string& text, int64_t& seconds) {
  if (text.size() != 16 || text[2] != ':' || text[5] != ':' || text[10] != ' ' || text[13] != ':') return false;
  int day, month, year, hours, minutes;
  if (!ReadDigits(text, 0, 2, day) || !ReadDigits(text, 3, 2, month) || !ReadDigits(text, 6, 4, year) ||
      !ReadDigits(text, 11, 2, hours) || !ReadDigits(text, 14, 2, minutes))
    return false;
  if (month < 1 || month > 12 || day < 1 || hours > 23 || minutes > 59) return false;
  int64_t days = DaysFromCivil(year, month, day);
  if (CivilFromDays(days).Day != day) return false;  // 31 April and the like
  seconds = days * 86400 + hours * 3600 + minutes * 60;
  return true;
}

// The one reading of "now" for the date and the time of day.
Moment CurrentMoment() {
  Moment m;
  if (Clock.Fixed) {
    double elapsed = MonotonicSeconds() - Clock.FixedSince;
    int64_t hundredths = Clock.FixedSeconds * 100 + static_cast<int64_t>(elapsed * 100);
    int64_t seconds = hundredths / 100;
    int64_t ofDay = seconds % 86400;
    m.Date = CivilFromDays(seconds / 86400);
    m.Time.Hours = static_cast<int>(ofDay / 3600);
    m.Time.Minutes = static_cast<int>(ofDay / 60 % 60);
    m.Time.Seconds = static_cast<int>(ofDay % 60);
    m.Time.Hundredths = static_cast<int>(hundredths % 100);
    return m;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  m.Date.Day = local.tm_mday;
  m.Date.Month = local.tm_mon + 1;
  m.Date.Year = local.tm_year + 1900;
  m.Time.Hours = local.tm_hour;
  m.Time.Minutes = local.tm_min;
  m.Time.Seconds = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second stays in its minute
  m.Time.Hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return m;
}

}  // namespace

void ClockInit() {
  const char* today = std::getenv("TQTODAY");
  SetFixedClock(today ? today : "");
}

bool SetFixedClock(const std::string& moment) {
  int64_t seconds = 0;
  Clock.Fixed = ParseMoment(moment, seconds) && seconds >= 0;
  Clock.FixedSeconds = Clock.Fixed ? seconds : 0;
  Clock.FixedSince = MonotonicSeconds();
  return Clock.Fixed || moment.empty();
}

ClockDate GetDate() { return CurrentMoment().Date; }

ClockTime GetTime() { return CurrentMoment().Time; }

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kelvor::platform
