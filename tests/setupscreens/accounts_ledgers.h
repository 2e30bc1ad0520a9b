#pragma once
// The accounts package's ledgers of the tests, written by hand: records of
// a fixed size, blank-filled, each with its code in the code field; and the
// export files read back as the package's side reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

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

inline // The fields of each CSV line of Path as Python's csv module reads them.
std::vector<std::vector<std::string>> CsvRows(const std::string& path) {
  const std::string script =
      "import csv,sys\n"
      "for row in csv.reader(open(sys.argv[1], newline='', encoding='latin-1')):\n"
      "    print('\\x1f'.join(row))\n";
  ProgramRun run = RunProgram("/usr/bin/python3", {"-c", script, path}, "/", {});
  EXPECT_EQ(run.Status, 0);
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (at < run.Output.size()) {
    std::size_t end = run.Output.find('\n', at);
    std::string line = run.Output.substr(at, end - at);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
      std::size_t sep = line.find('\x1f', from);
      fields.push_back(line.substr(from, sep - from));
      if (sep == std::string::npos) break;
      from = sep + 1;
    }
    rows.push_back(fields);
    at = end == std::string::npos ? run.Output.size() : end + 1;
  }
  return rows;
}

}  // namespace kelvor::test
