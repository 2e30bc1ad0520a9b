#pragma once
// PROFILE LABEL DETAILS and GLASS LABEL DETAILS: the sheet geometry of a
// label printer's labels (ten numbers, the counts and sizes of which must be
// above 0) with its two flags and six options.
#include <cstdint>
#include <string>

#include "setupdata/fixed_blocks.h"

namespace kelvor {

constexpr int16_t ProfileLabelForm = 773;
constexpr int16_t GlassLabelForm = 788;

// The label-details screen titled Title on Form over Labels.
void LabelDetailsSetup(const std::string& title, int16_t form, LabelPrinterRecord& labels);
// The menu operations: the profile and the glass label printers.
bool ProfileLabelSetup();
bool GlassLabelSetup();

}  // namespace kelvor
