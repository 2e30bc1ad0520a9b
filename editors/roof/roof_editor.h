#pragma once
// ROOF PLAN DESIGN: the roof of the current structure, handed over by the
// plan editor (F8). The roof plan and the facet view beside the value
// form: ridge ends, heights and pitches are typed; ridges are added, dragged, deleted and rebuilt; segments are
// switched on and off; the roof system is chosen and its questions asked;
// the roof options and finish are set; prices and a roof analysis are
// shown; F5 opens SEGMENT DETAIL on the current segment. Leaving with
// changes recalculates the roof.
#include <cstdint>

namespace kelvor {

constexpr int DeleteRidgeBox = 21;
constexpr int RebuildRidgesBox = 69;
constexpr int RoofOptionsDialog = 164;
// Side buttons of the tools.
constexpr int RoofToolInfo = 1, RoofToolDrag = 2, RoofToolFinish = 4, RoofToolOff = 6, RoofToolMeasure = 12,
              RoofToolDelete = 13, RoofToolOn = 17, RoofToolAddRidge = 19;

struct RoofEditorRun {
  int Tool = 0;            // the active tool: 0 or button 1, 2, 6, 13 or 17
  bool InfoOnClick = false;  // lives for the whole program run
  bool Changed = false;    // the roof changed while the editor ran
  bool AskMark = false;
};
extern RoofEditorRun RoofEditorTools;

// Runs the screen until it is left; returns the command code that ended
// it: 9 accepted (the roof recalculated when changed), 10 changes dropped,
// 12 the structure deleted.
uint8_t RoofEditor(int32_t& designRef);

// The options dialog (F12): the structure's five roof switches; a dentil
// rail switched on raises the height, base height and roof base height by
// its height and switched off lowers them again.
void EditRoofOptions(uint16_t& flags);

void InitRoofEditor();

}  // namespace kelvor
