#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/FakeNotifications.hpp"
#include "support/Linux/FakeStatusWatcher.hpp"
#include "support/Linux/FakeSystemd.hpp"
#include "support/Linux/LineClient.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/SocketActivatedHelper.hpp"
#include "support/Linux/StatusItemReader.hpp"
#include "support/Linux/X11KeyPresser.hpp"
#include "support/Linux/X11Windows.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Patience.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace beamwisp {
namespace {

using test::FakeLogind;
using test::StatusItemReader;
using ::testing::MatchesRegex;

// The built program in a made-up user's session: its own X display, session and system buses, a
// logind, a status area and a notification server of the test's own, and home, data and
// configuration folders in a temporary folder.
class ProgramTest : public ::testing::Test {
protected:
    test::XvfbDisplay display;
    test::PrivateBus session;
    test::PrivateBus system;
    std::unique_ptr<FakeLogind> logind = std::make_unique<FakeLogind>(system);
    std::unique_ptr<test::FakeStatusWatcher> watcher = std::make_unique<test::FakeStatusWatcher>(session);
    test::FakeNotifications notifications{session};
    test::ToolEnvironment environment;
    Bus client = session.connect();

    ProgramTest() {
        environment.set("DISPLAY", display.name());
        environment.set("DBUS_SESSION_BUS_ADDRESS", session.address());
        environment.set("DBUS_SYSTEM_BUS_ADDRESS", system.address());
        environment.set("XDG_CONFIG_HOME", (environment.folder() / "config").string());
        storeSettings({});
    }

    // The program's stored settings: each key with its value in the stored form ("Y" for true,
    // "s<length>:<text>"), and onboarding marked shown, as for a user who has started the program
    // before; a first start would load the welcome window, which under a sanitizer keeps the
    // program from answering for seconds.
    void storeSettings(std::map<std::string, std::string> values) {
        values.emplace("beamwisp.onboarding.shown", "Y");
        const auto folder = environment.folder() / "config" / "Beamwisp";
        std::filesystem::create_directories(folder);
        std::ofstream file(folder / "org.beamwisp.Beamwisp.defaults");
        file << "beamwisp-plist 1\nm" << values.size() << ":";
        for (const auto& [key, value] : values) file << key.size() << ":" << key << value;  // in key order
    }

