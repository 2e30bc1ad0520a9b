#pragma once
// The works order (report kind 7), the production document of a job: for
// each calculation step of each item a title block, the product system's
// comment, a picture of the roof, plan or window, the roof's questions and
// answers, the order's special instructions, the CUTTING LIST of bar
// pieces, the PARTS LIST of the other stock items and the GLAZING table of
// the glass units, drawn as boxed tables in text. Frames are in the outer
// and separators in the inner line style of the report options.
#include <string>

#include "documents/report_run.h"
#include "documents/title_block.h"

namespace kelvor {

// The document routine of the works order: one call of the job report run.
void PrintWorksOrder(ReportRun& run, ReportStep& step, bool printNow);

// The title values of a step for a title block of the given title and mode.
TitleValues StepTitleValues(const ReportRun& run, const ReportStep& step, const std::string& title, int16_t mode);

// Registers the works order with the report run.
void InitWorksOrder();

}  // namespace kelvor
