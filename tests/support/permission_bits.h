#pragma once
// Holds a test process to the permission bits of files and directories,
// even when it runs as root: while a PermissionBitsHeld lives, the two
// capabilities that let root pass them by are out of the effective set.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelvor::test {

class PermissionBitsHeld {
 public:
  PermissionBitsHeld() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    changed_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionBitsHeld() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionBitsHeld(const PermissionBitsHeld&) = delete;
  PermissionBitsHeld& operator=(const PermissionBitsHeld&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

}  // namespace kelvor::test
