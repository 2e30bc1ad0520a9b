#include "setupscreens/label_details_setup.h"

#include <array>

#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"

namespace kelvor {

namespace {

// The record the screen being run edits.
LabelPrinterRecord* Labels = nullptr;

constexpr int GeometryCount = 10;
constexpr int FirstFlagLine = GeometryCount + 1;
constexpr int FirstOptionLine = FirstFlagLine + 2;

// The least each of the ten geometry numbers may be: the label counts and
// sizes (1, 2, 6, 7) at least 1, number 10 not negative, the others any
// 16-bit number.
constexpr std::array<int32_t, GeometryCount> GeometryLeast = {1, 1, -32768, -32768, -32768,
                                                              1, 1, -32768, -32768, 0};

// Line N of the flags and options: line 11 the second flag, 12 the first.
bool& SwitchOfLine(int n) {
  if (n < FirstOptionLine) return Labels->Flags[static_cast<std::size_t>(FirstOptionLine - 1 - n)];
  return Labels->Options[static_cast<std::size_t>(n - FirstOptionLine)];
}

constexpr int LastLine = FirstOptionLine + 5;

void LoadLabelDetails(SetupScreenRec& rec) {
  for (int i = 0; i < GeometryCount; ++i) {
    int32_t g = Labels->Geometry[static_cast<std::size_t>(i)];
    SetLine(rec, i + 1, g == 0 ? "" : std::to_string(g));
  }
  for (int n = FirstFlagLine; n <= LastLine; ++n) SetLine(rec, n, SwitchOfLine(n) ? "Y" : "N");
}

int StoreLabelDetails(SetupScreenRec& rec) {
  for (int i = 0; i < GeometryCount; ++i)
    if (!WholeNumberFits(LineText(rec, i + 1), GeometryLeast[static_cast<std::size_t>(i)], 32767)) return i + 1;
  for (int i = 0; i < GeometryCount; ++i) Labels->Geometry[static_cast<std::size_t>(i)] = LineLong(rec, i + 1);
  for (int n = FirstFlagLine; n <= LastLine; ++n) SwitchOfLine(n) = LineText(rec, n) == "Y";
  return 0;
}

}  // namespace

void LabelDetailsSetup(const std::string& title, int16_t form, LabelPrinterRecord& labels) {
  Labels = &labels;
  RunSettingsScreen(title, form, false, LoadLabelDetails, StoreLabelDetails);
  Labels = nullptr;
}

bool ProfileLabelSetup() {
  LabelDetailsSetup("PROFILE LABEL DETAILS", ProfileLabelForm, FixedBlocks.Misc.ProfileLabels);
  return false;
}

bool GlassLabelSetup() {
  LabelDetailsSetup("GLASS LABEL DETAILS", GlassLabelForm, FixedBlocks.Misc.GlassLabels);
  return false;
}

}  // namespace kelvor
