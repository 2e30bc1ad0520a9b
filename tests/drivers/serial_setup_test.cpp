// The serial ports: which names are COM ports, the BIOS initialisation byte
// of a device record, and a terminal's line set from it.
#include "drivers/serial_setup.h"

#include "platform/serial_ports.h"
#include "tests/drivers/channel_fixture.h"

namespace kelvor {
namespace {

using test::Hex;

TEST(SerialSetup, OnlyComOneToFourInUpperCaseAreComPorts) {
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {{"COM1", 1}, {"COM2", 2}, {"COM4", 4}, {"com1", 0}, {"Com2", 0},  {"COM5", 0},
                        {"COM0", 0}, {"COM1:", 0}, {"COM", 0}, {"LPT1", 0}, {"COM12", 0}, {"", 0}};
  for (const Case& c : cases) {
    Channel.ComPortInUse = c.number == 0;
    EXPECT_EQ(ComPortNumber(c.name), c.number) << c.name;
    EXPECT_EQ(Channel.ComPortInUse, c.number > 0) << c.name;
  }
}

TEST(SerialSetup, InitialisationBytesOfTheIndexes) {
  struct Case {
    int baud, parity, stop, data;
    uint8_t init;
    bool valid;
  };
  // Baud bits 7-5 (index 1 = 111 9600 down to index 8 = 000 110), parity
  // 08h odd or 18h even, 04h two stop bits, 02h seven or 03h eight bits.
  const Case cases[] = {
      {5, 3, 2, 2, 0x60 + 0x18 + 0x04 + 0x03, true},  // 600 baud, even, 2 stop, 8 bits
      {1, 2, 1, 1, 0xE0 + 0x08 + 0x02, true},         // 9600, odd, 1 stop, 7 bits
      {1, 1, 1, 2, 0xE0 + 0x03, true},                // the demo plotter: 9600, none, 1, 8 bits
      {8, 0, 0, 8, 0x00, true},                       // 110 baud; data index 8 is five bits
      {4, 4, 3, 0, 0x80, true},                       // other parity and stop values: none, one
      {9, 3, 2, 2, 0x18 + 0x04 + 0x03, false},        // no speed for index 9
  };
  for (const Case& c : cases) {
    OutputDeviceRecord d;
    d.BaudIndex = c.baud;
    d.Parity = c.parity;
    d.StopBits = c.stop;
    d.DataBits = c.data;
    bool valid = !c.valid;
    EXPECT_EQ(Hex(std::string(1, static_cast<char>(ComInitByte(d, valid)))),
              Hex(std::string(1, static_cast<char>(c.init))))
        << c.baud << " " << c.parity << " " << c.stop << " " << c.data;
    EXPECT_EQ(valid, c.valid) << c.baud;
  }
}

TEST(SerialSetup, TheInitialisationByteBecomesTheLine) {
  struct Case {
    uint8_t init;
    speed_t speed;
    tcflag_t parity;  // PARENB and PARODD as set
    bool twoStops;
    tcflag_t size;
  };
  const Case cases[] = {
      {0x7F, B600, PARENB, true, CS8},
      {0xEA, B9600, PARENB | PARODD, false, CS7},
      {0x00, B110, 0, false, CS5},
      {0x31, B150, 0, false, CS6},  // 001 10 0 01: parity bits 10 are none
  };
  for (const Case& c : cases) {
    termios t{};
    t.c_cflag = CS8 | PARENB | PARODD | CSTOPB | CREAD | CLOCAL;
    platform::ApplySerialInitByte(t, c.init);
    EXPECT_EQ(cfgetospeed(&t), c.speed) << int(c.init);
    EXPECT_EQ(cfgetispeed(&t), c.speed) << int(c.init);
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parity) << int(c.init);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << int(c.init);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size) << int(c.init);
    // The rest of the line is left alone.
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL)) << int(c.init);
  }
}

class ComPortTest : public test::ChannelTest {
 protected:
  test::PtyPair Pty;
  test::ScopedEnv Com2{"TQCOM2", Pty.Path.c_str()};

  OutputDeviceRecord Port(int baud) {
    OutputDeviceRecord d = Device("COM2");
    d.BaudIndex = baud;
    d.Parity = 3;
    d.StopBits = 2;
    d.DataBits = 2;
    return d;
  }
  void SetSpeed(speed_t speed) {
    int fd = open(Pty.Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios t;
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    cfsetospeed(&t, speed);
    cfsetispeed(&t, speed);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    close(fd);
  }
};

TEST_F(ComPortTest, APrinterOnComTwoGetsItsLineAndItsBytesInOrder) {
  ASSERT_FALSE(Pty.Path.empty());
  SetSpeed(B38400);
  StartPrinter(Port(5), false);
  ASSERT_TRUE(Channel.OutputOn);
  termios t = Pty.Settings();
  // 600 baud, two stop bits, 8 data bits, and still so after the raw mode
  // of the open; a terminal pair keeps no parity, which the line test of the
  // initialisation byte shows instead.
  EXPECT_EQ(cfgetospeed(&t), B600);
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  OutCodes(every);
  EXPECT_EQ(Hex(Pty.Read(every.size())), Hex(every));
  EndPrinter();
}

TEST_F(ComPortTest, BaudIndexZeroOrAboveEightLeavesTheLineAlone) {
  SetSpeed(B1200);
  StartPrinter(Port(0), false);
  EndPrinter();
  termios kept = Pty.Settings();
  EXPECT_EQ(cfgetospeed(&kept), B1200);
  EXPECT_EQ(test::ReadWholeFile(Dir / "ERROR.LOG"), "");

  StartPrinter(Port(9), false);
  EndPrinter();
  termios after = Pty.Settings();
  EXPECT_EQ(cfgetospeed(&after), B1200);
  std::string log = test::ReadWholeFile(Dir / "ERROR.LOG");
  EXPECT_NE(log.find("COM2: baud index 9 has no speed; the port is left as it is"), std::string::npos) << log;
}

}  // namespace
}  // namespace kelvor
