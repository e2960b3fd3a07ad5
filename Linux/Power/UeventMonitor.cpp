/*
 * Receives kernel device events from a netlink socket and hands those of one subsystem to a
 * callback. The event loop calls `receive` when the socket is readable; it takes datagrams one by
 * one, checks the sender, parses the text and compares SUBSYSTEM before it delivers. At most one
 * event is delivered per wake-up, because the callback may destroy the monitor. `open` and
 * `fromSocket` differ in the socket and in whether the sender is checked.
 */
#include "Linux/Power/UeventMonitor.hpp"

#include "Linux/Power/UeventFilter.hpp"

#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace beamwisp {

std::optional<Uevent> Uevent::parse(std::string_view datagram) {
    const auto headerEnd = datagram.find('\0');
    const std::string_view header = datagram.substr(0, headerEnd);
    const auto at = header.find('@');
    // "change@/devices/a" splits into "change" and "/devices/a". libudev's messages begin with
    // "libudev" and a zero byte, so their header has no @ and is refused here.
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    Uevent event{std::string(header.substr(0, at)), std::string(header.substr(at + 1)), {}};
    std::string_view rest = headerEnd == std::string_view::npos ? std::string_view() : datagram.substr(headerEnd + 1);
    while (!rest.empty()) {
        const auto end = rest.find('\0');
        const std::string_view field = rest.substr(0, end);
        // Only the first = splits, so a value may contain more of them. A field without a name is
        // skipped, and of two fields with the same name the first stays, as emplace does not
        // overwrite.
        if (const auto equals = field.find('='); equals != std::string_view::npos && equals > 0) {
            event.properties.emplace(field.substr(0, equals), field.substr(equals + 1));
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return event;
}

tl::expected<std::unique_ptr<UeventMonitor>, DBusError> UeventMonitor::open(EventLoop& loop, std::string subsystem,
                                                                            Callback callback) {
    UniqueFd socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT));
    if (!socket) return tl::unexpected(DBusError::fromErrno(-errno));
    // Before binding, so that no other subsystem's event comes through; without the filter (a
    // kernel that refuses it) the events are sorted here instead.
    UeventFilter::attach(socket.get(), subsystem);
    // The port id stays 0, which lets the kernel assign a free one at bind.
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;  // the kernel's own broadcast
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return tl::unexpected(DBusError::fromErrno(-errno));
    }
    return std::unique_ptr<UeventMonitor>(
        new UeventMonitor(std::move(socket), true, loop, std::move(subsystem), std::move(callback)));
}

std::unique_ptr<UeventMonitor> UeventMonitor::fromSocket(UniqueFd socket, EventLoop& loop, std::string subsystem,
                                                         Callback callback) {
    return std::unique_ptr<UeventMonitor>(
        new UeventMonitor(std::move(socket), false, loop, std::move(subsystem), std::move(callback)));
}

UeventMonitor::UeventMonitor(UniqueFd socket, bool kernelOnly, EventLoop& loop, std::string subsystem,
                             Callback callback)
    : m_socket(std::move(socket)),
      m_kernelOnly(kernelOnly),
      m_subsystem(std::move(subsystem)),
      m_callback(std::move(callback)) {
    // The watch captures `this`, so the monitor must keep its address, which the unique_ptr from
    // both factories ensures. As the last member it is destroyed first, before the socket it
    // watches.
    m_watch = loop.watch(m_socket.get(), POLLIN, [this](short) { receive(); });
}

void UeventMonitor::receive() {
    std::array<char, 8192> buffer;
    for (;;) {
        sockaddr_nl sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t size = ::recvfrom(m_socket.get(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (size < 0) {
            // The kernel dropped events we were too slow for: tell the owner something changed.
            if (errno == ENOBUFS) deliver(Uevent{"overflow", "", {{"SUBSYSTEM", m_subsystem}}});
            return;  // drained, or the socket failed and nothing more will come
        }
        // Messages from the kernel carry port id 0, other senders their own nonzero one.
        if (m_kernelOnly && (senderLength != sizeof sender || sender.nl_pid != 0)) continue;
        const auto event = Uevent::parse(std::string_view(buffer.data(), static_cast<std::size_t>(size)));
        if (!event) continue;
        const auto subsystem = event->properties.find("SUBSYSTEM");
        // Needed even with the socket filter, which passes events whose layout it does not
        // recognise.
        if (subsystem == event->properties.end() || subsystem->second != m_subsystem) continue;
        // No member may be touched after this call, as the monitor may be gone.
        deliver(*event);
        return;  // the loop calls again while more is waiting
    }
}

void UeventMonitor::deliver(const Uevent& event) {
    const auto callback = m_callback;  // the callback may destroy this monitor
    callback(event);
}

}  // namespace beamwisp
