/*
 * Keeps designs under their names: one index file with a tree for each kind, a file of design
 * records for each kind, and one box file shared by all. A name becomes a key, the key is looked
 * up in the tree of its kind, and the target found there is the first record of the design's
 * chain. Edit locks go by that record number, so a save, which puts the design in a new chain,
 * must move the lock as well. Designs held by orders are loaded here too, from the order files.
 * Reasons for refusal are left in DesignLibrary.Fault.
 */
#include "model/design_library.h"

#include <array>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/file_groups.h"
#include "foundation/group_journal.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "jobs/order_files.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/design_library_check.h"
#include "model/editor_hooks.h"
#include "model/structures.h"

namespace kelvor {

DesignLibraryState DesignLibrary;

namespace {

// The entries point at the file members of DesignLibrary, so the group acts on the same files as
// the functions below.
const std::array<GroupFile, 5> LibraryFiles = {{
    {&DesignLibrary.Index, DesignIndexFileName},
    {&DesignLibrary.Boxes, DesignBoxFileName},
    {&DesignLibrary.Houses, HouseDesignFileName},
    {&DesignLibrary.Conservatories, ConsDesignFileName},
    {&DesignLibrary.Bays, BayDesignFileName},
}};
const FileGroup LibraryGroup{ResourceDesignLibrary, LibraryFiles, DesignJournalFileName};

int LockKind(DesignKind kind) {
  switch (kind) {
    case DesignKind::House: return RecordLockHouseDesign;
    case DesignKind::Conservatory: return RecordLockConsDesign;
    default: return RecordLockBayDesign;
  }
}

bool Refuse(const std::string& fault) {
  DesignLibrary.Fault = fault;
  return false;
}

// The node holding the name's key in the kind's tree (0 when none) and its
// target.
int32_t FindDesign(DesignKind kind, const std::string& name, int32_t& first) {
  // Node goes in as the root of the kind's tree and comes back as the node found; callers test it
  // against 0 and may pass it on to change that entry's target.
  int32_t node = DesignTree(kind);
  bool multi = false;
  first = 0;
  IndexSearch(DesignLibrary.Index, MakeStyleKey(name), node, first, multi);
  return node;
}

// The lock kind is part of the key because each kind has its own file: a house and a bay may both
// begin at record 40.
bool OwnLock(DesignKind kind, int32_t first) { return DesignLibrary.EditLocks.count({LockKind(kind), first}) != 0; }

// Whether another station holds the design's lock: a lock this station
// holds is its own; otherwise a lock taken at once is given back.
bool LockedElsewhere(DesignKind kind, int32_t first) {
  // This must come before the trial. If a trial on our own lock succeeded, the unlock after it
  // would give up the lock the editor is relying on.
  if (OwnLock(kind, first)) return false;
  bool failed = false;
  // The answer holds for this moment only, as the trial lock is not kept.
  TryLockRecord(LockKind(kind), static_cast<uint32_t>(first), failed);
  if (!failed) UnlockRecord(LockKind(kind), static_cast<uint32_t>(first));
  return failed;
}

// This station's lock follows its design from record From to record To.
void MoveEditLock(DesignKind kind, int32_t from, int32_t to) {
  const int lockKind = LockKind(kind);
  // Without a lock of this station on the old record there is nothing to move, and none is taken
  // on the new one.
  if (DesignLibrary.EditLocks.erase({lockKind, from}) == 0) return;
  UnlockRecord(lockKind, static_cast<uint32_t>(from));
  bool failed = false;
  TryLockRecord(lockKind, static_cast<uint32_t>(to), failed);
  // Entered only when the lock was granted, so that EditLocks names no lock this station does not
  // hold.
  if (!failed) DesignLibrary.EditLocks.insert({lockKind, to});
}

// Every module's style index record from the style library, found by its
// style name and descriptor.
void RefreshStyleIndexRecords() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t n = 1; n <= side.ModuleCount; ++n)
      if (Module* m = SideModule(side, n)) EditorHooks.ReadStyleIndexRec(m->StyleName, m->Window, m->StyleIndex);
}

