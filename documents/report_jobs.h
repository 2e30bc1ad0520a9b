#pragma once
// The job helpers that every caller of a report run uses around it, in this
// order: PrinterNotReady (ReportPrinterReady), StartReportJob, PrintJobReport, EndReportJob, then
// ShowReportMessages.
namespace kelvor {

// Message box 5 until the operator answers other than its set-up button;
// that button opens the set-up screen of the kind's printer (the report
// printer, or a label printer) and sets SetupChanged. The last answer stays
// in the command code: accept goes on, escape cancels.
void PrinterNotReady(int kind, bool& setupChanged);
// PrinterNotReady, and for the label kinds the alignment of the labels:
// false when the operator cancelled or the labels were not aligned.
bool ReportPrinterReady(int kind);
// The printing notice (dialog 8), left on the screen in NoticeWindow, then
// the kind's printer started: the label printer, or the report printer in
// draft or quality as the report options say. Failed when it did not start.
void StartReportJob(int kind, bool& failed, int& noticeWindow);
// The printer's end (unless the start failed), then the notice closed.
void EndReportJob(int kind, bool failed, int& noticeWindow);
// While the output is on: message box 62 when a document gave up for lack
// of memory; else box 202 for calculation errors (not in install mode) and
// box 129 when nothing was printed.
void ShowReportMessages(bool aborted, bool errors, bool printed);

}  // namespace kelvor
