// File services in the manner of DOS, over POSIX.
//
// DOS reported every failure as a small number (2 file not found, 3 path not
// found, 5 access denied ...) and the Pascal run time added its own (100 disk
// read error, 101 disk write error, 103 file not open). The program's messages
// and error codes are built on those numbers, so each POSIX errno is mapped to
// the number DOS gave for the same condition.
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kelvor::platform {

namespace {

// Fallback is the number for an errno that DOS had no word for: a read gives
// 100, a write 101, an open or a directory operation 5.
int DosResult(int err, int fallback) {
  switch (err) {
    case 0:
      return IoOk;
    case ENOENT:
      return IoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return IoPathNotFound;
    case EMFILE:
    case ENFILE:
      return IoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return IoAccessDenied;
    case EBADF:
      return IoInvalidHandle;
    case ENOSPC:
    case EDQUOT:
      return IoDiskWriteError;
    default:
      return fallback;
  }
}

// DOS told a missing file (2) from a missing directory on the way (3); POSIX
// says ENOENT for both, so the folder that should hold the file decides.
int OpenResult(int err, const std::string& path) {
  if (err != ENOENT) return DosResult(err, IoAccessDenied);
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return IoFileNotFound;
  struct stat st;
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? IoFileNotFound : IoPathNotFound;
}

// EBADF on a handle that is open means it was opened for the other direction:
// DOS refused that access (5); a handle that is not open at all is 6.
int TransferResult(int err, int fd, int fallback) {
  if (err == EBADF) return fcntl(fd, F_GETFL) != -1 ? IoAccessDenied : IoInvalidHandle;
  return DosResult(err, fallback);
}

// Only the ASCII letters fold, as DOS upper-cased names; CP437 bytes above
// 127 compare exactly.
unsigned char UpperAscii(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// Mask and name from their positions on. "*" takes any run of characters,
// "?" one character, or none where the name ends or reaches a "." (DOS let
// "KVRUTILS.???" find "KVRUTILS.DF").
bool MaskFits(const std::string& mask, std::size_t m, const std::string& name, std::size_t n) {
  while (m < mask.size()) {
    char c = mask[m];
    if (c == '*') {
      for (std::size_t k = n; k <= name.size(); ++k) {
        if (MaskFits(mask, m + 1, name, k)) return true;
      }
      return false;
    }
    if (c == '?') {
      if (n < name.size() && MaskFits(mask, m + 1, name, n + 1)) return true;
      if (n == name.size() || name[n] == '.') {
        ++m;
        continue;
      }
      return false;
    }
    if (n >= name.size() || UpperAscii(c) != UpperAscii(name[n])) return false;
    ++m;
    ++n;
  }
  return n == name.size();
}

int CheckOpen(const DosFile& f) { return f.Handle < 0 ? IoFileNotOpen : IoOk; }

// Whether the file's view may serve a transfer now. A view that is no longer
// permitted (this station gave up its last group lock) is dropped, and made
// again at the next record access once it is permitted.
bool ViewInUse(DosFile& f) {
  if (f.View.Base == nullptr) return false;
  if (MappedViews.Permitted == nullptr || MappedViews.Permitted()) return true;
  DropView(f.View);
  return false;
}

// Count bytes at Offset lie below End.
bool InsideView(int64_t offset, std::size_t count, int64_t end) {
  return offset >= 0 && offset + static_cast<int64_t>(count) <= end;
}

// Only a range inside the file as the view knows it is read there; the
// rest goes to pread, which tells the truth about the file's end.
bool ReadFromView(DosFile& f, int64_t offset, void* buffer, std::size_t count) {
  return f.Handle >= 0 && ViewInUse(f) && InsideView(offset, count, f.View.Size) &&
         ViewCopy(f.View, buffer, f.View.Base + offset, count);
}

// The view of a file that has had enough record accesses in this open; a
// view that failed once is not tried again before the close.
void MakeRecordView(DosFile& f) {
  if (f.View.Refused || f.Handle < 0 || f.Mode == FileMode::WriteOnly) return;
  if (MappedViews.Threshold <= 0 || f.RecordAccesses < MappedViews.Threshold) return;
  if (MappedViews.Permitted != nullptr && !MappedViews.Permitted()) return;
  if (!MapView(f.View, f.Handle, f.Mode == FileMode::ReadWrite)) f.View.Refused = true;
}

void CountRecordAccess(DosFile& f) {
  ++f.RecordAccesses;
  if (f.View.Base == nullptr) MakeRecordView(f);
}

void StartOpen(DosFile& f, int fd, const std::string& path, FileMode mode) {
  f.Handle = fd;
  f.Path = path;
  f.Mode = mode;
  f.RecordAccesses = 0;
  f.View.Refused = false;
}

}  // namespace

std::string NativeName(const std::string& name) {
  std::string out = name;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string ResolvePath(const std::string& dir, const std::string& name) {
  std::string path = NativeName(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += NativeName(name);

  struct stat st;
  if (lstat(path.c_str(), &st) == 0) return path;

  // The case-insensitive match is looked for in the directory that holds the
  // last part of the name only; the directories on the way keep their case.
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (leaf.empty()) return path;
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (d == nullptr) return path;
  // Several names may differ only in case: the lowest in byte order wins, so
  // that the answer does not depend on the order of the directory.
  std::string best;
  while (dirent* e = readdir(d)) {
    if (SameNameIgnoringCase(e->d_name, leaf) && (best.empty() || e->d_name < best)) {
      best = e->d_name;
    }
  }
  closedir(d);
  return best.empty() ? path : folder + best;
}

int OpenFile(DosFile& f, const std::string& path, FileMode mode) {
  if (f.Handle >= 0) CloseFile(f);
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::ReadOnly:
      flags |= O_RDONLY;
      break;
    case FileMode::WriteOnly:
      flags |= O_WRONLY;
      break;
    case FileMode::ReadWrite:
      flags |= O_RDWR;
      break;
  }
  int fd = open(path.c_str(), flags);
  if (fd < 0) return OpenResult(errno, path);
  // POSIX opens a directory for reading; DOS refused it.
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return IoAccessDenied;
  }
  StartOpen(f, fd, path, mode);
  return IoOk;
}

int CreateFile(DosFile& f, const std::string& path, unsigned permissions) {
  if (f.Handle >= 0) CloseFile(f);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
  if (fd < 0) return OpenResult(errno, path);
  StartOpen(f, fd, path, FileMode::ReadWrite);
  return IoOk;
}

int CreateNewFile(DosFile& f, const std::string& path, unsigned permissions) {
  if (f.Handle >= 0) CloseFile(f);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
  if (fd < 0) return errno == EEXIST ? IoAccessDenied : OpenResult(errno, path);
  StartOpen(f, fd, path, FileMode::ReadWrite);
  return IoOk;
}

int OpenOwnFile(DosFile& f, const std::string& path, bool& created) {
  if (f.Handle >= 0) CloseFile(f);
  created = false;
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    created = true;
  } else if (errno == EEXIST) {
    fd = open(path.c_str(), flags);
  }
  // O_NOFOLLOW answers ELOOP for a link: refused, as CreateNewFile refuses it.
  if (fd < 0) return errno == ELOOP ? IoAccessDenied : OpenResult(errno, path);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return IoAccessDenied;
  }
  StartOpen(f, fd, path, FileMode::ReadWrite);
  return IoOk;
}

