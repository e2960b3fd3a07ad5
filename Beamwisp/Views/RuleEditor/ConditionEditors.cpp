/*
 * Holds the logic behind the editors of Wi-Fi, volume, schedule and app conditions. The edited
 * value stays outside the models, behind a Binding or a pair of callbacks: an edit reads it,
 * changes a copy, writes the whole back and then signals QML to read again. Lists from the system
 * arrive through the services, some of them in a later completion, which first checks that its
 * model still exists. Services that are left unset make the matching step do nothing or give an
 * empty result.
 */
#include "Beamwisp/Views/RuleEditor/ConditionEditors.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "Foundation/DateFormatting.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp {

namespace {

QStringList qtList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const auto& text : texts) list.append(qt(text));
    return list;
}

}  // namespace

// MARK: Wi-Fi

WiFiEditorModel::WiFiEditorModel(Binding<std::vector<std::string>> ssids, const ConditionEditorServices& services,
                                 QObject* parent)
    : QObject(parent),
      m_ssids(std::move(ssids)),
      m_services(services),
      m_location(services.permissions.locationStatus ? services.permissions.locationStatus()
                                                     : LocationAuthorization::notDetermined) {
    if (m_services.notifications) {
        m_observer = m_services.notifications->addObserver(
            std::string(LocationAccess::changedNotification), nullptr, [this](const Notification&) {
                // Queued, so the refresh runs from the event loop of the model's thread and not
                // inside the posting of the notification; Qt drops the call if the model is
                // destroyed first.
                QMetaObject::invokeMethod(
                    this, [this] { refreshLocation(); }, Qt::QueuedConnection);
            });
    }
}

WiFiEditorModel::~WiFiEditorModel() {
    // The observer's callback captures this, so it must not outlive the model. It is set only when
    // there is a notification center, which is why that pointer needs no check here.
    if (m_observer) m_services.notifications->removeObserver(*m_observer);
}

QStringList WiFiEditorModel::ssidList() const { return qtList(ssids()); }

void WiFiEditorModel::setTyped(const QString& typed) {
    if (typed == m_typed) return;
    m_typed = typed;
    Q_EMIT typedChanged();
}

// Trims in the same way as add(), so typing only spaces does not enable adding.
bool WiFiEditorModel::canAdd() const { return !Text::trimmingWhitespace(m_typed.toStdString()).empty(); }

bool WiFiEditorModel::locationAuthorized() const { return PermissionNotes::isAuthorized(m_location); }

// The current network comes first, then the known ones in their order without repeats, less those
// already in the condition. With "Home" current, "Cafe", "Home" and "Work" known and "Cafe"
// chosen, the result is "Home", "Work".
std::vector<std::string> WiFiEditorModel::suggestions() const {
    std::vector<std::string> offered;
    if (m_current) offered.push_back(*m_current);
    for (const auto& name : m_known) {
        if (std::find(offered.begin(), offered.end(), name) == offered.end()) offered.push_back(name);
    }
    const auto chosen = ssids();
    std::erase_if(offered, [&](const std::string& name) {
        return std::find(chosen.begin(), chosen.end(), name) != chosen.end();
    });
    return offered;
}

QStringList WiFiEditorModel::suggestionTitles() const {
    QStringList titles;
    // Titles keep the order of suggestions(), because chooseSuggestion() takes a position in that
    // list. The suffix is for display only and never reaches the condition.
    for (const auto& name : suggestions()) titles.append(qt(m_current == name ? name + currentSuffix : name));
    return titles;
}

bool WiFiEditorModel::noteShown() const {
    return PermissionNotes::location(m_location, bool(m_services.permissions.openLocationSettings)).has_value();
}

QString WiFiEditorModel::noteText() const {
    const auto note = PermissionNotes::location(m_location, bool(m_services.permissions.openLocationSettings));
    return note ? qt(note->text) : QString();
}

QString WiFiEditorModel::noteAction() const {
    const auto note = PermissionNotes::location(m_location, bool(m_services.permissions.openLocationSettings));
    return note ? qt(note->action) : QString();
}

