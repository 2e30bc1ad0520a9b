#pragma once
// The yes/no settings of the report and output setups menu: which parts the
// works order, glass summary, packing, batch demand and cost reports print,
// the output toggles, and GLASS ORDER DETAILS (the glass order's texts and
// number). Each screen is a table of its lines over the toggles of the setup
// file; a few toggles are kept for the run only and start as N.
#include <array>
#include <cstdint>

namespace kelvor {

constexpr int16_t GlassOrderForm = 188;
constexpr int16_t TogglesForm = 173;
constexpr int16_t WorksOrderTogglesForm = 174;
constexpr int16_t CostReportTogglesForm = 175;
constexpr int16_t PackingTogglesForm = 774;
constexpr int16_t BatchDemandTogglesForm = 797;
constexpr int16_t GlassSummaryTogglesForm = 799;

// The toggles held for the run only, in this order.
enum RunOnlyToggle {
  WorksOrderToggleA, WorksOrderToggleB, GlassSummaryToggleA, GlassSummaryToggleB,
  PackingToggleA, PackingToggleB, CostToggleA, CostToggleB, RunOnlyToggleCount
};

struct ReportTogglesState {
  std::array<bool, RunOnlyToggleCount> RunOnly{};
};
extern ReportTogglesState ReportToggles;

// The menu operations.
bool GlassOrderSetup();
bool TogglesSetup();
bool WorksOrderTogglesSetup();
bool GlassSummaryTogglesSetup();
bool PackingTogglesSetup();
bool BatchDemandTogglesSetup();
bool CostReportTogglesSetup();

// Every run-only toggle N.
void InitReportToggles();

}  // namespace kelvor
