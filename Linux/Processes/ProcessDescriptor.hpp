#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace beamwisp {

// pidfd_open(2): a descriptor naming this very process, so a pid reused after its exit is never
// taken for it; close-on-exec, and readable once the process exits. glibc 2.36 declares
// pidfd_open without C linkage, so C++ cannot link its wrapper.
inline int pidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace beamwisp
