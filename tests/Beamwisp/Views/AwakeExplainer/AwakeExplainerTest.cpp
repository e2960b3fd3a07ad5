#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"

#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Beamwisp/Views/AwakeExplainer/SystemAwakeSources.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using test::FakeLogind;
using test::QueueGate;

constexpr std::int32_t kOwnPID = 500;
constexpr std::uint32_t kUser = 1000;

// The system's sources, counting the readings (a reading starts by asking for the assertions).
class CountingSources final : public AwakeSources {
public:
    explicit CountingSources(std::unique_ptr<AwakeSources> inner) : m_inner(std::move(inner)) {}

    SystemAssertion::Table assertions() override {
        ++readings;
        return m_inner->assertions();
    }
    std::optional<ProcessOwners::Owner> owner(std::int32_t pid) override { return m_inner->owner(pid); }
    std::vector<Dictionary> scheduledPowerEvents() override { return m_inner->scheduledPowerEvents(); }
    std::optional<Dictionary> repeatingPowerOff() override { return m_inner->repeatingPowerOff(); }
    std::optional<long long> autoLogoutSeconds() override { return m_inner->autoLogoutSeconds(); }
    bool lidSleeps() override { return m_inner->lidSleeps(); }

    std::atomic<int> readings = 0;

private:
    std::unique_ptr<AwakeSources> m_inner;
};

// logind on a private system bus, a /proc of our making and one installed application,
// "org.example.Player", whose processes run in its unit.
class AwakeExplainerTest : public ::testing::Test {
protected:
    AwakeExplainerTest() {
        write(data() / "applications/org.example.Player.desktop",
              "[Desktop Entry]\nName=Player\nName[de]=Abspieler\nIcon=player\n");
        write(data() / "icons/hicolor/index.theme", "[Icon Theme]\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\n");
        fs::create_directories(data() / "icons/hicolor/48x48/apps");
        QImage png(48, 48, QImage::Format_ARGB32);
        png.fill(Qt::red);
        EXPECT_TRUE(png.save(QString::fromStdString((data() / "icons/hicolor/48x48/apps/player.png").string())));
    }
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path data() const { return folder.path() / "share"; }
    // A process of the application's unit, or a plain one.
    void process(std::int32_t pid, const std::string& executable, bool inPlayerUnit = false, bool readable = true) {
        proc.put({pid, kUser, executable, {executable}, 0, 0, 1, 0, 100, {}, {}, readable});
        std::ofstream(proc.root() / std::to_string(pid) / "cgroup")
            << "0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
            << (inPlayerUnit ? "app-gnome-org.example.Player-4711.scope" : "session-3.scope") << "\n";
    }
    void lock(std::uint32_t pid, const char* what, const char* who, const char* why, const char* mode = "block") {
        logind.listInhibitor({what, who, why, mode, kUser, pid});
    }
    // Runs the readings that are queued and hands their results back.
    void settle() { ASSERT_TRUE(test::settleTogether(queue, mainQueue)); }

    AppIconCache::Workspace countingWorkspace() {
        auto real = AppIconCache::desktopWorkspace({data()}, folder.path() / "home", "hicolor");
        return {real.locate, [this, load = real.load](const fs::path& file) {
                    ++iconLoads;
                    return load(file);
                }};
    }

    test::TemporaryFolder folder;
    test::PrivateBus system;
    FakeLogind logind{system};
    test::FakeProcTree proc;
    std::atomic<int> iconLoads = 0;
    AppIconCache icons{countingWorkspace()};
    PollLoop loop;
    ManualMainQueue mainQueue;
    Date clock{700'000'000};
    SerialQueue queue{"test.explainer"};
    CountingSources* sources = nullptr;
    AwakeExplainer explainer{{loop, mainQueue, [this] { return clock; }, queue, makeSources(), icons, kOwnPID}};

private:
    std::shared_ptr<AwakeSources> makeSources() {
        auto counting = std::make_shared<CountingSources>(std::make_unique<SystemAwakeSources>(
            LogindSleepReader([address = system.address()] { return Bus::openAddress(address); }),
            ProcessOwners(DesktopEntries({data()}), "de_DE.UTF-8", proc.root())));
        sources = counting.get();
        return counting;
    }
};

