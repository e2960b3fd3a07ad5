#pragma once

#include "Beamwisp/Views/AwakeExplainer/AwakeSources.hpp"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// Awake sources with the owners a test lists: each holds one assertion, named "Working" unless
// said otherwise, that keeps the display on or only the system awake; an owner with a location is
// found, one without is not. The power events and whether the lid sleeps as set. Callable from
// any thread.
class ListedAwakeSources final : public AwakeSources {
public:
    struct Owner {
        std::int32_t pid;
        std::string name;
        std::optional<std::filesystem::path> location;
        bool display = false;
        std::string why = "Working";  // the assertion's name
    };

    void set(std::vector<Owner> owners, bool lidSleeps = false) {
        const std::lock_guard lock(m_mutex);
        m_owners = std::move(owners);
        m_lidSleeps = lidSleeps;
    }

    SystemAssertion::Table assertions() override {
        const std::lock_guard lock(m_mutex);
        SystemAssertion::Table table;
        for (const auto& owner : m_owners) {
            table[owner.pid].push_back({{"AssertType", std::string(owner.display ? "PreventUserIdleDisplaySleep"
                                                                                 : "PreventUserIdleSystemSleep")},
                                        {"AssertName", owner.why},
                                        {"Process Name", owner.name}});
        }
        return table;
    }
    std::optional<ProcessOwners::Owner> owner(std::int32_t pid) override {
        const std::lock_guard lock(m_mutex);
        for (const auto& owner : m_owners)
            if (owner.pid == pid && owner.location) return ProcessOwners::Owner{owner.name, *owner.location};
        return std::nullopt;
    }
    void setScheduled(std::vector<Dictionary> events) {
        const std::lock_guard lock(m_mutex);
        m_scheduled = std::move(events);
    }
    std::vector<Dictionary> scheduledPowerEvents() override {
        const std::lock_guard lock(m_mutex);
        return m_scheduled;
    }
    std::optional<Dictionary> repeatingPowerOff() override { return std::nullopt; }
    std::optional<long long> autoLogoutSeconds() override { return std::nullopt; }
    bool lidSleeps() override {
        const std::lock_guard lock(m_mutex);
        return m_lidSleeps;
    }

private:
    std::mutex m_mutex;
    std::vector<Owner> m_owners;
    bool m_lidSleeps = false;
    std::vector<Dictionary> m_scheduled;
};

}  // namespace beamwisp::test
