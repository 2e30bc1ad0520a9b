/*
 * Prints labels on sheets by composing one row of labels at a time in the shared LabelPrinting
 * state. InitLabelPrinter must succeed first; PrintLabel then places labels from left to right,
 * flushes a full row, and flushes a partial one when called without an entry. Profile labels are
 * first gathered as text lines in CustomReportLines, merged and numbered, and then expanded to one
 * label per piece. Job-wide reports postpone that printing to the closing step and keep their
 * entries in a scratch file until then. Glass labels go straight from the parts list to
 * PrintLabel.
 */
#include "documents/label_printing.h"

#include <unistd.h>

#include <algorithm>

#include "calc/partslist/parts_list.h"
#include "documents/custom_reports.h"
#include "documents/part_lines.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "model/structure_warnings.h"
#include "setupdata/report_toggles.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/text_windows.h"

namespace kelvor {

LabelPrintingState LabelPrinting;

namespace {

constexpr int32_t TemplateFaultText = 990;
constexpr int PrintingNotice = 8;
constexpr int AlignmentBox = 245;
constexpr int NotStartedBox = 246;
constexpr int NoticeFrame = 2;
constexpr uint8_t CommandAccept = 22;
constexpr uint8_t CommandEscape = 25;
constexpr std::size_t TemplateHeadingLines = 2;
constexpr int32_t MostSheetLines = 32767;  // the 16-bit line fields of the record
constexpr int32_t InstallLabelCode = 499;
constexpr uint16_t PartSteps = StepWindow | StepRoof | StepJunctions;
// Without a custom report the label lines are cutting lines: their
// quantity is the 3 characters after column 36.
constexpr int32_t CutLineQuantityColumn = 36;
constexpr int32_t CutLineQuantityWidth = 3;

int32_t G(const LabelPrinterRecord& r, LabelGeometry g) { return r.Geometry[static_cast<std::size_t>(g)]; }
int32_t G(LabelGeometry g) { return G(*LabelPrinting.Current, g); }

// Checked before the sizes serve as divisors and buffer lengths. AlignmentRows is not tested,
// because zero is a valid setting there: AlignLabels then prints no test sheet.
bool Usable(const LabelPrinterRecord& r) {
  for (LabelGeometry g : {LabelsAcross, LabelsDown, LabelWidth, LabelHeight})
    if (G(r, g) < 1) return false;
  for (LabelGeometry g : {LeftMargin, TopMargin, BottomMargin, HorizontalGap, VerticalGap})
    if (G(r, g) < 0) return false;
  return LabelLineWidth(r) <= LabelLineSize && LabelSheetLines(r) <= MostSheetLines;
}

// Lines are numbered from 1 and the index is not checked here, so callers keep N within 1 to
// BufferLines().
std::string& BufferLine(int32_t n) { return LabelPrinting.PageBuffer[static_cast<std::size_t>(n - 1)]; }
int32_t BufferLines() { return static_cast<int32_t>(LabelPrinting.PageBuffer.size()); }

// Reads the record's template; false (with the fault) when it has no label
// lines. A template that cannot be read leaves none held.
bool ReadLabelTemplate(const LabelPrinterRecord& record, std::string& fault) {
  std::vector<std::string> lines;
  const std::string name = record.TemplateName.str();
  // An unreadable file returns true with no fault text; InitLabelPrinter then fails on HasTemplate
  // without a message. Only a template that is too short is logged and shown.
  if (platform::ReadTextLines(platform::ResolvePath(Env.SetupDirectory, name), lines) != 0) return true;
  if (lines.size() <= TemplateHeadingLines) {
    fault = name + ": the template has no label lines after its two heading lines";
    return false;
  }
  // Lines are appended, so the template must have been cleared before, as InitLabelPrinter does.
  // Otherwise a second test sheet would hold the template twice.
  for (std::size_t i = TemplateHeadingLines; i < lines.size(); ++i)
    LabelPrinting.Template.push_back(lines[i].substr(0, LabelLineSize));
  LabelPrinting.HasTemplate = true;
  return true;
}

void StartFailed(bool& failed) {
  failed = true;
  Channel.OutputOn = false;
  FreeLabelBuffers();
}

// Prepares the row's lines as blanks and leaves the rest empty, which is how FlushLabelRow finds
// the end of the row. The rows add up to the sheet length: with 3 rows of height 8, top margin 2,
// bottom margin 1 and gap 1 they take 11, 9 and 9 lines, 29 in all, as LabelSheetLines gives.
void NewLabelRow(int32_t row) {
  for (std::string& line : LabelPrinting.PageBuffer) line.clear();
  int32_t lines = G(LabelHeight) + (row == 1 ? G(TopMargin) : 0);
  lines += row == G(LabelsDown) ? G(BottomMargin) : G(VerticalGap);
  const std::string blanks = MakeSpaces(LabelLineWidth(*LabelPrinting.Current));
  for (int32_t n = 1; n <= std::min(lines, BufferLines()); ++n) BufferLine(n) = blanks;
}

// Lines below the label's height are dropped and text is cut at its right edge, so a label cannot
// run into its neighbour.
void PutLabelLine(const std::string& text, int32_t line, int32_t offset, int32_t row, int32_t column) {
  if (line > G(LabelHeight)) return;
  const std::string cut = text.substr(0, static_cast<std::size_t>(std::max(G(LabelWidth) - offset + 1, 0)));
  if (row == 1) line += G(TopMargin);
  // With left margin 2, width 40 and gap 5, the first label fills columns 3 to 42 and the second
  // starts at 1 + 2 + 45 = 48.
  const int32_t position = offset + G(LeftMargin) + (G(LabelWidth) + G(HorizontalGap)) * (column - 1);
  if (line >= 1 && line <= BufferLines()) OverwriteAt(cut, BufferLine(line), position);
}

void FillLabel(const LabelDataRecord& context, const PartsListEntry* data, int mode, int32_t row, int32_t column) {
  // Declared outside the loop, so one counter serves all the template lines of the label.
  int32_t counter = 1;
  const int32_t lines = static_cast<int32_t>(LabelPrinting.Template.size());
  for (int32_t i = 1; i <= lines && i < BufferLines(); ++i) {
    std::string out;
    bool found = false;
    ExpandTemplateLine(context, data, 1, out, LabelPrinting.Template[static_cast<std::size_t>(i - 1)], mode, counter,
                       found);
    PutLabelLine(out, i, 1, row, column);
  }
}

void FlushLabelRow() {
  // Stops at the first empty line, the end of what NewLabelRow prepared. Prepared lines hold
  // blanks and are therefore not empty, even where no label text was placed.
  for (int32_t n = 1; n <= BufferLines() && !BufferLine(n).empty(); ++n) {
    OutLine(TrimTrailing(BufferLine(n)).empty() ? "" : BufferLine(n));
    // Goes from 0 to 1 at the start of the job and from PageLines back to 1 on the next sheet.
    LabelPrinting.PageLine = LabelPrinting.PageLine % Channel.PageLines + 1;
  }
  for (std::string& line : LabelPrinting.PageBuffer) line.clear();
  LabelPrinting.LabelsPending = false;
}

// Empty lines down to the end of the sheet: a sheet already at its end (or
// not begun) gets none, so the next sheet starts on its first line.
void FinishLabelSheet() {
  if (LabelPrinting.PageLine < 1) return;
  for (int32_t line = LabelPrinting.PageLine + 1; line <= Channel.PageLines; ++line) OutLine("");
  // Marks the sheet as ended, so a second call adds no lines. PrintAlignmentSheet relies on this,
  // as it finishes the sheet and then calls EndLabelPrinter, which does so again.
  LabelPrinting.PageLine = Channel.PageLines;
}

// Station number and process id keep the files of different stations and processes apart.
std::string BDScratchPath() {
  return Env.PartsListDirectory + "BD" + std::to_string(MultiUserLocks.Station) + "-" + std::to_string(::getpid()) +
         ".$$$";
}

void CheckIo(int rc) {
  if (rc != platform::IoOk) RunTimeError(rc);
}

// A negative handle means no scratch file is open, so callers may use this without knowing whether
// the run was job-wide.
void CloseBDScratch() {
  if (LabelPrinting.BDFile.Handle < 0) return;
  platform::CloseFile(LabelPrinting.BDFile);
  platform::EraseFile(LabelPrinting.BDPath);
  LabelPrinting.BDRecords = 0;
}

// Any file left under the same name is erased first, so the new run starts at record 0.
void RewriteBDScratch() {
  CloseBDScratch();
  LabelPrinting.BDPath = BDScratchPath();
  platform::EraseFile(LabelPrinting.BDPath);
  CheckIo(platform::CreateNewFile(LabelPrinting.BDFile, LabelPrinting.BDPath, 0600));
  LabelPrinting.BDRecords = 0;
}

// Records have a fixed size and follow one another, so record N, from 0, starts at byte N x
// PartsListEntryBytes. The count is raised after the write and is the next record's number.
void AppendBDScratch(const PartsListEntry& entry) {
  const auto bytes = EncodeBDRecord(entry);
  CheckIo(platform::WriteAt(LabelPrinting.BDFile, static_cast<int64_t>(LabelPrinting.BDRecords) * PartsListEntryBytes,
                            bytes.data(), bytes.size()));
  ++LabelPrinting.BDRecords;
}

PartsListEntry ReadBDScratch(int32_t record) {
  std::array<uint8_t, PartsListEntryBytes> bytes{};
  CheckIo(platform::ReadAt(LabelPrinting.BDFile, static_cast<int64_t>(record) * PartsListEntryBytes, bytes.data(),
                           bytes.size()));
  return DecodeBDRecord(bytes.data());
}

const SetupRecord* StockItem(int32_t n) { return n > 0 ? TableRecord(SetupTables.StockItems, n) : nullptr; }

// The works order's step switches, which the labels without a custom
// report follow; base and common parts are switches of the run only, off.
uint16_t WorksOrderFlags(uint16_t flags) {
  StepFilter(flags, false, WorksOrderMiscSteps(), WorksOrderWindowSteps(), WorksOrderRoofSteps(), false);
  return flags;
}

// The quantity field of the label lines: the cutting line's, or the custom
// report's (0: each line is one label).
void LabelQuantityField(int slot, int32_t& column, int32_t& width) {
  if (slot == 0) {
    column = CutLineQuantityColumn;
    width = CutLineQuantityWidth;
    return;
  }
  const CustomReportDefinition& d = ReportDefinition;
  // Column is the number of characters before the field: a quantity column of 30 and a group width
  // of 6 give 36, so the field starts at the 37th character.
  column = d.QuantityColumn > 0 ? d.QuantityColumn + d.GroupWidth : 0;
  width = d.QuantityWidth;
}

// The label line of the current entry: its cutting line numbered by its
// label code, or the custom report's line of slot Slot.
void CollectLabelLine(int slot, int32_t itemNo, const SetupRecord& item, int32_t quantity, LabelDataRecord& data,
                      const PickList& numbers, int32_t offset) {
  int32_t code = slot == 0 ? GetInt16Field(item, StockItemRec::LabelCode) : CustomReportCode(itemNo, slot);
  // In installer mode an item without a label code still gets a label, under a fixed code.
  // Otherwise a code of zero or below means no label line.
  if (Env.InstallerMode && code == 0) code = InstallLabelCode;
  if (code <= 0) return;
  if (slot > 0) return CollectCustomLine(code, data, quantity, numbers, offset);
  const PartsListEntry entry = *CurrentBDRecord();
  std::string line;
  // The step's quantity multiplies the entry's own: 2 units with 4 pieces each give 8.
  CutLine(entry, line, code, GetTextField(item, StockItemRec::StockCode), GetTextField(item, StockItemRec::Description),
          quantity * entry.Quantity, GetInt16Field(item, StockItemRec::ItemFinish), true);
  // The entry's sequence number is kept with the line, because PrintProfileLabels uses the line's
  // value to find the entry again.
  AddPickLine(line, CustomReportLines, entry.Sequence);
}

// A custom report without a quantity column gives an entry one line per
// piece: the pieces take the entry's numbers one by one.
void NumberPiecesOneByOne(int32_t after) {
  int32_t n = 0, value = 0, k = 0;
  for (PickListNode& node : CustomReportLines.Nodes) {
    // The first After lines belong to earlier steps and keep their numbers.
    if (++n <= after) continue;
    // Counts the lines in a run with the same value, so the lines of one entry must be next to
    // each other. Three lines of one entry, all named 12, become 12, 13 and 14.
    k = node.Value == value ? k + 1 : 0;
    value = node.Value;
    const int32_t first = TextToLong(node.Name.str());
    if (first > 0) node.Name = std::to_string(first + k);
  }
}

void MergeLabelLines(int slot) {
  int32_t column = 0, width = 0;
  LabelQuantityField(slot, column, width);
  MergeEqualLines(CustomReportLines, column, width);
}

// Prints the gathered lines, one label per piece. Entries come from the scratch file in a job-wide
// run and from the current parts list otherwise; a line whose entry cannot be found is passed
// over.
void PrintProfileLabels(ReportRun& run, LabelDataRecord& data, bool jobWide) {
  int32_t column = 0, width = 0;
  LabelQuantityField(run.DefinitionSlot, column, width);
  for (const PickListNode& line : CustomReportLines.Nodes) {
    if (!Channel.OutputOn) break;
    PartsListEntry entry;
    if (jobWide) {
      if (line.Value < 1 || line.Value > LabelPrinting.BDRecords) continue;
      entry = ReadBDScratch(line.Value - 1);
    } else {
      GotoBDRecord(line.Value);
      const PartsListEntry* current = CurrentBDRecord();
      if (!current) continue;
      entry = *current;
    }
    const SetupRecord* item = StockItem(entry.StockItem);
    if (!item || GetFlagField(*item, StockItemRec::NoLabels)) continue;
    const std::string text = line.Text.value_or("");
    // The start is limited to the text's length because substr throws beyond it, and a negative
    // width is raised to 0 because the cast would make it huge. Without a quantity field the line
    // is one label.
    const int32_t n = column > 0 ? TextToLong(text.substr(std::min<std::size_t>(column, text.size()),
                                                          static_cast<std::size_t>(std::max(width, 0))))
                                 : 1;
    data.PieceNumber = static_cast<int16_t>(TextToLong(line.Name.str()));
    // A line with quantity 3 and name 12 prints pieces 12, 13 and 14. Output is tested before each
    // label, so a stop takes effect within a line.
    for (int32_t i = 0; i < n && Channel.OutputOn; ++i) {
      // The label number lives in the run's counters and goes on from line to line, while the
      // piece number restarts from each line's name.
      data.LabelNumber = run.Counters[2]++;
      PrintLabel(data, &entry, FieldDirect);
      ++data.PieceNumber;
    }
  }
}

}  // namespace

LabelPrinterRecord& KindLabelPrinter(int kind) {
  return IsProfileLabelKind(kind) ? FixedBlocks.Misc.ProfileLabels : FixedBlocks.Misc.GlassLabels;
}

// Three labels of width 40 with left margin 2 and gap 5 need 120 + 4 + 10 = 134 columns, within
// the limit of 140; at width 43 they need 143 and the sheet is refused.
int32_t LabelLineWidth(const LabelPrinterRecord& r) {
  return G(r, LabelsAcross) * G(r, LabelWidth) + 2 * G(r, LeftMargin) + (G(r, LabelsAcross) - 1) * G(r, HorizontalGap);
}

int32_t LabelSheetLines(const LabelPrinterRecord& r) {
  return G(r, LabelsDown) * G(r, LabelHeight) + G(r, TopMargin) + (G(r, LabelsDown) - 1) * G(r, VerticalGap) +
         G(r, BottomMargin);
}

// With 3 across and 4 down, label 14 is row 1, column 2: the twelve labels of the first sheet are
// used up and the row count wraps.
void LabelPosition(int32_t n, int32_t& row, int32_t& column) {
  const int32_t across = std::max(G(LabelsAcross), 1), down = std::max(G(LabelsDown), 1);
  row = ((n - 1) / across) % down + 1;
  column = (n - 1) % across + 1;
}

// Current is set first because the geometry lookups read it, and old buffers are freed before the
// template is appended. The checks come before StartPrinter, so a failed start sends nothing to
// the printer.
void InitLabelPrinter(LabelPrinterRecord& record, bool& failed) {
  failed = false;
  LabelPrinting.Current = &record;
  FreeLabelBuffers();
  std::string fault;
  if (!ReadLabelTemplate(record, fault)) {
    LogNote("Label template " + fault);
    ShowFaultText(TemplateFaultText, fault);
    return StartFailed(failed);
  }
  if (!Usable(record) || !LabelPrinting.HasTemplate) return StartFailed(failed);
  LabelPrinting.LabelCount = 0;
  LabelPrinting.PageLine = 0;
  LabelPrinting.LabelsPending = false;
  // All three widths are made equal, so a label line has the same room in either pitch.
  Channel.NormalWidth = Channel.CondensedWidth = Channel.LineWidth = LabelLineWidth(record);
  Channel.PageLines = LabelSheetLines(record);
  // One line more than the sheet, so that even a row as long as the whole sheet is followed by an
  // empty line.
  LabelPrinting.PageBuffer.assign(static_cast<std::size_t>(Channel.PageLines + 1), std::string());
  StartPrinter(record.Device, SessionVars.Settings.ReportDraft);
  // The condensed pitch is a control string: sent as codes, so that no
  // character suffix lands inside it.
  if (record.Flags[0]) OutCodes(Channel.Printer.CondensedPitchCodes.str());
}

void EndLabelPrinter() {
  FinishLabelSheet();
  EndPrinter();
}

// PrintLabel does nothing while the page buffer is empty, so no label is placed after this until a
// new start.
void FreeLabelBuffers() {
  LabelPrinting.PageBuffer.clear();
  LabelPrinting.Template.clear();
  LabelPrinting.HasTemplate = false;
}

void PrintAlignmentSheet(LabelPrinterRecord& record, bool& failed) {
  InitLabelPrinter(record, failed);
  if (failed) return;
  // As wide as the whole sheet; PutLabelLine cuts it to the label, so each label is filled to its
  // right edge.
  const std::string x = MakeXString(LabelLineWidth(record));
  for (int32_t i = 1; i <= G(AlignmentRows) * G(LabelsAcross); ++i) {
    LabelPrinting.LabelCount = i;
    int32_t row = 0, column = 0;
    LabelPosition(i, row, column);
    if (column == 1) NewLabelRow(row);
    for (int32_t line = 1; line <= G(LabelHeight); ++line) PutLabelLine(x, line, 1, row, column);
    if (column == G(LabelsAcross)) FlushLabelRow();
  }
  FinishLabelSheet();
  EndLabelPrinter();
  FreeLabelBuffers();
}

// The count is raised before the position is taken, so labels number from 1. Without a successful
// start the call returns before counting.
void PrintLabel(const LabelDataRecord& context, const PartsListEntry* labelData, int mode) {
  if (!LabelPrinting.Current || LabelPrinting.PageBuffer.empty()) return;
  int32_t row = 0, column = 0;
  LabelPosition(++LabelPrinting.LabelCount, row, column);
  if (!labelData) {
    // The row in progress is printed and the count moved to its end, so
    // the next label starts a new row; with no row in progress the flush
    // takes no place.
    if (column != 1) {
      // With 3 across and 4 labels placed, the count is now 5 at column 2; adding 3 - 2 makes it
      // 6, so the next label is 7, at column 1.
      FlushLabelRow();
      LabelPrinting.LabelCount += G(LabelsAcross) - column;
    } else {
      --LabelPrinting.LabelCount;
    }
    return;
  }
  // Only at the first column, since preparing a row wipes the labels already placed in it.
  if (column == 1) NewLabelRow(row);
  FillLabel(context, labelData, mode, row, column);
  LabelPrinting.LabelsPending = true;
  if (column == G(LabelsAcross)) FlushLabelRow();
}

void ProfileLabelReport(ReportRun& run, ReportStep& step, bool) {
  const int slot = run.DefinitionSlot;
  // Lines already in the list belong to earlier steps of a job-wide run; the naming below starts
  // after them.
  const int32_t after = CountListNodes(CustomReportLines);
  LabelDataRecord data = StepLabelData(run, step);
  data.LabelNumber = run.Counters[2];
  const bool jobWide = slot > 0 && IsJobWideSlot(slot);
  const bool closing = (step.Flags & StepClosing) != 0;
  int32_t offset = 0;
  if (jobWide && !closing) {
    if ((step.Flags & StepFirst) || LabelPrinting.BDFile.Handle < 0) RewriteBDScratch();
    // The number of entries stored before this step, added to this step's sequence numbers to keep
    // them unique over the job.
    offset = LabelPrinting.BDRecords;
  }
  const uint16_t flags = jobWide ? step.Flags : slot == 0 ? WorksOrderFlags(step.Flags) : SlotStepFlags(slot, step.Flags);
  // Common parts count as such only when the step has no part flags. They are gathered in job-wide
  // runs alone and get no piece numbers.
  const bool common = (flags & StepCommon) != 0 && (flags & PartSteps) == 0;
  if ((flags & PartSteps) != 0 || (jobWide && common)) {
    PickList numbers;
    if (!common) {
      int32_t counter = run.Counters[0];
      BuildPartLines(step.Quantity, numbers, counter);
      run.Counters[0] = static_cast<int16_t>(counter);
    }
    for (RewindBDList(); PartsListEntry* entry = CurrentBDRecord(); NextBDRecord()) {
      if (jobWide) {
        // With 40 entries stored, sequence 3 becomes 43, which PrintProfileLabels reads back as
        // record 42 from 0. Every entry is stored, even one that takes no label, because a gap
        // would shift the records that follow.
        entry->Sequence = static_cast<int16_t>(entry->Sequence + offset);
        RewriteBDRecord();
        AppendBDScratch(*CurrentBDRecord());
      }
      const PartsListEntry* current = CurrentBDRecord();
      const SetupRecord* item = current->Kind == EntryStockItem ? StockItem(current->StockItem) : nullptr;
      if (item && GetFlagField(*item, StockItemRec::TakesLabels))
        CollectLabelLine(slot, current->StockItem, *item, step.Quantity, data, numbers, offset);
    }
    if (!common) {
      NamePiecesByNumber(CustomReportLines, after, numbers, offset);
      if (slot > 0 && ReportDefinition.QuantityColumn <= 0) NumberPiecesOneByOne(after);
    }
    FreePickList(numbers);
    // Other reports print and empty the list at each step; a job-wide one lets it grow until
    // closing, so equal lines of different steps can be merged.
    if (!jobWide) {
      MergeLabelLines(slot);
      PrintProfileLabels(run, data, false);
      FreePickList(CustomReportLines);
    }
  }
  if (closing && jobWide && LabelPrinting.BDFile.Handle >= 0) {
    // Label numbers of a job-wide run start at 1 here, as its labels are printed in this one pass.
    run.Counters[2] = 1;
    MergeLabelLines(slot);
    PrintProfileLabels(run, data, true);
    FreePickList(CustomReportLines);
    CloseBDScratch();
  }
  // The last row may be only partly filled and would otherwise stay in the buffer.
  if (closing && LabelPrinting.LabelsPending) PrintLabel(data, nullptr, FieldDirect);
}

// Prints Quantity labels for each glass pane of a step that the works order switches let through.
// The row is flushed at the end of the step, so the next step's labels begin a new row.
void GlassLabelReport(ReportRun& run, ReportStep& step, bool) {
  const LabelDataRecord data = StepLabelData(run, step);
  if ((WorksOrderFlags(step.Flags) & PartSteps) == 0) return;
  bool printed = false;
  for (RewindBDList(); const PartsListEntry* current = CurrentBDRecord(); NextBDRecord()) {
    if (current->Kind != EntryGlassPane) continue;
    const PartsListEntry entry = *current;
    for (int32_t i = 0; i < step.Quantity && Channel.OutputOn; ++i) {
      PrintLabel(data, &entry, FieldDirect);
      printed = true;
    }
  }
  if (printed) PrintLabel(data, nullptr, FieldDirect);
}

void StartLabelJob(int kind, bool& failed) { InitLabelPrinter(KindLabelPrinter(kind), failed); }

// A failed start has no printer job to end, but the buffers and the scratch file are released in
// both cases.
void EndLabelJob(bool failed) {
  if (!failed) EndLabelPrinter();
  FreeLabelBuffers();
  CloseBDScratch();
}

void AlignLabels(int kind, bool& failed) {
  failed = false;
  LabelPrinterRecord& record = KindLabelPrinter(kind);
  // Without test rows the alignment counts as accepted, so the caller sees the same code as after
  // an operator's acceptance.
  if (G(record, AlignmentRows) <= 0) {
    Keyboard.CommandCode = CommandAccept;
    return;
  }
  do {
    SetMouseShape(MouseBusy);
    ShowMessageBox(PrintingNotice);
    // The notice's window is noted before printing, because a template fault shows a message of
    // its own in the meantime.
    int notice = Dialogs.Window;
    PrintAlignmentSheet(record, failed);
    if (notice != 0) CloseTextWindow(notice, NoticeFrame, false, true);
    SetMouseShape(MouseArrow);
    if (failed) {
      ShowMessageBox(NotStartedBox);
      Keyboard.CommandCode = CommandEscape;
    } else if (Channel.OutputOn) {
      ShowMessageBox(AlignmentBox);
    } else {
      // Output was switched off during the test sheet, so the loop ends as if the operator had
      // escaped.
      Keyboard.CommandCode = CommandEscape;
    }
  } while (Keyboard.CommandCode != CommandAccept && Keyboard.CommandCode != CommandEscape);
}

void InitLabelPrinting() {
  // Must come before the state is replaced, or the open handle and path would be lost and the
  // scratch file left behind.
  CloseBDScratch();
  LabelPrinting = LabelPrintingState{};
  ReportHooks.Documents[ReportProfileLabels] = ProfileLabelReport;
  ReportHooks.Documents[ReportGlassLabels] = GlassLabelReport;
}

}  // namespace kelvor
