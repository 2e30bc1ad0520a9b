#pragma once
// Dialogs and message boxes: 260 numbered dialog records held in the
// program, each naming the text and the form it shows (from the resource
// file), its size, font, colours, position and up to four buttons. RunDialog
// opens a text window for one, runs the input form until a button ends it
// and lets the caller's check procedure send the operator back to a field.
// A message box is a dialog run with do-nothing procedures. The text and
// form lines of the running dialog are shared program-wide; a dialog opened
// from inside another one's procedure saves and restores that shared state.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "ui/text_windows.h"

namespace kelvor {

constexpr int DialogCount = 260;  // dialogs 0-259
constexpr int DialogButtonSlots = 4;

// Resource numbers with a meaning of their own in a dialog record.
constexpr int16_t DialogNoResource = -1;
constexpr int16_t DialogPrepared = -2;  // the caller has loaded the lines

// Command codes of the usual buttons.
constexpr uint8_t DialogAccept = 22;
constexpr uint8_t DialogCancel = 25;  // the same as escape

// Dialog numbers the program opens by name.
constexpr int LoginDialog = 44;
constexpr int FatalErrorDialog = 134;
constexpr int AbnormalEndDialog = 135;
constexpr int DiskFullDialog = 142;
constexpr int MemoryStatusDialog = 160;
constexpr int PreparedBoxDialog = 259;

struct DialogRecord {
  std::array<uint8_t, DialogButtonSlots> Codes{};  // 0: no button in that slot
  std::array<CountedText<10>, DialogButtonSlots> Captions;  // empty: none drawn
  int16_t TextResource = DialogNoResource;  // display lines
  int16_t FormResource = DialogNoResource;  // form lines
  uint16_t ExtraWidth = 0;   // 0 adds 1 column
  uint16_t ExtraHeight = 0;  // 0 adds 2 rows; 99 or more adds nothing
  uint8_t FontKind = 0;      // text-window kind; 0 means 2
  uint8_t ColourPair = 0;    // set before the window opens; 0 keeps the current one
  uint8_t Position = 0;      // 0 centred, 1 upper quarter, 2 lower quarter
  bool EscapeIgnored = false;
  uint16_t HeightLimit = 0;  // 0 none; otherwise a scrolling form in at most this many rows
  uint16_t RepeatRows = 0;   // rows of the scrolling form's repeated block (0 means 1)
  uint16_t FormRows = 0;     // rows given to a scrolling form (0: the window height)
  bool WideButtons = false;  // at least 11, 22 or 33 columns for the buttons
  bool KeepLists = false;    // the lists stay loaded for the caller after the dialog
};

// The table of every dialog, indexed by dialog number.
extern const std::array<DialogRecord, DialogCount> DialogTable;

// A dialog's check and init procedures: NoCheck does nothing and accepts.
// The check's result: 0 accepts, a positive number is the field to return to.
using DialogProc = int (*)();

struct DialogCall {
  DialogProc Check = nullptr;  // nullptr is taken as NoCheck
  DialogProc Init = nullptr;   // called after the lists are loaded
  bool* Changed = nullptr;     // set when a field is edited; may be nullptr
  int16_t SaveBackground = 1;
  int16_t ClearWindow = 1;
  int16_t CurrentField = 1;  // the field the cursor starts on
  int16_t Number = 0;        // the dialog number
};

// The lists of the running dialog, shared by the whole program.
struct DialogUnitState {
  DisplayLineList TextLines;  // callers of a prepared text (-2) fill these first
  FormLineList FormLines;     // callers of a prepared form (-2) fill these first
  FormLineList SavedForm;     // the form as it was when the dialog opened
  bool HasSavedForm = false;
  int16_t Current = 0;  // the dialog number running or run last
  int Window = 0;       // the text window of the dialog run last
  // The name typed into the name-entry dialogs (12 characters).
  CountedText<12> NameText;
};
extern DialogUnitState Dialogs;

// A caller's save area around a nested dialog.
struct DialogState {
  int DrawPage = 0;
  int ColourPair = 2;
  int16_t Current = 0;
  int LastWindow = 0;
  DisplayLineList TextLines;
  FormLineList SavedForm;
  bool HasSavedForm = false;
  FormLineList FormLines;
  bool WorkViewport = true;
  int MouseShape = 1;
  std::array<SavedStrip, SavedStripCount> Strips;
  int StripsInUse = 0;
};

// Runs dialog Call.Number; the command code afterwards (Keyboard.CommandCode)
// is the code of the button that ended it, or 25 for escape.
void RunDialog(DialogCall& call);
// The dialog with do-nothing procedures, saving the background, clearing
// the window and starting on field 1.
void ShowMessageBox(int n);
// Closes the window of a box shown without fields or buttons, which stays up
// (Dialogs.Window) while the caller works, restoring what lay under it.
void CloseShownBox(int window);
// Message box 259 with the text the caller prepared; the command code is
// cleared afterwards.
void ShowPreparedBox();
// The current text lines := one coded line for each entry of Lines, at
// column 2 from row 1, for a dialog whose text the caller prepares.
void SetDialogTextLines(const PickList& lines);
// In the first of the current text lines the first "@" is replaced by S
// (the line cut to 100 characters); a line without "@" gets S in front.
void InsertDialogText(const std::string& s);

// Moves the shared lists, the drawing page, colour pair, window number,
// viewport, mouse shape and the saved-strip slots into State and empties the
// strip slots, so that a nested dialog can save its own background; the
// shown page becomes the drawing page. RestoreDialogState puts them back.
void SaveDialogState(DialogState& state);
void RestoreDialogState(DialogState& state);

// The init and check of the name-entry dialogs: the init puts
// Dialogs.NameText into the first form line; the check sends an accept on
// an incomplete form back to field 1, otherwise takes the first line's text
// into Dialogs.NameText and accepts.
int NameEntryInit();
int NameEntryCheck();
// Name-entry dialog Number run on Name, with Init in place of NameEntryInit
// when given; the name typed is in Dialogs.NameText afterwards.
void RunNameDialog(int16_t number, const std::string& name, int (*init)() = NameEntryInit);

void InitDialogUnit();  // frees the shared lists and starts clean

}  // namespace kelvor
