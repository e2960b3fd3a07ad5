#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Power/DesktopInhibitService.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Keeps the computer from idle sleep, and its display from blanking when asked, for as long as a
// lock is held: a logind "idle" block inhibitor on the system bus, plus the desktop's own
// automatic-suspend inhibitor and, for the display, its screen-saver inhibitor, where those run on
// the session bus. logind is required; the desktop services are used where they answer.
//
// Once it follows logind, a lock that logind drops is noticed: when logind's name gets a new owner
// or a lock's descriptor is closed at the other end, the lock is taken again at once; until that
// works the lock is not in force.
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
    // Whether logind holds the lock now; false for an unknown id.
    bool isInForce(std::uint32_t id) const;

    // From now on watches logind's name and each lock's descriptor on `loop`, which drives the
    // system bus and must outlive this; `changed` hears after each lock lost or taken again, and
    // after logind comes or goes.
    tl::expected<void, DBusError> follow(EventLoop& loop, std::function<void()> changed);

private:
    struct Cookie {
        DesktopInhibitService service;
        std::uint32_t value;
    };
    struct Lock {
        UniqueFd logind;
        std::unique_ptr<EventLoop::Watch> closed;  // logind's end of the descriptor went
        std::optional<Cookie> suspend;
        std::optional<Cookie> screenSaver;
        bool keepDisplay = false;
        std::string why;
    };
    tl::expected<Lock, DBusError> take(bool keepDisplay, const std::string& why);
    tl::expected<UniqueFd, DBusError> inhibitLogind(const std::string& why);
    std::optional<Cookie> inhibitDesktop(const DesktopInhibitService& service, const std::string& why);
    void uninhibitDesktop(const Cookie& cookie);
    void letGo(Lock& lock);
    void watchDescriptor(std::uint32_t id, Lock& lock);
    // Takes logind's part of the lock anew, the new one first; false when logind refuses.
    bool retake(std::uint32_t id, Lock& lock);
    void logindOwnerChanged(const std::string& owner);
    void descriptorClosed(std::uint32_t id);

    Bus* m_system;
    Bus* m_session;
    std::string m_who;
    Bus::Timeout m_timeout;
    std::map<std::uint32_t, Lock> m_locks;
    std::uint32_t m_nextId = 1;
    EventLoop* m_loop = nullptr;
    std::function<void()> m_changed;
    BusSlot m_logindWatch;
};

}  // namespace beamwisp
