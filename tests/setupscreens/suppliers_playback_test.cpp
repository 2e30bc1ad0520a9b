// SUPPLIERS ENTRY over the demo setup's suppliers, driven by an event script
// played back as the program plays back "/P NAME": the setup file saved
// afterwards holds exactly the changes the script made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "shell/program_entry.h"
#include "shell/session_vars.h"
#include "tests/setupscreens/setups_fixture.h"
#include "tests/support/run_program.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int SupplierSlot = 13;

// A word of the supplier section as the file holds it: blanks as "_",
// padded with blanks to 40 characters.
std::string Word40(const std::string& word) { return word + std::string(40 - word.size(), ' '); }

struct SuppliersPlaybackTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    std::filesystem::create_directories(Dir.Path / "pers");
    Env.PersonalDirectory = Dir.Dir() + "pers/";
  }
  void TearDown() override {
    if (Env.PlayingBack) EndPlayback();
    Env.PlayingBack = false;
    SetupsFixture::TearDown();
  }

  // Compiles Script with the build's event-script tool and starts playing
  // it back as the command line "/P SCRIPT" does.
  void PlayBack(const std::string& script) {
    WriteWholeFile(Dir / "script.txt", script);
    ProgramRun run = RunProgram(BuiltProgram("tools/event-script"),
                                {"compile", Dir / "script.txt", Dir / "pers/SCRIPT.RP"}, "/", {});
    ASSERT_EQ(run.Status, 0) << run.Output;
    ReadCommandLine({"/P", "SCRIPT"});
    ASSERT_TRUE(Env.PlayingBack);
  }
  std::string SavedSetup() {
    SaveSetupFile();
    return ReadWholeFile(SetupPath());
  }
};

// The lines of two texts that differ, for a readable failure.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) return "line " + std::to_string(i + 1) + ": [" + x + "] expected [" + y + "]";
  }
  return "";
}

TEST_F(SuppliersPlaybackTest, AChangeAndANewSupplierReachTheSavedSetupAndARefusedDeleteNothing) {
  Env.InstallerMode = true;
  Slot(SupplierSlot) = 1;
  PlayBack(
      "# Supplier 1: a new account code (line 8).\n"
      "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
      "key Ctrl-Y\ntype \"HART-0099\"\n"
      "# Supplier 3 is named by stock items: its delete is refused, and the\n"
      "# box that says so is left.\n"
      "key F6\nkey F6\nkey F11\ntype \"y\"\nkey Enter\n"
      "# A new supplier after the last, from the texts of the one shown.\n"
      "key F8\n"
      "key Ctrl-Y\ntype \"Timber and sheet\"\nkey Down\n"
      "key Ctrl-Y\ntype \"PEMBERTON TIMBER LTD\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Station Yard\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Oundle\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Northamptonshire\"\nkey Down\n"
      "key Ctrl-Y\ntype \"PE8 4AB\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Tel 01832 270000\"\nkey Down\n"
      "key Ctrl-Y\ntype \"HART-0100\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Contact: Sam Cole\"\n"
      "# Kept.\n"
      "key F10\n");
  SuppliersEntry();
  EXPECT_FALSE(Env.PlayingBack);  // every event was used
  EXPECT_EQ(Slot(SupplierSlot), 7);
  EXPECT_TRUE(SetupScreens.SetupsChanged);

  // The file by hand: the section's header, then eleven lines a supplier.
  std::vector<std::string> expected = SplitLines(Original);
  ASSERT_EQ(expected[2], "6 Supplier Details.");
  expected[2] = "7 Supplier Details.";
  auto block = [](int supplier) { return 3 + 11 * (supplier - 1); };  // index of its first line
  ASSERT_EQ(expected[block(1) + 7], Word40("HART-0042"));
  expected[block(1) + 7] = Word40("HART-0099");
  // The new supplier takes the glass flag of supplier 3, shown before it.
  std::string glass = expected[block(3) + 9];
  std::vector<std::string> added = {Word40("PEMBERTON_TIMBER_LTD"), Word40("Timber_and_sheet"),
                                    Word40("Station_Yard"),         Word40("Oundle"),
                                    Word40("Northamptonshire"),     Word40("PE8_4AB"),
                                    Word40("Tel_01832_270000"),     Word40("HART-0100"),
                                    Word40("Contact:_Sam_Cole"),    glass,
                                    ""};
  expected.insert(expected.begin() + block(7), added.begin(), added.end());

  std::vector<std::string> saved = SplitLines(SavedSetup());
  EXPECT_EQ(saved, expected) << FirstDifference(saved, expected);
}

TEST_F(SuppliersPlaybackTest, ANewSupplierLeftUnstoredLeavesTheSavedSetupAsItWasLoaded) {
  PlayBack(
      "# A new supplier typed in, then left without storing, after box 20.\n"
      "key F8\nkey Down\nkey Ctrl-Y\ntype \"PEMBERTON TIMBER LTD\"\n"
      "key F9\ntype \"y\"\n");
  SuppliersEntry();
  EXPECT_FALSE(Env.PlayingBack);
  EXPECT_EQ(CountListNodes(SetupTables.Names.Suppliers), 6);
  EXPECT_FALSE(SetupScreens.SetupTablesListed);
  EXPECT_FALSE(SetupScreens.SetupsChanged);
  EXPECT_EQ(SavedSetup(), Original);
}

}  // namespace
}  // namespace kelvor
