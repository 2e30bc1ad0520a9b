/*
 * Compares the option sets of two 3D views byte by byte in a fixed order, presets toggles from a
 * detail level, and flattens the setup's snap-plot flags into a settings array.
 */
#include "drawing/view_options.h"

#include "setupdata/fixed_blocks.h"

namespace kelvor {

namespace {

// The bytes compared, in order. Every toggle a builder reads is compared:
// bytes 12 and 13 (walls in depth, brick base) come after the others.
constexpr int ToggleOrder[] = {11, 9, 0, 4, 6, 10, 5, 8, 7, 3, 2, 1, 12, 13};
// Bytes 0 to 4, 12 and 23 to 25 are left out, so sets that differ only there compare as equal.
constexpr int SettingOrder[] = {14, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22};

template <std::size_t N, std::size_t M>
int FirstDifference(const std::array<uint8_t, N>& a, const std::array<uint8_t, N>& b, const int (&order)[M]) {
  for (int i : order) {
    // The sign is that of the wrapped byte, not of the larger value: 200 against 10 gives 190,
    // returned as -66. Unequal bytes still cannot wrap to 0.
    int8_t d = static_cast<int8_t>(static_cast<uint8_t>(a[i] - b[i]));
    if (d != 0) return d;
  }
  return 0;
}

}  // namespace

int ViewOptionsDiffer(const DrawingToggles& a, const DrawingToggles& b) { return FirstDifference(a, b, ToggleOrder); }

int DrawingOptionsDiffer(const WindowDrawingSettings& a, const WindowDrawingSettings& b) {
  return FirstDifference(a, b, SettingOrder);
}

void SetDetailLevel(int16_t level, DrawingToggles& toggles) {
  if (level <= 0) return;
  toggles[2] = level > 1;
  toggles[5] = toggles[6] = level > 2;
  // Bytes above the level are cleared as well as set: level 3 leaves 2, 5 and 6 at 1 and puts 7 to
  // 13 at 0.
  for (int i = 7; i <= 11; ++i) toggles[i] = level > 3;
  toggles[12] = toggles[13] = level > 4;
}

WindowDrawingSettings SetupDrawingSettings() {
  const SnapPlotDetails& snap = FixedBlocks.Misc.SnapPlot;
  WindowDrawingSettings settings{};
  // One index runs on through the three groups, so their order and lengths fix each flag's byte.
  std::size_t n = 0;
  for (bool f : snap.FlagsA) settings[n++] = f;
  for (bool f : snap.FlagsB) settings[n++] = f;
  for (bool f : snap.FlagsC) settings[n++] = f;
  return settings;
}

}  // namespace kelvor