// The member pointer picks the order file for the kind of design; the box file is the same for all
// three.
bool LoadJobDesign(platform::DosFile OrderFilesState::*file, int32_t first) {
  DesignLibrary.Fault.clear();
  {
    OrderFilesOpen open;
    // The inner block ends the opening of the order files before the style records are looked up,
    // and also when the reading is refused.
    if (!ReadStructureChain(OrderFiles.*file, OrderFiles.Boxes, first)) return Refuse(DesignChains.Fault);
  }
  RefreshStyleIndexRecords();
  return true;
}

}  // namespace

void DesignLibraryInit() {
  ResetFileGroup(LibraryGroup, DesignLibrary.FilesOpen);
  DesignLibrary.EditLocks.clear();
  DesignLibrary.Fault.clear();
}

int CreateDesignLibrary(const std::string& dir) {
  // The journal goes before the files are made, so that one left from an earlier library does not
  // stay beside the new ones.
  if (int rc = EraseJournal(dir, DesignJournalFileName)) return rc;
  const std::array<std::pair<const char*, int>, 5> files = {{{DesignIndexFileName, IndexNodeSize},
                                                             {DesignBoxFileName, BoxRecordSize},
                                                             {HouseDesignFileName, DesignRecordSize},
                                                             {ConsDesignFileName, DesignRecordSize},
                                                             {BayDesignFileName, DesignRecordSize}}};
  // The index file is recognised by its record size, which must therefore differ from the box and
  // design record sizes. The first failure ends the loop, leaving the files made so far.
  for (const auto& [name, size] : files)
    if (int rc = CreateEmptyRecordFile(platform::ResolvePath(dir, name), size, size == IndexNodeSize ? HouseDesignTree : 0))
      return rc;
  return platform::IoOk;
}

void OpenLibraryFiles() {
  OpenFileGroup(LibraryGroup, DesignLibrary.FilesOpen, "OpenLibraryFiles");
}

void CloseLibraryFiles() { CloseFileGroup(LibraryGroup, DesignLibrary.FilesOpen); }

platform::DosFile& DesignFile(DesignKind kind) {
  switch (kind) {
    case DesignKind::House: return DesignLibrary.Houses;
    case DesignKind::Conservatory: return DesignLibrary.Conservatories;
    default: return DesignLibrary.Bays;
  }
}

int32_t DesignTree(DesignKind kind) {
  switch (kind) {
    case DesignKind::House: return HouseDesignTree;
    case DesignKind::Conservatory: return ConservatoryDesignTree;
    default: return BayDesignTree;
  }
}

bool DesignExists(DesignKind kind, const std::string& name) {
  LibraryFilesOpen open;
  int32_t first = 0;
  return FindDesign(kind, name, first) != 0;
}

bool HouseDesignExists(const std::string& name) { return DesignExists(DesignKind::House, name); }
bool ConsDesignExists(const std::string& name) { return DesignExists(DesignKind::Conservatory, name); }
bool BayDesignExists(const std::string& name) { return DesignExists(DesignKind::Bay, name); }

