#pragma once
// Locks between stations that share one installation.
//
// When the lock file KELVOR.MU is in the current directory at start-up the
// installation is multi-user: stations coordinate through one-byte region
// locks on that file, whose contents are never read or written. The byte
// number says what is locked; this numbering is the protocol between
// stations and must not change:
//
//   station slot s (1-10)           byte s
//   activity n of station s         byte n x 10 + s (activity 0: the slots)
//   shared resource n (1-12)        byte 110 + n
//   record r (32-bit) of kind k     byte 2^32 + r x 10 + k (k 0-9)
//
// Record locks lie above 4 GB so that they never meet the slot, activity and
// resource bytes below 123.
//
// Without the lock file every lock succeeds at once, CountStations is 1 and
// CountActivity 0.
//
// A byte this station holds counts as held for every try, test and count, as
// DOS refused a second lock of a locked region even to its holder: trying
// again a resource this station already holds answers Failed.
#include <cstdint>
#include <set>

#include "platform/dos_files.h"

namespace kelvor {

// Shared resources (group locks).
constexpr int ResourceSetupArea = 1;
constexpr int ResourceJobStore = 2;
constexpr int ResourceDesignLibrary = 3;
constexpr int ResourceStyleLibrary = 4;
constexpr int ResourceCounters = 5;
constexpr int ResourceBatches = 6;
constexpr int ResourceInvoiceRun = 7;
constexpr int ResourcePriceLists = 8;  // 8 and 9: creating and changing price lists
constexpr int ResourceHouseDesignSave = 10;
constexpr int ResourceConsDesignSave = 11;
constexpr int ResourceBayDesignSave = 12;

// Record-lock kinds.
constexpr int RecordLockCustomer = 1;
constexpr int RecordLockBayDesign = 2;
constexpr int RecordLockConsDesign = 3;
constexpr int RecordLockHouseDesign = 4;
constexpr int RecordLockWindowStyle = 5;

constexpr int MaxStations = 10;

struct MultiUserState {
  platform::DosFile LockFile;   // KELVOR.MU, open read-write for the run
  int Station = 1;              // this station's slot, 1 to 10
  std::set<int64_t> OwnLocks;   // the bytes this station holds
};
extern MultiUserState MultiUserLocks;

// The region-lock primitive: locks (Lock true) or unlocks Length bytes from
// Offset of the file open on Handle, in multi-user mode only (otherwise
// Failed is false and nothing happens). Failed is true when another open of
// the file holds part of the region; any other failure is fatal.
void ShareLockUnLockByHandle(int handle, bool lock, int64_t offset, int64_t length, bool& failed);
// The same for an open file.
void FileLockRange(platform::DosFile& file, bool lock, int64_t offset, int64_t length, bool& failed);

// Closes a lock file left open; then multi-user mode when KELVOR.MU exists
// in the current directory, the file opened read-write for the run (a lock
// file that cannot be opened so is fatal).
void OpenMultiUserFile();
// Closes the lock file, which ends every lock this station holds, and goes
// back to single-user mode.
void CloseMultiUserFile();

// Locks the first free station slot as this station's; an eleventh station
// is refused with a fatal error. Keeps the slot when it holds one already.
void ClaimStation();
void ReleaseStation();
// Locked slots 1-10, this station's included.
int16_t CountStations();
// Stations in activity N, this one included.
int16_t CountActivity(int n);
void EnterActivity(int n);
void LeaveActivity(int n);

// One try at shared resource N.
void TryLockResource(int n, bool& failed);
// Waits until this station holds shared resource N, trying every 0.2 s and
// sleeping in between.
void WaitLockResource(int n);
void UnlockResource(int n);
// Busy when resource N is held (by another station, or by this one); the
// lock is not kept.
void TestResource(int n, bool& busy);

void TryLockRecord(int kind, uint32_t record, bool& failed);
void UnlockRecord(int kind, uint32_t record);

// The seconds from From to To, both read with ClockSeconds: a negative
// difference means midnight came in between and gains a day.
double ElapsedClockSeconds(double from, double to);

// The unit initialisation: OpenMultiUserFile.
void MultiUserInit();

}  // namespace kelvor
