// Runs the real program on a fresh installation made by the installer,
// headless, driven by event scripts, and reads back what it leaves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/multi_user.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::ReadPng;
using Png = test::PngPicture;

constexpr std::array<uint8_t, 3> White{0xFF, 0xFF, 0xFF}, Black{0, 0, 0}, Cyan{0, 0xAA, 0xAA},
                                      Green{0, 0xAA, 0};

class StartupTest : public test::InstalledProgramTest {
 protected:
  void SetUp() override {
    test::InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
  }
  std::string DataLog() { return test::ReadWholeFile(Top / "data/ERROR.LOG"); }
};

TEST_F(StartupTest, InstallerLaysOutTheDirectoriesAndSettings) {
  for (const char* dir : {"data", "setup", "pers", "temp"}) EXPECT_TRUE(std::filesystem::is_directory(Top / dir)) << dir;
  std::string env = test::ReadWholeFile(Top / "kelvor.env");
  EXPECT_NE(env.find("TQDATA=" + (Top / "data") + "\n"), std::string::npos);
  EXPECT_NE(env.find("TQPERS=" + (Top / "pers") + "\n"), std::string::npos);
  // The counters come with the demo jobs.
  EXPECT_EQ(test::ReadWholeFile(Top / "data/KVRQUOTE.NUM"), test::ReadWholeFile(test::BuiltProgram("demo/KVRQUOTE.NUM")));
  // Running it again keeps what is there.
  test::WriteWholeFile(Top / "data/KVRQUOTE.NUM", std::string("\x63\0\0\0", 4));
  ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
  EXPECT_EQ(test::ReadWholeFile(Top / "data/KVRQUOTE.NUM"), std::string("\x63\0\0\0", 4));
}

// Logs in as the demo user of the installation.
const std::string LoginKeys = "type \"DEMO\"\nkey Enter\ntype \"DEMO\"\nkey Enter\n";
// Leaves through the last entry of the main menu.
const std::string LeaveKeys = "key End\nkey Enter\n";

