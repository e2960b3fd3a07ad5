#pragma once

#include "BeamwispKit/EventHooks/EventHookAction.hpp"
#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

class UserDefaults;

// The user's command per event, stored as JSON under "beamwisp.eventHooks": one object whose
// members are trigger raw texts, each an object with the strings "kind" and "value". Compared
// and hashed by the map.
struct EventHookSettings {
    // The variables an event-hook command gets besides BEAMWISP_EVENT and BEAMWISP_REASON.
    static constexpr char agentVariable[] = "BEAMWISP_AGENT";
    static constexpr char folderVariable[] = "BEAMWISP_FOLDER";

    // The stored settings. Nothing stored, or data that is not a JSON object, reads as empty.
    // A member that is no trigger is dropped, and so is a member that is no action object
    // (without the strings "kind" and "value"): only that member, so that the next write keeps
    // the hooks that could be read.
    static EventHookSettings read(const UserDefaults& defaults);
    // Replaces the stored settings (an empty map stores an empty object).
    void write(UserDefaults& defaults) const;

    // The configured action; kind none with an empty value when there is none.
    EventHookAction action(EventHookTrigger trigger) const;
    // True when no action would run (every one is none, unknown or blank).
    bool isEmpty() const;

    // BEAMWISP_EVENT (the trigger's raw text) and BEAMWISP_REASON always, BEAMWISP_AGENT and
    // BEAMWISP_FOLDER when given (an empty text counts as given). The values are outside text
    // (agent names, folder paths, holder labels): they reach the command only through its
    // environment, never inside the command text.
    static std::map<std::string, std::string> environment(EventHookTrigger trigger, std::string_view reason,
                                                          std::optional<std::string_view> agent,
                                                          std::optional<std::string_view> folder);

    std::map<EventHookTrigger, EventHookAction> actions;

    friend bool operator==(const EventHookSettings&, const EventHookSettings&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EventHookSettings> {
    std::size_t operator()(const beamwisp::EventHookSettings& settings) const noexcept;
};
