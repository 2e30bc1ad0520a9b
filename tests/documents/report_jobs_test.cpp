// The report options of dialog 90 on the headless screen, kept in the
// working settings; and the job helpers around a report run: the printer
// ready question with its way into the set-up, the printing notice and the
// printer's start and end, and the messages after a run.
#include <gtest/gtest.h>

#include "documents/report_jobs.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "drivers/output_jobs.h"
#include "tests/documents/document_test_support.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

// The dialogs the operator was asked in, in order.
std::vector<int> DialogsSeen;
void AnswerAndNote() {
  if (!test::Script.empty() && test::Script.front().IsKey) DialogsSeen.push_back(Dialogs.Current);
  test::TakeScriptStep();
}

// One key for one box: the key, then a step that only lets time pass.
void Answer(const test::ScriptStep& key) {
  test::Script.push_back(key);
  test::Script.push_back(test::MouseAt(0, 0, false));
}

int SetupsOpened = 0;
void CountSetup() { ++SetupsOpened; }

class ReportJobsTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    DialogsSeen.clear();
    SetupsOpened = 0;
    platform::InputExhaustedHook = AnswerAndNote;
  }
};

TEST_F(ReportJobsTest, TheReportOptionsAreTakenOnOnlyForY) {
  EXPECT_TRUE(SessionVars.Settings.ReportBoxLines);
  EXPECT_FALSE(SessionVars.Settings.ReportDraft);
  EXPECT_EQ(ReportOptions.OuterLineStyle, 2);
  EXPECT_EQ(ReportOptions.InnerLineStyle, 1);
  // Box lines off, draft on.
  for (char c : std::string("n\ny\n")) test::Script.push_back(c == '\n' ? test::Key(test::ScanEnter) : test::Char(c));
  AskReportOptions();
  EXPECT_EQ(DialogsSeen.front(), ReportOptionsDialog);
  EXPECT_FALSE(SessionVars.Settings.ReportBoxLines);
  EXPECT_TRUE(SessionVars.Settings.ReportDraft);
  EXPECT_EQ(ReportOptions.OuterLineStyle, 0);
  EXPECT_EQ(ReportOptions.InnerLineStyle, 0);
  // Anything but "Y" is off; Escape keeps what was there.
  for (char c : std::string("y\nx\n")) test::Script.push_back(c == '\n' ? test::Key(test::ScanEnter) : test::Char(c));
  AskReportOptions();
  EXPECT_TRUE(SessionVars.Settings.ReportBoxLines);
  EXPECT_FALSE(SessionVars.Settings.ReportDraft);
  EXPECT_EQ(ReportOptions.OuterLineStyle, 2);
  for (char c : std::string("n")) test::Script.push_back(test::Char(c));
  test::Script.push_back(test::Key(test::ScanEsc));
  AskReportOptions();
  EXPECT_TRUE(SessionVars.Settings.ReportBoxLines);
  EXPECT_EQ(ReportOptions.OuterLineStyle, 2);
  // The working settings call the options in when they have read them.
  SessionVars.Settings.ReportBoxLines = false;
  SessionVars.ApplyReportOptions();
  EXPECT_EQ(ReportOptions.InnerLineStyle, 0);
}

TEST_F(ReportJobsTest, ThePrinterReadyQuestionLeadsIntoTheDevicesSetUp) {
  ReportHooks.PrinterDetailsSetup = CountSetup;
  bool changed = false;
  Answer(test::Char('c'));  // Config
  Answer(test::Char('s'));  // Start
  PrinterNotReady(ReportWorksOrder, changed);
  EXPECT_EQ(DialogsSeen, (std::vector<int>{5, 5}));
  EXPECT_EQ(SetupsOpened, 1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Keyboard.CommandCode, 22);
  // A label kind opens its label printer's set-up; Escape cancels.
  ReportHooks.ProfileLabelPrinterSetup = CountSetup;
  ReportHooks.PrinterDetailsSetup = [] {};
  changed = false;
  Answer(test::Char('c'));
  Answer(test::Key(test::ScanEsc));
  PrinterNotReady(ReportProfileLabels, changed);
  EXPECT_EQ(SetupsOpened, 2);
  EXPECT_EQ(Keyboard.CommandCode, 25);
}

TEST_F(ReportJobsTest, AReportJobStartsThePrinterBehindItsNoticeAndEndsIt) {
  FixedBlocks.Devices.Printer.Port = "REPORT.PRN";
  FixedBlocks.Devices.Printer.Codes[QualityCodes] = "27 120 1";
  FixedBlocks.Devices.Printer.Codes[DraftCodes] = "27 120 0";
  bool failed = true;
  int notice = 0;
  StartReportJob(ReportWorksOrder, failed, notice);
  EXPECT_FALSE(failed);
  ASSERT_NE(notice, 0);
  EXPECT_TRUE(Windows.Slots[notice].InUse);
  EXPECT_TRUE(Channel.OutputOn);
  EXPECT_EQ(Channel.PageLines, FixedBlocks.PaperLengths.Kinds[6].PageLength);
  OutLine("A LINE");
  EndReportJob(ReportWorksOrder, failed, notice);
  EXPECT_EQ(notice, 0);
  EXPECT_EQ(test::ReadWholeFile(Top / "REPORT.PRN"), "\x1bx\x01" "A LINE\r\n");
  // Draft mode from the report options.
  std::filesystem::remove(Top / "REPORT.PRN");
  SessionVars.Settings.ReportDraft = true;
  StartReportJob(ReportWorksOrder, failed, notice);
  EndReportJob(ReportWorksOrder, failed, notice);
  EXPECT_EQ(test::ReadWholeFile(Top / "REPORT.PRN"), std::string("\x1bx\0", 3));
  // A kind without paper lengths does not start; the end then sends
  // nothing, and the notice closes.
  std::filesystem::remove(Top / "REPORT.PRN");
  FixedBlocks.PaperLengths.Kinds[6] = {};
  StartReportJob(ReportWorksOrder, failed, notice);
  EXPECT_TRUE(failed);
  EndReportJob(ReportWorksOrder, failed, notice);
  EXPECT_EQ(notice, 0);
  EXPECT_FALSE(std::filesystem::exists(Top / "REPORT.PRN"));
}

TEST_F(ReportJobsTest, TheMessagesAfterARunTellWhatWentWrong) {
  struct Case {
    bool Aborted, Errors, Printed, Installing, OutputOn;
    std::vector<int> Boxes;
  };
  const Case cases[] = {
      {false, false, true, false, true, {}},
      {true, true, false, false, true, {62}},
      {false, true, true, false, true, {202}},
      {false, true, false, false, true, {202, 129}},
      {false, false, false, false, true, {129}},
      {false, true, false, true, true, {129}},
      {true, true, false, false, false, {}},
  };
  for (const Case& c : cases) {
    DialogsSeen.clear();
    test::Script.clear();
    for (std::size_t n = 0; n < c.Boxes.size(); ++n) Answer(test::Key(test::ScanEnter));
    Env.InstallerMode = c.Installing;
    Channel.OutputOn = c.OutputOn;
    ShowReportMessages(c.Aborted, c.Errors, c.Printed);
    EXPECT_EQ(DialogsSeen, c.Boxes) << c.Aborted << c.Errors << c.Printed << c.Installing << c.OutputOn;
  }
}

}  // namespace
}  // namespace kelvor
