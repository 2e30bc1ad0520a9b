#pragma once
// Small services on files that many units share: existence, rename, erase and
// backup, a directory listing as a pick list, the device test and raw mode of
// a device handle, the number counters (quote, order, invoice and batch
// numbers) and the DEBUG trace file.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"

namespace kelvor {

struct DosFilesState {
  // Set by the multi-user unit when the lock file KELVOR.MU exists.
  bool MultiUser = false;
};
extern DosFilesState DosFiles;

// The decimal digits of N with "0" put in front up to Width characters; a
// longer number is not cut. A minus sign goes before the zeros.
std::string ZeroPadNumber(int32_t n, int width);
std::string SixDigitText(int32_t n);

// The next number of a counter: Name is the directory and name of the counter
// without extension; its .NUM file holds the last number handed out as one
// signed 32-bit little-endian integer. Reads it, adds 1, writes it back and
// returns it as six digits (seven or more come out in full). An I/O error ends
// the program. Callers hold shared resource 5 around the call.
std::string NextCounterNumber(const std::string& name);

// False for the empty name; otherwise whether a file of that name is there
// (found as ResolvePath finds it), whether or not it may be opened.
bool FileExists(const std::string& name);
// Both end the program on an I/O error. A file already at NewName is replaced.
void RenameFile(const std::string& oldName, const std::string& newName);
void EraseFile(const std::string& name);
// Renames the file to its backup name: its extension (of the file name, not of
// a directory on the way) replaced by BAK, or .BAK appended when it has none.
// An old backup is erased first.
void MakeBackup(const std::string& name);

// List := the files matching Mask (a directory part, then a DOS mask), one
// node each in name order: name = the file name, text = the directory part of
// Mask + the file name + "," + its date DD:MM:YY + "," + its time HH:MM (local
// time of its last change). Directories and hidden files are left out; no
// match gives an empty list. List is freed first.
void DIR(const std::string& mask, PickList& list);

// Whether the handle is a character device (a port, /dev/null); a handle that
// is not open is fatal.
bool HandleisDevice(int handle);
// Raw (Raw true) or cooked mode for a device handle; only a terminal has such
// a mode. Other handles are left alone.
void SetRaw(int handle, bool raw);

// Appends S as one line to DEBUG in the current directory, creating it when
// missing; a DEBUG that is a symbolic link is not followed. A trace that
// cannot be written is lost; the program goes on.
void WriteDebugLine(const std::string& s);

// The unit initialisation: single-user until the lock file is found.
void DosFilesInit();

}  // namespace kelvor