// The order of steps keeps the stored design whole: refuse, check the free records, write the new
// chain, point the index at it, move the lock, and free the old chain last. For a design at record
// 40 rewritten at 75, the index says 40 until the chain at 75 is complete.
DesignSaveResult SaveDesign(DesignKind kind, const std::string& name, bool isNew) {
  DesignLibrary.Fault.clear();
  LibraryFilesOpen open;
  const std::string key = MakeStyleKey(name);
  int32_t old = 0;
  const int32_t node = FindDesign(kind, name, old);
  // A name found is a conflict only for a new design. A design that is not new but whose name is
  // gone is entered again below as if it were new.
  if (node != 0 && isNew) {
    Refuse("A design named " + name + " has been stored since this one was begun");
    return DesignSaveResult::NameTaken;
  }
  if (node != 0 && LockedElsewhere(kind, old)) {
    Refuse("The design " + name + " is in use at another station");
    return DesignSaveResult::Locked;
  }
  // A free list that holds a record in use would hand it to the new chain,
  // which would write over another design.
  if (std::string fault = CheckFreeRecords(); !fault.empty()) {
    Refuse("The design library is damaged (" + fault + "): the design " + name + " was not saved");
    return DesignSaveResult::Refused;
  }
  int32_t first = 0;
  if (!WriteNewStructureChain(DesignFile(kind), DesignLibrary.Boxes, key, first)) {
    Refuse(DesignChains.Fault);
    return DesignSaveResult::Refused;
  }
  if (node == 0) {
    int32_t holder = DesignTree(kind);
    // The name enters the index only now, so a failed write leaves no entry pointing at an
    // unfinished chain.
    IndexInsert(DesignLibrary.Index, first, key, holder);
    return DesignSaveResult::Saved;
  }
  // Node is still the one found at the start, as nothing in between changes the index.
  IndexSetTarget(DesignLibrary.Index, node, first);
  MoveEditLock(kind, old, first);
  // A failure here is only logged: the index already leads to the new chain, so the design counts
  // as saved.
  if (!FreeDesignChain(DesignFile(kind), DesignLibrary.Boxes, old))
    LogNote("The old chain of the design " + name + " was left in place: " + DesignChains.Fault);
  return DesignSaveResult::Saved;
}

DesignSaveResult SaveHouseDesign(const std::string& name, bool isNew) {
  return SaveDesign(DesignKind::House, name, isNew);
}
DesignSaveResult SaveConsDesign(const std::string& name, bool isNew) {
  return SaveDesign(DesignKind::Conservatory, name, isNew);
}
DesignSaveResult SaveBayDesign(const std::string& name, bool isNew) { return SaveDesign(DesignKind::Bay, name, isNew); }

bool LoadDesign(DesignKind kind, const std::string& name) {
  DesignLibrary.Fault.clear();
  {
    LibraryFilesOpen open;
    int32_t first = 0;
    if (FindDesign(kind, name, first) == 0) return Refuse("The design " + name + " was not found");
    if (!ReadStructureChain(DesignFile(kind), DesignLibrary.Boxes, first)) return Refuse(DesignChains.Fault);
  }
  // The style lookup needs only the structure in memory and comes after the library files are done
  // with.
  RefreshStyleIndexRecords();
  return true;
}

bool LoadHouseDesign(const std::string& name) { return LoadDesign(DesignKind::House, name); }
bool LoadConsDesign(const std::string& name) { return LoadDesign(DesignKind::Conservatory, name); }
bool LoadBayDesign(const std::string& name) { return LoadDesign(DesignKind::Bay, name); }

bool LoadJobHouse(int32_t first) { return LoadJobDesign(&OrderFilesState::Houses, first); }
bool LoadJobCons(int32_t first) { return LoadJobDesign(&OrderFilesState::Conservatories, first); }
bool LoadJobBay(int32_t first) { return LoadJobDesign(&OrderFilesState::Bays, first); }

void ListDesigns(DesignKind kind, PickList& list, bool details) {
  FreeListNodes(list);
  LibraryFilesOpen open;
  list = LoadIndexList(DesignLibrary.Index, DesignTree(kind));
  platform::DosFile& file = DesignFile(kind);
  // Counted once for the whole list, to bound the record numbers taken from the index.
  const int32_t records = RecordCount(file, DesignRecordSize);
  for (PickListNode& node : list.Nodes) {
    node.Name = StripBlanks(node.Name);
    // Taken after the blanks are stripped, so that Text and Name agree.
    node.Text = node.Name.str();
    node.Mark = 0;
    // Without details no design record is read, and Value stays as the index list gave it.
    if (!details) continue;
    // The type number of the design's first record; a target outside the
    // file has none.
    DesignRecord first{};
    node.Value = 0;
    // The index target is tested before it is used as a record number, so one bad entry shows the
    // value 0 and the rest of the list is still made.
    if (node.Id >= FirstFreeableRecord && node.Id <= records) {
      ReadRec(file, node.Id, first.data(), DesignRecordSize);
      node.Value = GetI16(first.data() + 21);
    }
  }
}

