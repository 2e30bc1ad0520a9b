#pragma once
// The hot keys the program shell serves in every input loop: the command
// shell with the configured command (Shift-F4), the plain command shell
// (Shift-F5) and the memory-status window (Shift-F10).

namespace kelvor {

// The user level from which the command shell is refused.
constexpr int ShellRefusedLevel = 10;

// The command shell: the screen is saved, the command processor runs (with
// the configured command of the setup's miscellaneous settings when
// WithCommand and that command is set, otherwise interactively after a
// reminder on the text screen) while the window waits, and the screen comes
// back. Refused with a beep before login, for users of level 10 and above,
// and while events are played back. When no process can be made for the
// command processor: fatal "Error in ShellP".
void ShellP(bool withCommand);

// The hot-key procedures of Shift-F4 and Shift-F5. Return false.
bool ShellWithCommand();
bool PlainShell();

// The memory-status text (825 in a shared installation, otherwise 395) as
// the prepared lines of the next box, lines 2-6 with their values put in at
// their "#", each a whole number in 5 columns.
void PrepareMemoryStatus();

// Message box 160 with the free memory, the largest free block, the shares
// of parts-list entries and window backgrounds that went to scratch files,
// and the stations signed on. Returns false; the command code is cleared.
bool ShowMemoryStatus();

// The initialisations: Shift-F10 (77th), Shift-F4 and Shift-F5 (79th).
void InstallMemoryStatusKey();
void InstallShellKeys();

}  // namespace kelvor
