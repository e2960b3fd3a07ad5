/*
 * Runs xdg-open, waits for it to end and turns the result into nothing for exit code 0, else a
 * short reason.
 */
#include "Launcher.hpp"

#include "Spawning.hpp"

#include <sys/wait.h>

#include <system_error>

namespace beamwisp::cli {

std::optional<std::string> openURL(const std::string& url) {
    // Given no new set, sigprocmask only reads the mask, so the child starts with the caller's
    // own.
    sigset_t current;
    ::sigprocmask(SIG_SETMASK, nullptr, &current);
    const auto child = spawn({"xdg-open", url}, current, ChildOutput::discarded);
    if (!child) return "xdg-open: " + std::generic_category().message(child.error());
    const int status = waitFor(*child);
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
    if (status != -1 && WIFEXITED(status)) return "xdg-open exited with " + std::to_string(WEXITSTATUS(status));
    return "xdg-open did not finish";
}

}  // namespace beamwisp::cli
