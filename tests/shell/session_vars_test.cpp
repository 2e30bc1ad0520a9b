// The working-settings file: its exact line forms, a byte-for-byte round
// trip, defaults when it is missing, short files and the atomic save.
#include "shell/session_vars.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"

namespace kelvor {
namespace {

class SessionVarsTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override {
    test::StartBaseUnits();
    Env.PersonalDirectory = Dir.Path.string();
    InitSessionVars();
  }
  std::string FilePath() { return (Dir / "KVRVARS.DFT"); }
  // A file of the given lines, each ended by CR LF.
  void WriteLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    test::WriteWholeFile(FilePath(), bytes);
  }
  // The lines of a file written from the default settings, with changes.
  std::vector<std::string> DefaultLines() {
    InitSessionVars();
    std::vector<std::string> lines = SessionVarsLineTexts();
    return lines;
  }
};

TEST_F(SessionVarsTest, DefaultsGiveTheFileFormsOfFalseZeroAndEmpty) {
  std::vector<std::string> lines = SessionVarsLineTexts();
  ASSERT_EQ(lines.size(), 208u);
  EXPECT_EQ(lines[0], "N");    // Y/N
  EXPECT_EQ(lines[3], "");     // a number of 0 is an empty line
  EXPECT_EQ(lines[13], "");    // text
  EXPECT_EQ(lines[103], "1");  // setup-screen slots start at 1
  EXPECT_EQ(lines[203], "0");  // shape sizes, written as plain numbers
}

TEST_F(SessionVarsTest, MissingFileKeepsTheSettingsAndReportsTheIoResult) {
  SessionVars.Settings.LastBayStyleName = "BAY1";
  SessionVars.Settings.SetupScreenSlots[5] = 9;
  EXPECT_EQ(ReadSessionVars(), 2);
  EXPECT_EQ(SessionVars.Settings.LastBayStyleName.str(), "BAY1");
  EXPECT_EQ(SessionVars.Settings.SetupScreenSlots[5], 9);
}

TEST_F(SessionVarsTest, ReadAndWriteRoundTripByteForByte) {
  std::vector<std::string> lines = DefaultLines();
  lines[0] = "Y";                      // 1: Y/N
  lines[3] = "12.5";                   // 4: one decimal
  lines[5] = "-7";                     // 6: signed
  lines[6] = "1800";                   // 7: whole, kept as a real
  lines[13] = "BATCH_NO_1";            // 14: text of 12
  lines[14] = "250";                   // 15: no decimals
  lines[18] = "CATALOGUE_HEADING";     // 19: text of 80
  lines[22] = "200";                   // 23: byte
  lines[30] = "Y";                     // 31: plots rotated
  lines[38] = "5";                     // 39: system choice
  lines[61] = "STANDARD_LAYOUT_SET";   // 62: text of 40
  lines[65] = "3.5";                   // 66: one decimal
  lines[68] = "HOUSE1";                // 69
  lines[69] = "BAY2";                  // 70
  lines[79] = "-0.5";                  // 80: one decimal
  lines[102] = "Y";                    // 103
  lines[103] = "0";                    // 104: a slot of 0 stays "0"
  lines[150] = "-32768";
  lines[202] = "32767";
  lines[207] = "1200";                 // 208: last shape size
  WriteLines(lines);
  const std::string before = test::ReadWholeFile(FilePath());

  InitSessionVars();
  ASSERT_EQ(ReadSessionVars(), 0);
  const SessionSettings& s = SessionVars.Settings;
  EXPECT_TRUE(s.View3DAxes[0]);
  EXPECT_DOUBLE_EQ(s.SpinRate, 12.5);
  EXPECT_EQ(s.AngleStep, -7);
  EXPECT_DOUBLE_EQ(s.EyeHeight, 1800);
  EXPECT_EQ(s.BatchName.str(), "BATCH_NO_1");
  EXPECT_DOUBLE_EQ(s.PriceAdjustments[0], 250);
  EXPECT_EQ(s.CatalogueTexts[0].str(), "CATALOGUE_HEADING");
  EXPECT_EQ(s.CatalogueSetting, 200);
  EXPECT_TRUE(s.RotatePlot);
  EXPECT_EQ(s.PriceListNumber, 5);
  EXPECT_EQ(s.LayoutName.str(), "STANDARD_LAYOUT_SET");
  EXPECT_DOUBLE_EQ(s.UpdatePercent, 3.5);
  EXPECT_EQ(s.LastHouseStyleName.str(), "HOUSE1");
  EXPECT_EQ(s.LastBayStyleName.str(), "BAY2");
  EXPECT_DOUBLE_EQ(s.PivotTestValues[3], -0.5);
  EXPECT_TRUE(s.PartChoiceBase);
  EXPECT_EQ(s.SetupScreenSlots[0], 0);
  EXPECT_EQ(s.SetupScreenSlots[47], -32768);
  EXPECT_EQ(s.SetupScreenSlots[99], 32767);
  EXPECT_EQ(s.ShapeSizes[4], 1200);

  std::filesystem::remove(FilePath());
  WriteSessionVars();
  EXPECT_EQ(test::ReadWholeFile(FilePath()), before);
}

