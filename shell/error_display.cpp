#include "shell/error_display.h"

#include <cstdio>
#include <string>
#include <utility>

#include "calc/partslist/parts_list.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "platform/display.h"
#include "ui/dialogs.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// The display lines of dialog 134; its 3rd, 5th, 7th and 9th lines receive
// the four lines of the last-error list.
constexpr int32_t FatalErrorText = 297;
constexpr int FirstErrorLine = 3;
constexpr int LastErrorLine = 9;
constexpr int ErrorLineLimit = 100;
// The first comment line must hold more words than this.
constexpr int CommentWordsRefused = 2;

void WriteTextScreen(const std::string& s) {
  std::fputs(s.c_str(), stdout);
  std::fflush(stdout);
}

// Dialog 134 keeps the operator until the comment is given. An end of the
// input inside it (Shift-F9, or a scripted run whose input is used up)
// leaves the error without a comment, and the fatal end goes on.
void AskForComment() {
  SetDrawPage(Screen.ShowPage);
  PrepareErrorDisplay();
  DialogCall call;
  call.Check = TakeErrorComment;
  call.Init = NoCheck;
  call.SaveBackground = 0;
  call.ClearWindow = 1;
  call.CurrentField = 1;
  call.Number = FatalErrorDialog;
  try {
    RunDialog(call);
  } catch (const ProgramEnd&) {
    FreeDisplayLines(Dialogs.TextLines);
    FreeFormLines(Dialogs.FormLines);
  }
}

void WriteErrorOnTextScreen() {
  std::string text = "\n" + DateTimeStamp() + "\n";
  int n = 0;
  for (const PickListNode& node : ErrorLog.LastErrorList.Nodes)
    text += "LINE #" + std::to_string(++n) + " : " + node.Text.value_or("") + "\n";
  WriteTextScreen(text + "\n");
}

}  // namespace

void PrepareErrorDisplay() {
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(FatalErrorText).DisplayLines);
  auto error = ErrorLog.LastErrorList.Nodes.begin();
  const auto errorsEnd = ErrorLog.LastErrorList.Nodes.end();
  int position = 0;
  for (DisplayLine& line : Dialogs.TextLines.Nodes) {
    ++position;
    if (position < FirstErrorLine || position > LastErrorLine || position % 2 == 0 || error == errorsEnd) continue;
    std::string text = line.Text.str();
    ReplaceHash(text, error->Text.value_or("").substr(0, ErrorLineLimit));
    line.Text = text;
    ++error;
  }
}

bool ReleaseForError() {
  ClearBDList();
  FreeCommonItems();
  FreeIconCache();
  return false;
}

bool ShowFatalError() {
  bool shown = false;
  if (Screen.GraphicsStarted && Env.ConfigurationDone && Resources.Open) {
    // A dialog that cannot be shown (a fatal error inside it, which is
    // logged and ends it) leaves the error to the text screen.
    try {
      AskForComment();
      shown = true;
    } catch (const FatalExit&) {
      FreeDisplayLines(Dialogs.TextLines);
      FreeFormLines(Dialogs.FormLines);
    }
  }
  CloseGraphicsMode();
  if (!shown) WriteErrorOnTextScreen();
  LogLastError(DateTimeStamp());
  return false;
}

int TakeErrorComment() {
  const auto& lines = Dialogs.FormLines.Nodes;
  if (lines.empty() || CountWords(lines.front().Text.str()) <= CommentWordsRefused) return 1;
  for (const FormLine& line : lines) AddPickItem(line.Text.str(), ErrorLog.LastErrorList, 0, false);
  return 0;
}

bool ShowEndMessage() {
  CloseGraphicsMode();
  WriteTextScreen("\nKELVOR ENDED\n\n");
  return false;
}

void CloseGraphicsMode() {
  if (!Screen.GraphicsStarted) return;
  RefreshScreen();
  platform::DisplayShutdown();
  Screen.GraphicsStarted = false;
}

void InstallErrorDisplay() {
  ErrorLog.BeforeLogging = ReleaseForError;
  ErrorLog.ShowError = ShowFatalError;
}

void InstallEndMessage() { ErrorLog.ExitMessage = ShowEndMessage; }

}  // namespace kelvor
