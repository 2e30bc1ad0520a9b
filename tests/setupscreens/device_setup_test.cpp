// The device screens and the shell command on the demo setup: each bad line
// refused at its number with nothing changed, unchanged stores that change
// nothing, the port picker and its file dialog, serial settings stored by
// their lists' indexes and set up on a terminal line, and the command that
// Shift-F4 runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/report_jobs.h"
#include "documents/report_run.h"
#include "drivers/output_jobs.h"
#include "drivers/plotters/dxf_writer.h"
#include "drivers/plotters/pen_plotters.h"
#include "drivers/printers/printer_drivers.h"
#include "drivers/serial_setup.h"
#include "setupdata/setup_file.h"
#include "setupscreens/device_setup.h"
#include "shell/hot_keys.h"
#include "tests/platform/scoped_env.h"
#include "tests/setupscreens/setups_fixture.h"
#include "tests/support/pty_pair.h"
#include "ui/resource_file.h"

namespace kelvor {
namespace {

using namespace test;

struct DeviceSetupTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    InitOutputChannel();
    InitPrinterDrivers();
    InitPenPlotters();
    InitDxfWriter();
    InitDeviceSetup();
    Users.Current = 1;
  }
  void TearDown() override {
    InitDeviceSetup();
    InitReportRun();
    InitOutputChannel();
    SetupsFixture::TearDown();
  }
  // The rows of the window over the screen when the note key was pressed.
  static std::string NoteRows(std::size_t n) { return Joined(Setups.Notes.at(n).Over); }
};

// The printer store on a form of Lines (driver, port, baud, parity, stop,
// data).
int StorePrinterLines(const std::vector<std::string>& lines) {
  DeviceSetup.CurrentOutputDevice = &FixedBlocks.Devices.Printer;
  return StoreFilledForm(StorePrinterDevice, PrinterDetailsForm, lines, 1, 1, false);
}

TEST_F(DeviceSetupTest, APrinterStoreRefusesTheFirstBadLineAndChangesNothing) {
  struct Case {
    const char* What;
    std::vector<std::string> Lines;
    int Bad;
  };
  const std::string epson = "Epson MX/FX 9 pin";
  const Case cases[] = {
      {"a driver not in the list", {"Epson MX/FX 10 pin", "LPT1", "", "", "", ""}, 1},
      {"no driver", {"", "LPT1", "", "", "", ""}, 1},
      {"a port in another directory", {epson, "../OUT.PRN", "", "", "", ""}, 2},
      {"a port file with a leading dot", {epson, ".OUT", "", "", "", ""}, 2},
      {"a baud rate not in its list", {epson, "COM2", "9601", "NONE", "1", "8"}, 3},
      {"a baud rate with parity empty", {epson, "COM2", "9600", "", "1", "8"}, 4},
      {"a parity not in its list", {epson, "COM2", "9600", "MARK", "1", "8"}, 4},
      {"a baud rate without stop bits", {epson, "COM2", "9600", "EVEN", "", "8"}, 5},
      {"a baud rate without data bits", {epson, "COM2", "9600", "EVEN", "2", ""}, 6},
  };
  const std::string before = SetupInMemory();
  for (const Case& c : cases) {
    EXPECT_EQ(StorePrinterLines(c.Lines), c.Bad) << c.What;
    EXPECT_EQ(SetupInMemory(), before) << c.What;
  }
}