QVariantMap WiFiEditorModel::texts() const {
    return {{"field", QStringLiteral("Network Name")},
            {"placeholder", qt(Glossary::example("Office Wi-Fi"))},
            {"known", QStringLiteral("Known")},
            {"add", QStringLiteral("Add")},
            {"remove", QStringLiteral("Remove ")}};
}

void WiFiEditorModel::add(const QString& name) {
    const std::string trimmed = Text::trimmingWhitespace(name.toStdString());
    auto list = ssids();
    // Names are compared exactly, so two that differ only in case both count. An empty or repeated
    // name leaves the list unwritten and sends no signal.
    if (trimmed.empty() || std::find(list.begin(), list.end(), trimmed) != list.end()) return;
    list.push_back(trimmed);
    m_ssids.set(std::move(list));
    Q_EMIT ssidsChanged();
    Q_EMIT suggestionsChanged();
}

void WiFiEditorModel::commit() {
    add(m_typed);
    // The field is cleared even when add() turned the name down as empty or already listed.
    m_typed.clear();
    Q_EMIT typedChanged();
}

void WiFiEditorModel::remove(const QString& name) {
    auto list = ssids();
    // The name is matched as given, without trimming, and the binding is written only if something
    // was removed.
    const auto removed = std::erase(list, name.toStdString());
    if (removed == 0) return;
    m_ssids.set(std::move(list));
    Q_EMIT ssidsChanged();
    Q_EMIT suggestionsChanged();
}

void WiFiEditorModel::chooseSuggestion(int index) {
    // The list is built anew here, so an index taken from older titles may no longer fit; the
    // range check ignores one past the end.
    const auto offered = suggestions();
    if (index < 0 || static_cast<std::size_t>(index) >= offered.size()) return;
    add(qt(offered[static_cast<std::size_t>(index)]));
}

void WiFiEditorModel::readNetworks() {
    // Without location access the networks are not asked for at all.
    if (!locationAuthorized() || !m_services.readNetworks) return;
    // The completion may come after the model is gone, so it holds only a weak pointer to m_alive
    // and touches this after the lock succeeds.
    m_services.readNetworks([this, alive = std::weak_ptr<bool>(m_alive)](std::optional<std::string> current,
                                                                         std::vector<std::string> known) {
        if (alive.lock()) setNetworks(std::move(current), std::move(known));
    });
}

void WiFiEditorModel::setNetworks(std::optional<std::string> current, std::vector<std::string> known) {
    m_current = std::move(current);
    m_known = std::move(known);
    Q_EMIT suggestionsChanged();
}

void WiFiEditorModel::performNote() {
    // A denied status leads to the settings, if they can be opened; any other status goes on to
    // the request.
    if (LocationAccess::isDenied(m_location)) {
        if (m_services.permissions.openLocationSettings) m_services.permissions.openLocationSettings();
        return;
    }
    PermissionNotes::requestLocationIfUndetermined(m_services.permissions);
}

void WiFiEditorModel::refreshLocation() {
    if (!m_services.permissions.locationStatus) return;
    const auto status = m_services.permissions.locationStatus();
    if (status == m_location) return;
    // Must be read before m_location changes, since locationAuthorized() looks at that field.
    // Comparing the two answers starts a read when access is gained, while other changes of status
    // only update the note.
    const bool wasAuthorized = locationAuthorized();
    m_location = status;
    Q_EMIT locationChanged();
    Q_EMIT suggestionsChanged();
    if (locationAuthorized() != wasAuthorized) readNetworks();
}

// MARK: Volume name

VolumeNameFieldModel::VolumeNameFieldModel(Binding<std::string> name, const ConditionEditorServices& services,
                                           QObject* parent)
    : QObject(parent),
      m_name(std::move(name)),
      m_services(services) {}

QString VolumeNameFieldModel::name() const { return qt(m_name.get()); }

void VolumeNameFieldModel::setName(const QString& name) {
    // Stored exactly as typed, and an empty name is kept as such.
    m_name.set(name.toStdString());
    Q_EMIT nameChanged();
}

std::string VolumeNameFieldModel::placeholder(const std::optional<std::string>& example) {
    if (!example) return "Any external volume";
    return "Any external volume, or e.g. \u201C" + *example + "\u201D";
}

