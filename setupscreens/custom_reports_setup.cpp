#include "setupscreens/custom_reports_setup.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"

namespace kelvor {

namespace {

constexpr int FileNameLine = 2;
constexpr int FirstSwitchLine = 3;

CustomReportSlot& CurrentSlot() {
  int n = std::clamp<int>(SetupPages.SetupPageRecord, 1, 5);
  return FixedBlocks.ReportSlots[static_cast<std::size_t>(n - 1)];
}

// Lines 3 to 9: the slot's yes/no bytes 2, 3, 4, 5, 1, 6 and 7; bytes 1
// and 2 are the run-only ones.
std::array<bool*, 7> SlotSwitches() {
  CustomReportSlot& s = CurrentSlot();
  return {&s.RunOnly[1], &s.Flags[0], &s.Flags[1], &s.Flags[2], &s.RunOnly[0], &s.Flags[3], &s.Flags[4]};
}

void LoadCustomReport(SetupScreenRec& rec) {
  SetLine(rec, 1, CurrentSlot().Name.str());
  SetLine(rec, FileNameLine, CurrentSlot().FileName.str());
  int n = FirstSwitchLine;
  for (bool* flag : SlotSwitches()) SetLine(rec, n++, *flag ? "Y" : "N");
}

// The definition is read from the setup directory by its file name: a
// name that is no plain file name, or that the setup file would give back
// otherwise ("_" reads as a blank), is refused. A changed name has the
// setup read again after it is saved, so that the new definition is found.
int StoreCustomReport(SetupScreenRec& rec) {
  std::string file = TrimBoth(LineText(rec, FileNameLine));
  if (!ScriptFileName(rec, file)) return FileNameLine;
  CustomReportSlot& slot = CurrentSlot();
  slot.Name = LineText(rec, 1);
  CountedText<12> typed(file);
  if (typed.str() != slot.FileName.str()) SetupFile.SetupReloadNeeded = true;
  slot.FileName = typed;
  int n = FirstSwitchLine;
  for (bool* flag : SlotSwitches()) *flag = LineText(rec, n++) == "Y";
  return 0;
}

}  // namespace

bool CustomReportSetup() {
  RunSettingsScreen("CUSTOM REPORT DETAILS", CustomReportForm, false, LoadCustomReport, StoreCustomReport);
  return false;
}

bool CustomReportsMenu() {
  return NumberedMenu<CustomReportSetup>("CUSTOM REPORTS", CustomReportsMenuRes, CustomReportsSlot);
}

}  // namespace kelvor
