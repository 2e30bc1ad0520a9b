#pragma once
// The title texts of the design editors: a design's name with its
// structure type.
#include <cstdint>
#include <string>

namespace kelvor {

// The design name (12 characters at most; padded to 12 when Pad), a blank
// and the name of structure type Type.
std::string DesignTitleText(const std::string& name, int32_t type, bool pad);

// The design editors' title window, its lines 1 and 2 cleared first: the
// design's name and its structure's type on line 1, centred and underlined
// for a design of the design library; right-aligned and underlined for a
// job's item, after the job's number (ShowJobNumberTitle).
void WriteDesignTitle();
// At column 2 of line 1 of the title window, underlined: "QUOTE NO. : " and
// the current order's quote number while it is a quote, else "ORDER NO. : "
// and its order number, each with the job's prefix.
void ShowJobNumberTitle();

// Start-up of the plan views: no design named yet.
void InitPlanView();

}  // namespace kelvor