int CreateFreshFile(DosFile& f, const std::string& path, unsigned permissions) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return OpenResult(errno, path);
  return CreateNewFile(f, path, permissions);
}

int OpenForAppend(DosFile& f, const std::string& path, bool create) {
  if (f.Handle >= 0) CloseFile(f);
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd = open(path.c_str(), flags, 0644);
  if (fd < 0) return OpenResult(errno, path);
  StartOpen(f, fd, path, FileMode::WriteOnly);
  return IoOk;
}

int AppendBytes(DosFile& f, const void* buffer, std::size_t count, std::size_t& written) {
  written = 0;
  if (int rc = CheckOpen(f)) return rc;
  const char* in = static_cast<const char*>(buffer);
  while (written < count) {
    ssize_t n = write(f.Handle, in + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return IoNotReady;
    if (n < 0) return TransferResult(errno, f.Handle, IoDiskWriteError);
    if (n == 0) return IoDiskWriteError;
    written += static_cast<std::size_t>(n);
  }
  return IoOk;
}

int CloseFile(DosFile& f) {
  if (f.Handle < 0) return IoFileNotOpen;
  // What was written through the view is in the page cache already: the
  // mapping only goes.
  DropView(f.View);
  int rc = close(f.Handle);
  int err = errno;
  f.Handle = -1;
  // A failed close can mean that written data did not reach the disk.
  return rc == 0 ? IoOk : DosResult(err, IoDiskWriteError);
}

int ReadSome(DosFile& f, int64_t offset, void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (int rc = CheckOpen(f)) return rc;
  if (ReadFromView(f, offset, buffer, count)) {
    got = count;
    return IoOk;
  }
  char* out = static_cast<char*>(buffer);
  while (got < count) {
    ssize_t n = pread(f.Handle, out + got, count - got, offset + static_cast<int64_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return TransferResult(errno, f.Handle, IoDiskReadError);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return IoOk;
}

int ReadAt(DosFile& f, int64_t offset, void* buffer, std::size_t count) {
  std::size_t got = 0;
  if (int rc = ReadSome(f, offset, buffer, count, got)) return rc;
  return got == count ? IoOk : IoDiskReadError;
}

int WriteAt(DosFile& f, int64_t offset, const void* buffer, std::size_t count) {
  if (int rc = CheckOpen(f)) return rc;
  // The view takes writes where the file's blocks exist; growth, and a
  // write into a hole, is one pwrite as without a view.
  if (ViewInUse(f) && InsideView(offset, count, f.View.WritableEnd) &&
      ViewCopy(f.View, f.View.Base + offset, buffer, count))
    return IoOk;
  const char* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  int rc = IoOk;
  while (done < count && rc == IoOk) {
    ssize_t n = pwrite(f.Handle, in + done, count - done, offset + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = TransferResult(errno, f.Handle, IoDiskWriteError);
    } else if (n == 0) {
      rc = IoDiskWriteError;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // The view follows the file, also as far as a failed write took it.
  NoteFileWrite(f.View, offset, done);
  return rc;
}

int ReadRecordAt(DosFile& f, int64_t offset, void* buffer, std::size_t count) {
  CountRecordAccess(f);
  return ReadAt(f, offset, buffer, count);
}

int WriteRecordAt(DosFile& f, int64_t offset, const void* buffer, std::size_t count) {
  CountRecordAccess(f);
  return WriteAt(f, offset, buffer, count);
}

int FileSize(DosFile& f, int64_t& size) {
  size = 0;
  if (int rc = CheckOpen(f)) return rc;
  if (ViewInUse(f)) {
    size = f.View.Size;
    return IoOk;
  }
  struct stat st;
  if (fstat(f.Handle, &st) != 0) return DosResult(errno, IoDiskReadError);
  size = st.st_size;
  return IoOk;
}

int FlushFile(DosFile& f) {
  if (int rc = CheckOpen(f)) return rc;
  if (fsync(f.Handle) != 0 && errno != EINVAL) return DosResult(errno, IoDiskWriteError);
  return IoOk;
}

int SyncFileData(DosFile& f) {
  if (int rc = CheckOpen(f)) return rc;
  if (fdatasync(f.Handle) != 0 && errno != EINVAL) return DosResult(errno, IoDiskWriteError);
  return IoOk;
}

int SyncDirectory(const std::string& dir) {
  std::string folder = NativeName(dir);
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return OpenResult(errno, folder);
  int rc = fsync(fd) != 0 && errno != EINVAL ? DosResult(errno, IoDiskWriteError) : IoOk;
  close(fd);
  return rc;
}

int TruncateFile(DosFile& f, int64_t length) {
  if (int rc = CheckOpen(f)) return rc;
  // A view would reach past the new end: it goes, and is made again at a
  // later record access.
  DropView(f.View);
  if (ftruncate(f.Handle, length) != 0) return TransferResult(errno, f.Handle, IoDiskWriteError);
  return IoOk;
}

int PlainFileSize(const std::string& path, int64_t& size) {
  size = 0;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return OpenResult(errno, path);
  if (!S_ISREG(st.st_mode)) return IoAccessDenied;
  size = st.st_size;
  return IoOk;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int EraseFile(const std::string& path) {
  return unlink(path.c_str()) == 0 ? IoOk : OpenResult(errno, path);
}

int RenameFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return IoOk;
  int err = errno;
  // ENOENT may stand for the old name or for the new name's folder.
  return err == ENOENT && access(from.c_str(), F_OK) == 0 ? OpenResult(err, to) : OpenResult(err, from);
}

int ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  DosFile f;
  if (int rc = OpenFile(f, path, FileMode::ReadOnly)) return rc;
  int64_t size = 0;
  std::string data;
  int rc = FileSize(f, size);
  if (rc == IoOk) {
    data.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    rc = ReadSome(f, 0, data.data(), data.size(), got);
    data.resize(got);
  }
  CloseFile(f);
  if (rc != IoOk) return rc;

  if (!data.empty() && data.back() == '\x1a') data.pop_back();
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    std::size_t next = end == std::string::npos ? data.size() : end + 1;
    if (end == std::string::npos) end = data.size();
    std::size_t len = end - start;
    if (end < data.size() && len > 0 && data[end - 1] == '\r') --len;
    lines.push_back(data.substr(start, len));
    start = next;
  }
  return IoOk;
}

int AppendTextLines(const std::string& path, const std::vector<std::string>& lines, bool followLink) {
  std::string block;
  for (const std::string& line : lines) {
    block += line;
    block += "\r\n";
  }
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW), 0644);
  if (fd < 0) return OpenResult(errno, path);
  // The whole block goes in one write: with O_APPEND the kernel places it at
  // the end whole, so two stations' entries never interleave. Only a
  // short write (a full disk) leaves a rest to try again.
  int rc = IoOk;
  std::size_t done = 0;
  while (done < block.size()) {
    ssize_t n = write(fd, block.data() + done, block.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      rc = IoDiskWriteError;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0 && rc == IoOk) rc = IoDiskWriteError;
  return rc;
}

bool FitsDosMask(const std::string& mask, const std::string& name) {
  if (MaskFits(mask, 0, name, 0)) return true;
  // "*.*", "KVR*.*": the ".*" also stands for no extension at all.
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos) {
    return MaskFits(mask.substr(0, mask.size() - 2), 0, name, 0);
  }
  return false;
}

int ListDirectory(const std::string& dir, const std::string& mask, std::vector<DirEntry>& entries) {
  entries.clear();
  std::string folder = NativeName(dir);
  if (folder.empty()) folder = ".";
  if (folder.back() != '/') folder += '/';
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) {
    // A directory that is not there is a path not found for DOS.
    return errno == ENOENT ? IoPathNotFound : DosResult(errno, IoAccessDenied);
  }
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == ".." || !FitsDosMask(mask, name)) continue;
    struct stat st;
    // Only files and directories: devices, pipes, sockets and broken links
    // are not entries DOS could have shown.
    if (stat((folder + name).c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    DirEntry entry;
    entry.Name = name;
    entry.IsDirectory = S_ISDIR(st.st_mode);
    entry.Size = st.st_size;
    entry.Modified = st.st_mtime;
    entries.push_back(entry);
  }
  closedir(d);
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.Name < b.Name; });
  return IoOk;
}

int64_t FreeDiskSpace(const std::string& dir) {
  std::string folder = NativeName(dir);
  struct statvfs vfs;
  if (statvfs(folder.empty() ? "." : folder.c_str(), &vfs) != 0) return -1;
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

}  // namespace kelvor::platform
