#pragma once

#include "Linux/DBus/Bus.hpp"
#include "Linux/DBus/PropertiesChanged.hpp"
#include "Linux/Session/SystemEvents.hpp"

#include <map>
#include <optional>
#include <string>

namespace beamwisp {

// Sleep, wake, screen locking, the lid and session switches, from logind on the system bus:
// - the manager's PrepareForSleep(true) is willSleep, PrepareForSleep(false) didWake;
// - the session's Lock and Unlock signals and its LockedHint property (set by the screen locker)
//   are screenLocked and screenUnlocked, each told once per change of the locked state;
// - the manager's LidClosed property is lidClosed or lidOpened; the session's Active property
//   sessionActive or sessionInactive; each told when it changes.
// Only signals sent by the connection that owns "org.freedesktop.login1" count, so another client
// on the bus cannot lock or wake the program. It never polls: between events it registers only
// its matches on the bus connection.
class LogindEventMonitor final : public SystemEventSource {
public:
    // `system` must be driven by a loop and outlive the monitor. `session` is logind's session
    // id; "auto" is the caller's own session, or else the user's graphical one.
    explicit LogindEventMonitor(Bus& system, std::string session = "auto",
                                Bus::Timeout timeout = std::chrono::seconds(2));
    ~LogindEventMonitor() override;

    // Subscribes and reads the current lid, lock and session state, each call waiting at most the
    // time-out. Without a session, only sleep, wake and the lid are told (see sessionError).
    void start(Handler handler) override;
    void stop() override;
    bool isStarted() const override { return m_started; }

    bool isScreenLocked() const override { return m_locked; }
    std::optional<bool> isLidClosed() const override { return m_lidClosed; }
    std::optional<bool> isSessionActive() const { return m_active; }
    // The session's object path ("/org/freedesktop/login1/session/_32") once found.
    const std::string& sessionPath() const { return m_sessionPath; }
    // Why the session could not be watched, after start.
    const std::optional<DBusError>& sessionError() const { return m_sessionError; }

private:
    void subscribe(const std::string& path, const std::string& interface, const std::string& member,
                   std::function<void(Message&)> handler);
    void findSession();
    std::optional<bool> readBoolean(const std::string& path, const std::string& interface, const std::string& property);
    void rereadLater(const std::string& path, const std::string& interface, const std::string& property);
    void managerPropertiesChanged(const PropertiesChanged& changed);
    void sessionPropertiesChanged(const PropertiesChanged& changed);
    void setLocked(bool locked);
    void setLidClosed(bool closed);
    void setActive(bool active);
    void tell(SystemEvent event);

    Bus& m_system;
    std::string m_session;
    Bus::Timeout m_timeout;
    Handler m_handler;
    bool m_started = false;
    std::vector<BusSlot> m_subscriptions;
    std::map<std::string, BusSlot> m_rereads;  // by property name
    std::string m_sessionPath;
    std::optional<DBusError> m_sessionError;
    bool m_locked = false;
    std::optional<bool> m_lidClosed;
    std::optional<bool> m_active;
};

}  // namespace beamwisp
