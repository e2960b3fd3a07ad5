#pragma once

#include "BeamwispKit/Automation/BluetoothAuthorization.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Linux/Signals/SignalAccess.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// What the rule editor's permission notes ask of the system: the three permissions, their
// requests and the privacy panes that would change them.
struct PermissionServices {
    std::function<LocationAuthorization()> locationStatus;
    // Shows the system's location prompt.
    std::function<void()> requestLocation;
    std::function<CalendarAuthorization()> calendarStatus;
    // Asks for full access to events; the answer reaches the completion on the main thread.
    std::function<void(std::function<void(bool granted)>)> requestCalendar;
    // Brings the program to the front before a prompt.
    std::function<void()> activate;
    // Empty where the system has no such pane: the notes then offer no button.
    std::function<void()> openLocationSettings;
    std::function<void()> openCalendarSettings;
    std::function<void()> openBluetoothSettings;
};

// An explanation and the title of its one button (empty: no button).
struct PermissionNoteText {
    std::string text;
    std::string action;
    friend bool operator==(const PermissionNoteText&, const PermissionNoteText&) = default;
};

namespace PermissionNotes {

inline constexpr const char* allow = "Allow";
inline constexpr const char* locationDenied =
    "Without Location access the network name is unknown, so this condition stays off.";
inline constexpr const char* locationUndetermined =
    "The system shares Wi-Fi names only with apps that have Location access. Beamwisp never reads your location.";
inline constexpr const char* calendarDenied = "Beamwisp can't read your calendars, so this condition stays off.";
inline constexpr const char* calendarAuthorized = "Timed events marked Busy. All-day events don't count.";
inline constexpr const char* calendarUndetermined = "Needs access to your calendars. Only event times are read.";
inline constexpr const char* bluetoothUndetermined =
    "The system asks before apps can see Bluetooth devices. Beamwisp only checks which ones are connected.";
inline constexpr const char* bluetoothDenied =
    "Without Bluetooth access Beamwisp can't see connected devices, so this condition stays off.";

// Location reads as authorised once it is granted always or while in use.
bool isAuthorized(LocationAuthorization status);
// The Wi-Fi editor's note: none while authorised. A refused note offers "Open System Settings"
// only where a pane exists.
std::optional<PermissionNoteText> location(LocationAuthorization status, bool paneExists);
// The Bluetooth condition's note: none while allowed.
std::optional<PermissionNoteText> bluetooth(BluetoothAuthorization status, bool paneExists);

// Read-only access counts as refused: events cannot be read.
struct CalendarFlags {
    bool authorized = false;
    bool denied = false;
    friend bool operator==(CalendarFlags, CalendarFlags) = default;
};
CalendarFlags calendarFlags(CalendarAuthorization status);

// Asks for location access while it is undetermined, bringing the program forward first; in any
// other state does nothing. Returns whether it asked.
bool requestLocationIfUndetermined(const PermissionServices& services);
// The same for the calendars; the answer is left to the notes.
bool requestCalendarIfUndetermined(const PermissionServices& services);

}  // namespace PermissionNotes

// The Bluetooth permission as the settings show it. After its first request it follows the
// access-changed notification, with one observer however often it asks. Main thread only.
class BluetoothPermission final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the program")
public:
    // `read` answers the current authorisation; `request` asks the system (BluetoothAccess).
    BluetoothPermission(NotificationCenter& notifications, std::function<BluetoothAuthorization()> read,
                        std::function<void()> request, QObject* parent = nullptr);
    ~BluetoothPermission() override;

    // The program's one, over BluetoothAccess::shared() and the default notification centre.
    static BluetoothPermission& shared();

    BluetoothAuthorization status() const { return m_status; }
    // Reads the authorisation again; tells statusChanged only when it differs.
    void refresh();
    // Refreshes; while undetermined, starts following the notification (once) and asks.
    void request();

Q_SIGNALS:
    void statusChanged();

private:
    NotificationCenter& m_notifications;
    std::function<BluetoothAuthorization()> m_read;
    std::function<void()> m_request;
    BluetoothAuthorization m_status;
    std::optional<NotificationCenter::Token> m_observer;
};

// The note under a Bluetooth condition, by the permission's status: "Allow" while undetermined,
// the refusal (with "Open System Settings" where the pane exists), nothing once allowed.
class BluetoothAccessNoteModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the condition row")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
public:
    BluetoothAccessNoteModel(BluetoothPermission& access, std::function<void()> openSettings,
                             QObject* parent = nullptr);

    bool shown() const { return note().has_value(); }
    QString text() const;
    QString action() const;

    // The button: asks, or opens the pane.
    Q_INVOKABLE void perform();
    // When the program becomes active or its window gains focus.
    Q_INVOKABLE void refresh() { m_access.refresh(); }

Q_SIGNALS:
    void changed();

private:
    std::optional<PermissionNoteText> note() const;

    BluetoothPermission& m_access;
    std::function<void()> m_openSettings;
};

// The note under a calendar condition: the caption about Busy events while events can be read,
// the refusal (with "Open System Settings" where the pane exists), else "Allow". Its two flags
// start from the current status, follow a request's answer and are read again on refresh.
class CalendarAccessNoteModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the condition row")
    Q_PROPERTY(bool authorized READ authorized NOTIFY changed)
    Q_PROPERTY(bool denied READ denied NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
public:
    explicit CalendarAccessNoteModel(const PermissionServices& services, QObject* parent = nullptr);

    bool authorized() const { return m_flags.authorized; }
    bool denied() const { return m_flags.denied; }
    // The caption while authorised, else the note's text.
    QString text() const;
    // Empty while authorised, or refused without a pane.
    QString action() const;

    Q_INVOKABLE void refresh();
    // "Allow": answers at once when the status is known, else asks.
    Q_INVOKABLE void requestAccess();
    // "Allow" or "Open System Settings".
    Q_INVOKABLE void perform();
    // A request's answer: refused counts only when the status now reads so.
    void apply(bool granted);

Q_SIGNALS:
    void changed();

private:
    void set(PermissionNotes::CalendarFlags flags);

    const PermissionServices& m_services;
    PermissionNotes::CalendarFlags m_flags;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace beamwisp
