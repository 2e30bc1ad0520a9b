#pragma once
// The two option sets of a 3D view, handed by value to every 3D builder and
// kept in each view box of a sheet layout: the 14 toggles of the 3D view
// (byte 0 parallel projection, 1 wire frame, 7-13 details that need the full
// hidden-line view) and the 26 drawing settings of the setup data. The
// detail levels 1 to 5 preset the toggles.
#include <array>
#include <cstdint>

namespace kelvor {

constexpr int DrawingToggleCount = 14;
constexpr int DrawingSettingCount = 26;
using DrawingToggles = std::array<uint8_t, DrawingToggleCount>;
using WindowDrawingSettings = std::array<uint8_t, DrawingSettingCount>;

// Toggle bytes read by the hidden-line view.
constexpr int ToggleParallel = 0;
constexpr int ToggleWireFrame = 1;
constexpr int FirstFullViewToggle = 7;

// Whether two option sets would build the same model: 0 when every byte the
// builders read is equal, else the difference (A - B, as 8 bits signed) of
// the first that is not, in the order the comparison takes them.
int ViewOptionsDiffer(const DrawingToggles& a, const DrawingToggles& b);
int DrawingOptionsDiffer(const WindowDrawingSettings& a, const WindowDrawingSettings& b);

// Level 1 or more: byte 2 := level > 1; 5 and 6 := level > 2; 7-11 :=
// level > 3; 12 and 13 := level > 4. Bytes 0, 1, 3 and 4 are kept; a level
// of 0 or less changes nothing.
void SetDetailLevel(int16_t level, DrawingToggles& toggles);

// The drawing settings as the setup holds them: the yes/no words of the
// snap-plot line (miscellaneous settings, line 14) in line order, words 1
// to 7 as bytes 0 to 6, words 12 to 14 as bytes 7 to 9 and words 16 to 29
// as bytes 10 to 23; bytes 24 and 25 have no word and are 0.
WindowDrawingSettings SetupDrawingSettings();

}  // namespace kelvor
