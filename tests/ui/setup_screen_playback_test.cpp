// The record-screen engine over the demo setup's suppliers, driven by an
// event script played back as the program plays back "/P NAME": the setup
// file saved afterwards holds exactly the changes the script made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "shell/program_entry.h"
#include "shell/session_vars.h"
#include "tests/support/run_program.h"
#include "tests/ui/setup_screen_fixture.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int SupplierForm = 1091;  // name, six details, account, contact, glass
constexpr int SupplierSlot = 12;    // the screen's slot of the working settings, from 0
constexpr int SupplierTextCapacity[] = {30, 30, 30, 30, 30, 30, 15, 25};
constexpr int SupplierTextField[] = {SupplierRec::T1, SupplierRec::T2, SupplierRec::T3, SupplierRec::T4,
                                     SupplierRec::T5, SupplierRec::T6, SupplierRec::T7, SupplierRec::T8};

// A suppliers screen as the setup screens build one: the name in the name
// list's node text, the eight texts and the glass flag in the record. Its
// store refuses a supplier without a name.
std::string Line(const SetupScreenRec& rec, int n) { return TrimTrailing(FormLineText(rec.FormLines, n, "")); }

void LoadSupplier(SetupScreenRec& rec) {
  const SetupRecord& r = *TableRecord(SetupTables.Suppliers, rec.CurrentRecord);
  GetListNode(rec.FormLines, 1)->Text = PickItemText(SetupTables.Names.Suppliers, rec.CurrentRecord, "");
  for (int i = 0; i < 8; ++i) GetListNode(rec.FormLines, 2 + i)->Text = GetTextField(r, SupplierTextField[i]);
  GetListNode(rec.FormLines, 10)->Text = BoolToYN(GetFlagField(r, SupplierRec::G1));
}

int StoreSupplier(SetupScreenRec& rec) {
  if (Line(rec, 1).empty()) return 1;
  if (rec.CheckOnly) return 0;
  SetupRecord& r = *TableRecord(SetupTables.Suppliers, rec.CurrentRecord);
  SetPickItemText(SetupTables.Names.Suppliers, rec.CurrentRecord, Line(rec, 1));
  for (int i = 0; i < 8; ++i) SetTextField(r, SupplierTextField[i], SupplierTextCapacity[i], Line(rec, 2 + i));
  SetFlagField(r, SupplierRec::G1, YNToBool(Line(rec, 10)));
  return 0;
}

int16_t NewSupplier(SetupScreenRec&) {
  EXPECT_TRUE(SetupTables.Suppliers.ListForm);
  GetNewLink(SetupTables.Suppliers.Nodes) = NewSetupRecord(SupplierLayout);
  PickListNode& node = GetNewLink(SetupTables.Names.Suppliers);
  node.Text = std::string();
  node.Id = node.Value = CountListNodes(SetupTables.Names.Suppliers);
  return 0;
}

int16_t DeleteSupplier(SetupScreenRec& rec) {
  DeleteListNode(rec.CurrentRecord, SetupTables.Suppliers.Nodes);
  FreePickText(SetupTables.Names.Suppliers, *GetListNode(SetupTables.Names.Suppliers, rec.CurrentRecord));
  DeleteListNode(rec.CurrentRecord, SetupTables.Names.Suppliers);
  return 0;
}

void SuppliersEntry() {
  SetupScreenRec rec;
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  InitScreenOps(keys, pickers);
  keys[7] = NewSupplier;
  keys[10] = DeleteSupplier;
  rec.FormResource = SupplierForm;
  rec.KeyBarResource = 325;
  rec.CheckComplete = true;
  rec.RecordCount = static_cast<int16_t>(CountListNodes(SetupTables.Names.Suppliers));
  rec.CurrentRecord = SessionVars.Settings.SetupScreenSlots[SupplierSlot];
  OpenSetupScreen("SUPPLIERS ENTRY", rec);
  RunSetupScreen(rec, keys, pickers, true, LoadSupplier, StoreSupplier);
  SessionVars.Settings.SetupScreenSlots[SupplierSlot] = rec.CurrentRecord;
  CloseSetupScreen(rec);
}

