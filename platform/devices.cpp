// Device names and device handles.
//
// DOS opened "LPT1", "COM1" or "NUL" as devices wherever the name appeared as
// a file name. Here each port is whatever path its environment variable names
// (a device node, a pipe to a print spooler, a plain file); a port that is not
// configured fails plainly, so that output never lands in a file called LPT1
// in the current directory.
#include "platform/devices.h"

#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos_files.h"

namespace kelvor::platform {

namespace {

struct DeviceName {
  const char* Name;
  const char* Variable;  // nullptr: fixed path
};

constexpr DeviceName DeviceNames[] = {
    {"LPT1", "TQLPT1"}, {"LPT2", "TQLPT2"}, {"PRN", "TQLPT1"},  {"COM1", "TQCOM1"},
    {"COM2", "TQCOM2"}, {"COM3", "TQCOM3"}, {"COM4", "TQCOM4"}, {"NUL", nullptr},
};

const DeviceName* FindDevice(const std::string& name) {
  std::string upper;
  for (char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  for (const DeviceName& d : DeviceNames) {
    if (upper == d.Name) return &d;
  }
  return nullptr;
}

}  // namespace

bool IsDeviceName(const std::string& name) { return FindDevice(name) != nullptr; }

bool DevicePath(const std::string& name, std::string& path, std::string& message) {
  path.clear();
  message.clear();
  const DeviceName* d = FindDevice(name);
  if (d == nullptr) {
    message = name + " is not a device name";
    return false;
  }
  if (d->Variable == nullptr) {
    path = "/dev/null";
    return true;
  }
  const char* value = std::getenv(d->Variable);
  if (value == nullptr || *value == '\0') {
    message = std::string(d->Name) + " is not set up: " + d->Variable + " names no device or file";
    return false;
  }
  path = value;
  return true;
}

int HandleDeviceInfo(int handle, bool& isDevice) {
  isDevice = false;
  struct stat st;
  if (fstat(handle, &st) != 0) return errno == EBADF ? IoInvalidHandle : IoAccessDenied;
  isDevice = S_ISCHR(st.st_mode);
  return IoOk;
}

bool HandleIsRegularFile(int handle) {
  struct stat st;
  return fstat(handle, &st) == 0 && S_ISREG(st.st_mode);
}

int SetHandleRaw(int handle, bool raw) {
  bool isDevice = false;
  if (int rc = HandleDeviceInfo(handle, isDevice)) return rc;
  // /dev/null and the like are character devices without a line discipline:
  // DOS's raw bit meant nothing for them either.
  if (!isDevice || !isatty(handle)) return IoOk;
  termios t;
  if (tcgetattr(handle, &t) != 0) return IoAccessDenied;
  if (raw) {
    // Bytes pass as they are: no CR/LF translation, no ^C, ^S or ^Z handling.
    // Unlike cfmakeraw, the character size and parity stay as the serial
    // set-up made them.
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
  } else {
    t.c_iflag |= ICRNL | IXON;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ICANON | ISIG | IEXTEN;
  }
  // At once: output that nobody has read yet must not hold up the switch.
  return tcsetattr(handle, TCSANOW, &t) == 0 ? IoOk : IoAccessDenied;
}

bool WaitHandleWritable(int handle, int milliseconds) {
  pollfd p{handle, POLLOUT, 0};
  int n = poll(&p, 1, milliseconds);
  return n > 0 && (p.revents & POLLOUT) != 0;
}

}  // namespace kelvor::platform
