// Station slots, shared resources, activities and record locks on KELVOR.MU.
//
// DOS refused a lock on a locked region to every handle, its holder's
// included, so the original counted and probed bytes by trying to lock each
// one and unlocking at once what it got. On Linux a second lock through the
// same open file succeeds, and the unlock that follows would drop a lock the
// station holds. So this station's own bytes are kept in a table and count as
// held without being touched; only other stations' bytes are probed by a
// lock taken and given back at once.
#include "foundation/multi_user.h"

#include <string>

#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "platform/clock.h"
#include "platform/file_lock.h"

namespace kelvor {

MultiUserState MultiUserLocks;

namespace {

const char* const LockFileName = "KELVOR.MU";
constexpr int64_t ResourceBase = 110;
constexpr int64_t RecordBase = int64_t{1} << 32;
constexpr int MaxActivity = 10;
constexpr int MaxResource = 12;
constexpr int MaxRecordKind = 9;
constexpr double RetrySeconds = 0.2;
constexpr int PollMs = 25;
// Another station counting stations holds each free slot for an instant;
// a slot search that found none free looks again a few times before it
// gives up.
constexpr int SlotSearchPasses = 3;
constexpr double SecondsPerDay = 86400;

// False, after a fatal error, when N is outside Low..High: a number out of
// its range would name another lock's byte.
bool LockNumberValid(const char* routine, int n, int low, int high) {
  if (n >= low && n <= high) return true;
  FatalError(std::string("Lock number out of range in ") + routine, "", n);
  return false;
}

bool OwnByte(int64_t byte) { return MultiUserLocks.OwnLocks.count(byte) != 0; }

// True when the lock or unlock was done.
bool SetByteLock(int64_t byte, bool lock) {
  bool failed = false;
  FileLockRange(MultiUserLocks.LockFile, lock, byte, 1, failed);
  return !failed;
}

// Takes Byte for this station; false when it is held, by another station or
// by this one.
bool TakeByte(int64_t byte) {
  if (!DosFiles.MultiUser) return true;
  if (OwnByte(byte) || !SetByteLock(byte, true)) return false;
  MultiUserLocks.OwnLocks.insert(byte);
  return true;
}

void GiveBackByte(int64_t byte) {
  if (!DosFiles.MultiUser) return;
  SetByteLock(byte, false);
  MultiUserLocks.OwnLocks.erase(byte);
}

bool ByteHeld(int64_t byte) {
  if (!DosFiles.MultiUser) return false;
  if (OwnByte(byte)) return true;
  if (!SetByteLock(byte, true)) return true;
  SetByteLock(byte, false);
  return false;
}

// Held bytes among First .. First + 9.
int16_t CountHeldBytes(int64_t first) {
  int16_t count = 0;
  for (int64_t byte = first; byte < first + MaxStations; ++byte)
    if (ByteHeld(byte)) ++count;
  return count;
}

int64_t ActivityByte(int n) { return int64_t{n} * 10 + MultiUserLocks.Station; }
int64_t ResourceByte(int n) { return ResourceBase + n; }
int64_t RecordByte(int kind, uint32_t record) { return RecordBase + int64_t{record} * 10 + kind; }

// A record file's mapped view may serve transfers while no other station can
// write the file: always when single-user, else while this station holds a
// group lock, since every store takes its lock before it opens its files and
// gives it back after closing them.
bool RecordViewPermitted() {
  if (!DosFiles.MultiUser) return true;
  auto held = MultiUserLocks.OwnLocks.lower_bound(ResourceByte(1));
  return held != MultiUserLocks.OwnLocks.end() && *held <= ResourceByte(MaxResource);
}

}  // namespace

void ShareLockUnLockByHandle(int handle, bool lock, int64_t offset, int64_t length, bool& failed) {
  failed = false;
  if (!DosFiles.MultiUser) return;
  platform::LockAnswer answer = platform::SetRegionLock(handle, lock, offset, length);
  failed = answer.Outcome != platform::LockOutcome::Done;
  if (answer.Outcome == platform::LockOutcome::Error) FatalError("ShareLockUnLockByHandle error", "", answer.Errno);
}

void FileLockRange(platform::DosFile& file, bool lock, int64_t offset, int64_t length, bool& failed) {
  ShareLockUnLockByHandle(file.Handle, lock, offset, length, failed);
}

void OpenMultiUserFile() {
  CloseMultiUserFile();
  platform::MappedViews.Permitted = RecordViewPermitted;
  std::string path = platform::ResolvePath("", LockFileName);
  if (!FileExists(path)) return;
  // Writing locks need the file open for writing; a station that cannot
  // must not run as if it were alone.
  int result = platform::OpenFile(MultiUserLocks.LockFile, path, platform::FileMode::ReadWrite);
  if (result != platform::IoOk) {
    FatalError("Cannot open KELVOR.MU for reading and writing",
               "Every station needs write access to the lock file", result);
    return;
  }
  DosFiles.MultiUser = true;
}

void CloseMultiUserFile() {
  if (MultiUserLocks.LockFile.Handle >= 0) platform::CloseFile(MultiUserLocks.LockFile);
  MultiUserLocks.OwnLocks.clear();
  MultiUserLocks.Station = 1;
  DosFiles.MultiUser = false;
}

void ClaimStation() {
  if (!DosFiles.MultiUser || OwnByte(MultiUserLocks.Station)) return;
  for (int pass = 0; pass < SlotSearchPasses; ++pass) {
    if (pass > 0) platform::SleepMs(PollMs);
    for (int slot = 1; slot <= MaxStations; ++slot) {
      if (TakeByte(slot)) {
        MultiUserLocks.Station = slot;
        return;
      }
    }
  }
  FatalError("No free station slot in KELVOR.MU", "All 10 stations are signed on", MaxStations);
}

void ReleaseStation() { GiveBackByte(MultiUserLocks.Station); }

int16_t CountStations() { return DosFiles.MultiUser ? CountHeldBytes(1) : 1; }

int16_t CountActivity(int n) {
  if (!LockNumberValid("CountActivity", n, 1, MaxActivity)) return 0;
  return DosFiles.MultiUser ? CountHeldBytes(int64_t{n} * 10 + 1) : 0;
}

void EnterActivity(int n) {
  if (LockNumberValid("EnterActivity", n, 1, MaxActivity)) TakeByte(ActivityByte(n));
}

void LeaveActivity(int n) {
  if (LockNumberValid("LeaveActivity", n, 1, MaxActivity)) GiveBackByte(ActivityByte(n));
}

void TryLockResource(int n, bool& failed) {
  failed = !LockNumberValid("TryLockResource", n, 1, MaxResource) || !TakeByte(ResourceByte(n));
}

void WaitLockResource(int n) {
  if (!LockNumberValid("WaitLockResource", n, 1, MaxResource)) return;
  int64_t byte = ResourceByte(n);
  // Waiting for what this station holds itself would never end.
  if (OwnByte(byte)) {
    FatalError("Error in WaitLockResource", "The resource is held by this station", n);
    return;
  }
  double lastTry = 0;
  ClockSeconds(lastTry);
  while (!TakeByte(byte)) {
    double now = lastTry;
    do {
      platform::SleepMs(PollMs);
      ClockSeconds(now);
    } while (ElapsedClockSeconds(lastTry, now) < RetrySeconds);
    lastTry = now;
  }
}

void UnlockResource(int n) {
  if (LockNumberValid("UnlockResource", n, 1, MaxResource)) GiveBackByte(ResourceByte(n));
}

void TestResource(int n, bool& busy) {
  busy = LockNumberValid("TestResource", n, 1, MaxResource) && ByteHeld(ResourceByte(n));
}

void TryLockRecord(int kind, uint32_t record, bool& failed) {
  failed = !LockNumberValid("TryLockRecord", kind, 0, MaxRecordKind) || !TakeByte(RecordByte(kind, record));
}

void UnlockRecord(int kind, uint32_t record) {
  if (LockNumberValid("UnlockRecord", kind, 0, MaxRecordKind)) GiveBackByte(RecordByte(kind, record));
}

double ElapsedClockSeconds(double from, double to) {
  double elapsed = to - from;
  return elapsed < 0 ? elapsed + SecondsPerDay : elapsed;
}

void MultiUserInit() { OpenMultiUserFile(); }

}  // namespace kelvor
