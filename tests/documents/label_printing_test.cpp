// Labels on sheets from templates written by hand: the sheet's width and
// length, a label's place, template lines dropped and cut, rows printed
// when full or flushed, the page line over sheets, printers that cannot
// start; the profile labels of a merged line, by label code and in install
// mode, job-wide through BD.$$$; the glass labels; and the test sheet with
// the operator's answer, then the demo order's profile labels on the demo
// label printer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "calc/partslist/parts_list.h"
#include "documents/custom_reports.h"
#include "documents/label_printing.h"
#include "documents/report_jobs.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"
#include "tests/support/scripted_input.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::PrintedLines;

constexpr int32_t Frame = 1;  // a demo profile cut to length

// Sets word Word of line Line of the forty report toggles.
void SetReportToggle(int line, int word) {
  for (std::size_t i = 0; i < FixedBlocks.Toggles40.size(); ++i) {
    const bool was = FixedBlocks.Toggles40[i];
    FixedBlocks.Toggles40[i] = false;
    const bool before = ReportToggle(line, word);
    FixedBlocks.Toggles40[i] = true;
    if (!before && ReportToggle(line, word)) return;
    FixedBlocks.Toggles40[i] = was;
  }
  FAIL() << line << "." << word;
}

// The works order's step switches: miscellaneous 3.1, window 4.1, roof 5.1.
void WorksOrderStepsOn() {
  SetReportToggle(3, 1);
  SetReportToggle(4, 1);
  SetReportToggle(5, 1);
}

LabelPrinterRecord Sheet(std::array<int32_t, 10> geometry) {
  LabelPrinterRecord r;
  r.Geometry = geometry;
  r.TemplateName = "PROFILE.DFT";
  r.Device.Port = "LABELS.PRN";
  return r;
}

TEST(LabelSheetTest, TheLineWidthAndTheSheetLinesAddUpTheLabelsMarginsAndGaps) {
  struct Case {
    std::array<int32_t, 10> Geometry;  // across, down, left, top, bottom, width, height, h gap, v gap, rows
    int32_t Width;
    int32_t Lines;
  };
  const Case cases[] = {
      // 3 x 25 + 2 x 1 + 2 x 2 = 81; 7 x 8 + 2 + 6 x 1 + 2 = 66.
      {{3, 7, 1, 2, 2, 25, 8, 2, 1, 0}, 81, 66},
      // 2 x 30 + 2 x 2 + 1 x 4 = 68; 8 x 6 + 1 + 7 x 1 + 1 = 57.
      {{2, 8, 2, 1, 1, 30, 6, 4, 1, 0}, 68, 57},
      // One label: 40 + 0 = 40; 10 + 0 = 10.
      {{1, 1, 0, 0, 0, 40, 10, 5, 5, 0}, 40, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LabelLineWidth(Sheet(c.Geometry)), c.Width);
    EXPECT_EQ(LabelSheetLines(Sheet(c.Geometry)), c.Lines);
  }
}

TEST(LabelSheetTest, ALabelsRowAndColumnGoAcrossThenDownThenOntoTheNextSheet) {
  LabelPrinterRecord r = Sheet({3, 7, 1, 2, 2, 25, 8, 2, 1, 0});
  LabelPrinting.Current = &r;
  struct Case {
    int32_t N, Row, Column;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{3, 1, 3}, Case{4, 2, 1}, Case{5, 2, 2}, Case{21, 7, 3}, Case{22, 1, 1}}) {
    int32_t row = 0, column = 0;
    LabelPosition(c.N, row, column);
    EXPECT_EQ(row, c.Row) << c.N;
    EXPECT_EQ(column, c.Column) << c.N;
  }
  LabelPrinting = LabelPrintingState{};
}

class LabelTest : public test::DocumentTest {
 protected:
  EntryChain Chain;
  ReportRun Run;
  LabelPrinterRecord& Profile = FixedBlocks.Misc.ProfileLabels;

