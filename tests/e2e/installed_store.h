#pragma once
// The job store of an installation laid out by a test, opened in the test's
// own process before or after a run of the program, and closed again.
#include <string>

#include "foundation/configuration.h"
#include "foundation/file_helpers.h"
#include "foundation/record_file.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"

namespace kelvor::test {

inline void OpenInstalledStore(const std::string& top) {
  Env.DataDirectory = top + "/data/";
  DosFilesInit();
  RecordFilesInit();
  OrderFilesInit();
  JobStoreInit();
}

inline void CloseInstalledStore() {
  OrderFilesInit();
  JobStoreInit();
}

}  // namespace kelvor::test
