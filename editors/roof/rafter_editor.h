#pragma once
// SEGMENT DETAIL: one roof segment of the current structure with its
// rafters and roof lights. The operator types the gaps between rafters and
// the two distances of each roof light, adds, deletes and carries rafters
// over with the side-button tools, places roof lights, sets the segment's
// spacing rules (F12) and moves on to the next segment (F5).
#include <array>
#include <cstdint>

namespace kelvor {

constexpr int RafterForm = 644;

struct RafterEditorState {
  int32_t GapLines = 0;  // rafters + 1; 0 without rafters
  int32_t CurrentGap = 1;
  int32_t CurrentLight = 0;  // 0: the cursor is on a gap line
  int32_t LightColumn = 1;
  int32_t Tool = 0;
  bool InfoOnClick = false;
  // The glazing a glazing tool paints (its kind and setup number), and the
  // list place last chosen for unit type, glass type and glass pattern.
  uint8_t GlazingKind = 0;
  int16_t GlazingValue = 0;
  std::array<int32_t, 3> LastGlazing{1, 1, 1};
  bool Changed = false;  // anything changed while the editor ran
  // The dimension arrows on the screen: whether drawn, the gap they mark
  // and the gap after the current roof light's rafter (0 none).
  bool ArrowsDrawn = false;
  int32_t ArrowGap = 0;
  int32_t ArrowLightGap = 0;
};
extern RafterEditorState RafterEditorUnit;

// The line of gap I, or of column C of roof light K (gap lines first).
int32_t RafterFormLine(int32_t gap, int32_t light, int32_t column);
// Runs the screen on the roof editor's current segment; returns the command
// code that ended it: 9 back to the roof editor, 10 changes dropped, 12
// the structure deleted, or 7 for job composition or the 3D view.
uint8_t RafterEditor(int32_t& designRef);

void InitRafterEditor();

}  // namespace kelvor
