#pragma once

#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Thermal/ThermalStateSource.hpp"
#include "Linux/Thermal/ThermalZoneReader.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace beamwisp {

// Linux has no thermal event, so the level is read from sysfs: while started, once every
// `interval` on the loop's timer; when stopped, never by itself, so a process that needs no
// thermal readings is not woken for them. A reading younger than `interval` is answered from
// memory, so a burst of questions costs one read.
class ThermalStateWatcher final : public ThermalStateSource {
public:
    using Clock = std::function<MonotonicClock::time_point()>;
    static constexpr std::chrono::seconds defaultInterval{5};

    // The loop must outlive the watcher. `now` is the clock of the reading's age; tests pass their own.
    ThermalStateWatcher(EventLoop& loop, ThermalZoneReader reader = ThermalZoneReader(),
                        std::chrono::milliseconds interval = defaultInterval, Clock now = MonotonicClock::now);

    ThermalLevel currentLevel() override;
    void start(std::function<void()> onChange) override;
    void stop() override;
    bool isStarted() const override { return m_timer != nullptr; }

private:
    void tick();

    EventLoop& m_loop;
    ThermalZoneReader m_reader;
    std::chrono::milliseconds m_interval;
    Clock m_now;
    std::function<void()> m_onChange;
    std::unique_ptr<EventLoop::Timer> m_timer;
    std::optional<ThermalLevel> m_level;
    MonotonicClock::time_point m_readAt;
};

}  // namespace beamwisp
