#pragma once
// What the design editors share while one of them runs, and the command
// codes with which an editor is left. The structure being edited is the
// current slot of the structure table; whether it was loaded at the start
// is the design selection's (model/design_selection.h).
#include <cstdint>

namespace kelvor {

// Command codes that leave an editor besides the keys: accept and leave,
// leave without saving, recalculate, save and leave, delete the structure
// or item.
constexpr uint8_t CmdAcceptAndLeave = 9;
constexpr uint8_t CmdLeaveUnsaved = 10;
constexpr uint8_t CmdSaveAndLeave = 11;
constexpr uint8_t CmdDeleteStructure = 12;

struct EditorSharedState {
  uint8_t Changed = 0;  // the structure differs from what was saved
};
extern EditorSharedState EditorShared;

// Nothing changed; the design model told of changes through its hook.
void InitEditorShared();

}  // namespace kelvor
