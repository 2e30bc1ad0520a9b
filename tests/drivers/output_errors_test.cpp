// When the output cannot go on: the retry-or-cancel dialog of a printer
// port, the silent retries of a COM port, Escape while bytes are sent, and a
// port that stops taking bytes.
#include <signal.h>
#include <sys/resource.h>

#include "foundation/error_log.h"
#include "platform/devices.h"
#include "tests/drivers/channel_fixture.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::Hex;

class OutputErrorsTest : public test::ChannelTest {};

constexpr const char* FullDeviceSaid = "LPT1 cannot be written: write error (disk or device full?)";

TEST_F(OutputErrorsTest, AFailedWriteAsksAndCancelSwitchesTheOutputOff) {
  test::ScopedEnv lpt1("TQLPT1", "/dev/full");
  OutputDeviceRecord printer = Device("LPT1");
  printer.Codes[EndCodes] = "12 27 64";
  OpenOutputs(printer, true, true, false);
  ASSERT_TRUE(Channel.OutputOn);
  test::Script.push_back(test::Char('N'));
  OutCodes("AB");
  ASSERT_EQ(test::OutputDialogsSeen.size(), 1u);
  // The dialog's text, read from the screen: what failed, then the question.
  EXPECT_EQ(test::OutputDialogsSeen[0], std::string(FullDeviceSaid) +
                                            "||Check that the printer or plotter is on, connected"
                                            "|and ready, with paper, or that the file can be written.||Try again?");
  EXPECT_FALSE(Channel.OutputOn);
  // Nothing more is written or asked, and the end of the job sends no end
  // codes: the mirror, written after the device, never got a byte.
  OutText("CD");
  OutLine("EF");
  SendCodeList("27 69");
  EndPrinter();
  EXPECT_EQ(test::OutputDialogsSeen.size(), 1u);
  EXPECT_EQ(Hex(Mirror()), "");
}

TEST_F(OutputErrorsTest, AcceptRetriesTheByteUntilTheOperatorGivesUp) {
  test::ScopedEnv lpt1("TQLPT1", "/dev/full");
  OpenOutputs(Device("LPT1"), true, true, false);
  // One answer to each showing (a key typed ahead would end the retry).
  for (char answer : {'Y', 'Y', 'N'}) {
    test::Script.push_back(test::MouseAt(10, 10, false));
    test::Script.push_back(test::Char(answer));
  }
  OutCodes("A");
  EXPECT_EQ(test::OutputDialogsSeen.size(), 3u);
  for (const std::string& seen : test::OutputDialogsSeen) EXPECT_EQ(seen.substr(0, seen.find('|')), FullDeviceSaid);
  EXPECT_FALSE(Channel.OutputOn);
  CloseOutputs();
  EXPECT_EQ(Mirror(), "");
}

// A file that may grow only so far, until the operator has made room: the
// write that failed is tried again and every byte arrives once, in order.
rlimit SavedFileLimit;
void MakeRoomThenAnswer() {
  setrlimit(RLIMIT_FSIZE, &SavedFileLimit);
  test::AnswerWait();
}

TEST_F(OutputErrorsTest, AcceptAfterMakingRoomWritesEveryByteOnce) {
  std::string page;
  for (int i = 0; page.size() < 20000; ++i) page += "LINE " + std::to_string(i) + "\r\n";
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &SavedFileLimit), 0);
  rlimit small = SavedFileLimit;
  small.rlim_cur = 5000;
  signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  platform::InputExhaustedHook = MakeRoomThenAnswer;
  OpenOutputs(Device("REPORT.PRN"), true, true, false);
  test::Script.push_back(test::Char('Y'));
  OutCodes(page);
  CloseOutputs();
  setrlimit(RLIMIT_FSIZE, &SavedFileLimit);
  signal(SIGXFSZ, SIG_DFL);
  ASSERT_EQ(test::OutputDialogsSeen.size(), 1u);
  EXPECT_EQ(test::OutputDialogsSeen[0].substr(0, test::OutputDialogsSeen[0].find('|')),
            std::string("REPORT.PRN") + " cannot be written: write error (disk or device full?)");
  EXPECT_TRUE(Channel.OutputOn);
  EXPECT_EQ(test::ReadWholeFile(Dir / "REPORT.PRN"), page);
  EXPECT_EQ(Mirror(), page);
}