TEST_F(StartupTest, ScriptedRunDrawsTheFrameAndLeavesItsPicture) {
  MakeEventFile("LEAVE", "wait 0.5\n" + LoginKeys + LeaveKeys);
  test::ProgramRun run = Run({"/P", "LEAVE"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(DataLog(), "");
  EXPECT_NE(run.Output.find("KELVOR ENDED"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));
  EXPECT_FALSE(std::filesystem::exists(Top / "pers/RUNNING"));
  EXPECT_FALSE(std::filesystem::exists(Top / "ERROR.LOG"));
  // The resource file was copied from the program directory into TQCSC.
  EXPECT_TRUE(std::filesystem::exists(Top / "KELVOR.CSC"));

  Png shot = ReadPng(Top / "shot.png");
  ASSERT_EQ(shot.Width, 640);
  ASSERT_EQ(shot.Height, 350);
  EXPECT_EQ(shot.At(200, 2), White);   // the title bar, in colour pair 5
  EXPECT_EQ(shot.At(30, 300), White);  // the work panel, in colour pair 2
  // The background pattern around the panel: a fine checker.
  EXPECT_NE(shot.At(4, 200), shot.At(5, 200));
  for (int x : {4, 5}) EXPECT_TRUE(shot.At(x, 200) == Black || shot.At(x, 200) == Cyan);
  // The menu's title on the title bar, the credits on the bottom bar.
  int inkOnTitle = 0, inkOnBottom = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 250; x < 390; ++x) inkOnTitle += shot.At(x, y) == Black;
  for (int y = 326; y < 350; ++y)
    for (int x = 0; x < 640; ++x) inkOnBottom += shot.At(x, y) == Black;
  EXPECT_GT(inkOnTitle, 50);
  EXPECT_GT(inkOnBottom, 100);
  // The credits in the title font, 10 pixels a column on the bottom bar's 63:
  // one from column 2, one ending a column before the end.
  int firstInk = 640, lastInk = -1;
  for (int y = 326; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (shot.At(x, y) == Black) firstInk = std::min(firstInk, x), lastInk = std::max(lastInk, x);
  EXPECT_GE(firstInk, 10);
  EXPECT_LT(firstInk, 20);
  EXPECT_GE(lastInk, 610);
  EXPECT_LT(lastInk, 620);
}

TEST_F(StartupTest, MainMenuRunsItsEntriesAndNestedMenus) {
  // The fifth entry opens the jobs menu; its first entry is not built yet and
  // says so; Esc closes the box, Esc leaves the jobs menu, Esc in the main
  // menu does nothing, and the run ends with its input on the main menu.
  MakeEventFile("MENUS", "wait 0.3\n" + LoginKeys + "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_EQ(Run({"/P", "MENUS"}).Status, 3);
  Png shot = ReadPng(Top / "shot.png");
  ASSERT_EQ(shot.Width, 640);
  // The main menu is up, its fifth row highlighted: a bar of ink across the
  // list with the entry's text in the paper colour.
  int highlightedRows = 0;
  for (int y = 100; y < 260; ++y) {
    int ink = 0;
    for (int x = 200; x < 440; ++x) ink += shot.At(x, y) == Black;
    highlightedRows += ink > 180;
  }
  EXPECT_GE(highlightedRows, 6);
  EXPECT_EQ(DataLog(), "");
}

// A box's text keeps a clear column on each side: from the inner edge of
// the box's thick border to the first and from the last ink of the text
// rows (down to the button's frame), in the box's paper colour.
TEST_F(StartupTest, AMessageBoxKeepsAClearColumnEachSideOfItsText) {
  const std::string toJobs = "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  // The second entry, the batch screen: F8 asks for a batch to delete, and
  // one that does not exist is refused in a message box.
  MakeEventFile("BOX", LoginKeys + toJobs + "key Down\nkey Enter\nkey F8\ntype \"999\"\nkey Enter\n");
  ASSERT_EQ(Run({"/P", "BOX"}).Status, 3);
  Png shot = ReadPng(Top / "shot.png");
  ASSERT_EQ(shot.Width, 640);
  auto black = [&](int x, int y) { return shot.At(x, y) == Black; };
  auto paper = [&](int x, int y) { return shot.At(x, y) == Green; };
  int textLeft = 640, textRight = -1, innerLeft = 0, innerRight = 0, textRows = 0;
  for (int y = 30; y < 320; ++y) {
    // The thick border: three pixels of ink with paper on both sides.
    int left = -1, right = -1;
    for (int x = 1; x + 4 < 640; ++x) {
      bool thick = paper(x - 1, y) && black(x, y) && black(x + 1, y) && black(x + 2, y) && paper(x + 3, y);
      if (thick && left < 0) left = x + 3;
      if (thick) right = x - 1;
    }
    if (left < 0 || right <= left) continue;
    int run = 0, longest = 0, first = 640, last = -1;
    for (int x = left; x <= right; ++x) {
      run = black(x, y) ? run + 1 : 0;
      longest = std::max(longest, run);
      if (black(x, y)) first = std::min(first, x), last = std::max(last, x);
    }
    if (longest > 40) break;  // the button's frame: the text is above it
    if (last < 0) continue;
    ++textRows;
    innerLeft = left, innerRight = right;
    textLeft = std::min(textLeft, first), textRight = std::max(textRight, last);
  }
  ASSERT_GT(textRows, 4);
  // A column is 8 pixels; the glyphs keep up to three clear on their right.
  EXPECT_GE(textLeft - innerLeft, 8);
  EXPECT_GE(innerRight - textRight, 8);
  EXPECT_LE(std::abs((textLeft - innerLeft) - (innerRight - textRight)), 6)
      << textLeft - innerLeft << " left, " << innerRight - textRight << " right";
}

// Shift-F10 over the main menu: the memory-status box hides the menu
// wholly, so that no strip of the menu's frame shows outside the box.
TEST_F(StartupTest, TheMemoryBoxOverTheMainMenuHidesItWholly) {
  MakeEventFile("MEMORY", LoginKeys + "key Shift-F10\n");
  ASSERT_EQ(Run({"/P", "MEMORY"}).Status, 3);
  Png shot = ReadPng(Top / "shot.png");
  ASSERT_EQ(shot.Width, 640);
  // The box's paper (colour pair 3, cyan) across the middle of the screen.
  int top = 30, bottom = 318;
  while (top < 318 && shot.At(320, top) != Cyan) ++top;
  while (bottom > 30 && shot.At(320, bottom) != Cyan) --bottom;
  ASSERT_LT(top, bottom);
  // Every column of the work panel is paper above and below the box: no
  // ink of the menu's frame there (the box's own frame reaches 3 pixels
  // above its paper and 1 below).
  int menuInk = 0;
  for (int x = 30; x < 600; ++x) {
    for (int y = 30; y < top - 3; ++y) menuInk += shot.At(x, y) == Black;
    for (int y = bottom + 2; y < 310; ++y) menuInk += shot.At(x, y) == Black;
  }
  EXPECT_EQ(menuInk, 0);
  EXPECT_EQ(DataLog(), "");
}

TEST_F(StartupTest, HeadlessRunWithNothingToReadEndsWithStatus3) {
  test::ProgramRun run = Run({});
  EXPECT_EQ(run.Status, 3);
  EXPECT_TRUE(std::filesystem::exists(Top / "shot.png"));
  EXPECT_EQ(DataLog(), "");
}

TEST_F(StartupTest, BadCommandLinesAreFatalAndLogged) {
  struct Case {
    std::vector<std::string> args;
    std::string msg1, msg2, code;
  } cases[] = {
      {{"/P"}, "Incorrect No of Parameters", "", ""},
      {{"/P", "A", "B"}, "Incorrect No of Parameters", "", ""},
      {{"DEMO", "NAME"}, "No /r or /p Switch", "", ""},
      {{"/p", "missing"}, "Error with PlayBack File", "MISSING", "2"},
      {{"/R", "../OTHER"}, "Invalid event file name", "../OTHER", ""},
      {{".HIDDEN", "/r"}, "Invalid event file name", ".HIDDEN", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Top / "data/ERROR.LOG");
    test::ProgramRun run = Run(c.args);
    EXPECT_EQ(run.Status, 1) << c.msg1;
    EXPECT_EQ(DataLog(), "\r\nDATE : 27:12:26  TIME : 10:30\r\n" + c.msg1 + "\r\n" + c.msg2 + "\r\n" + c.code +
                             "\r\n0000:0000\r\n" + std::string(53, '-') + "\r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(Top / "OTHER.RP"));
}

TEST_F(StartupTest, RecordedSessionPlaysBack) {
  // Recording: nothing is typed, so the headless run ends with status 3,
  // leaving a private event file.
  EXPECT_EQ(Run({"session", "/r"}).Status, 3);
  struct stat st {};
  ASSERT_EQ(stat((Top / "pers/SESSION.RP").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // what was typed stays private

  // Keys the main menu does not take, and Esc, leave it up; its leave entry
  // ends the run, in either order of the arguments and whatever the case of
  // the name.
  MakeEventFile("SESSION", LoginKeys + "key F3\ntype \"x\"\nkey Esc\nclick 40,5\n" + LeaveKeys);
  EXPECT_EQ(Run({"Session", "/p"}).Status, 0);
  MakeEventFile("SESSION", LoginKeys + "key F3\ntype \"x\"\nkey Esc\n");
  EXPECT_EQ(Run({"/P", "session"}).Status, 3);
  EXPECT_EQ(DataLog(), "");
}

TEST_F(StartupTest, MultiUserInstallationClaimsAStation) {
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  MakeEventFile("LEAVE", LoginKeys + LeaveKeys);
  EXPECT_EQ(Run({"/P", "LEAVE"}).Status, 0);
}

TEST_F(StartupTest, TheSetupLoadsAndADamagedSetupIsFatal) {
  MakeEventFile("LEAVE", LoginKeys + LeaveKeys);
  EXPECT_EQ(Run({"/P", "LEAVE"}).Status, 0);
  EXPECT_EQ(DataLog(), "");

  // A setup file cut short: the end check finds no SYNC line.
  std::string setup = test::ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  test::WriteWholeFile(Top / "setup/KVRUTILS.DFT", setup.substr(0, setup.size() / 2));
  EXPECT_EQ(Run({"/P", "LEAVE"}).Status, 1);
  EXPECT_NE(DataLog().find("FILE KVRUTILS.DFT IS BAD !"), std::string::npos);

  // No setup file in the setup directory nor below it.
  std::filesystem::remove(Top / "setup/KVRUTILS.DFT");
  std::filesystem::remove(Top / "data/ERROR.LOG");
  EXPECT_EQ(Run({"/P", "LEAVE"}).Status, 1);
  EXPECT_NE(DataLog().find("No KVRUTILS.DFT files found"), std::string::npos);
}

TEST_F(StartupTest, ARunThatDidNotEndIsReportedOnce) {
  // A run killed at the main menu leaves RUNNING behind.
  MakeEventFile("CRASH", LoginKeys);
  EXPECT_EQ(Run({"/P", "CRASH"}).Status, 3);
  test::WriteWholeFile(Top / "pers/RUNNING", "DORVANE\r\n");
  // The next run asks for a comment of three words and logs it.
  MakeEventFile("NEXT", LoginKeys + "type \"power cut here\"\nkey Enter\nkey F1\n" + LeaveKeys);
  EXPECT_EQ(Run({"/P", "NEXT"}).Status, 0);
  std::string log = test::ReadWholeFile(Top / "ERROR.LOG");
  EXPECT_NE(log.find("ABNORMAL TERMINATION"), std::string::npos) << log;
  EXPECT_EQ(log.find("ABNORMAL TERMINATION"), log.rfind("ABNORMAL TERMINATION"));
  EXPECT_EQ(DataLog(), "");
  EXPECT_FALSE(std::filesystem::exists(Top / "pers/RUNNING"));
}

TEST_F(StartupTest, ChangeOfUserShowsThePictureAndLogsInAgain) {
  const std::string toEntry7 = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  // The title bar's ink tells the main menu ("MAIN MENU") from the login
  // ("PASSWORD ENTRY") on the last screen.
  auto titleInk = [this] {
    Png shot = ReadPng(Top / "shot.png");
    int ink = 0;
    for (int y = 0; y < 15; ++y)
      for (int x = 100; x < 540; ++x) ink += shot.At(x, y) == Black;
    return ink;
  };
  MakeEventFile("LEAVE", LoginKeys + LeaveKeys);
  ASSERT_EQ(Run({"/P", "LEAVE"}).Status, 0);
  int mainMenuInk = titleInk();
  // The setup file is where it is configured: no list, a new login, and the
  // main menu again.
  MakeEventFile("CHANGE", LoginKeys + toEntry7 + "key Enter\n" +
                              "type \"OFFICE\"\nkey Enter\ntype \"OFFICE\"\nkey Enter\n" + LeaveKeys);
  EXPECT_EQ(Run({"/P", "CHANGE"}).Status, 0);
  EXPECT_EQ(titleInk(), mainMenuInk);
  // Three wrong passwords at the new login end the program through its
  // normal end (the working settings written), as a failed run.
  std::string wrong = "type \"OFFICE\"\nkey Enter\ntype \"NONE\"\nkey Enter\n";
  MakeEventFile("CHANGE", LoginKeys + toEntry7 + "key Enter\n" + wrong + wrong + wrong);
  std::filesystem::remove(Top / "pers/KVRVARS.DFT");
  test::ProgramRun run = Run({"/P", "CHANGE"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("KELVOR ENDED"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));
  EXPECT_FALSE(std::filesystem::exists(Top / "pers/RUNNING"));
  EXPECT_NE(titleInk(), mainMenuInk);
  EXPECT_EQ(DataLog(), "");
}

// The first login: three wrong passwords end the run as a failure, so that
// a scripted run that could not log in does not pass; two wrong ones and the
// right one log in; Esc at the login is the operator's choice to leave.
TEST_F(StartupTest, AFailedLoginEndsTheRunWithStatus1) {
  const std::string wrong = "type \"DEMO\"\nkey Enter\ntype \"WRONG\"\nkey Enter\n";
  struct Case {
    const char* Name;
    std::string Keys;
    int Status;
    bool ReachedMenu;
  } cases[] = {
      {"three wrong passwords", wrong + wrong + wrong, 1, false},
      {"two wrong, then the right one", wrong + wrong + LoginKeys + LeaveKeys, 0, true},
      {"Esc", "key Esc\n", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(Top / "pers/KVRVARS.DFT");
    MakeEventFile("LOGIN", c.Keys);
    test::ProgramRun run = Run({"/P", "LOGIN"});
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_NE(run.Output.find("KELVOR ENDED"), std::string::npos);
    EXPECT_EQ(std::filesystem::exists(Top / "pers/KVRVARS.DFT"), c.ReachedMenu);
    EXPECT_EQ(DataLog(), "");
  }
}

TEST_F(StartupTest, TooLittleDiskSpaceEndsAfterItsMessage) {
  MakeEventFile("DISK", LoginKeys + "key Enter\n");
  Settings.push_back("TQFREEDISK=220000");
  EXPECT_EQ(Run({"/P", "DISK"}).Status, 0);
  EXPECT_FALSE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));  // never reached the main menu
  Settings.back() = "TQFREEDISK=220001";
  MakeEventFile("DISK", LoginKeys + LeaveKeys);
  EXPECT_EQ(Run({"/P", "DISK"}).Status, 0);
  EXPECT_TRUE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));
}

// Two setup files below the setup directory and none in it: the list is
// offered at start-up; a damaged file picked through the change of setup
// file is a fatal error inside a menu operation.
TEST_F(StartupTest, AFatalErrorInsideAMenuOperationIsShownAndLoggedTwice) {
  std::string setup = test::ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  std::filesystem::remove(Top / "setup/KVRUTILS.DFT");
  for (const char* dir : {"setup/good", "setup/damaged"}) std::filesystem::create_directories(Top / dir);
  test::WriteWholeFile(Top / "setup/good/KVRUTILS.DFT", setup);
  test::WriteWholeFile(Top / "setup/damaged/KVRUTILS.DFT", setup.substr(0, setup.size() / 2));
  // The list is sorted by its lines, which end with each file's date.
  auto dated = [](const std::string& path, int day) {
    struct tm t {};
    t.tm_year = 120;
    t.tm_mday = day;
    t.tm_hour = 12;
    struct timespec times[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  dated(Top / "setup/good/KVRUTILS.DFT", 1);
  dated(Top / "setup/damaged/KVRUTILS.DFT", 2);

  const std::string toEntry7 = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  // A fatal error stops the playback, so that the operator answers its
  // dialog at the keyboard: headless nobody does, and the second entry goes
  // without a comment (the comment rules are tested with the dialog itself).
  MakeEventFile("FATAL", LoginKeys + "key Enter\n" + toEntry7 + "key Enter\nkey Down\nkey Enter\n");
  test::ProgramRun run = Run({"/P", "FATAL"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(DataLog().find("FILE KVRUTILS.DFT IS BAD !"), std::string::npos);
  std::string second = test::ReadWholeFile(Top / "ERROR.LOG");
  EXPECT_EQ(second.find("Ver 1.99ja September 1993\r\nDATE : 27:12:26  TIME : 10:30\r\nFILE KVRUTILS.DFT IS BAD !"), 0u)
      << second;
  // The error was shown in its dialog (colour pair 1: green) over the menu.
  Png shot = ReadPng(Top / "shot.png");
  ASSERT_EQ(shot.Width, 640);
  EXPECT_EQ(shot.At(320, 120), (std::array<uint8_t, 3>{0, 0xAA, 0}));
  // The end message and the clean-up ran once.
  EXPECT_NE(run.Output.find("KELVOR ENDED"), std::string::npos);
  EXPECT_EQ(run.Output.find("KELVOR ENDED"), run.Output.rfind("KELVOR ENDED"));
  EXPECT_FALSE(std::filesystem::exists(Top / "pers/RUNNING"));
}

// Two setup files below the setup directory, where the installation's users
// file lies: the one picked at start-up and then the other through the
// change of setup file both run with those users.
TEST_F(StartupTest, ASetupPickedThroughTheMainMenuKeepsTheInstallationsUsers) {
  std::string setup = test::ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  std::filesystem::remove(Top / "setup/KVRUTILS.DFT");
  for (const char* dir : {"setup/east", "setup/west"}) {
    std::filesystem::create_directories(Top / dir);
    test::WriteWholeFile(Top / (std::string(dir) + "/KVRUTILS.DFT"), setup);
  }
  const std::string toEntry7 = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  // Login, the first file of the list; entry 7, the picture, the second
  // file; the new login as OFFICE; leave.
  MakeEventFile("SWITCH", LoginKeys + "key Enter\n" + toEntry7 + "key Enter\nkey Down\nkey Enter\n" +
                              "type \"OFFICE\"\nkey Enter\ntype \"OFFICE\"\nkey Enter\n" + LeaveKeys);
  test::ProgramRun run = Run({"/P", "SWITCH"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_FALSE(std::filesystem::exists(Top / "setup/east/KVRPASS.DFT"));
  EXPECT_FALSE(std::filesystem::exists(Top / "setup/west/KVRPASS.DFT"));
  EXPECT_TRUE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));
}

// A title picture written by an outside TIFF writer: the change of user shows
// SECOND.TIF and waits for a key, where the scripted run ends.
TEST_F(StartupTest, AnOutsideWritersPictureIsDrawnCentred) {
  if (std::system("convert -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  auto makePicture = [this](int width) {
    std::string command = "convert -size " + std::to_string(width) +
                          "x100 xc:white -fill black -draw 'rectangle 20,20 179,79' pbm:- | convert - -compress none '" +
                          (Top / "setup/SECOND.TIF") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  const std::string toEntry7 = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  MakeEventFile("PICTURE", LoginKeys + toEntry7);

  makePicture(200);
  ASSERT_EQ(Run({"/P", "PICTURE"}).Status, 3);
  Png shot = ReadPng(Top / "shot.png");
  ASSERT_EQ(shot.Width, 640);
  // The ink of the picture (its set bits: the writer's white, as the file
  // says min-is-black) fills a box of 200 x 100 near the middle of the screen.
  int left = 640, right = -1, top = 350, bottom = -1;
  for (int y = 30; y < 300; ++y)
    for (int x = 20; x < 620; ++x)
      if (shot.At(x, y) == Black) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(right - left + 1, 200);
  EXPECT_EQ(bottom - top + 1, 100);
  EXPECT_NEAR((left + right) / 2, 320, 15);
  EXPECT_NEAR((top + bottom) / 2, 187, 15);
  // The writer's black rectangle is drawn in the paper colour.
  EXPECT_EQ(shot.At(left + 100, top + 50), White);

  // A picture as wide as the screen is not drawn.
  makePicture(640);
  ASSERT_EQ(Run({"/P", "PICTURE"}).Status, 3);
  shot = ReadPng(Top / "shot.png");
  int ink = 0;
  for (int y = 30; y < 300; ++y)
    for (int x = 20; x < 620; ++x) ink += shot.At(x, y) == Black;
  EXPECT_EQ(ink, 0);
}

// Another station holds the setup area (shared resource 1) for a while:
// this one waits behind its message box and goes on when it is released, or
// ends on Esc.
TEST_F(StartupTest, TheStartWaitsWhileAnotherStationHoldsTheSetupArea) {
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  auto holdSetupArea = [this](int milliseconds) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(Top.Path.c_str()) != 0) _exit(1);
      OpenMultiUserFile();
      ClaimStation();
      bool failed = true;
      TryLockResource(ResourceSetupArea, failed);
      char c = failed ? 'n' : 'y';
      if (write(ready[1], &c, 1) != 1) _exit(1);
      usleep(milliseconds * 1000);
      UnlockResource(ResourceSetupArea);
      _exit(0);
    }
    char c = 0;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    close(ready[0]);
    close(ready[1]);
    return pid;
  };
  auto elapsed = [](const timespec& a) {
    timespec b{};
    clock_gettime(CLOCK_MONOTONIC, &b);
    return (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
  };

  // Live waiting, with the keys only after the release: the recorded
  // session starts later than the holder lets go.
  MakeEventFile("WAIT", "wait 1.5\n" + LoginKeys + LeaveKeys);
  pid_t holder = holdSetupArea(1000);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  EXPECT_EQ(Run({"/P", "WAIT"}).Status, 0);
  EXPECT_GE(elapsed(start), 0.9);  // it did wait for the holder
  EXPECT_TRUE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));
  waitpid(holder, nullptr, 0);

  // Esc behind the message box ends the program before the login.
  std::filesystem::remove(Top / "pers/KVRVARS.DFT");
  MakeEventFile("WAIT", "key Esc\n");
  holder = holdSetupArea(3000);
  EXPECT_EQ(Run({"/P", "WAIT"}).Status, 0);
  EXPECT_FALSE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));
  kill(holder, SIGTERM);
  waitpid(holder, nullptr, 0);
}

// Memory short at every stage of a scripted login: each run ends by itself
// (the main menu left, a fatal error, or the input used up), never by a
// signal, and no error log gets more than two entries (the error, and one
// that its own display might meet). Four installations run side by side.
TEST_F(StartupTest, ShortOfMemoryEveryRunEndsByItselfAndLogsLittle) {
  constexpr int Workers = 4;
  std::vector<int> budgets;
  for (int bytes = 50000; bytes <= 400000; bytes += 10000) budgets.push_back(bytes);
  struct Outcome {
    int Status = -1;
    int DataEntries = 0;
    int CurrentEntries = 0;
  };
  std::vector<Outcome> outcomes(budgets.size());
  std::vector<std::unique_ptr<test::TempDir>> installations;
  for (int w = 0; w < Workers; ++w) {
    installations.push_back(std::make_unique<test::TempDir>());
    const test::TempDir& top = *installations.back();
    ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {top.Path.string()}, "/", {}).Status, 0);
    test::WriteWholeFile(top / "script.txt", LoginKeys + LeaveKeys);
    ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/event-script"),
                               {"compile", top / "script.txt", top / "pers/LOGIN.RP"}, "/", {})
                  .Status,
              0);
  }
  auto entries = [](const std::string& log) {
    int n = 0;
    for (std::size_t at = log.find("DATE : "); at != std::string::npos; at = log.find("DATE : ", at + 1)) ++n;
    return n;
  };
  std::vector<std::thread> threads;
  for (int w = 0; w < Workers; ++w) {
    threads.emplace_back([&, w] {
      const test::TempDir& top = *installations[w];
      std::vector<std::string> settings = test::ReadEnvFile(top / "kelvor.env");
      settings.push_back("TQDISPLAY=headless");
      settings.push_back("TQHEAP=0");
      for (std::size_t i = w; i < budgets.size(); i += Workers) {
        for (const char* file : {"data/ERROR.LOG", "ERROR.LOG", "pers/RUNNING"}) std::filesystem::remove(top / file);
        settings.back() = "TQHEAP=" + std::to_string(budgets[i]);
        outcomes[i].Status =
            test::RunProgram(test::BuiltProgram("kelvor"), {"/P", "LOGIN"}, top.Path.string(), settings).Status;
        outcomes[i].DataEntries = entries(test::ReadWholeFile(top / "data/ERROR.LOG"));
        outcomes[i].CurrentEntries = entries(test::ReadWholeFile(top / "ERROR.LOG"));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<int> statuses;
  for (std::size_t i = 0; i < budgets.size(); ++i) {
    SCOPED_TRACE("TQHEAP=" + std::to_string(budgets[i]));
    EXPECT_TRUE(outcomes[i].Status == 0 || outcomes[i].Status == 1 || outcomes[i].Status == 3) << outcomes[i].Status;
    EXPECT_LE(outcomes[i].DataEntries, 2);
    EXPECT_LE(outcomes[i].CurrentEntries, 2);
    statuses.insert(outcomes[i].Status);
  }
  // The sweep reaches both ends: runs that die of the shortage, and runs
  // that get through to the main menu and leave it.
  EXPECT_TRUE(statuses.count(1));
  EXPECT_TRUE(statuses.count(0));
}

// No X or Wayland display and no headless setting: SDL would fall back to a
// video driver that shows nothing, and the login would wait unseen for ever.
// The program says what to set and ends as a failed start.
TEST_F(StartupTest, WithoutADisplayTheRunEndsSayingWhatToSet) {
  test::ProgramRun run = test::RunProgram(
      "/bin/sh", {"-c", "env -u DISPLAY -u WAYLAND_DISPLAY -u TQDISPLAY '" + test::BuiltProgram("kelvor") + "' 2>&1"},
      Top.Path.string(), Settings);
  EXPECT_EQ(run.Status, 1) << run.Output;
  EXPECT_NE(run.Output.find("no graphical display"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("Set DISPLAY"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("TQDISPLAY=headless for a scripted run"), std::string::npos) << run.Output;
  EXPECT_EQ(DataLog(), "");

  // Standard error holds the program's own two lines and nothing of the
  // libraries that looked for a display (the Wayland client's complaint of
  // a missing XDG_RUNTIME_DIR among them).
  run = test::RunProgram("/bin/sh",
                         {"-c", "env -u DISPLAY -u WAYLAND_DISPLAY -u TQDISPLAY -u XDG_RUNTIME_DIR '" +
                                    test::BuiltProgram("kelvor") + "' 2>&1 >/dev/null"},
                         Top.Path.string(), Settings);
  EXPECT_EQ(run.Status, 1);
  std::istringstream said(run.Output);
  std::vector<std::string> lines;
  for (std::string line; std::getline(said, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << run.Output;
  EXPECT_EQ(lines[0].find("KELVOR: no graphical display"), 0u) << run.Output;
  EXPECT_EQ(lines[1].find("Set DISPLAY"), 0u) << run.Output;
}

TEST_F(StartupTest, MissingResourceFileEndsBeforeGraphics) {
  std::filesystem::remove(Top / "KELVOR.CSC");
  Settings.push_back("TQCSC=" + (Top / "nowhere"));
  test::ProgramRun run = Run({});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("Error Opening Resource file "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Top / "shot.png"));
}

// On a desktop a played-back session keeps the pace it was recorded at: the
// login waits for its keys' time, two seconds in.
TEST_F(StartupTest, OnADesktopAPlaybackKeepsItsRecordedPace) {
  if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
  MakeEventFile("PACE", "wait 2\n" + LoginKeys + LeaveKeys);
  std::vector<std::string> settings = Settings;
  std::erase(settings, std::string("TQDISPLAY=headless"));
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  test::ProgramRun run = test::RunProgram(test::BuiltProgram("kelvor"), {"/P", "PACE"}, Top.Path.string(), settings);
  clock_gettime(CLOCK_MONOTONIC, &end);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_GE((end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9, 2.0);
  EXPECT_TRUE(std::filesystem::exists(Top / "pers/KVRVARS.DFT"));  // it did log in and leave
}

// On a desktop (CI runs the tests under Xvfb) the program opens its window
// and, waiting for the operator, leaves the processor idle.
TEST_F(StartupTest, OnADesktopTheWindowOpensAndTheWaitIsIdle) {
  if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
  std::vector<std::string> settings = test::ReadEnvFile(Top / "kelvor.env");
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(Top.Path.c_str()) != 0) _exit(126);
    for (const std::string& s : settings) putenv(strdup(s.c_str()));
    execl(test::BuiltProgram("kelvor").c_str(), "kelvor", static_cast<char*>(nullptr));
    _exit(127);
  }
  sleep(1);  // start-up
  auto cpuSeconds = [pid] {
    std::istringstream stat(test::ReadWholeFile("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
      if (i >= 14) ticks += std::stod(field);  // utime and stime
    return ticks / sysconf(_SC_CLK_TCK);
  };
  double before = cpuSeconds();
  std::string windows;
  if (FILE* p = popen("xwininfo -root -tree 2>/dev/null", "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) windows.append(buffer, n);
    pclose(p);
  }
  sleep(2);
  double waiting = cpuSeconds() - before;
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended by itself";
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  // Two seconds of waiting for the operator: well under 5 % of a core.
  EXPECT_LT(waiting, 0.1);
  if (!windows.empty()) {
    EXPECT_NE(windows.find("\"KELVOR\""), std::string::npos) << windows;
  }
}

}  // namespace
}  // namespace kelvor
