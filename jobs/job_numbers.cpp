/*
 * Takes job numbers from the counter files, builds printed numbers, appends audit lines and turns
 * typed amounts into whole numbers. Only the counters are taken under a lock, which is held until
 * the new number is in hand.
 */
#include "jobs/job_numbers.h"

#include <cmath>

#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "platform/dos_files.h"

namespace kelvor {

namespace {

// Group lock 5 held for the life of a block, given back however it ends.
struct CountersLocked {
  CountersLocked() { WaitLockResource(ResourceCounters); }
  ~CountersLocked() { UnlockResource(ResourceCounters); }
  // A copy would give the same lock back twice.
  CountersLocked(const CountersLocked&) = delete;
  CountersLocked& operator=(const CountersLocked&) = delete;
};

}  // namespace

void GetNextNumber(const std::string& name, CountedText<12>& number) {
  CountersLocked locked;
  number = NextCounterNumber(Env.DataDirectory + name);
}

std::string PrefixJobNo(const std::string& number) {
  const std::string& prefix = JobStore.Header.NumberPrefix;
  // Prefix "AB" makes 000123 print as A000123; with no prefix it prints as 0000123.
  return (prefix.empty() ? std::string("0") : prefix.substr(0, 1)) + number;
}

void WriteAudit(const std::string& text) {
  const std::string line = TodayText() + " " + TimeText() + " " + text;
  if (int rc = platform::AppendTextLines(platform::ResolvePath(Env.DataDirectory, AuditLogName), {line}))
    RunTimeError(rc);
}

double CustomerDiscountFromText(const std::string& typed) { return std::trunc(TextToReal(typed)); }

bool QuantityFromText(const std::string& typed, int16_t& quantity) {
  // The fraction is cut before the range test, so 32767.5 is kept as 32767 while 32768 is refused.
  const double value = std::trunc(TextToReal(typed));
  if (value < INT16_MIN || value > INT16_MAX) return false;
  quantity = static_cast<int16_t>(value);
  return true;
}

}  // namespace kelvor