void ListHouseDesigns(PickList& list, bool details) { ListDesigns(DesignKind::House, list, details); }
void ListConsDesigns(PickList& list, bool details) { ListDesigns(DesignKind::Conservatory, list, details); }
void ListBayDesigns(PickList& list, bool details) { ListDesigns(DesignKind::Bay, list, details); }

bool DeleteDesign(DesignKind kind, const std::string& name) {
  DesignLibrary.Fault.clear();
  LibraryFilesOpen open;
  int32_t first = 0;
  // A name that is not there counts as deleted, with no fault.
  if (FindDesign(kind, name, first) == 0) return true;
  if (LockedElsewhere(kind, first)) return Refuse("The design " + name + " is in use at another station");
  // The entry goes before the chain. Stopping between the two leaves records that nothing refers
  // to, whereas the other order would leave a name leading to freed records.
  IndexDelete(DesignLibrary.Index, DesignTree(kind), first, MakeStyleKey(name));
  if (!FreeDesignChain(DesignFile(kind), DesignLibrary.Boxes, first))
    LogNote("The chain of the deleted design " + name + " was left in place: " + DesignChains.Fault);
  // This station's own lock does not prevent the deletion; it is given up at the end, when its
  // record no longer begins this design.
  if (DesignLibrary.EditLocks.erase({LockKind(kind), first}) != 0)
    UnlockRecord(LockKind(kind), static_cast<uint32_t>(first));
  return true;
}

bool DeleteHouseDesign(const std::string& name) { return DeleteDesign(DesignKind::House, name); }
bool DeleteConsDesign(const std::string& name) { return DeleteDesign(DesignKind::Conservatory, name); }
bool DeleteBayDesign(const std::string& name) { return DeleteDesign(DesignKind::Bay, name); }

// True means that the lock was not obtained. A missing design and one already locked by this
// station both give false, without a further lock being tried.
bool LockDesign(DesignKind kind, const std::string& name) {
  LibraryFilesOpen open;
  int32_t first = 0;
  if (FindDesign(kind, name, first) == 0 || OwnLock(kind, first)) return false;
  bool failed = false;
  TryLockRecord(LockKind(kind), static_cast<uint32_t>(first), failed);
  if (!failed) DesignLibrary.EditLocks.insert({LockKind(kind), first});
  return failed;
}

bool LockHouseDesign(const std::string& name) { return LockDesign(DesignKind::House, name); }
bool LockConsDesign(const std::string& name) { return LockDesign(DesignKind::Conservatory, name); }
bool LockBayDesign(const std::string& name) { return LockDesign(DesignKind::Bay, name); }

void UnlockDesign(DesignKind kind, const std::string& name) {
  int32_t first = 0;
  {
    LibraryFilesOpen open;
    // The lock is found through the name's present target, which works after a save because
    // MoveEditLock has followed the design to its new record.
    FindDesign(kind, name, first);
  }
  // Only a lock listed as this station's is released, so calling this for a design that was never
  // locked does nothing.
  if (first != 0 && DesignLibrary.EditLocks.erase({LockKind(kind), first}) != 0)
    UnlockRecord(LockKind(kind), static_cast<uint32_t>(first));
}

void UnlockHouseDesign(const std::string& name) { UnlockDesign(DesignKind::House, name); }
void UnlockConsDesign(const std::string& name) { UnlockDesign(DesignKind::Conservatory, name); }
void UnlockBayDesign(const std::string& name) { UnlockDesign(DesignKind::Bay, name); }

}  // namespace kelvor
