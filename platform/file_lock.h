#pragma once
// Region locks on an open file, in the manner of DOS function 5Ch.
//
// DOS locked a byte range for the handle that asked, and any other handle,
// in this or another program, was refused with a lock violation. Linux's
// open-file-description locks behave the same way: the lock belongs to the
// open file (the description made by one open call), not to the process,
// so closing some other handle of the same file never drops it, and a
// second open of the file in the same process is refused like another
// station would be. They end when the last handle of that open file closes.
#include <cstdint>

namespace kelvor::platform {

enum class LockOutcome {
  Done,   // locked or unlocked as asked
  Held,   // another open file holds part of the region (DOS error 33)
  Error,  // anything else; Errno says what
};

struct LockAnswer {
  LockOutcome Outcome = LockOutcome::Done;
  int Errno = 0;  // set for Error only
};

// Locks (Lock true) or unlocks Length bytes from Offset of the file open on
// Handle, without waiting. Writing locks are used, so the file must be open
// for writing. Locking a region this open file already holds succeeds (the
// lock is simply kept); unlocking a region that is not locked is harmless.
LockAnswer SetRegionLock(int handle, bool lock, int64_t offset, int64_t length);

}  // namespace kelvor::platform
