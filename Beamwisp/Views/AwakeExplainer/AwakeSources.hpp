#pragma once

#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"
#include "Foundation/PropertyList.hpp"
#include "Linux/Applications/ProcessOwners.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace beamwisp {

// What the awake explainer reads of the system: other processes' power assertions, who the
// owners are, and what may still put the computer to sleep. Called on the explainer's queue only,
// one call at a time; every source that can't be read gives nothing.
class AwakeSources {
public:
    using Dictionary = PropertyListValue::Dictionary;

    virtual ~AwakeSources() = default;
    // The assertions by owning process, as power dictionaries.
    virtual SystemAssertion::Table assertions() = 0;
    // The process's display name and location; absent when neither can be found.
    virtual std::optional<ProcessOwners::Owner> owner(std::int32_t pid) = 0;
    // The one-time power events ("eventtype", "time").
    virtual std::vector<Dictionary> scheduledPowerEvents() = 0;
    // The repeating power-off schedule ("eventtype", "time", "weekdays").
    virtual std::optional<Dictionary> repeatingPowerOff() = 0;
    // The delay of the automatic log-out, in seconds.
    virtual std::optional<long long> autoLogoutSeconds() = 0;
    // Whether closing the lid puts the computer to sleep.
    virtual bool lidSleeps() = 0;
};

}  // namespace beamwisp