TEST_F(OutputErrorsTest, AComPortRetriesSilentlyUntilAKeyAndEscapeEndsTheOutput) {
  test::ScopedEnv com2("TQCOM2", "/dev/full");
  // Set up or not (baud index 0), a COM port's failed writes ask nothing.
  for (int baud : {5, 0}) {
    test::OutputDialogsSeen.clear();
    OutputDeviceRecord port = Device("COM2");
    port.BaudIndex = baud;
    StartPrinter(port, false);
    ASSERT_TRUE(Channel.OutputOn) << baud;
    EXPECT_TRUE(Channel.ComPortInUse);
    // Three waits without a key, then a key other than Escape: this byte is
    // given up, the output stays on.
    test::StepsTaken = 0;
    for (int i = 0; i < 3; ++i) test::Script.push_back(test::MouseAt(10, 10, false));
    test::Script.push_back(test::Char('Q'));
    OutCodes("A");
    EXPECT_EQ(test::StepsTaken, 4) << baud;
    EXPECT_TRUE(Channel.OutputOn) << baud;
    // The next byte fails again; Escape switches the output off for good.
    test::Script.push_back(test::MouseAt(10, 10, false));
    test::Script.push_back(test::Key(test::ScanEsc));
    OutCodes("BC");
    EXPECT_FALSE(Channel.OutputOn) << baud;
    EXPECT_TRUE(test::Script.empty());
    EXPECT_TRUE(test::OutputDialogsSeen.empty()) << baud;
    EndPrinter();
  }
}

TEST_F(OutputErrorsTest, AComPortRetryWithNoInputLeftEndsAHeadlessRun) {
  test::ScopedEnv com1("TQCOM1", "/dev/full");
  StartPrinter(Device("COM1"), false);
  try {
    OutCodes("A");
    FAIL() << "the retry went on without input";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status, ExitStatusInputExhausted);
  }
}

TEST_F(OutputErrorsTest, ComInLowerCaseIsNoComPortAndAsks) {
  test::ScopedEnv com1("TQCOM1", "/dev/full");
  StartPrinter(Device("com1"), false);
  EXPECT_FALSE(Channel.ComPortInUse);
  test::Script.push_back(test::Char('N'));
  OutCodes("A");
  ASSERT_EQ(test::OutputDialogsSeen.size(), 1u);
  EXPECT_EQ(test::OutputDialogsSeen[0].substr(0, 24), "com1 cannot be written: ");
  EndPrinter();
}

TEST_F(OutputErrorsTest, EscapeDuringAReportStopsTheOutputAtTheNextByte) {
  // 100 numbered lines of 100 characters, Escape typed after the 50th: the
  // device gets the next byte, the mirror (written after it) stops there.
  auto line = [](int n) { return "LINE " + std::to_string(1000 + n) + std::string(91, '.'); };
  OpenOutputs(Device("REPORT.PRN"), true, true, false);
  std::string before;
  for (int n = 1; n <= 100; ++n) {
    if (n == 51) platform::PushKey(test::ScanEsc, 27);
    OutLine(line(n));
    if (n <= 50) before += line(n) + "\r\n";
  }
  EXPECT_FALSE(Channel.OutputOn);
  ASSERT_EQ(before.size(), 5100u);
  EndPrinter();
  EXPECT_EQ(Mirror(), before);
  EXPECT_EQ(test::ReadWholeFile(Dir / "REPORT.PRN"), before + "L");
  EXPECT_TRUE(test::OutputDialogsSeen.empty());
}

// Fills the terminal's buffers from another handle until it has taken
// nothing for a while (the kernel moves bytes on between its buffers a
// moment after a write): the port is as busy as a printer that has stopped.
void FillPort(const test::PtyPair& pty) {
  int fd = open(pty.Path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string block(4096, 'F');
  do {
    while (write(fd, block.data(), block.size()) > 0) {
    }
  } while (platform::WaitHandleWritable(fd, 100));
  close(fd);
}

TEST_F(OutputErrorsTest, ABusyPortIsWaitedForAndEscapeStopsTheWait) {
  test::PtyPair pty;
  test::ScopedEnv lpt1("TQLPT1", pty.Path.c_str());
  OpenOutputs(Device("LPT1"), true, true, false);
  FillPort(pty);
  platform::PushKey(test::ScanEsc, 27);
  OutCodes("XYZ");
  EXPECT_FALSE(Channel.OutputOn);
  EXPECT_TRUE(test::OutputDialogsSeen.empty());
  CloseOutputs();
  EXPECT_EQ(Mirror(), "");
}

TEST_F(OutputErrorsTest, APortThatTakesNothingForTooLongCountsAsAFailedWrite) {
  test::PtyPair pty;
  test::ScopedEnv lpt1("TQLPT1", pty.Path.c_str());
  OpenOutputs(Device("LPT1"), true, true, false);
  Channel.PortWaitSeconds = 0.2;
  FillPort(pty);
  test::Script.push_back(test::Char('N'));
  OutCodes("XYZ");
  ASSERT_EQ(test::OutputDialogsSeen.size(), 1u);
  EXPECT_EQ(test::OutputDialogsSeen[0].substr(0, test::OutputDialogsSeen[0].find('|')),
            "LPT1 takes no output: not ready");
  EXPECT_FALSE(Channel.OutputOn);
  CloseOutputs();
}

}  // namespace
}  // namespace kelvor
