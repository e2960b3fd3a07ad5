/*
 * Sends each power action as an asynchronous bus call and turns the reply into success or an
 * error. All actions go through call, which keeps the slot of each request in m_pending until its
 * reply arrives. Locking chains two such calls, because the session's path must be known before
 * Lock can be sent. A failure before sending is told at once, so a Done callback may run before
 * the action's own method returns.
 */
#include "Linux/Session/DesktopPowerActions.hpp"

#include "Linux/DBus/BusNames.hpp"

#include <cerrno>
#include <string>

namespace beamwisp {

namespace {

// DisplayConfig's power-save modes: 0 on, 1 standby, 2 suspend, 3 off.
constexpr std::int32_t displayPowerOff = 3;

// Only success or failure matters here; what a successful reply contains is ignored.
tl::expected<void, DBusError> outcome(const Bus::Reply& reply) {
    if (!reply) return tl::unexpected(reply.error());
    return {};
}

}  // namespace

DesktopPowerActions::DesktopPowerActions(Bus* session, Bus* system, Bus::Timeout timeout)
    : m_session(session),
      m_system(system),
      m_timeout(timeout) {}

DesktopPowerActions::~DesktopPowerActions() = default;

// Each path through here either hands an error to the handler and returns, or leaves the handler
// to the reply, so it is not run twice for one request.
void DesktopPowerActions::call(Bus* bus, const char* destination, const char* path, const char* interface,
                               const char* member, const Build& arguments, std::function<void(Bus::Reply)> handler) {
    if (!bus) {
        handler(tl::unexpected(DBusError::fromErrno(-ENOTCONN)));
        return;
    }
    auto message = bus->newMethodCall(destination, path, interface, member);
    if (message) {
        // A negative result from the builder replaces the message with its error, so a half-filled
        // request is not sent.
        if (const int result = arguments(*message); result < 0) message = tl::unexpected(DBusError::fromErrno(result));
    }
    if (!message) {
        handler(tl::unexpected(message.error()));
        return;
    }
    const std::uint64_t id = m_nextCall++;
    auto slot = bus->callAsync(*message, m_timeout, [this, id, handler](Bus::Reply reply) {
        auto kept = std::move(m_pending[id]);  // this callback runs on a copy: its slot may go now
        // The entry goes before the handler runs, so a handler that starts another call, as
        // lockSession's does, adds to a map already cleared of this one.
        m_pending.erase(id);
        handler(std::move(reply));
    });
    if (!slot) {
        handler(tl::unexpected(slot.error()));
        return;
    }
    // The map owns the slots of calls in flight, so they are released with this object, whose
    // address their callbacks hold.
    m_pending[id] = std::move(*slot);
}

void DesktopPowerActions::turnDisplayOff(Done done) {
    call(
        m_session, "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig", propertiesInterface, "Set",
        [](Message& m) {
            // Set takes the interface, the property name and a variant; the "i" gives the type
            // inside the variant, and the value follows it.
            return m.append("ssv", "org.gnome.Mutter.DisplayConfig", "PowerSaveMode", "i", displayPowerOff);
        },
        [done](Bus::Reply reply) { done(outcome(reply)); });
}

void DesktopPowerActions::startScreenSaver(Done done) {
    call(
        m_session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
        "SetActive", [](Message& m) { return m.append("b", 1); }, [done](Bus::Reply reply) { done(outcome(reply)); });
}

void DesktopPowerActions::lockSession(Done done) {
    call(
        m_system, logind::service, logind::managerPath, logind::managerInterface, "GetSession",
        [](Message& m) { return m.append("s", "auto"); },
        [this, done](Bus::Reply reply) {
            const char* path = nullptr;
            // A reply without an object path becomes an error here, so path is set whenever the
            // Lock call below is reached.
            if (reply && reply->read("o", &path) <= 0) reply = tl::unexpected(DBusError::fromErrno(-EBADMSG));
            if (!reply) {
                done(tl::unexpected(reply.error()));
                return;
            }
            // Done moves on to the second call: a failed GetSession has already been told above,
            // and otherwise Lock's outcome is the one told.
            call(
                m_system, logind::service, path, logind::sessionInterface, "Lock", [](Message&) { return 0; },
                [done](Bus::Reply locked) { done(outcome(locked)); });
        });
}

void DesktopPowerActions::suspend(Done done) {
    call(
        m_system, logind::service, logind::managerPath, logind::managerInterface, "Suspend",
        [](Message& m) { return m.append("b", 0); }, [done](Bus::Reply reply) { done(outcome(reply)); });
}

}  // namespace beamwisp
