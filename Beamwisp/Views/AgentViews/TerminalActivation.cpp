/*
 * Finds an agent's terminal by climbing from the agent's process through its parents until one has
 * a window to activate, and beeps when none has. The X11 connection behind it is opened on demand
 * and then kept.
 */
#include "Beamwisp/Views/AgentViews/TerminalActivation.hpp"

#include "Linux/Desktop/X11AppWindows.hpp"
#include "Linux/Processes/ProcessTable.hpp"

namespace beamwisp {

namespace {
constexpr int maxRounds = 16;
}

DesktopAppWindows::DesktopAppWindows(std::optional<std::string> x11Display) : m_display(std::move(x11Display)) {}

DesktopAppWindows::~DesktopAppWindows() = default;

// Opened once; a display that did not answer is asked again next time.
X11AppWindows* DesktopAppWindows::x11() {
    if (!m_x11 && m_display) m_x11 = X11AppWindows::open(*m_display);
    return m_x11.get();
}

bool DesktopAppWindows::activate(std::int32_t pid) {
    auto* windows = x11();
    return windows && windows->activate(pid);
}

void DesktopAppWindows::beep() {
    if (auto* windows = x11()) windows->beep();
}

bool activateTerminal(std::int32_t agentPID, const ProcessTable& processes, AppWindows& windows) {
    std::int32_t pid = agentPID;
    // With agent 500, shell 400 and terminal 300, the third round activates 300. The round limit
    // also ends a climb whose parent links form a loop.
    for (int round = 0; round < maxRounds && pid >= 2; ++round) {
        if (windows.activate(pid)) return true;
        const auto stat = processes.stat(pid);
        if (!stat || stat->parent == pid) break;
        pid = stat->parent;
    }
    windows.beep();
    return false;
}

}  // namespace beamwisp
