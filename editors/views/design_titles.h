#pragma once
// The title texts of the design editors: a design's name with its
// structure type.
#include <cstdint>
#include <string>

namespace kelvor {

// The design name (12 characters at most; padded to 12 when Pad), a blank
// and the name of structure type Type.
std::string DesignTitleText(const std::string& name, int32_t type, bool pad);

// Start-up of the plan views: no design named yet.
void InitPlanView();

}  // namespace kelvor
