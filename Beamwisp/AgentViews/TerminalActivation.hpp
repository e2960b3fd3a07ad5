#pragma once

#include <cstdint>

namespace beamwisp {

class ProcessTable;

// The desktop's side of bringing an agent's terminal forward.
class AppWindows {
public:
    virtual ~AppWindows() = default;
    // Activates the topmost managed window the process owns; false when it owns none.
    virtual bool activate(std::int32_t pid) = 0;
    virtual void beep() = 0;
};

// Brings forward the window of the agent's process or of its nearest ancestor that owns one
// (normally the terminal it runs in), looking at the process and at most 15 ancestors. The walk
// stops at a pid below 2, at a process that cannot be read or is its own parent; then it beeps.
// Returns whether a window was activated.
bool activateTerminal(std::int32_t agentPID, const ProcessTable& processes, AppWindows& windows);

}  // namespace beamwisp
