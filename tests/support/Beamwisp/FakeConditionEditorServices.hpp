/*
 * Builds one table of service functions whose closures read and write this struct's own fields, so
 * a test steers the editors by changing fields and checks them by reading counters. Readings and
 * choosers don't answer in place: each parks its callback in a `...Waiting` slot until the test
 * runs it. Because the closures and pointers refer back to the struct, it has to stay where it was
 * built and outlive every user of the table.
 */
#pragma once

#include "Beamwisp/Views/RuleEditor/ConditionEditorServices.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Foundation/UserContext.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beamwisp::test {

// The condition editors' services over values a test sets, counting every request; readings and
// choosers answer when the test says so (answerNetworks, answerVolumes, answerApp,
// answerFolder), as the system's would on a later turn. No pane is there unless `panes` is set
// before services() is first asked.
struct FakeConditionEditorServices {
    // Starts at noon UTC: the number is 43'200 seconds past a multiple of 86'400.
    FixedUserContext user{Date::fromUnix(1'718'366'400), TimeZone::utc(), Locale("en_US")};
    NotificationCenter notifications;

    LocationAuthorization location = LocationAuthorization::authorizedAlways;
    CalendarAuthorization calendar = CalendarAuthorization::fullAccess;
    BluetoothAuthorization bluetoothStatus = BluetoothAuthorization::allowed;
    bool panes = false;

    int locationRequests = 0;
    int calendarRequests = 0;
    int bluetoothRequests = 0;
    int bluetoothReads = 0;
    int activations = 0;
    std::vector<std::string> opened;  // "location", "calendar", "bluetooth"
    std::vector<std::function<void(bool)>> calendarAnswers;

    std::optional<std::string> current;
    std::vector<std::string> known;
    std::vector<std::string> volumes;
    std::vector<AppChoice> running;
    // Each slot holds one callback, so a second request before the answer replaces the first.
    std::function<void(std::optional<std::string>, std::vector<std::string>)> networksWaiting;
    std::function<void(std::vector<std::string>)> volumesWaiting;
    std::function<void(const AppChoice&)> appWaiting;
    std::function<void(const std::string&)> folderWaiting;
    std::string folderMessage;
    std::string folderPrompt;

    // Declared after `notifications`, `bluetoothStatus` and the counters because its initializer
    // refers to them, and members are initialized in declaration order.
    BluetoothPermission bluetooth{notifications,
                                  [this] {
                                      ++bluetoothReads;
                                      return bluetoothStatus;
                                  },
                                  [this] { ++bluetoothRequests; }};

    ConditionEditorServices& services() {
        // Later calls return the same table, so anything a test replaced in it stays replaced.
        if (made) return *made;
        made.emplace();
        auto& s = *made;
        s.permissions.locationStatus = [this] { return location; };
        s.permissions.requestLocation = [this] { ++locationRequests; };
        s.permissions.calendarStatus = [this] { return calendar; };
        s.permissions.requestCalendar = [this](std::function<void(bool)> answer) {
            ++calendarRequests;
            // Every callback is kept, in order of asking; running one with true leaves `calendar`
            // as it was, so the test sets that field itself.
            calendarAnswers.push_back(std::move(answer));
        };
        s.permissions.activate = [this] { ++activations; };
        if (panes) {
            s.permissions.openLocationSettings = [this] { opened.push_back("location"); };
            s.permissions.openCalendarSettings = [this] { opened.push_back("calendar"); };
            s.permissions.openBluetoothSettings = [this] { opened.push_back("bluetooth"); };
        }
        s.bluetooth = &bluetooth;
        s.notifications = &notifications;
        s.readNetworks = [this](auto done) { networksWaiting = std::move(done); };
        s.readExternalVolumes = [this](auto done) { volumesWaiting = std::move(done); };
        s.runningApps = [this] { return running; };
        s.chooseApp = [this](auto done) { appWaiting = std::move(done); };
        s.chooseFolder = [this](const std::string& message, const std::string& prompt, auto done) {
            folderMessage = message;
            folderPrompt = prompt;
            folderWaiting = std::move(done);
        };
        // The return type is spelled out because a deduced one would copy `user` instead of
        // referring to it.
        s.user = [this]() -> const UserContext& { return user; };
        return s;
    }

    void answerNetworks() {
        // The slot is emptied before the callback runs, so a read requested from inside it stays
        // waiting, and a second answer with nothing waiting does nothing.
        if (auto done = std::exchange(networksWaiting, nullptr)) done(current, known);
    }
    void answerVolumes() {
        if (auto done = std::exchange(volumesWaiting, nullptr)) done(volumes);
    }

    // Declared last so that it is destroyed first, before the `bluetooth` and `notifications` it
    // points to.
    std::optional<ConditionEditorServices> made;
};

}  // namespace beamwisp::test