    // Stores a shortcut for each target, as the recorder would: Ctrl+Alt+Super+A toggles, Ctrl+Alt+P
    // opens the panel.
    void storeHotKeys() {
        HotKeyMap map;
        map.set(HotKeySpec{0, HotKeyModifiers::control | HotKeyModifiers::option | HotKeyModifiers::command},
                HotKeyTarget::toggle);
        map.set(HotKeySpec{35, HotKeyModifiers::control | HotKeyModifiers::option}, HotKeyTarget::openPanel);
        const std::string stored = map.storedString();
        storeSettings({{"beamwisp.hotKeys", "s" + std::to_string(stored.size()) + ":" + stored}});
    }
    // Stores the setting that shows the countdown beside the icon, as the settings would.
    void showCountdown() { storeSettings({{"beamwisp.showCountdown", "Y"}}); }
    std::unique_ptr<test::ToolProcess> launch(const std::vector<std::string>& arguments = {}) {
        return std::make_unique<test::ToolProcess>(BEAMWISP_PROGRAM, arguments, environment.variables(), std::nullopt);
    }
    // Starts the program and waits until its status item is in the status area and its socket
    // answers.
    std::unique_ptr<test::ToolProcess> start(const std::vector<std::string>& arguments = {}) {
        auto program = launch(arguments);
        EXPECT_TRUE(watcher->waitUntil([](const auto& items) { return !items.empty(); }));
        waitForSocket();
        return program;
    }
    // Until the program answers on its socket: the file is there from early in its start-up, but
    // the answer comes from its main loop, once the start-up is done, however slowly a busy machine
    // gets it there. (The tool gives it only two seconds.)
    void waitForSocket() {
        const std::string status = *RemoteCoding::line(RemoteRequest::make(RemoteRequest::Command::status));
        EXPECT_TRUE(eventually([&] {
            test::LineClient client(environment.socket().string());
            return client.connected() && client.write(status) && !client.readAll().empty();
        }));
    }
    StatusItemReader item() { return StatusItemReader(client, watcher->registered().at(0).service); }
    test::ToolResult tool(const std::vector<std::string>& arguments) {
        return test::runTool(arguments, environment.variables());
    }
    static bool heldFor(const std::vector<FakeLogind::Inhibitor>& locks, const std::string& why) {
        return locks.size() == 1 && locks[0].what == "idle" && locks[0].who == "Beamwisp" && locks[0].why == why &&
               locks[0].mode == "block";
    }
    // Reads until `condition` holds (the item, the socket, the status: each once reached stays);
    // the program changes them on its own time, however slowly a busy machine runs it.
    template <typename Condition>
    static bool eventually(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + test::patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
};

// The idle menu lists the presets with Indefinitely, the two end times and the panel's two editors
// in a submenu, the display switch, the windows and Quit; a left click asks for the panel, not the
// menu.
TEST_F(ProgramTest, StatusItemShowsTheIconAndTheQuickMenu) {
    auto program = start();
    auto read = item();
    const auto icon = read.icon();
    ASSERT_EQ(icon.size(), 2u);
    EXPECT_EQ(icon[0].width, 22);
    EXPECT_EQ(icon[1].width, 44);
    EXPECT_EQ(icon[1].argb.size(), 44u * 44u * 4u);
    EXPECT_EQ(read.toolTipTitle(), "Beamwisp, sleep allowed");
    EXPECT_EQ(read.label(), "");
    EXPECT_FALSE(read.itemIsMenu());
    EXPECT_THAT(
        StatusItemReader::outline(read.menu()),
        MatchesRegex("15 Minutes \\| 30 Minutes \\| 1 Hour \\| 2 Hours \\| 4 Hours \\| 8 Hours \\| "
                     "Indefinitely \\| More Durations \\{Until [^|]+ \\| Until [^|]+ \\| Until Another Time\u2026 \\| "
                     "Custom Duration\u2026\\} \\| "
                     "Keep Awake While \\{An App Is Running \\| No Apps Open \\| - \\| A Process Runs\u2026 \\| "
                     "\\[ \\] This Download Finishes \\| Change Download Folder\u2026\\} \\| - \\| "
                     "\\[x\\] Keep Display On \\| - \\| Settings\u2026 \\| "
                     "Beamwisp \\{About Beamwisp \\| Check for Updates\u2026 \\| - \\| Help \\{Beamwisp "
                     "Documentation \\| Beamwisp Guides \\| Contact Support \\| - \\| Vorlanex Website \\| "
                     "Terms of Use \\| Privacy Policy\\}\\} \\| - \\| "
                     "Quit Beamwisp"));
    // This build has no key to check updates with: the updater stays off.
    EXPECT_FALSE(StatusItemReader::find(read.menu(), "Check for Updates\u2026")->enabled);
}

// Where a left click toggles keeping awake instead, the menu offers the panel before the
// settings, and the left click no longer asks for the menu.
TEST_F(ProgramTest, WithTheToggleLeftClickTheQuickMenuOffersThePanel) {
    storeSettings({{"beamwisp.leftClick", "s6:toggle"}});
    auto program = start();
    auto read = item();
    EXPECT_FALSE(read.itemIsMenu());
    EXPECT_THAT(StatusItemReader::outline(read.menu()),
                ::testing::HasSubstr("[x] Keep Display On | - | Open Panel | Settings\u2026 | "));
}

TEST_F(ProgramTest, StartAndStopFromTheCommandLine) {
    showCountdown();
    auto program = start();
    const auto started = tool({"for", "30m"});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    EXPECT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 30 minutes"); }));
    EXPECT_EQ(tool({"status"}).exitCode, 0);

    auto read = item();
    EXPECT_TRUE(eventually([&] { return read.toolTipTitle() == "Beamwisp, keeping your computer awake"; }));
    EXPECT_TRUE(eventually([&] { return read.label() == "30m"; }));
    EXPECT_EQ(read.toolTipDescription(), "30m");
    EXPECT_THAT(StatusItemReader::outline(read.menu()),
                MatchesRegex("Stop \u00B7 30m left \\| - \\| Change Duration .*"));

    const auto stopped = tool({"off"});
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return locks.empty(); }));
    EXPECT_EQ(tool({"status"}).exitCode, 1);
    EXPECT_TRUE(eventually([&] { return read.label().empty(); }));
}

