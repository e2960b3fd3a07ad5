#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Linux/Clock/ClockChanges.hpp"
#include "Linux/Clock/ClockJumpTimer.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Tells of clock jumps through a ClockJumpTimer, and of time-zone changes through an inotify watch
// of the folder that holds localtime and timezone. On a new zone it first makes it the zone of
// Foundation's system user context (adoptSystemTimeZone), so the handler already computes
// midnights in it. Both are descriptors the loop waits on: nothing wakes the process between
// changes. Linux reports time changes of other kinds (a time-synchronisation slew) as no jump, so
// neither does this.
class ClockChangeMonitor final : public ClockChangeSource {
public:
    using TimerFactory = std::function<tl::expected<std::unique_ptr<ClockJumpTimer>, DBusError>()>;
    struct Sources {
        std::filesystem::path etc = "/etc";
        std::optional<std::string> tz;  // the TZ variable of the process
        TimerFactory openTimer = ClockJumpTimer::open;
    };

    // The loop must outlive the monitor.
    ClockChangeMonitor(EventLoop& loop, Sources sources);
    ~ClockChangeMonitor() override;

    void start(Handler handler) override;
    void stop() override;
    bool isStarted() const override { return m_started; }

    // What could not be watched at the last start.
    const std::optional<DBusError>& timerError() const { return m_timerError; }
    const std::optional<DBusError>& zoneWatchError() const { return m_zoneWatchError; }
    // The zone as last found.
    const std::optional<TimeZone>& timeZone() const { return m_zone; }

    // The TZ variable of this process, for Sources.
    static std::optional<std::string> environmentTZ();

private:
    void timerReady();
    void zoneFolderChanged();
    void tell(ClockChange change);

    EventLoop& m_loop;
    Sources m_sources;
    Handler m_handler;
    bool m_started = false;
    std::unique_ptr<ClockJumpTimer> m_timer;
    std::unique_ptr<EventLoop::Watch> m_timerWatch;
    UniqueFd m_inotify;
    std::unique_ptr<EventLoop::Watch> m_inotifyWatch;
    std::optional<TimeZone> m_zone;
    std::optional<DBusError> m_timerError;
    std::optional<DBusError> m_zoneWatchError;
};

}  // namespace beamwisp
