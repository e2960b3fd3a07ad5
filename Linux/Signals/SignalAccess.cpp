/*
 * Answers permission questions from fixed or injected sources. Location status is constant,
 * Bluetooth status is cached and read again on refresh, and calendar status is asked of its
 * callback at each call. A Bluetooth change goes out through the notification centre, while a
 * calendar answer goes back through the main queue.
 */
#include "Linux/Signals/SignalAccess.hpp"

#include "Foundation/MainQueue.hpp"
#include "Foundation/NotificationCenter.hpp"

namespace beamwisp {

LocationAccess& LocationAccess::shared() {
    static LocationAccess access;
    return access;
}

bool LocationAccess::isDenied(LocationAuthorization status) {
    return status == LocationAuthorization::denied || status == LocationAuthorization::restricted;
}

// m_platform is declared before m_status, so it is already set when it is called here for the
// first status; it must not be empty.
BluetoothAccess::BluetoothAccess(std::function<BluetoothAuthorization()> platform)
    : m_platform(std::move(platform)),
      m_status(m_platform()) {}

BluetoothAccess& BluetoothAccess::shared() {
    static BluetoothAccess access([] { return BluetoothAuthorization::allowed; });
    return access;
}

void BluetoothAccess::refresh() {
    const auto status = m_platform();
    if (status == m_status) return;
    // Stored before posting, so an observer that reads status() sees the new value.
    m_status = status;
    NotificationCenter::defaultCenter().post(changedNotification, nullptr);
}

void BluetoothAccess::request() { refresh(); }

CalendarAccess::CalendarAccess(std::function<bool()> storeAnswers) : m_storeAnswers(std::move(storeAnswers)) {}

CalendarAuthorization CalendarAccess::status() const {
    return m_storeAnswers() ? CalendarAuthorization::fullAccess : CalendarAuthorization::restricted;
}

void CalendarAccess::request(std::function<void(bool granted)> completion) const {
    // An empty completion becomes a no-op, since calling an empty std::function later on the queue
    // would throw.
    deliverAccessResult(
        completion ? std::move(completion) : [](bool) {}, status() == CalendarAuthorization::fullAccess);
}

void deliverAccessResult(std::function<void(bool granted)> completion, bool granted) {
    MainQueue::shared().async([completion = std::move(completion), granted] { completion(granted); });
}

}  // namespace beamwisp
