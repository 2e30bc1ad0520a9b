#pragma once
// The documents' tests: the demo installation with its job store, the
// report units started clean with the custom reports and labels as their
// document routines, a document routine that records every call
// the run makes, and the output channel capturing what a document prints in
// a file of the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/partslist/total_sets.h"
#include "calc/structure/order_totals.h"
#include "calc/windows/window_parts.h"
#include "documents/cost_breakdown.h"
#include "documents/custom_reports.h"
#include "documents/label_printing.h"
#include "documents/report_jobs.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "documents/template_fields.h"
#include "documents/glass_order.h"
#include "documents/packing_list.h"
#include "documents/works_order.h"
#include "editors/views/elevation_drawing.h"
#include "drivers/output_channel.h"
#include "jobs/job_store_check.h"
#include "shell/session_vars.h"
#include "model/design_library.h"
#include "model/structure_setup.h"
#include "setupdata/roof_scripts.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "drivers/printers/printer_drivers.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/model/demo_casement.h"
#include "ui/screen.h"

namespace kelvor::test {

// What a document routine was called with.
struct RecordedCall {
  std::string Title;
  std::string Subtitle;
  std::string ItemStyleName;
  uint16_t Flags = 0;
  bool PrintNow = false;
  bool PrintingPass = false;
  int16_t Quantity = 0;
  std::string StyleName;
  bool HasBoxes = false;
  int16_t Side = 0;
  int16_t Module = 0;
  int32_t BatchNumber = 0;
  int16_t StepNumber = 0;
  int16_t Counter = 0;  // the run's first running counter on entry
  int16_t PageNumber = 0;
  int16_t PageCount = 0;
};
inline std::vector<RecordedCall> Calls;

// Records the call and takes one number of the first running counter, as
// the works order takes line numbers from it.
inline void RecordCall(ReportRun& run, ReportStep& step, bool printNow) {
  RecordedCall c;
  c.Title = run.Title.str();
  c.Subtitle = run.Subtitle.str();
  c.ItemStyleName = run.ItemStyleName.str();
  c.Flags = step.Flags;
  c.PrintNow = printNow;
  c.PrintingPass = run.PrintingPass;
  c.Quantity = step.Quantity;
  c.StyleName = step.StyleName;
  c.HasBoxes = step.Boxes != nullptr;
  c.Side = step.Side;
  c.Module = step.Module;
  c.BatchNumber = step.BatchNumber;
  c.StepNumber = step.StepNumber;
  c.Counter = run.Counters[0];
  c.PageNumber = static_cast<int16_t>(Channel.PageNumber);
  c.PageCount = static_cast<int16_t>(Channel.PageCount);
  Calls.push_back(c);
  ++run.Counters[0];
}

class DocumentTest : public DemoJobTest {
 protected:
  void SetUp() override {
    DemoJobTest::SetUp();
    DrawScreenFrame("");
    SetWorkView();
    InitElevation();
    InitOutputChannel();
    InitReportOptions();
    InitReportRun();
    InitCustomReports();
    InitLabelPrinting();
    InitWorksOrder();
    InitGlassOrder();
    InitPackingList();
    InitCostBreakdown();
    InitTemplateFields();
    Calls.clear();
    Env.InstallerMode = false;
  }
  void TearDown() override {
    InitOutputChannel();
    InitReportRun();
    InitTemplateFields();
    Env.InstallerMode = false;
    DemoJobTest::TearDown();
  }

  // The demo job store in the data directory, and its order of this number
  // made the working order.
  void UseDemoOrder(const std::string& orderNo) {
    CopyDemoJobStore(Top);
    OrderFilesOpen open;
    const int32_t rec = *IndexTreeEntries(OrderFiles.Index, OrderNoTree).at(orderNo).begin();
    ASSERT_TRUE(ReadOrder(OrderFiles.Data, rec)) << JobStore.Fault;
  }

