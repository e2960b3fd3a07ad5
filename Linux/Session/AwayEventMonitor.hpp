#pragma once

#include "Linux/DBus/Bus.hpp"
#include "Linux/Session/AwayEvents.hpp"
#include "Linux/Session/LogindEventMonitor.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// Away events of the user's session:
// - from logind on the system bus (a LogindEventMonitor of its own): PrepareForSleep(true) is
//   willSleep, the session's Active property sessionResigned and sessionActive, its locking
//   screenLocked and screenUnlocked; the lid is logind's LidClosed, as that monitor reads it;
// - from the screen saver on the session bus: ActiveChanged(true) is displaysAsleep and
//   ActiveChanged(false) displaysAwake, as the nearest counterpart of the displays' sleep. The
//   service is org.freedesktop.ScreenSaver while that name has an owner, else org.gnome.ScreenSaver.
// A signal counts only from the connection that owns its service's name. Either bus may be absent:
// its events are then never told.
class AwayEventMonitor final : public AwayEventSource {
public:
    static constexpr const char* screenSaverService = "org.freedesktop.ScreenSaver";
    static constexpr const char* gnomeScreenSaverService = "org.gnome.ScreenSaver";

    // The buses must be driven by a loop and outlive the monitor.
    AwayEventMonitor(Bus* system, Bus* session, Bus::Timeout timeout = std::chrono::seconds(2));
    ~AwayEventMonitor() override;

    void start(Handler handler) override;
    void stop() override;
    bool isStarted() const override { return m_started; }
    bool isLidClosed() const override;

private:
    void subscribeScreenSaver(const char* service, const char* path);
    void tell(AwayEvent event);

    Bus* m_session;
    Bus::Timeout m_timeout;
    std::optional<LogindEventMonitor> m_logind;
    Handler m_handler;
    bool m_started = false;
    bool m_freedesktopOwned = false;  // org.freedesktop.ScreenSaver has an owner: GNOME's is not heard
    std::vector<BusSlot> m_subscriptions;
};

}  // namespace beamwisp
