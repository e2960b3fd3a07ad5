#pragma once

#include "BeamwispKit/Alerts/EndHook.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace beamwisp {

// Runs one of the user's hooks (a shell command or a shortcut) for an event. Main thread only.
class HookRunning {
public:
    using Completion = std::function<void()>;
    using Environment = std::map<std::string, std::string>;

    virtual ~HookRunning() = default;

    // Starts the hook with `environment` set over the program's own (without one, the session
    // end's of `reason`); `completion` runs once it is over, at once for `none` and for a hook
    // that could not start.
    virtual void runHook(EndHook kind, const std::string& value, const std::string& reason,
                         std::optional<Environment> environment, Completion completion) = 0;
};

}  // namespace beamwisp