  void SetUp() override {
    test::DocumentTest::SetUp();
    test::StartScript();
    ClearBDList();
    Env.PartsListDirectory = Top.Dir();
    Profile = Sheet({2, 3, 0, 0, 0, 10, 2, 2, 0, 0});
    Run.Kind = ReportProfileLabels;
    SetItem(Frame, 7, false);
    WorksOrderStepsOn();
  }
  void TearDown() override {
    FreeListNodes(Chain);
    ClearBDList();
    EndLabelJob(true);
    platform::InputExhaustedHook = nullptr;
    test::DocumentTest::TearDown();
  }

  static void SetItem(int32_t item, int16_t labelCode, bool noLabels) {
    SetupRecord& rec = *TableRecord(SetupTables.StockItems, item);
    SetInt16Field(rec, StockItemRec::LabelCode, labelCode);
    SetFlagField(rec, StockItemRec::NoLabels, noLabels);
  }

  void Template(const std::vector<std::string>& lines) {
    std::string text = "LABEL TEMPLATE\r\nSECOND HEADING LINE\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteWholeFile(Env.SetupDirectory + Profile.TemplateName.str(), text);
  }

  std::vector<std::string> Output() const { return PrintedLines(test::ReadWholeFile(Top / "LABELS.PRN")); }

  // Labels numbered First to Last (the label number field <25 4>).
  static void PlaceLabels(int first, int last) {
    const PartsListEntry entry;
    for (int n = first; n <= last; ++n) {
      LabelDataRecord data;
      data.LabelNumber = static_cast<int16_t>(n);
      PrintLabel(data, &entry, FieldDirect);
    }
  }

  void Piece(int32_t item, int32_t quantity, double length) {
    PartsListEntry& e = NewChainEntry(Chain);
    e.Kind = EntryStockItem;
    e.StockItem = static_cast<int16_t>(item);
    e.Quantity = quantity;
    e.Stock.CutLength = length;
  }

  void Call(DocumentRoutine routine, uint16_t flags, int16_t quantity = 1) {
    AppendBDChain(Chain);
    ReportStep step;
    step.Flags = flags;
    step.Quantity = quantity;
    step.StyleName = "CASEMENT";
    routine(Run, step, false);
  }
};

