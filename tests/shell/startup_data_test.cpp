#include "shell/session_vars.h"
#include "shell/startup_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "drivers/output_jobs.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "jobs/job_store_check.h"
#include "jobs/order_files.h"
#include "platform/input.h"
#include "platform/memory_budget.h"
#include "setupdata/text_lists.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t ScanEsc = 1, ScanEnter = 28, ScanDown = 80;

// The operator: queued keys, given when the program waits with nothing to
// read; when they run out the run ends, as a headless run does.
std::deque<std::pair<uint8_t, uint8_t>> Keys;
int KeyWaits = 0;
void TakeKeys() {
  ++KeyWaits;
  if (Keys.empty()) throw ProgramEnd{ExitStatusInputExhausted};
  for (; !Keys.empty(); Keys.pop_front()) platform::PushKey(Keys.front().first, Keys.front().second);
}
void PressKey(uint8_t scan) { Keys.push_back({scan, scan == ScanEsc ? 27 : scan == ScanEnter ? 13 : 0}); }

// The process's current directory, put back afterwards.
struct ScopedCurrentDirectory {
  fs::path Old = fs::current_path();
  explicit ScopedCurrentDirectory(const fs::path& dir) { fs::current_path(dir); }
  ~ScopedCurrentDirectory() { fs::current_path(Old); }
};

// A fresh data directory and current directory in one temporary directory,
// with every data file the start-up checks.
struct StartupDataTest : ::testing::Test {
  test::TempDir Top;
  ScopedCurrentDirectory Cwd{Top.Path};