QString VolumeNameFieldModel::placeholder() const { return qt(placeholder(m_example)); }

void VolumeNameFieldModel::loadExample() {
    if (!m_services.readExternalVolumes) return;
    m_services.readExternalVolumes([this, alive = std::weak_ptr<bool>(m_alive)](std::vector<std::string> names) {
        if (alive.lock()) setExampleFrom(names);
    });
}

void VolumeNameFieldModel::setExampleFrom(const std::vector<std::string>& names) {
    std::optional<std::string> example;
    // The first name serves as the example; an empty list takes the example away, which brings
    // back the plain placeholder.
    if (!names.empty()) example = names.front();
    if (example == m_example) return;
    m_example = std::move(example);
    Q_EMIT exampleChanged();
}

// MARK: Schedule

ScheduleEditorModel::ScheduleEditorModel(Binding<ScheduleWindow> window, const ConditionEditorServices& services,
                                         QObject* parent)
    : QObject(parent),
      m_window(std::move(window)),
      m_services(services) {}

std::array<int, 7> ScheduleEditorModel::dayOrder(int firstWeekday) {
    std::array<int, 7> order{};
    // Weekdays run from 1 to 7, hence the shift down before the remainder and up after it. A first
    // weekday of 2 gives 2, 3, 4, 5, 6, 7, 1.
    for (int i = 0; i < 7; ++i) order[static_cast<std::size_t>(i)] = ((firstWeekday + i - 1) % 7) + 1;
    return order;
}

// Places a minute of the day on the date of now: 1050 becomes 17:30, as 1050 / 60 is 17 with 30
// left over. If the calendar can make no such time, now itself is returned.
Date ScheduleEditorModel::readTime(std::int64_t minute, const Calendar& calendar, Date now) {
    const auto made = calendar.dateBySettingTime(static_cast<int>(minute / 60), static_cast<int>(minute % 60), 0, now,
                                                 RepeatedTimePolicy::first, SkippedTimePolicy::nextTime);
    return made.value_or(now);
}

// The way back from readTime(): 17:30 gives 17 * 60 + 30 = 1050. A missing hour or minute counts
// as 0.
std::int64_t ScheduleEditorModel::writeTime(Date picked, const Calendar& calendar) {
    const auto parts = calendar.components(picked);
    return ScheduleWindow::clampMinute(std::int64_t{parts.hour.value_or(0)} * 60 + parts.minute.value_or(0));
}

std::string ScheduleEditorModel::caption(const ScheduleWindow& window) {
    // A window from 22:00 (1320) to 06:00 (360) has its end before its start and so runs past
    // midnight. Equal ends mean the whole day, not an empty window.
    if (window.end < window.start) return "Ends the next morning.";
    if (window.start == window.end) return "All day.";
    return {};
}

QVariantList ScheduleEditorModel::days() const {
    const UserContext& user = m_services.user();
    const Locale locale = user.locale();
    const auto letters = DateFormatting::veryShortStandaloneWeekdaySymbols(locale);
    const auto names = DateFormatting::standaloneWeekdaySymbols(locale);
    const auto weekdays = m_window.get().weekdays;
    QVariantList days;
    for (const int day : dayOrder(user.calendar().firstWeekday())) {
        // Weekdays count from 1 and the symbol lists from 0. Should a list be too short, the day
        // still appears, with an empty text.
        const auto index = static_cast<std::size_t>(day - 1);
        days.append(QVariantMap{{"weekday", day},
                                {"symbol", index < letters.size() ? qt(letters[index]) : QString()},
                                {"name", index < names.size() ? qt(names[index]) : QString()},
                                {"on", weekdays.contains(day)}});
    }
    return days;
}

DateComponents ScheduleEditorModel::read(std::int64_t minute) const {
    const UserContext& user = m_services.user();
    const Calendar calendar = user.calendar();
    // The stored minute goes through today's date, so the pickers show what the calendar makes of
    // that time today.
    return calendar.components(readTime(minute, calendar, user.now()));
}

