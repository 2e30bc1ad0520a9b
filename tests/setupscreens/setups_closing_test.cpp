// SETUPS run on the demo setup with a screen over its suppliers (or its
// stock prices) opened from menu 209 as its items open theirs, and the
// closing road read back from the setup file, its backup, the users file and
// the tables in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/partslist/pricing.h"
#include "jobs/order_discounts.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/setupscreens/setups_fixture.h"
#include "tests/support/permission_bits.h"

namespace kelvor {
namespace {

using namespace test;

// A word of the supplier section: blanks as "_", padded to 40 characters.
std::string Word40(const std::string& word) { return word + std::string(40 - word.size(), ' '); }
// The index of the first line of supplier S in the file: the title, an
// empty line and the section's header come first, then eleven lines a
// supplier.
constexpr std::size_t SupplierBlock(int s) { return 3 + 11 * static_cast<std::size_t>(s - 1); }
constexpr std::size_t AccountLine = 7;  // the supplier's short detail

// A value only the memory holds: the run-time total of stock item 1, which
// a reread of the setup clears and a rebuild of the blocks keeps.
constexpr double Marker = 77.5;
void SetMarker() {
  SetRealField(*TableRecord(SetupTables.StockItems, 1), StockItemRec::Total(1, 1, 0), Marker);
}
bool MarkerKept() {
  return GetRealField(*TableRecord(SetupTables.StockItems, 1), StockItemRec::Total(1, 1, 0)) == Marker;
}

void SuppliersScreen() { SuppliersEntry(); }

// Opens the suppliers from menu 209 and gives supplier 1 a new account.
void PushAccountChange(const std::string& account) {
  PushRunScreen();
  PushDown(7);
  PushCtrlY();
  PushText(account);
  PushF(10);
}

// A new supplier after the last, from the texts of supplier 1 shown.
void PushNewSupplier(const std::string& name) {
  PushRunScreen();
  PushF(8);
  PushDown();  // the name is the second line
  PushCtrlY();
  PushText(name);
  PushF(10);
}

struct SetupsClosingTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Setups.Screen = SuppliersScreen;
    SetMarker();
  }
  std::vector<std::string> SavedLines() const { return SplitLines(ReadWholeFile(SetupPath())); }
};

TEST_F(SetupsClosingTest, AKeptFieldChangesItsLineOnlyKeepsTheOldFileAsBackupAndTheBlocks) {
  PushAccountChange("HART-0099");
  PushEsc();        // leaves menu 209
  PushText("y");    // box 131: keep
  EnterSetups();

  std::vector<std::string> expected = SplitLines(Original);
  ASSERT_EQ(expected[SupplierBlock(1) + AccountLine], Word40("HART-0042"));
  expected[SupplierBlock(1) + AccountLine] = Word40("HART-0099");
  EXPECT_EQ(SavedLines(), expected);
  EXPECT_EQ(ReadWholeFile(BackupPath()), Original);
  EXPECT_EQ(ReadWholeFile(UsersPath()), OriginalUsers);
  EXPECT_FALSE(SetupTables.TablesAreLists);
  EXPECT_FALSE(SetupTables.Suppliers.ListForm);
  EXPECT_TRUE(MarkerKept());  // kept in memory, not read again
  EXPECT_FALSE(std::filesystem::exists(Env.SetupDirectory + "KVRUTILS.$$$"));
}

