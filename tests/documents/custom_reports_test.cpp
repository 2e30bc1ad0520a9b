// Custom reports from definitions written by hand in the setup directory:
// lists with and without groups, one line per piece or merged by a quantity
// column, numbered from the run's counter, codes that order and leave out,
// job-wide and per-step slots, forms that fit the page or not, a form with
// the roof or the base on its whole page read back from the printer,
// refused definitions; and the demo's CUT SHEET over the demo order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "calc/partslist/parts_list.h"
#include "documents/custom_reports.h"
#include "documents/report_run.h"
#include "drivers/output_jobs.h"
#include "drivers/printers/printer_drivers.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"
#include "tests/drawing/printed_dots.h"
#include "tests/support/scripted_input.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

using test::Columns;
using test::PrintedLines;

// Two demo profiles (cut to length) and their item codes.
constexpr int32_t Frame = 1;  // EF70-101-W
constexpr int32_t Sash = 5;   // EF70-201-W

std::string ItemCode(int32_t item) { return GetTextField(*TableRecord(SetupTables.StockItems, item), StockItemRec::C2); }
void SetReportCode(int32_t item, int slot, int16_t code) {
  SetInt16Field(*TableRecord(SetupTables.StockItems, item), StockItemRec::CustomReportCodeAt(slot), code);
}

// Lines holding Text.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) found.push_back(l);
  return found;
}

class CustomReportTest : public test::DocumentTest {
 protected:
  EntryChain Chain;
  ReportRun Run;

  void SetUp() override {
    test::DocumentTest::SetUp();
    test::StartScript();
    ClearBDList();
    for (int32_t item = 1; item <= CountTableRecords(SetupTables.StockItems); ++item)
      for (int slot = 1; slot <= 5; ++slot) SetReportCode(item, slot, 0);
    SetReportCode(Frame, 1, 1);
    SetReportCode(Sash, 1, 1);
    CustomReportSlot& slot = FixedBlocks.ReportSlots[0];
    slot.Name = "CUT LIST";
    slot.FileName = "CUTLIST";
    slot.Flags = {true, true, true, false, false};
    Run.Kind = ReportCustomFirst;
    Run.DefinitionSlot = 1;
  }
  void TearDown() override {
    FreeListNodes(Chain);
    ClearBDList();
    FreeReportDefinition();
    platform::InputExhaustedHook = nullptr;
    test::DocumentTest::TearDown();
  }

  static void WriteDefinition(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteWholeFile(Env.SetupDirectory + name, text);
  }

  // A piece of Item of cut length Length, Quantity times, put into the
  // parts list.
  void Piece(int32_t item, int32_t quantity, double length) {
    PartsListEntry& e = NewChainEntry(Chain);
    e.Kind = EntryStockItem;
    e.StockItem = static_cast<int16_t>(item);
    e.Quantity = quantity;
    e.Stock.CutLength = length;
  }

  // One call of the report for a step with the flags and quantity, on the
  // printing pass.
  void Call(uint16_t flags, int16_t quantity = 1, bool printing = true) {
    AppendBDChain(Chain);
    ReportStep step;
    step.Flags = flags;
    step.Quantity = quantity;
    step.StyleName = "CASEMENT";
    Run.PrintingPass = printing;
    PrintCustomReport(Run, step, printing);
  }

  std::vector<std::string> Print(const std::function<void()>& body) {
    Channel.PageNumber = 1;
    return PrintedLines(Printed([&] { body(); }));
  }
};

// The table of line 3: number column and width, quantity column and width,
// condensed, page per group, type, the seven picture switches and the
// picture's rows and columns.
std::string ValuesLine(int nc, int nw, int qc, int qw, bool pagePerGroup = false, int type = 0,
                       const std::string& rect = "0 0 0 0") {
  return std::to_string(nc) + " " + std::to_string(nw) + " " + std::to_string(qc) + " " + std::to_string(qw) +
         " N " + (pagePerGroup ? "Y" : "N") + " " + std::to_string(type) + " N N N N N N N " + rect;
}

