#pragma once
// Labels on adhesive sheets: several labels across and down a sheet, each a
// few lines laid out from a label template ("PROFILE.DFT" or "GLASS.DFT" in
// the setup directory: two lines of free text, then one line per label
// line, with template fields). The label printer composes one row of labels
// at a time in its page buffer and prints the row when its last label is
// placed or when the document flushes it. The profile labels (kind 24) and
// the glass labels (kind 25) are documents of the report run; the batch
// cutting-list labels place their labels with PrintLabel.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/partslist/parts_list_entry.h"
#include "documents/report_run.h"
#include "documents/template_fields.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

// The sheet geometry, by its place among the record's ten integers.
enum LabelGeometry {
  LabelsAcross = 0,
  LabelsDown,
  LeftMargin,
  TopMargin,
  BottomMargin,
  LabelWidth,
  LabelHeight,
  HorizontalGap,
  VerticalGap,
  AlignmentRows,
};

// The widest label line the page buffer holds.
constexpr int LabelLineSize = 140;

// The running label job of the current label printer.
struct LabelPrintingState {
  LabelPrinterRecord* Current = nullptr;
  int32_t LabelCount = 0;  // labels placed so far in the job
  int32_t PageLine = 0;    // the sheet's line reached by the output, 1 to PageLines
  std::vector<std::string> PageBuffer;  // the row being composed: sheet lines + 1
  std::vector<std::string> Template;
  bool HasTemplate = false;
  bool LabelsPending = false;  // labels placed in a row not yet printed
  // The entries of a job-wide profile label run, in BD.$$$.
  platform::DosFile BDFile;
  std::string BDPath;
  int32_t BDRecords = 0;
};
extern LabelPrintingState LabelPrinting;

// The label printer of a label kind: the profile one for 24 and 26, the
// glass one for 25 and 27.
LabelPrinterRecord& KindLabelPrinter(int kind);

// Across x width + 2 x left margin + (across - 1) x gap; the sheet's lines:
// down x height + top + bottom margins + (down - 1) x gap.
int32_t LabelLineWidth(const LabelPrinterRecord& record);
int32_t LabelSheetLines(const LabelPrinterRecord& record);
// Row and column (from 1) of label N (from 1).
void LabelPosition(int32_t n, int32_t& row, int32_t& column);

// Makes Record current and starts its job: the template read, the sheet's
// width and length set on the output channel, the page buffer taken and the
// printer started. A sheet without labels, wider than the page buffer, with
// a negative margin or gap, without a readable template, or with a template
// of no label lines fails: Failed, output off, nothing printed.
void InitLabelPrinter(LabelPrinterRecord& record, bool& failed);
// Feeds the sheet to its end and ends the printer job.
void EndLabelPrinter();
void FreeLabelBuffers();
// A test sheet: the alignment rows of labels, each filled with "X".
void PrintAlignmentSheet(LabelPrinterRecord& record, bool& failed);

// Places one label filled from Context and the entry LabelData with the
// template fields' Mode; a null LabelData flushes the row in progress, so
// that every label prints once.
void PrintLabel(const LabelDataRecord& context, const PartsListEntry* labelData, int mode);

// The documents of kinds 24 and 25.
void ProfileLabelReport(ReportRun& run, ReportStep& step, bool printNow);
void GlassLabelReport(ReportRun& run, ReportStep& step, bool printNow);

// The report run's start and end of a label job.
void StartLabelJob(int kind, bool& failed);
void EndLabelJob(bool failed);

// Until the operator accepts the alignment or stops: a test sheet on the
// kind's label printer and message box 245 (accept: aligned, escape: stop,
// again: one more sheet). Nothing when the printer asks for no test sheets.
// The command code is accept or escape afterwards.
void AlignLabels(int kind, bool& failed);

void InitLabelPrinting();

}  // namespace kelvor