TEST_F(AwakeExplainerTest, NamesOtherProgramsLocksByTheirApplicationOrExecutable) {
    process(4242, "/usr/lib/player/player-bin", true);
    process(4243, "/usr/lib/player/player-helper", true);
    process(77, "/usr/bin/backup");
    process(66, "/usr/bin/secret", false, false);  // another user's: its executable can't be read
    lock(4242, "sleep", "player-bin", "Playing video");
    lock(4243, "idle", "player-helper", "Playing audio");
    lock(77, "idle:sleep", "backup", "Backing up");
    lock(66, "idle", "secretd", "Working");
    lock(kOwnPID, "idle", "Beamwisp", "Keeping the computer awake");  // our own: never listed
    lock(88, "sleep", "updater", "Finishing", "delay");               // a delay lock holds nothing
    lock(99, "handle-lid-switch", "helper", "Closed lid");            // not about sleeping
    QSignalSpy reports(&explainer, &AwakeExplainer::reportChanged);

    explainer.refresh();
    settle();
    ASSERT_EQ(reports.count(), 1);
    std::map<std::int32_t, std::string> names;
    for (const auto& entry : explainer.report().entries) names[entry.ownerPID] = entry.ownerName;
    EXPECT_EQ(names, (std::map<std::int32_t, std::string>{
                         {4242, "Abspieler"}, {4243, "Abspieler"}, {77, "backup"}, {66, "secretd"}}));

    const fs::path entryFile = data() / "applications/org.example.Player.desktop";
    EXPECT_EQ(explainer.location(4242), entryFile);
    EXPECT_EQ(explainer.location(77), fs::path("/usr/bin/backup"));
    EXPECT_FALSE(explainer.canReveal(66));
    // Two processes of one application share one icon, looked up once; a plain executable has none.
    ASSERT_TRUE(explainer.icon(4242) && explainer.icon(4243));
    EXPECT_EQ(explainer.icon(4242)->cacheKey(), explainer.icon(4243)->cacheKey());
    EXPECT_EQ(explainer.icon(4242)->size(), QSize(32, 32));
    EXPECT_EQ(iconLoads, 1);
    EXPECT_EQ(explainer.icon(77), std::nullopt);
    EXPECT_EQ(explainer.icon(66), std::nullopt);

    const auto video = std::find_if(explainer.report().entries.begin(), explainer.report().entries.end(),
                                    [](const auto& entry) { return entry.ownerPID == 4242; });
    ASSERT_EQ(video->assertions.size(), 1u);
    EXPECT_EQ(video->assertions[0].type, "PreventSystemSleep");
    EXPECT_EQ(video->assertions[0].name, "Playing video");
    EXPECT_EQ(video->purpose, "playing video");
    EXPECT_EQ(video->since, std::nullopt);
}

TEST_F(AwakeExplainerTest, OneReadingInFlightAndNotificationsOnlyOnChange) {
    process(77, "/usr/bin/backup");
    lock(77, "idle", "backup", "Backing up");
    QSignalSpy reports(&explainer, &AwakeExplainer::reportChanged);
    QSignalSpy traps(&explainer, &AwakeExplainer::trapsChanged);
    QSignalSpy nows(&explainer, &AwakeExplainer::nowChanged);

    clock = clock.adding(1);  // a second after the explainer was made
    auto gate = std::make_unique<QueueGate>(queue);
    explainer.startLive();
    explainer.startLive();  // one timer, one reading
    EXPECT_TRUE(explainer.isLive());
    EXPECT_TRUE(explainer.isReading());
    explainer.refresh();  // as a tick of the timer would while the reading is under way
    gate.reset();
    settle();
    EXPECT_EQ(sources->readings, 1);
    EXPECT_FALSE(explainer.isReading());
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(traps.count(), 0);  // none before, none now
    EXPECT_EQ(nows.count(), 1);
    EXPECT_EQ(explainer.now(), clock);

    clock = clock.adding(5);
    explainer.refresh();  // the same locks: only the time moves
    settle();
    EXPECT_EQ(sources->readings, 2);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(nows.count(), 2);
    explainer.stopLive();
}

