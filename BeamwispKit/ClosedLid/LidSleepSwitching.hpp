#pragma once

#include <optional>
#include <string_view>

namespace beamwisp {

// The privileged helper's switch for the sleep that closing the lid brings. Switching it off
// means holding a logind inhibitor of mode "block" on "handle-lid-switch" and nothing else: idle
// sleep stays the application's own inhibitor's job, and a sleep that is asked for (an end action
// that suspends the computer) still happens. The inhibitor is a descriptor, so lid sleep comes
// back by itself when the helper exits or crashes. Implementations are called from one thread.
class LidSleepSwitching {
public:
    static constexpr std::string_view inhibitWhat = "handle-lid-switch";
    static constexpr std::string_view inhibitMode = "block";

    virtual ~LidSleepSwitching() = default;

    // True takes the inhibitor, false lets it go. Whether that worked; asking for the state the
    // switch is already in succeeds.
    virtual bool setSleepDisabled(bool disabled) = 0;
    // Whether lid sleep is switched off at all (by another block inhibitor on the lid switch, or by
    // logind's own lid settings); absent when that cannot be read, which callers take as not.
    virtual std::optional<bool> sleepDisabled() = 0;
};

}  // namespace beamwisp
