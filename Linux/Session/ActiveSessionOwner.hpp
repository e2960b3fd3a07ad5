#pragma once

#include <sys/types.h>

namespace beamwisp {

// Whether `uid` owns the active, local logind session that the process `pid` runs in, as logind's
// own policy for the lid switch judges a caller. A process outside any session (a user service
// started by the user's systemd) is judged by its user's graphical session. Asked of sd-login,
// which reads logind's records under /run.
bool ownsActiveLocalSession(pid_t pid, uid_t uid);

}  // namespace beamwisp
