#pragma once
// Dates and times as the system shows, stores and prints them: dates are
// 8-character texts "DD:MM:YY", times 5-character texts "HH:MM", and the clock
// is seconds since midnight with hundredths.
#include <string>

namespace kelvor {

// "DD:MM:YY" of three numbers, each written with two digits.
std::string DateText(int day, int month, int year);
std::string TodayText();  // today's date text
std::string TimeText();   // "HH:MM" now
// The numbers in characters 1-2, 4-5 and 7-8; a pair that is not a number gives 0.
void SplitDate(const std::string& date, int& day, int& month, int& year);
// 0 for a valid date; else the first failing test: 2 month not 1-12, 3 year
// outside 0-99, 1 day outside the month.
int CheckDate(int day, int month, int year);
// Advances a date text by n days in place; n below 1 leaves it unchanged.
void AddDays(std::string& date, int n);
// t := seconds since midnight, with hundredths.
void ClockSeconds(double& t);

}  // namespace kelvor
