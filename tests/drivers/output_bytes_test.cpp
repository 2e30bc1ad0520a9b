// What the output channel writes: code lists, text with its character
// suffix, line ends, the mirror copy, and where the bytes go (a file, a
// port, a terminal, nowhere).
#include <sys/stat.h>

#include <filesystem>

#include "tests/drivers/channel_fixture.h"

namespace kelvor {
namespace {

using test::Hex;

class OutputBytesTest : public test::ChannelTest {
 protected:
  // Runs Body on a job printing to the file Name of the current directory
  // (and the mirror when asked) and answers what the file holds.
  template <typename Body>
  std::string PrintToFile(const std::string& name, bool mirror, Body body) {
    OpenOutputs(Device(name), true, mirror, false);
    EXPECT_TRUE(Channel.OutputOn);
    body();
    CloseOutputs();
    return test::ReadWholeFile(Dir / name);
  }
};

TEST_F(OutputBytesTest, CodeListsSendEachWordAsOneByte) {
  struct Case {
    const char* list;
    std::string bytes;
  };
  const Case cases[] = {
      {"27 69 13 300", std::string("\x1B\x45\x0D\x2C", 4)},  // 300 mod 256 = 44
      {"27 X 64", std::string("\x1B\x00\x40", 3)},           // no number: 0
      {"", ""},
      {"  12   10 ", "\x0C\x0A"},
      {"13.9 -1 256", std::string("\x0D\xFF\x00", 3)},  // fraction cut off; -1 is FFh in its low byte
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string got = PrintToFile("CODES" + std::to_string(++n), false, [&] { SendCodeList(c.list); });
    EXPECT_EQ(Hex(got), Hex(c.bytes)) << c.list;
  }
}

TEST_F(OutputBytesTest, MirrorHoldsExactlyWhatTheDeviceReceived) {
  // Codes go unchanged; each printed character is followed by the two-byte
  // suffix (backspace, underscore: underlined); a line ends in CR LF.
  std::string device = PrintToFile("PRINT.OUT", true, [] {
    Channel.CharSuffix = "\x08_";
    OutCodes("\x1B@");
    OutText("AB");
    OutLine("C");
  });
  EXPECT_EQ(Hex(device), Hex("\x1B@A\x08_B\x08_C\x08_\r\n"));
  EXPECT_EQ(Hex(Mirror()), Hex(device));
}

TEST_F(OutputBytesTest, AFileIsAppendedToSoReportsFollowOneAnother) {
  PrintToFile("REPORT.PRN", false, [] { OutLine("FIRST"); });
  EXPECT_EQ(PrintToFile("REPORT.PRN", false, [] { OutLine("SECOND"); }), "FIRST\r\nSECOND\r\n");
}

TEST_F(OutputBytesTest, ANameWithoutAFolderIsAFileOfTheCurrentDirectory) {
  // "NB" is an ordinary file name here; a large job reaches it whole.
  std::string page;
  for (int i = 0; i < 400; ++i) page += "LINE " + std::to_string(i) + " OF A PAGE THAT RUNS PAST ONE BLOCK\r\n";
  OpenOutputs(Device("NB"), true, false, false);
  OutCodes(page);
  CloseOutputs();
  EXPECT_EQ(test::ReadWholeFile(Dir / "NB"), page);
}

TEST_F(OutputBytesTest, ATerminalPortIsRawAndGetsEveryByteInItsPlace) {
  test::PtyPair pty;
  ASSERT_FALSE(pty.Path.empty());
  test::ScopedEnv lpt1("TQLPT1", pty.Path.c_str());
  termios cooked = pty.Settings();
  ASSERT_NE(cooked.c_oflag & OPOST, 0u);
  OpenOutputs(Device("LPT1"), true, true, false);
  termios raw = pty.Settings();
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_lflag & ICANON, 0u);
  // 1Ah (end of file to DOS) and a bare LF arrive as they are.
  const std::string bytes("A\x1A" "B\n\x03\x13", 6);
  OutCodes(bytes);
  EXPECT_EQ(Hex(pty.Read(bytes.size())), Hex(bytes));
  CloseOutputs();
  EXPECT_EQ(Hex(Mirror()), Hex(bytes));
}

TEST_F(OutputBytesTest, NulTakesEverything) {
  OpenOutputs(Device("NUL"), true, true, false);
  OutLine("GONE");
  EXPECT_TRUE(Channel.OutputOn);
  CloseOutputs();
  EXPECT_EQ(Mirror(), "GONE\r\n");
  EXPECT_TRUE(test::OutputDialogsSeen.empty());
}

TEST_F(OutputBytesTest, APortThatCannotBeOpenedAsksAndIsNeverCreated) {
  test::ScopedEnv lpt1("TQLPT1", (Dir / "UNPLUGGED").c_str());
  test::ScopedEnv lpt2("TQLPT2", nullptr);
  struct Case {
    std::string port;
    std::string said;
    std::string mustNotExist;
  };
  const Case cases[] = {
      {"", "No port or file name is set for this output", ""},
      {"LPT2", "LPT2 is not set up: TQLPT2 names no device or file", ""},
      {"LPT1", "LPT1 cannot be opened: not found", Dir / "UNPLUGGED"},
      {"/dev/kelvor-no-such-port", "/dev/kelvor-no-such-port cannot be opened: not found", "/dev/kelvor-no-such-port"},
      {"NO/SUCH/OUT.PRN", "NO/SUCH/OUT.PRN cannot be opened: its folder is not found", Dir / "NO"},
  };
  for (const Case& c : cases) {
    test::OutputDialogsSeen.clear();
    test::Script.push_back(test::Char('N'));
    OpenOutputs(Device(c.port), true, true, true);
    // After the cancel the job runs with output off, and opens nothing more.
    EXPECT_FALSE(Channel.OutputOn) << c.port;
    EXPECT_FALSE(Channel.DeviceFile.IsOpen()) << c.port;
    EXPECT_FALSE(std::filesystem::exists(Dir / MirrorFileName)) << c.port;
    OutLine("NOTHING");
    CloseOutputs();
    ASSERT_EQ(test::OutputDialogsSeen.size(), 1u) << c.port;
    if (!c.said.empty()) {
      EXPECT_EQ(test::OutputDialogsSeen[0].substr(0, c.said.size() + 1), c.said + "|") << c.port;
    }
    if (!c.mustNotExist.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.mustNotExist)) << c.port;
    }
  }
}

