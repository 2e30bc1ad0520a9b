/*
 * Resolves LPT1 to a path, then opens, switches and closes it, returning silently if either of the
 * first two steps fails.
 */
#include "drivers/printer_port.h"

#include <string>

#include "platform/devices.h"
#include "platform/dos_files.h"

namespace kelvor {

void SetLPT1Raw() {
  std::string path, message;
  if (!platform::DevicePath("LPT1", path, message)) return;
  platform::DosFile port;
  if (platform::OpenForAppend(port, path, false) != platform::IoOk) return;
  // Needs the handle still open, so it comes before the close.
  platform::SetHandleRaw(port.Handle, true);
  platform::CloseFile(port);
}

}  // namespace kelvor