TEST_F(ProgramTest, TheQuickMenuStartsASession) {
    auto program = start();
    auto read = item();
    read.click(StatusItemReader::find(read.menu(), "1 Hour")->id);
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 1 hour"); }));
    read.click(StatusItemReader::find(read.menu(), "Quit Beamwisp")->id);
    EXPECT_EQ(program->wait().exitCode, 0);
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return locks.empty(); }));
}

// A second launch hands its URL to the running copy and leaves; the first carries it out.
TEST_F(ProgramTest, SecondLaunchHandsOverItsURL) {
    auto program = start();
    const auto second = launch({"beamwisp://start?minutes=45"})->wait();
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 45 minutes"); }));
    EXPECT_TRUE(program->running());
    EXPECT_EQ(watcher->registered().size(), 1u);
}

// Where the desktop shows no status area (none at all, as on GNOME without a tray extension),
// nothing else leads to the program: a launch without arguments opens its settings, and a
// notification says, once, what is missing.
TEST_F(ProgramTest, WithoutAStatusAreaASecondLaunchOpensTheSettings) {
    watcher.reset();
    auto program = launch();
    waitForSocket();
    test::X11Windows windows(display.name());
    ASSERT_TRUE(windows.isOpen());
    const auto second = launch()->wait();
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(windows.shown("General", std::chrono::seconds(20))) << "the settings window, on its first tab";
    ASSERT_TRUE(notifications.waitUntil([](const auto& shown) { return !shown.empty(); }));
    const auto shown = notifications.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "Your desktop shows no tray icons");
    EXPECT_TRUE(program->running());
}

// A URL that launched the program is carried out once the model can take it.
TEST_F(ProgramTest, LaunchURLIsCarriedOut) {
    auto program = start({"beamwisp://start?minutes=20"});
    EXPECT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 20 minutes"); }));
}

// Five minutes before a timed session ends, the desktop shows the notice with its buttons and
// sound: a minute of real time for a six-minute session.
TEST_F(ProgramTest, EndingSoonNoticeReachesTheDesktop) {
    auto program = start();
    ASSERT_EQ(tool({"for", "6m"}).exitCode, 0);
    ASSERT_TRUE(notifications.waitUntil([](const auto& shown) { return !shown.empty(); },
                                        std::chrono::minutes(1) + test::patience));
    const auto shown = notifications.shown().at(0);
    EXPECT_EQ(shown.appName, "Beamwisp");
    EXPECT_EQ(shown.appIcon, "org.beamwisp.Beamwisp");  // the icon the build installs
    EXPECT_EQ(shown.soundName, "message-new-instant");
    EXPECT_EQ(shown.actions, (std::vector<std::string>{"default", "", "beamwisp.action.add30", "+30 Min",
                                                       "beamwisp.action.add60", "+1 Hour"}));
}

TEST_F(ProgramTest, TerminationReleasesTheLockAndTheSocket) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        auto program = start();
        ASSERT_EQ(tool({"for", "30m"}).exitCode, 0);
        ASSERT_TRUE(logind->waitUntil([](const auto& locks) { return locks.size() == 1; }));
        program->signal(signal);
        EXPECT_EQ(program->wait().exitCode, 0);
        EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return locks.empty(); }));
        EXPECT_FALSE(std::filesystem::exists(environment.socket()));
    }
}