TEST_F(SetupsClosingTest, AnAddedRecordKeptIsSavedAndTheListsBecomeBlocksAgain) {
  PushNewSupplier("PEMBERTON TIMBER LTD");
  PushEsc();
  PushText("y");
  EnterSetups();

  std::vector<std::string> saved = SavedLines();
  std::vector<std::string> original = SplitLines(Original);
  ASSERT_EQ(original[2], "6 Supplier Details.");
  EXPECT_EQ(saved[2], "7 Supplier Details.");
  // The seventh supplier follows the sixth, with the new name and the other
  // texts of supplier 1, which was shown when F8 was pressed.
  EXPECT_EQ(saved[SupplierBlock(7)], Word40("PEMBERTON_TIMBER_LTD"));
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(saved[SupplierBlock(7) + k], original[SupplierBlock(1) + k]) << k;
  EXPECT_EQ(saved.size(), original.size() + 11);
  EXPECT_EQ(ReadWholeFile(BackupPath()), Original);
  EXPECT_FALSE(SetupTables.TablesAreLists);
  EXPECT_EQ(CountTableRecords(SetupTables.Suppliers), 7);
  EXPECT_TRUE(MarkerKept());
  EXPECT_EQ(SetupInMemory(), ReadWholeFile(SetupPath()));
}

TEST_F(SetupsClosingTest, AChangeThatNeedsAReloadIsSavedAndReadBack) {
  Setups.Screen = [] {
    SuppliersScreen();
    SetupFile.SetupReloadNeeded = true;  // as a store of a file name sets it
  };
  PushAccountChange("HART-0099");
  PushEsc();
  PushText("y");
  EnterSetups();
  EXPECT_NE(ReadWholeFile(SetupPath()), Original);
  EXPECT_EQ(ReadWholeFile(BackupPath()), Original);
  EXPECT_FALSE(MarkerKept());  // read back from the file
  EXPECT_EQ(SetupInMemory(), ReadWholeFile(SetupPath()));
  EXPECT_EQ(GetTextField(*TableRecord(SetupTables.Suppliers, 1), SupplierRec::T7), "HART-0099");
  EXPECT_FALSE(SetupTables.TablesAreLists);
}

TEST_F(SetupsClosingTest, InLowMemoryModeKeptListsAreReadBackFromTheSavedFile) {
  Env.LowMemoryMode = true;
  PushNewSupplier("PEMBERTON TIMBER LTD");
  PushEsc();
  PushText("y");
  EnterSetups();
  EXPECT_FALSE(MarkerKept());
  EXPECT_EQ(CountTableRecords(SetupTables.Suppliers), 7);
  EXPECT_EQ(SetupInMemory(), ReadWholeFile(SetupPath()));
  EXPECT_FALSE(SetupTables.TablesAreLists);
}

TEST_F(SetupsClosingTest, DroppedChangesWriteNothingAndTheSetupAndUsersAreReadAgain) {
  Setups.Screen = [] {
    SuppliersScreen();
    Users.List[0].Name = "CHANGED";  // as the users screen would
  };
  PushNewSupplier("PEMBERTON TIMBER LTD");
  PushEsc();
  PushText("n");  // box 131: drop
  EnterSetups();
  EXPECT_EQ(ReadWholeFile(SetupPath()), Original);
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  EXPECT_EQ(ReadWholeFile(UsersPath()), OriginalUsers);
  EXPECT_EQ(SetupInMemory(), Original);
  EXPECT_EQ(UsersFileText(), OriginalUsers);
  EXPECT_FALSE(MarkerKept());
  EXPECT_FALSE(SetupTables.TablesAreLists);
}

