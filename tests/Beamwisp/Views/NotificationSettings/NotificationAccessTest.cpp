#include "Beamwisp/Views/NotificationSettings/NotificationAccess.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Notifications/FreedesktopNotifications.hpp"
#include "support/Linux/FakeNotifications.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using State = NotificationAccess::State;
using test::FakeNotifications;
using test::PrivateBus;

// The state as the program reads it, through the real notification centre on a private bus.
std::optional<State> read(const PrivateBus& daemon) {
    // Declared before the session and the notification centre, so it is destroyed after both of
    // them.
    PollLoop loop;
    Bus session = daemon.connect();
    session.attach(loop);
    FreedesktopNotifications notifications(session, "Beamwisp", "org.beamwisp.Beamwisp", "org.beamwisp.Beamwisp",
                                           test::patience);
    // The callback writes into this local, whether it is called at once or on a later turn of the
    // loop. If no answer comes, it stays empty, which equals neither state, so the caller's
    // expectation fails.
    std::optional<State> state;
    NotificationAccess::currentState(notifications, [&](State answer) { state = answer; });
    loop.runUntil([&] { return state.has_value(); }, test::patience);
    return state;
}

TEST(NotificationAccessTest, AllowedWhileAServerOwnsTheServiceDeniedWithout) {
    PrivateBus daemon;
    auto desktop = std::make_unique<FakeNotifications>(daemon);
    EXPECT_EQ(read(daemon), State::allowed);
    // Destroying the server leaves the name without an owner while the bus itself keeps running.
    desktop.reset();
    // Nothing is kept from the earlier read.
    EXPECT_EQ(read(daemon), State::denied);
    desktop = std::make_unique<FakeNotifications>(daemon);
    EXPECT_EQ(read(daemon), State::allowed);
}

TEST(NotificationAccessTest, AllowedWhileTheBusCanStartAServer) {
    test::TemporaryFolder services;
    // Listed as activatable; never started, since reading the state sends no notification.
    std::ofstream(services.path() / "org.freedesktop.Notifications.service")
        << "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n";
    PrivateBus daemon(PrivateBus::Activation{services.path(), {}});
    EXPECT_EQ(read(daemon), State::allowed);
}

TEST(NotificationAccessTest, SettingsProgramFromPath) {
    test::TemporaryFolder root;
    // Writes a small script and returns its full path, which the cases below use as the expected
    // program. The mode is set after writing, because a newly created file has no execute bits.
    const auto program = [&root](const char* folder, const char* name, mode_t mode) {
        std::filesystem::create_directories(root.path() / folder);
        const auto path = root.path() / folder / name;
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), mode);
        return path.string();
    };
    const std::string gnome = program("gnome", "gnome-control-center", 0755);
    const std::string kde = program("kde", "systemsettings", 0755);
    // The right name with mode 0644, so nobody may execute it.
    program("plain", "gnome-control-center", 0644);
    // A folder with a program's name. Folders normally carry execute bits, so a check of
    // permissions alone would take this for a program.
    std::filesystem::create_directories(root.path() / "folder" / "systemsettings");
    const auto in = [&root](std::initializer_list<const char*> folders) {
        std::string path;
        // The colon goes in front of each entry but the first: kde and gnome give
        // "<root>/kde:<root>/gnome". An empty entry would otherwise lead the path.
        for (const char* folder : folders) path += (path.empty() ? "" : ":") + (root.path() / folder).string();
        return path;
    };
    using Program = NotificationAccess::SettingsProgram;
    struct PathCase {
        const char* name;
        std::string path;
        std::optional<Program> program;
    };
    // The first case lists kde ahead of gnome and still expects GNOME's program, so the order of
    // preference between the programs outweighs the order of the folders.
    const PathCase cases[] = {
        {"GNOME's", in({"kde", "gnome"}), Program{gnome, {"notifications"}}},
        {"KDE's", in({"kde"}), Program{kde, {"kcm_notifications"}}},
        {"not executable, or a folder", in({"plain", "folder"}), std::nullopt},
        {"relative and empty entries are passed over", "gnome::kde", std::nullopt},
        {"none installed", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotificationAccess::settingsProgram(c.path), c.program);
    }
}

}  // namespace
}  // namespace beamwisp
