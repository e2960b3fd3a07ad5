/*
 * Limits how often hooks run by comparing an event's time with the last allowed run of its trigger
 * and of its session.
 */
#include "BeamwispKit/EventHooks/EventHookThrottle.hpp"

namespace beamwisp {

bool EventHookThrottle::allow(EventHookTrigger trigger, std::optional<std::string_view> session, Date at) {
    const auto triggerRun = lastRun.find(trigger);
    if (triggerRun != lastRun.end() && at.secondsSince(triggerRun->second) < interval) return false;
    if (session) {
        const auto sessionRun = lastSession.find(*session);
        if (sessionRun != lastSession.end() && at.secondsSince(sessionRun->second) < perSession) return false;
    }
    // Recorded only after both checks pass, so a refused event never lengthens a wait.
    lastRun.insert_or_assign(trigger, at);
    if (session) lastSession.insert_or_assign(std::string(*session), at);
    std::erase_if(lastSession, [&](const auto& entry) { return !(at.secondsSince(entry.second) < perSession); });
    return true;
}

}  // namespace beamwisp
