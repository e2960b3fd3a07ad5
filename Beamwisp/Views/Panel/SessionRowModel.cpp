/*
 * Keeps a ready-made copy of the manual session's texts, which update() takes from the model at
 * construction, at each stateChanged and at each wake it has armed itself. The property getters
 * just return that copy, while the menu items are read from the defaults on each call. The actions
 * go to the keep-awake model and do nothing once it is gone.
 */
#include "Beamwisp/Views/Panel/SessionRowModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Views/Panel/CountdownSchedule.hpp"
#include "Beamwisp/Views/Panel/PanelDurationTexts.hpp"
#include "BeamwispKit/Panel/SessionRowText.hpp"
#include "BeamwispKit/Panel/StopInList.hpp"
#include "Foundation/UserContext.hpp"

namespace beamwisp {

SessionRowModel::SessionRowModel(KeepAwakeModel& model, WallClock& clock, QObject* parent)
    : QObject(parent),
      m_model(&model),
      m_clock(clock) {
    connect(&model, &KeepAwakeModel::stateChanged, this, &SessionRowModel::update);
    update();
}

QVariantList SessionRowModel::extendChips() const {
    QVariantList chips;
    for (const long long minutes : StopInList::extendMinutes)
        chips.append(QVariantMap{{"minutes", minutes},
                                 {"title", QString::fromStdString(PanelDurationTexts::extendTitle(minutes))},
                                 {"help", QString::fromStdString(PanelDurationTexts::extendHelp(minutes))}});
    return chips;
}

QVariantList SessionRowModel::stopInItems() const {
    QVariantList items;
    if (!m_model) return items;
    for (const long long minutes : StopInList::load(m_model->defaults()))
        items.append(QVariantMap{{"minutes", minutes},
                                 {"title", QString::fromStdString(PanelDurationTexts::stopInTitle(minutes))}});
    return items;
}

void SessionRowModel::extend(int minutes) {
    if (m_model) m_model->extend(minutes);
}

void SessionRowModel::stopIn(int minutes) {
    if (m_model) m_model->setManualEnd(minutes);
}

void SessionRowModel::stop() {
    if (!m_model) return;
    m_model->controller().stopManual(m_clock.now(), KeepAwakeModel::stoppedReason);
    m_model->refresh();
}

// Reads the texts at the clock's time and arms the one wake for the next change of the remaining
// time; a session without an end, or past it, arms none.
void SessionRowModel::update() {
    // The earlier wake's handle goes first, so the row holds one at most, even when a state change
    // comes before that wake is due.
    m_redraw.reset();
    const std::optional<Holder> manual = m_model ? m_model->manualHolder() : std::nullopt;
    // One reading of the clock serves both the texts and the wake, so the delay counts from the
    // instant the texts describe.
    const Date now = m_clock.now();
    const UserContext& user = UserContext::current();
    const SessionRowText text =
        SessionRowText::make(manual ? manual->expiry : std::nullopt, now, user.calendar(), user.locale());
    m_running = manual.has_value();
    m_timed = text.isTimed;
    m_primary = QString::fromStdString(text.primary);
    m_secondary = QString::fromStdString(text.secondary.value_or(""));
    m_accessibleLabel = QString::fromStdString(text.accessibilityLabel);
    m_nextRedraw = -1;
    if (manual && manual->expiry) {
        if (const auto next = CountdownSchedule(*manual->expiry).next(now)) {
            // With the next change 12 seconds ahead this is 12.02, and the wake is set for that
            // same moment.
            m_nextRedraw = next->secondsSince(now) + redrawDelay;
            m_redraw = m_clock.wake(now.adding(m_nextRedraw), [this] { update(); });
        }
    }
    // Sent last, when all fields belong to the same reading, because QML may read them during the
    // signal.
    Q_EMIT changed();
}

}  // namespace beamwisp
