// Serial line set-up.
//
// The BIOS initialised a COM port from one byte and kept no other state; a
// Linux terminal keeps its settings between opens, so the port is opened
// once to set them and the output channel's own open finds them in force.
#include "platform/serial_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

namespace kelvor::platform {

namespace {

constexpr speed_t Speeds[8] = {B110, B150, B300, B600, B1200, B2400, B4800, B9600};
constexpr tcflag_t WordLengths[4] = {CS5, CS6, CS7, CS8};

}  // namespace

void ApplySerialInitByte(termios& t, uint8_t init) {
  cfsetospeed(&t, Speeds[init >> 5]);
  cfsetispeed(&t, Speeds[init >> 5]);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
  switch ((init >> 3) & 3) {
    case 1:
      t.c_cflag |= PARENB | PARODD;
      break;
    case 3:
      t.c_cflag |= PARENB;
      break;
    default:
      break;
  }
  if (init & 0x04) t.c_cflag |= CSTOPB;
  t.c_cflag |= WordLengths[init & 3];
}

int InitSerialPort(const std::string& path, uint8_t init) {
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? IoFileNotFound : IoAccessDenied;
  int rc = IoOk;
  termios t;
  if (isatty(fd)) {
    if (tcgetattr(fd, &t) != 0) {
      rc = IoAccessDenied;
    } else {
      ApplySerialInitByte(t, init);
      if (tcsetattr(fd, TCSANOW, &t) != 0) rc = IoAccessDenied;
    }
  }
  close(fd);
  return rc;
}

}  // namespace kelvor::platform
