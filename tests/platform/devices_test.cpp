/*
 * Checks how DOS device names such as LPT1, PRN and COM1 become host paths, and how open handles
 * are classed and switched between raw and cooked mode. The name tests go through IsDeviceName and
 * DevicePath, with ScopedEnv setting the TQ variables that a port's path comes from. The handle
 * tests use real descriptors: /dev/null, a temporary file, a pipe, and a pseudo-terminal opened by
 * Terminal, so no printer or serial port is needed. The environment is shared by the whole
 * process, which is why each change is undone when its test ends.
 */
#include "platform/devices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/dos_files.h"

namespace kelvor::platform {
namespace {

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // A null value removes the variable, while "" sets it to an empty text; the tests use both. The
  // name is kept as a pointer, so it must outlive the object, as a string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DevicesTest, DeviceNamesInAnyCase) {
  for (const char* name : {"LPT1", "lpt1", "Lpt2", "PRN", "prn", "COM1", "com2", "COM3", "COM4", "NUL", "nul",
                           "LPT1:", "com1:"}) {
    EXPECT_TRUE(IsDeviceName(name)) << name;
  }
  // One final colon is accepted, a second is not, and a device name followed by an extension is an
  // ordinary file name.
  for (const char* name : {"", "LPT3", "COM5", "COM", "LPT1.TXT", "XLPT1", "LPT1::", "/dev/lp0", "NULL", "CON"}) {
    EXPECT_FALSE(IsDeviceName(name)) << name;
  }
}

TEST(DevicesTest, PortsMapToTheirVariables) {
  ScopedEnv lpt1("TQLPT1", "/dev/usb/lp0");
  ScopedEnv lpt2("TQLPT2", "/tmp/second-printer");
  ScopedEnv com1("TQCOM1", "/dev/ttyS0");
  ScopedEnv com4("TQCOM4", "/dev/ttyUSB3");
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"LPT1", "/dev/usb/lp0"}, {"prn", "/dev/usb/lp0"}, {"PRN:", "/dev/usb/lp0"}, {"lpt2", "/tmp/second-printer"},
      {"COM1", "/dev/ttyS0"},   {"com4", "/dev/ttyUSB3"}, {"NUL", "/dev/null"},
  };
  for (const Case& c : cases) {
    // Starting from "stale" shows that a success overwrites both outputs, the message with an
    // empty text.
    std::string path = "stale", message = "stale";
    EXPECT_TRUE(DevicePath(c.name, path, message)) << c.name;
    EXPECT_EQ(path, c.path) << c.name;
    EXPECT_EQ(message, "") << c.name;
  }
}

TEST(DevicesTest, UnsetPortFailsWithATextNamingItsVariable) {
  ScopedEnv lpt1("TQLPT1", nullptr);
  // An empty value counts as not set, just like a missing one.
  ScopedEnv com2("TQCOM2", "");
  ScopedEnv nul("TQNUL", "/tmp/never-used");
  std::string path, message;
  EXPECT_FALSE(DevicePath("PRN", path, message));
  EXPECT_EQ(path, "");
  // The message keeps the name PRN but cites the variable of LPT1, which PRN shares. Below, "com2"
  // is reported in capitals.
  EXPECT_EQ(message, "PRN is not set up: TQLPT1 names no device or file");
  EXPECT_FALSE(DevicePath("com2", path, message));
  EXPECT_EQ(message, "COM2 is not set up: TQCOM2 names no device or file");
  EXPECT_FALSE(DevicePath("PLOT.OUT", path, message));
  EXPECT_EQ(message, "PLOT.OUT is not a device name");
  // NUL needs no variable.
  EXPECT_TRUE(DevicePath("NUL", path, message));
  EXPECT_EQ(path, "/dev/null");
}

