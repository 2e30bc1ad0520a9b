/*
 * Wraps a report run in its dialogs and printer start and end, choosing the label or report
 * printer by kind at each stage. The operator's answer travels in Keyboard.CommandCode, and the
 * failed flag and notice window from StartReportJob must be handed on to EndReportJob.
 */
#include "documents/report_jobs.h"

#include "documents/label_printing.h"
#include "documents/report_run.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/configuration.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int PrinterReadyBox = 5;
constexpr int PrintingNotice = 8;
constexpr int OutOfMemoryBox = 62;
constexpr int NothingPrintedBox = 129;
constexpr int CalculationErrorsBox = 202;
constexpr uint8_t SetupButton = 3;
constexpr int NoticeFrame = 2;

void OpenDeviceSetup(int kind) {
  if (IsProfileLabelKind(kind))
    ReportHooks.ProfileLabelPrinterSetup();
  else if (IsLabelKind(kind))
    ReportHooks.GlassLabelPrinterSetup();
  else
    ReportHooks.PrinterDetailsSetup();
}

}  // namespace

// Asks again after each visit to the set-up screen, so the loop ends only on another button.
// SetupChanged is raised but never cleared, so the caller sets its starting value.
void PrinterNotReady(int kind, bool& setupChanged) {
  for (;;) {
    ShowMessageBox(PrinterReadyBox);
    if (Keyboard.CommandCode != SetupButton) return;
    ClearTextWindow(Screen.WorkWindow, 0);
    OpenDeviceSetup(kind);
    setupChanged = true;
  }
}

bool ReportPrinterReady(int kind) {
  bool setupChanged = false;
  PrinterNotReady(kind, setupChanged);
  // Relies on the command code still holding the last answer to the box.
  if (Keyboard.CommandCode == CmdEscape) return false;
  bool failed = false;
  if (IsLabelKind(kind)) AlignLabels(kind, failed);
  return !failed;
}

void StartReportJob(int kind, bool& failed, int& noticeWindow) {
  failed = false;
  ShowMessageBox(PrintingNotice);
  noticeWindow = Dialogs.Window;
  if (IsLabelKind(kind))
    StartLabelJob(kind, failed);
  else
    StartReport(kind, SessionVars.Settings.ReportDraft, failed);
}

// A label job is ended even after a failed start, with the flag passed on; the report printer is
// ended only if it started.
void EndReportJob(int kind, bool failed, int& noticeWindow) {
  if (IsLabelKind(kind))
    EndLabelJob(failed);
  else if (!failed)
    EndPrinter();
  if (noticeWindow != 0) CloseTextWindow(noticeWindow, NoticeFrame, false, true);
}

void ShowReportMessages(bool aborted, bool errors, bool printed) {
  // Output that was switched off, as when the operator stops the run, gives no messages.
  if (!Channel.OutputOn) return;
  if (aborted) {
    ShowMessageBox(OutOfMemoryBox);
    return;
  }
  if (errors && !Env.InstallerMode) ShowMessageBox(CalculationErrorsBox);
  if (!printed) ShowMessageBox(NothingPrintedBox);
}

}  // namespace kelvor