TEST_F(SessionVarsTest, LineFormsAsTheyAreRead) {
  std::vector<std::string> lines = DefaultLines();
  lines[0] = "y";                        // only "Y" is true
  lines[18] = std::string(90, 'A');      // cut to 80
  lines[13] = "ABCDEFGHIJKLMNOP";        // cut to 12
  lines[3] = "abc";                      // text where a number is expected
  lines[38] = "6";                       // choice 6: system 3 un-glazed
  WriteLines(lines);
  ASSERT_EQ(ReadSessionVars(), 0);
  const SessionSettings& s = SessionVars.Settings;
  EXPECT_FALSE(s.View3DAxes[0]);
  EXPECT_EQ(s.CatalogueTexts[0].str(), std::string(80, 'A'));
  EXPECT_EQ(s.BatchName.str(), "ABCDEFGHIJKL");
  EXPECT_DOUBLE_EQ(s.SpinRate, 0);
  EXPECT_EQ(s.PriceListSystem, 3);
  EXPECT_FALSE(s.PriceListGlazed);

  lines[38] = "5";
  WriteLines(lines);
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_EQ(SessionVars.Settings.PriceListSystem, 3);
  EXPECT_TRUE(SessionVars.Settings.PriceListGlazed);
}

TEST_F(SessionVarsTest, ShortFileReadsTheMissingLinesAsEmpty) {
  std::vector<std::string> lines = DefaultLines();
  lines[69] = "BAY2";
  lines.resize(103);
  WriteLines(lines);
  SessionVars.Settings.ShapeSizes[0] = 44;
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_EQ(SessionVars.Settings.LastBayStyleName.str(), "BAY2");
  for (int16_t slot : SessionVars.Settings.SetupScreenSlots) EXPECT_EQ(slot, 0);
  EXPECT_EQ(SessionVars.Settings.ShapeSizes[0], 0);

  // A file that stops after line 20 empties the texts and switches after it.
  SessionVars.Settings.LastBayStyleName = "BAY9";
  SessionVars.Settings.RotatePlot = true;
  lines.resize(20);
  WriteLines(lines);
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_EQ(SessionVars.Settings.LastBayStyleName.str(), "");
  EXPECT_FALSE(SessionVars.Settings.RotatePlot);
}

// The report-options hook runs right after line 45: it sees that line and
// not yet line 46.
bool HookSawReportOption = false;
int16_t HookSawJobScreenSetting = -1;
void RecordReportOption() {
  HookSawReportOption = SessionVars.Settings.ReportBoxLines;
  HookSawJobScreenSetting = SessionVars.Settings.JobScreenSetting;
}

TEST_F(SessionVarsTest, ReportOptionsHookRunsRightAfterItsLine) {
  std::vector<std::string> lines = DefaultLines();
  lines[44] = "Y";
  lines[45] = "77";
  WriteLines(lines);
  SessionVars.ApplyReportOptions = RecordReportOption;
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_TRUE(HookSawReportOption);
  EXPECT_EQ(HookSawJobScreenSetting, 0);
  EXPECT_EQ(SessionVars.Settings.JobScreenSetting, 77);
}

TEST_F(SessionVarsTest, SaveReplacesTheOldFileWhole) {
  test::WriteWholeFile(FilePath(), "old\r\n");
  SessionVars.Settings.LastConsStyleName = "CONS_A";
  WriteSessionVars();
  std::vector<std::string> lines = SessionVarsLineTexts();
  EXPECT_EQ(lines[39], "CONS_A");
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(test::ReadWholeFile(FilePath()), expected);
  EXPECT_FALSE(std::filesystem::exists(Dir / "KVRVARS.$$$"));
}

TEST_F(SessionVarsTest, FailedSaveStopsTheProgramAndKeepsTheOldFile) {
  test::WriteWholeFile(FilePath(), "old\r\n");
  // The new file cannot be made where a directory of its name stands.
  std::filesystem::create_directory(Dir / "KVRVARS.$$$");
  EXPECT_THROW(WriteSessionVars(), FatalExit);
  EXPECT_EQ(test::ReadWholeFile(FilePath()), "old\r\n");
}

// The 3D view's toggles, byte 0 to 13, each on its own line of the file,
// and its other settings on theirs: one value set at a time, the line it
// lands on read back.
TEST_F(SessionVarsTest, ViewSettingsLandOnTheirLines) {
  const int toggleLines[14] = {61, 5, 73, 60, 72, 74, 75, 76, 84, 85, 86, 87, 88, 47};
  for (int byte = 0; byte < 14; ++byte) {
    InitSessionVars();
    SessionVars.Settings.DrawingToggles[static_cast<std::size_t>(byte)] = 1;
    std::vector<std::string> lines = SessionVarsLineTexts();
    for (int line = 1; line <= 103; ++line)
      EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)] == "Y", line == toggleLines[byte]) << byte << " " << line;
  }
  InitSessionVars();
  SessionSettings& s = SessionVars.Settings;
  s.View3DAxes = {true, false, true};
  s.SpinRate = 2;
  s.AngleStep = 355;
  s.EyeHeight = 1650;
  s.View3DTilt = -15;
  s.DetailLevel = 4;
  s.View3DReversed = true;
  s.LayoutName = "A3SHEET";
  std::vector<std::string> lines = SessionVarsLineTexts();
  const std::pair<int, const char*> expected[] = {{1, "Y"}, {2, "N"}, {3, "Y"},    {4, "2.0"}, {6, "355"},
                                                  {7, "1650"}, {8, "-15"}, {9, "4"}, {12, "Y"}, {62, "A3SHEET"}};
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], text) << line;
}

}  // namespace
}  // namespace kelvor