TEST_F(SetupsClosingTest, WithoutAStoredChangeNothingIsAskedWrittenOrRead) {
  // The suppliers shown and left; then the next key would be the answer to
  // box 131, which must not come.
  PushRunScreen();
  PushF(10);
  PushEsc();
  EnterSetups();
  EXPECT_EQ(ReadWholeFile(SetupPath()), Original);
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  EXPECT_TRUE(MarkerKept());
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(SetupsClosingTest, DebugBit3LeavesWithoutAskingOrSavingWithTheTablesInBlocks) {
  Env.DebugBits = 8;
  PushNewSupplier("PEMBERTON TIMBER LTD");
  PushEsc();
  EnterSetups();
  EXPECT_EQ(ReadWholeFile(SetupPath()), Original);
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  EXPECT_FALSE(SetupTables.TablesAreLists);
  EXPECT_EQ(CountTableRecords(SetupTables.Suppliers), 7);  // kept in memory for the run
  EXPECT_TRUE(MarkerKept());
}

// The setup directory read-only: the save fails, says so, leaves the file
// and its backup whole and shows menu 209 again with the change held; once
// the directory is writable, leaving again saves it.
std::optional<PermissionBitsHeld> HeldToPermissions;
std::string SetupDirectoryPath;
std::string FileDuringFailure;
bool BackupDuringFailure = true;

TEST_F(SetupsClosingTest, ASaveThatFailsKeepsTheFilesAndTheChangesAndShowsTheMenuAgain) {
  test::WriteWholeFile(BackupPath(), "OLD BACKUP\r\n");
  SetupDirectoryPath = Env.SetupDirectory;
  FileDuringFailure.clear();
  Setups.OnNote = [] {
    if (Setups.Notes.size() == 1) {
      // Box 259 says the save failed: the files are as they were.
      FileDuringFailure = ReadWholeFile(SetupDirectoryPath + "KVRUTILS.DFT");
      BackupDuringFailure = ReadWholeFile(SetupDirectoryPath + "KVRUTILS.BAK") == "OLD BACKUP\r\n";
    } else {
      chmod(SetupDirectoryPath.c_str(), 0755);
      HeldToPermissions.reset();
    }
    return true;
  };
  chmod(Env.SetupDirectory.c_str(), 0555);
  HeldToPermissions.emplace();

  PushAccountChange("HART-0099");
  PushEsc();
  PushText("y");   // the save fails
  PushNote();      // on its message
  PushEsc();       // the message closed: menu 209 again
  PushNote();      // on the menu: the directory made writable
  PushEsc();
  PushText("y");
  EnterSetups();
  chmod(Env.SetupDirectory.c_str(), 0755);
  HeldToPermissions.reset();

  ASSERT_EQ(Setups.Notes.size(), 2u);
  std::string message = Joined(Setups.Notes[0].Over);
  EXPECT_NE(message.find("THE SETUP WAS NOT SAVED (ERROR 5)"), std::string::npos) << message;
  EXPECT_EQ(FileDuringFailure, Original);
  EXPECT_TRUE(BackupDuringFailure);
  EXPECT_EQ(Setups.Notes[1].Depth, 2);  // menu 209, below the main menu
  std::vector<std::string> expected = SplitLines(Original);
  expected[SupplierBlock(1) + AccountLine] = Word40("HART-0099");
  EXPECT_EQ(SavedLines(), expected);
  EXPECT_EQ(ReadWholeFile(BackupPath()), Original);
}

// A price kept without a reload: the saved prices follow it, so that a
// costing with the order's discounts puts the new price back afterwards.
TEST_F(SetupsClosingTest, AKeptPriceStaysAfterACostingWithAnOrderDiscount) {
  Setups.Screen = [] { RunSetupComponent(StockPriceComponent()); };
  SessionVars.Settings.SetupScreenSlots[60 - 1] = 1;
  const SetupRecord& item = *TableRecord(SetupTables.StockItems, 1);
  ASSERT_EQ(GetInt16Field(item, StockItemRec::DiscountCode), 1);  // PROFILE
  ASSERT_NEAR(GetRealField(item, StockItemRec::Price1), 5.85, 1e-6);
  PushRunScreen();
  PushDown();
  PushCtrlY();
  PushText("12.34");
  PushF(10);
  PushEsc();
  PushText("y");
  EnterSetups();
  EXPECT_NEAR(GetRealField(item, StockItemRec::Price1), 12.34, 1e-6);

  OrderDiscounts.HasOrderDiscounts = true;
  OrderDiscounts.Percent[0] = 10;
  ApplyOrderDiscounts();
  // 12.34 less 10 % = 11.106.
  EXPECT_NEAR(GetRealField(item, StockItemRec::Price1), 11.106, 1e-6);
  RestoreStockPrices();
  ClearOrderDiscounts();
  EXPECT_NEAR(GetRealField(item, StockItemRec::Price1), 12.34, 1e-6);
}

}  // namespace
}  // namespace kelvor
