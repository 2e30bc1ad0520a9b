#pragma once
// The error display and the end of the run: what the program shows when a
// fatal error ends it (the message, and the operator's comment for the error
// log), the end message on the text screen, and the release of memory that
// gives the error display room to work.

namespace kelvor {

// The error hook before logging: frees the icon cache so that the error
// display has memory to work with. Returns false.
bool ReleaseForError();

// The error hook that shows the error. In graphics mode (with the resource
// file open) dialog 134 shows the last-error list and keeps the operator
// until a comment of at least three words is typed; otherwise the lines go
// to the text screen. Then the second error-log entry, with the comment, is
// written to ERROR.LOG in the current directory. Returns false.
bool ShowFatalError();

// Text resource 297 as the prepared lines of dialog 134: its 3rd, 5th, 7th
// and 9th lines receive at their "#" the four lines of the last-error list,
// each cut to 100 characters.
void PrepareErrorDisplay();

// The check of dialogs 134 and 135: a first comment line of two words or
// fewer sends the cursor back to field 1 (result 1); otherwise every comment
// line joins the last-error list and the dialog closes (result 0).
int TakeErrorComment();

// The exit-message hook: closes the graphics screen and writes an empty
// line, "KELVOR ENDED" and an empty line on the text screen. Returns false.
bool ShowEndMessage();

// Closes the graphics screen when it is up: the last picture is handed to
// the display (and saved where TQSHOT asks) and the window closed.
void CloseGraphicsMode();

// The initialisations: the error hooks (45th), the exit-message hook (56th).
void InstallErrorDisplay();
void InstallEndMessage();

}  // namespace kelvor
