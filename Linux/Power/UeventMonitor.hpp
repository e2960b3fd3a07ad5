#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/DBusError.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace beamwisp {

// One kernel device event: "change@/devices/…" followed by KEY=VALUE fields.
struct Uevent {
    std::string action;
    std::string devicePath;
    std::map<std::string, std::string> properties;

    // Nothing when the datagram is not a kernel event (libudev's own messages included).
    static std::optional<Uevent> parse(std::string_view datagram);
};

// Calls back for the kernel's device events of one subsystem ("power_supply"), as they arrive;
// it never polls. The kernel itself holds back the events of other subsystems (UeventFilter).
class UeventMonitor {
public:
    using Callback = std::function<void(const Uevent&)>;

    // Listens to the kernel's uevent broadcast. When the kernel had to drop events, the callback
    // gets one with the action "overflow", so the owner reads everything again. Datagrams that did not come from the
    // kernel are dropped, so another process cannot fake a change.
    static tl::expected<std::unique_ptr<UeventMonitor>, DBusError> open(EventLoop& loop, std::string subsystem,
                                                                        Callback callback);
    // Reads datagrams from `socket` instead, for tests.
    static std::unique_ptr<UeventMonitor> fromSocket(UniqueFd socket, EventLoop& loop, std::string subsystem,
                                                     Callback callback);

private:
    UeventMonitor(UniqueFd socket, bool kernelOnly, EventLoop& loop, std::string subsystem, Callback callback);
    void receive();
    void deliver(const Uevent& event);

    UniqueFd m_socket;
    bool m_kernelOnly;
    std::string m_subsystem;
    Callback m_callback;
    std::unique_ptr<EventLoop::Watch> m_watch;
};

}  // namespace beamwisp
