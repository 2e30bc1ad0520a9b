#include "shell/hot_keys.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"
#include "platform/process.h"
#include "setupdata/fixed_blocks.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int MouseHideAll = 255;
// The memory-status texts, single-user and multi-user.
constexpr int32_t MemoryStatusText = 395;
constexpr int32_t MemoryStatusTextMultiUser = 825;
// What RunCommandProcessor answers when no process could be made.
constexpr int NoProcess = -1;
constexpr uint8_t CmdShiftF5 = CmdShiftF4 + 1;
constexpr int FirstValueLine = 2;
constexpr int LastValueLine = 6;
constexpr int ValueWidth = 5;  // the figures' width when they fit in it

// Only an operator who logged in with a level below 10 may reach a command
// shell, and never a played-back event file: the configured command comes
// from the shared setup file.
bool ShellAllowed() {
  return Users.Current > 0 && Users.Level < ShellRefusedLevel && !Env.PlayingBack;
}

double PercentOf(double part, double whole) { return whole == 0 ? 0 : part / whole * 100; }

}  // namespace

void ShellP(bool withCommand) {
  if (!ShellAllowed()) {
    ErrorBeep();
    return;
  }
  KeyClick();
  HideMouse(MouseHideAll);
  int drawPage = Screen.DrawPage;
  int showPage = Screen.ShowPage;
  SetDrawPage(showPage);
  SaveScreen();

  std::string command = FixedBlocks.Misc.ShellCommand.str();
  std::vector<std::string> args;
  if (withCommand && !command.empty()) {
    args = {"-c", command};
  } else {
    // The command processor here is a Unix shell, which knows its exit
    // command in lower case only.
    std::fputs("\nType exit to return to KELVOR.\n", stdout);
    std::fflush(stdout);
  }
  int result = platform::RunCommandProcessor(args);

  SetNormalText();
  SetDrawPage(Screen.ShowPage);
  if (result == NoProcess) FatalError("Error in ShellP", "", result);
  RestoreScreen();
  SetDrawPage(drawPage);
  SetShowPage(showPage);
  InitMouse();
  SetMouseShape(MouseArrow);
  ShowMouse(MouseHideAll);
}

bool ShellWithCommand() {
  ShellP(true);
  return false;
}

bool PlainShell() {
  ShellP(false);
  return false;
}

void PrepareMemoryStatus() {
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines =
      std::move(LoadResource(DosFiles.MultiUser ? MemoryStatusTextMultiUser : MemoryStatusText).DisplayLines);
  // Lines 2-6 in order.
  const double values[] = {
      static_cast<double>(platform::HeapFree() / 1024),
      static_cast<double>(platform::LargestHeapBlock() / 1024),
      PercentOf(BDList.SpilledRecords, BDList.EntriesMade),
      PercentOf(Windows.StripFilesWritten, Windows.WindowsSaved),
      static_cast<double>(CountStations()),
  };
  // Whole numbers right-aligned in five characters, or in as many as the
  // widest needs (an unlimited heap has far more KB than five digits hold),
  // so that the column of figures stays straight.
  int width = ValueWidth;
  for (double value : values) width = std::max(width, static_cast<int>(RealToText(value, 0, 0).size()));
  int position = 0;
  for (DisplayLine& line : Dialogs.TextLines.Nodes) {
    ++position;
    if (position < FirstValueLine || position > LastValueLine) continue;
    std::string text = line.Text.str();
    ReplaceHash(text, RealToText(values[position - FirstValueLine], width, 0));
    line.Text = text;
  }
}

bool ShowMemoryStatus() {
  DialogState state;
  SaveDialogState(state);
  PrepareMemoryStatus();
  ShowMessageBox(MemoryStatusDialog);
  RestoreDialogState(state);
  Keyboard.CommandCode = 0;
  return false;
}

void InstallMemoryStatusKey() { Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF10)] = ShowMemoryStatus; }

void InstallShellKeys() {
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4)] = ShellWithCommand;
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF5)] = PlainShell;
}

}  // namespace kelvor