int ScheduleEditorModel::startHour() const { return read(m_window.get().start).hour.value_or(0); }
int ScheduleEditorModel::startMinute() const { return read(m_window.get().start).minute.value_or(0); }
int ScheduleEditorModel::endHour() const { return read(m_window.get().end).hour.value_or(0); }
int ScheduleEditorModel::endMinute() const { return read(m_window.get().end).minute.value_or(0); }

QVariantMap ScheduleEditorModel::texts() const {
    return {{"from", QStringLiteral("From")}, {"to", QStringLiteral("to")}, {"toField", QStringLiteral("To")}};
}

void ScheduleEditorModel::write(ScheduleWindow window) {
    m_window.set(std::move(window));
    Q_EMIT windowChanged();
}

void ScheduleEditorModel::setDay(int weekday, bool on) {
    // Works on a copy, so the binding sees one complete window per edit. The last day can be
    // switched off too, which leaves no weekdays.
    ScheduleWindow window = m_window.get();
    if (on)
        window.weekdays.insert(weekday);
    else
        window.weekdays.erase(weekday);
    write(std::move(window));
}

std::int64_t ScheduleEditorModel::picked(int hour, int minute) const {
    const UserContext& user = m_services.user();
    const Calendar calendar = user.calendar();
    const auto date =
        calendar.dateBySettingTime(hour, minute, 0, user.now(), RepeatedTimePolicy::first, SkippedTimePolicy::nextTime);
    // Reached only if the calendar can make no such time today; the minute is then worked out
    // directly, so 8:15 gives 495.
    if (!date) return ScheduleWindow::clampMinute(std::int64_t{hour} * 60 + minute);
    // Uses the same policies for repeated and skipped times as readTime(), so the stored minute
    // matches the time the pickers then show.
    return writeTime(*date, calendar);
}

void ScheduleEditorModel::setStart(int hour, int minute) {
    ScheduleWindow window = m_window.get();
    // The end is left as it is, even if the new start now lies after it; caption() then says that
    // the window ends the next morning.
    window.start = picked(hour, minute);
    write(std::move(window));
}

void ScheduleEditorModel::setEnd(int hour, int minute) {
    ScheduleWindow window = m_window.get();
    window.end = picked(hour, minute);
    write(std::move(window));
}

// MARK: App chooser

AppChooserModel::AppChooserModel(std::function<AppChoice()> app, Chosen chosen, const ConditionEditorServices& services,
                                 QObject* parent)
    : QObject(parent),
      m_app(std::move(app)),
      m_chosen(std::move(chosen)),
      m_services(services) {}

QString AppChooserModel::bundleID() const { return qt(m_app().bundleID); }

QString AppChooserModel::title() const {
    const auto app = m_app();
    // An empty id means that no app has been chosen yet, whatever the name holds.
    return app.bundleID.empty() ? QStringLiteral("Choose App") : qt(app.name);
}

QVariantList AppChooserModel::apps() const {
    QVariantList list;
    for (const auto& app : m_apps) list.append(QVariantMap{{"bundleID", qt(app.bundleID)}, {"name", qt(app.name)}});
    return list;
}

QVariantMap AppChooserModel::texts() const { return {{"other", QStringLiteral("Choose App\u2026")}}; }

void AppChooserModel::reload() {
    // The list is kept until the next reload, so the index given to choose() refers to the rows
    // that apps() returned and not to what is running by then.
    m_apps = m_services.runningApps ? m_services.runningApps() : std::vector<AppChoice>{};
    Q_EMIT appsChanged();
}

void AppChooserModel::choose(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_apps.size()) return;
    // A copy, so the choice stays whole even if the callback leads to a reload that replaces
    // m_apps.
    const auto app = m_apps[static_cast<std::size_t>(index)];
    m_chosen(app.bundleID, app.name);
    Q_EMIT appChanged();
}

void AppChooserModel::chooseOther() {
    if (!m_services.chooseApp) return;
    // The chooser can stay open longer than this model lives, so the weak pointer is checked
    // before m_chosen or the signal is used.
    m_services.chooseApp([this, alive = std::weak_ptr<bool>(m_alive)](const AppChoice& app) {
        if (!alive.lock()) return;
        m_chosen(app.bundleID, app.name);
        Q_EMIT appChanged();
    });
}

}  // namespace beamwisp
