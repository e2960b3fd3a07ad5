#include "Linux/Idle/IdleTimeReader.hpp"

#include "Foundation/UniqueFd.hpp"
#include "Linux/Desktop/X11Connection.hpp"
#include "support/Linux/FakeIdleService.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Patience.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeIdleService;
using test::PrivateBus;
using test::XvfbDisplay;
using Kind = FakeIdleService::Kind;

class IdleTimeReaderTest : public ::testing::Test {
protected:
    PrivateBus sessionDaemon;
    Bus session = sessionDaemon.connect();
};

TEST_F(IdleTimeReaderTest, IdleTimeFromTheScreenSaverService) {
    FakeIdleService screenSaver(sessionDaemon, Kind::screenSaver, 90'500ms);
    IdleTimeReader reader(std::nullopt, &session, test::patience);
    EXPECT_EQ(reader.read(), (IdleTime{90'500ms, IdleTimeSource::screenSaver}));
    EXPECT_EQ(reader.secondsSinceLastInput(), 90.5);
    screenSaver.setIdle(2'000ms);  // asked afresh each time
    EXPECT_EQ(reader.secondsSinceLastInput(), 2.0);
}

TEST_F(IdleTimeReaderTest, MutterIsAskedBeforeTheScreenSaverService) {
    FakeIdleService screenSaver(sessionDaemon, Kind::screenSaver, 90'000ms);
    FakeIdleService mutter(sessionDaemon, Kind::mutterIdleMonitor, 12'345ms);
    IdleTimeReader reader(std::nullopt, &session, test::patience);
    EXPECT_EQ(reader.read(), (IdleTime{12'345ms, IdleTimeSource::mutterIdleMonitor}));
    EXPECT_EQ(screenSaver.calls(), 0);
}

TEST_F(IdleTimeReaderTest, TheXServerIsAskedFirst) {
    XvfbDisplay display;
    FakeIdleService mutter(sessionDaemon, Kind::mutterIdleMonitor, 12'345ms);
    IdleTimeReader reader(display.name(), &session, test::patience);
    const auto time = reader.read();
    ASSERT_TRUE(time);
    EXPECT_EQ(time->source, IdleTimeSource::xScreenSaver);
    // Nobody has touched this server since it started.
    EXPECT_GE(time->idle, 0ms);
    EXPECT_LT(time->idle, 10min);
    EXPECT_EQ(mutter.calls(), 0);
}

TEST_F(IdleTimeReaderTest, AnXServerThatCannotSayLeavesItToTheDesktopsServices) {
    XvfbDisplay withoutExtension({"-extension", "MIT-SCREEN-SAVER"});
    FakeIdleService mutter(sessionDaemon, Kind::mutterIdleMonitor, 12'345ms);
    for (const std::string& name : {withoutExtension.name(), std::string(":65000")}) {
        SCOPED_TRACE(name);
        IdleTimeReader reader(name, &session, test::patience);
        EXPECT_EQ(reader.read(), (IdleTime{12'345ms, IdleTimeSource::mutterIdleMonitor}));
    }
}

// Keeps the display number of a server that went away from the servers other tests start beside
// this one: a server started with -displayfd passes over a number whose abstract socket is taken.
// Bound but not listening, the socket refuses a client at once, as a number nobody has does.
class ReservedDisplayNumber {
public:
    explicit ReservedDisplayNumber(const std::string& name)
        : m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const std::string path = "/tmp/.X11-unix/X" + name.substr(1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());  // sun_path[0] == 0: abstract
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        m_held = m_socket && ::bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
    }

    // False when another server took the number first.
    bool held() const { return m_held; }

private:
    UniqueFd m_socket;
    bool m_held = false;
};

// The X server going away must not end the program, as Xlib's own handling would; the reader
// asks again later and finds nobody.
TEST_F(IdleTimeReaderTest, AnXServerThatWentAwayIsNoAnswer) {
    for (int attempt = 1;; ++attempt) {
        auto display = std::make_unique<XvfbDisplay>();
        const std::string name = display->name();
        IdleTimeReader reader(name, &session, test::patience);
        ASSERT_TRUE(reader.read());
        display.reset();
        const ReservedDisplayNumber reserved(name);
        if (!reserved.held() && attempt < 5) continue;  // a server of another test came between
        ASSERT_TRUE(reserved.held());
        EXPECT_EQ(reader.read(), std::nullopt);
        EXPECT_EQ(reader.read(), std::nullopt);
        return;
    }
}

// The program reads the idle time on a thread of its own (the agents' sampling) while it opens its
// other X connections on the main thread. With no XAUTHORITY, libXau names the authority file in
// one static buffer, which connections opened on two threads at once would write together (a race
// ThreadSanitizer reports): they are opened one at a time.
TEST_F(IdleTimeReaderTest, OpensItsConnectionBesideTheProgramsOthers) {
    XvfbDisplay display;
    const test::TemporaryFolder home;
    const test::ScopedEnvironment environment({{"XAUTHORITY", std::nullopt}, {"HOME", home.path().string()}});
    IdleTimeReader reader(display.name(), nullptr, test::patience);
    std::optional<IdleTime> read;
    std::optional<X11Connection> keys;  // kept open: the server starts afresh when its last client goes
    std::thread sampling([&] { read = reader.read(); });
    std::thread grabbing([&] { keys.emplace(display.name()); });
    sampling.join();
    grabbing.join();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->source, IdleTimeSource::xScreenSaver);
    EXPECT_TRUE(keys->isOpen());
}

TEST_F(IdleTimeReaderTest, UnavailableWhenNoneAnswers) {
    IdleTimeReader reader(std::nullopt, &session, test::patience);
    EXPECT_EQ(reader.read(), std::nullopt);
    EXPECT_EQ(reader.secondsSinceLastInput(), std::nullopt);
    EXPECT_EQ(IdleTimeReader(std::nullopt, nullptr).secondsSinceLastInput(), std::nullopt);
}

struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::optional<std::string> expected;
};

TEST(IdleTimeReaderDisplayTest, OnlyAnX11SessionHasADisplayToAsk) {
    const DisplayCase cases[] = {
        {"X11", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, ":0"},
        {"no session type", {{"DISPLAY", ":1"}}, ":1"},
        {"Wayland with XWayland", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, std::nullopt},
        {"Wayland by session type", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, std::nullopt},
        {"no display", {{"XDG_SESSION_TYPE", "x11"}}, std::nullopt},
        {"an empty display", {{"DISPLAY", ""}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&](const char* variable) -> const char* {
            const auto found = c.environment.find(variable);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(IdleTimeReader::x11Display(lookup), c.expected);
    }
}

}  // namespace
}  // namespace beamwisp
