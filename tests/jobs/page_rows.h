#pragma once
// The order numbers that a page window of the batch screen or the invoice
// run shows, noted by a hot key while the screen runs.
#include <string>
#include <vector>

#include "tests/ui/setup_screen_fixture.h"

namespace kelvor::test {

// One list a page, the order number of each row in turn.
inline std::vector<std::vector<int>> Pages;
inline bool NotePage() {
  std::vector<int> numbers;
  for (const std::string& row : WindowRows(TopWindow(0)))
    if (row.size() > 7 && row[1] >= '0' && row[1] <= '9') numbers.push_back(std::stoi(row.substr(1, 6)));
  Pages.push_back(numbers);
  return true;
}

}  // namespace kelvor::test
