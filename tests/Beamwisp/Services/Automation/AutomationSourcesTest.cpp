#include "Beamwisp/Services/Automation/AutomationSources.hpp"

#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Signals/SignalAccess.hpp"
#include "support/Beamwisp/FakeSignalProbes.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/ManualTiming.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace beamwisp {
namespace {

// Holds the next worker-thread read inside the probe from when it starts until this goes, so a
// test decides what happens while it is in flight.
class HeldRead {
public:
    explicit HeldRead(test::FakeSignalProbes& probes) : m_probes(probes) {
        probes.setDuringRead([started = m_started, released = m_released.get_future().share()] {
            if (!started->exchange(true)) released.wait();
        });
    }
    ~HeldRead() {
        m_probes.setDuringRead(nullptr);
        m_released.set_value();
    }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    // Until the read is inside the probe.
    void awaitStart() const {
        ASSERT_TRUE(test::turnUntil([this] { return m_started->load(); },
                                    [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }))
            << "no read started";
    }

private:
    test::FakeSignalProbes& m_probes;
    std::shared_ptr<std::atomic<bool>> m_started = std::make_shared<std::atomic<bool>>(false);
    std::promise<void> m_released;
};

// The real sources in an automation centre, on probes the test sets, timed by manual clocks: the
// wall clock, and the read queue's time, which the test moves in step.
class AutomationSourcesTest : public test::KeepAwakeModelFixture {
protected:
    PollLoop loop;
    test::FakeSignalProbes probes;
    test::ManualTiming timing;
    AutomationSources sources{{clock, queue, probes, "org.beamwisp.Beamwisp", timing}};
    std::unique_ptr<AutomationCenter> center;

