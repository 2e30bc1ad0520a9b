#pragma once
// The CUSTOM REPORTS menu and its five CUSTOM REPORT DETAILS screens: each
// custom report slot's name, the file of its definition in the setup
// directory, and its seven switches (two of them kept for the run only).
#include <cstdint>

namespace kelvor {

constexpr int16_t CustomReportForm = 784;
constexpr int16_t CustomReportsMenuRes = 681;
constexpr int CustomReportsSlot = 89;

// The menu operation of the report setups menu's item.
bool CustomReportsMenu();
// CUSTOM REPORT DETAILS for the slot in SetupPages.SetupPageRecord.
bool CustomReportSetup();

}  // namespace kelvor
