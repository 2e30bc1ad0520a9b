// LPT1 in raw mode for the run: at start-up the port is opened, never
// created or emptied, and a terminal behind it is put into raw mode.
// Shown on the unit and on the real program from login to leave.
#include "drivers/printer_port.h"

#include <filesystem>
#include <set>

#include "foundation/text_convert.h"
#include "tests/drivers/channel_fixture.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

TEST(PrinterPort, LptOneIsOpenedAsItIsAndATerminalMadeRaw) {
  test::TempDir dir;
  test::WriteWholeFile(dir / "PRINTER", "KEEP");
  {
    test::ScopedEnv lpt1("TQLPT1", (dir / "PRINTER").c_str());
    SetLPT1Raw();
    EXPECT_EQ(test::ReadWholeFile(dir / "PRINTER"), "KEEP");
  }
  {
    test::ScopedEnv lpt1("TQLPT1", (dir / "UNPLUGGED").c_str());
    SetLPT1Raw();
    EXPECT_FALSE(std::filesystem::exists(dir / "UNPLUGGED"));
  }
  test::PtyPair pty;
  test::ScopedEnv lpt1("TQLPT1", pty.Path.c_str());
  SetLPT1Raw();
  termios t = pty.Settings();
  EXPECT_EQ(t.c_lflag & ICANON, 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  // The port is not held: a printer device that takes one opener at a time
  // is free for the job that opens it next.
  int handlesOnThePort = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    handlesOnThePort += std::filesystem::read_symlink(fd.path(), ec) == pty.Path;
  }
  EXPECT_EQ(handlesOnThePort, 0);
}

// The real program on a fresh demo installation, from login to leave.
class ProgramPrinterPortTest : public test::InstalledProgramTest {
 protected:
  void SetUp() override {
    test::InstalledProgramTest::SetUp();
    MakeEventFile("LEAVE", "wait 0.5\ntype \"DEMO\"\nkey Enter\ntype \"DEMO\"\nkey Enter\nkey End\nkey Enter\n");
  }
  // Logs in and leaves with TQLPT1 as given (nullptr: unset).
  int RunWithPort(const char* lpt1) {
    test::ScopedEnv unset("TQLPT1", nullptr);
    std::vector<std::string> settings = Settings;
    if (lpt1) Settings.push_back(std::string("TQLPT1=") + lpt1);
    int status = Run({"/P", "LEAVE"}).Status;
    Settings = settings;
    return status;
  }
  std::set<std::string> Files() {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Top.Path))
      files.insert(std::filesystem::relative(entry.path(), Top.Path).string());
    return files;
  }
};

TEST_F(ProgramPrinterPortTest, AFileNamedByTqlpt1IsLeftAsItIs) {
  test::WriteWholeFile(Top / "PRINTER.OUT", "KEEP");
  EXPECT_EQ(RunWithPort((Top / "PRINTER.OUT").c_str()), 0);
  EXPECT_EQ(test::ReadWholeFile(Top / "PRINTER.OUT"), "KEEP");
  EXPECT_EQ(test::ReadWholeFile(Top / "data/ERROR.LOG"), "");
}

TEST_F(ProgramPrinterPortTest, ATerminalNamedByTqlpt1IsLeftRaw) {
  test::PtyPair pty;
  ASSERT_FALSE(pty.Path.empty());
  termios before = pty.Settings();
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  ASSERT_NE(before.c_oflag & OPOST, 0u);
  EXPECT_EQ(RunWithPort(pty.Path.c_str()), 0);
  termios after = pty.Settings();
  EXPECT_EQ(after.c_lflag & ICANON, 0u);
  EXPECT_EQ(after.c_oflag & OPOST, 0u);
}

TEST_F(ProgramPrinterPortTest, WithoutTqlpt1NoFileAppears) {
  // A first run leaves its working settings; a second run, which starts
  // with everything in place, adds no file at all.
  ASSERT_EQ(RunWithPort(nullptr), 0);
  std::set<std::string> before = Files();
  EXPECT_EQ(RunWithPort(nullptr), 0);
  EXPECT_EQ(Files(), before);
  for (const std::string& name : before) EXPECT_EQ(UpperStr(name).find("LPT"), std::string::npos) << name;
}

}  // namespace
}  // namespace kelvor
