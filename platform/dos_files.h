#pragma once
// File services in the manner of DOS, over POSIX: every call answers with the
// I/O result number that DOS and its run time would have given, so that the
// program's messages and error codes stay as users know them.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/mapped_view.h"

namespace kelvor::platform {

constexpr int IoOk = 0;
constexpr int IoFileNotFound = 2;
constexpr int IoPathNotFound = 3;
constexpr int IoTooManyOpenFiles = 4;
constexpr int IoAccessDenied = 5;
constexpr int IoInvalidHandle = 6;
constexpr int IoLockViolation = 33;
constexpr int IoDiskReadError = 100;  // also a read beyond the end of the file
constexpr int IoDiskWriteError = 101;
constexpr int IoFileNotOpen = 103;
constexpr int IoNotReady = 152;  // a port that takes no byte just now

enum class FileMode { ReadOnly, WriteOnly, ReadWrite };

struct DosFile {
  int Handle = -1;
  std::string Path;
  FileMode Mode = FileMode::ReadOnly;
  int RecordAccesses = 0;  // ReadRecordAt and WriteRecordAt calls since the open
  MappedView View;         // made after MappedViews.Threshold record accesses, dropped at the close
};

// A stored or configured name in the host's form: "\" becomes "/".
std::string NativeName(const std::string& name);
// Dir (empty: the current directory; with or without a final "/") joined with
// Name; the exact name when it exists, else a case-insensitive match in that
// directory, else the exact name (so that new files get the name as given).
std::string ResolvePath(const std::string& dir, const std::string& name);

int OpenFile(DosFile& f, const std::string& path, FileMode mode);
// Creates or truncates, opened read-write.
int CreateFile(DosFile& f, const std::string& path, unsigned permissions = 0644);
// Creates a file that must not exist yet, opened read-write, for a scratch
// file private to this run: a file or link already at Path is refused
// (IoAccessDenied), never opened or followed.
int CreateNewFile(DosFile& f, const std::string& path, unsigned permissions = 0600);
// Opens the plain file at Path read-write, creating it with mode 0600 when
// it is missing (Created then set); a link at Path is never followed and,
// like anything but a plain file, refused (IoAccessDenied).
int OpenOwnFile(DosFile& f, const std::string& path, bool& created);
// A private output file made afresh: whatever was at Path (a file, or a
// link, which is removed itself and never followed) is erased and a new file
// is created with Permissions, opened read-write.
int CreateFreshFile(DosFile& f, const std::string& path, unsigned permissions = 0600);
// Opens Path for writing at its end, never making it the program's
// controlling terminal nor waiting for a port that is not ready (a serial
// line without carrier, a pipe without a reader). With Create a missing file
// is made (mode 0644); a device's path is only ever opened.
int OpenForAppend(DosFile& f, const std::string& path, bool create);
// Writes up to Count bytes at the handle's position (the end, after
// OpenForAppend); Written says how many went. IoNotReady when a port or pipe
// takes nothing just now.
int AppendBytes(DosFile& f, const void* buffer, std::size_t count, std::size_t& written);
int CloseFile(DosFile& f);
// Reads exactly Count bytes at Offset; fewer is IoDiskReadError.
int ReadAt(DosFile& f, int64_t offset, void* buffer, std::size_t count);
// Reads up to Count bytes at Offset; Got says how many.
int ReadSome(DosFile& f, int64_t offset, void* buffer, std::size_t count, std::size_t& got);
int WriteAt(DosFile& f, int64_t offset, const void* buffer, std::size_t count);
// The size comes from the view while the file has one (no system call).
int FileSize(DosFile& f, int64_t& size);
// The record-file engine's transfers: ReadAt and WriteAt, counted, and made
// through a shared mapped view of the file once this open has had
// MappedViews.Threshold of them (a view written to only when the file was
// opened for reading and writing). The bytes in the file and what another
// open sees are the same either way; ReadAt, WriteAt and FileSize use the
// view too while there is one.
int ReadRecordAt(DosFile& f, int64_t offset, void* buffer, std::size_t count);
int WriteRecordAt(DosFile& f, int64_t offset, const void* buffer, std::size_t count);
// Forces what was written to the disk.
int FlushFile(DosFile& f);
// Forces the file's data, and the size that reaches it, to the disk
// (fdatasync: times and other metadata may follow later).
int SyncFileData(DosFile& f);
// Forces the directory's entries to the disk, so that a file created in it
// is found after a power loss.
int SyncDirectory(const std::string& dir);
// Cuts the file to Length bytes (or extends it with zeros); its view goes.
int TruncateFile(DosFile& f, int64_t length);
// Whether Path is a plain file, not following a link: IoOk, IoFileNotFound
// when nothing is there, IoAccessDenied for a link or anything else. Size
// is the file's size.
int PlainFileSize(const std::string& path, int64_t& size);

// True when Path names an existing file (never "an open succeeds").
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
int EraseFile(const std::string& path);
// Atomic: a file already at To is replaced in one step.
int RenameFile(const std::string& from, const std::string& to);

// Text files are read with LF or CR LF line ends and a final ^Z dropped.
int ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// Appends Lines, each ended by CR LF, in one write, creating the file when
// missing; a second process appending at the same time never lands inside.
// Without FollowLink a path that is a symbolic link is refused.
int AppendTextLines(const std::string& path, const std::vector<std::string>& lines, bool followLink = true);

struct DirEntry {
  std::string Name;
  bool IsDirectory = false;
  int64_t Size = 0;
  std::time_t Modified = 0;
};
// Entries of Dir whose names fit the DOS Mask ("*", "?", "*.*" also fitting
// names without a dot), compared without regard to case; "." and ".." are
// never listed, nor anything but files and directories. Sorted by name. A
// missing directory is IoPathNotFound.
int ListDirectory(const std::string& dir, const std::string& mask, std::vector<DirEntry>& entries);
bool FitsDosMask(const std::string& mask, const std::string& name);
// Free bytes on the file system that holds Dir (empty: the current directory);
// -1 when that cannot be told, as DOS answered for a drive that is not there.
int64_t FreeDiskSpace(const std::string& dir);

}  // namespace kelvor::platform
