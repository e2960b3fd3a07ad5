/*
 * Merges logind's events and the screen saver's signals into one stream for a single handler.
 * Logind's events are translated and those without an away meaning dropped; screen saver signals
 * are filtered by who owns the freedesktop name at that moment. Both routes end in tell, which
 * passes events on only between start and stop.
 */
#include "Linux/Session/AwayEventMonitor.hpp"

#include <cstring>

namespace beamwisp {

namespace {

// Wake and lid changes give none and so never reach the handler; the lid is asked for through
// isLidClosed instead.
std::optional<AwayEvent> awayEventOf(SystemEvent event) {
    switch (event) {
    case SystemEvent::willSleep: return AwayEvent::willSleep;
    case SystemEvent::screenLocked: return AwayEvent::screenLocked;
    case SystemEvent::screenUnlocked: return AwayEvent::screenUnlocked;
    case SystemEvent::sessionActive: return AwayEvent::sessionActive;
    case SystemEvent::sessionInactive: return AwayEvent::sessionResigned;
    case SystemEvent::didWake:
    case SystemEvent::lidClosed:
    case SystemEvent::lidOpened: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

AwayEventMonitor::AwayEventMonitor(Bus* system, Bus* session, Bus::Timeout timeout)
    : m_session(session),
      m_timeout(timeout) {
    if (system) m_logind.emplace(*system, "auto", timeout);
}

AwayEventMonitor::~AwayEventMonitor() { stop(); }

void AwayEventMonitor::start(Handler handler) {
    m_handler = std::move(handler);
    // A second start while running only replaces the handler; subscribing again would tell each
    // screen saver change twice.
    if (m_started) return;
    m_started = true;
    if (m_logind) {
        m_logind->start([this](SystemEvent event) {
            if (const auto away = awayEventOf(event)) tell(*away);
        });
    }
    if (!m_session) return;
    // A failed lookup counts as no owner, so GNOME's signals are heard until the watch below
    // reports one.
    m_freedesktopOwned = m_session->nameOwner(screenSaverService, m_timeout).has_value();
    if (auto slot = m_session->watchOwner(screenSaverService,
                                          [this](const std::string& owner) { m_freedesktopOwned = !owner.empty(); }))
        m_subscriptions.push_back(std::move(*slot));
    subscribeScreenSaver(screenSaverService, "/org/freedesktop/ScreenSaver");
    subscribeScreenSaver(gnomeScreenSaverService, "/org/gnome/ScreenSaver");
}

void AwayEventMonitor::stop() {
    m_started = false;
    if (m_logind) m_logind->stop();
    m_subscriptions.clear();
    m_handler = nullptr;
}

bool AwayEventMonitor::isLidClosed() const { return m_logind && m_logind->isLidClosed().value_or(false); }

void AwayEventMonitor::subscribeScreenSaver(const char* service, const char* path) {
    const bool gnome = std::strcmp(service, gnomeScreenSaverService) == 0;
    auto slot = m_session->subscribe({service, path, service, "ActiveChanged"}, [this, gnome](Message& signal) {
        // The flag is read at each signal, so a change of owner takes effect without subscribing
        // anew.
        if (gnome && m_freedesktopOwned) return;
        int active = 0;
        if (signal.read("b", &active) > 0) tell(active ? AwayEvent::displaysAsleep : AwayEvent::displaysAwake);
    });
    if (slot) m_subscriptions.push_back(std::move(*slot));
}

void AwayEventMonitor::tell(AwayEvent event) {
    if (m_started && m_handler) m_handler(event);
}

}  // namespace beamwisp
