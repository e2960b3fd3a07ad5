/*
 * Starts programs without waiting for them, logging a failed spawn, and keeps each child in
 * m_launched until it has exited and been reaped.
 */
#include "Beamwisp/Services/SystemServices/QuietLauncher.hpp"

#include <poll.h>

extern char** environ;

namespace beamwisp {

void QuietLauncher::launch(const std::string& path, const std::vector<std::string>& arguments) {
    ChildProcess::Launch launch{path, arguments, ChildProcess::environment(environ, {}), "", false};
    auto process = ChildProcess::spawn(launch);
    if (!process) {
        m_log.error("{} failed: {}", {LogValue::publicText(path), LogValue::publicText(process.error().what())});
        return;
    }
    const std::uint64_t id = m_nextLaunch++;
    // Stored before it is watched, so the callback can find it by id.
    Launched& launched = m_launched.emplace(id, Launched{std::move(*process), nullptr}).first->second;
    // A pidfd turns readable when its process exits.
    launched.exitWatch = m_loop.watch(launched.process.pidfd(), POLLIN, [this, id](short) {
        const auto found = m_launched.find(id);
        if (found != m_launched.end() && found->second.process.reap()) m_launched.erase(found);
    });
}

}  // namespace beamwisp
