/*
 * Climbs from a process through its parents until one owns a window to activate.
 */
#include "Beamwisp/AgentViews/TerminalActivation.hpp"

#include "Linux/Processes/ProcessTable.hpp"

namespace beamwisp {

namespace {
// Also ends a walk whose parent links form a cycle of several processes.
constexpr int maxRounds = 16;
}

bool activateTerminal(std::int32_t agentPID, const ProcessTable& processes, AppWindows& windows) {
    std::int32_t pid = agentPID;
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
