/*
 * Covers how running desktop applications are derived from systemd unit names. The first tests
 * check the two pure lookups: unit name to application id, and process id to application through
 * its cgroup file. The fixture then connects a tracker to a fake user manager on a private bus:
 * start takes the units already there, and later announcements arrive through the poll loop and
 * call onChange. The last tests check that signals from another sender are ignored and that a
 * missing manager leaves the set empty.
 */
#include "Linux/Systemd/RunningApplications.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeUserManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

TEST(RunningApplicationsNames, TheIdComesFromTheUnitNameByTheDesktopConvention) {
    struct Row {
        const char* unit;
        std::optional<std::string> id;
    };
    // A scope ends in a random part after a hyphen, while a service has it after an @ or not at
    // all. In app-gnome-my\x2dtool-88.scope the launcher gnome and the 88 fall away and my\x2dtool
    // decodes to my-tool. Escapes must be decoded after splitting at hyphens, or my-tool would
    // look like two parts. Too many parts, a malformed escape or another unit type gives no id.
    const Row rows[] = {
        {"app-gnome-org.gnome.Terminal-4711.scope", "org.gnome.Terminal"},
        {"app-firefox-2214.scope", "firefox"},
        {"app-gnome-my\\x2dtool-88.scope", "my-tool"},
        {"app-my\\x2dtool-88.scope", "my-tool"},
        {"app-gnome-org.gnome.Nautilus@a1b2c3.service", "org.gnome.Nautilus"},
        {"app-org.gnome.Nautilus@a1b2c3.service", "org.gnome.Nautilus"},
        {"app-gnome-org.gnome.Evolution\\x2dalarm\\x2dnotify-autostart.service", "org.gnome.Evolution-alarm-notify"},
        {"app-kde-org.kde.dolphin.service", "org.kde.dolphin"},
        {"app-firefox.service", "firefox"},
        {"app-4711.scope", std::nullopt},  // only the random part
        {"app-a-b-c-d.scope", std::nullopt},
        {"app-gnome-bad\\x2-1.scope", std::nullopt},
        {"app-gnome-bad\\q41-1.scope", std::nullopt},
        {"app.slice", std::nullopt},
        {"session-2.scope", std::nullopt},
        {"dbus.service", std::nullopt},
        {"app-gnome-firefox-2214.socket", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        EXPECT_EQ(RunningApplications::applicationID(row.unit), row.id);
    }
}

TEST(RunningApplicationsNames, AProcessBelongsToTheApplicationOfItsInnermostUnit) {
    test::TemporaryFolder proc;
    const auto write = [&](int pid, const std::string& text) {
        std::filesystem::create_directories(proc.path() / std::to_string(pid));
        std::ofstream(proc.path() / std::to_string(pid) / "cgroup") << text;
    };
    write(10, "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-firefox-2214.scope\n");
    write(11, "0::/user.slice/user-1000.slice/user@1000.service/session.slice/org.gnome.Shell@x11.service\n");
    // The innermost unit, vte-spawn-2.scope, names no application, so the search goes outwards to
    // app-org.gnome.Terminal-1.scope. The pids line comes first to show that the line starting
    // with 0:: is the one used.
    write(12, "12:pids:/user.slice\n0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
              "app-org.gnome.Terminal-1.scope/vte-spawn-2.scope\n");
    write(13, "1:name=systemd:/app-firefox-2.scope\n");  // no unified hierarchy
    EXPECT_EQ(RunningApplications::applicationOfProcess(10, proc.path()), "firefox");
    EXPECT_EQ(RunningApplications::applicationOfProcess(11, proc.path()), std::nullopt);
    EXPECT_EQ(RunningApplications::applicationOfProcess(12, proc.path()), "org.gnome.Terminal");
    EXPECT_EQ(RunningApplications::applicationOfProcess(13, proc.path()), std::nullopt);
    EXPECT_EQ(RunningApplications::applicationOfProcess(14, proc.path()), std::nullopt);  // gone
    EXPECT_EQ(RunningApplications::applicationOfProcess(0, proc.path()), std::nullopt);
}

// A desktop session with a terminal, a file manager that has exited, and a unit of no application.
struct RunningApplicationsTest : ::testing::Test {
    // Members are destroyed in reverse order, so the bus comes first and outlives the manager, the
    // connection and the tracker that use it.
    test::PrivateBus sessionBus;
    // The Nautilus unit has a valid application name but is inactive, so it must not count as
    // running.
    test::FakeUserManager manager{sessionBus,
                                  {{"app-gnome-org.gnome.Terminal-4711.scope"},
                                   {"app-gnome-org.gnome.Nautilus@a1.service", "inactive"},
                                   {"dbus.service"}}};
    PollLoop loop;
    Bus bus = sessionBus.connect();
    RunningApplications apps{bus};
    int changes = 0;

    void SetUp() override {
        bus.attach(loop);
        apps.onChange = [this] { ++changes; };
        apps.start();
    }
    // Runs the loop until `count` changes were told, then a little longer, so one told twice shows.
    void awaitChanges(int count) {
        loop.runUntil([&] { return changes >= count; }, test::patience);
        loop.runOnce(50ms);
    }
};

TEST_F(RunningApplicationsTest, ALaunchAndAnExitAreToldAsTheManagerAnnouncesThem) {
    // The loop has not run yet, so start itself must have filled the set.
    EXPECT_EQ(apps.running(), std::set<std::string>{"org.gnome.Terminal"});
    EXPECT_EQ(manager.subscriptions(), 1);

    manager.addUnit("app-gnome-my\\x2dtool-90.scope");
    awaitChanges(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(apps.running(), (std::set<std::string>{"my-tool", "org.gnome.Terminal"}));

    // Without a launcher, a second instance of the same application.
    manager.addUnit("app-my\\x2dtool-91.scope");
    // This unit belongs to no application, so the count must stop at 2; the extra loop time in
    // awaitChanges would show a third change.
    manager.addUnit("session-3.scope");
    awaitChanges(2);
    EXPECT_EQ(changes, 2);
    // Each instance counts on its own.
    EXPECT_EQ(apps.instances(), (std::vector<std::string>{"my-tool", "org.gnome.Terminal", "my-tool"}));

    manager.removeUnit("app-gnome-my\\x2dtool-90.scope");
    awaitChanges(3);
    // The set is the same as before because the second my-tool instance still runs, yet the exit
    // was told as a change of its own.
    EXPECT_EQ(apps.running(), (std::set<std::string>{"my-tool", "org.gnome.Terminal"}));
    manager.removeUnit("app-my\\x2dtool-91.scope");
    awaitChanges(4);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(apps.running(), std::set<std::string>{"org.gnome.Terminal"});

    apps.stop();
    // Stopping gives back the subscription taken by start and forgets the applications.
    EXPECT_EQ(manager.subscriptions(), 0);
    EXPECT_TRUE(apps.running().empty());
}

TEST_F(RunningApplicationsTest, AnnouncementsFromAnotherConnectionAreIgnored) {
    Bus impostor = sessionBus.connect();
    // Path, interface and member match the manager's real announcement, and the unit name would
    // give the id evil, so the sender alone sets this signal apart.
    auto signal =
        impostor.newSignal(RunningApplications::managerPath, RunningApplications::managerInterface, "UnitNew");
    ASSERT_TRUE(signal);
    signal->append("so", "app-evil-1.scope", "/org/freedesktop/systemd1/unit/x");
    ASSERT_TRUE(impostor.send(*signal));
    impostor.dispatch();
    loop.runOnce(100ms);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(apps.running(), std::set<std::string>{"org.gnome.Terminal"});
}

TEST(RunningApplicationsWithoutManager, NothingRunsAndNothingFails) {
    test::PrivateBus sessionBus;
    Bus bus = sessionBus.connect();
    RunningApplications apps(bus);
    apps.start();
    EXPECT_TRUE(apps.running().empty());
}

}  // namespace
}  // namespace beamwisp
