#pragma once

#include "Beamwisp/Services/KeepAwakeModel/SessionLifecycleObserving.hpp"
#include "Beamwisp/Services/SystemServices/PowerSource.hpp"
#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

// Recording stand-ins for what the keep-awake model uses besides the platform's services.
namespace beamwisp::test {

// A laptop running on its battery at `percent`.
constexpr PowerReading unplugged(long long percent) { return PowerReading{true, true, percent}; }

class RecordingPowerSource final : public PowerSource {
public:
    PowerReading currentReading() override {
        ++reads;
        return reading;
    }
    void start(std::function<void()> onChange) override { m_onChange = std::move(onChange); }
    void stop() override { m_onChange = nullptr; }
    bool isStarted() const { return m_onChange != nullptr; }

    // Acting as the machine: a new reading, told only while started. Telling of an unchanged
    // reading is allowed, as the kernel does.
    void change(PowerReading newReading) {
        reading = newReading;
        if (const auto onChange = m_onChange) onChange();
    }

    PowerReading reading = PowerReading::desktop();
    int reads = 0;

private:
    std::function<void()> m_onChange;
};

// Keeps every change it is told of, as session alerts would hear them.
class RecordingLifecycle final : public SessionLifecycleObserving {
public:
    struct Change {
        KeepAwakeState previous;
        KeepAwakeState current;
        bool endActionsSuppressed;
    };

    void sessionStateChanged(const KeepAwakeState& previous, const KeepAwakeState& current,
                             bool endActionsSuppressed) override {
        changes.push_back({previous, current, endActionsSuppressed});
        if (onChange) onChange(changes.back());
    }

    // How often session alerts would have run the end actions.
    long endActionRuns() const {
        return std::count_if(changes.begin(), changes.end(), [](const Change& change) {
            return SessionEndRule::shouldRunEndActions(change.previous, change.current, change.endActionsSuppressed);
        });
    }

    std::vector<Change> changes;
    std::function<void(const Change&)> onChange;
};

// Stored values in memory, with a record of every write and removal by key; it can also refuse
// writes and removals as a full disk would (a removal rewrites the store's file).
class RecordingDefaultsBackend final : public UserDefaultsBackend {
public:
    std::optional<PropertyListValue> value(const std::string& key) const override { return m_values.value(key); }
    PropertyListValue::Dictionary values() const override { return m_values.values(); }
    void write(const std::string& key, PropertyListValue value) override {
        if (failWrites) throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "write");
        writes.push_back(key);
        m_values.write(key, std::move(value));
    }
    std::optional<PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) override {
        if (failWrites) throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "remove");
        removals.push_back(key);
        return m_values.takeIf(key, accept);
    }

    // How many writes and removals went to the key.
    long changesOf(const std::string& key) const {
        return std::count(writes.begin(), writes.end(), key) + std::count(removals.begin(), removals.end(), key);
    }
    void forget() {
        writes.clear();
        removals.clear();
    }

    std::vector<std::string> writes;
    std::vector<std::string> removals;
    bool failWrites = false;

private:
    InMemoryDefaultsBackend m_values;
};

}  // namespace beamwisp::test
