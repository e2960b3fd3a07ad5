#pragma once

#include "Beamwisp/Views/AwakeExplainer/AwakeSources.hpp"
#include "Linux/Session/LogindSleepReader.hpp"

namespace beamwisp {

// The sources on this system: logind's inhibitor locks stand for assertions, its scheduled
// shut-down for the one-time power events and its lid action for the lid; owners are named from
// their application's desktop entry, else their executable. There is no repeating power schedule
// and no automatic log-out.
class SystemAwakeSources final : public AwakeSources {
public:
    SystemAwakeSources(LogindSleepReader logind, ProcessOwners owners);

    SystemAssertion::Table assertions() override;
    std::optional<ProcessOwners::Owner> owner(std::int32_t pid) override;
    std::vector<Dictionary> scheduledPowerEvents() override;
    std::optional<Dictionary> repeatingPowerOff() override { return std::nullopt; }
    std::optional<long long> autoLogoutSeconds() override { return std::nullopt; }
    bool lidSleeps() override;

private:
    LogindSleepReader m_logind;
    ProcessOwners m_owners;
};

}  // namespace beamwisp
