/*
 * Runs whole setup files through LoadSetupFile and SaveSetupFile and checks that the text returns
 * unchanged, that the replaced file becomes the backup and that damaged files stop the load with
 * the right messages. Cases are usually made from a good file, which is split into lines, altered
 * in one place, joined and put in the setup directory. The tables, fixed blocks and error list are
 * global, so the tests that load damaged files in a loop reset the error list and the tables for
 * each round. The last tests take the line reader, the word codec and the file name check on their
 * own, without a setup file on disk.
 */
#include "setupdata/setup_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::JoinLines;
using test::SplitLines;

// A setup file with every section empty and the demo's fixed blocks.
std::string BareSetupFile() {
  return test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/bare_setup.dft");
}

// Lays out separate setup and data directories under a temporary one and makes that the working
// directory.
class SetupFileTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  std::filesystem::path OldCwd;
  std::string SetupDir, DataDir;

  void SetUp() override {
    test::StartBaseUnits();
    platform::SetHeapBudget(-1);
    std::filesystem::create_directories(Top.Path / "setup");
    std::filesystem::create_directories(Top.Path / "data");
    // Top.Dir() ends with a separator, so directory names can be appended directly. SetupDir and
    // DataDir end with one as well, because file names are appended to them in the same way.
    SetupDir = Top.Dir() + "setup/";
    DataDir = Top.Dir() + "data/";
    Env.SetupDirectory = SetupDir;
    Env.DataDirectory = DataDir;
    OldCwd = std::filesystem::current_path();
    // The panel file is opened by its bare name, so it is looked for in the working directory. The
    // old directory is saved first, for TearDown.
    std::filesystem::current_path(Top.Path);
    test::WriteWholeFile(Top / "KELVOR.PAN", std::string(4, '\0'));  // a chain without panels
    SetupFileInit();
    SetupTablesInit();
    FixedBlocksInit();
  }
  void TearDown() override {
    // Leaves the temporary directory before the Top member is destroyed, then resets the global
    // units for the next test.
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    FixedBlocksInit();
    ErrorUnitInit();
  }
  void PutSetup(const std::string& text) { test::WriteWholeFile(SetupDir + "KVRUTILS.DFT", text); }
  std::string SetupText(const char* name = "KVRUTILS.DFT") { return test::ReadWholeFile(SetupDir + name); }
  // Gives the lines of the last error list in order. A node without text becomes an empty string,
  // so the positions stay right.
  static std::vector<std::string> FatalLines() {
    std::vector<std::string> lines;
    for (const PickListNode& n : ErrorLog.LastErrorList.Nodes) lines.push_back(n.Text.value_or(""));
    return lines;
  }
  // Expects the load to end in FatalExit and compares the first two lines of the error list. Call
  // ErrorUnitInit before a second use in one test, so that lines of the earlier failure cannot be
  // taken for new ones.
  void ExpectFatal(const std::string& msg1, const std::string& msg2) {
    SCOPED_TRACE(msg1);
    EXPECT_THROW(LoadSetupFile(), FatalExit);
    std::vector<std::string> lines = FatalLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], msg1);
    EXPECT_EQ(lines[1], msg2);
  }
};

TEST_F(SetupFileTest, BareFileLoadsAndSavesByteForByteAndKeepsTheBackup) {
  const std::string bare = BareSetupFile();
  ASSERT_FALSE(bare.empty());
  PutSetup(bare);
  LoadSetupFile();
  AfterSetupLoad();
  EXPECT_FALSE(FixedBlocks.Company.Name.empty());
  SaveSetupFile();
  EXPECT_EQ(SetupText(), bare);
  EXPECT_EQ(SetupText("KVRUTILS.BAK"), bare);
  EXPECT_FALSE(platform::FileExists(SetupDir + "KVRUTILS.$$$"));

  // A changed setup saved again: the backup now holds the file it replaced.
  FixedBlocks.Company.Name = "RENAMED WINDOWS LTD";
  SaveSetupFile();
  EXPECT_EQ(SetupText("KVRUTILS.BAK"), bare);
  std::string second = SetupText();
  EXPECT_NE(second, bare);
  // Up to here the backup held the bare text after both saves. This third save shows that it is
  // replaced again: the file is unchanged, but the backup moves on from bare to second.
  SaveSetupFile();
  EXPECT_EQ(SetupText("KVRUTILS.BAK"), second);
  EXPECT_EQ(SetupText(), second);
}