TEST_F(OutputBytesTest, TheCopiesAreMadeAfreshInThePersonalDirectoryWithoutFollowingALink) {
  // A copy left by an earlier job is replaced; a link planted in its place
  // is removed, and what it pointed at keeps its bytes.
  test::WriteWholeFile(Dir / "KEEP.TXT", "KEEP");
  std::filesystem::create_symlink(Dir / "KEEP.TXT", Dir / MirrorFileName);
  test::WriteWholeFile(Dir / DrawingFileName, "OLD DRAWING");
  OpenOutputs(Device("NUL"), true, true, true);
  EXPECT_TRUE(Channel.MirrorFile.IsOpen());
  EXPECT_TRUE(Channel.DrawingFile.IsOpen());
  OutText("PLOT");
  CloseOutputs();
  EXPECT_EQ(test::ReadWholeFile(Dir / "KEEP.TXT"), "KEEP");
  EXPECT_FALSE(std::filesystem::is_symlink(Dir / MirrorFileName));
  EXPECT_EQ(Mirror(), "PLOT");
  EXPECT_EQ(test::ReadWholeFile(Dir / DrawingFileName), "");
  for (const char* name : {MirrorFileName, DrawingFileName}) {
    struct stat st;
    ASSERT_EQ(stat((Dir / name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

}  // namespace
}  // namespace kelvor
