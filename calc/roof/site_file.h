#pragma once
// The site file KELVOR.WS: the wind and snow figures of the places where the
// maker builds, each found by the first word of a structure's site code. The
// program only reads it; the maker's file is built from a readable source.
//
// A record file. Record 1 (27 bytes) is the root holder of the index tree of
// site codes (keys of up to 12 characters), record 2 the free list, the
// index nodes follow, and the target of each key is the number of a 50-byte
// site record after them, at byte (number - 1) x 50.
//
// The file is outside input: its index is walked for soundness before it is
// searched, every read is held to the file's size, and a record whose name
// is longer than its field is refused. A file that cannot be opened or is
// damaged gives no site: the reason goes to SiteFiles.Fault and, as a dated
// line, to the error log.
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"

namespace kelvor {

constexpr int SiteRecordSize = 50;
constexpr int32_t SiteCodeTree = 1;  // the root holder of the site codes

// One site. On disk: the name (counted text of 31) at 0, then V at 32, S at
// 38 and Z at 44, six-byte reals.
struct SiteRecord {
  CountedText<31> Name;
  double V = 0;  // the basic wind speed, m/s
  double S = 0;  // the basic snow load, kN/m2
  double Z = 0;  // the site's level above the sea, m
};

// The record's byte image. Get refuses (false) a name length beyond 31.
void PutSiteRecord(uint8_t* bytes, const SiteRecord& site);
bool GetSiteRecord(const uint8_t* bytes, SiteRecord& site);

struct SiteFileState {
  std::string Directory;  // where KELVOR.WS lies; "" the current directory
  std::string Fault;      // why the last look-up could not read the file
};
extern SiteFileState SiteFiles;

// The path of KELVOR.WS.
std::string SiteFilePath();

// Looks the first word of Code up in the site file: NotFound when the code
// is not there, or when the file cannot be read (with the fault noted); the
// record is left as it was unless the site is found.
void FindWSRecord(const std::string& code, SiteRecord& record, bool& notFound);

}  // namespace kelvor