TEST_F(SetupFileTest, TextListsWithDataSurviveLoadAndSave) {
  std::vector<std::string> lines = SplitLines(BareSetupFile());
  // The glass types follow the sixteen record and empty sections, two lines each.
  std::size_t glassTypes = 2 + 16 * 2;
  // Two leading lines and sixteen sections of two lines put the glass types at index 34, where an
  // empty list is a single empty line.
  ASSERT_EQ(lines[glassTypes], "");
  // The empty line is taken out because types brings its own ending line. Its seven lines are
  // three pairs and that end, so the patterns start at 34 + 7 = 41.
  lines.erase(lines.begin() + static_cast<long>(glassTypes));
  std::vector<std::string> types = {"4mm_Float", "FLOAT", "4mm_Toughened", "TOUGH", "6.4mm_Laminated", "LAM", ""};
  std::vector<std::string> patterns = {"Stippolyte", "STIPP", ""};
  lines.insert(lines.begin() + static_cast<long>(glassTypes), types.begin(), types.end());
  std::size_t glassPatterns = glassTypes + types.size();
  lines.erase(lines.begin() + static_cast<long>(glassPatterns));
  lines.insert(lines.begin() + static_cast<long>(glassPatterns), patterns.begin(), patterns.end());
  const std::string fixture = JoinLines(lines);
  PutSetup(fixture);
  LoadSetupFile();
  // Each type takes two lines, so six lines of data give three types, and the second type is the
  // third line with its underscore read as a blank.
  EXPECT_EQ(TextLists.GlassTypeCount, 3);
  EXPECT_EQ(PickItemText(SetupTables.Names.GlassTypes, 2, ""), "4mm Toughened");
  EXPECT_EQ(CountListNodes(SetupTables.Names.GlassPatterns), 1);
  SaveSetupFile();
  EXPECT_EQ(SetupText(), fixture);
}

TEST_F(SetupFileTest, EndCheckRefusesABadLastLineOrAShortFile) {
  std::vector<std::string> lines = SplitLines(BareSetupFile());
  ASSERT_EQ(lines.back(), "SYNC");
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    std::string Shown;
  };
  // A copy without its last line, or its last three, runs out before the end check. Reading past
  // the end gives an empty line, and that is what the message shows.
  std::vector<std::string> trailingBlank = lines, cutShort = lines, noSync = lines;
  trailingBlank.back() = "SYNC ";
  cutShort.resize(cutShort.size() - 3);
  noSync.pop_back();
  const std::vector<Case> cases = {{"trailing blank", trailingBlank, "SYNC "},
                                   {"cut short", cutShort, ""},
                                   {"no end line", noSync, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ErrorUnitInit();
    // The log is removed for each case, so the seven lines counted below come from this failure
    // alone.
    std::filesystem::remove(DataDir + "ERROR.LOG");
    PutSetup(JoinLines(c.Lines));
    ExpectFatal("FILE KVRUTILS.DFT IS BAD !", c.Shown);
    std::vector<std::string> log;
    ASSERT_EQ(platform::ReadTextLines(DataDir + "ERROR.LOG", log), platform::IoOk);
    EXPECT_EQ(log.size(), 7u);
    SetupTablesInit();
  }
}

TEST_F(SetupFileTest, EndLineIsCutToTwentyCharacters) {
  std::vector<std::string> lines = SplitLines(BareSetupFile());
  // The first twenty characters are SYNC and sixteen blanks, which is still not the plain end
  // line. The message carries all 28 characters of the line, not the first twenty alone.
  lines.back() = "SYNC" + std::string(16, ' ') + "and more";
  PutSetup(JoinLines(lines));
  ExpectFatal("FILE KVRUTILS.DFT IS BAD !", lines.back());
}

TEST_F(SetupFileTest, MissingFilesAreFatalWithTheirNames) {
  // No setup file has been written yet. Its name is reported with the directory, whereas the panel
  // file below is reported by its bare name.
  ExpectFatal("Error Opening " + SetupDir + "KVRUTILS.DFT", "");
  PutSetup(BareSetupFile());
  std::filesystem::remove(Top / "KELVOR.PAN");
  ErrorUnitInit();
  ExpectFatal("Error Opening KELVOR.PAN", "");
}

