#include "documents/report_options.h"

#include "foundation/text_convert.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"

namespace kelvor {

ReportOptionsState ReportOptions;

namespace {

int ShowReportOptions() {
  const SessionSettings& s = SessionVars.Settings;
  int n = 0;
  for (FormLine& line : Dialogs.FormLines.Nodes) {
    if (n == 0) line.Text = BoolToYN(s.ReportBoxLines);
    if (n == 1) line.Text = BoolToYN(s.ReportDraft);
    ++n;
  }
  return 0;
}

// Escape has put the fields back as they were shown, so the options are
// taken from them whatever ended the dialog. A form without its two lines
// changes nothing.
int TakeReportOptions() {
  if (CountListNodes(Dialogs.FormLines) < 2) return 0;
  SessionSettings& s = SessionVars.Settings;
  s.ReportBoxLines = YNToBool(FormLineText(Dialogs.FormLines, 1, "Y"));
  s.ReportDraft = YNToBool(FormLineText(Dialogs.FormLines, 2, "N"));
  return 0;
}

}  // namespace

void AskReportOptions() {
  DialogCall call;
  call.Number = ReportOptionsDialog;
  call.Init = ShowReportOptions;
  call.Check = TakeReportOptions;
  RunDialog(call);
  ApplyReportOptions();
}

void ApplyReportOptions() {
  const bool on = SessionVars.Settings.ReportBoxLines;
  ReportOptions.OuterLineStyle = on ? 2 : 0;
  ReportOptions.InnerLineStyle = on ? 1 : 0;
}

void InitReportOptions() {
  SessionVars.Settings.ReportBoxLines = true;
  SessionVars.Settings.ReportDraft = false;
  SessionVars.ApplyReportOptions = ApplyReportOptions;
  ApplyReportOptions();
}

}  // namespace kelvor
