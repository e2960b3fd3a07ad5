#pragma once

#include "Beamwisp/Services/Sessions/BuiltInEndActions.hpp"
#include "Beamwisp/Services/SystemServices/QuietLauncher.hpp"
#include "Foundation/Log.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Session/DesktopPowerActions.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp {

// The built-in end actions on this desktop: the display goes off through GNOME's display
// configuration, else through `xset dpms force off`; the screen saver starts through the
// freedesktop screen-saver service; the screen locks through logind, and when logind refuses the
// display goes off instead; the computer sleeps through logind. Failures are logged under
// "end-actions". Main thread only.
class SystemEndActions final : public BuiltInEndActions {
public:
    static constexpr const char* xsetPath = "/usr/bin/xset";

    // `loop` and the buses (each may be null) must outlive this.
    SystemEndActions(EventLoop& loop, Bus* session, Bus* system, std::string xset = xsetPath);
    ~SystemEndActions() override;

    void perform(EndAction action) override;

private:
    void turnDisplayOff();

    std::string m_xset;
    Logger m_log{"end-actions"};
    QuietLauncher m_launcher;
    // Last, so its answers never come once the rest is gone.
    DesktopPowerActions m_desktop;
};

}  // namespace beamwisp
