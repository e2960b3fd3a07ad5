#pragma once

#include "BeamwispKit/Automation/BluetoothAuthorization.hpp"

#include <functional>
#include <string_view>

// Who may read the signals that ask for a person's permission elsewhere. Linux asks none for the
// network's name or for Bluetooth, so location reads authorised and Bluetooth allowed; calendar
// access is the calendar store's presence. The notification names and posting rules are kept, so
// observers work unchanged: each is posted on the default notification centre with no object.
namespace beamwisp {

enum class LocationAuthorization { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };
enum class CalendarAuthorization { notDetermined, restricted, denied, fullAccess, writeOnly };

class LocationAccess {
public:
    static constexpr std::string_view changedNotification = "beamwisp.locationAccessChanged";

    static LocationAccess& shared();
    // Posted on every authorisation callback; Linux makes none.
    LocationAuthorization status() const { return LocationAuthorization::authorizedAlways; }
    bool isDenied() const { return isDenied(status()); }
    static bool isDenied(LocationAuthorization status);
};

class BluetoothAccess {
public:
    static constexpr std::string_view changedNotification = "beamwisp.bluetoothAccessChanged";

    // `platform` answers the system's authorisation; Linux's always allows.
    explicit BluetoothAccess(std::function<BluetoothAuthorization()> platform);
    static BluetoothAccess& shared();

    BluetoothAuthorization status() const { return m_status; }
    // Reads the authorisation again; posts only when it took a new value.
    void refresh();
    // Refreshes; with nothing to ask on Linux, a decision never pends.
    void request();

private:
    std::function<BluetoothAuthorization()> m_platform;
    BluetoothAuthorization m_status;
};

class CalendarAccess {
public:
    // `storeAnswers` tells whether the calendar store is there.
    explicit CalendarAccess(std::function<bool()> storeAnswers);

    // Full access while the store answers, restricted when it is absent.
    CalendarAuthorization status() const;
    // Nothing to ask: the current answer reaches `completion` through deliverAccessResult.
    void request(std::function<void(bool granted)> completion = {}) const;

private:
    std::function<bool()> m_storeAnswers;
};

// Hands the answer to `completion` on a later turn of the main queue.
void deliverAccessResult(std::function<void(bool granted)> completion, bool granted);

// The privacy panes of other systems' settings have no counterpart here: these open nothing,
// and the flag says so, so views hide the buttons that would.
namespace PrivacySettings {
inline constexpr bool exist = false;
inline void openLocation() {}
inline void openCalendar() {}
}  // namespace PrivacySettings

}  // namespace beamwisp
