#include "Beamwisp/Views/StatusItem/StatusAreaAbsence.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Notifications/FreedesktopNotifications.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Linux/FakeNotifications.hpp"
#include "support/Linux/FakeStatusWatcher.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace beamwisp {
namespace {

using Registration = StatusNotifierItem::Registration;
using WatcherOnBus = std::unique_ptr<test::FakeStatusWatcher>;

// The program at start-up on a private session bus: its status item and its notifications on one
// connection, the grace on a clock the test moves. The desktop's notification server is there, and
// its status area where a case has one.
struct StartedProgram {
    PollLoop loop;
    Bus bus;
    FreedesktopNotifications notifications;
    StatusAreaAbsence absence;
    StatusNotifierItem item;
    std::vector<Registration> outcomes;

    // The grace starts, then the item is served and registers.
    StartedProgram(const test::PrivateBus& session, WallClock& clock)
        : bus(session.connect()),
          notifications(bus, "Beamwisp", "org.beamwisp.Beamwisp", "org.beamwisp.Beamwisp"),
          absence(clock, &notifications),
          item(bus, loop, "beamwisp", "Beamwisp", "/MenuBar", StatusNotifierItem::Handlers{}) {
        bus.attach(loop);
        EXPECT_TRUE(item.publish([this](Registration registration) {
            outcomes.push_back(registration);
            absence.registrationChanged(registration);
        }));
    }
    bool runUntil(const std::function<bool()>& done) { return loop.runUntil(done, test::patience); }
    // What the desktop shows once every notification posted so far has reached it: a marker
    // posted last comes after them on the one connection.
    std::vector<test::FakeNotifications::Shown> shownBefore(const test::FakeNotifications& desktop) {
        bool answered = false;
        notifications.add({"test.marker", "marker", "", "", false, false},
                          [&answered](tl::expected<void, DBusError>) { answered = true; });
        EXPECT_TRUE(runUntil([&answered] { return answered; }));
        auto shown = desktop.shown();
        EXPECT_FALSE(shown.empty());
        if (!shown.empty()) shown.pop_back();
        return shown;
    }
};

// No status area at all (GNOME without a tray extension), one that takes the item but has no
// host, one whose host comes within the grace, and an ordinary tray.
TEST(StatusAreaAbsenceTest, OneNoticeWhenNoStatusAreaShowsTheItemInTime) {
    struct Case {
        const char* name;
        std::function<WatcherOnBus(const test::PrivateBus&)> watcher;
        Registration outcome;
        bool hostComes;
        bool notice;
    };
    const auto none = [](const test::PrivateBus&) { return WatcherOnBus(); };
    const auto hostless = [](const test::PrivateBus& bus) {
        return std::make_unique<test::FakeStatusWatcher>(bus, std::chrono::milliseconds(0), false);
    };
    const auto tray = [](const test::PrivateBus& bus) { return std::make_unique<test::FakeStatusWatcher>(bus); };
    const Case cases[] = {
        {"no status area", none, Registration::noWatcher, false, true},
        {"a watcher without a host", hostless, Registration::noHost, false, true},
        {"a host that registers in time", hostless, Registration::noHost, true, false},
        {"a tray", tray, Registration::registered, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PrivateBus session;
        test::FakeNotifications desktop(session);
        const auto watcher = c.watcher(session);
        test::ManualWallClock clock(test::utcJune14("09:00:00"));
        StartedProgram program(session, clock);
        ASSERT_TRUE(program.runUntil([&program] { return !program.outcomes.empty(); }));
        EXPECT_EQ(program.outcomes.front(), c.outcome);

        clock.advance(StatusAreaAbsence::grace - 1);
        if (c.hostComes) {
            watcher->registerHost();
            EXPECT_TRUE(program.runUntil([&program] { return program.outcomes.back() == Registration::registered; }));
        }
        clock.advance(1);
        EXPECT_TRUE(clock.pendingWakes().empty()) << "nothing more is told later";

        const auto shown = program.shownBefore(desktop);
        ASSERT_EQ(shown.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(shown[0].appName, "Beamwisp");
            EXPECT_EQ(shown[0].summary, "Your desktop shows no tray icons");
            EXPECT_EQ(shown[0].body, StatusAreaAbsence::body);
        }
        EXPECT_EQ(program.absence.launchOpensSettings(), c.notice);
    }
}

// A launch without arguments opens the settings only while nothing shows the item: before the
// status area has answered, after it said no, and after a tray that showed the item went away.
TEST(StatusAreaAbsenceTest, ALaunchOpensTheSettingsOnlyWhileNoStatusAreaShowsTheItem) {
    test::ManualWallClock clock(test::utcJune14("09:00:00"));
    StatusAreaAbsence decision(clock, nullptr);
    EXPECT_TRUE(decision.launchOpensSettings()) << "not shown yet";
    struct Step {
        Registration registration;
        bool opensSettings;
    };
    const Step steps[] = {
        {Registration::pending, true},   {Registration::noWatcher, true}, {Registration::registered, false},
        {Registration::noWatcher, true}, {Registration::noHost, true},    {Registration::registered, false},
        {Registration::refused, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.registration));
        decision.registrationChanged(step.registration);
        EXPECT_EQ(decision.launchOpensSettings(), step.opensSettings);
    }
}

}  // namespace
}  // namespace beamwisp
