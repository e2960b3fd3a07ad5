#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace beamwisp::cli {

// What a started program's standard output and error are: this process's, or /dev/null.
enum class ChildOutput { shared, discarded };

// Starts a program found on PATH with these arguments (the program's name first), with this
// process's standard input and the given signal mask. The errno of a failed start.
tl::expected<pid_t, int> spawn(const std::vector<std::string>& arguments, const sigset_t& signalMask,
                               ChildOutput output = ChildOutput::shared);

// Waits for a child to end and gives its raw wait status; -1 when it cannot be waited for.
int waitFor(pid_t child);

}  // namespace beamwisp::cli