TEST_F(CustomReportTest, WithoutAFieldInTheHeadingOnePieceALineNumberedOneByOne) {
  // Body: the number after column 1 (3 wide), the item code from column 6.
  WriteDefinition("CUTLIST.DFT", {"FREE", "TEXT", ValuesLine(1, 3, 0, 0), "", "PIECES OF THE WINDOW", "", "PIECES (CONT)",
                                  "", "_____<167_16>", "", "END OF LIST"});
  LoadReportDefinition(1, 66);
  ASSERT_TRUE(ReportDefinition.Loaded);
  EXPECT_EQ(ReportDefinition.FirstFieldLine, 0);
  EXPECT_EQ(ReportDefinition.GroupLine, "");
  EXPECT_EQ(ReportDefinition.GroupWidth, 3);
  // An entry of 3 pieces on an item of quantity 2: six lines, 1 to 6.
  Piece(Frame, 3, 1200);
  Run.Counters = {1, 1, 1};
  const auto lines = Print([&] { Call(StepWindow, 2); });
  const auto pieces = LinesWith(lines, ItemCode(Frame));
  ASSERT_EQ(pieces.size(), 6u);
  for (int n = 1; n <= 6; ++n) {
    const std::string& l = pieces[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(Columns(l, 2, 4), "  " + std::to_string(n)) << l;
    EXPECT_EQ(l.substr(5, ItemCode(Frame).size()), ItemCode(Frame)) << l;
  }
  EXPECT_EQ(Run.Counters[1], 7);
  EXPECT_EQ(LinesWith(lines, "PIECES OF THE WINDOW").size(), 1u);
  EXPECT_EQ(LinesWith(lines, "END OF LIST").size(), 1u);
  EXPECT_EQ(LinesWith(lines, "CUT LIST - WINDOW").size(), 1u);
  EXPECT_EQ(static_cast<int>(lines.size()), Channel.PageLines) << "the page is fed to its end";
}

TEST_F(CustomReportTest, AQuantityColumnMergesEqualLinesAndTheNextNumberRisesByTheSum) {
  // Number after column 1 (3 wide), code from 6, quantity after column 30.
  WriteDefinition("CUTLIST.DFT", {"", "", ValuesLine(1, 3, 30, 3), "", "HEAD", "", "CONT", "",
                                  "_____<167_16>_________________<9_3>", "", "FOOT"});
  LoadReportDefinition(1, 66);
  ASSERT_TRUE(ReportDefinition.Loaded);
  // The sash sorts before the frame by its code 1 against the frame's 2,
  // though its item code sorts after; two frame entries of 2 and 3 pieces
  // merge into one of 5; an item with code 0 is left out.
  SetReportCode(Frame, 1, 2);
  Piece(Frame, 2, 1200);
  Piece(Sash, 1, 900);
  Piece(Frame, 3, 1200);
  Piece(9, 4, 800);  // EF70-301-W, code 0
  Run.Counters = {1, 10, 1};
  const auto lines = Print([&] { Call(StepWindow); });
  const auto frame = LinesWith(lines, ItemCode(Frame));
  const auto sash = LinesWith(lines, ItemCode(Sash));
  ASSERT_EQ(frame.size(), 1u);
  ASSERT_EQ(sash.size(), 1u);
  EXPECT_TRUE(LinesWith(lines, ItemCode(9)).empty());
  // Sash: number 10, quantity 1; frame: 10 + 1 = 11, quantity 2 + 3 = 5.
  EXPECT_EQ(Columns(sash[0], 2, 4), " 10");
  EXPECT_EQ(Columns(sash[0], 31, 33), "  1");
  EXPECT_EQ(Columns(frame[0], 2, 4), " 11");
  EXPECT_EQ(Columns(frame[0], 31, 33), "  5");
  EXPECT_LT(std::find(lines.begin(), lines.end(), sash[0]), std::find(lines.begin(), lines.end(), frame[0]));
  EXPECT_EQ(Run.Counters[1], 16);
}

TEST_F(CustomReportTest, GroupsPrintUnderTheirKeyAndBodyColumnsCountAfterTheGroupPart) {
  // The group line " PART <167 16>" with room for the 16 characters of the
  // code: 6 + 8 + 8 = 22 characters. Body columns count after them and the
  // 3 code characters, so the group width is 25.
  WriteDefinition("CUTLIST.DFT", {"", "", ValuesLine(1, 3, 12, 3, true), "", "CUTTING", "_PART_<167_16>________",
                                  "", "_PART_<167_16>________(CONT)", "", "_____<10_5>_<9_3>", "", "--"});
  LoadReportDefinition(1, 66);
  ASSERT_TRUE(ReportDefinition.Loaded);
  EXPECT_EQ(ReportDefinition.FirstFieldLine, 2);
  EXPECT_EQ(ReportDefinition.ContinuationFieldLine, 1);
  EXPECT_EQ(ReportDefinition.GroupWidth, 22 + 3);
  Piece(Frame, 2, 1200);
  Piece(Sash, 4, 900);
  Piece(Frame, 1, 1200);
  const auto lines = Print([&] { Call(StepWindow); });
  // Each group under its key on a page of its own: two pages.
  EXPECT_EQ(static_cast<int>(lines.size()), 2 * Channel.PageLines);
  const auto frameKey = LinesWith(lines, " PART " + ItemCode(Frame));
  const auto sashKey = LinesWith(lines, " PART " + ItemCode(Sash));
  ASSERT_EQ(frameKey.size(), 1u);
  ASSERT_EQ(sashKey.size(), 1u);
  // The body lines without their group part: length from column 6, the
  // quantity after column 12, numbered after column 1.
  const auto bodies = LinesWith(lines, " 1200");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(Columns(bodies[0], 2, 4), "  1");
  EXPECT_EQ(Columns(bodies[0], 6, 9), "1200");
  EXPECT_EQ(Columns(bodies[0], 13, 15), "  3");
  const auto sashBody = LinesWith(lines, "  900");
  ASSERT_EQ(sashBody.size(), 1u);
  EXPECT_EQ(Columns(sashBody[0], 2, 4), "  4");  // 1 + the frame's 3
  EXPECT_EQ(Columns(sashBody[0], 13, 15), "  4");
  EXPECT_EQ(LinesWith(lines, "(CONT)").size(), 0u) << "no group runs over a page";
}

TEST_F(CustomReportTest, AJobWideSlotPrintsOnceAtTheClosingCallWithItsCommonParts) {
  FixedBlocks.ReportSlots[0].Flags = {false, false, false, false, true};
  WriteDefinition("CUTLIST.DFT", {"", "", ValuesLine(0, 0, 0, 0), "", "HEAD", "", "CONT", "", "_____<167_16>", "", "FOOT"});
  LoadReportDefinition(1, 66);
  const auto lines = Print([&] {
    Piece(Frame, 1, 1000);
    Call(StepWindow | StepFirst);
    ClearBDList();
    Piece(Sash, 1, 900);
    Call(StepCommon);
    ClearBDList();
    EXPECT_EQ(CountListNodes(CustomReportLines), 2);
    Call(StepClosing);
  });
  EXPECT_EQ(LinesWith(lines, ItemCode(Frame)).size(), 1u);
  EXPECT_EQ(LinesWith(lines, ItemCode(Sash)).size(), 1u);
  const auto titles = LinesWith(lines, "CUT LIST");
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].find(" - "), std::string::npos) << titles[0];
  EXPECT_EQ(static_cast<int>(lines.size()), Channel.PageLines);
}

