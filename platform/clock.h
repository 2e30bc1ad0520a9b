#pragma once
// The clock: time of day, date, monotonic seconds and sleep. TQTODAY set to
// "DD:MM:YYYY HH:MM" fixes the clock for reproducible runs: it then reads that
// moment plus the monotonic time elapsed since the clock was set.
#include <string>

namespace kelvor::platform {

struct ClockDate {
  int Day = 1;
  int Month = 1;
  int Year = 1970;  // four digits
};

struct ClockTime {
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 0;
  int Hundredths = 0;
};

// Reads TQTODAY; an unset or malformed value leaves the real clock.
void ClockInit();
// Fixes the clock at a "DD:MM:YYYY HH:MM" moment from now on; the empty text
// restores the real clock. A malformed moment (or one before 1970) restores
// the real clock and gives false.
bool SetFixedClock(const std::string& moment);
ClockDate GetDate();
ClockTime GetTime();
double MonotonicSeconds();  // seconds from an arbitrary start, never going back
void SleepMs(int ms);

}  // namespace kelvor::platform