    void startCenter(std::vector<Rule> rules = {}, std::vector<WatchedFolder> folders = {}) {
        startHeld(std::move(rules), std::move(folders));
        run();
    }
    // Started while a worker is held: only the main thread runs.
    void startHeld(std::vector<Rule> rules = {}, std::vector<WatchedFolder> folders = {}) {
        configure(std::move(rules), std::move(folders));
        make(false);
        center = std::make_unique<AutomationCenter>(*model, *defaults,
                                                    AutomationCenter::Surroundings{clock, queue, loop, &sources});
        center->start();
        queue.drain();
    }
    // The user's edit, which the centre hears of on a later turn.
    void configure(std::vector<Rule> rules, std::vector<WatchedFolder> folders = {}) {
        edit(std::move(rules), std::move(folders));
        if (center) run();
    }
    // The same while a worker is held: only the main thread runs.
    void edit(std::vector<Rule> rules, std::vector<WatchedFolder> folders = {}) {
        defaults->set(BeamwispDefaults::automation,
                      *AutomationConfig(std::move(rules), {}, {}, std::move(folders)).encoded());
        queue.drain();
    }
    // Time passes for the main thread and the read queue alike; neither runs yet.
    void pass(double seconds) {
        clock.advance(seconds);
        timing.advance(seconds);
    }
    // Time passes while a worker is held; a read that falls due starts.
    void advanceHeld(double seconds) {
        pass(seconds);
        sources.readQueue().timeMoved();
        queue.drain();
    }
    // The main thread and both worker threads, until none has work left.
    void run() {
        for (int turn = 0; turn < 20; ++turn) {
            sources.readQueue().drain();
            sources.folderQueue().drain();
            if (queue.pendingCount() == 0) return;
            queue.drain();
        }
        FAIL() << "the queues keep feeding each other";
    }
    // Time passes; wakes and polls that fall due fire, read and come back.
    void wait(double seconds) {
        double left = seconds;
        for (;;) {
            std::vector<double> due = pollWaits();
            for (const Date wake : clock.pendingWakes()) due.push_back(wake.secondsSince(now()));
            const auto next = std::ranges::min_element(due);
            if (next == due.end() || *next > left) break;
            const double step = std::max(*next, 0.0);
            pass(step);
            left -= step;
            run();
        }
        pass(std::max(left, 0.0));
        run();
    }
    static Rule rule(std::vector<Condition> conditions) {
        return Rule{UUID::random(), "", true, RuleMatch::any, std::move(conditions)};
    }
    SystemSnapshot& snapshot() { return center->snapshot(); }
    bool holding() const { return !center->state().holders().empty(); }
    // Each pass re-arms the deadline wake, so with a schedule configured the passes can be counted.
    std::size_t passes() const { return clock.requested.size(); }
    static Rule allDay() { return rule({Condition::Schedule{ScheduleWindow(ScheduleWindow::everyDay(), 0, 0)}}); }
    // The waits of the polls armed on the read queue, from now.
    std::vector<double> pollWaits() { return sources.readQueue().delays(); }
};

TEST_F(AutomationSourcesTest, APowerRuleInstallsOneWatcherAndArmsNoPoll) {
    probes.battery = false;
    startCenter({rule({Condition::OnACPower{}})});
    EXPECT_EQ(probes.log, std::vector<std::string>{"observe power"});
    EXPECT_EQ(sources.active(), SystemSignals{SystemSignal::power});
    EXPECT_TRUE(snapshot().onACPower);
    EXPECT_TRUE(holding());
    EXPECT_TRUE(clock.pendingWakes().empty());
    EXPECT_TRUE(pollWaits().empty());
    EXPECT_EQ(probes.processReads(), 0);
    EXPECT_TRUE(probes.captures().empty());

    probes.battery = true;
    probes.tell("power");
    run();
    EXPECT_FALSE(holding());

    // The last reading stays when the rule goes.
    probes.battery = false;
    probes.tell("power");
    run();
    configure({});
    EXPECT_EQ(probes.log, (std::vector<std::string>{"observe power", "stop power"}));
    EXPECT_TRUE(snapshot().onACPower);
    EXPECT_TRUE(sources.active().empty());
}

TEST_F(AutomationSourcesTest, RemovingASignalClearsOnlyWhatTheTableSays) {
    struct Row {
        const char* name;
        Condition condition;
        std::function<bool(const SystemSnapshot&)> afterRemoval;
    };
    const std::vector<Row> rows = {
        {"power kept", Condition::OnACPower{}, [](const auto& s) { return s.onACPower; }},
        {"wifi none", Condition::Wifi{{"Home"}}, [](const auto& s) { return !s.wifiSSID; }},
        {"displays false", Condition::ExternalDisplay{}, [](const auto& s) { return !s.externalDisplay; }},
        {"apps kept", Condition::App{"org.gnome.Terminal", "Terminal"},
         [](const auto& s) { return !s.runningApps.empty() && s.frontmostApp; }},
        {"processes empty", Condition::Process{"rsync"}, [](const auto& s) { return s.processNames.empty(); }},
        {"volumes empty", Condition::VolumeMounted{"Backup"}, [](const auto& s) { return s.volumes.empty(); }},
        {"cpu reset", Condition::CPUAbove{50, 5}, [](const auto& s) { return s.cpu.samples.empty(); }},
        {"camera and microphone false", Condition::CameraOrMicrophone{},
         [](const auto& s) { return !s.cameraInUse && !s.microphoneInUse; }},
        {"audio false", Condition::AudioPlaying{}, [](const auto& s) { return !s.audioPlaying; }},
        {"bluetooth empty", Condition::BluetoothConnected{}, [](const auto& s) { return s.bluetoothDevices.empty(); }},
        {"vpn false", Condition::VPNConnected{}, [](const auto& s) { return !s.vpnConnected; }},
        {"calendar false", Condition::CalendarEvent{}, [](const auto& s) { return !s.inCalendarEvent; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        center.reset();
        startCenter({rule({row.condition})});
        // Every field full, as if each signal had been read.
        SystemSnapshot& full = snapshot();
        full = SystemSnapshot{true,
                              "Home",
                              true,
                              TextSet{"org.gnome.Terminal"},
                              "org.gnome.Terminal",
                              TextSet{"rsync"},
                              {},
                              true,
                              true,
                              {MountedVolume{"Backup", false}},
                              {},
                              true,
                              {"Headset"},
                              true,
                              true};
        full.cpu.add(80, now());
        configure({});
        EXPECT_TRUE(row.afterRemoval(snapshot()));
        EXPECT_TRUE(sources.active().empty());
    }
}

TEST_F(AutomationSourcesTest, RemovalsComeBeforeAdditions) {
    startCenter({rule({Condition::OnACPower{}})});
    configure({rule({Condition::ExternalDisplay{}})});
    EXPECT_EQ(probes.log, (std::vector<std::string>{"observe power", "stop power", "observe displays"}));
}

TEST_F(AutomationSourcesTest, AReaderEvaluatesOnlyWhenItsReadingChanged) {
    probes.apps.running = TextSet{"org.gnome.Terminal"};
    startCenter({allDay(), rule({Condition::App{"firefox", "Firefox"}}), rule({Condition::ExternalDisplay{}})});
    EXPECT_EQ(snapshot().runningApps, TextSet{"org.gnome.Terminal"});
    const std::size_t before = passes();

    probes.tell("apps");
    probes.tell("displays");
    run();
    EXPECT_EQ(passes(), before);

    probes.apps.frontmost = "org.gnome.Terminal";
    probes.tell("apps");
    run();
    EXPECT_EQ(passes(), before + 1);
    EXPECT_EQ(snapshot().frontmostApp, "org.gnome.Terminal");

    probes.external = true;
    probes.tell("displays");
    run();
    EXPECT_EQ(passes(), before + 2);
    EXPECT_TRUE(snapshot().externalDisplay);
}

TEST_F(AutomationSourcesTest, VolumesAreReadOnEveryChangeTheyTell) {
    probes.volumes = {MountedVolume{"/", true}};
    startCenter({rule({Condition::VolumeMounted{"Backup"}})});
    EXPECT_FALSE(holding());
    // A label change reads as the same kind of change: the name is what counts.
    probes.volumes = {MountedVolume{"/", true}, MountedVolume{"Backup", false}};
    probes.tell("volumes");
    run();
    EXPECT_TRUE(holding());
    probes.volumes = {MountedVolume{"/", true}, MountedVolume{"Photos", false}};
    probes.tell("volumes");
    run();
    EXPECT_FALSE(holding());
}

TEST_F(AutomationSourcesTest, ProcessNamesArePolledAndTheRemovalDropsARead) {
    probes.setProcesses(TextSet{"rsync"});
    startCenter({rule({Condition::Process{"rsync"}})});
    EXPECT_EQ(snapshot().processNames, TextSet{"rsync"});
    EXPECT_TRUE(holding());
    EXPECT_EQ(pollWaits(), std::vector<double>{AutomationSources::pollBase});

    probes.setProcesses(TextSet{"bash"});
    wait(5);
    EXPECT_EQ(probes.processReads(), 2);
    EXPECT_FALSE(holding());

    // The next read is in flight when the rule goes.
    {
        HeldRead held(probes);
        probes.setProcesses(TextSet{"rsync"});
        advanceHeld(5);
        held.awaitStart();
        edit({});
        EXPECT_TRUE(snapshot().processNames.empty());
    }
    run();
    EXPECT_EQ(probes.processReads(), 3);
    EXPECT_TRUE(snapshot().processNames.empty());
    EXPECT_TRUE(pollWaits().empty());
    EXPECT_TRUE(clock.pendingWakes().empty());
}

// An idle poll wakes only the read queue: a reading like the one sent before stays there, and the
// next read is armed there too.
TEST_F(AutomationSourcesTest, APollThatReadsNothingNewLeavesTheMainThreadAlone) {
    struct Row {
        const char* name;
        Condition condition;
        std::function<void(bool)> set;  // the machine as the rule wants it, or not
        std::function<int()> reads;
    };
    const std::vector<Row> rows = {
        {"processes", Condition::Process{"rsync"},
         [this](bool on) { probes.setProcesses(on ? TextSet{"rsync"} : TextSet{"bash"}); },
         [this] { return probes.processReads(); }},
        {"signals", Condition::CameraOrMicrophone{},
         [this](bool on) { probes.setReading(SignalReading{.camera = on, .microphone = false}); },
         [this] { return static_cast<int>(probes.captures().size()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        center.reset();
        run();
        row.set(false);
        startCenter({rule({row.condition})});
        const int before = row.reads();
        for (int poll = 1; poll <= 3; ++poll) {
            pass(AutomationSources::pollBase);
            sources.readQueue().drain();
            EXPECT_EQ(row.reads(), before + poll);
            EXPECT_EQ(queue.pendingCount(), 0u);
            EXPECT_EQ(pollWaits(), std::vector<double>{AutomationSources::pollBase});
        }
        EXPECT_FALSE(holding());

        // Only a change comes back, once.
        row.set(true);
        pass(AutomationSources::pollBase);
        sources.readQueue().drain();
        EXPECT_EQ(queue.pendingCount(), 1u);
        run();
        EXPECT_TRUE(holding());
        pass(AutomationSources::pollBase);
        sources.readQueue().drain();
        EXPECT_EQ(queue.pendingCount(), 0u);
    }
}

// What an earlier installation sent is no reason to keep back the first reading of a new one.
TEST_F(AutomationSourcesTest, AReinstalledPollSendsItsFirstReadingEvenIfItIsTheSame) {
    struct Row {
        const char* name;
        Condition condition;
        std::function<bool(const SystemSnapshot&)> read;
    };
    probes.setProcesses(TextSet{"rsync"});
    probes.setReading(SignalReading{.camera = true, .microphone = false});
    const std::vector<Row> rows = {
        {"processes", Condition::Process{"rsync"}, [](const auto& s) { return s.processNames.contains("rsync"); }},
        {"signals", Condition::CameraOrMicrophone{}, [](const auto& s) { return s.cameraInUse; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        center.reset();
        startCenter({rule({row.condition})});
        EXPECT_TRUE(row.read(snapshot()));
        configure({});
        EXPECT_FALSE(row.read(snapshot()));
        configure({rule({row.condition})});
        run();
        EXPECT_TRUE(row.read(snapshot()));
        EXPECT_TRUE(holding());
    }
}

TEST_F(AutomationSourcesTest, SlowReadsDoubleTheWaitUpToAMinuteAndOneQuickReadResetsIt) {
    struct Step {
        double took;
        double wait;
    };
    const std::vector<Step> steps = {{2, 10}, {2, 20}, {2, 40}, {2, 60}, {2, 60}, {0.5, 5}, {1, 10}};
    // Each read takes its time on the read queue, where it is timed; the main thread never sees it.
    double took = steps.front().took;  // set while the read queue is idle
    probes.setDuringRead([&] { timing.advance(took); });
    startCenter({rule({Condition::Process{"rsync"}})});
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "a read of " << steps[step].took << " s");
        EXPECT_EQ(sources.processThrottle().interval(), steps[step].wait);
        ASSERT_EQ(pollWaits(), std::vector<double>{steps[step].wait});
        if (step + 1 == steps.size()) break;
        took = steps[step + 1].took;
        pass(steps[step].wait);
        run();
    }
    EXPECT_EQ(probes.processReads(), static_cast<int>(steps.size()));
}

TEST_F(AutomationSourcesTest, AReadingWithoutAValueLeavesItsFieldAsItWas) {
    probes.setReading(SignalReading{.camera = true, .microphone = false});
    startCenter({rule({Condition::CameraOrMicrophone{}})});
    EXPECT_EQ(probes.captures(), (std::vector<SystemSignals>{{SystemSignal::camera, SystemSignal::microphone}}));
    EXPECT_TRUE(snapshot().cameraInUse);
    EXPECT_TRUE(holding());

    probes.setReading(SignalReading{.microphone = false});
    wait(5);
    EXPECT_EQ(probes.captures().size(), 2u);
    EXPECT_TRUE(snapshot().cameraInUse);

    probes.setReading(SignalReading{.camera = false, .microphone = false});
    wait(5);
    EXPECT_FALSE(snapshot().cameraInUse);
    EXPECT_FALSE(holding());
}

TEST_F(AutomationSourcesTest, TheFirstCPUReadingOnlyStoresTheTicks) {
    probes.setReading(SignalReading{.cpu = CPUTicks{100, 100, 800, 0}});
    startCenter({rule({Condition::CPUAbove{50, 5}})});
    EXPECT_TRUE(snapshot().cpu.samples.empty());

    probes.setReading(SignalReading{.cpu = CPUTicks{175, 125, 900, 0}});
    wait(5);
    ASSERT_EQ(snapshot().cpu.samples.size(), 1u);
    EXPECT_DOUBLE_EQ(snapshot().cpu.samples[0].percent, 50);
    EXPECT_EQ(snapshot().cpu.samples[0].date, now());

    // Gone and back: the first reading starts over.
    configure({});
    configure({rule({Condition::CPUAbove{50, 5}})});
    EXPECT_TRUE(snapshot().cpu.samples.empty());
}

TEST_F(AutomationSourcesTest, TheBluetoothPermissionRestartsThePollAndDropsTheReadInFlight) {
    probes.setReading(SignalReading{.bluetooth = std::vector<std::string>{"Headset"}});
    startCenter({rule({Condition::BluetoothConnected{}})});
    EXPECT_EQ(snapshot().bluetoothDevices, std::vector<std::string>{"Headset"});
    {
        HeldRead held(probes);
        advanceHeld(5);  // a read starts and is held
        held.awaitStart();
        probes.setReading(SignalReading{.bluetooth = std::vector<std::string>{}});
        defaults->notificationCenter().post(BluetoothAccess::changedNotification, nullptr);
        queue.drain();
        // The restarted poll reads at once, behind the held one.
        EXPECT_TRUE(pollWaits().empty());
    }
    run();
    EXPECT_EQ(probes.captures().size(), 3u);
    EXPECT_TRUE(snapshot().bluetoothDevices.empty());
    // One chain: the held read's result armed nothing.
    EXPECT_EQ(pollWaits(), std::vector<double>{AutomationSources::pollBase});
}

TEST_F(AutomationSourcesTest, AWiFiNameThatWasNotReadableIsReadAgainWhenLocationAccessChanges) {
    startCenter({rule({Condition::Wifi{{"Home"}}})});
    EXPECT_EQ(snapshot().wifiSSID, std::nullopt);
    EXPECT_FALSE(holding());

    probes.network = "Home";
    defaults->notificationCenter().post(LocationAccess::changedNotification, nullptr);
    run();
    EXPECT_EQ(snapshot().wifiSSID, "Home");
    EXPECT_TRUE(holding());

    probes.network = "Café";
    probes.tell("wifi");
    run();
    EXPECT_FALSE(holding());
}

TEST_F(AutomationSourcesTest, FilesPresentAtTheStartAreABaselineAndGrowthIsActivity) {
    test::TemporaryFolder folder;
    const std::string file = (folder.path() / "archive.tar").string();
    std::ofstream(file) << "start";
    const WatchedFolder watched(UUID::random(), folder.path().string());
    startCenter({}, {watched});
    EXPECT_EQ(probes.followedFolders, std::set<std::string>{watched.path});
    EXPECT_FALSE(holding());

    // Told of without growing: nothing.
    probes.folderChanges({file});
    run();
    EXPECT_FALSE(holding());

    std::ofstream(file, std::ios::app) << " and more";
    probes.folderChanges({file});
    run();
    EXPECT_TRUE(holding());
}

TEST_F(AutomationSourcesTest, ChangingTheFoldersDropsAListingInFlight) {
    test::TemporaryFolder first;
    test::TemporaryFolder second;
    std::ofstream(second.path() / "old.iso") << "old";
    startCenter();
    {
        test::QueueGate gate(sources.folderQueue());
        edit({}, {WatchedFolder(UUID::random(), first.path().string())});
        edit({}, {WatchedFolder(UUID::random(), second.path().string())});
    }
    run();
    EXPECT_EQ(probes.log, std::vector<std::string>{"follow folders"});
    EXPECT_EQ(probes.followedFolders, std::set<std::string>{second.path().string()});
    // The new listing seeded the new stream: the old file is no activity.
    probes.folderChanges({(second.path() / "old.iso").string()});
    run();
    EXPECT_FALSE(holding());
    EXPECT_TRUE(sources.isFollowingFolders());
}

// The calendar half of an evaluation pass.
TEST_F(AutomationSourcesTest, TheCalendarIsLoadedAgainAfterTwelveHours) {
    startCenter({rule({Condition::CalendarEvent{}})});
    ASSERT_TRUE(probes.calendarMonitor);
    EXPECT_EQ(probes.calendarMonitor->reloads, std::vector<Date>{now()});
    // Nothing scheduled and no boundary ahead: no wake.
    EXPECT_FALSE(center->deadline());

    const Date loaded = now();
    clock.advance(11 * 3600);
    center->evaluate();
    EXPECT_EQ(probes.calendarMonitor->reloads.size(), 1u);
    clock.advance(3600);
    center->evaluate();
    EXPECT_EQ(probes.calendarMonitor->reloads, (std::vector<Date>{loaded, loaded.adding(43200)}));

    // An event ahead is the next deadline; once in it, the rule holds.
    probes.calendarMonitor->intervals = {CalendarInterval{now().adding(600), now().adding(1200)}};
    probes.calendarMonitor->changed();
    EXPECT_EQ(center->deadline(), now().adding(600.1));
    clock.advance(600.1);
    run();
    EXPECT_TRUE(snapshot().inCalendarEvent);
    EXPECT_TRUE(holding());

    configure({});
    EXPECT_EQ(probes.calendarMonitor, nullptr);
    EXPECT_FALSE(snapshot().inCalendarEvent);
}

TEST_F(AutomationSourcesTest, NothingReachesACentreThatIsGone) {
    probes.setProcesses(TextSet{"rsync"});
    startCenter({rule({Condition::Process{"rsync"}}), rule({Condition::OnACPower{}})});
    {
        HeldRead held(probes);
        advanceHeld(5);
        held.awaitStart();
        center.reset();
        EXPECT_FALSE(probes.observing("power"));
    }
    run();
    EXPECT_EQ(probes.processReads(), 2);
    EXPECT_TRUE(pollWaits().empty());
    EXPECT_TRUE(clock.pendingWakes().empty());
    EXPECT_TRUE(sources.active().empty());
}

}  // namespace
}  // namespace beamwisp