TEST_F(CustomReportTest, APerStepSlotNeverPrintsCommonPartsOrBaseSteps) {
  WriteDefinition("CUTLIST.DFT", {"", "", ValuesLine(0, 0, 0, 0), "", "HEAD", "", "CONT", "", "_____<167_16>", "", "FOOT"});
  LoadReportDefinition(1, 66);
  // Its common-parts and base switches on make no difference.
  FixedBlocks.ReportSlots[0].RunOnly = {true, true};
  Piece(Frame, 1, 1000);
  const auto lines = Print([&] {
    Call(StepCommon);
    Call(StepBase);
    Call(StepClosing);
  });
  EXPECT_TRUE(lines.empty());
  // The windows switch off leaves out the window steps too.
  FixedBlocks.ReportSlots[0].Flags[1] = false;
  ClearBDList();
  Piece(Frame, 1, 1000);
  EXPECT_TRUE(Print([&] { Call(StepWindow); }).empty());
}

TEST_F(CustomReportTest, AFormAsLongAsThePageIsAcceptedOneLineMoreIsRefused) {
  FixedBlocks.ReportSlots[0].Name = "FORM";
  std::vector<std::string> form = {"", "", ValuesLine(0, 0, 0, 0, false, 1), ""};
  form.push_back("ORDER FOR <162 12>");
  for (int n = 2; n <= 66; ++n) form.push_back("ROW " + std::to_string(n));
  WriteDefinition("CUTLIST.DFT", form);
  Channel.PageLines = 66;
  LoadReportDefinition(1, 66);
  ASSERT_TRUE(ReportDefinition.Loaded);
  EXPECT_EQ(ReportDefinition.FirstHeading.size(), 66u);
  const auto lines = Print([&] { Call(StepWindow); });
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[0], "ORDER FOR CASEMENT");
  EXPECT_EQ(lines[65], "ROW 66");

  form.push_back("ROW 67");
  WriteDefinition("CUTLIST.DFT", form);
  test::Script.push_back(test::Key(test::ScanEnter));
  Channel.OutputOn = true;
  LoadReportDefinition(1, 66);
  EXPECT_FALSE(ReportDefinition.Loaded);
  EXPECT_FALSE(Channel.OutputOn);
  EXPECT_EQ(Dialogs.Current, 259);
}