// The start-up's steps in their order, the URLs given at launch carried out in theirs once the
// automation centre runs and before the agent services start, and the shut-down's steps.
TEST_F(ProgramTest, StartUpAndShutDownRunTheirStepsInOrder) {
    // Where the journal listens the program writes there, not to its standard error.
    if (std::filesystem::exists("/run/systemd/journal/socket")) GTEST_SKIP() << "the log goes to the journal";
    environment.set("BEAMWISP_LOG_LEVEL", "debug");
    auto program = start({"beamwisp://start?minutes=20", "beamwisp://start?minutes=45"});
    // Each URL acted on the state the one before left: the second session replaced the first.
    EXPECT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 45 minutes"); }));
    program->signal(SIGTERM);
    const auto ended = program->wait();
    EXPECT_EQ(ended.exitCode, 0);
    std::vector<std::string> steps;
    std::istringstream lines(ended.err);
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view marker = "[startup] debug: ";
        if (const auto at = line.find(marker); at != std::string::npos) {
            const std::string step = line.substr(at + marker.size());
            steps.push_back(step.substr(0, step.find(':')));
        }
    }
    EXPECT_EQ(steps,
              (std::vector<std::string>{"step 0",        "step 1",        "step 2",      "step 3",      "step 4",
                                        "URL 1 arrived", "URL 2 arrived", "step 5",      "step 6",      "step 7",
                                        "step 8",        "step 9",        "step 10",     "step 11",     "step 12",
                                        "step 13",       "shut-down 1",   "shut-down 2", "shut-down 3", "shut-down 4"}))
        << ended.err;
}

// The toggle shortcut, pressed on the program's display, stops the running session and starts
// one of the default duration when pressed again, each time saying so on the heads-up display.
TEST_F(ProgramTest, TheToggleShortcutStopsAndStartsASession) {
    storeHotKeys();
    environment.set("BEAMWISP_LOG_LEVEL", "debug");
    auto program = start();
    ASSERT_EQ(tool({"for", "30m"}).exitCode, 0);
    ASSERT_TRUE(logind->waitUntil([](const auto& locks) { return locks.size() == 1; }));
    test::X11KeyPresser keyboard(display.name());
    ASSERT_TRUE(keyboard.isOpen());
    const std::vector<std::uint32_t> toggle{test::controlKey, test::altKey, test::superKey, 'a'};
    keyboard.press(toggle);
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return locks.empty(); }));
    keyboard.press(toggle);
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) {
        return heldFor(locks, "Beamwisp: Session until you stop it");
    })) << "a session of the default duration, indefinitely";
    // The panel's shortcut is taken, and does nothing to the session.
    keyboard.press({test::controlKey, test::altKey, 'p'});
    EXPECT_TRUE(program->running());
    EXPECT_EQ(logind->inhibitors().size(), 1u);

    program->signal(SIGTERM);
    const auto ended = program->wait();
    // Where the journal listens the program writes there, not to its standard error.
    if (std::filesystem::exists("/run/systemd/journal/socket")) return;
    std::vector<std::string> shown;
    std::istringstream lines(ended.err);
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view marker = "[hud] debug: Shown: ";
        if (const auto at = line.find(marker); at != std::string::npos)
            shown.push_back(line.substr(at + marker.size()));
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("Sleep Allowed", ::testing::StartsWith("Awake"))) << ended.err;
}

// Closing the settings window, as its close button does, leaves the program running in the
// status area, and the window can be opened again.
TEST_F(ProgramTest, ClosingTheSettingsWindowLeavesTheProgramRunning) {
    auto program = start();
    auto read = item();
    test::X11Windows windows(display.name());
    ASSERT_TRUE(windows.isOpen());
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        read.click(StatusItemReader::find(read.menu(), "Settings\u2026")->id);
        const auto settings = windows.shown("General", test::patience);
        ASSERT_TRUE(settings);
        windows.close(*settings);
        EXPECT_TRUE(eventually([&] { return !windows.shown("General", std::chrono::milliseconds(0)); }));
        EXPECT_TRUE(program->running());
        EXPECT_EQ(tool({"for", "5m"}).exitCode, 0);
    }
}

