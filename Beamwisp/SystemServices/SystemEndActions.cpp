/*
 * Performs an end action through the desktop's services, with xset as the last resort for the
 * display. A refused lock leads to `turnDisplayOff`, and when that is refused too, `launchQuietly`
 * starts xset; the other failures are only logged. Started processes stay in `m_launched` until
 * their exit is seen, when the watch's handler reaps and removes them.
 */
#include "Beamwisp/SystemServices/SystemEndActions.hpp"

#include <poll.h>

extern char** environ;

namespace beamwisp {

SystemEndActions::SystemEndActions(EventLoop& loop, Bus* session, Bus* system, std::string xset)
    : m_loop(loop),
      m_xset(std::move(xset)),
      m_desktop(session, system) {}

SystemEndActions::~SystemEndActions() = default;

void SystemEndActions::perform(EndAction action) {
    switch (action) {
    case EndAction::none: return;
    case EndAction::displayOff: turnDisplayOff(); return;
    case EndAction::screenSaver:
        m_desktop.startScreenSaver([this](tl::expected<void, DBusError> done) {
            if (!done) m_log.error("Screen saver didn't start: {}", {LogValue::publicText(done.error().description())});
        });
        return;
    case EndAction::lockScreen:
        m_desktop.lockSession([this](tl::expected<void, DBusError> done) {
            if (!done) turnDisplayOff();
        });
        return;
    case EndAction::sleep:
        m_desktop.suspend([this](tl::expected<void, DBusError> done) {
            if (!done)
                m_log.error("{} failed: {}", {LogValue::publicText("org.freedesktop.login1.Manager.Suspend"),
                                              LogValue::publicText(done.error().description())});
        });
        return;
    }
}

void SystemEndActions::turnDisplayOff() {
    m_desktop.turnDisplayOff([this](tl::expected<void, DBusError> done) {
        // Desktops other than GNOME: the X server's own power management.
        if (!done) launchQuietly(m_xset, {"dpms", "force", "off"});
    });
}

void SystemEndActions::launchQuietly(const std::string& path, const std::vector<std::string>& arguments) {
    ChildProcess::Launch launch{path, arguments, ChildProcess::environment(environ, {}), "", false};
    auto process = ChildProcess::spawn(launch);
    if (!process) {
        m_log.error("{} failed: {}", {LogValue::publicText(path), LogValue::publicText(process.error().what())});
        return;
    }
    // Each launch has its own id, so two runs of the same program don't share an entry, and the
    // exit handler can look its own up again.
    const std::uint64_t id = m_nextLaunch++;
    // The process is stored before its watch is made, because the watch needs the process's pidfd
    // and is then kept beside it.
    Launched& launched = m_launched.emplace(id, Launched{std::move(*process), nullptr}).first->second;
    // Linux makes a pidfd readable when its process ends, so POLLIN here means there is a child to
    // reap.
    launched.exitWatch = m_loop.watch(launched.process.pidfd(), POLLIN, [this, id](short) {
        const auto found = m_launched.find(id);
        if (found != m_launched.end() && found->second.process.reap()) m_launched.erase(found);
    });
}

}  // namespace beamwisp