TEST_F(LabelTest, TemplateLinesPastTheLabelsHeightAreDroppedAndLongOnesCutAtItsEdge) {
  // 2 across of 10 x 2, margin 1, gap 2, top margin 1, 2 down with a gap
  // of 1: line width 2 x 10 + 2 + 2 = 24.
  Profile = Sheet({2, 2, 1, 1, 0, 10, 2, 2, 1, 0});
  Template({"ABCDEFGHIJKLMN", "NO <25 4>", "THIRD LINE"});
  bool failed = true;
  InitLabelPrinter(Profile, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(Channel.LineWidth, 24);
  PlaceLabels(1, 2);
  EndLabelJob(false);
  const std::vector<std::string> lines = Output();
  // Row 1: the top margin, the two label lines, the gap; then the rest of
  // the sheet's 2 x 2 + 1 + 1 = 6 lines.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], " ABCDEFGHIJ  ABCDEFGHIJ ");
  EXPECT_EQ(lines[2], " NO    1     NO    2    ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 4);
  EXPECT_EQ(test::ReadWholeFile(Top / "LABELS.PRN").find("THIRD"), std::string::npos);
}

TEST_F(LabelTest, AFlushPrintsTheRowInProgressAndEveryLabelPrintsOnce) {
  // 3 across, one line each, 3 rows a sheet.
  Profile = Sheet({3, 3, 0, 0, 0, 5, 1, 1, 0, 0});
  Template({"N<25 4>"});
  bool failed = true;
  InitLabelPrinter(Profile, failed);
  ASSERT_FALSE(failed);
  LabelDataRecord data;
  PlaceLabels(1, 5);  // a full row, then two of the next
  PrintLabel(data, nullptr, FieldDirect);
  PlaceLabels(6, 7);  // a new row
  PrintLabel(data, nullptr, FieldDirect);
  PrintLabel(data, nullptr, FieldDirect);  // nothing in progress: nothing printed
  EndLabelJob(false);
  const std::vector<std::string> lines = Output();
  ASSERT_EQ(lines.size(), 3u) << "three rows fill the sheet of three lines";
  EXPECT_EQ(lines[0], "N   1 N   2 N   3");
  EXPECT_EQ(lines[1], "N   4 N   5      ");
  EXPECT_EQ(lines[2], "N   6 N   7      ");
}

TEST_F(LabelTest, ThePageLineCyclesFromTheSheetsEndBackToOne) {
  // The demo's profile sheet: 2 x 7 labels of 38 x 8, top and bottom
  // margins 2, gaps 1: 7 x 8 + 2 + 6 + 2 = 66 lines.
  Profile = Sheet({2, 7, 1, 2, 2, 38, 8, 2, 1, 0});
  Template({"<25 4>"});
  bool failed = true;
  InitLabelPrinter(Profile, failed);
  ASSERT_FALSE(failed);
  ASSERT_EQ(Channel.PageLines, 66);
  PlaceLabels(1, 2);
  EXPECT_EQ(LabelPrinting.PageLine, 2 + 8 + 1);  // the top margin, the label, the gap
  PlaceLabels(3, 14);
  EXPECT_EQ(LabelPrinting.PageLine, 66);
  PlaceLabels(15, 16);
  EXPECT_EQ(LabelPrinting.PageLine, 11);
  EndLabelJob(false);
  EXPECT_EQ(Output().size(), 2u * 66u) << "the second sheet fed to its end";
}

TEST_F(LabelTest, APrinterThatCannotStartPrintsNothing) {
  struct Case {
    const char* What;
    std::array<int32_t, 10> Geometry;
    std::vector<std::string> Template;  // none: no template file
    bool Message;
  };
  const std::vector<std::string> one = {"<25 4>"};
  const Case cases[] = {
      {"no labels across", {0, 3, 0, 0, 0, 10, 2, 2, 0, 0}, one, false},
      {"no label height", {2, 3, 0, 0, 0, 10, 0, 2, 0, 0}, one, false},
      // 2 x 70 + 2 x 0 + 1 = 141 columns, one more than a buffer line.
      {"wider than the page buffer", {2, 3, 0, 0, 0, 70, 2, 1, 0, 0}, one, false},
      {"a negative gap", {2, 3, 0, 0, 0, 10, 2, -4, 0, 0}, one, false},
      {"no template", {2, 3, 0, 0, 0, 10, 2, 2, 0, 0}, {}, false},
      {"a template of its two heading lines", {2, 3, 0, 0, 0, 10, 2, 2, 0, 0}, {""}, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Env.SetupDirectory + "PROFILE.DFT");
    std::filesystem::remove(Top / "LABELS.PRN");
    Profile = Sheet(c.Geometry);
    if (!c.Template.empty()) {
      std::string text = "HEADING 1\r\nHEADING 2\r\n";
      if (c.Template != std::vector<std::string>{""})
        for (const std::string& l : c.Template) text += l + "\r\n";
      test::WriteWholeFile(Env.SetupDirectory + "PROFILE.DFT", text);
    }
    test::Script.push_back(test::Key(test::ScanEnter));
    Dialogs.Current = 0;
    Channel.OutputOn = true;
    bool failed = false;
    InitLabelPrinter(Profile, failed);
    EXPECT_TRUE(failed) << c.What;
    EXPECT_FALSE(Channel.OutputOn) << c.What;
    EXPECT_EQ(Dialogs.Current == 259, c.Message) << c.What;
    PlaceLabels(1, 3);
    EndLabelJob(failed);
    EXPECT_FALSE(std::filesystem::exists(Top / "LABELS.PRN")) << c.What;
    test::Script.clear();
  }
}

TEST_F(LabelTest, AMergedLineOfThreePrintsThreeLabelsNumberedOnFromItsPosition) {
  Profile = Sheet({2, 3, 0, 0, 0, 12, 2, 2, 0, 0});
  Template({"P<8 3>L<25 4>"});
  bool failed = true;
  InitLabelPrinter(Profile, failed);
  ASSERT_FALSE(failed);
  // Two equal pieces entries of 2 and 1: one line of quantity 3, whose
  // position is the first entry's number 4 (the run's piece counter).
  Piece(Frame, 2, 1500);
  Piece(Frame, 1, 1500);
  Run.Counters = {4, 1, 1};
  Call(ProfileLabelReport, StepWindow | StepFirst);
  ReportStep closing;
  closing.Flags = StepClosing;
  ProfileLabelReport(Run, closing, false);
  EndLabelJob(false);
  const std::vector<std::string> lines = Output();
  ASSERT_GE(lines.size(), 2u);
  // Each row is the label's two lines.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "P  4  L   1   P  5  L   2 ");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "P  6  L   3 " + std::string(14, ' ')) << "the last row printed by the closing call";
  EXPECT_EQ(Run.Counters[2], 4);
}

TEST_F(LabelTest, APartWithoutALabelCodeGetsNoLabelButInInstallModeCode499) {
  Template({"<8 3>"});
  struct Case {
    int16_t Code;
    bool NoLabels;
    bool Installing;
    std::size_t Labels;
  };
  for (const Case& c : {Case{0, false, false, 0}, Case{0, false, true, 2}, Case{3, false, false, 2},
                        Case{3, true, false, 0}}) {
    std::filesystem::remove(Top / "LABELS.PRN");
    SetItem(Frame, c.Code, c.NoLabels);
    Env.InstallerMode = c.Installing;
    bool failed = true;
    InitLabelPrinter(Profile, failed);
    ASSERT_FALSE(failed);
    ClearBDList();
    Piece(Frame, 2, 900);
    Run.Counters = {1, 1, 1};
    Call(ProfileLabelReport, StepWindow);
    EndLabelJob(false);
    const std::string out = std::filesystem::exists(Top / "LABELS.PRN") ? test::ReadWholeFile(Top / "LABELS.PRN") : "";
    EXPECT_EQ(Run.Counters[2] - 1, static_cast<int>(c.Labels)) << c.Code << c.Installing;
    EXPECT_EQ(out.find("  2") != std::string::npos, c.Labels == 2) << c.Code << c.Installing;
  }
  Env.InstallerMode = false;
}

TEST_F(LabelTest, AJobWideRunKeepsItsEntriesInAPrivateBDFileUntilTheClosingCall) {
  // Profile labels through custom report 2, job-wide, one label per piece.
  CustomReportSlot& slot = FixedBlocks.ReportSlots[1];
  slot.Name = "LABEL LIST";
  slot.FileName = "LABELS";
  slot.Flags = {false, false, false, false, true};
  test::WriteWholeFile(Env.SetupDirectory + "LABELS.DFT", "\r\n\r\n0 0 0 0 N N 0\r\n\r\nH\r\n\r\nC\r\n\r\n<167 16>\r\n");
  SetInt16Field(*TableRecord(SetupTables.StockItems, Frame), StockItemRec::CustomReportCodeAt(2), 1);
  Run.DefinitionSlot = 2;
  LoadReportDefinition(2, 0);
  ASSERT_TRUE(ReportDefinition.Loaded);
  Template({"<8 3><167 7>"});
  bool failed = true;
  InitLabelPrinter(Profile, failed);
  ASSERT_FALSE(failed);
  Piece(Frame, 2, 900);
  Call(ProfileLabelReport, StepWindow | StepFirst);
  ASSERT_GE(LabelPrinting.BDFile.Handle, 0);
  const std::string path = LabelPrinting.BDPath;
  EXPECT_EQ(path.rfind(Top.Dir(), 0), 0u) << path;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 390);  // one entry of 390 bytes
  ClearBDList();
  Piece(Frame, 1, 1100);
  Call(ProfileLabelReport, StepWindow);
  EXPECT_EQ(LabelPrinting.BDRecords, 2);
  EXPECT_FALSE(std::filesystem::exists(Top / "LABELS.PRN") && !test::ReadWholeFile(Top / "LABELS.PRN").empty())
      << "nothing prints before the closing call";
  ClearBDList();
  ReportStep closing;
  closing.Flags = StepClosing;
  ProfileLabelReport(Run, closing, false);
  EXPECT_FALSE(std::filesystem::exists(path)) << "deleted at the end";
  EndLabelJob(false);
  const std::vector<std::string> lines = Output();
  ASSERT_GE(lines.size(), 2u);
  // Three labels, read back from the file: the two pieces of the first
  // step and the piece of the second, each with its own piece number.
  const std::string code = GetTextField(*TableRecord(SetupTables.StockItems, Frame), StockItemRec::C2).substr(0, 5);
  ASSERT_EQ(lines.size(), 6u);
  std::multiset<std::string> labels;
  for (const std::string& row : {lines[0], lines[2]})
    for (std::size_t at = 0; at + 10 <= row.size(); at += 12)
      if (!TrimTrailing(row.substr(at, 10)).empty()) labels.insert(row.substr(at, 10));
  EXPECT_EQ(labels, (std::multiset<std::string>{"  1  " + code, "  2  " + code, "  3  " + code}));
  FreeReportDefinition();
}

TEST_F(LabelTest, GlassLabelsPrintTheStepsQuantityOfEachPaneAndFlushAfterTheStep) {
  LabelPrinterRecord& glass = FixedBlocks.Misc.GlassLabels;
  glass = Sheet({3, 2, 0, 0, 0, 6, 1, 1, 0, 0});
  glass.TemplateName = "GLASS.DFT";
  test::WriteWholeFile(Env.SetupDirectory + "GLASS.DFT", "GLASS\r\nLABELS\r\n<169 4>\r\n");
  bool failed = true;
  StartLabelJob(ReportGlassLabels, failed);
  ASSERT_FALSE(failed);
  PartsListEntry& pane = NewChainEntry(Chain);
  pane.Kind = EntryGlassPane;
  pane.Quantity = 1;
  pane.Glass.Sides = {600, 400, 600, 400, 0, 0};
  Call(GlassLabelReport, StepWindow, 2);
  ClearBDList();
  PartsListEntry& second = NewChainEntry(Chain);
  second.Kind = EntryGlassPane;
  second.Quantity = 1;
  second.Glass.Sides = {900, 700, 900, 700, 0, 0};
  Call(GlassLabelReport, StepWindow, 1);
  EndLabelJob(false);
  const std::vector<std::string> lines = Output();
  ASSERT_EQ(lines.size(), 2u);
  // The first step's two labels and its flush, then a new row.
  // Labels of 6 columns one apart: a line of 3 x 6 + 2 = 20.
  EXPECT_EQ(lines[0], " 600  " + std::string(" ") + " 600  " + " " + "      ");
  EXPECT_EQ(lines[1], " 900  " + std::string(" ") + "      " + " " + "      ");
}

TEST_F(LabelTest, TheTestSheetIsPrintedUntilTheOperatorSaysTheLabelsAreAligned) {
  Profile = Sheet({2, 2, 1, 1, 1, 4, 2, 2, 1, 1});  // 12 columns, 2 x 2 + 1 + 1 + 1 = 7 lines
  Template({"<25 4>"});
  test::Script.push_back(test::Char('a'));  // Again
  test::Script.push_back(test::MouseAt(0, 0, false));
  test::Script.push_back(test::Char('y'));  // Yes
  bool failed = true;
  AlignLabels(ReportProfileLabels, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Keyboard.CommandCode, 22);
  const std::vector<std::string> lines = Output();
  // Two sheets, each one row of X labels fed to its end: the second finish
  // adds nothing.
  ASSERT_EQ(lines.size(), 14u);
  for (int sheet = 0; sheet < 2; ++sheet) {
    const std::size_t at = static_cast<std::size_t>(sheet * 7);
    EXPECT_EQ(lines[at], "");
    EXPECT_EQ(lines[at + 1], " XXXX  XXXX ");
    EXPECT_EQ(lines[at + 2], " XXXX  XXXX ");
    for (std::size_t n = at + 3; n < at + 7; ++n) EXPECT_EQ(lines[n], "") << n;
  }
  // A printer without test sheets is accepted at once.
  Profile.Geometry[AlignmentRows] = 0;
  Keyboard.CommandCode = 0;
  AlignLabels(ReportProfileLabels, failed);
  EXPECT_EQ(Keyboard.CommandCode, 22);
  // One that cannot start: box 246 and escape.
  Profile.Geometry[AlignmentRows] = 1;
  Profile.Geometry[LabelsAcross] = 0;
  test::Script.push_back(test::Key(test::ScanEnter));
  AlignLabels(ReportProfileLabels, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Keyboard.CommandCode, 25);
}

TEST_F(LabelTest, TheDemoOrdersProfileLabelsFollowTheTestSheetOnTheSecondPrinter) {
  ReportHooks.Documents[ReportProfileLabels] = ProfileLabelReport;
  FixedBlocks.Misc.ProfileLabels = {};
  FixedBlocks.Misc.ProfileLabels.Geometry = {2, 7, 1, 2, 2, 38, 8, 2, 1, 1};
  FixedBlocks.Misc.ProfileLabels.TemplateName = "PROFILE.DFT";
  FixedBlocks.Misc.ProfileLabels.Device.Port = "LPT2";
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/PROFILE.DFT", Env.SetupDirectory + "PROFILE.DFT");
  for (int32_t item = 1; item <= CountTableRecords(SetupTables.StockItems); ++item) {
    SetupRecord& rec = *TableRecord(SetupTables.StockItems, item);
    if (GetFlagField(rec, StockItemRec::TakesLabels)) SetInt16Field(rec, StockItemRec::LabelCode, 1);
  }
  // The second printer's port, as a device that is there.
  const std::string port = Top.Dir() + "LPT2.PRN";
  test::WriteWholeFile(port, "");
  ::setenv("TQLPT2", port.c_str(), 1);
  UseDemoOrder("000001");
  test::Script.push_back(test::Char('y'));
  bool failed = true, printed = false, errors = false, aborted = false;
  AlignLabels(ReportProfileLabels, failed);
  ASSERT_FALSE(failed);
  int notice = 0;
  StartReportJob(ReportProfileLabels, failed, notice);
  ASSERT_FALSE(failed);
  PrintJobReport(ReportProfileLabels, nullptr, 1, 0, printed, errors, aborted);
  EndReportJob(ReportProfileLabels, failed, notice);
  ::unsetenv("TQLPT2");
  EXPECT_TRUE(printed);
  const std::vector<std::string> lines = PrintedLines(test::ReadWholeFile(port));
  ASSERT_GT(lines.size(), 66u);
  EXPECT_EQ(lines.size() % 66, 0u) << "whole sheets";
  EXPECT_EQ(lines[2], " " + std::string(38, 'X') + "  " + std::string(38, 'X') + " ");
  // After the test sheet, every label's piece number once.
  std::map<int, int> pieces;
  for (std::size_t i = 66; i < lines.size(); ++i)
    for (std::size_t at = 0; (at = lines[i].find("PIECE", at)) != std::string::npos; at += 5)
      ++pieces[TextToLong(lines[i].substr(at + 5, 4))];
  ASSERT_FALSE(pieces.empty());
  for (const auto& [piece, count] : pieces) EXPECT_EQ(count, 1) << piece;
  EXPECT_EQ(pieces.begin()->first, 1);
}

}  // namespace
}  // namespace kelvor
