#include "editors/roof/roof_editor_state.h"

#include "shell/session_vars.h"

namespace kelvor {

RoofEditorState RoofEdit;

int16_t PitchChangeChoice() {
  int16_t choice = SessionVars.Settings.PitchChangeChoice;
  return choice >= PitchMovesRidge && choice <= PitchMovesHeight ? choice : PitchMovesHeight;
}

void SetPitchChangeChoice(int16_t choice) { SessionVars.Settings.PitchChangeChoice = choice; }

void InitRoofEditorState() { RoofEdit = RoofEditorState{}; }

}  // namespace kelvor
