#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Power/DesktopInhibitService.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace beamwisp {

// Keeps the computer from idle sleep, and its display from blanking when asked, for as long as a
// lock is held: a logind "idle" block inhibitor on the system bus, plus the desktop's own
// automatic-suspend inhibitor and, for the display, its screen-saver inhibitor, where those run on
// the session bus. logind is required; the desktop services are used where they answer.
class PowerInhibitors {
public:
    // Either bus may be absent. `who` names the program in every lock.
    PowerInhibitors(Bus* system, Bus* session, std::string who, Bus::Timeout timeout = std::chrono::seconds(2));
    ~PowerInhibitors();
    PowerInhibitors(const PowerInhibitors&) = delete;
    PowerInhibitors& operator=(const PowerInhibitors&) = delete;

    // A new lock with `why` as its reason, or logind's error when it refuses or is not there.
    tl::expected<std::uint32_t, DBusError> create(bool keepDisplay, const std::string& why);
    // A lock's reason cannot change, so a new lock is taken first and then the old one let go; on
    // failure the old lock stays as it was.
    tl::expected<void, DBusError> setWhy(std::uint32_t id, const std::string& why);
    // Lets the lock go; an unknown id does nothing.
    void release(std::uint32_t id);
    bool holds(std::uint32_t id) const { return m_locks.contains(id); }

private:
    struct Cookie {
        DesktopInhibitService service;
        std::uint32_t value;
    };
    struct Lock {
        UniqueFd logind;
        std::optional<Cookie> suspend;
        std::optional<Cookie> screenSaver;
        bool keepDisplay = false;
    };
    tl::expected<Lock, DBusError> take(bool keepDisplay, const std::string& why);
    tl::expected<UniqueFd, DBusError> inhibitLogind(const std::string& why);
    std::optional<Cookie> inhibitDesktop(const DesktopInhibitService& service, const std::string& why);
    void uninhibitDesktop(const Cookie& cookie);
    void letGo(Lock& lock);

    Bus* m_system;
    Bus* m_session;
    std::string m_who;
    Bus::Timeout m_timeout;
    std::map<std::uint32_t, Lock> m_locks;
    std::uint32_t m_nextId = 1;
};

}  // namespace beamwisp
