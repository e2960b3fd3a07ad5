#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

class ProcessTable;
class X11AppWindows;

// The desktop's side of bringing an agent's terminal forward.
class AppWindows {
public:
    virtual ~AppWindows() = default;
    // Activates the topmost managed window the process owns; false when it owns none.
    virtual bool activate(std::int32_t pid) = 0;
    virtual void beep() = 0;
};

// The program's windows of other applications: an X11 display's, reached on a connection made
// at the first use. Elsewhere (a Wayland session) no window is found, and there is no bell to
// ring. Main thread only.
class DesktopAppWindows final : public AppWindows {
public:
    // `x11Display` (":0"): the display to use; absent: none.
    explicit DesktopAppWindows(std::optional<std::string> x11Display);
    ~DesktopAppWindows() override;
    DesktopAppWindows(const DesktopAppWindows&) = delete;
    DesktopAppWindows& operator=(const DesktopAppWindows&) = delete;

    bool activate(std::int32_t pid) override;
    void beep() override;

private:
    X11AppWindows* x11();

    std::optional<std::string> m_display;
    std::unique_ptr<X11AppWindows> m_x11;
};

// Brings forward the window of the agent's process or of its nearest ancestor that owns one
// (normally the terminal it runs in), looking at the process and at most 15 ancestors. The walk
// stops at a pid below 2, at a process that cannot be read or is its own parent; then it beeps.
// Returns whether a window was activated.
bool activateTerminal(std::int32_t agentPID, const ProcessTable& processes, AppWindows& windows);

}  // namespace beamwisp
