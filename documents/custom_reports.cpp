#include "documents/custom_reports.h"

#include <algorithm>

#include "calc/partslist/parts_list.h"
#include "documents/page_lists.h"
#include "documents/part_lines.h"
#include "documents/title_block.h"
#include "documents/works_order.h"
#include "drawing/parts_list_plans.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "model/structure_warnings.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

CustomReportDefinition ReportDefinition;

namespace {

// The message that names a refused definition file and its fault.
constexpr int32_t DefinitionFaultText = 990;

constexpr std::size_t DefinitionLineSize = 255;
constexpr std::size_t BodyLineSize = 135;
constexpr int CodeCharacters = 3;
constexpr uint16_t PartSteps = StepWindow | StepRoof | StepJunctions;

const CustomReportSlot& Slot(int n) { return FixedBlocks.ReportSlots[static_cast<std::size_t>(n - 1)]; }
bool JobWide(const CustomReportSlot& s) { return s.Flags[4]; }

uint16_t FilteredFlags(int slot, uint16_t flags) { return IsJobWideSlot(slot) ? flags : SlotStepFlags(slot, flags); }

// The lines of a file read as the definitions read them: Next answers the
// next line cut to 255 characters, or none at the end.
struct DefinitionLines {
  std::vector<std::string> Lines;
  std::size_t At = 0;
  bool Next(std::string& line) {
    if (At >= Lines.size()) return false;
    line = Lines[At++].substr(0, DefinitionLineSize);
    return true;
  }
  void Skip() { ++At; }
  // Lines up to an empty line (consumed) or the end, each cleaned.
  std::vector<std::string> Block() {
    std::vector<std::string> block;
    std::string line;
    while (Next(line) && !line.empty()) {
      CleanReportLine(line);
      block.push_back(line);
    }
    return block;
  }
};

void ReadValues(CustomReportDefinition& d, const std::string& line) {
  int w = 1;
  const auto number = [&] { return TextToLong(GetWord(line, w++)); };
  const auto flag = [&] { return YNToBool(GetWord(line, w++)); };
  d.NumberColumn = number();
  d.NumberWidth = number();
  d.QuantityColumn = number();
  d.QuantityWidth = number();
  d.CondensedBody = flag();
  d.PagePerGroup = flag();
  d.DefinitionType = number();
  d.MiscPicture = flag();
  d.MiscWholePage = flag();
  d.BaseNumbering = flag();
  d.WindowPicture = flag();
  d.RoofPicture = flag();
  d.RoofWholePage = flag();
  d.RoofNumbering = flag();
  d.PictureFirstRow = number();
  d.PictureLastRow = number();
  d.PictureFirstColumn = number();
  d.PictureLastColumn = number();
}

// The first line of Block holding a complete template field (from 1), 0
// when none does; its text goes to Line.
int FieldLine(const std::vector<std::string>& block, std::string& line) {
  line.clear();
  const LabelDataRecord none;
  for (std::size_t i = 0; i < block.size(); ++i) {
    std::string scratch;
    int32_t counter = 1;
    bool found = false;
    ExpandTemplateLine(none, nullptr, 1, scratch, block[i], FieldDirect, counter, found);
    if (found) {
      line = block[i];
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// The definition's rules, those of the page with PageLines above 0; the
// fault text when one is broken.
std::string DefinitionFault(const CustomReportDefinition& d, int32_t pageLines) {
  if (d.PictureLastRow < d.PictureFirstRow) return "Error in Definition of Picture Start and Finish Rows";
  if (d.PictureLastColumn < d.PictureFirstColumn) return "Error in Definition of Picture Start and Finish Cols";
  if (pageLines <= 0) return "";
  if (d.DefinitionType == DefinitionForm && static_cast<int32_t>(d.FirstHeading.size()) > pageLines)
    return "Report Definition > Size of Paper (" + std::to_string(d.FirstHeading.size()) + " lines)";
  // A list's page holds the title block, a heading, the footing and its
  // lines: a heading with the footing may take half the page.
  const std::size_t headings = std::max(d.FirstHeading.size(), d.ContinuationHeading.size()) + d.Footing.size();
  if (d.DefinitionType == DefinitionList && static_cast<int32_t>(headings) > pageLines / 2)
    return "Report Definition > Size of Paper (headings and footing of " + std::to_string(headings) + " lines)";
  return "";
}

TitleValues StepTitle(const ReportRun& run, const ReportStep& step, const std::string& title) {
  return StepTitleValues(run, step, title, TitleCustomReport);
}

// The heading and footing procedures of the page-list printer: the first
// heading at the top of the first page, the continuation heading on later
// ones, each with its field line replaced by the group key.
void PrintHeadingBlock(const std::vector<std::string>& block, int fieldLine, bool printing, int& row) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    const std::string& line =
        static_cast<int>(i) + 1 == fieldLine ? ReportDefinition.GroupKey : block[i];
    if (printing) OutLine(line.substr(0, static_cast<std::size_t>(std::max(Channel.LineWidth, 0))));
    ++row;
  }
}

void ListHeading(bool printing, bool continued, int& row) {
  const CustomReportDefinition& d = ReportDefinition;
  if (continued)
    PrintHeadingBlock(d.ContinuationHeading, d.ContinuationFieldLine, printing, row);
  else
    PrintHeadingBlock(d.FirstHeading, d.FirstFieldLine, printing, row);
}

void ListFooting(bool printing, bool, int& row) { PrintHeadingBlock(ReportDefinition.Footing, 0, printing, row); }

void EndPage(int& row, bool printing) {
  if (printing) FinishBoxPage(0, 0, row);
  row = 1;
  ++Channel.PageNumber;
}

// The title block, then the lines in groups of equal group parts (each
// group under its own headings) or in one run.
void PrintGroupedLines(const TitleValues& title, bool printing, PickList& lines) {
  CustomReportDefinition& d = ReportDefinition;
  int row = 1;
  WPCPTitle(title, row, printing);
  const std::size_t width = static_cast<std::size_t>(std::max(d.GroupWidth - CodeCharacters, 0));
  if (d.FirstFieldLine > 0) {
    for (auto it = lines.Nodes.begin(); it != lines.Nodes.end() && Channel.OutputOn;) {
      const std::string key = it->Text.value_or("").substr(0, width);
      PickList group;
      for (; it != lines.Nodes.end() && it->Text.value_or("").substr(0, width) == key; ++it) {
        AddPickLine(it->Text.value_or("").substr(std::min(width, it->Text.value_or("").size())), group, it->Value);
        group.Nodes.back().Id = it->Id;
      }
      d.GroupKey = key;
      if (d.PagePerGroup && row == 1) WPCPTitle(title, row, printing);
      PrintTitledLines(title, row, printing, group, d.CondensedBody, ListHeading, ListFooting);
      FreePickList(group);
      if (d.PagePerGroup) EndPage(row, printing);
    }
    d.GroupKey.clear();
  } else {
    PrintTitledLines(title, row, printing, lines, d.CondensedBody, ListHeading, ListFooting);
  }
  if (row >= 2) EndPage(row, printing);
}

void PrintCollectedLines(ReportRun& run, const TitleValues& title, bool printing) {
  MergeAndNumberLines(CustomReportLines, run.Counters[1]);
  PrintGroupedLines(title, printing, CustomReportLines);
  FreePickList(CustomReportLines);
}

std::string ListTitle(const std::string& name, uint16_t flags) {
  std::string title = name;
  if (flags & StepRoof) title = name + " - ROOF";
  if (flags & StepJunctions) title = name + " - MISCELLANEOUS";
  if (flags & StepWindow) title = name + " - WINDOW";
  return title;
}

void PrintListReport(ReportRun& run, ReportStep& step, bool printNow) {
  const int slot = run.DefinitionSlot;
  const CustomReportSlot& s = Slot(slot);
  const uint16_t flags = FilteredFlags(slot, step.Flags);
  const bool common = (flags & StepCommon) != 0 && JobWide(s);
  if ((flags & PartSteps) != 0 || common) {
    PickList numbers;
    if (!common) {
      int32_t counter = run.Counters[0];
      BuildPartLines(step.Quantity, numbers, counter);
      run.Counters[0] = static_cast<int16_t>(counter);
    }
    LabelDataRecord data = StepLabelData(run, step);
    for (RewindBDList(); const PartsListEntry* entry = CurrentBDRecord(); NextBDRecord()) {
      if (entry->Kind != EntryStockItem || entry->StockItem <= 0) continue;
      const int32_t code = CustomReportCode(entry->StockItem, slot);
      if (code >= 1) CollectCustomLine(code, data, step.Quantity, numbers, 0);
    }
    FreePickList(numbers);
    if (!JobWide(s)) PrintCollectedLines(run, StepTitle(run, step, ListTitle(s.Name.str(), flags)), printNow);
  }
  if (step.Flags & StepClosing) {
    if (JobWide(s)) PrintCollectedLines(run, StepTitle(run, step, s.Name.str()), printNow);
    --Channel.PageNumber;
  }
}

// A form line filled with the step's values and a zeroed entry, cleaned.
std::string FormLine(const LabelDataRecord& data, const ReportStep& step, const std::string& line) {
  const PartsListEntry entry;
  std::string out;
  int32_t counter = 1;
  bool found = false;
  ExpandTemplateLine(data, &entry, step.Quantity, out, line, FieldDirect, counter, found);
  CleanReportLine(out);
  return out.substr(0, static_cast<std::size_t>(std::max(Channel.LineWidth, 0)));
}

// The whole page with the plan seen from above in the definition's
// rectangle: the form's lines composed one a row into a page buffer and
// printed beside the plan. Without a page buffer the page is skipped and
// the run gives up; a plan that cannot be made leaves the form's text
// printed alone, so the page is not lost.
void PrintFormPlanPage(ReportRun& run, const LabelDataRecord& data, const ReportStep& step, int mode,
                       bool numbering) {
  const CustomReportDefinition& d = ReportDefinition;
  PageBuffer page;
  bool failed = false;
  NewPageBuffer(page, failed);
  if (failed) {
    run.Aborted = true;
    return;
  }
  int row = 1;
  for (const std::string& line : d.FirstHeading) {
    if (row > static_cast<int>(page.Lines.size())) break;
    page.Lines[static_cast<std::size_t>(row - 1)] = FormLine(data, step, line);
    ++row;
  }
  const double width = std::max(Channel.LineWidth, 1), length = std::max(Channel.PageLines, 1);
  bool noPlan = false;
  PartsListRoofPlan(&page, (d.PictureFirstColumn + 1) / width, (d.PictureFirstRow + 1) / length,
                    (d.PictureLastColumn - 1) / width, (d.PictureLastRow - 1) / length, mode, numbering, noPlan);
  if (noPlan && Channel.OutputOn) {
    for (int n = 1; n < row; ++n) OutLine(page.Lines[static_cast<std::size_t>(n - 1)].str());
    if (row <= Channel.PageLines) FinishBoxPage(0, 0, row);
  }
  FreePageBuffer(page);
}

// The form's lines, each filled with the step's values and a zeroed entry,
// one a row, then the page padded to its end. A miscellaneous or roof step
// whose definition asks for its plan on the whole page prints the page
// with the base or the roof seen from above. The plan pictures that a
// definition asks for without the whole page are not drawn: the rows of
// the rectangle print as the text the form gives them.
void PrintFormReport(ReportRun& run, ReportStep& step, bool printNow) {
  const int slot = run.DefinitionSlot;
  const uint16_t flags = FilteredFlags(slot, step.Flags);
  const bool closing = (step.Flags & StepClosing) != 0;
  if ((flags & PartSteps) != 0 || (closing && IsJobWideSlot(slot))) {
    const CustomReportDefinition& d = ReportDefinition;
    const LabelDataRecord data = StepLabelData(run, step);
    const bool miscPlan = (flags & StepJunctions) != 0 && d.MiscPicture && d.MiscWholePage;
    const bool roofPlan = (flags & StepRoof) != 0 && d.RoofPicture && d.RoofWholePage;
    if (miscPlan || roofPlan) {
      if (printNow)
        PrintFormPlanPage(run, data, step, miscPlan ? PlanOfBase : PlanOfRoof,
                          miscPlan ? d.BaseNumbering : d.RoofNumbering);
    } else {
      int row = 1;
      for (const std::string& line : d.FirstHeading) {
        if (!Channel.OutputOn) break;
        const std::string out = FormLine(data, step, line);
        if (printNow) OutLine(out);
        ++row;
      }
      if (printNow && row <= Channel.PageLines) FinishBoxPage(0, 0, row);
    }
    ++Channel.PageNumber;
  }
  if (closing) --Channel.PageNumber;
}

}  // namespace

bool IsJobWideSlot(int slot) { return slot >= 1 && slot <= 5 && JobWide(Slot(slot)); }

uint16_t SlotStepFlags(int slot, uint16_t flags) {
  if (slot < 1 || slot > 5) return flags;
  const CustomReportSlot& s = Slot(slot);
  StepFilter(flags, s.RunOnly[1], s.Flags[0], s.Flags[1], s.Flags[2], s.RunOnly[0]);
  return flags;
}

LabelDataRecord StepLabelData(const ReportRun& run, const ReportStep& step) {
  LabelDataRecord d;
  d.StyleName = step.StyleName.substr(0, 12);
  d.ItemStyleName = run.ItemStyleName.str().substr(0, 12);
  d.Window = step.Window;
  d.StepNumber = step.StepNumber;
  d.StepFlags = step.Flags;
  d.Side = step.Side;
  d.Module = step.Module;
  d.FirstBin = step.FirstBin;
  d.LastBin = step.LastBin;
  d.BatchNumber = step.BatchNumber;
  for (std::size_t n = 0; n < d.Notes.size(); ++n) d.Notes[n] = step.Notes[n].str().substr(0, 40);
  d.OptionByte = step.OptionByte;
  return d;
}

int32_t CustomReportCode(int32_t item, int slot) {
  const SetupRecord* rec = item > 0 ? TableRecord(SetupTables.StockItems, item) : nullptr;
  return rec && slot >= 1 && slot <= 5 ? GetInt16Field(*rec, StockItemRec::CustomReportCodeAt(slot)) : 0;
}

void CollectCustomLine(int32_t code, LabelDataRecord& data, int32_t quantity, const PickList& pieceNumbers,
                       int32_t offset) {
  const PartsListEntry* current = CurrentBDRecord();
  if (!current) return;
  data.PieceNumber = static_cast<int16_t>(NodeValueByNumber(current->Sequence - offset, pieceNumbers));
  const CustomReportDefinition& d = ReportDefinition;
  EntryTemplateLines(quantity, CustomReportLines, data, code, d.GroupLine, d.BodyLine, d.QuantityColumn);
}

void MergeAndNumberLines(PickList& lines, int16_t& counter) {
  const CustomReportDefinition& d = ReportDefinition;
  const int32_t quantityColumn = d.QuantityColumn > 0 ? d.QuantityColumn + d.GroupWidth : 0;
  MergeEqualLines(lines, quantityColumn, d.QuantityWidth);
  if (d.NumberColumn > 0) {
    int32_t n = counter;
    NumberLines(n, lines, d.NumberColumn + d.GroupWidth, d.NumberWidth, quantityColumn, d.QuantityWidth);
    counter = static_cast<int16_t>(n);
  }
  for (PickListNode& node : lines.Nodes)
    if (node.Text) node.Text->erase(0, std::min<std::size_t>(CodeCharacters, node.Text->size()));
}

bool ReadReportDefinition(int slot, int32_t pageLines, std::string& fault) {
  ReportDefinition = CustomReportDefinition{};
  fault.clear();
  if (slot < 1 || slot > 5) return false;
  const std::string file = Slot(slot).FileName.str() + ".DFT";
  DefinitionLines in;
  if (!IsPlainFileName(Slot(slot).FileName.str()) ||
      platform::ReadTextLines(platform::ResolvePath(Env.SetupDirectory, file), in.Lines) != 0) {
    fault = file + ": the file cannot be read";
    return false;
  }
  CustomReportDefinition& d = ReportDefinition;
  std::string line;
  in.Skip();
  in.Skip();
  if (in.Next(line)) ReadValues(d, line);
  in.Skip();
  if (d.DefinitionType == DefinitionList) {
    d.FirstHeading = in.Block();
    d.ContinuationHeading = in.Block();
    if (in.Next(line)) {
      d.BodyLine = line.substr(0, BodyLineSize);
      CleanReportLine(d.BodyLine);
    }
    in.Skip();
    d.Footing = in.Block();
    std::string scratch;
    d.ContinuationFieldLine = FieldLine(d.ContinuationHeading, scratch);
    d.FirstFieldLine = FieldLine(d.FirstHeading, d.GroupLine);
    d.GroupWidth = static_cast<int32_t>(d.GroupLine.size()) + CodeCharacters;
  } else if (d.DefinitionType == DefinitionForm) {
    d.FirstHeading = in.Block();
  }
  if (const std::string rule = DefinitionFault(d, pageLines); !rule.empty()) {
    ReportDefinition = CustomReportDefinition{};
    fault = file + ": " + rule;
    return false;
  }
  d.Loaded = true;
  return true;
}

void LoadReportDefinition(int slot, int32_t pageLines) {
  std::string fault;
  if (ReadReportDefinition(slot, pageLines, fault) || fault.empty()) return;
  LogNote("Custom report definition " + fault);
  ShowFaultText(DefinitionFaultText, fault);
  Channel.OutputOn = false;
}

void FreeReportDefinition() {
  ReportDefinition = CustomReportDefinition{};
  FreePickList(CustomReportLines);
}

void PrintCustomReport(ReportRun& run, ReportStep& step, bool printNow) {
  if (!ReportDefinition.Loaded || run.DefinitionSlot < 1 || run.DefinitionSlot > 5) return;
  if (ReportDefinition.DefinitionType == DefinitionList)
    PrintListReport(run, step, printNow);
  else if (ReportDefinition.DefinitionType == DefinitionForm)
    PrintFormReport(run, step, printNow);
}

void InitCustomReports() {
  ReportDefinition = CustomReportDefinition{};
  for (int kind = ReportCustomFirst; kind <= ReportCustomLast; ++kind) ReportHooks.Documents[kind] = PrintCustomReport;
}

}  // namespace kelvor
