#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One power assertion that another process holds, as the power manager's table lists it.
// Identified by `id`; compared and hashed over all fields.
struct SystemAssertion {
    // The table of assertions: each process id with its assertion dictionaries, in the power
    // manager's order.
    using Table = std::map<std::int32_t, std::vector<PropertyListValue::Dictionary>>;

    // The types that keep the machine from sleeping, and those among them that keep the display on.
    static constexpr std::array<std::string_view, 5> sleepBlockingTypes = {
        "PreventUserIdleSystemSleep", "PreventUserIdleDisplaySleep", "PreventSystemSleep",
        "NoIdleSleepAssertion",       "NoDisplaySleepAssertion",
    };
    static constexpr std::array<std::string_view, 2> displayTypes = {
        "PreventUserIdleDisplaySleep",
        "NoDisplaySleepAssertion",
    };

    std::string id;  // "<pid>-<assertion id>", or "<pid>-#<position in the process's list>"
    std::int32_t pid = 0;
    std::string processName;  // empty when the table gives none
    std::string type;         // "PreventUserIdleSystemSleep", ...
    std::string name;         // empty when the table gives none
    std::optional<Date> created;
    std::optional<std::int32_t> onBehalfOfPID;  // greater than 0 when present
    std::optional<std::string> reason;          // not empty when present

    // The process the assertion is held for: onBehalfOfPID when it is above 0, else pid.
    std::int32_t ownerPID() const;
    bool blocksSleep() const;
    bool keepsDisplayOn() const;
    // The power manager's own bookkeeping ("powerd" holding "Powerd - ..."), case-sensitive.
    bool isSystemNoise() const;

    // Every assertion of the table whose level is not 0 and whose type is not empty, of any type,
    // sorted stably by creation date (none first), then by id as text ("312-10" before "312-9").
    static std::vector<SystemAssertion> parse(const Table& byProcess);

    friend bool operator==(const SystemAssertion&, const SystemAssertion&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SystemAssertion> {
    std::size_t operator()(const beamwisp::SystemAssertion& assertion) const noexcept;
};
