#pragma once

#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"
#include "Foundation/Date.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Keeps event hooks from firing in bursts: one run per trigger every `interval` seconds and one
// per agent session every `perSession` seconds. A refused event is dropped, not queued.
struct EventHookThrottle {
    // Whether the event may run now; an allowed run is recorded for its trigger and session, and
    // sessions whose last run is perSession or more before `at` are forgotten.
    bool allow(EventHookTrigger trigger, std::optional<std::string_view> session, Date at);

    double interval = 10;
    double perSession = 60;
    std::map<EventHookTrigger, Date> lastRun;
    std::map<std::string, Date, std::less<>> lastSession;
};

}  // namespace beamwisp
