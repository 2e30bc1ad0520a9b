/*
 * Looks up one site by its code and turns site records to bytes and back. FindWSRecord opens the
 * file, lets ReadSite check the index, search it and read the record, then closes the file and
 * notes any fault. A code that is simply absent is no fault: only the not-found flag tells of it.
 */
#include "calc/roof/site_file.h"

#include <vector>

#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"

namespace kelvor {

SiteFileState SiteFiles;

namespace {

constexpr const char* SiteFileName = "KELVOR.WS";
constexpr int NameOffset = 0;
constexpr int VOffset = 32;
constexpr int SOffset = 38;
constexpr int ZOffset = 44;
// The holder and the free list come before any index node.
constexpr int32_t IndexHeadRecords = 2;

void NoteFault(const std::string& why) {
  SiteFiles.Fault = why;
  LogNote(std::string(SiteFileName) + ": " + why);
}

// The site of Key in the open file; "" when it was read or is not there
// (NotFound), else what is wrong with the file.
std::string ReadSite(platform::DosFile& f, const std::string& key, SiteRecord& record, bool& notFound) {
  if (RecordCount(f, IndexNodeSize) < IndexHeadRecords) return "the file is too short to hold its index";
  std::vector<bool> reached;
  std::string fault = CheckIndexTree(f, SiteCodeTree, reached);
  if (!fault.empty()) return "the index is damaged: " + fault;
  int32_t node = SiteCodeTree, target = 0;
  bool multi = false;
  IndexSearch(f, key, node, target, multi);
  // No node means the key is absent; notFound keeps the true that FindWSRecord gave it.
  if (node == 0) return "";
  const std::string site = "the site " + key;
  if (multi) return site + " has more than one record";
  int64_t size = 0;
  if (int rc = platform::FileSize(f, size)) RunTimeError(rc, &f);
  // Records count from 1, so target 3 needs a file of at least 150 bytes. The product is taken in
  // 64 bits because a large damaged target would overflow 32.
  if (target < 1 || static_cast<int64_t>(target) * SiteRecordSize > size) return site + " lies outside the file";
  uint8_t bytes[SiteRecordSize];
  ReadRec(f, target, bytes, SiteRecordSize);
  // Read into a local first, so that a refused record leaves the caller's as it was.
  SiteRecord read;
  if (!GetSiteRecord(bytes, read)) return site + " has a name longer than its field";
  record = read;
  notFound = false;
  return "";
}

}  // namespace

void PutSiteRecord(uint8_t* bytes, const SiteRecord& site) {
  // One length byte and 31 characters fill bytes 0 to 31; three six-byte reals from 32 then end
  // exactly at 50.
  site.Name.Store(bytes + NameOffset);
  PutFloat6(bytes + VOffset, site.V);
  PutFloat6(bytes + SOffset, site.S);
  PutFloat6(bytes + ZOffset, site.Z);
}

bool GetSiteRecord(const uint8_t* bytes, SiteRecord& site) {
  // The length byte is tested before anything is loaded, so a refusal leaves site unchanged.
  if (bytes[NameOffset] > decltype(site.Name)::Capacity) return false;
  site.Name.Load(bytes + NameOffset);
  site.V = GetFloat6(bytes + VOffset);
  site.S = GetFloat6(bytes + SOffset);
  site.Z = GetFloat6(bytes + ZOffset);
  return true;
}

std::string SiteFilePath() { return platform::ResolvePath(SiteFiles.Directory, SiteFileName); }

void FindWSRecord(const std::string& code, SiteRecord& record, bool& notFound) {
  // Set before the file is opened, so that every early way out reports no site.
  notFound = true;
  SiteFiles.Fault.clear();
  platform::DosFile f;
  if (platform::OpenFile(f, SiteFilePath(), platform::FileMode::ReadOnly) != platform::IoOk) {
    NoteFault("the site file cannot be opened");
    return;
  }
  std::string fault = ReadSite(f, GetWord(code, 1), record, notFound);
  platform::CloseFile(f);
  if (!fault.empty()) NoteFault(fault);
}

}  // namespace kelvor
