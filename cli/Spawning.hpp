#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace beamwisp::cli {

// Starts a program found on PATH with these arguments (the program's name first), sharing this
// process's standard streams and with the given signal mask. The errno of a failed start.
tl::expected<pid_t, int> spawn(const std::vector<std::string>& arguments, const sigset_t& signalMask);

// Waits for a child to end and gives its raw wait status; -1 when it cannot be waited for.
int waitFor(pid_t child);

}  // namespace beamwisp::cli
