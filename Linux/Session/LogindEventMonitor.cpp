/*
 * Follows logind's signals and keeps the last known lid, lock and activity state, telling the
 * handler of changes. Starting subscribes, then reads the current values without telling them;
 * later signals pass through the setters, which drop repeats. A property announced without its
 * value is asked for asynchronously, and the answer enters through the same setters. Stopping
 * drops subscriptions and outstanding requests but leaves the last states readable.
 */
#include "Linux/Session/LogindEventMonitor.hpp"

#include "Linux/DBus/BusNames.hpp"

namespace beamwisp {

LogindEventMonitor::LogindEventMonitor(Bus& system, std::string session, Bus::Timeout timeout)
    : m_system(system),
      m_session(std::move(session)),
      m_timeout(timeout) {}

LogindEventMonitor::~LogindEventMonitor() { stop(); }

void LogindEventMonitor::start(Handler handler) {
    m_handler = std::move(handler);
    // Starting again while running replaces the handler alone; subscriptions and states stay as
    // they are.
    if (m_started) return;
    m_started = true;

    subscribe(logind::managerPath, logind::managerInterface, "PrepareForSleep", [this](Message& signal) {
        int sleeping = 0;
        if (signal.read("b", &sleeping) > 0) tell(sleeping ? SystemEvent::willSleep : SystemEvent::didWake);
    });
    subscribe(logind::managerPath, propertiesInterface, "PropertiesChanged", [this](Message& signal) {
        if (const auto changed = PropertiesChanged::read(signal)) managerPropertiesChanged(*changed);
    });
    // Read after subscribing, so a change between the two still arrives as a signal. Assigned
    // directly rather than through setLidClosed, so the initial state is not told as an event.
    m_lidClosed = readBoolean(logind::managerPath, logind::managerInterface, "LidClosed");

    findSession();
    // The manager's subscriptions above stay in place, so sleep, wake and the lid work without a
    // session.
    if (m_sessionPath.empty()) return;
    // One subscription serves both signals, and the handler tells them apart by member name.
    subscribe(m_sessionPath, logind::sessionInterface, "", [this](Message& signal) {
        const std::string member = signal.member();
        if (member == "Lock") setLocked(true);
        if (member == "Unlock") setLocked(false);
    });
    subscribe(m_sessionPath, propertiesInterface, "PropertiesChanged", [this](Message& signal) {
        if (const auto changed = PropertiesChanged::read(signal)) sessionPropertiesChanged(*changed);
    });
    // An unreadable hint counts as unlocked, while an unreadable Active stays unknown.
    m_locked = readBoolean(m_sessionPath, logind::sessionInterface, "LockedHint").value_or(false);
    m_active = readBoolean(m_sessionPath, logind::sessionInterface, "Active");
}

void LogindEventMonitor::stop() {
    m_started = false;
    m_subscriptions.clear();
    // Requests still waiting are dropped too, since their answers would otherwise change the state
    // after the stop.
    m_rereads.clear();
    m_handler = nullptr;
}

void LogindEventMonitor::subscribe(const std::string& path, const std::string& interface, const std::string& member,
                                   std::function<void(Message&)> handler) {
    auto slot = m_system.subscribe({logind::service, path, interface, member}, std::move(handler));
    // A failed subscription is passed over: its events are then missing, while the others still
    // work.
    if (slot) m_subscriptions.push_back(std::move(*slot));
}

void LogindEventMonitor::findSession() {
    // Results of an earlier start are cleared first, so afterwards either the path or the error is
    // set, not both.
    m_sessionPath.clear();
    m_sessionError.reset();
    auto request = m_system.newMethodCall(logind::service, logind::managerPath, logind::managerInterface, "GetSession");
    if (!request) {
        m_sessionError = request.error();
        return;
    }
    if (const int result = request->append("s", m_session.c_str()); result < 0) {
        m_sessionError = DBusError::fromErrno(result);
        return;
    }
    auto reply = m_system.call(*request, m_timeout);
    const char* path = nullptr;
    if (!reply) {
        m_sessionError = reply.error();
    } else if (const int result = reply->read("o", &path); result <= 0) {
        // A negative result carries its own error code; 0 means that nothing was read and has
        // none, so -EBADMSG stands in for it.
        m_sessionError = DBusError::fromErrno(result ? result : -EBADMSG);
    } else {
        m_sessionPath = path;
    }
}

std::optional<bool> LogindEventMonitor::readBoolean(const std::string& path, const std::string& interface,
                                                    const std::string& property) {
    auto reply = m_system.getProperty(logind::service, path, interface, property, "b", m_timeout);
    int value = 0;
    // A failed call and a reply without a boolean both give none, leaving the fallback to the
    // caller.
    if (!reply || reply->read("b", &value) <= 0) return std::nullopt;
    return value != 0;
}

// For a property that the signal named without its value: ask for it without waiting here.
void LogindEventMonitor::rereadLater(const std::string& path, const std::string& interface,
                                     const std::string& property) {
    auto request = m_system.newMethodCall(logind::service, path, propertiesInterface, "Get");
    if (!request || request->append("ss", interface.c_str(), property.c_str()) < 0) return;
    auto pending = m_system.callAsync(*request, m_timeout, [this, property](Bus::Reply reply) {
        int value = 0;
        const bool read = reply && reply->read("v", "b", &value) > 0;
        m_rereads.erase(property);  // its slot goes; this runs on the copy that the bus made
        if (!read) return;
        if (property == "LidClosed") setLidClosed(value != 0);
        if (property == "LockedHint") setLocked(value != 0);
        if (property == "Active") setActive(value != 0);
    });
    // Keyed by property, so a second request for "Active" before the first answer takes over its
    // entry instead of adding another.
    if (pending) m_rereads[property] = std::move(*pending);
}

void LogindEventMonitor::managerPropertiesChanged(const PropertiesChanged& changed) {
    // The properties signal covers any interface of the object, so others, and changes that leave
    // the lid out, are ignored.
    if (changed.interface != logind::managerInterface || !changed.mentions("LidClosed")) return;
    if (const auto closed = changed.boolean("LidClosed")) {
        setLidClosed(*closed);
    } else {
        rereadLater(logind::managerPath, logind::managerInterface, "LidClosed");
    }
}

void LogindEventMonitor::sessionPropertiesChanged(const PropertiesChanged& changed) {
    if (changed.interface != logind::sessionInterface) return;
    // One signal may carry both properties, and each is handled by itself: LockedHint may have its
    // value while Active needs a reread.
    for (const char* name : {"LockedHint", "Active"}) {
        if (!changed.mentions(name)) continue;
        const auto value = changed.boolean(name);
        if (!value) {
            rereadLater(m_sessionPath, logind::sessionInterface, name);
        } else if (std::string_view(name) == "LockedHint") {
            setLocked(*value);
        } else {
            setActive(*value);
        }
    }
}

void LogindEventMonitor::setLocked(bool locked) {
    // Lock and LockedHint report the same change. If Lock sets the state to true, a following
    // LockedHint of true equals it and is not told again.
    if (locked == m_locked) return;
    m_locked = locked;
    tell(locked ? SystemEvent::screenLocked : SystemEvent::screenUnlocked);
}

void LogindEventMonitor::setLidClosed(bool closed) {
    // An unknown state equals neither value, so the first value learned after a failed initial
    // read is told, even if the lid has not moved.
    if (m_lidClosed == closed) return;
    m_lidClosed = closed;
    tell(closed ? SystemEvent::lidClosed : SystemEvent::lidOpened);
}

void LogindEventMonitor::setActive(bool active) {
    if (m_active == active) return;
    // Stored before telling, so a handler that asks isSessionActive sees the new value.
    m_active = active;
    tell(active ? SystemEvent::sessionActive : SystemEvent::sessionInactive);
}

void LogindEventMonitor::tell(SystemEvent event) {
    if (!m_handler) return;
    const auto handler = m_handler;  // the handler may stop the monitor
    handler(event);
}

}  // namespace beamwisp
