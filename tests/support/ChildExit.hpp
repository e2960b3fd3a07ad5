#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace beamwisp::test {

// Runs `body` in a forked child, which exits with what it returns, and gives that exit status;
// for what must not touch the test's own process (a module that stays loaded, GLib's session bus,
// a mount namespace). Throws when the child could not be made or ended by a signal.
template <typename Body>
int exitStatusOfChild(Body body) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child) throw std::runtime_error("the child could not be waited for");
    if (!WIFEXITED(status)) throw std::runtime_error("the child ended by signal " + std::to_string(WTERMSIG(status)));
    return WEXITSTATUS(status);
}

}  // namespace beamwisp::test
