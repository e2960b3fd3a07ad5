#pragma once

#include "Foundation/Log.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Processes/ChildProcess.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp {

// Starts desktop programs (xset, xdg-open) with their output going nowhere and forgets them, but
// for reaping each when it exits. A failure to start is logged. Main thread only.
class QuietLauncher {
public:
    // `loop` and `log` must outlive this.
    QuietLauncher(EventLoop& loop, const Logger& log) : m_loop(loop), m_log(log) {}

    // `path` is absolute; the arguments are passed as they are, never through a shell.
    void launch(const std::string& path, const std::vector<std::string>& arguments);

private:
    struct Launched {
        ChildProcess process;
        std::unique_ptr<EventLoop::Watch> exitWatch;
    };

    EventLoop& m_loop;
    const Logger& m_log;
    std::uint64_t m_nextLaunch = 0;
    std::map<std::uint64_t, Launched> m_launched;
};

}  // namespace beamwisp