// A word of the supplier section as the file holds it: blanks as "_",
// padded with blanks to 40 characters.
std::string Word40(const std::string& word) { return word + std::string(40 - word.size(), ' '); }

struct SetupScreenPlaybackTest : DemoSetupScreenFixture {
  std::string Original;

  void SetUp() override {
    DemoSetupScreenFixture::SetUp();
    Original = ReadWholeFile(SetupPath());
    std::filesystem::create_directories(Dir.Path / "pers");
    Env.PersonalDirectory = Dir.Dir() + "pers/";
  }
  void TearDown() override {
    if (Env.PlayingBack) EndPlayback();
    Env.PlayingBack = false;
    DemoSetupScreenFixture::TearDown();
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

TEST_F(SetupScreenPlaybackTest, AddChangeAndDeleteReachTheSavedSetupAndNothingElse) {
  PlayBack(
      "# Supplier 1: a new account code.\n"
      "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
      "key Ctrl-Y\ntype \"HART-0099\"\n"
      "# Supplier 3 deleted.\n"
      "key F6\nkey F6\nkey F11\ntype \"y\"\n"
      "# A new supplier after the last, from the texts of the one shown.\n"
      "key F8\n"
      "key Ctrl-Y\ntype \"PEMBERTON TIMBER LTD\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Station Yard\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Oundle\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Northamptonshire\"\nkey Down\n"
      "key Ctrl-Y\ntype \"PE8 4AB\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Tel 01832 270000\"\nkey Down\n"
      "key Ctrl-Y\ntype \"sales@pemberton.co.uk\"\nkey Down\n"
      "key Ctrl-Y\ntype \"HART-0100\"\nkey Down\n"
      "key Ctrl-Y\ntype \"Contact: Sam Cole\"\n"
      "# Kept.\n"
      "key F10\n");
  SuppliersEntry();
  EXPECT_FALSE(Env.PlayingBack);  // every event was used
  EXPECT_EQ(SessionVars.Settings.SetupScreenSlots[SupplierSlot], 6);
  EXPECT_TRUE(SetupScreens.SetupsChanged);

  // The file by hand: the section's header, then eleven lines a supplier.
  std::vector<std::string> expected = SplitLines(Original);
  ASSERT_EQ(expected[2], "6 Supplier Details.");
  auto block = [](int supplier) { return 3 + 11 * (supplier - 1); };  // index of its first line
  ASSERT_EQ(expected[block(1) + 7], Word40("HART-0042"));
  expected[block(1) + 7] = Word40("HART-0099");
  // The new supplier takes the glass flag of supplier 4, shown before it.
  std::string glass = expected[block(4) + 9];
  std::vector<std::string> added = {Word40("PEMBERTON_TIMBER_LTD"), Word40("Station_Yard"),
                                    Word40("Oundle"),               Word40("Northamptonshire"),
                                    Word40("PE8_4AB"),              Word40("Tel_01832_270000"),
                                    Word40("sales@pemberton.co.uk"), Word40("HART-0100"),
                                    Word40("Contact:_Sam_Cole"),    glass,
                                    ""};
  expected.insert(expected.begin() + block(7), added.begin(), added.end());
  expected.erase(expected.begin() + block(3), expected.begin() + block(4));

  std::vector<std::string> saved = SplitLines(SavedSetup());
  EXPECT_EQ(saved, expected) << FirstDifference(saved, expected);
}

TEST_F(SetupScreenPlaybackTest, ARefusedNewSupplierLeavesTheSavedSetupAsItWasLoaded) {
  PlayBack(
      "# A new supplier without a name: the store refuses it.\n"
      "key F8\nkey Ctrl-Y\nkey F10\n"
      "# Leaving without storing, after box 20.\n"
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
