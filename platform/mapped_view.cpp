// A shared mapped view of an open file, with every copy guarded against bus
// errors.
//
// DOS had no such thing: every record was one read or write of the disk
// cache. Here a system call per record costs more than the work on the
// record, so a file that sees many accesses in one open is read and written
// through a shared mapping of its pages, which is the page cache itself.
//
// A mapping can raise SIGBUS where a pread would only answer an error: a
// page beyond the file's end (another process truncated it), or a page
// whose block the file system cannot allocate on first write (a hole in a
// sparse file on a full disk). Writes are kept below the file's first hole,
// which rules out the second case on an ordinary file system; the guard
// catches whatever is left: a bus error inside a guarded copy jumps back to
// the copy, the view is dropped, and the transfer is done again by pread or
// pwrite, which gives the I/O result the caller expects.
#include "platform/mapped_view.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace kelvor::platform {

namespace {

// A short open (one search of a large index is some twenty accesses) stays
// on pread.
constexpr int DefaultThreshold = 32;
// A view is made with room for the file to grow by at least this much, or
// to double, whichever is more, before it must be mapped again.
constexpr int64_t LeastGrowthRoom = 64 * 1024;

int64_t PageBytes() {
  static const int64_t page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
  return page;
}

int64_t Reservation(int64_t size) {
  int64_t want = std::max(size * 2, size + LeastGrowthRoom);
  return (want + PageBytes() - 1) / PageBytes() * PageBytes();
}

// The copy in progress: where a bus error may land and where to go back to.
// Only the one thread of the program uses views.
struct CopyGuard {
  sigjmp_buf* volatile Jump = nullptr;
  const uint8_t* volatile Begin = nullptr;
  const uint8_t* volatile End = nullptr;
};
CopyGuard Guard;
struct sigaction PreviousBusAction;

// A bus error inside the guarded view goes back to its copy. Any other is
// not ours: it goes to the handler that was there before, or, when that was
// the default action, the default action is put back and the faulting
// instruction, run again, ends the program as it would have without us.
void OnBusError(int signal, siginfo_t* info, void* context) {
  const uint8_t* at = static_cast<const uint8_t*>(info->si_addr);
  if (Guard.Jump != nullptr && at >= Guard.Begin && at < Guard.End) siglongjmp(*Guard.Jump, 1);
  if (PreviousBusAction.sa_flags & SA_SIGINFO) {
    if (PreviousBusAction.sa_sigaction != nullptr) {
      PreviousBusAction.sa_sigaction(signal, info, context);
      return;
    }
  } else if (PreviousBusAction.sa_handler != SIG_DFL && PreviousBusAction.sa_handler != SIG_IGN) {
    PreviousBusAction.sa_handler(signal);
    return;
  }
  sigaction(SIGBUS, &PreviousBusAction, nullptr);
}

// Once, before the first view. SA_NODEFER leaves SIGBUS unblocked in the
// handler, so the jump back needs no signal mask restored (and the copy no
// system call to save one).
bool InstallBusHandler() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &PreviousBusAction) == 0;
  }();
  return installed;
}

// The first hole of the file, or its size when it has none; 0 when that
// cannot be told (no view writes then). The file position is left as it was.
int64_t FirstHole(int handle, int64_t size) {
  off_t position = lseek(handle, 0, SEEK_CUR);
  off_t hole = lseek(handle, 0, SEEK_HOLE);
  if (position >= 0) lseek(handle, position, SEEK_SET);
  if (hole < 0) return 0;
  return std::min<int64_t>(hole, size);
}

bool Refuse(MappedView& view) {
  DropView(view);
  view.Refused = true;
  return false;
}

}  // namespace

int ViewThresholdSetting() {
  const char* setting = std::getenv("TQMAPVIEW");
  std::string s = setting ? setting : "";
  if (s == "first") return 1;
  if (s == "off") return 0;
  return DefaultThreshold;
}

MappedViewState MappedViews{ViewThresholdSetting()};

MappedView::MappedView(MappedView&& other) noexcept { *this = std::move(other); }

MappedView& MappedView::operator=(MappedView&& other) noexcept {
  if (this == &other) return *this;
  DropView(*this);
  Base = std::exchange(other.Base, nullptr);
  Reserved = std::exchange(other.Reserved, 0);
  Size = std::exchange(other.Size, 0);
  Writable = std::exchange(other.Writable, false);
  WritableEnd = std::exchange(other.WritableEnd, 0);
  Refused = other.Refused;
  return *this;
}

MappedView::~MappedView() { DropView(*this); }

bool MapView(MappedView& view, int handle, bool writable) {
  DropView(view);
  struct stat st;
  if (!InstallBusHandler() || fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int64_t reserved = Reservation(st.st_size);
  int protection = PROT_READ | (writable ? PROT_WRITE : 0);
  void* base = mmap(nullptr, static_cast<std::size_t>(reserved), protection, MAP_SHARED, handle, 0);
  if (base == MAP_FAILED) return false;
  view.Base = static_cast<uint8_t*>(base);
  view.Reserved = reserved;
  view.Size = st.st_size;
  view.Writable = writable;
  view.WritableEnd = writable ? FirstHole(handle, st.st_size) : 0;
  return true;
}

void DropView(MappedView& view) {
  if (view.Base != nullptr) munmap(view.Base, static_cast<std::size_t>(view.Reserved));
  view.Base = nullptr;
  view.Reserved = 0;
  view.Size = 0;
  view.Writable = false;
  view.WritableEnd = 0;
}

void NoteFileWrite(MappedView& view, int64_t offset, std::size_t count) {
  if (view.Base == nullptr) return;
  int64_t end = offset + static_cast<int64_t>(count);
  // What pwrite wrote has its blocks; the writable part grows only when the
  // write joins it, since a write past the end leaves a hole before it.
  if (view.Writable && offset <= view.WritableEnd) view.WritableEnd = std::max(view.WritableEnd, end);
  if (end <= view.Size) return;
  view.Size = end;
  if (view.Size <= view.Reserved) return;
  int64_t reserved = Reservation(view.Size);
  void* base =
      mremap(view.Base, static_cast<std::size_t>(view.Reserved), static_cast<std::size_t>(reserved), MREMAP_MAYMOVE);
  if (base == MAP_FAILED) {
    Refuse(view);
    return;
  }
  view.Base = static_cast<uint8_t*>(base);
  view.Reserved = reserved;
}

bool ViewCopy(MappedView& view, void* to, const void* from, std::size_t count) {
  sigjmp_buf jump;
  if (sigsetjmp(jump, 0) != 0) {
    Guard.Jump = nullptr;
    return Refuse(view);
  }
  Guard.Begin = view.Base;
  Guard.End = view.Base + view.Reserved;
  Guard.Jump = &jump;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, count);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Guard.Jump = nullptr;
  return true;
}

}  // namespace kelvor::platform
