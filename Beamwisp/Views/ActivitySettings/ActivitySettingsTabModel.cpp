/*
 * Gathers the history tab's chart and list from the activity log and keeps the state of the clear
 * confirmation. What is shown is rebuilt by `refresh`, which runs at construction, on each
 * timeline change, when earlier events are asked for and after a clearing; it ends the chart part
 * with one signal and the list part with another. `m_limit` bounds the list. Clearing takes two
 * steps: `requestClear` raises the confirmation, and `confirmClear` acts only while it is up.
 */
#include "Beamwisp/Views/ActivitySettings/ActivitySettingsTabModel.hpp"

#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Activity/ActivitySummary.hpp"
#include "BeamwispKit/Settings/StableKeys.hpp"
#include "Foundation/DateFormatting.hpp"
#include "Foundation/UserContext.hpp"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace beamwisp {

namespace {

QColor qtColor(const PaletteColor& color) {
    return QColor::fromRgbF(color.red, color.green, color.blue, color.opacity);
}

}  // namespace

ActivitySettingsTabModel::ActivitySettingsTabModel(ActivityLogModel& activity, WallClock& clock, QObject* parent)
    : QObject(parent),
      m_activity(activity),
      m_clock(clock),
      m_rows(this) {
    connect(&m_activity, &ActivityLogModel::timelineChanged, this, &ActivitySettingsTabModel::refresh);
    refresh();
}

QVariantMap ActivitySettingsTabModel::texts() const {
    const auto text = [](const char* value) { return QString::fromUtf8(value); };
    return {{QStringLiteral("chartTitle"), text(chartTitle)},
            {QStringLiteral("listTitle"), text(listTitle)},
            {QStringLiteral("clearButton"), text(clearButton)},
            {QStringLiteral("confirmTitle"), text(confirmTitle)},
            {QStringLiteral("confirmButton"), text(confirmButton)},
            {QStringLiteral("confirmMessage"), text(confirmMessage)},
            {QStringLiteral("earlierButton"), text(earlierButton)},
            {QStringLiteral("noEvents"), text(noEvents)},
            {QStringLiteral("noTime"), text(noTime)},
            {QStringLiteral("chartAccessibleName"), text(chartAccessibleName)}};
}

QString ActivitySettingsTabModel::hoursLabel(double hours) const { return qt(WeekChart::hoursLabel(hours)); }

void ActivitySettingsTabModel::refresh() {
    const UserContext& user = UserContext::current();
    const Calendar calendar = user.calendar();
    const Locale locale = user.locale();

    // The same `days` feed the total, bars, labels and series, so they agree on the days and their
    // order.
    const std::vector<ActivityDay> days = m_activity.lastSevenDays(m_clock.now());
    double total = 0;
    for (const auto& day : days) total += day.total();
    m_bars = WeekChart::bars(days);
    m_kinds = WeekChart::kinds(m_bars);
    m_totalText = qt(ActivitySummary::hoursText(total) + " awake");
    m_dayLabels.clear();
    for (const auto& day : days) m_dayLabels.append(qt(DateFormatting::skeleton(day.day, "EEE", calendar, locale)));
    m_series.clear();
    for (const HolderKind kind : m_kinds) {
        QVariantList hours;
        for (const auto& day : days) {
            const auto bar = std::find_if(m_bars.begin(), m_bars.end(),
                                          [&](const WeekChart::Bar& b) { return b.day == day.day && b.kind == kind; });
            // A day without this kind counts as zero hours, so each series has one value per day
            // and lines up with `m_dayLabels`.
            hours.append(bar == m_bars.end() ? 0.0 : bar->hours);
        }
        m_series.append(QVariantMap{{QStringLiteral("name"), qt(kind.activityTitle())},
                                    {QStringLiteral("color"), qtColor(WeekChart::color(kind))},
                                    {QStringLiteral("hours"), hours}});
    }
    double tallest = 0;
    for (const auto& day : days) {
        double stacked = 0;
        for (const auto& bar : m_bars)
            if (bar.day == day.day) stacked += bar.hours;
        tallest = std::max(tallest, stacked);
    }
    // Rounded up to whole hours, and at least 1 so an empty week still has an axis: bars of 2.5
    // and 1.2 hours on one day stack to 3.7 and give 4.
    m_hoursAxisMax = std::max(1, static_cast<int>(std::ceil(tallest)));
    Q_EMIT chartChanged();

    std::vector<ActivityRecord> events = m_activity.recentEvents();
    // Counted before the cut below, so the count covers events beyond the limit too.
    m_eventCount = static_cast<int>(events.size());
    if (events.size() > static_cast<std::size_t>(m_limit)) events.resize(static_cast<std::size_t>(m_limit));
    // Made from the cut list and before it is moved away, because `show` pairs ids and records by
    // position.
    std::vector<std::string> ids = StableKeys::stableIDs(events);
    m_rows.show(std::move(events), std::move(ids), calendar, locale);
    Q_EMIT listChanged();
}

void ActivitySettingsTabModel::showEarlier() {
    // The longer list keeps its newest rows and gains older ones at the end, which the rows model
    // can append without a reset.
    m_limit += pageStep;
    refresh();
}

void ActivitySettingsTabModel::requestClear() {
    if (!empty()) setConfirmingClear(true);
}

void ActivitySettingsTabModel::confirmClear() {
    if (!m_confirmingClear) return;
    // Lowered before the history is cleared, so a second confirmation finds nothing to confirm and
    // returns.
    setConfirmingClear(false);
    // The page size stays as it was.
    m_activity.clearHistory();
    refresh();
}

void ActivitySettingsTabModel::cancelClear() { setConfirmingClear(false); }

void ActivitySettingsTabModel::setConfirmingClear(bool confirming) {
    if (confirming == m_confirmingClear) return;
    m_confirmingClear = confirming;
    Q_EMIT confirmingClearChanged();
}

}  // namespace beamwisp
