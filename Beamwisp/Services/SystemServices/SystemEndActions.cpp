/*
 * Carries out a chosen end action by asking the desktop's services first, with a fallback where
 * one is refused. Each answer comes to a callback that holds `this`: a refused lock leads to
 * turning the display off, and a refused display request leads to running xset through the
 * launcher, while screen saver and sleep failures are only logged.
 */
#include "Beamwisp/Services/SystemServices/SystemEndActions.hpp"

namespace beamwisp {

// The launcher keeps a reference to `m_log`, which the class declares before it, so the logger
// exists first and outlives it.
SystemEndActions::SystemEndActions(EventLoop& loop, Bus* session, Bus* system, std::string xset)
    : m_xset(std::move(xset)),
      m_launcher(loop, m_log),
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
        if (!done) m_launcher.launch(m_xset, {"dpms", "force", "off"});
    });
}

}  // namespace beamwisp
