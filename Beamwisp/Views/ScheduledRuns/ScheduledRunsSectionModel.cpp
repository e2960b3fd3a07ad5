/*
 * Turns a list of scheduled runs into display rows and keeps the state of the form that adds one.
 * The runs are reached through four callbacks, which may be empty. Adding and removing go out
 * through them, and nothing here edits the rows directly: runsChanged() reads the list again and
 * is the one place that rebuilds rows, count and switch visibility. The form's time is a full
 * date, moved to its next occurrence whenever it is set, shown or used.
 */
#include "Beamwisp/Views/ScheduledRuns/ScheduledRunsSectionModel.hpp"

#include "Beamwisp/Services/Sessions/ScheduledRunsController.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Scheduling/ScheduledRunList.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Sessions/UntilTime.hpp"
#include "Foundation/DateFormatting.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UUID.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>

namespace beamwisp {

// The first read happens here, so rows, count and switch visibility are already right before any
// change signal arrives.
ScheduledRunsSectionModel::ScheduledRunsSectionModel(Runs runs, const UserContext& context, Beep beep, QObject* parent)
    : QObject(parent),
      m_runs(std::move(runs)),
      m_context(context),
      m_beep(std::move(beep)),
      m_time(UntilTime::next(5, 0, context.now(), context.calendar())) {
    runsChanged();
}

ScheduledRunsSectionModel* ScheduledRunsSectionModel::following(ScheduledRunsController& controller,
                                                                const UserContext& context, Beep beep,
                                                                QObject* parent) {
    // The callbacks hold the controller by reference, which is why it has to outlive the model.
    auto* model = new ScheduledRunsSectionModel(
        {[&controller] { return controller.list().runs(); }, [&controller] { return controller.wakeSupport(); },
         [&controller](ScheduledRun run) { return controller.add(std::move(run)); },
         [&controller](std::string_view id) { controller.remove(id); }},
        context, std::move(beep), parent);
    // Both signals lead to the same full read. With the model as receiver, Qt drops the
    // connections when it is destroyed.
    connect(&controller, &ScheduledRunsController::listChanged, model, &ScheduledRunsSectionModel::runsChanged);
    connect(&controller, &ScheduledRunsController::wakeSupportChanged, model, &ScheduledRunsSectionModel::runsChanged);
    return model;
}

QString ScheduledRunsSectionModel::caption() const { return m_count == 0 ? QString::fromUtf8(captionText) : QString(); }

// Depends on the run count as well as on the form, so runsChanged() emits formChanged when the
// count moves.
bool ScheduledRunsSectionModel::canBeginAdding() const { return !m_adding && m_count < ScheduledRunList::maxRuns; }

QStringList ScheduledRunsSectionModel::hourChoices() const {
    const Calendar calendar = m_context.calendar();
    const Locale locale = m_context.locale();
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour) {
        // The hour alone in the locale's hour cycle, on a day without a clock change.
        const auto date = calendar.dateBySettingTime(hour, 0, 0, Date{0});
        // An hour that gives no date or no text falls back to its plain number, such as "13", so
        // the list keeps 24 entries and entry n stands for hour n.
        const std::string text = date ? DateFormatting::skeleton(*date, "j", calendar, locale) : std::string();
        hours.append(text.empty() ? QString::number(hour) : qt(text));
    }
    return hours;
}

int ScheduledRunsSectionModel::hour() const { return m_context.calendar().component(CalendarComponent::hour, m_time); }

int ScheduledRunsSectionModel::minute() const {
    return m_context.calendar().component(CalendarComponent::minute, m_time);
}

void ScheduledRunsSectionModel::setHour(int hour) {
    if (hour < 0 || hour > 23) return;
    setTime(hour, minute());
}

void ScheduledRunsSectionModel::setMinute(int minute) {
    if (minute < 0 || minute > 59) return;
    setTime(hour(), minute);
}

// Compares only hour and minute, so choosing the shown time again neither moves the date nor
// emits. Otherwise the date becomes the next such time: 07:30 set at 08:00 lands on tomorrow.
void ScheduledRunsSectionModel::setTime(int hour, int minute) {
    if (hour == this->hour() && minute == this->minute()) return;
    m_time = UntilTime::next(hour, minute, m_context.now(), m_context.calendar());
    Q_EMIT formChanged();
}

QStringList ScheduledRunsSectionModel::followUpChoices() const {
    QStringList choices;
    for (const long long minutes : ScheduledRunList::followUpChoices)
        choices.append(qt(Text::titleCased(AwakeFormat::longDuration(minutes))));
    return choices;
}

