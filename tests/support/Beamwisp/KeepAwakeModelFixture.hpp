#pragma once

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Power/FakePowerAssertions.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// A keep-awake model over recording stand-ins for everything it touches: the clock and the main
// queue move only when the test moves them, in UTC and US English.
class KeepAwakeModelFixture : public ::testing::Test {
protected:
    static Date start() { return utcDate("2024-06-14T09:00:00Z"); }

    ScopedUserContext user{start(), TimeZone::utc(), Locale("en_US")};
    ManualWallClock clock{start(), &user.context()};
    ManualMainQueue queue;
    NotificationCenter center;
    RecordingDefaultsBackend* backend = nullptr;  // owned by defaults
    std::unique_ptr<UserDefaults> defaults = [this] {
        auto recording = std::make_unique<RecordingDefaultsBackend>();
        backend = recording.get();
        return std::make_unique<UserDefaults>(std::move(recording), center);
    }();
    RecordingPowerSource power;
    RecordingThermalState thermal;
    RecordingClockChanges clockChanges;
    RecordingSystemEvents events;
    RecordingIdleTime idle;
    RecordingNotifications notifications;
    std::shared_ptr<FakePowerAssertions> assertions = std::make_shared<FakePowerAssertions>();
    std::shared_ptr<RecordingLifecycle> lifecycle = std::make_shared<RecordingLifecycle>();
    std::unique_ptr<KeepAwakeModel> model;
    std::filesystem::path sessionPermit;  // none unless a test names one

    KeepAwakeSystem system() {
        KeepAwakeSystem made{clock, queue, power, thermal, clockChanges, &events, &idle, &notifications};
        made.sessionPermit = sessionPermit;
        return made;
    }
    // As the application makes it, with session alerts' stand-in as its lifecycle observer.
    KeepAwakeModel& make(bool isLive = true) {
        model = std::make_unique<KeepAwakeModel>(assertions, *defaults, system(), isLive);
        model->setLifecycle(lifecycle);
        return *model;
    }
    // Made and started, with the work of start-up done.
    KeepAwakeModel& started() {
        make().startUp();
        settle();
        return *model;
    }
    // The next turns of the main loop, until nothing is queued.
    void settle() { queue.drain(); }
    // The clock moves on; wakes fire as it goes, and the main loop catches up.
    void pass(double seconds) {
        clock.advance(seconds);
        settle();
    }
    Date now() const { return clock.now(); }

    // A holder of an automatic kind, as the automation centre would set it.
    static Holder ruleHolder(Date at, std::string id = "rule:plugged-in") {
        return Holder{std::move(id), HolderKind::rule, "Plugged in", at, std::nullopt, false, std::nullopt};
    }
    void addRule(std::string id = "rule:plugged-in") {
        model->controller().setHolder(ruleHolder(now(), std::move(id)), now());
        model->refresh();
        settle();
    }
    // The details of the controller's last event.
    std::string lastEvent() const {
        const auto& events = model->controller().events();
        return events.empty() ? std::string() : events.back().detail;
    }
    std::vector<FakePowerAssertions::Live> held() const { return assertions->live(); }
};

}  // namespace beamwisp::test
