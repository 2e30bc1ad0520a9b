/*
 * Holds the one state record the roof editing code shares, and screens segment numbers and the
 * remembered pitch choice, so that callers get a null pointer or a valid choice.
 */
#include "editors/roof/roof_editor_state.h"

#include "model/structure_walks.h"
#include "shell/session_vars.h"

namespace kelvor {

RoofEditorState RoofEdit;

RoofSegment* RoofSegmentNumbered(int32_t n) {
  if (n < 1 || n > CurrentStructure().SegmentCount) return nullptr;
  double direction = 0;
  return GetRoofThetap_p(n, direction);
}

int16_t PitchChangeChoice() {
  int16_t choice = SessionVars.Settings.PitchChangeChoice;
  return choice >= PitchMovesRidge && choice <= PitchMovesHeight ? choice : PitchMovesHeight;
}

// Stored unchecked; the range is enforced on reading.
void SetPitchChangeChoice(int16_t choice) { SessionVars.Settings.PitchChangeChoice = choice; }

void InitRoofEditorState() { RoofEdit = RoofEditorState{}; }

}  // namespace kelvor
