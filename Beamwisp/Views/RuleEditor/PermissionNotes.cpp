/*
 * Works out from a permission's status what a note says and what its button does, and starts the
 * system's request while the status is undetermined. The free functions turn a status into a text
 * or flags and keep no state. The Bluetooth permission caches the last status it read and signals
 * a change, which its notes pass on without a copy of their own. The calendar note keeps two flags
 * instead, replaced through set(). A Bluetooth answer is picked up from a notification, a calendar
 * answer from a completion.
 */
#include "Beamwisp/Views/RuleEditor/PermissionNotes.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"

#include <QMetaObject>

namespace beamwisp {

namespace PermissionNotes {

namespace {

// An empty title means no button, so a refusal without a pane shows its text alone.
std::string settingsAction(bool paneExists) { return paneExists ? std::string(Glossary::openSystemSettings) : ""; }

}  // namespace

bool isAuthorized(LocationAuthorization status) {
    return status == LocationAuthorization::authorizedAlways || status == LocationAuthorization::authorizedWhenInUse;
}

// A status that is neither refused nor authorised counts as undetermined and gets "Allow".
std::optional<PermissionNoteText> location(LocationAuthorization status, bool paneExists) {
    if (LocationAccess::isDenied(status)) return PermissionNoteText{locationDenied, settingsAction(paneExists)};
    if (isAuthorized(status)) return std::nullopt;
    return PermissionNoteText{locationUndetermined, allow};
}

std::optional<PermissionNoteText> bluetooth(BluetoothAuthorization status, bool paneExists) {
    switch (status) {
    case BluetoothAuthorization::notDetermined: return PermissionNoteText{bluetoothUndetermined, allow};
    case BluetoothAuthorization::denied: return PermissionNoteText{bluetoothDenied, settingsAction(paneExists)};
    case BluetoothAuthorization::allowed: break;
    }
    return std::nullopt;
}

// The pair is {authorized, denied}. Both false means the user can still be asked; no status gives
// both true.
CalendarFlags calendarFlags(CalendarAuthorization status) {
    switch (status) {
    case CalendarAuthorization::notDetermined: return {false, false};
    case CalendarAuthorization::restricted:
    case CalendarAuthorization::denied:
    case CalendarAuthorization::writeOnly: return {false, true};
    case CalendarAuthorization::fullAccess: break;
    }
    return {true, false};
}

bool requestLocationIfUndetermined(const PermissionServices& services) {
    // An unset status callback counts as nothing to ask. The other callbacks may be unset too and
    // are then skipped, without changing the result.
    if (!services.locationStatus || services.locationStatus() != LocationAuthorization::notDetermined) return false;
    if (services.activate) services.activate();
    if (services.requestLocation) services.requestLocation();
    return true;
}

bool requestCalendarIfUndetermined(const PermissionServices& services) {
    if (!services.calendarStatus || services.calendarStatus() != CalendarAuthorization::notDetermined) return false;
    if (services.activate) services.activate();
    // The completion does nothing; a note picks the answer up when it is next refreshed.
    if (services.requestCalendar) services.requestCalendar([](bool) {});
    return true;
}

}  // namespace PermissionNotes

// The first status is read through the member m_read, as the parameter has been moved from by
// then. This needs m_read declared before m_status, and a `read` that is set.
BluetoothPermission::BluetoothPermission(NotificationCenter& notifications,
                                         std::function<BluetoothAuthorization()> read, std::function<void()> request,
                                         QObject* parent)
    : QObject(parent),
      m_notifications(notifications),
      m_read(std::move(read)),
      m_request(std::move(request)),
      m_status(m_read()) {}

BluetoothPermission::~BluetoothPermission() {
    // The observer's callback captures this, so it must not outlive the object.
    if (m_observer) m_notifications.removeObserver(*m_observer);
}

BluetoothPermission& BluetoothPermission::shared() {
    static BluetoothPermission permission(
        NotificationCenter::defaultCenter(), [] { return BluetoothAccess::shared().status(); },
        [] { BluetoothAccess::shared().request(); });
    return permission;
}

void BluetoothPermission::refresh() {
    // The new status is stored before the signal, because the notes read status() again when it
    // arrives.
    const auto status = m_read();
    if (status == m_status) return;
    m_status = status;
    Q_EMIT statusChanged();
}

void BluetoothPermission::request() {
    // The cached status may be old. If access was decided elsewhere in the meantime, this picks it
    // up and no request is made.
    refresh();
    if (m_status != BluetoothAuthorization::notDetermined) return;
    if (!m_observer) {
        // Observing starts before the request, so an answer that comes at once is not missed.
        m_observer = m_notifications.addObserver(std::string(BluetoothAccess::changedNotification), nullptr,
                                                 [this](const Notification&) {
                                                     // The refresh is queued to this object's thread
                                                     // instead of running inside the posting call, and Qt
                                                     // drops it if the object is destroyed first.
                                                     QMetaObject::invokeMethod(
                                                         this, [this] { refresh(); }, Qt::QueuedConnection);
                                                 });
    }
    m_request();
}

BluetoothAccessNoteModel::BluetoothAccessNoteModel(BluetoothPermission& access, std::function<void()> openSettings,
                                                   QObject* parent)
    : QObject(parent),
      m_access(access),
      m_openSettings(std::move(openSettings)) {
    // One permission can serve several notes: its signal is passed on as each note's own, and Qt
    // cuts the connection when either side is destroyed.
    connect(&m_access, &BluetoothPermission::statusChanged, this, &BluetoothAccessNoteModel::changed);
}

std::optional<PermissionNoteText> BluetoothAccessNoteModel::note() const {
    // The note is worked out on each call, so it can't differ from the permission's status. A set
    // callback is what counts as an existing pane.
    return PermissionNotes::bluetooth(m_access.status(), static_cast<bool>(m_openSettings));
}

QString BluetoothAccessNoteModel::text() const {
    const auto shown = note();
    return shown ? qt(shown->text) : QString();
}

QString BluetoothAccessNoteModel::action() const {
    const auto shown = note();
    return shown ? qt(shown->action) : QString();
}

void BluetoothAccessNoteModel::perform() {
    switch (m_access.status()) {
    // request() refreshes before it asks, so a press on an outdated "Allow" updates the note
    // instead.
    case BluetoothAuthorization::notDetermined: m_access.request(); break;
    case BluetoothAuthorization::denied:
        if (m_openSettings) m_openSettings();
        break;
    case BluetoothAuthorization::allowed: break;
    }
}

// The services are kept by reference and must outlive the note. Their calendarStatus is called
// without a check, here and later, so it must be set.
CalendarAccessNoteModel::CalendarAccessNoteModel(const PermissionServices& services, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_flags(PermissionNotes::calendarFlags(m_services.calendarStatus())) {}

QString CalendarAccessNoteModel::text() const {
    if (m_flags.denied) return QString::fromUtf8(PermissionNotes::calendarDenied);
    if (m_flags.authorized) return QString::fromUtf8(PermissionNotes::calendarAuthorized);
    return QString::fromUtf8(PermissionNotes::calendarUndetermined);
}

QString CalendarAccessNoteModel::action() const {
    if (m_flags.denied) return m_services.openCalendarSettings ? qt(Glossary::openSystemSettings) : QString();
    if (m_flags.authorized) return {};
    return QString::fromUtf8(PermissionNotes::allow);
}

void CalendarAccessNoteModel::set(PermissionNotes::CalendarFlags flags) {
    // Equal flags end here, so refreshing at each change of focus doesn't make QML read the same
    // texts again.
    if (flags == m_flags) return;
    m_flags = flags;
    Q_EMIT changed();
}

void CalendarAccessNoteModel::refresh() { set(PermissionNotes::calendarFlags(m_services.calendarStatus())); }

void CalendarAccessNoteModel::requestAccess() {
    // The status is read afresh because the flags may be behind. Full access found here gives
    // apply(true) and a refusal apply(false), both without a prompt.
    const auto status = m_services.calendarStatus();
    if (status != CalendarAuthorization::notDetermined) {
        apply(PermissionNotes::calendarFlags(status).authorized);
        return;
    }
    if (m_services.activate) m_services.activate();
    if (!m_services.requestCalendar) return;
    // The completion can run after the note is deleted; the weak pointer then no longer locks and
    // the answer is dropped.
    m_services.requestCalendar([this, alive = std::weak_ptr<bool>(m_alive)](bool granted) {
        if (alive.lock()) apply(granted);
    });
}

void CalendarAccessNoteModel::perform() {
    // A refusal leads to the settings pane, since requestAccess() asks only while the status is
    // undetermined.
    if (m_flags.denied) {
        if (m_services.openCalendarSettings) m_services.openCalendarSettings();
        return;
    }
    if (!m_flags.authorized) requestAccess();
}

// A grant is taken at its word, without reading the status. After a refusal the status decides: if
// it still reads undetermined, both flags are false and the note goes on offering "Allow"; if it
// reads denied, the refusal is shown.
void CalendarAccessNoteModel::apply(bool granted) {
    set({granted, !granted && PermissionNotes::calendarFlags(m_services.calendarStatus()).denied});
}

}  // namespace beamwisp
