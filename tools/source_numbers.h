#pragma once
// The numbers of the tools' readable sources: a word that is a whole number
// or a decimal in a range, else refused.
#include <cerrno>
#include <cstdlib>
#include <string>

namespace kelvor::tools {

// A whole number in [Low, High], else false.
inline bool ReadWholeNumber(const std::string& word, long low, long high, long& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(word.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// A decimal number in [Low, High], else false.
inline bool ReadDecimal(const std::string& word, double low, double high, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(word.c_str(), &end);
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

}  // namespace kelvor::tools
