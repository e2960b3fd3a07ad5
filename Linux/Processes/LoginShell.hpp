#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// Runs the user's shell once to learn what it prints (its PATH, as a login shell sets it up):
// in a session of its own, input and errors on /dev/null, standard output read through a pipe.
// A shell whose start-up files wait for input, or leave a background job holding the pipe, cannot
// hold the caller: at the deadline its whole process group gets SIGTERM, then SIGKILL after
// `grace`, the pipe is closed and the shell reaped. Blocks the calling thread; call it off the
// main thread.
namespace LoginShell {

struct Run {
    std::string shell;  // an absolute path
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // "NAME=value" entries, the whole environment
    std::chrono::milliseconds deadline{3000};
    std::chrono::milliseconds grace{200};
};

// What the shell wrote to standard output until it ended or the deadline came; absent when it
// could not be started.
std::optional<std::string> output(const Run& run);

}  // namespace LoginShell

}  // namespace beamwisp
