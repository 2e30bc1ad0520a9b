#pragma once
// The design library: the named house, conservatory and bay designs of the
// firm, in five record files of the data directory shared by every station
// under group lock 3 of the lock file:
//
//   KVR3D.NDX  27-byte index nodes: tree 3 conservatories, 4 bays, 5 houses,
//              keyed by the design key of the name, target the first record
//              of the design's chain
//   KVR3D.HSE  design chains of the houses
//   KVR3D.CON  design chains of the conservatories
//   KVR3D.BAY  design chains of the bays
//   KVR3D.BOX  box chains of the modules' windows
//   KVR3D.JNL  the rollback journal of the group (foundation/group_journal.h)
//
// Records 1 and 2 of each file are the owner's header and the record
// engine's space record; in KVR3D.NDX records 3 to 5 are the root holders.
//
// Every operation opens the files at its start and closes them at its end,
// so the lock is held only for one operation; looking a name up and acting
// on what is found happen under one lock, and what an operation writes
// reaches the files whole or not at all. A design is saved as a new chain
// that the index is then switched to before the old chain is freed. While a
// station edits a design it holds a record lock (kind 4 house, 3
// conservatory, 2 bay) on the design's first record, which moves with the
// design when that station saves it; another station can neither save over
// nor delete a design so held.
//
// The design routines work on the current structure. The job store's
// designs are read here too, from the chains its order items point to.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "foundation/file_groups.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"

namespace kelvor {

enum class DesignKind { House, Conservatory, Bay };

// The trees of KVR3D.NDX.
constexpr int32_t ConservatoryDesignTree = 3;
constexpr int32_t BayDesignTree = 4;
constexpr int32_t HouseDesignTree = 5;

constexpr const char* DesignIndexFileName = "KVR3D.NDX";
constexpr const char* DesignBoxFileName = "KVR3D.BOX";
constexpr const char* HouseDesignFileName = "KVR3D.HSE";
constexpr const char* ConsDesignFileName = "KVR3D.CON";
constexpr const char* BayDesignFileName = "KVR3D.BAY";
constexpr const char* DesignJournalFileName = "KVR3D.JNL";

struct DesignLibraryState {
  platform::DosFile Index;           // KVR3D.NDX
  platform::DosFile Boxes;           // KVR3D.BOX
  platform::DosFile Houses;          // KVR3D.HSE
  platform::DosFile Conservatories;  // KVR3D.CON
  platform::DosFile Bays;            // KVR3D.BAY
  bool FilesOpen = false;
  // The record locks this station holds: lock kind and first record.
  std::set<std::pair<int, int32_t>> EditLocks;
  std::string Fault;  // why the last operation refused; "" after one that did not
};
extern DesignLibraryState DesignLibrary;

// Closes files left open and forgets the edit locks.
void DesignLibraryInit();

// Lays out an empty library in Dir: every file its record 1 and space
// record, KVR3D.NDX with the empty root holders 3 to 5. Files already there
// are replaced, and a journal left there is erased (it belongs to the files
// replaced). Answers the I/O result.
int CreateDesignLibrary(const std::string& dir);

// Waits for group lock 3 and opens the five files (foundation/file_groups.h);
// CloseLibraryFiles commits what was written, closes them and releases the
// lock.
void OpenLibraryFiles();
void CloseLibraryFiles();

// The library open for the life of a block.
using LibraryFilesOpen = FilesOpenFor<OpenLibraryFiles, CloseLibraryFiles>;

// The design file and the index tree of a kind, with the library open.
platform::DosFile& DesignFile(DesignKind kind);
int32_t DesignTree(DesignKind kind);

// Whether the library holds a design of the kind under the name's key.
bool DesignExists(DesignKind kind, const std::string& name);
bool HouseDesignExists(const std::string& name);
bool ConsDesignExists(const std::string& name);
bool BayDesignExists(const std::string& name);

// What a save did.
enum class DesignSaveResult {
  Saved,
  NameTaken,  // a new design's name has been stored since: nothing saved until the operator agrees
  Locked,     // another station is editing the stored design: nothing saved
  Refused,    // the structure cannot be stored (Fault says why): nothing saved
};

// Stores the current structure under the name. A name not stored yet enters
// the kind's tree. A stored name is replaced, unless another station holds
// the design's lock, or IsNew says the structure was begun as a new design
// (the operator is then to be asked, and the save repeated with IsNew
// false). This station's lock on the design moves to the new first record.
DesignSaveResult SaveDesign(DesignKind kind, const std::string& name, bool isNew);
DesignSaveResult SaveHouseDesign(const std::string& name, bool isNew);
DesignSaveResult SaveConsDesign(const std::string& name, bool isNew);
DesignSaveResult SaveBayDesign(const std::string& name, bool isNew);

// The design of the name into the current structure, then each module's
// style index record refreshed from the style library. False, with the
// structure unchanged and Fault saying why, when the name is not stored or
// its design is damaged.
bool LoadDesign(DesignKind kind, const std::string& name);
bool LoadHouseDesign(const std::string& name);
bool LoadConsDesign(const std::string& name);
bool LoadBayDesign(const std::string& name);

// The job store's design chain from First into the current structure, with
// the style index records refreshed; false as LoadDesign.
bool LoadJobHouse(int32_t first);
bool LoadJobCons(int32_t first);
bool LoadJobBay(int32_t first);

// List := the kind's designs in key order, each named by its key without
// blanks, with that name as its text, its mark clear and its id the first
// record; with Details its value is the design's type number.
void ListDesigns(DesignKind kind, PickList& list, bool details);
void ListHouseDesigns(PickList& list, bool details);
void ListConsDesigns(PickList& list, bool details);
void ListBayDesigns(PickList& list, bool details);

// Removes the design: its key, then its chain. False, with nothing changed,
// while another station holds its lock. A damaged chain loses its key and
// keeps its records (noted on the error log). A name not stored changes
// nothing.
bool DeleteDesign(DesignKind kind, const std::string& name);
bool DeleteHouseDesign(const std::string& name);
bool DeleteConsDesign(const std::string& name);
bool DeleteBayDesign(const std::string& name);

// Takes the design's lock: true when another station holds it; false when
// this station now holds it (or held it already) or the name is not stored.
bool LockDesign(DesignKind kind, const std::string& name);
bool LockHouseDesign(const std::string& name);
bool LockConsDesign(const std::string& name);
bool LockBayDesign(const std::string& name);
// Gives back this station's lock on the design.
void UnlockDesign(DesignKind kind, const std::string& name);
void UnlockHouseDesign(const std::string& name);
void UnlockConsDesign(const std::string& name);
void UnlockBayDesign(const std::string& name);

}  // namespace kelvor