TEST_F(AwakeExplainerTest, StoppingDropsTheReadingUnderWayAndTheIconsOnly) {
    process(4242, "/usr/lib/player/player-bin", true);
    lock(4242, "sleep", "player-bin", "Playing video");
    explainer.setIsLaptop(true);
    explainer.startLive();
    settle();
    ASSERT_EQ(explainer.report().entries.size(), 1u);
    ASSERT_TRUE(explainer.icon(4242));
    ASSERT_EQ(explainer.traps().size(), 1u);  // the lid of a laptop that suspends

    logind.clearListedInhibitors();
    auto gate = std::make_unique<QueueGate>(queue);
    explainer.stopLive();  // nothing under way: the report, traps and locations stay, the icons go
    EXPECT_FALSE(explainer.isLive());
    EXPECT_EQ(explainer.report().entries.size(), 1u);
    EXPECT_EQ(explainer.traps().size(), 1u);
    EXPECT_TRUE(explainer.canReveal(4242));
    EXPECT_EQ(explainer.icon(4242), std::nullopt);

    QSignalSpy nows(&explainer, &AwakeExplainer::nowChanged);
    clock = clock.adding(60);
    explainer.startLive();  // waits behind the gate…
    explainer.stopLive();   // …and is dropped
    EXPECT_FALSE(explainer.isReading());
    explainer.startLive();  // reads again at once
    EXPECT_TRUE(explainer.isReading());
    gate.reset();
    settle();
    EXPECT_EQ(sources->readings, 3);
    EXPECT_TRUE(explainer.report().isEmpty());  // from the second reading of this round
    EXPECT_EQ(nows.count(), 1);
    explainer.stopLive();
}

struct TrapCase {
    const char* name;
    bool isLaptop;
    const char* lidAction;
    std::vector<SleepTrap> traps;
};

TEST_F(AwakeExplainerTest, TheLidTrapOnlyForALaptopWhoseLidSleeps) {
    const TrapCase cases[] = {
        {"a laptop that suspends", true, "suspend", {SleepTrap::lidClosed()}},
        {"a laptop that hibernates", true, "hibernate", {SleepTrap::lidClosed()}},
        {"a laptop whose lid switch is ignored", true, "ignore", {}},
        {"a laptop that only locks", true, "lock", {}},
        {"no battery", false, "suspend", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logind.setLidSwitchActions(c.lidAction, "", "ignore");
        explainer.setIsLaptop(c.isLaptop);
        explainer.refresh();
        settle();
        EXPECT_EQ(explainer.traps(), c.traps);
    }
}

TEST_F(AwakeExplainerTest, AScheduledPowerOffIsATrap) {
    // Half an hour ahead, in logind's microseconds since 1970.
    const auto usec = static_cast<std::uint64_t>(clock.adding(1800).unixSeconds() * 1e6);
    const struct {
        const char* type;
        std::vector<SleepTrap> traps;
    } cases[] = {
        {"poweroff", {SleepTrap::scheduled("shutdown", clock.adding(1800))}},
        {"halt", {SleepTrap::scheduled("shutdown", clock.adding(1800))}},
        {"reboot", {SleepTrap::scheduled("restart", clock.adding(1800))}},
        {"dry-poweroff", {}},  // a rehearsal does nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        logind.setScheduledShutdown(c.type, usec);
        explainer.refresh();
        settle();
        EXPECT_EQ(explainer.traps(), c.traps);
    }
    logind.setScheduledShutdown("poweroff", static_cast<std::uint64_t>(clock.adding(90'000).unixSeconds() * 1e6));
    explainer.refresh();
    settle();
    EXPECT_TRUE(explainer.traps().empty());  // more than a day ahead
}

TEST_F(AwakeExplainerTest, WithoutLogindThereIsNothingToExplain) {
    AwakeExplainer alone({loop, mainQueue, [this] { return clock; }, queue,
                          std::make_shared<SystemAwakeSources>(
                              LogindSleepReader([] { return Bus::openAddress("unix:path=/nonexistent/bus"); }),
                              ProcessOwners(DesktopEntries({}), "", proc.root())),
                          icons, kOwnPID});
    alone.setIsLaptop(true);
    alone.refresh();
    settle();
    EXPECT_TRUE(alone.report().isEmpty());
    EXPECT_TRUE(alone.traps().empty());
    EXPECT_EQ(alone.now(), clock);
}

}  // namespace
}  // namespace beamwisp
