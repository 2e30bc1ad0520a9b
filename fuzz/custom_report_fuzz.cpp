// A damaged custom report definition and a damaged label template, the
// input's two parts split at a line "=====". The definition is read (a
// refused one is the end of that part); a list collects two parts and
// prints them job-wide at the closing call, a form prints for a window
// step. The template, when it has label lines, fills a row and a half of
// labels on a sheet of 2 x 3 labels of 20 x 4. Whatever the files hold,
// nothing crashes or reads past its end, every printed page is whole and
// no label line is wider than the sheet.
#include <fstream>
#include <iterator>
#include <string>

#include "calc/partslist/parts_list.h"
#include "documents/custom_reports.h"
#include "documents/label_printing.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "documents/template_fields.h"
#include "drivers/output_channel.h"
#include "fuzz/fuzz_support.h"
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"

using namespace kelvor;

namespace {

std::string ReadOutput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of Out; each at most Width characters, their count a multiple
// of Page.
void CheckPages(const std::string& out, std::size_t width, std::size_t page) {
  std::size_t lines = 0, start = 0;
  for (std::size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    if (end - start > width) __builtin_trap();
    ++lines;
  }
  if (lines % page != 0) __builtin_trap();
}

void Definition(const std::string& text) {
  fuzz::WriteInput("FUZZ.DFT", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  CustomReportSlot& slot = FixedBlocks.ReportSlots[0];
  slot.Name = "FUZZ";
  slot.FileName = "FUZZ";
  slot.Flags = {true, true, true, false, true};
  const std::string path = fuzz::ScratchDirectory() + "REPORT.PRN";
  platform::EraseFile(path);
  OutputDeviceRecord device;
  device.Port = path;
  OpenOutputs(device, true, false, false);
  if (!Channel.OutputOn) __builtin_trap();
  Channel.NormalWidth = Channel.CondensedWidth = Channel.LineWidth = 80;
  Channel.PageLines = 66;
  std::string fault;
  if (ReadReportDefinition(1, Channel.PageLines, fault)) {
    ReportRun run;
    run.Kind = ReportCustomFirst;
    run.DefinitionSlot = 1;
    run.PrintingPass = true;
    ReportStep step;
    step.Quantity = 2;
    step.StyleName = "FUZZ";
    if (ReportDefinition.DefinitionType == DefinitionList) {
      // Two parts without a stock item, as a common-parts step collects
      // them, then the closing call.
      ClearBDList();
      for (int n = 1; n <= 2; ++n) {
        NewBDRecord();
        CurrentBDRecord()->Kind = EntryStockItem;
        CurrentBDRecord()->Quantity = n;
        CurrentBDRecord()->Sequence = static_cast<int16_t>(n);
      }
      LabelDataRecord data = StepLabelData(run, step);
      for (RewindBDList(); CurrentBDRecord(); NextBDRecord())
        CollectCustomLine(CurrentBDRecord()->Quantity, data, 2, PickList{}, 0);
      step.Flags = StepClosing;
    } else {
      step.Flags = StepWindow;
    }
    PrintCustomReport(run, step, true);
    ClearBDList();
  } else if (fault.empty()) {
    __builtin_trap();
  }
  CloseOutputs();
  FreeReportDefinition();
  CheckPages(ReadOutput(path), 80, 66);
}

void LabelTemplate(const std::string& text) {
  const std::string name = fuzz::WriteInput("PROFILE.DFT", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<std::string> lines;
  // A template of its two heading lines alone is refused with a message
  // to the operator, which needs the screen: that is the label tests' part.
  if (platform::ReadTextLines(name, lines) != 0 || lines.size() <= 2) return;
  LabelPrinterRecord& record = FixedBlocks.Misc.ProfileLabels;
  record.Geometry = {2, 3, 1, 1, 1, 20, 4, 2, 1, 1};
  record.TemplateName = "PROFILE.DFT";
  const std::string path = fuzz::ScratchDirectory() + "LABELS.PRN";
  platform::EraseFile(path);
  record.Device.Port = path;
  bool failed = true;
  InitLabelPrinter(record, failed);
  if (failed) __builtin_trap();
  PartsListEntry entry;
  entry.Kind = EntryStockItem;
  LabelDataRecord data;
  for (int n = 1; n <= 3; ++n) {
    data.LabelNumber = static_cast<int16_t>(n);
    PrintLabel(data, &entry, FieldDirect);
  }
  PrintLabel(data, nullptr, FieldDirect);
  EndLabelJob(false);
  // 2 x 20 + 2 + 2 = 44 columns; 3 x 4 + 1 + 2 + 1 = 15 lines a sheet.
  CheckPages(ReadOutput(path), 44, 15);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  fuzz::FreshProgramState();
  Env.SetupDirectory = fuzz::ScratchDirectory();
  Env.PersonalDirectory = fuzz::ScratchDirectory();
  Env.PartsListDirectory = fuzz::ScratchDirectory();
  JobStoreInit();
  FixedBlocksInit();
  FixedBlocks.PaperLengths.PageBufferSize = 66;
  InitOutputChannel();
  InitReportOptions();
  InitTemplateFields();
  InitBDList();
  InitLabelPrinting();
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, "\n=====\n", 2);
  Definition(parts[0]);
  LabelTemplate(parts[1]);
  return 0;
}