TEST_F(SetupFileTest, BadSectionCountsAreRefused) {
  std::vector<std::string> lines = SplitLines(BareSetupFile());
  // Makes sure that index 2, after the two leading lines, is a section header. The text is
  // compared from the first blank on, so the count in front does not matter.
  ASSERT_EQ(lines[2].substr(lines[2].find(' ')), " Supplier Details.");
  struct Case {
    std::string Header;
    std::string Msg1;
  };
  const std::vector<Case> cases = {
      {"-1 Supplier Details.", "FILE KVRUTILS.DFT IS BAD !"},
      {"1- Supplier Details.", "FILE KVRUTILS.DFT IS BAD !"},  // a trailing minus makes it negative
      {"99999999 Supplier Details.", "FILE KVRUTILS.DFT IS BAD !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Header);
    ErrorUnitInit();
    std::vector<std::string> bad = lines;
    bad[2] = c.Header;
    PutSetup(JoinLines(bad));
    // The second line of the message is the header as the file has it, so 1- appears as 1- and not
    // as -1.
    ExpectFatal(c.Msg1, c.Header);
    SetupTablesInit();
  }
}

// A number too large for the six-byte real (its largest is about 1.7E38):
// the load stops with the section, the record and the line, and the word as
// the file has it.
TEST_F(SetupFileTest, NumberTooLargeForTheRealNamesWhereItIs) {
  // The bare file has no records to alter, so the demo file is used.
  const std::string demo = test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/KVRUTILS.DFT");
  std::vector<std::string> lines = SplitLines(demo);
  struct Case {
    std::string LineStart;  // the line to change, found by its start
    std::string Word;       // its first number of this text, replaced by Written
    std::string Written;
    std::string Section;
    int Record;
  };
  const Case cases[] = {
      // The third stock item's first price.
      {"   3 EF70-101-LO", "10.4000", "1E39", "Item List.", 3},
      // The first extrusion's first measure, written with a sign.
      {"I       0       0       0       0 N 0 0 0 0 0     50.0", "50.0", "-2.5E+40", "Extrusion", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Written);
    std::vector<std::string> bad = lines;
    // Counts from 0 and stops at the first line beginning with LineStart. If there is none, it
    // ends equal to the size, which the assertion catches.
    std::size_t at = 0;
    while (at < bad.size() && bad[at].rfind(c.LineStart, 0) != 0) ++at;
    ASSERT_LT(at, bad.size());
    std::size_t word = bad[at].find(c.Word);
    ASSERT_NE(word, std::string::npos);
    bad[at].replace(word, c.Word.size(), c.Written);
    PutSetup(JoinLines(bad));
    ErrorUnitInit();
    SetupTablesInit();
    // The message numbers lines from 1, hence one more than the index.
    std::string lineNumber = std::to_string(at + 1);
    ExpectFatal("Number out of range: \"" + c.Section + "\" record " + std::to_string(c.Record) + ", line " +
                    lineNumber + " of KVRUTILS.DFT",
                c.Written);
    // The line number also stands alone as the third line of the error list.
    EXPECT_EQ(FatalLines()[2], lineNumber);
  }
}

TEST_F(SetupFileTest, EmptySectionsAreSkippedWhateverTheyHold) {
  std::vector<std::string> lines = SplitLines(BareSetupFile());
  // Sections 7 and 8 are the empty form.
  std::size_t section7 = 2 + 6 * 2;
  // Two leading lines and six sections of two lines give index 14.
  ASSERT_EQ(lines[section7], "0   BLANK");
  // Neither the count of 12 nor the text may have an effect. If the reader took it for twelve
  // records, it would run into the sections that follow. The save writes the empty form again, so
  // the output equals the bare file.
  lines[section7] = "12 anything at all";
  lines[section7 + 1] = "not empty";
  PutSetup(JoinLines(lines));
  LoadSetupFile();
  SaveSetupFile();
  EXPECT_EQ(SetupText(), BareSetupFile());
}

TEST_F(SetupFileTest, LinesAreReadWholeAndPastTheEndAsEmpty) {
  SetupReader in;
  in.Lines = {std::string(400, 'x') + " CONT", "second"};
  EXPECT_EQ(SetupLinesLeft(in), 2);
  // 400 letters, a blank and CONT make 405 characters; the word CONT stays part of the line.
  EXPECT_EQ(ReadSetupLine(in).size(), 405u);
  // One line is left, so skipping five stops at the end and the count stays at 0 instead of
  // turning negative.
  SkipSetupLines(in, 5);
  EXPECT_EQ(SetupLinesLeft(in), 0);
  EXPECT_EQ(ReadSetupLine(in), "");
  SetupWriter out;
  WriteSetupLine(out, "A B");
  WriteEmptySection(out);
  WriteSetupSync(out);
  // An empty section is two lines, its header and an empty one, which is what the index sums in
  // the tests above rely on.
  EXPECT_EQ(out.Text, "A B\r\n0   BLANK\r\n\r\nSYNC\r\n");
}

TEST_F(SetupFileTest, WordCodec) {
  EXPECT_EQ(PackTextWord("Two words"), "Two_words");
  // An empty text needs a visible word: left out, it would shift the number of each word after it.
  EXPECT_EQ(PackTextWord(""), "_");
  EXPECT_EQ(PackTextWord("AB", 5), "AB   ");
  EXPECT_EQ(PackIntWord(42, 6), "    42");
  // The width is a minimum: -7 needs two characters and is not cut to one.
  EXPECT_EQ(PackIntWord(-7, 1), "-7");
  EXPECT_EQ(PackRealWord(2.5, 10, 2), "      2.50");
  EXPECT_EQ(PackFlagWord(true), "Y");
  EXPECT_EQ(PackFlagWord(false), "N");
  EXPECT_EQ(PackInvertedFlagWord(false), "Y");
  EXPECT_EQ(PackInvertedFlagWord(true), "N");
  // A percentage is held as a fraction: 0.05 is written as 5, and 12.5 is read back below as
  // 0.125.
  EXPECT_EQ(PackPercentWord(0.05, 3, 0), "  5");
  EXPECT_EQ(PackPercentWord(0.125, 5, 1), " 12.5");

  // Words count from 1 and a run of blanks separates like a single one, so 17.50 is word 7 and 5-
  // is word 8.
  const std::string line = "Two_words _ Y y YES N   17.50 5- 12.5";
  EXPECT_EQ(GetTextWord(line, 1), "Two words");
  EXPECT_EQ(GetTextWord(line, 2), "");
  EXPECT_EQ(GetTextWord(line, 99), "");
  struct FlagCase {
    int Word;
    bool Flag;
  };
  // A single capital Y counts as yes. The small y, YES and a missing word give false, so an
  // inverted flag missing from the line reads as true.
  for (FlagCase c : {FlagCase{3, true}, FlagCase{4, false}, FlagCase{5, false}, FlagCase{6, false},
                     FlagCase{99, false}}) {
    SCOPED_TRACE(c.Word);
    EXPECT_EQ(GetFlagWord(line, c.Word), c.Flag);
    EXPECT_EQ(GetInvertedFlagWord(line, c.Word), !c.Flag);
  }
  EXPECT_DOUBLE_EQ(GetRealWord(line, 7), 17.5);
  // The fraction is dropped rather than rounded, and a minus behind the digits counts as the sign.
  EXPECT_EQ(GetLongWord(line, 7), 17);
  EXPECT_EQ(GetLongWord(line, 8), -5);
  EXPECT_EQ(GetLongWord(line, 99), 0);
  EXPECT_DOUBLE_EQ(GetPercentWord(line, 9), 0.125);
  // A text of one blank reads back empty, like the empty text.
  EXPECT_EQ(GetTextWord(PackTextWord(" "), 1), "");
}

TEST_F(SetupFileTest, PlainFileNames) {
  // A dot inside a name is accepted. A leading dot, a slash, a backslash, a colon and an empty
  // name are refused, so a name cannot lead out of the directory it is appended to.
  for (const char* good : {"WINDOWS", "REPORT1", "A.B"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
  for (const char* bad : {"", "../ETC", "SUB/NAME", "C:NAME", "..\\X", ".HIDDEN"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

}  // namespace
}  // namespace kelvor
