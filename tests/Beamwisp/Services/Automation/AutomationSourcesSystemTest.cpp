/*
 * Follows changes in the system all the way to a holder: a unit listed on a private bus, a file
 * growing on disk, processes read from a made-up tree. Readings are taken on worker queues and
 * come back over the main queue, so the fixture drains these while it turns the loop. The wall
 * clock is manual, but bus messages and file events take real time, so a test may have to advance
 * one and wait for the other. The last test asks the probes alone, without a centre.
 */
#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "Beamwisp/Services/Automation/AutomationSources.hpp"
#include "Beamwisp/Services/Automation/SystemSignalProbes.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Linux/FakeUserManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The real centre, sources and probes, on a private session bus with a fake user manager.
class AutomationSourcesSystemTest : public test::KeepAwakeModelFixture {
protected:
    // The order of the members matters: they are destroyed from last to first, so the centre goes
    // before the sources, these before the probes, and the bus and loop they use go last.
    test::PrivateBus sessionBus;
    test::FakeUserManager manager{sessionBus, {{"app-gnome-org.gnome.Nautilus-12.scope"}}};
    PollLoop loop;
    Bus bus = sessionBus.connect();
    SystemSignalProbes probes{{.loop = loop, .clock = clock, .sessionBus = &bus}};
    AutomationSources sources{{clock, queue, probes, "org.beamwisp.Beamwisp"}};
    std::unique_ptr<AutomationCenter> center;

    // Bus messages arrive only through the loop, so the connection is attached before a test
    // starts the centre.
    void SetUp() override { bus.attach(loop); }

    void startCenter(std::vector<Rule> rules, std::vector<WatchedFolder> folders = {}) {
        // Stored before the centre exists, so the rules are there when it starts. The model comes
        // next because the centre takes a reference to it.
        defaults->set(BeamwispDefaults::automation,
                      *AutomationConfig(std::move(rules), {}, {}, std::move(folders)).encoded());
        make(false);
        center = std::make_unique<AutomationCenter>(*model, *defaults,
                                                    AutomationCenter::Surroundings{clock, queue, loop, &sources});
        center->start();
        // The condition is true at once, so this makes a single round through the queues, enough
        // to bring in the first readings.
        ASSERT_TRUE(until([] { return true; }));
    }
    // The loop, the workers and the main queue, until `done` holds or the time is up.
    bool until(const std::function<bool()>& done, std::chrono::milliseconds timeout = test::patience) {
        return loop.runUntil(
            [&] {
                // The workers are drained before the main queue, so results they post are applied
                // before the condition is tested.
                sources.readQueue().drain();
                sources.folderQueue().drain();
                queue.drain();
                return done();
            },
            timeout);
    }
    // Rules and folders get random ids, so a test can only look for the kind of holder by its
    // prefix.
    bool holds(std::string_view prefix) const {
        for (const Holder& holder : model->controller().holders()) {
            if (holder.id.starts_with(prefix)) return true;
        }
        return false;
    }
};

TEST_F(AutomationSourcesSystemTest, AnApplicationRuleHoldsWhileTheManagerListsItsUnit) {
    const Rule terminal{
        UUID::random(), "Terminal", true, RuleMatch::any, {Condition::App{"org.gnome.Terminal", "Terminal"}}};
    startCenter({terminal});
    // The application's id is taken from the unit's name: "app-gnome-org.gnome.Nautilus-12.scope"
    // gives "org.gnome.Nautilus".
    EXPECT_EQ(center->snapshot().runningApps, TextSet{"org.gnome.Nautilus"});
    EXPECT_FALSE(holds("rule:"));

    manager.addUnit("app-gnome-org.gnome.Terminal-4711.scope");
    EXPECT_TRUE(until([&] { return holds("rule:"); }));
    EXPECT_TRUE(model->state().isAwake());

    manager.removeUnit("app-gnome-org.gnome.Terminal-4711.scope");
    EXPECT_TRUE(until([&] { return !holds("rule:"); }));
    EXPECT_EQ(center->snapshot().runningApps, TextSet{"org.gnome.Nautilus"});
}

TEST_F(AutomationSourcesSystemTest, AGrowingFileKeepsAFolderRuleSatisfied) {
    test::TemporaryFolder downloads;
    const auto file = downloads.path() / "disk.iso";
    // Written before the start, so the file belongs to the baseline. The temporary stream closes
    // at the end of the statement, which puts the bytes on disk.
    std::ofstream(file) << "start";
    startCenter({}, {WatchedFolder(UUID::random(), downloads.path().string())});
    // The growth must wait until the folder is followed; written earlier, it would become part of
    // the baseline and cause no holder.
    ASSERT_TRUE(until([&] { return sources.isFollowingFolders(); }));
    EXPECT_FALSE(holds("folder:"));

    std::ofstream(file, std::ios::app) << std::string(4096, 'x');
    EXPECT_TRUE(until([&] { return holds("folder:"); }));
    // Growing again half a minute later: busy for a minute from then, past the first growth's.
    clock.advance(30);
    std::ofstream(file, std::ios::app) << std::string(4096, 'y');
    // The condition never holds, so this waits the full 1.5 seconds of real time for the second
    // growth to be noticed while the manual clock still stands at 30 seconds.
    until([] { return false; }, 1500ms);
    // Now 75 seconds after the first growth but only 45 after the second, so the folder is busy
    // only if the second one restarted the minute.
    clock.advance(45);
    EXPECT_FALSE(center->state().busyFolders(clock.now()).empty());
    EXPECT_TRUE(holds("folder:"));
}

// Rules name processes as people write them; the running ones are read under the same key, so
// "rsync" meets /usr/local/bin/RSync and a name the kernel cut short still meets its rule.
TEST(SystemSignalProbesTest, RunningProcessesAreNamedByTheirMatchingKey) {
    test::FakeProcTree proc;
    proc.put({.pid = 100, .uid = 1000, .executable = "/usr/local/bin/RSync", .arguments = {"RSync"}});
    proc.put({.pid = 101, .uid = 0, .executable = "/opt/Tools/NODE", .arguments = {"NODE"}});
    PollLoop loop;
    test::ManualWallClock clock{test::utcDate("2024-06-14T09:00:00Z")};
    // Only the process tree is replaced and no bus is passed, since reading names needs neither a
    // bus nor a turn of the loop.
    SystemSignalProbes probes{{.loop = loop, .clock = clock, .roots = {.proc = proc.root()}}};
    // The key is the last part of the path in lower case: "/opt/Tools/NODE" becomes "node". The
    // two entries belong to different users, and both are listed.
    EXPECT_EQ(probes.processNames(), (TextSet{"rsync", "node"}));
}

}  // namespace
}  // namespace beamwisp