TEST(DevicesTest, CharacterDevicesAreDeviceHandles) {
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(null, 0);
  char file[] = "/tmp/kelvor-devices-XXXXXX";
  int plain = mkstemp(file);
  ASSERT_GE(plain, 0);
  // The open descriptor keeps the unlinked file usable, and its storage goes when the descriptor
  // is closed.
  unlink(file);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);

  bool isDevice = false;
  EXPECT_EQ(HandleDeviceInfo(null, isDevice), IoOk);
  EXPECT_TRUE(isDevice);
  EXPECT_EQ(HandleDeviceInfo(plain, isDevice), IoOk);
  EXPECT_FALSE(isDevice);
  EXPECT_EQ(HandleDeviceInfo(pipeEnds[1], isDevice), IoOk);
  EXPECT_FALSE(isDevice);
  // Neither /dev/null nor a file has a raw mode: nothing to do, no error.
  EXPECT_EQ(SetHandleRaw(null, true), IoOk);
  EXPECT_EQ(SetHandleRaw(plain, true), IoOk);

  close(null);
  close(plain);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  // Nothing is opened after the closes, so the number in plain cannot have been reused and must be
  // reported as invalid.
  EXPECT_EQ(HandleDeviceInfo(plain, isDevice), IoInvalidHandle);
  EXPECT_FALSE(isDevice);
  EXPECT_EQ(SetHandleRaw(plain, true), IoInvalidHandle);
}

// A terminal pair: the test works on Tty and reads at Master what it sent.
struct Terminal {
  // Master must stay declared before Tty, since members are initialised in that order and Tty's
  // initialiser reads it. O_NOCTTY keeps the pair from becoming the controlling terminal of the
  // test process.
  int Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The slave side can be opened once grantpt and unlockpt have succeeded; a failure at any step
  // leaves -1, which the destructor skips.
  int Tty = Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0
                ? open(ptsname(Master), O_RDWR | O_NOCTTY | O_CLOEXEC)
                : -1;
  ~Terminal() {
    if (Tty >= 0) close(Tty);
    if (Master >= 0) close(Master);
  }
};

TEST(DevicesTest, TerminalSwitchesBetweenRawAndCooked) {
  Terminal terminal;
  ASSERT_GE(terminal.Tty, 0);
  int tty = terminal.Tty, master = terminal.Master;

  bool isDevice = false;
  EXPECT_EQ(HandleDeviceInfo(tty, isDevice), IoOk);
  EXPECT_TRUE(isDevice);

  termios t;
  EXPECT_EQ(SetHandleRaw(tty, true), IoOk);
  ASSERT_EQ(tcgetattr(tty, &t), 0);
  EXPECT_EQ(t.c_lflag & (ICANON | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_iflag & ICRNL, 0u);

  EXPECT_EQ(SetHandleRaw(tty, false), IoOk);
  ASSERT_EQ(tcgetattr(tty, &t), 0);
  EXPECT_EQ(t.c_lflag & (ICANON | ISIG), static_cast<tcflag_t>(ICANON | ISIG));
  EXPECT_EQ(t.c_oflag & (OPOST | ONLCR), static_cast<tcflag_t>(OPOST | ONLCR));
  EXPECT_NE(t.c_iflag & ICRNL, 0u);

  // Raw output passes LF as it is; cooked output turns it into CR LF.
  EXPECT_EQ(SetHandleRaw(tty, true), IoOk);
  ASSERT_EQ(write(tty, "A\n", 2), 2);
  char buf[8] = {};
  // Cooked output would arrive as three bytes, "A\r\n"; the buffer has room for them, so a
  // translation would show in the count.
  ASSERT_EQ(read(master, buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), "A\n");
}

TEST(DevicesTest, RawModeKeepsTheSerialSetUpOfTheLine) {
  Terminal terminal;
  ASSERT_GE(terminal.Tty, 0);
  int tty = terminal.Tty;
  termios t;
  ASSERT_EQ(tcgetattr(tty, &t), 0);
  // The speed and the two stop bits are set first so that a raw switch which rebuilt the settings
  // from defaults, instead of changing the current ones, would be caught.
  cfsetospeed(&t, B600);
  cfsetispeed(&t, B600);
  t.c_cflag |= CSTOPB;
  ASSERT_EQ(tcsetattr(tty, TCSANOW, &t), 0);
  EXPECT_EQ(SetHandleRaw(tty, true), IoOk);
  ASSERT_EQ(tcgetattr(tty, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B600);
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_lflag & ICANON, 0u);
  // Nothing read yet at the other end: the port still takes output.
  EXPECT_TRUE(WaitHandleWritable(tty, 0));
}

}  // namespace
}  // namespace kelvor::platform