int ScheduledRunsSectionModel::followUpIndex() const {
    const auto& choices = ScheduledRunList::followUpChoices;
    const auto found = std::find(choices.begin(), choices.end(), m_followUp);
    // A length that is not among the choices gives -1, and setFollowUpIndex ignores that value if
    // it is written back.
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

void ScheduledRunsSectionModel::setFollowUpIndex(int index) {
    if (index < 0 || index >= static_cast<int>(ScheduledRunList::followUpChoices.size())) return;
    const long long minutes = ScheduledRunList::followUpChoices[static_cast<std::size_t>(index)];
    if (minutes == m_followUp) return;
    m_followUp = minutes;
    Q_EMIT formChanged();
}

bool ScheduledRunsSectionModel::showsKeepAwakeUntil() const { return m_showsKeepAwakeUntil; }

void ScheduledRunsSectionModel::setKeepAwakeUntil(bool on) {
    if (on == m_keepAwakeUntil) return;
    m_keepAwakeUntil = on;
    Q_EMIT formChanged();
}

QVariantMap ScheduledRunsSectionModel::texts() const {
    return {
        {QStringLiteral("startAt"), QStringLiteral("Start at")},
        {QStringLiteral("hour"), QStringLiteral("Hour")},
        {QStringLiteral("minute"), QStringLiteral("Minute")},
        {QStringLiteral("stayAwakeFor"), QStringLiteral("Stay awake for")},
        {QStringLiteral("keepAwakeUntil"), QStringLiteral("Keep awake until then")},
        {QStringLiteral("keepAwakeUntilDetail"),
         QStringLiteral("Beamwisp can't wake a sleeping computer without administrator rights.")},
        {QStringLiteral("cancel"), QStringLiteral("Cancel")},
        {QStringLiteral("addRun"), QStringLiteral("Add Run")},
        {QStringLiteral("beginAdding"), QStringLiteral("Add Run…")},
        {QStringLiteral("removeRun"), QStringLiteral("Remove Run")},
    };
}

void ScheduledRunsSectionModel::setAdding(bool adding) {
    if (adding == m_adding) return;
    m_adding = adding;
    Q_EMIT formChanged();
}

// A time kept since the last opening may have passed by now, so it is moved ahead first. setAdding
// stays silent when the form is already open, and the signal after it then reports the moved time.
void ScheduledRunsSectionModel::beginAdding() {
    m_time = UntilTime::next(m_time, m_context.now(), m_context.calendar());
    setAdding(true);
    Q_EMIT formChanged();
}

void ScheduledRunsSectionModel::addRun() {
    if (!m_adding) return;
    // Worked out again because time passes while the form is open: opened at 04:50 for 05:00 and
    // confirmed at 05:10, the run starts tomorrow at 05:00.
    const Date start = UntilTime::next(m_time, m_context.now(), m_context.calendar());
    // The switch keeps its value while hidden, so the value counts only while the switch shows.
    const bool keepAwake = m_showsKeepAwakeUntil && m_keepAwakeUntil;
    ScheduledRun run(UUID::random().uuidString(), start, std::max(1LL, m_followUp), keepAwake,
                     ScheduledRun::Source::manual, false);
    // A missing callback counts as a refusal. On success the new row comes through runsChanged(),
    // not from here.
    if (m_runs.add && m_runs.add(std::move(run))) {
        setAdding(false);
    } else if (m_beep) {
        m_beep();
    }
}

void ScheduledRunsSectionModel::cancel() { setAdding(false); }

void ScheduledRunsSectionModel::remove(const QString& id) {
    // The temporary string lives until the call returns, so a callback that keeps the id must copy
    // it.
    if (m_runs.remove) m_runs.remove(id.toStdString());
}

// Serves both list and wake support changes, so each signal goes out only when its own part
// differs. The summaries depend on the current time, so the same runs can give different rows
// later.
void ScheduledRunsSectionModel::runsChanged() {
    const std::vector<ScheduledRun> runs = m_runs.list ? m_runs.list() : std::vector<ScheduledRun>{};
    const Date now = m_context.now();
    const Calendar calendar = m_context.calendar();
    const Locale locale = m_context.locale();
    QVariantList rows;
    for (const auto& run : runs) {
        // A scheduled wake takes precedence: a run with both flags set shows only the wake text.
        const QString detail = run.wakeScheduled    ? QStringLiteral("Wakes your computer")
                               : run.keepAwakeUntil ? QStringLiteral("Kept awake until then")
                                                    : QString();
        rows.append(QVariantMap{
            {QStringLiteral("id"), qt(run.id)},
            {QStringLiteral("symbol"),
             run.source == ScheduledRun::Source::usageLimit ? QStringLiteral("sparkles") : QStringLiteral("alarm")},
            {QStringLiteral("summary"), qt(Text::titleCased(run.summary(now, calendar, locale)))},
            {QStringLiteral("detail"), detail},
        });
    }
    const bool countChanged = runs.size() != m_count;
    // Set before any signal, because caption() and canBeginAdding() read the count when the view
    // responds.
    m_count = runs.size();
    if (rows != m_rows) {
        m_rows = std::move(rows);
        Q_EMIT listChanged();
    }
    if (countChanged) Q_EMIT formChanged();
    // Anything but a definite "available", including a missing callback, shows the switch.
    const bool shows = !m_runs.wakeSupport || m_runs.wakeSupport() != WakeSupport::available;
    if (shows != m_showsKeepAwakeUntil) {
        m_showsKeepAwakeUntil = shows;
        Q_EMIT wakeSupportChanged();
    }
}

}  // namespace beamwisp
