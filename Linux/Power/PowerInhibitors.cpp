/*
 * Holds locks against idle sleep, each made of a logind descriptor and, where available, cookies
 * from desktop services. Creating a lock asks logind first and the desktop after it, then files
 * the lock in m_locks under a number the caller keeps. Once follow has set the loop, a change of
 * logind's owner or a closed descriptor leads to retake, which renews only the logind part. A lock
 * can therefore stay in the map while it is not in force. Both kinds of part are given back
 * through letGo.
 */
#include "Linux/Power/PowerInhibitors.hpp"

#include "Linux/DBus/BusNames.hpp"

#include <poll.h>

namespace beamwisp {

PowerInhibitors::PowerInhibitors(Bus* system, Bus* session, std::string who, Bus::Timeout timeout)
    : m_system(system),
      m_session(session),
      m_who(std::move(who)),
      m_timeout(timeout) {}

// Cookies must be handed back explicitly, since the session bus connection belongs to the caller
// and may live on.
PowerInhibitors::~PowerInhibitors() {
    for (auto& [id, lock] : m_locks) letGo(lock);
}

tl::expected<std::uint32_t, DBusError> PowerInhibitors::create(bool keepDisplay, const std::string& why) {
    auto lock = take(keepDisplay, why);
    if (!lock) return tl::unexpected(lock.error());
    // Numbers start at 1 and are used up only by locks that were really taken.
    const std::uint32_t id = m_nextId++;
    Lock& held = m_locks.emplace(id, std::move(*lock)).first->second;
    watchDescriptor(id, held);
    return id;
}

bool PowerInhibitors::isInForce(std::uint32_t id) const {
    const auto found = m_locks.find(id);
    return found != m_locks.end() && found->second.logind;
}

tl::expected<void, DBusError> PowerInhibitors::follow(EventLoop& loop, std::function<void()> changed) {
    if (!m_system) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.NoServer", "No system bus"});
    m_loop = &loop;
    m_changed = std::move(changed);
    auto watch = m_system->watchOwner(logind::service, [this](const std::string& owner) { logindOwnerChanged(owner); });
    if (!watch) return tl::unexpected(watch.error());
    m_logindWatch = std::move(*watch);
    // Locks made before this call have no watch yet, because watchDescriptor does nothing without
    // a loop.
    for (auto& [id, lock] : m_locks) watchDescriptor(id, lock);
    return {};
}

// Our end is the writing end of logind's pipe: when logind closes its end, ours reports an error.
void PowerInhibitors::watchDescriptor(std::uint32_t id, Lock& lock) {
    lock.closed.reset();
    if (!m_loop || !lock.logind) return;
    // Captures the number and not the lock, which may be released or replaced before the event
    // comes. poll reports POLLERR and POLLHUP whatever events were asked for.
    lock.closed = m_loop->watch(lock.logind.get(), POLLIN, [this, id](short revents) {
        if (revents & (POLLERR | POLLHUP)) descriptorClosed(id);
    });
}

// Leaves the lock untouched on failure, so the caller decides what becomes of the old descriptor.
// Desktop cookies are not renewed.
bool PowerInhibitors::retake(std::uint32_t id, Lock& lock) {
    auto fd = inhibitLogind(lock.why);
    if (!fd) return false;
    // The watch goes before the assignment closes the descriptor it refers to.
    lock.closed.reset();
    lock.logind = std::move(*fd);
    watchDescriptor(id, lock);
    return true;
}

// A new logind knows nothing of the old one's locks; with no logind there are none.
void PowerInhibitors::logindOwnerChanged(const std::string& owner) {
    for (auto& [id, lock] : m_locks) {
        // An empty owner means logind is gone, so it is not asked. If the new one refuses, the old
        // descriptor is dropped too, and isInForce tells the truth.
        if (owner.empty() || !retake(id, lock)) {
            lock.closed.reset();
            lock.logind.reset();
        }
    }
    if (m_changed) m_changed();
}

void PowerInhibitors::descriptorClosed(std::uint32_t id) {
    const auto found = m_locks.find(id);
    if (found == m_locks.end()) return;
    found->second.closed.reset();
    found->second.logind.reset();
    // If this fails the lock stays in the map with no descriptor, and the next new owner of
    // logind's name brings another try.
    retake(id, found->second);
    if (m_changed) m_changed();
}

tl::expected<void, DBusError> PowerInhibitors::setWhy(std::uint32_t id, const std::string& why) {
    const auto found = m_locks.find(id);
    // An unknown number is not an error: there is nothing to change.
    if (found == m_locks.end()) return {};
    auto replacement = take(found->second.keepDisplay, why);
    if (!replacement) return tl::unexpected(replacement.error());
    // Must come before the assignment, which would overwrite the old cookies without giving them
    // back.
    letGo(found->second);
    found->second = std::move(*replacement);
    watchDescriptor(id, found->second);
    return {};
}

void PowerInhibitors::release(std::uint32_t id) {
    const auto found = m_locks.find(id);
    if (found == m_locks.end()) return;
    // Erasing alone would close the descriptor but leave the desktop's cookies in force.
    letGo(found->second);
    m_locks.erase(found);
}

tl::expected<PowerInhibitors::Lock, DBusError> PowerInhibitors::take(bool keepDisplay, const std::string& why) {
    // logind comes first because it is the only part that can fail the lock: when it refuses, no
    // desktop cookie has been taken that would need undoing.
    auto logind = inhibitLogind(why);
    if (!logind) return tl::unexpected(logind.error());
    Lock lock;
    lock.logind = std::move(*logind);
    lock.keepDisplay = keepDisplay;
    lock.why = why;
    // The first service that gives a cookie is enough. If GNOME's session manager does not answer,
    // the power management service is tried; if neither does, the lock goes without.
    for (const auto& service : suspendInhibitServices) {
        lock.suspend = inhibitDesktop(service, why);
        if (lock.suspend) break;
    }
    if (keepDisplay) lock.screenSaver = inhibitDesktop(DesktopInhibitService::screenSaver(), why);
    return lock;
}

tl::expected<UniqueFd, DBusError> PowerInhibitors::inhibitLogind(const std::string& why) {
    if (!m_system) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.NoServer", "No system bus"});
    auto request = m_system->newMethodCall(logind::service, logind::managerPath, logind::managerInterface, "Inhibit");
    if (!request) return tl::unexpected(request.error());
    if (const int result = request->append("ssss", "idle", m_who.c_str(), why.c_str(), "block"); result < 0) {
        return tl::unexpected(DBusError::fromErrno(result));
    }
    auto reply = m_system->call(*request, m_timeout);
    if (!reply) return tl::unexpected(reply.error());
    return reply->readFd();
}

std::optional<PowerInhibitors::Cookie> PowerInhibitors::inhibitDesktop(const DesktopInhibitService& service,
                                                                       const std::string& why) {
    if (!m_session) return std::nullopt;
    auto request = m_session->newMethodCall(std::string(service.busName), std::string(service.path),
                                            std::string(service.interface), std::string(service.inhibitMethod));
    if (!request) return std::nullopt;
    // The longer form sends the name, 0 for the window, the reason and the flag 4; the shorter one
    // only the name and the reason.
    const int appended = service.withFlags ? request->append("susu", m_who.c_str(), std::uint32_t{0}, why.c_str(),
                                                             DesktopInhibitService::suspendFlag)
                                           : request->append("ss", m_who.c_str(), why.c_str());
    if (appended < 0) return std::nullopt;
    auto reply = m_session->call(*request, m_timeout);
    std::uint32_t cookie = 0;
    if (!reply || reply->read("u", &cookie) <= 0) return std::nullopt;
    // The service is kept with its number, so that the cookie goes back to the one that issued it.
    return Cookie{service, cookie};
}

// Needs no check of m_session: cookies come only from inhibitDesktop, which gives none without a
// session bus.
void PowerInhibitors::uninhibitDesktop(const Cookie& cookie) {
    auto request =
        m_session->newMethodCall(std::string(cookie.service.busName), std::string(cookie.service.path),
                                 std::string(cookie.service.interface), std::string(cookie.service.uninhibitMethod));
    if (!request || request->append("u", cookie.value) < 0) return;
    // Nobody waits for the answer: a service that lost the cookie has nothing left to undo.
    sd_bus_message_set_expect_reply(request->get(), 0);
    m_session->send(*request);
}

void PowerInhibitors::letGo(Lock& lock) {
    // The watch goes first, so that closing our own descriptor is not taken for logind dropping
    // the lock.
    lock.closed.reset();
    lock.logind.reset();
    if (lock.suspend) uninhibitDesktop(*lock.suspend);
    if (lock.screenSaver) uninhibitDesktop(*lock.screenSaver);
    // Emptied so that letting go twice does not return a cookie twice.
    lock.suspend.reset();
    lock.screenSaver.reset();
}

}  // namespace beamwisp
