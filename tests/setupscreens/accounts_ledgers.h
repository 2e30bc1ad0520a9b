#pragma once
// The accounts package's ledgers of the tests, written by hand: records of
// a fixed size, blank-filled, each with its code in the code field.
#include <fstream>
#include <string>
#include <vector>

namespace kelvor::test {

// A ledger file of records of Size bytes, each code at CodeAt.
inline void WriteLedger(const std::string& path, int size, int codeAt, const std::vector<std::string>& codes) {
  std::string bytes;
  for (const std::string& code : codes) {
    std::string record(static_cast<std::size_t>(size), ' ');
    record.replace(static_cast<std::size_t>(codeAt), code.size(), code);
    bytes += record;
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace kelvor::test
