#include "setupscreens/report_toggles_setup.h"

#include <span>
#include <string>

#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"

namespace kelvor {

ReportTogglesState ReportToggles;

namespace {

enum class ToggleKind : uint8_t {
  Report,      // toggle N of the forty report toggles
  Output,      // output toggle N
  Document,    // the document flag of the miscellaneous settings
  RunOnly,     // run-only toggle N
  Neither,     // Y while report toggles N and Q are both clear; not stored
  PairBoth,    // Y while P (N) and Q are set; stores Q
  PairPOnly,   // Y while P is set and Q is not; not stored
  PairNotP,    // Y while P is clear; stores P inverted
};

struct ToggleLine {
  ToggleKind Kind;
  int N;
  bool Inverted = false;
  int Q = 0;
};

using K = ToggleKind;

// Toggles 5 and 15 are one setting held in two places.
void SetReportToggle(int n, bool on) {
  FixedBlocks.Toggles40[static_cast<std::size_t>(n - 1)] = on;
  if (n == 5 || n == 15) FixedBlocks.Toggles40[4] = FixedBlocks.Toggles40[14] = on;
}

bool Report(int n) { return FixedBlocks.Toggles40[static_cast<std::size_t>(n - 1)]; }

bool* PlaceOf(const ToggleLine& t) {
  switch (t.Kind) {
    case K::Report: return &FixedBlocks.Toggles40[static_cast<std::size_t>(t.N - 1)];
    case K::Output: return &FixedBlocks.Toggles10[static_cast<std::size_t>(t.N - 1)];
    case K::Document: return &FixedBlocks.Misc.DocumentFlag;
    case K::RunOnly: return &ReportToggles.RunOnly[static_cast<std::size_t>(t.N)];
    default: return nullptr;
  }
}

bool Shown(const ToggleLine& t) {
  switch (t.Kind) {
    case K::Neither: return !Report(t.N) && !Report(t.Q);
    case K::PairBoth: return Report(t.N) && Report(t.Q);
    case K::PairPOnly: return Report(t.N) && !Report(t.Q);
    case K::PairNotP: return !Report(t.N);
    default: return *PlaceOf(t) != t.Inverted;
  }
}

// The screen being run: its table and the first line of it.
std::span<const ToggleLine> Current;
int FirstLine = 1;

void LoadToggles(SetupScreenRec& rec) {
  int n = FirstLine;
  for (const ToggleLine& t : Current) SetLine(rec, n++, Shown(t) ? "Y" : "N");
}

int StoreToggles(SetupScreenRec& rec) {
  int n = FirstLine;
  for (const ToggleLine& t : Current) {
    bool yes = LineText(rec, n++) == "Y";
    switch (t.Kind) {
      case K::Neither:
      case K::PairPOnly: break;
      case K::PairBoth: SetReportToggle(t.Q, yes); break;
      case K::PairNotP: SetReportToggle(t.N, !yes); break;
      case K::Report: SetReportToggle(t.N, yes != t.Inverted); break;
      default: *PlaceOf(t) = yes != t.Inverted;
    }
  }
  return 0;
}

void RunToggles(const std::string& title, int16_t form, std::span<const ToggleLine> lines) {
  Current = lines;
  FirstLine = 1;
  RunSettingsScreen(title, form, false, LoadToggles, StoreToggles);
}

// Report toggle numbers, counting the words of the ten toggle lines in
// order: line 1 has one word, line 2 one, line 3 three, line 4 three, line 5
// eight, line 6 two, lines 7 and 8 four, line 9 ten, line 10 four.
constexpr int R11 = 1, R21 = 2, R31 = 3, R32 = 4, R33 = 5, R41 = 6, R42 = 7, R43 = 8;
constexpr int R51 = 9, R52 = 10, R53 = 11, R54 = 12, R55 = 13, R56 = 14, R58 = 16;
constexpr int R61 = 17, R62 = 18, R71 = 19, R72 = 20, R73 = 21, R74 = 22;
constexpr int R81 = 23, R82 = 24, R83 = 25, R84 = 26;
constexpr int R91 = 27, R92 = 28, R93 = 29, R94 = 30, R95 = 31, R96 = 32, R97 = 33, R98 = 34, R99 = 35;
constexpr int R910 = 36, R101 = 37, R102 = 38, R103 = 39;

constexpr ToggleLine WorksOrderLines[] = {
    {K::Report, R11},  {K::Report, R21},  {K::Neither, R11, false, R21}, {K::RunOnly, WorksOrderToggleA},
    {K::Report, R31},  {K::Report, R56},  {K::Report, R41},              {K::Report, R51},
    {K::Report, R53},  {K::RunOnly, WorksOrderToggleB},                  {K::Report, R61},
    {K::Report, R83},  {K::Report, R71},  {K::Report, R81},              {K::Report, R73},
    {K::Report, R102, true},              {K::Report, R103, true},
};

constexpr ToggleLine GlassSummaryLines[] = {
    {K::RunOnly, GlassSummaryToggleA}, {K::Report, R96}, {K::Report, R97},
    {K::Report, R98},                  {K::RunOnly, GlassSummaryToggleB}, {K::Report, R99},
};

constexpr ToggleLine PackingLines[] = {
    {K::RunOnly, PackingToggleA},     {K::Report, R32},
    {K::Report, R42},                 {K::Report, R52},
    {K::RunOnly, PackingToggleB},     {K::PairBoth, R33, false, R58},
    {K::PairPOnly, R33, false, R58},  {K::PairNotP, R33, false, R58},
    {K::PairBoth, R54, false, R55},   {K::PairPOnly, R54, false, R55},
    {K::PairNotP, R54, false, R55},   {K::Report, R43},
    {K::Report, R62},                 {K::Report, R72},
    {K::Report, R84},                 {K::Report, R82},
    {K::Report, R74},
};

constexpr ToggleLine BatchDemandLines[] = {{K::Report, R92}, {K::Report, R93}, {K::Report, R94}};

constexpr ToggleLine CostLines[] = {
    {K::RunOnly, CostToggleA}, {K::Output, 8},      {K::Output, 9},     {K::Output, 10},
    {K::RunOnly, CostToggleB}, {K::Output, 5},      {K::Report, R91},   {K::Report, R95},
};

constexpr ToggleLine TogglesLines[] = {
    {K::Output, 1}, {K::Output, 2}, {K::Output, 3}, {K::Output, 4}, {K::Report, R101}, {K::Document, 0},
};

// GLASS ORDER DETAILS: the four glass order texts, its number, and toggle
// 9.10 on line 6.
constexpr int GlassOrderNumberLine = 5;
constexpr ToggleLine GlassOrderToggle[] = {{K::Report, R910}};

void LoadGlassOrder(SetupScreenRec& rec) {
  CompanyDetails& c = FixedBlocks.Company;
  for (int i = 0; i < 4; ++i) SetLine(rec, i + 1, c.GlassOrderTexts[static_cast<std::size_t>(i)].str());
  SetLine(rec, GlassOrderNumberLine, std::to_string(c.GlassOrderNumber));
  LoadToggles(rec);
}

int StoreGlassOrder(SetupScreenRec& rec) {
  std::string number = LineText(rec, GlassOrderNumberLine);
  if (!WholeNumberFits(number, -32768, 32767)) return GlassOrderNumberLine;
  CompanyDetails& c = FixedBlocks.Company;
  for (int i = 0; i < 4; ++i) c.GlassOrderTexts[static_cast<std::size_t>(i)] = LineText(rec, i + 1);
  c.GlassOrderNumber = TextToLong(number);
  return StoreToggles(rec);
}

}  // namespace

bool GlassOrderSetup() {
  Current = GlassOrderToggle;
  FirstLine = GlassOrderNumberLine + 1;
  RunSettingsScreen("GLASS ORDER DETAILS", GlassOrderForm, false, LoadGlassOrder, StoreGlassOrder);
  return false;
}

bool TogglesSetup() {
  RunToggles("TOGGLES", TogglesForm, TogglesLines);
  return false;
}

bool WorksOrderTogglesSetup() {
  RunToggles("WORKS ORDER TOGGLES", WorksOrderTogglesForm, WorksOrderLines);
  return false;
}

bool GlassSummaryTogglesSetup() {
  RunToggles("GLASS SUMMARY TOGGLES", GlassSummaryTogglesForm, GlassSummaryLines);
  return false;
}

bool PackingTogglesSetup() {
  RunToggles("PACKING REPORT TOGGLES", PackingTogglesForm, PackingLines);
  return false;
}

bool BatchDemandTogglesSetup() {
  RunToggles("BATCH DEMAND REPORT TOGGLES", BatchDemandTogglesForm, BatchDemandLines);
  return false;
}

bool CostReportTogglesSetup() {
  RunToggles("COST REPORT TOGGLES", CostReportTogglesForm, CostLines);
  return false;
}

void InitReportToggles() { ReportToggles = ReportTogglesState{}; }

}  // namespace kelvor
