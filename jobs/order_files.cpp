/*
 * Treats the seven files of the job store as one group with a common lock, journal and open flag,
 * and lays out an empty store file by file without opening that group.
 */
#include "jobs/order_files.h"

#include <array>

#include "model/box_chains.h"
#include "foundation/file_groups.h"
#include "foundation/group_journal.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"
#include "jobs/job_records.h"
#include "jobs/job_store.h"
#include "model/design_records.h"

namespace kelvor {

OrderFilesState OrderFiles;

namespace {

// In the order in which the job store opens them.
const std::array<GroupFile, 7> OrderFileGroup = {{
    {&OrderFiles.Index, "KVROP.NDX"},
    {&OrderFiles.Boxes, "KVROP.BOX"},
    {&OrderFiles.Houses, "KVROP.HSE"},
    {&OrderFiles.Conservatories, "KVROP.CON"},
    {&OrderFiles.Data, "KVROP.DAT"},
    {&OrderFiles.Items, "KVROP.LNK"},
    {&OrderFiles.Bays, "KVROP.BAY"},
}};
const FileGroup OrderGroup{ResourceJobStore, OrderFileGroup, OrderJournalFileName};

}  // namespace

int CreateJobStore(const std::string& dir) {
  // The old journal goes first, so that it cannot be rolled back onto the new files; if erasing
  // fails, no file is replaced.
  if (int rc = EraseJournal(dir, OrderJournalFileName)) return rc;
  // Runs parallel to OrderFileGroup, so both must be reordered together. The index is told by its
  // node size and gets records up to its last root holder.
  constexpr std::array<int, 7> sizes = {IndexNodeSize, BoxRecordSize, DesignRecordSize, DesignRecordSize,
                                        StoreBlockSize, OrderItemSize, DesignRecordSize};
  for (std::size_t i = 0; i < OrderFileGroup.size(); ++i)
    if (int rc = CreateEmptyRecordFile(platform::ResolvePath(dir, OrderFileGroup[i].Name), sizes[i],
                                       sizes[i] == IndexNodeSize ? UninvoicedTree : 0))
      return rc;
  return platform::IoOk;
}

void OrderFilesInit() { ResetFileGroup(OrderGroup, OrderFiles.FilesOpen); }

void OpenOrderFiles() { OpenFileGroup(OrderGroup, OrderFiles.FilesOpen, "OpenOrderFiles"); }

void CloseOrderFiles() { CloseFileGroup(OrderGroup, OrderFiles.FilesOpen); }

}  // namespace kelvor
