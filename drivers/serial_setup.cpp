/*
 * Turns the line settings of an output device record into one set-up byte and hands it to the
 * platform's serial port. SetupComPort drives the other two functions: the name is tested first,
 * then the byte is built, and the port is touched only when both succeed.
 */
#include "drivers/serial_setup.h"

#include <array>

#include "drivers/output_channel.h"
#include "foundation/error_log.h"
#include "platform/devices.h"
#include "platform/serial_ports.h"

namespace kelvor {

namespace {

// By baud index 1 to 8: 9600, 4800, 2400, 1200, 600, 300, 150, 110 baud.
constexpr std::array<uint8_t, 8> BaudBits = {0xE0, 0xC0, 0xA0, 0x80, 0x60, 0x40, 0x20, 0x00};

}  // namespace

int ComPortNumber(const std::string& name) {
  int n = 0;
  if (name.size() == 4 && name.compare(0, 3, "COM") == 0 && name[3] >= '1' && name[3] <= '4') n = name[3] - '0';
  Channel.ComPortInUse = n > 0;
  return n;
}

// The fields occupy separate bits, so adding them equals combining them. Baud index 1, parity
// index 3, one stop bit and data-bits index 2 give 0xE0 + 0x18 + 0x03 = 0xFB.
uint8_t ComInitByte(const OutputDeviceRecord& device, bool& valid) {
  valid = device.BaudIndex >= 1 && device.BaudIndex <= 8;
  uint8_t init = valid ? BaudBits[static_cast<std::size_t>(device.BaudIndex - 1)] : 0;
  if (device.Parity == 2) init += 0x08;
  if (device.Parity == 3) init += 0x18;
  if (device.StopBits == 2) init += 0x04;
  if (device.DataBits == 1) init += 0x02;
  if (device.DataBits == 2) init += 0x03;
  return init;
}

void SetupComPort(const OutputDeviceRecord& device) {
  const std::string& name = device.Port.str();
  if (ComPortNumber(name) == 0 || device.BaudIndex <= 0) return;
  bool valid = false;
  uint8_t init = ComInitByte(device, valid);
  if (!valid) {
    LogNote(name + ": baud index " + std::to_string(device.BaudIndex) + " has no speed; the port is left as it is");
    return;
  }
  // A port that is not set up, or not there, is left to the open to report.
  std::string path, message;
  if (!platform::DevicePath(name, path, message)) return;
  if (int rc = platform::InitSerialPort(path, init); rc != platform::IoOk && rc != platform::IoFileNotFound)
    LogNote(name + ": the serial line could not be set up (error " + std::to_string(rc) + ")");
}

}  // namespace kelvor
