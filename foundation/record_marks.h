#pragma once
// The marks of an integrity walk over a record file: one flag per record,
// set when something (a tree, a chain, the free list) reaches the record,
// so that a record reached twice is told and the records reached by
// nothing are counted.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace kelvor {

struct RecordMarks {
  platform::DosFile* File = nullptr;
  std::string Name;  // the file's name in messages
  int Size = 0;      // its record size
  std::vector<bool> Reached;  // one flag per record from 0
};

// The marks of a file with records 1 to Owned counted as reached.
RecordMarks MarksOf(platform::DosFile& f, const std::string& name, int size, int32_t owned);
// Marks each record: "" when none was reached before, else the fault.
std::string MarkRecords(RecordMarks& m, const std::vector<int32_t>& records);
// Marks the file's free list: "" when it is sound and reaches only records
// reached by nothing else, else the fault.
std::string MarkFreeList(RecordMarks& m);
// The records from 1 up reached by nothing.
int64_t CountUnreached(const RecordMarks& m);

}  // namespace kelvor
