#pragma once

#include "Linux/DBus/Bus.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <tl/expected.hpp>

namespace beamwisp {

// Puts the display, the screen or the computer to rest through the desktop's and logind's own
// services: GNOME's display power-save mode, the freedesktop screen saver, logind's lock of this
// session and logind's suspend. Each call is asynchronous, with a time-out, and tells its outcome
// once; a missing bus or service is an error like any other. One thread: the buses' loop's.
class DesktopPowerActions {
public:
    using Done = std::function<void(tl::expected<void, DBusError>)>;

    // `session` and `system` may be null (no such bus); those given must be driven by a loop and
    // outlive this.
    DesktopPowerActions(Bus* session, Bus* system, Bus::Timeout timeout = std::chrono::seconds(5));
    ~DesktopPowerActions();
    DesktopPowerActions(const DesktopPowerActions&) = delete;
    DesktopPowerActions& operator=(const DesktopPowerActions&) = delete;

    // org.gnome.Mutter.DisplayConfig's PowerSaveMode set to off (3).
    void turnDisplayOff(Done done);
    // org.freedesktop.ScreenSaver.SetActive(true).
    void startScreenSaver(Done done);
    // logind's session of this process (GetSession "auto"), then its Lock().
    void lockSession(Done done);
    // logind's Suspend(false): no interactive authorisation.
    void suspend(Done done);

private:
    using Build = std::function<int(Message&)>;
    void call(Bus* bus, const char* destination, const char* path, const char* interface, const char* member,
              const Build& arguments, std::function<void(Bus::Reply)> handler);

    Bus* m_session;
    Bus* m_system;
    Bus::Timeout m_timeout;
    std::uint64_t m_nextCall = 0;
    std::map<std::uint64_t, BusSlot> m_pending;
};

}  // namespace beamwisp
