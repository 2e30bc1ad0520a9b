#include "drivers/printer_port.h"

#include "platform/devices.h"
#include "platform/dos_files.h"

namespace kelvor {

PrinterPortState PrinterPort;

void SetLPT1Raw() {
  platform::DosFile port;
  port.Handle = PrinterPort.Handle;
  if (port.Handle >= 0) platform::CloseFile(port);
  PrinterPort.Handle = -1;
  std::string path, message;
  if (!platform::DevicePath("LPT1", path, message)) return;
  if (platform::OpenForAppend(port, path, false) != platform::IoOk) return;
  platform::SetHandleRaw(port.Handle, true);
  PrinterPort.Handle = port.Handle;
}

}  // namespace kelvor
