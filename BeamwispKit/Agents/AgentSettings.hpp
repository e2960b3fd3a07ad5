#pragma once

#include "BeamwispKit/Agents/AgentKind.hpp"
#include "BeamwispKit/Agents/AgentTracking.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

class UserDefaults;

// The user's choices about coding agents. Compared and hashed over all five fields, so a changed
// per-agent choice counts as a change.
struct AgentSettings {
    static constexpr int defaultCooldown = 5;  // minutes
    // The cool-downs offered, in minutes.
    static constexpr std::array<int, 3> cooldownChoices = {2, 5, 15};

    bool enabled = false;                             // agents keep the machine awake at all
    int cooldownMinutes = defaultCooldown;            // how long they hold after they stop working
    std::map<std::string, AgentTracking> tracking{};  // by agent id; an agent without an entry is held
    bool notifyNeedsYou = false;                      // notify when an agent needs the user
    bool awayRecap = true;                            // gather a recap while the user is away

    // The choice for an agent; hold when it has no entry.
    AgentTracking trackingFor(std::string_view agentID) const;
    // The cool-down in seconds; below one minute counts as one minute.
    double cooldown() const;
    // The catalogue in its order, without the ignored agents.
    std::vector<AgentKind> detectedCatalog() const;

    // Reads every key on its own and never fails: a tracking dictionary with any value that is
    // not text reads as empty (entries with unknown texts are skipped), a cool-down of none or
    // less is kept (it counts as one minute), any other that is not a whole number among
    // cooldownChoices reads as defaultCooldown, a recap flag that is not a
    // Boolean reads as on, and the other flags take the store's Boolean reading.
    static AgentSettings read(const UserDefaults& defaults);

    friend bool operator==(const AgentSettings&, const AgentSettings&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentSettings> {
    std::size_t operator()(const beamwisp::AgentSettings& settings) const noexcept;
};
