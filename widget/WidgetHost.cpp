/*
 * Shows the timeline entry due at the moment and wakes itself for the next change. A reload
 * replaces the timeline, show() hands the current entry and moment to the view, and arm() sets the
 * timer whose timeout runs show() again. arm() must come after the view's update, because it reads
 * the countdown from the view.
 */
#include "widget/WidgetHost.hpp"

#include "BeamwispKit/Widget/WidgetShared.hpp"

#include <QPointer>

#include <cmath>

namespace beamwisp {

WidgetHost::WidgetHost(Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_surroundings(std::move(surroundings)),
      m_provider(m_surroundings.folder),
      m_view(KeepAwakeProvider::placeholder(m_surroundings.now())) {
    // One shot, because arm() works out each wake afresh from the entries and the countdown.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WidgetHost::advance);
    connect(&m_view, &KeepAwakeWidgetView::toggleRequested, this, &WidgetHost::request);
    if (Bus* bus = m_surroundings.sessionBus) {
        const SignalMatch match{"", std::string(WidgetShared::busObjectPath), WidgetShared::busInterface(), "Reload"};
        if (auto slot = bus->subscribe(match, [this](Message& message) {
                const char* kind = nullptr;
                // A message without a string argument, or with another kind, is ignored.
                if (message.read("s", &kind) >= 0 && kind && kind == WidgetShared::widgetKind()) reload();
            }))
            m_reloadSlot = std::move(*slot);
    }
    reload();
}

void WidgetHost::reload() {
    m_timeline = m_provider.timeline(m_surroundings.now());
    show();
}

void WidgetHost::advance() { show(); }

void WidgetHost::show() {
    const Date now = m_surroundings.now();
    // The last entry whose date has come; the first while none has.
    const KeepAwakeEntry* current = &m_timeline.front();
    // Relies on ascending dates and runs on past each match: with entries 60 s ago, 5 s ago and in
    // 30 s, the second is shown.
    for (const auto& entry : m_timeline)
        if (entry.date.secondsSince(now) <= 0) current = &entry;
    m_view.setEntry(*current);
    m_view.setNow(now);
    arm();
}

void WidgetHost::arm() {
    const Date now = m_surroundings.now();
    m_nextWake.reset();
    for (const auto& entry : m_timeline)
        if (entry.date.secondsSince(now) > 0) {
            m_nextWake = entry.date;
            break;
        }
    if (m_view.showsCountdown()) {
        // The countdown's text changes when its remaining time crosses a whole second.
        const double remaining = m_view.display().countdownEnd->secondsSince(now);
        // With 12.3 s remaining the tick comes in 0.3 s; at exactly 12 s the difference is 0, so a
        // full second is used instead of waking at once. An earlier entry keeps its place as the
        // next wake.
        const double toNextSecond = remaining - std::floor(remaining);
        const Date tick = now.adding(toNextSecond > 0 ? toNextSecond : 1);
        if (remaining > 0 && (!m_nextWake || tick.secondsSince(*m_nextWake) < 0)) m_nextWake = tick;
    }
    if (!m_nextWake) return m_timer.stop();
    // Rounded up, since a wake before the due moment would find the old entry still current.
    m_timer.start(static_cast<int>(std::ceil(m_nextWake->secondsSince(now) * 1000)));
}

void WidgetHost::request(bool setAwake) {
    SetKeepAwakeIntent(setAwake).perform({m_surroundings.folder, m_surroundings.sessionBus, m_surroundings.now},
                                         [self = QPointer<WidgetHost>(this)] {
                                             // The answer may arrive after the host is gone.
                                             // Reloading first lets listeners of requestFinished()
                                             // find the new timeline.
                                             if (!self) return;
                                             self->reload();
                                             Q_EMIT self->requestFinished();
                                         });
}

}  // namespace beamwisp
