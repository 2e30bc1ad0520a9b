// Region locks over Linux open-file-description locks.
//
// Classic POSIX record locks (F_SETLK) would be wrong here: they belong to the
// process, so closing any handle of the lock file, for instance one opened
// in passing to test that the file exists, drops every lock the process
// holds, and a process never conflicts with itself. DOS region locks had
// neither fault; F_OFD_SETLK locks behave like them.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>

namespace kelvor::platform {

static_assert(sizeof(off_t) == 8, "lock offsets need a 64-bit off_t");

LockAnswer SetRegionLock(int handle, bool lock, int64_t offset, int64_t length) {
  struct flock region {};
  region.l_type = lock ? F_WRLCK : F_UNLCK;
  region.l_whence = SEEK_SET;
  region.l_start = offset;
  region.l_len = length;
  region.l_pid = 0;  // must be 0 for open-file-description locks
  int rc;
  do {
    rc = fcntl(handle, F_OFD_SETLK, &region);
  } while (rc == -1 && errno == EINTR);
  if (rc == 0) return {LockOutcome::Done, 0};
  // Linux answers EAGAIN for a region another open file holds; EACCES is
  // allowed for it by POSIX and given by some file systems.
  if (errno == EAGAIN || errno == EACCES) return {LockOutcome::Held, 0};
  return {LockOutcome::Error, errno};
}

}  // namespace kelvor::platform