// A form asking for the roof on the whole page, its rectangle rows 5 to 20
// and columns 10 to 70, on a roof step of the demo Victorian printed on the
// LaserJet (80 columns of 15 dots, 66 lines of 25): the form's text on its
// rows, and the roof's dots inside (10 + 1) / 80 to (70 - 1) / 80 of the
// 1200 dots across (165 to 1035) and (5 + 1) / 66 to (20 - 1) / 66 of the
// 1650 down (150 to 475); the base likewise on a miscellaneous step whose
// form asks for it. The counting pass prints nothing; a window step prints
// the form as text.
TEST_F(CustomReportTest, AFormWithTheRoofOnTheWholePagePrintsThePlanInItsRectangle) {
  LoadVictorian();
  FixedBlocks.ReportSlots[0].Name = "ROOF FORM";
  std::vector<std::string> form = {"", "", "", ""};
  form.push_back("ROOF OF <162 12>");
  for (int n = 2; n <= 30; ++n) form.push_back("ROW " + std::to_string(n));
  FixedBlocks.PaperLengths.Kinds[0] = {66, 80, 132};
  FixedBlocks.PaperLengths.PageBufferSize = std::max(FixedBlocks.PaperLengths.PageBufferSize, 66);
  FixedBlocks.Devices.Printer.Port = "FORM.PRN";
  FixedBlocks.Devices.Printer.DriverNumber = 6;
  InitPrinterDrivers();
  auto printOn = [&](uint16_t flags, bool printing) {
    std::filesystem::remove(Top / "FORM.PRN");
    bool failed = true;
    StartReport(1, false, failed);
    EXPECT_FALSE(failed);
    LoadReportDefinition(1, Channel.PageLines);
    EXPECT_TRUE(ReportDefinition.Loaded);
    Call(flags, 1, printing);
    EndPrinter();
    return test::DecodePageDescription(test::ReadWholeFile(Top / "FORM.PRN"));
  };
  auto text = [](const test::PrintedPage& page, int line) {
    const auto it = page.Lines.find(line - 1);
    return it == page.Lines.end() ? std::string() : TrimTrailing(it->second);
  };

  // The base on a miscellaneous step, the roof on a roof step (the form
  // that the last two prints keep).
  struct Case {
    const char* Switches;
    uint16_t Flags;
  };
  test::PrintedPage page;
  for (const Case& k : {Case{"Y Y N N N N N", StepJunctions}, Case{"N N N N Y Y N", StepRoof}}) {
    form[2] = ValuesLine(0, 0, 0, 0, false, 1, "5 20 10 70");
    form[2].replace(form[2].find("N N N N N N N"), 13, k.Switches);
    WriteDefinition("CUTLIST.DFT", form);
    page = printOn(k.Flags, true);
    EXPECT_EQ(text(page, 1), "ROOF OF CASEMENT") << k.Flags;
    EXPECT_EQ(text(page, 30), "ROW 30") << k.Flags;
    ASSERT_FALSE(page.Dots.empty()) << k.Flags;
    const test::DotBounds b = test::BoundsOfDots(page);
    EXPECT_GE(b.MinRow, 150) << k.Flags;
    EXPECT_LE(b.MaxRow, 475) << k.Flags;
    EXPECT_LE(b.MaxColumn, 1035) << k.Flags;
    int minColumn = 1 << 30;
    for (const auto& [x, y] : page.Dots) minColumn = std::min(minColumn, x);
    EXPECT_GE(minColumn, 165) << k.Flags;
  }

  page = printOn(StepRoof, false);
  for (const auto& [n, line] : page.Lines) EXPECT_EQ(line.find("ROOF OF"), std::string::npos) << n;
  EXPECT_TRUE(page.Dots.empty());

  // Printed as text, the first line follows the printer's start codes.
  page = printOn(StepWindow, true);
  EXPECT_TRUE(text(page, 1).ends_with("ROOF OF CASEMENT")) << text(page, 1);
  EXPECT_EQ(text(page, 12), "ROW 12");
  EXPECT_TRUE(page.Dots.empty());
}

