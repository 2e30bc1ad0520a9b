#include "foundation/dates.h"

#include "foundation/text_convert.h"
#include "platform/clock.h"

namespace kelvor {

namespace {

// Two-digit years run from 88 (1988) to 87 (2087). In that span every year
// whose last two digits divide by 4 is a leap year, 00 (2000) included, so
// the two-digit year alone answers the leap-year question.
int MonthLength(int month, int year) {
  static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && year % 4 == 0) return 29;
  return Lengths[month - 1];
}

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() == 1 ? "0" + s : s;
}

// Characters from..from+1 (counted from 1) read as a number; 0 when absent.
int32_t NumberAt(const std::string& text, std::size_t from) {
  return from <= text.size() ? TextToLong(text.substr(from - 1, 2)) : 0;
}

}  // namespace

std::string DateText(int day, int month, int year) {
  return TwoDigits(day) + ":" + TwoDigits(month) + ":" + TwoDigits(year);
}

std::string TodayText() {
  platform::ClockDate today = platform::GetDate();
  return DateText(today.Day, today.Month, today.Year % 100);
}

std::string TimeText() {
  platform::ClockTime now = platform::GetTime();
  return TwoDigits(now.Hours) + ":" + TwoDigits(now.Minutes);
}

void SplitDate(const std::string& date, int& day, int& month, int& year) {
  day = NumberAt(date, 1);
  month = NumberAt(date, 4);
  year = NumberAt(date, 7);
}

int CheckDate(int day, int month, int year) {
  if (month < 1 || month > 12) return 2;
  if (year < 0 || year > 99) return 3;
  if (day < 1 || day > MonthLength(month, year)) return 1;
  return 0;
}

void AddDays(std::string& date, int n) {
  int day = 0;
  int month = 0;
  int year = 0;
  SplitDate(date, day, month, year);
  // A text with no month in it has no month length to count against.
  if (n < 1 || month < 1 || month > 12) return;
  int length = MonthLength(month, year);
  for (int i = 0; i < n; ++i) {
    if (++day <= length) continue;
    day = 1;
    if (++month > 12) {
      month = 1;
      if (++year >= 100) year = 0;
    }
    length = MonthLength(month, year);
  }
  date = DateText(day, month, year);
}

void ClockSeconds(double& t) {
  platform::ClockTime now = platform::GetTime();
  t = now.Hours * 3600.0 + now.Minutes * 60.0 + now.Seconds + now.Hundredths / 100.0;
}

}  // namespace kelvor
