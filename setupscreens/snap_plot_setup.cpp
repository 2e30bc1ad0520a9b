#include "setupscreens/snap_plot_setup.h"

#include <array>

#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"

namespace kelvor {

namespace {

// Word W of the snap-plot line (1 to 29): words 1 to 7, 12 to 14 and 16 to
// 29 are switches, 8 to 11 sizes; word 15 is always 0.
bool& SwitchWord(int w) {
  SnapPlotDetails& s = FixedBlocks.Misc.SnapPlot;
  if (w <= 7) return s.FlagsA[static_cast<std::size_t>(w - 1)];
  if (w <= 14) return s.FlagsB[static_cast<std::size_t>(w - 12)];
  return s.FlagsC[static_cast<std::size_t>(w - 16)];
}

double& SizeWord(int w) { return FixedBlocks.Misc.SnapPlot.Values[static_cast<std::size_t>(w - 8)]; }

struct SnapLine {
  int Word;
  bool Inverted = false;  // shown and stored the other way round
};

// Lines 1 to 18 are switches; word 13 (line 18) raises a computed drawing
// scale above 5 to the next standard scale.
constexpr std::array<SnapLine, 18> SwitchLines = {{
    {12}, {1, true}, {21, true}, {3}, {14, true}, {2}, {5}, {4}, {7},
    {6}, {23}, {24}, {25}, {26}, {27}, {28}, {22}, {13},
}};
// Lines 19 to 22: the four sizes, in the lines' own decimals.
constexpr std::array<int, 4> SizeWords = {8, 9, 10, 11};
// Word 6 is written twice: also as word 20.
constexpr int TwinOfWord6 = 20;
// Words cleared by every store.
constexpr std::array<int, 5> ClearedWords = {16, 17, 18, 19, 29};

void LoadSnapPlot(SetupScreenRec& rec) {
  int n = 1;
  for (const SnapLine& s : SwitchLines) SetLine(rec, n++, SwitchWord(s.Word) != s.Inverted ? "Y" : "N");
  for (int w : SizeWords) SetRealLine(rec, n++, SizeWord(w));
}

int StoreSnapPlot(SetupScreenRec& rec) {
  int n = 1;
  for (const SnapLine& s : SwitchLines) SwitchWord(s.Word) = (LineText(rec, n++) == "Y") != s.Inverted;
  SwitchWord(TwinOfWord6) = SwitchWord(6);
  for (int w : SizeWords) SizeWord(w) = TextToReal(LineText(rec, n++));
  for (int w : ClearedWords) SwitchWord(w) = false;
  return 0;
}

}  // namespace

bool SnapPlotSetup() {
  RunSettingsScreen("SNAP PLOT DETAILS", SnapPlotForm, false, LoadSnapPlot, StoreSnapPlot);
  return false;
}

}  // namespace kelvor
