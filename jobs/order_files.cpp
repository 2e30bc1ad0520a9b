#include "jobs/order_files.h"

#include <array>

#include "foundation/file_groups.h"
#include "foundation/multi_user.h"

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
const FileGroup OrderGroup{ResourceJobStore, OrderFileGroup, "KVROP.JNL"};

}  // namespace

void OrderFilesInit() { ResetFileGroup(OrderGroup, OrderFiles.FilesOpen); }

void OpenOrderFiles() { OpenFileGroup(OrderGroup, OrderFiles.FilesOpen, "OpenOrderFiles"); }

void CloseOrderFiles() { CloseFileGroup(OrderGroup, OrderFiles.FilesOpen); }

}  // namespace kelvor