// An agent's usage-limit notice over the control socket plans a run, which the program stores.
TEST_F(ProgramTest, AUsageLimitNoticePlansARun) {
    auto program = start();
    const auto sent = tool({"agent", "--event", "claude.stop", "--message", "Usage limit reached. Resets 3pm"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    const auto stored = environment.folder() / "config" / "Beamwisp" / "org.beamwisp.Beamwisp.defaults";
    EXPECT_TRUE(eventually([&] {
        std::ifstream file(stored);
        const std::string text(std::istreambuf_iterator<char>(file), {});
        return text.find("beamwisp.scheduledRuns") != std::string::npos &&
               text.find(R"("source":"usageLimit")") != std::string::npos;
    }));
}

// With agents switched on, a coding agent that the process table shows and whose hook reports
// work over the control socket keeps the computer awake.
TEST_F(ProgramTest, AWorkingAgentKeepsTheComputerAwake) {
    storeSettings({{"beamwisp.agents.enabled", "Y"}});
    // A stand-in for the agent: a program named as Claude Code's, doing nothing for a while.
    const auto agent = environment.folder() / "claude";
    std::filesystem::copy_file("/bin/sleep", agent);
    test::ToolProcess claude(agent.string(), {"120"}, environment.variables(), std::nullopt);

    auto program = start();
    EXPECT_EQ(tool({"status"}).exitCode, 1);
    const auto sent = tool({"agent", "--event", "claude.working"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_TRUE(eventually([&] { return tool({"status"}).exitCode == 0; }));
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) {
        return locks.size() == 1 && locks[0].why.starts_with("Beamwisp: Claude Code working");
    }));
}

// A coding agent that asks for the user marks the status icon with the attention dot, its "!" cut
// out of the disc, and the tool tip names the agent.
TEST_F(ProgramTest, AnAgentNeedingYouMarksTheStatusIcon) {
    storeSettings({{"beamwisp.agents.enabled", "Y"}});
    const auto agent = environment.folder() / "claude";
    std::filesystem::copy_file("/bin/sleep", agent);
    test::ToolProcess claude(agent.string(), {"120"}, environment.variables(), std::nullopt);

    auto program = start();
    // In the 44-pixel icon: alpha at the "!" bar and beside it on the disc.
    const auto alpha = [this](int x, int y) {
        const auto icons = item().icon();
        return icons.size() == 2 ? icons[1].argb.at(static_cast<std::size_t>((y * 44 + x) * 4)) : -1;
    };
    EXPECT_NE(alpha(35, 5), 0) << "the plain icon leaves that pixel to the disc";
    const auto sent = tool({"agent", "--event", "claude.needs-input"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_TRUE(eventually([&] { return item().toolTipTitle().ends_with(", Claude Code needs you"); }))
        << item().toolTipTitle();
    // The icon is a property of its own, which may change a moment after the title.
    EXPECT_TRUE(eventually([&] { return alpha(35, 5) == 0; }));
    EXPECT_EQ(alpha(30, 8), 255);
}

// The panel as the program puts it together gives an agent that asks for the user a row of its
// own: opened after the request, it is taller than before by the agents block.
TEST_F(ProgramTest, AnAgentNeedingYouHasARowInThePanel) {
    storeSettings({{"beamwisp.agents.enabled", "Y"}});
    auto program = start();
    test::X11Windows windows(display.name());
    ASSERT_TRUE(windows.isOpen());
    // Opens the panel with a click on the item and reads its height once it settles, then closes
    // it with a second click.
    const auto panelHeight = [&](const std::function<bool(int)>& settled) {
        item().activate();
        const auto panel = windows.shown("Beamwisp", test::patience);
        if (!panel) return 0;
        int height = 0;
        eventually([&] { return settled(height = windows.height(*panel)); });
        item().activate();
        EXPECT_TRUE(eventually([&] { return !windows.shown("Beamwisp", std::chrono::milliseconds(0)); }));
        return height;
    };
    const int before = panelHeight([](int height) { return height > 200; });
    ASSERT_GT(before, 200);

    const auto agent = environment.folder() / "claude";
    std::filesystem::copy_file("/bin/sleep", agent);
    test::ToolProcess claude(agent.string(), {"120"}, environment.variables(), std::nullopt);
    const auto sent = tool({"agent", "--event", "claude.needs-input"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_TRUE(eventually([&] { return item().toolTipTitle().ends_with(", Claude Code needs you"); }));
    // Past the panel's guard against a click that reopens it at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GE(panelHeight([&](int height) { return height >= before + 40; }), before + 40);
}

// The usual login order: the program is started before the panel, whose watcher takes its name a
// moment before it serves its object. The item is registered all the same.
TEST_F(ProgramTest, TheStatusItemIsRegisteredWithAWatcherThatComesLater) {
    watcher.reset();
    auto program = launch();
    waitForSocket();
    watcher = std::make_unique<test::FakeStatusWatcher>(session, std::chrono::milliseconds(300));
    ASSERT_TRUE(watcher->waitUntil([](const auto& items) { return !items.empty(); }));
    EXPECT_EQ(item().toolTipTitle(), "Beamwisp, sleep allowed");
}

// logind leaving takes the lock with it: the status says so and fails; the logind that comes back
// gets a new lock.
TEST_F(ProgramTest, ALockDroppedByLogindIsTakenAgainWhenItReturns) {
    auto program = start();
    ASSERT_EQ(tool({"for", "30m"}).exitCode, 0);
    ASSERT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 30 minutes"); }));

    logind.reset();
    test::ToolResult status;
    EXPECT_TRUE(eventually([&] {
        status = tool({"status"});
        return status.exitCode == 1;
    }));
    EXPECT_EQ(status.out.substr(0, status.out.find('\n')), "Couldn't Keep Awake");
    auto read = item();
    EXPECT_TRUE(eventually([&] { return read.toolTipDescription() == "Couldn't Keep Awake"; }));
    EXPECT_EQ(read.toolTipTitle(), "Beamwisp, couldn't keep your computer awake");

    logind = std::make_unique<FakeLogind>(system);
    EXPECT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 30 minutes"); }));
    EXPECT_TRUE(eventually([&] { return tool({"status"}).exitCode == 0; }));
}

// The widget, a second process, asks through the shared suite and the bus and sees its answer; the
// program ended by SIGTERM leaves the snapshot that says it is not running.
TEST_F(ProgramTest, TheWidgetsRequestIsAnsweredAndTerminationLeavesTheNotRunningSnapshot) {
    auto program = start();
    const auto folder = environment.folder() / "config" / "Beamwisp";
    const auto asked =
        test::ToolProcess(BEAMWISP_WIDGET_DOUBLE, {folder.string(), "on"}, environment.variables(), std::string())
            .wait();
    EXPECT_THAT(asked.out, MatchesRegex("acknowledged [0-9.]+\n")) << asked.err;
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return locks.size() == 1; }));

    program->signal(SIGTERM);
    const auto ended = program->wait();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    const auto group = UserDefaults::suite(WidgetShared::appGroup(), folder);
    EXPECT_TRUE(group->hasStoredValue(std::string(WidgetShared::snapshotKey)));
    EXPECT_EQ(WidgetShared::readSnapshot(*group), WidgetSnapshot::notRunning());
}

// The desktop's actions are served by the running program on its session bus.
TEST_F(ProgramTest, TheDesktopActionsReachTheRunningProgram) {
    auto program = start();
    const auto actions = [&](const char* member) {
        auto call = client.newMethodCall("org.beamwisp.Beamwisp", "/org/beamwisp/Beamwisp/Actions",
                                         "org.beamwisp.Beamwisp.Actions", member);
        EXPECT_TRUE(call);
        return *call;
    };
    auto start = actions("Start");
    ASSERT_GE(start.append("a{sv}", 1, "minutes", "x", std::int64_t{25}), 0);
    const auto started = client.call(start, test::patience);
    ASSERT_TRUE(started) << started.error().description();
    EXPECT_TRUE(
        logind->waitUntil([](const auto& locks) { return heldFor(locks, "Beamwisp: Session for 25 minutes"); }));

    auto toggle = actions("Toggle");
    auto toggled = client.call(toggle, test::patience);
    int running = -1;
    ASSERT_TRUE(toggled && toggled->read("b", &running) > 0);
    EXPECT_EQ(running, 0);
    EXPECT_TRUE(logind->waitUntil([](const auto& locks) { return locks.empty(); }));
}

// The entry's actions (Keep Awake, Stop, Toggle) run the beamwisp tool against the running program.
TEST_F(ProgramTest, TheDesktopEntryActionsRunTheTool) {
    std::ifstream entry(std::filesystem::path(BEAMWISP_SOURCE_DIR) / "packaging" / "org.beamwisp.Beamwisp.desktop");
    std::string listed;
    std::vector<std::pair<std::string, std::string>> actions;  // name, command
    for (std::string line; std::getline(entry, line);) {
        if (line.starts_with("Actions=")) listed = line.substr(8);
        if (line.starts_with("[Desktop Action ")) actions.emplace_back();
        if (!actions.empty() && line.starts_with("Name=")) actions.back().first = line.substr(5);
        if (!actions.empty() && line.starts_with("Exec=")) actions.back().second = line.substr(5);
    }
    EXPECT_EQ(listed, "keep-awake;stop;toggle;");
    ASSERT_EQ(actions,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Keep Awake", "beamwisp start"}, {"Stop", "beamwisp stop"}, {"Toggle", "beamwisp toggle"}}));

    auto program = start();
    const std::size_t locksAfter[] = {1, 0, 1};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i].first);
        const auto ran = tool({actions[i].second.substr(std::string("beamwisp ").size())});
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        EXPECT_TRUE(logind->waitUntil([n = locksAfter[i]](const auto& locks) { return locks.size() == n; }));
    }
}

