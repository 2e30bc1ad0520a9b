/*
 * Keeps one flag per record while an integrity walk runs: MarksOf sizes the flags, the marking
 * calls set them and report the first clash, and CountUnreached then counts what nothing claimed.
 */
#include "foundation/record_marks.h"

#include <algorithm>

#include "foundation/record_file.h"

namespace kelvor {

RecordMarks MarksOf(platform::DosFile& f, const std::string& name, int size, int32_t owned) {
  // One flag more than there are records, so a record number is its own index and flag 0 stays
  // unused.
  RecordMarks m{&f, name, size, std::vector<bool>(static_cast<std::size_t>(RecordCount(f, size)) + 1, false)};
  for (int32_t r = 1; r <= owned && r < static_cast<int32_t>(m.Reached.size()); ++r) m.Reached[static_cast<std::size_t>(r)] = true;
  return m;
}

std::string MarkRecords(RecordMarks& m, const std::vector<int32_t>& records) {
  for (int32_t r : records) {
    // Checked before the flag is read, as a damaged link may hold any number.
    if (r < 1 || static_cast<std::size_t>(r) >= m.Reached.size())
      return m.Name + " record " + std::to_string(r) + " is outside the file";
    if (m.Reached[static_cast<std::size_t>(r)]) return m.Name + " record " + std::to_string(r) + " reached twice";
    m.Reached[static_cast<std::size_t>(r)] = true;
  }
  return "";
}

std::string MarkFreeList(RecordMarks& m) {
  std::string fault = CheckFreeList(*m.File, m.Size, m.Reached);
  return fault.empty() ? "" : m.Name + ": " + fault;
}

// Starts past flag 0, which is never set and would count as a lost record.
int64_t CountUnreached(const RecordMarks& m) { return std::count(m.Reached.begin() + 1, m.Reached.end(), false); }

}  // namespace kelvor
