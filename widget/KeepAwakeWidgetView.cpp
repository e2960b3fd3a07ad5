/*
 * Derives the widget's texts and colours from one timeline entry and a current time. The
 * WidgetDisplay is computed once per entry, and the getters read it along with the contrast and
 * rendering settings. The changed() signal serves every property, so one emission has them all
 * read again.
 */
#include "widget/KeepAwakeWidgetView.hpp"

#include "BeamwispKit/Appearance/BeamwispPalette.hpp"
#include "widget/BeamingWisp.hpp"

#include <cmath>

namespace beamwisp {

// The display and time are taken from m_entry, not from the moved-from parameter; this relies on
// m_entry being declared first.
KeepAwakeWidgetView::KeepAwakeWidgetView(KeepAwakeEntry entry, QObject* parent)
    : QObject(parent),
      m_entry(std::move(entry)),
      m_display(WidgetDisplay::make(m_entry.snapshot, m_entry.date)),
      m_now(m_entry.date) {}

// A new entry also sets the time back to its own date, so a later moment has to be given through
// setNow() afterwards. An equal entry leaves the time alone.
void KeepAwakeWidgetView::setEntry(const KeepAwakeEntry& entry) {
    if (entry == m_entry) return;
    m_entry = entry;
    m_display = WidgetDisplay::make(entry.snapshot, entry.date);
    m_now = entry.date;
    Q_EMIT changed();
}

void KeepAwakeWidgetView::setNow(Date now) {
    if (now == m_now) return;
    m_now = now;
    // The time is stored either way, but only the countdown text depends on it.
    if (showsCountdown()) Q_EMIT changed();
}

void KeepAwakeWidgetView::setIncreasedContrast(bool increased) {
    if (increased == m_increasedContrast) return;
    m_increasedContrast = increased;
    Q_EMIT changed();
}

void KeepAwakeWidgetView::setRenderingMode(RenderingMode mode) {
    if (mode == m_renderingMode) return;
    m_renderingMode = mode;
    Q_EMIT changed();
}

bool KeepAwakeWidgetView::showsCountdown() const {
    // Compared with the entry's date, not with m_now, so a countdown that runs out stays at
    // "0:00:00" until another entry is set.
    return m_display.countdownEnd && *m_display.countdownEnd > m_entry.date;
}

QString KeepAwakeWidgetView::countdownText(double seconds) {
    // For example, 3661.2 rounds up to 3662 and reads "1:01:02"; a negative value reads "0:00:00".
    const auto total = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString KeepAwakeWidgetView::title() const { return QString::fromStdString(m_display.title); }

QString KeepAwakeWidgetView::detailLine() const {
    if (showsCountdown()) {
        // Counts from the entry's date on, never from before it.
        const Date from = m_now.secondsSince(m_entry.date) > 0 ? m_now : m_entry.date;
        return countdownText(m_display.countdownEnd->secondsSince(from));
    }
    return QString::fromStdString(m_display.detail.value_or(""));
}

QColor KeepAwakeWidgetView::background() const { return toQColor(BeamwispPalette::night(m_increasedContrast)); }

QString KeepAwakeWidgetView::buttonTitle() const {
    return hasButton() ? QString::fromStdString(*m_display.toggleTitle) : QString();
}

QColor KeepAwakeWidgetView::buttonText() const {
    // A button that starts a session has dark text on amber; one that stops it, or has no target,
    // has white text on faint white.
    return m_display.toggleTarget.value_or(false) ? QColor::fromRgbF(0, 0, 0, 0.85f) : QColor(Qt::white);
}

QColor KeepAwakeWidgetView::buttonFill() const {
    return m_display.toggleTarget.value_or(false) ? toQColor(BeamwispPalette::amber) : QColor::fromRgbF(1, 1, 1, 0.16f);
}

QString KeepAwakeWidgetView::buttonAccessibleName() const {
    if (!hasButton()) return {};
    return *m_display.toggleTarget ? tr("Keep Awake") : tr("Stop Keeping Awake");
}

QString KeepAwakeWidgetView::accessibilityLabel() const { return QString::fromStdString(m_display.accessibilityLabel); }

void KeepAwakeWidgetView::toggle() {
    if (hasButton()) Q_EMIT toggleRequested(*m_display.toggleTarget);
}

}  // namespace beamwisp