TEST_F(ProgramTest, HelpAndVersionAnswerWithoutStarting) {
    const auto help = launch({"--help"})->wait();
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: Beamwisp", 0), 0u) << help.out;
    const auto version = launch({"--version"})->wait();
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Beamwisp " BEAMWISP_VERSION "\n");
    EXPECT_FALSE(std::filesystem::exists(environment.socket()));
}

// Closed-lid mode from end to end, with the agent features left off as they start: systemd's
// manager says the helper's socket is enabled, and the built helper runs as systemd runs it. The lid lock is held while
// a session runs with the mode on, and released when the session ends, when the program quits and when it is killed.
TEST_F(ProgramTest, ClosedLidModeHoldsTheLidWhileASessionRuns) {
    // The program takes a helper only from root; here the helper runs as whoever runs the test.
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root, as the helper does";
    test::FakeSystemd systemd{system};
    systemd.setUnitState("enabled");
    test::SocketActivatedHelper helper(BEAMWISP_HELPER_PROGRAM, environment.folder(), system.address(),
                                       {"--state-root", environment.folder().string()});
    environment.set("BEAMWISP_HELPER_SOCKET", helper.socket().string());
    storeSettings({{"beamwisp.closedLid.enabled", "Y"}});
    const auto lidHeld = [](const auto& locks) {
        return std::any_of(locks.begin(), locks.end(), [](const FakeLogind::Inhibitor& lock) {
            return lock.what == "handle-lid-switch" && lock.who == BEAMWISP_HELPER_ID && lock.mode == "block";
        });
    };
    const auto lidFree = [&](const auto& locks) { return !lidHeld(locks); };

    auto program = start();
    ASSERT_EQ(tool({"for", "30m"}).exitCode, 0);
    ASSERT_TRUE(logind->waitUntil(lidHeld)) << helper.log();
    ASSERT_EQ(tool({"off"}).exitCode, 0);
    EXPECT_TRUE(logind->waitUntil(lidFree));

    ASSERT_EQ(tool({"for", "30m"}).exitCode, 0);
    ASSERT_TRUE(logind->waitUntil(lidHeld));
    program->signal(SIGTERM);
    EXPECT_EQ(program->wait().exitCode, 0);
    EXPECT_TRUE(logind->waitUntil(lidFree));

    program = start();
    ASSERT_EQ(tool({"for", "30m"}).exitCode, 0);
    ASSERT_TRUE(logind->waitUntil(lidHeld));
    program->signal(SIGKILL);
    program->wait();
    EXPECT_TRUE(logind->waitUntil(lidFree)) << helper.log();
}

}  // namespace
}  // namespace beamwisp