  void SetUp() override {
    test::StartBaseUnits();
    RecordFilesInit();
    TextListsInit();
    InitStartupData();
    fs::create_directory(Top.Path / "data");
    Env.DataDirectory = Top.Dir() + "data/";
    Env.PersonalDirectory = Top.Dir();
    for (const DataFileEntry& entry : DataFileList)
      test::WriteWholeFile(DataFilePath(entry), entry.Name == std::string("KELVOR.FIN") ? std::string(2, '\0') : "");
  }
  void TearDown() override {
    FreeFinialDesigns();
    CloseResourceFile();
  }
  std::string DataLog() { return test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG"); }
};

TEST_F(StartupDataTest, TheListHoldsTheDataFilesInTheirPlaces) {
  ASSERT_EQ(DataFileList.size(), 23u);
  EXPECT_EQ(DataFilePath(DataFileList[0]), Top.Dir() + "data/KVR2D.NDX");
  EXPECT_EQ(DataFilePath(DataFileList[18]), Top.Dir() + "data/KVRBATCH.NUM");
  // Files 20-23 are taken from the current directory.
  EXPECT_EQ(DataFilePath(DataFileList[19]), "KELVOR.SHP");
  EXPECT_EQ(DataFilePath(DataFileList[22]), "KELVOR.FIN");
  for (const DataFileEntry& entry : DataFileList)
    EXPECT_NE(std::string(entry.Name), "KVROP.LNK") << "checked only by the job store";
}

TEST_F(StartupDataTest, EveryMissingDataFileIsFatalWithItsName) {
  EXPECT_NO_THROW(CheckDataFiles());
  EXPECT_EQ(DataLog(), "");
  for (const DataFileEntry& entry : DataFileList) {
    SCOPED_TRACE(entry.Name);
    std::string path = DataFilePath(entry);
    std::string bytes = test::ReadWholeFile(path);
    fs::remove(path);
    fs::remove(Env.DataDirectory + "ERROR.LOG");
    EXPECT_THROW(CheckDataFiles(), FatalExit);
    EXPECT_NE(DataLog().find("\r\nError opening \r\n" + path + "\r\n2\r\n"), std::string::npos) << DataLog();
    test::WriteWholeFile(path, bytes);
  }
  // A file that is there but may not be read is refused as well.
  std::string path = DataFilePath(DataFileList[4]);
  chmod(path.c_str(), 0);
  if (geteuid() != 0) {
    fs::remove(Env.DataDirectory + "ERROR.LOG");
    EXPECT_THROW(CheckDataFiles(), FatalExit);
    EXPECT_NE(DataLog().find("\r\nError opening \r\n" + path + "\r\n5\r\n"), std::string::npos) << DataLog();
  }
}

TEST_F(StartupDataTest, TheDiskMustHaveMoreThanTheReserveFree) {
  struct Case {
    int64_t Free;
    bool Passes;
  } cases[] = {{0, false}, {219999, false}, {220000, false}, {220001, true}, {int64_t(1) << 40, true}};
  for (const Case& c : cases) {
    StartupData.FreeSpaceForTest = c.Free;
    EXPECT_EQ(DataDiskFree(), c.Passes) << c.Free;
  }
  // The figure of scripted runs comes from the environment.
  {
    test::ScopedEnv hook("TQFREEDISK", "220000");
    InitStartupData();
    EXPECT_EQ(StartupData.FreeSpaceForTest, 220000);
    EXPECT_FALSE(DataDiskFree());
  }
  InitStartupData();
  EXPECT_EQ(StartupData.FreeSpaceForTest, -1);
  // Without the hook the data directory's file system answers; a data
  // directory that is not there has no free space to tell.
  EXPECT_EQ(DataDiskFree(), platform::FreeDiskSpace(Env.DataDirectory) > 220000);
  Env.DataDirectory = Top.Dir() + "nowhere/";
  EXPECT_FALSE(DataDiskFree());
}

std::vector<FinialDesign> TwoDesigns() {
  return {
      {7, {{1, {{-60, 0, 0}, {60, 0, 1}, {0, 800, 1}}}, {2, {{0, 0, 0}, {-32768, 32767, 255}}}}},
      {9, {}},
  };
}

TEST_F(StartupDataTest, FinialDesignsReadBackWithTheirNamesViewsAndPoints) {
  std::vector<uint8_t> bytes = FinialFileBytes({"BALL FINIAL", std::string(300, 'X')}, TwoDesigns());
  // Count, then per design name 256 + word + view count, per view word and
  // count, 5 bytes a point.
  EXPECT_EQ(bytes.size(), 2u + 2 * 260 + (4 + 3 * 5) + (4 + 2 * 5));
  EXPECT_EQ(bytes[2], 11);  // the name's length byte
  test::WriteWholeFile("KELVOR.FIN", std::string(bytes.begin(), bytes.end()));
  int64_t usedBefore = platform::HeapTaken();
  ReadFinialDesigns();

  const std::vector<FinialDesign>& table = StartupData.FinialDesignTable;
  ASSERT_EQ(table.size(), 2u);
  ASSERT_EQ(CountListNodes(StartupData.FinialDesignNames), 2);
  EXPECT_EQ(PickItemText(StartupData.FinialDesignNames, 1, ""), "BALL FINIAL");
  EXPECT_EQ(PickItemText(StartupData.FinialDesignNames, 2, ""), std::string(255, 'X'));
  EXPECT_EQ(table[0].Word, 7);
  ASSERT_EQ(table[0].Views.size(), 2u);
  EXPECT_EQ(table[0].Views[1].Word, 2);
  ASSERT_EQ(table[0].Views[0].Points.size(), 3u);
  EXPECT_EQ(table[0].Views[0].Points[0].X, -60);
  EXPECT_EQ(table[0].Views[0].Points[2].Y, 800);
  EXPECT_EQ(table[0].Views[0].Points[1].Flag, 1);
  EXPECT_EQ(table[0].Views[1].Points[1].X, -32768);
  EXPECT_EQ(table[0].Views[1].Points[1].Y, 32767);
  EXPECT_EQ(table[0].Views[1].Points[1].Flag, 255);
  EXPECT_EQ(table[1].Word, 9);
  EXPECT_TRUE(table[1].Views.empty());
  EXPECT_GT(platform::HeapTaken(), usedBefore);

  // Read again: the old table is replaced, not added to.
  ReadFinialDesigns();
  EXPECT_EQ(StartupData.FinialDesignTable.size(), 2u);
  EXPECT_EQ(CountListNodes(StartupData.FinialDesignNames), 2);
  FreeFinialDesigns();
  EXPECT_EQ(platform::HeapTaken(), usedBefore);
}

TEST_F(StartupDataTest, AnEmptyFinialFileGivesAnEmptyTable) {
  ReadFinialDesigns();  // the count 0 of the fixture
  EXPECT_TRUE(StartupData.FinialDesignTable.empty());
  EXPECT_EQ(CountListNodes(StartupData.FinialDesignNames), 0);
  EXPECT_EQ(DataLog(), "");
}

TEST_F(StartupDataTest, ADamagedFinialFileIsRefusedBeforeAnythingIsTakenForIt) {
  std::vector<uint8_t> good = FinialFileBytes({"A", "B"}, TwoDesigns());
  // Cut short anywhere: every count is held against what is left.
  for (std::size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    test::WriteWholeFile("KELVOR.FIN", std::string(good.begin(), good.begin() + size));
    fs::remove(Env.DataDirectory + "ERROR.LOG");
    EXPECT_THROW(ReadFinialDesigns(), FatalExit);
    if (size > 0) {
      EXPECT_NE(DataLog().find("Error in ReadFinialDesigns\r\nKELVOR.FIN is damaged at byte "), std::string::npos)
          << DataLog();
    }
  }
  // Counts far beyond the file, at each level, under a heap budget that could
  // never hold what they ask for.
  platform::SetHeapBudget(platform::HeapTaken() + 100000);
  struct Case {
    const char* Name;
    std::size_t Offset;
  } cases[] = {{"design count", 0}, {"view count", 2 + 256 + 2}, {"point count", 2 + 260 + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> bad = good;
    bad[c.Offset] = bad[c.Offset + 1] = 0xFF;
    test::WriteWholeFile("KELVOR.FIN", std::string(bad.begin(), bad.end()));
    fs::remove(Env.DataDirectory + "ERROR.LOG");
    EXPECT_THROW(ReadFinialDesigns(), FatalExit);
    EXPECT_NE(DataLog().find("KELVOR.FIN is damaged at byte "), std::string::npos) << DataLog();
    EXPECT_LT(StartupData.FinialCharge, 100000);
  }
  platform::SetHeapBudget(-1);
  // A missing file takes the run-time error path.
  fs::remove("KELVOR.FIN");
  EXPECT_THROW(ReadFinialDesigns(), FatalExit);
}

TEST_F(StartupDataTest, LoadStartupDataPreparesTheRun) {
  ASSERT_TRUE(test::CompileAndOpenResources(Top, {"startup_data.txt"}));
  test::WriteWholeFile("KELVOR.FIN", [] {
    std::vector<uint8_t> b = FinialFileBytes({"SPEAR"}, {{3, {}}});
    return std::string(b.begin(), b.end());
  }());
  AddPickItem("OLD SUPPLIER", TextLists.GlassSuppliers, 1, true);
  AddPickItem("OLD FINISH", TextLists.FinishSubList, 1, true);
  Keyboard.ReportLockKeys = true;
  // The stroke font must hold at least its glyph table.
  EXPECT_THROW(LoadStartupData(), FatalExit);
  EXPECT_NE(DataLog().find("Error in CheckStrokeFont"), std::string::npos);
  fs::remove(Env.DataDirectory + "ERROR.LOG");
  fs::copy_file(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CHR", "KELVOR.CHR", fs::copy_options::overwrite_existing);
  InitOutputChannel();
  for (const char* printer : {"Epson MX/FX 9 pin", "Hewlett Packard DeskJet", "Canon Laser Beam"})
    RegisterPrinter(printer, NoPrinterOperation, NoPrinterOperation, NoPrinterOperation, NoPrinterOperation);

  LoadStartupData();
  EXPECT_TRUE(RecordFiles.GrowthAllowed);
  EXPECT_FALSE(Keyboard.ReportLockKeys);
  EXPECT_EQ(CountListNodes(TextLists.GlassSuppliers), 0);
  EXPECT_EQ(CountListNodes(TextLists.FinishSubList), 0);
  EXPECT_EQ(PickItemText(StartupData.FinialDesignNames, 1, ""), "SPEAR");
  // The document texts are kept, by number.
  ASSERT_EQ(CountListNodes(StartupData.DocumentTexts), 7);
  EXPECT_EQ(PickItemText(StartupData.DocumentTexts, 3, ""), "S");
  // The printers are listed by name and keep the numbers they registered with.
  std::string printers;
  for (const PickListNode& node : Channel.PrinterNameList.Nodes)
    printers += node.Text.value_or("") + "=" + std::to_string(node.Value) + "/" + std::to_string(node.Id) + ";";
  EXPECT_EQ(printers, "Canon Laser Beam=3/3;Epson MX/FX 9 pin=1/1;Hewlett Packard DeskJet=2/2;");
  InitOutputChannel();
  EXPECT_EQ(DataLog(), "");

  // Before anything else is read, the data files must all be there.
  fs::remove(Env.DataDirectory + "KVROP.DAT");
  EXPECT_THROW(LoadStartupData(), FatalExit);
  EXPECT_NE(DataLog().find("Error opening "), std::string::npos);
}

// The setup-file choice, on a headless screen.
struct SetupChoiceTest : StartupDataTest {
  test::HeadlessEgaEnv Ega;

  void SetUp() override {
    StartupDataTest::SetUp();
    test::StartHeadlessScreen(Top.Dir());
    InitPickListDialogs();
    DrawScreenFrame("");
    platform::InputExhaustedHook = TakeKeys;
    Keys.clear();
    KeyWaits = 0;
    fs::create_directory(Top.Path / "setup");
    Env.SetupDirectoryConfigured = Env.SetupDirectory = Top.Dir() + "setup/";
  }
  void TearDown() override {
    ClearSavedStrips();
    StartupDataTest::TearDown();
  }
  // A setup file with Name as word 8 and Description from word 9 of its
  // first line, dated Day.6.2024.
  void PutSetupFile(const std::string& dir, const std::string& name, const std::string& description, int day) {
    fs::create_directories(dir);
    std::string path = dir + "/KVRUTILS.DFT";
    test::WriteWholeFile(path, "KELVOR Setup 01:06:2024 1.0 X Y Z " + name + " " + description + "\r\n\r\nSYNC\r\n");
    std::tm when{};
    when.tm_year = 124;
    when.tm_mon = 5;
    when.tm_mday = day;
    when.tm_hour = 12;
    utimbuf times{std::mktime(&when), std::mktime(&when)};
    utime(path.c_str(), &times);
  }
};

TEST_F(SetupChoiceTest, FilesBelowTheSetupDirectoryAreFoundWithTheirDatesAndDirectories) {
  const std::string top = Top.Dir() + "setup";
  PutSetupFile(top + "/b", "NORTH", "NORTH   BRANCH_SETUP", 3);
  PutSetupFile(top + "/a/deeper", "SOUTHERN_OFFICE", "A SOUTH SETUP", 14);
  PutSetupFile(top + "/.hidden", "HIDDEN", "NEVER", 1);
  fs::create_directories(top + "/c");
  test::WriteWholeFile(top + "/c/kvrutils.dft", "KELVOR Setup 01:06:2024 1.0 X Y Z LOWER CASE NAME\r\n");
  PickList entries, directories;
  FindSetupFiles(top, entries, directories);
  ASSERT_EQ(CountListNodes(entries), 3);
  ASSERT_EQ(CountListNodes(directories), 3);
  // Directory by directory in name order; words joined by single blanks,
  // "_" read as a blank, the name cut to 12.
  EXPECT_EQ(PickItemText(entries, 1, ""), "A SOUTH SETUP");
  EXPECT_EQ(PickItemName(entries, 1, ""), "SOUTHERN OFF");
  EXPECT_EQ(PickItemText(directories, 1, ""), top + "/a/deeper/");
  EXPECT_EQ(PickItemName(directories, 1, ""), "14:06:24");
  EXPECT_EQ(PickItemText(entries, 2, ""), "NORTH BRANCH SETUP");
  EXPECT_EQ(PickItemText(directories, 2, ""), top + "/b/");
  EXPECT_EQ(PickItemName(directories, 2, ""), "03:06:24");
  EXPECT_EQ(PickItemText(entries, 3, ""), "CASE NAME");
  FreePickList(entries);
  FreePickList(directories);
}

TEST_F(SetupChoiceTest, TheListIsOfferedSortedAndThePickSettlesTheSetupDirectory) {
  const std::string top = Top.Dir() + "setup";
  // A directory deeper than 40 characters keeps its whole name.
  const std::string deep = top + "/branches/northern-region/office-copy-of-2024";
  PutSetupFile(deep, "ZNORTH", "NORTHERN", 3);
  PutSetupFile(top + "/later", "HQ", "HEAD OFFICE", 14);

  // Escape: nothing settled, 25 for the caller; the styles last used stay.
  SessionVars.Settings.LastConsStyleName = "LEANTO 3X3";
  PressKey(ScanEsc);
  bool chose = false;
  ChooseSetupFile(chose);
  EXPECT_TRUE(chose);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(Env.SetupDirectory, top + "/");
  EXPECT_EQ(SessionVars.Settings.LastConsStyleName.str(), "LEANTO 3X3");

  // Sorted by description: HEAD OFFICE first, NORTHERN second, though the
  // walk met the branch later; the second line shows its own file's date.
  PressKey(ScanDown);
  PressKey(ScanEnter);
  ChooseSetupFile(chose);
  EXPECT_TRUE(chose);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(StartupData.SetupFileChoice, 2);
  EXPECT_EQ(Env.SetupDirectory, deep + "/");
  EXPECT_GT(Env.SetupDirectory.size(), 40u);
  // The styles last used belonged to the other setup.
  EXPECT_EQ(SessionVars.Settings.LastConsStyleName.str(), "");

  // The choice is kept: Enter alone picks the same file again.
  Env.SetupDirectory = Env.SetupDirectoryConfigured;
  PressKey(ScanEnter);
  ChooseSetupFile(chose);
  EXPECT_EQ(Env.SetupDirectory, deep + "/");
}

TEST_F(SetupChoiceTest, TheLinesShowDescriptionNameAndOwnDateInColumns) {
  const std::string top = Top.Dir() + "setup";
  // Two files of the same description in different directories are both
  // listed, each with its own file's date.
  PutSetupFile(top + "/x", "LONGNAME", "ZED", 3);
  PutSetupFile(top + "/y", "NM", "A LONGER DESCRIPTION", 14);
  PutSetupFile(top + "/z", "NM2", "ZED", 25);
  PickList entries, directories;
  FindSetupFiles(top, entries, directories);
  ArrangeSetupChoices(entries, directories);
  ASSERT_EQ(CountListNodes(entries), 3);
  EXPECT_EQ(PickItemText(entries, 1, ""), "A LONGER DESCRIPTION NM       14:06:24");
  EXPECT_EQ(PickItemId(entries, 1), 2);  // its place in the directory list
  // The equal descriptions: each line keeps its own name and date.
  std::vector<std::string> rest = {PickItemText(entries, 2, ""), PickItemText(entries, 3, "")};
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest[0], "ZED                  LONGNAME 03:06:24");
  EXPECT_EQ(rest[1], "ZED                  NM2      25:06:24");
  for (int n = 2; n <= 3; ++n)
    EXPECT_EQ(PickItemText(directories, PickItemId(entries, n), ""),
              top + (PickItemText(entries, n, "").find("LONGNAME") != std::string::npos ? "/x/" : "/z/"));
  FreePickList(entries);
  FreePickList(directories);
}

TEST_F(SetupChoiceTest, ASetupFileInTheSetupDirectorySkipsTheList) {
  PutSetupFile(Top.Dir() + "setup", "MAIN", "MAIN", 3);
  PutSetupFile(Top.Dir() + "setup/other", "OTHER", "OTHER", 3);
  Keyboard.CommandCode = CmdEscape;
  bool chose = true;
  ChooseSetupFile(chose);
  EXPECT_FALSE(chose);
  EXPECT_EQ(Keyboard.CommandCode, 0);
  EXPECT_EQ(KeyWaits, 0);  // nothing was asked of the operator
  EXPECT_EQ(Env.SetupDirectory, Top.Dir() + "setup/");
}

TEST_F(SetupChoiceTest, NoSetupFileAnywhereIsFatal) {
  fs::create_directories(Top.Path / "setup/empty");
  bool chose = false;
  EXPECT_THROW(ChooseSetupFile(chose), FatalExit);
  EXPECT_NE(DataLog().find("No KVRUTILS.DFT files found"), std::string::npos);
  EXPECT_EQ(KeyWaits, 0);
}

TEST_F(SetupChoiceTest, SymbolicLinksAreNotFollowedSoALoopEnds) {
  const std::string top = Top.Dir() + "setup";
  PutSetupFile(top + "/a", "A", "FIRST", 3);
  fs::create_directory_symlink(top, top + "/a/back-to-top");     // a loop
  fs::create_directory_symlink("..", top + "/a/parent");         // another
  fs::create_directory_symlink(Top.Path / "elsewhere", top + "/out");  // out of the tree
  PutSetupFile(Top.Dir() + "elsewhere", "OUT", "OUTSIDE", 3);
  fs::create_symlink(top + "/a/KVRUTILS.DFT", top + "/KVRUTILS.DFT.link");
  const fs::path before = fs::current_path();
  PickList entries, directories;
  FindSetupFiles(top, entries, directories);
  EXPECT_EQ(CountListNodes(entries), 1);
  EXPECT_EQ(PickItemText(directories, 1, ""), top + "/a/");
  EXPECT_EQ(fs::current_path(), before);  // the walk never changes directory
  FreePickList(entries);
  FreePickList(directories);
}

// The installer's fresh installation: every data file the start-up checks is
// there and sound, the style library holds the demo styles, and the demo's
// finial designs read.
TEST(StartupDataInstallationTest, AFreshInstallationPassesTheStartupChecks) {
  test::TempDir top;
  ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {top.Path.string()}, "/", {}).Status, 0);
  ScopedCurrentDirectory cwd(top.Path);
  test::StartBaseUnits();
  InitStartupData();
  Env.DataDirectory = top.Dir() + "data/";
  EXPECT_NO_THROW(CheckDataFiles());
  EXPECT_EQ(test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG"), "");

  ReadFinialDesigns();
  ASSERT_EQ(StartupData.FinialDesignTable.size(), 3u);
  EXPECT_EQ(PickItemText(StartupData.FinialDesignNames, 1, ""), "BALL FINIAL");
  EXPECT_EQ(StartupData.FinialDesignTable[0].Views.size(), 2u);
  EXPECT_EQ(StartupData.FinialDesignTable[0].Views[0].Points.size(), 11u);
  FreeFinialDesigns();

  // The style library holds the demo styles and is sound.
  StyleLibraryInit();
  EXPECT_EQ(CheckStyleLibrary(), "");
  EXPECT_TRUE(StyleExists("FIXED"));

  // The job store holds the demo jobs and is sound.
  OrderFilesInit();
  const JobStoreCheck jobs = CheckJobStore();
  EXPECT_EQ(jobs.Fault, "");
  EXPECT_EQ(jobs.Headers, 4);

  // The design library's files are empty and sound: no free record, every
  // tree empty.
  struct RecordFileCase {
    std::string Path;
    int Size;
    std::vector<int32_t> Trees;
  } files[] = {
      {"data/KVR3D.NDX", IndexNodeSize, {3, 4, 5}},
      {"data/KVR3D.HSE", 150, {}},
  };
  for (const RecordFileCase& c : files) {
    SCOPED_TRACE(c.Path);
    platform::DosFile f;
    ASSERT_EQ(platform::OpenFile(f, top / c.Path, platform::FileMode::ReadOnly), platform::IoOk);
    std::vector<bool> reached;
    EXPECT_EQ(CheckFreeList(f, c.Size, reached), "");
    EXPECT_GE(RecordCount(f, c.Size), 2);
    for (int32_t holder : c.Trees) {
      EXPECT_EQ(CheckIndexTree(f, holder, reached), "");
      PickList keys = LoadIndexList(f, holder);
      EXPECT_EQ(CountListNodes(keys), 0);
    }
    platform::CloseFile(f);
  }
  // The shape file holds the demo shapes under sound trees: tree 4 the five
  // shape numbers, tree 3 their six keys.
  platform::DosFile shapes;
  ASSERT_EQ(platform::OpenFile(shapes, top / "KELVOR.SHP", platform::FileMode::ReadOnly), platform::IoOk);
  std::vector<bool> reached;
  EXPECT_EQ(CheckIndexTree(shapes, 3, reached), "");
  EXPECT_EQ(CheckIndexTree(shapes, 4, reached), "");
  EXPECT_EQ(CountListNodes(LoadIndexList(shapes, 3)), 6);
  EXPECT_EQ(CountListNodes(LoadIndexList(shapes, 4)), 5);
  platform::CloseFile(shapes);
  // The stroke font is the one the build made: code 0 and code 255 point at
  // the blank glyph just after the table.
  std::string font = test::ReadWholeFile(top / "KELVOR.CHR");
  EXPECT_EQ(font, test::ReadWholeFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CHR"));
  ASSERT_GT(font.size(), 1025u);
  EXPECT_EQ(font.substr(0, 4), std::string("\x00\x04\x00\x00", 4));
  EXPECT_EQ(font.substr(1020, 4), std::string("\x00\x04\x00\x00", 4));
  EXPECT_EQ(font[1024], '\0');
}

}  // namespace
}  // namespace kelvor
