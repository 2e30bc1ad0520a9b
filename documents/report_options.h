#pragma once
// The two report options of the documents: box lines on or off, and report
// jobs started in the printer's draft mode. Both are kept in the working
// settings (ReportBoxLines and ReportDraft of shell/session_vars.h); the box
// lines decide the frame and rule styles of every document.
#include <cstdint>

namespace kelvor {

// The dialog of the report options.
constexpr int ReportOptionsDialog = 90;

struct ReportOptionsState {
  // The frame and the rule line style of documents: 2 (double) and 1
  // (single) with box lines on, both 0 (blanks) with them off.
  int16_t OuterLineStyle = 2;
  int16_t InnerLineStyle = 1;
};
extern ReportOptionsState ReportOptions;

// Dialog 90: the two options as "Y" or "N", each taken back as on only for
// exactly "Y"; then ApplyReportOptions. Escape keeps them as they were.
void AskReportOptions();
// The two line styles from the box-lines option.
void ApplyReportOptions();

// The unit initialisation: box lines on, draft off, the line styles set,
// and ApplyReportOptions given to the working settings, which call it when
// they have read the box-lines option.
void InitReportOptions();

}  // namespace kelvor