TEST_F(CustomReportTest, DefinitionsThatBreakARuleAreRefusedWithAMessageNamingTheFile) {
  struct Case {
    const char* Rectangle;
    bool Accepted;
    const char* Fault;
  };
  const Case cases[] = {
      {"5 4 1 9", false, "CUTLIST.DFT: Error in Definition of Picture Start and Finish Rows"},
      {"5 9 9 8", false, "CUTLIST.DFT: Error in Definition of Picture Start and Finish Cols"},
      {"5 5 9 9", true, ""},
  };
  Channel.PageLines = 66;
  for (const Case& c : cases) {
    WriteDefinition("CUTLIST.DFT", {"", "", ValuesLine(0, 0, 0, 0, false, 1, c.Rectangle), "", "A FORM"});
    test::Script.push_back(test::Key(test::ScanEnter));
    Channel.OutputOn = true;
    Dialogs.Current = 0;
    LoadReportDefinition(1, 66);
    EXPECT_EQ(ReportDefinition.Loaded, c.Accepted) << c.Rectangle;
    EXPECT_EQ(Channel.OutputOn, c.Accepted) << c.Rectangle;
    if (!c.Accepted) {
      EXPECT_EQ(Dialogs.Current, 259);
      EXPECT_NE(test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG").find(c.Fault), std::string::npos) << c.Rectangle;
    }
    test::Script.clear();
  }
  // A list whose heading (30 lines) and footing (4) take more than half of
  // a page of 66; labels, which take only its lines, accept it.
  std::vector<std::string> list = {"", "", ValuesLine(0, 0, 0, 0), ""};
  for (int n = 1; n <= 30; ++n) list.push_back("HEADING " + std::to_string(n));
  list.insert(list.end(), {"", "CONT", "", "<167 16>", "", "F1", "F2", "F3", "F4"});
  WriteDefinition("CUTLIST.DFT", list);
  test::Script.push_back(test::Key(test::ScanEnter));
  Channel.OutputOn = true;
  LoadReportDefinition(1, 66);
  EXPECT_FALSE(ReportDefinition.Loaded);
  EXPECT_FALSE(Channel.OutputOn);
  test::Script.clear();
  Channel.OutputOn = true;
  LoadReportDefinition(1, 0);
  EXPECT_TRUE(ReportDefinition.Loaded);
  EXPECT_EQ(ReportDefinition.FirstHeading.size(), 30u);
  EXPECT_EQ(ReportDefinition.Footing.size(), 4u);
  // A file that is not there, and a name that is not a plain file name.
  for (const char* name : {"MISSING", "../CUTLIST"}) {
    FixedBlocks.ReportSlots[0].FileName = name;
    test::Script.push_back(test::Key(test::ScanEnter));
    Channel.OutputOn = true;
    LoadReportDefinition(1, 66);
    EXPECT_FALSE(ReportDefinition.Loaded) << name;
    EXPECT_FALSE(Channel.OutputOn) << name;
    test::Script.clear();
  }
}

TEST_F(CustomReportTest, TheDemoCutSheetOverTheDemoOrderMergesEachGroup) {
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/CUTSHEET.DFT", Env.SetupDirectory + "CUTSHEET.DFT");
  CustomReportSlot& slot = FixedBlocks.ReportSlots[0];
  slot.Name = "CUT SHEET";
  slot.FileName = "CUTSHEET";
  for (int32_t item = 1; item <= CountTableRecords(SetupTables.StockItems); ++item)
    if (GetFlagField(*TableRecord(SetupTables.StockItems, item), StockItemRec::TakesLabels)) SetReportCode(item, 1, 1);
  UseDemoOrder("000001");
  bool printed = false, errors = false, aborted = false;
  const auto lines = PrintedLines(Printed([&] {
    PrintJobReport(ReportCustomFirst, nullptr, 1, 0, printed, errors, aborted);
  }));
  EXPECT_TRUE(printed);
  EXPECT_FALSE(errors);
  EXPECT_EQ(lines.size() % 66, 0u) << "whole pages";
  ASSERT_FALSE(LinesWith(lines, " NO. LENGTH END 1").empty());
  // Under each group's key the body lines differ (equal ones merged), and
  // each number is the last one plus its quantity.
  std::vector<std::string> body;
  int checked = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(" PROFILE ", 0) == 0) {
      body.clear();
      continue;
    }
    const std::string& l = lines[i];
    static const std::regex numbered("^ [ 0-9]{2}[0-9] .{35}[ 0-9]{2}[0-9]( .*)?$");
    if (!std::regex_match(l, numbered)) continue;
    EXPECT_EQ(std::count(body.begin(), body.end(), l), 0) << l;
    if (!body.empty()) {
      const std::string& last = body.back();
      EXPECT_EQ(TextToLong(Columns(l, 2, 4)), TextToLong(Columns(last, 2, 4)) + TextToLong(Columns(last, 41, 43))) << l;
    }
    body.push_back(l);
    ++checked;
  }
  EXPECT_GT(checked, 3);
}

}  // namespace
}  // namespace kelvor