TEST_F(DeviceSetupTest, AParallelPortOrAFileNeedsNoSerialSettings) {
  struct Case {
    std::vector<std::string> Lines;
    int32_t Driver;
    const char* Port;
  };
  // The drivers' numbers are their places in the order they register.
  const Case cases[] = {
      {{"hewlett packard deskjet", "LPT2", "", "", "", ""}, 2, "LPT2"},
      {{"IBM Laser Printer", "OUT.PRN", "", "", "", ""}, 10, "OUT.PRN"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(StorePrinterLines(c.Lines), 0) << c.Port;
    const OutputDeviceRecord& d = FixedBlocks.Devices.Printer;
    EXPECT_EQ(d.DriverNumber, c.Driver);
    EXPECT_EQ(d.Port.str(), c.Port);
    EXPECT_EQ(d.BaudIndex + d.Parity + d.StopBits + d.DataBits, 0);
  }
}

// Each screen of menu 677 left with F10 as it was shown: the demo's
// drivers, ports and serial settings are all within their lists, so the
// setup in memory is as loaded.
TEST_F(DeviceSetupTest, AnUnchangedStoreChangesNothing) {
  for (bool (*screen)() : {PrinterDetailsSetup, PlotterDetailsSetup, ProfileLabelPrinterSetup,
                           GlassLabelPrinterSetup, ShellCommandSetup}) {
    PushF(10);
    screen();
    EXPECT_EQ(SetupInMemory(), Original);
  }
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

TEST_F(DeviceSetupTest, TheScreensShowTheDemoDevices) {
  PushNote();
  PushF(10);
  PlotterDetailsSetup();
  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::string shown = NoteRows(0);
  // Plotter 2, on COM1 at 9600 baud, no parity, one stop bit, eight bits;
  // the options are the second to fourth drawing flags: N Y N.
  EXPECT_NE(shown.find("Roland DXY-880A Plotter RD-GL Mode"), std::string::npos) << shown;
  EXPECT_NE(shown.find("COM1"), std::string::npos) << shown;
  EXPECT_NE(shown.find("9600"), std::string::npos) << shown;
  EXPECT_NE(shown.find("NONE"), std::string::npos) << shown;
}

// The last item of the port list asks for a file: with the port LPT1 the
// dialog opens empty, with OUT.PRN it shows that name. Escape in the list or
// the dialog leaves the port as it was.
TEST_F(DeviceSetupTest, ThePortPickersFileItemAndItsDialog) {
  struct Case {
    const char* What;
    const char* Port;
    int Downs;  // from the highlighted item to the file item
    bool EscapeInList;
    bool EscapeInDialog;
    const char* Typed;
    bool ShownEmpty;
    const char* Stored;
  };
  const Case cases[] = {
      {"from LPT1", "LPT1", 7, false, false, "out.prn", true, "OUT.PRN"},
      {"from a file", "OUT.PRN", 0, false, false, "", false, "OUT.PRN"},
      {"a file renamed", "OUT.PRN", 0, false, false, "\b\b\bTXT", false, "OUT.TXT"},
      {"Escape in the list", "LPT1", 7, true, false, "", true, "LPT1"},
      {"Escape in the dialog", "OUT.PRN", 0, false, true, "", false, "OUT.PRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Setups.Notes.clear();
    FixedBlocks.Devices.Printer.Port = c.Port;
    PushDown();
    PushEnter();  // the port list
    PushDown(c.Downs);
    if (c.EscapeInList) {
      PushEsc();
    } else {
      PushEnter();  // dialog 157
      PushNote();
      for (char ch : std::string(c.Typed)) ch == '\b' ? platform::PushKey(14, 8) : PushChar(ch);
      c.EscapeInDialog ? PushEsc() : PushEnter();
    }
    PushF(10);
    PrinterDetailsSetup();
    EXPECT_EQ(FixedBlocks.Devices.Printer.Port.str(), c.Stored);
    if (!c.EscapeInList) {
      ASSERT_EQ(Setups.Notes.size(), 1u);
      std::string dialog = NoteRows(0);
      EXPECT_NE(dialog.find("FILE NAME:"), std::string::npos) << dialog;
      EXPECT_EQ(dialog.find("OUT.PRN") == std::string::npos, c.ShownEmpty) << dialog;
    }
  }
}

// A file name in the dialog must be plain: the dialog stays until it is.
TEST_F(DeviceSetupTest, TheFileDialogRefusesAnEmptyNameOrAPath) {
  FixedBlocks.Devices.Printer.Port = "LPT1";
  PushDown();
  PushEnter();
  PushDown(7);
  PushEnter();
  PushEnter();  // empty: refused
  PushText("../OUT.PRN");
  PushEnter();  // a path: refused
  PushCtrlY();
  PushText("OUT.PRN");
  PushEnter();
  PushF(10);
  PrinterDetailsSetup();
  EXPECT_EQ(FixedBlocks.Devices.Printer.Port.str(), "OUT.PRN");
  EXPECT_EQ(DeviceSetup.PortPickText.str(), "OUT.PRN");
}

// COM2, 600 baud, even parity, two stop bits, eight data bits, each picked
// from its list: stored as the indexes 5, 3, 2, 2 that the serial set-up
// reads, and a print on COM2 sets its line so.
TEST_F(DeviceSetupTest, PickedSerialSettingsSetUpTheLine) {
  PushDown();
  PushEnter();
  PushDown(3);  // from LPT1 to COM2
  PushEnter();
  PushEnter();  // baud rates, at the empty item
  PushDown(5);  // 9600 4800 2400 1200 600
  PushEnter();
  PushEnter();  // parities, at the empty item
  PushDown(3);  // NONE ODD EVEN
  PushEnter();
  PushEnter();  // stop bits, at 1
  PushDown();
  PushEnter();
  PushEnter();  // data bits, at 8
  PushEnter();
  PushF(10);
  PrinterDetailsSetup();
  const OutputDeviceRecord& d = FixedBlocks.Devices.Printer;
  EXPECT_EQ(d.Port.str(), "COM2");
  EXPECT_EQ(d.BaudIndex, 5);
  EXPECT_EQ(d.Parity, 3);
  EXPECT_EQ(d.StopBits, 2);
  EXPECT_EQ(d.DataBits, 2);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
  // 600 baud 011, even parity 11, two stop bits 1, eight bits 11.
  bool valid = false;
  EXPECT_EQ(ComInitByte(d, valid), 0x7F);
  EXPECT_TRUE(valid);

  PtyPair pty;
  ASSERT_FALSE(pty.Path.empty());
  ScopedEnv com2{"TQCOM2", pty.Path.c_str()};
  StartPrinter(d, false);
  ASSERT_TRUE(Channel.OutputOn);
  termios t = pty.Settings();
  EndPrinter();
  EXPECT_EQ(cfgetospeed(&t), B600);
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
}

// A print path's set-up: the Config button of the printer-ready question
// opens the screen of the printer the report goes to; its change holds.
TEST_F(DeviceSetupTest, ThePrinterReadyQuestionOpensThePrinterOfTheReport) {
  InstallDeviceSetupHooks();
  struct Case {
    uint8_t Kind;
    OutputDeviceRecord* Device;
  };
  const Case cases[] = {{ReportWorksOrder, &FixedBlocks.Devices.Printer},
                        {ReportProfileLabels, &FixedBlocks.Misc.ProfileLabels.Device},
                        {ReportGlassLabels, &FixedBlocks.Misc.GlassLabels.Device}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    for (OutputDeviceRecord* d : {&FixedBlocks.Devices.Printer, &FixedBlocks.Misc.ProfileLabels.Device,
                                  &FixedBlocks.Misc.GlassLabels.Device})
      d->Port = "LPT1";
    PushText("c");  // box 5: Config
    PushDown();
    PushEnter();
    PushDown();  // LPT1 to LPT2
    PushEnter();
    PushF(10);
    PushEsc();  // box 5 again: Cancel
    bool changed = false;
    PrinterNotReady(c.Kind, changed);
    EXPECT_TRUE(changed);
    for (OutputDeviceRecord* d : {&FixedBlocks.Devices.Printer, &FixedBlocks.Misc.ProfileLabels.Device,
                                  &FixedBlocks.Misc.GlassLabels.Device})
      EXPECT_EQ(d->Port.str(), d == c.Device ? "LPT2" : "LPT1");
  }
}

struct ShellCommandTest : DeviceSetupTest {
  std::string Script = Dir / "fake-shell";
  std::string Runs = Dir / "runs.txt";
  std::unique_ptr<ScopedEnv> Shell;

  void SetUp() override {
    DeviceSetupTest::SetUp();
    WriteWholeFile(Script, "#!/bin/sh\n{ echo run; for a in \"$@\"; do echo \"[$a]\"; done; } >> '" + Runs + "'\n");
    chmod(Script.c_str(), 0755);
    Shell = std::make_unique<ScopedEnv>("SHELL", Script.c_str());
    InstallShellKeys();
  }
  void TearDown() override {
    Shell.reset();
    DeviceSetupTest::TearDown();
  }
};

// Level 20 may not set what the shell of level 0 to 9 runs: item 5 does
// nothing and leaves the keys typed.
TEST_F(ShellCommandTest, ALevelOfTenOrMoreCannotSetTheCommand) {
  Users.Level = 20;
  PushCtrlY();
  PushText("rm");
  PushF(10);
  ShellCommandSetup();
  EXPECT_EQ(FixedBlocks.Misc.ShellCommand.str(), "bash");
  EXPECT_TRUE(platform::KeyWaiting());
  platform::FlushKeys();
}

// "lpq -a" is kept as one word of the setup file and read back the same;
// Shift-F4 then runs the command processor with "-c" and it. A "_", which
// the file would read back as a blank, is refused.
TEST_F(ShellCommandTest, TheCommandIsStoredReadBackAndRunByShiftF4) {
  Users.Level = 0;
  int beeps = Beeps();
  PushCtrlY();
  PushText("lpq_-a");
  PushF(10);  // refused
  PushCtrlY();
  PushText("lpq -a");
  PushEnter();              // stored, and shown again
  platform::PushKey(87, 0);  // Shift-F4
  PushF(10);
  ShellCommandSetup();
  EXPECT_EQ(Beeps() - beeps, 1);
  EXPECT_EQ(ReadWholeFile(Runs), "run\n[-c]\n[lpq -a]\n");

  ASSERT_EQ(TrySaveSetupFile(), 0);
  std::vector<std::string> lines = SplitLines(ReadWholeFile(SetupPath()));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "lpq_-a"), lines.end());
  FreeSetupTables();
  LoadSetupFile();
  EXPECT_EQ(FixedBlocks.Misc.ShellCommand.str(), "lpq -a");
}

}  // namespace
}  // namespace kelvor