  // The demo order's Victorian (its first item) loaded into the current
  // structure slot and made whole.
  void LoadVictorian() {
    UseDemoOrder("000001");
    {
      OrderFilesOpen open;
      ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, JobStore.Order.FirstItem));
    }
    StructureTable.DesignMode = 7;
    ASSERT_TRUE(LoadJobCons(JobStore.Item.DesignStart)) << DesignLibrary.Fault;
    SetupExistingStructure();
  }

  // The demo roof system's question script in the setup directory, loaded
  // as the setup load loads it.
  static void LoadQuestionScript() {
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/ROOFQUES.DFT",
                               Env.SetupDirectory + "ROOFQUES.DFT");
    for (int32_t n = 1; n <= static_cast<int32_t>(SetupTables.RoofScripts.size()); ++n) LoadQuestions(n);
  }

  // Runs the document Kind with the recording routine in its slot, the
  // output on as a started job leaves it.
  static void RunRecorded(uint8_t kind, PickList* selection = nullptr, int32_t batch = 0, bool* printed = nullptr,
                          bool* errors = nullptr) {
    ReportHooks.Documents[kind] = RecordCall;
    Channel.OutputOn = true;
    bool p = false, e = false, a = false;
    PrintJobReport(kind, selection, 1, batch, p, e, a);
    EXPECT_FALSE(a);
    if (printed) *printed = p;
    if (errors) *errors = e;
  }

  // What Body sends to a file of the test folder through the channel, the
  // page LineWidth wide and PageLines long.
  template <typename Body>
  std::string Printed(Body body, int lineWidth = 80, int pageLines = 66) {
    OutputDeviceRecord device;
    device.Port = "DOC.PRN";
    std::filesystem::remove(Top / "DOC.PRN");
    OpenOutputs(device, true, false, false);
    Channel.LineWidth = lineWidth;
    Channel.PageLines = pageLines;
    body();
    CloseOutputs();
    return ReadWholeFile(Top / "DOC.PRN");
  }

  // What Body prints of document Kind through the 9-pin printer (driver 1)
  // into a file of the test folder, on pages of 66 lines 80 or 132
  // characters wide, read back by the printer's decoder. Body runs between
  // the start and the end of the report job, under its notice.
  template <typename Body>
  PrintedPage PrintedOnPrinter(uint8_t kind, Body body) {
    InitPrinterDrivers();
    FixedBlocks.Devices.Printer.DriverNumber = 1;
    FixedBlocks.Devices.Printer.Port = "PRINTER.PRN";
    FixedBlocks.PaperLengths.Kinds[kind - 1] = {66, 80, 132};
    std::filesystem::remove(Top / "PRINTER.PRN");
    bool failed = false;
    int notice = 0;
    StartReportJob(kind, failed, notice);
    EXPECT_FALSE(failed);
    body();
    EndReportJob(kind, failed, notice);
    return DecodeColumnGraphics(ReadWholeFile(Top / "PRINTER.PRN"), 36);
  }
};

// The demo casement calculated into the parts list, every stock item given
// its own number as its item number so that each part has its line.
inline void CalculateDemoCasement(BoxList& boxes, WindowSpec& descriptor) {
  for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n)
    SetInt16Field(*TableRecord(SetupTables.StockItems, n), StockItemRec::I1, static_cast<int16_t>(n));
  SetUpDemoCasement(boxes, descriptor, 1);
  ResetAllTotals();
  DoWindowBD(1, boxes, descriptor, StyleIndexRecord{}, -1, 0, true, true);
}

// Its window step: the first output, quantity 1.
inline ReportStep DemoCasementStep(BoxList& boxes, const WindowSpec& descriptor) {
  ReportStep step;
  step.Quantity = 1;
  step.StyleName = "CASEMENT";
  step.Boxes = &boxes;
  step.Window = descriptor;
  step.Flags = StepFirst | StepWindow;
  return step;
}
// A commercial document of the working quote printed as the job screen
// prints it, on the 9-pin printer into a file of the test folder, with the
// demo casement at hand for its window items and VAT at 20 %.
class PrintedDocumentTest : public DocumentTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    DocumentTest::SetUp();
    InitPrinterDrivers();
    FixedBlocks.Devices.Printer.DriverNumber = 1;
    FixedBlocks.Devices.Printer.Port = "DOCUMENT.PRN";
    FixedBlocks.Company.TaxRate = 20;
    SetUpDemoCasement(Boxes, Descriptor, 1);
    Descriptor.Markup = 45;
    StoreQuote();
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    DocumentTest::TearDown();
  }

  // The document of Kind on pages of PageLines, read back by the printer's
  // decoder.
  PrintedPage PrintDocument(uint8_t kind, int pageLines = 66) {
    FixedBlocks.PaperLengths.Kinds[kind - 1] = {pageLines, 80, 132};
    std::filesystem::remove(Top / "DOCUMENT.PRN");
    bool failed = false, printed = false, errors = false, aborted = false;
    int notice = 0;
    StartReportJob(kind, failed, notice);
    EXPECT_FALSE(failed);
    PrintJobReport(kind, nullptr, 1, 0, printed, errors, aborted);
    EndReportJob(kind, failed, notice);
    EXPECT_TRUE(printed);
    EXPECT_FALSE(errors);
    EXPECT_FALSE(aborted);
    return DecodeColumnGraphics(ReadWholeFile(Top / "DOCUMENT.PRN"), 36);
  }
  static void WriteWorkingOrder() {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }
};

// The printed lines of a capture, without their line ends.
inline std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Characters From to To (columns from 1) of a line, blanks past its end.
inline std::string Columns(const std::string& line, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c)
    s += c <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(c - 1)] : ' ';
  return s;
}

}  // namespace kelvor::test
