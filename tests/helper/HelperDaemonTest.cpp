/*
 * Runs the real helper program against a private bus with a fake logind on it, and checks when the
 * lid inhibitor is taken and given back. Most tests speak the line protocol through Connection,
 * then look at three places that must agree: the reply, the inhibitors logind holds, and the
 * marker file under the state root. One test puts the application's own HelperConnection in place
 * of the raw socket. The last two need no running helper: they check the systemd units and the
 * command-line parser.
 */
#include "helper/HelperDaemon.hpp"

#include "BeamwispKit/ClosedLid/LidSleepSwitching.hpp"
#include "Linux/Helper/HelperConnection.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/SocketActivatedHelper.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

using namespace beamwisp;
using namespace std::chrono_literals;
using test::SocketActivatedHelper;

namespace {

const std::string kHelperID = BEAMWISP_HELPER_ID;
const std::string kMarkerName = "sleep-disabled-by-beamwisp";
const std::string kEnable = "{\"cmd\":\"enable\"}\n";
const std::string kHeartbeat = "{\"cmd\":\"heartbeat\"}\n";
const std::string kRestore = "{\"cmd\":\"restore\"}\n";

// One connection to the helper, as the application holds it: a line out, a line back.
class Connection {
public:
    explicit Connection(const std::filesystem::path& socket) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short of the array, so the path
        // stays terminated whatever its length.
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        // The time-out bounds each read, so a helper that never replies fails the test instead of
        // hanging it.
        const timeval patience{std::chrono::duration_cast<std::chrono::seconds>(test::patience).count(), 0};
        ::setsockopt(m_fd.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        // The socket's file appears when it is bound, a moment before it listens.
        if (!test::turnUntil(
                [&] { return ::connect(m_fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0; },
                [] { std::this_thread::sleep_for(10ms); }))
            throw std::runtime_error("cannot connect to " + socket.string());
    }
    // The reply line without its newline; empty when the helper closed the connection instead.
    std::string ask(const std::string& line) {
        ::send(m_fd.get(), line.data(), line.size(), MSG_NOSIGNAL);
        std::string reply;
        char c = 0;
        // Reading one byte at a time takes nothing beyond the newline, so a later reply stays in
        // the socket for the next ask.
        for (ssize_t count; (count = ::read(m_fd.get(), &c, 1)) == 1;) {
            if (c == '\n') return reply;
            reply += c;
        }
        m_closed = errno != EAGAIN && errno != EWOULDBLOCK;
        return reply;
    }
    // Whether the last ask ended because the helper closed the connection, not by waiting in vain.
    bool closed() const { return m_closed; }
    // Whether the helper has closed its end: a read sees the end of the stream (or a reset).
    bool closedByHelper() {
        char c = 0;
        return ::read(m_fd.get(), &c, 1) <= 0;
    }
    void close() { m_fd.reset(); }

private:
    UniqueFd m_fd;
    bool m_closed = false;
};

// Exactly one inhibitor may be held: a second one, even an identical one, fails the check just as
// a wrong mode or owner does.
bool holdsLidLock(const std::vector<test::FakeLogind::Inhibitor>& held) {
    return held.size() == 1 && held[0].what == LidSleepSwitching::inhibitWhat && held[0].mode == "block" &&
           held[0].who == kHelperID;
}

bool holdsNothing(const std::vector<test::FakeLogind::Inhibitor>& held) { return held.empty(); }

// Sets up a fresh state folder, bus and fake logind for each test. The members' order matters:
// m_logind is built on m_systemBus, so the bus must come before it and is destroyed after it. The
// helper itself is a local of each test and is therefore gone before any of them.
class HelperDaemonTest : public ::testing::Test {
protected:
    std::unique_ptr<SocketActivatedHelper> start(std::vector<std::string> allowed = {}) {
        std::vector<std::string> options = {"--state-root", m_folder.path().string()};
        // Without a list, only the user running the test is allowed, which is also the user
        // Connection connects as. The refusal test passes another one.
        if (allowed.empty()) allowed.push_back(std::to_string(::getuid()));
        for (const auto& user : allowed) options.insert(options.end(), {"--allowed-user", user});
        return std::make_unique<SocketActivatedHelper>(BEAMWISP_HELPER_PROGRAM, m_folder.path(), m_systemBus.address(),
                                                       options);
    }
    std::filesystem::path marker() const { return m_folder.path() / kHelperID / kMarkerName; }
    // A client whose enable the helper answered, with the lid lock held.
    void enable(Connection& client, const SocketActivatedHelper& helper) {
        // An ASSERT that fails here leaves only this function, not the test that called it. That
        // is why callers check HasFatalFailure() straight afterwards.
        ASSERT_EQ(client.ask(kEnable), R"({"ok":true,"state":1})") << helper.log();
        ASSERT_TRUE(m_logind.waitUntil(holdsLidLock));
    }

    test::TemporaryFolder m_folder;
    test::PrivateBus m_systemBus;
    test::FakeLogind m_logind{m_systemBus};
};

TEST_F(HelperDaemonTest, HoldsTheLidInhibitorFromEnableUntilRestore) {
    auto helper = start();
    Connection client(helper->socket());

    enable(client, *helper);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(std::filesystem::exists(marker()));
    EXPECT_EQ(client.ask(kHeartbeat), R"({"ok":true,"state":1})");

    EXPECT_EQ(client.ask(kRestore), R"({"ok":true})");
    // The reply and the release reach the test by different ways, the socket and the bus, so the
    // release is waited for rather than expected at once. The marker is looked at directly.
    EXPECT_TRUE(m_logind.waitUntil(holdsNothing));
    EXPECT_FALSE(std::filesystem::exists(marker()));
    EXPECT_EQ(helper->terminate(), 0);
}

TEST_F(HelperDaemonTest, ReleasesTheInhibitorWhenTheClientGoes) {
    auto helper = start();
    Connection client(helper->socket());
    enable(client, *helper);
    if (HasFatalFailure()) return;

    client.close();
    EXPECT_TRUE(m_logind.waitUntil(holdsNothing));
    // The next client is served by the same process, under the next number.
    Connection next(helper->socket());
    // The new client's heartbeat is refused with state 0: what the earlier connection had enabled
    // does not pass on to the next one.
    EXPECT_EQ(next.ask(kHeartbeat), R"({"ok":false,"state":0})");
    EXPECT_FALSE(std::filesystem::exists(marker()));
    EXPECT_EQ(helper->terminate(), 0);
}

TEST_F(HelperDaemonTest, ReleasesTheInhibitorOnSIGTERM) {
    auto helper = start();
    Connection client(helper->socket());
    enable(client, *helper);
    if (HasFatalFailure()) return;

    // The client keeps its connection open throughout, so it is the termination and not a lost
    // client that gives the lock back and removes the marker.
    EXPECT_EQ(helper->terminate(), 0);
    EXPECT_TRUE(m_logind.waitUntil(holdsNothing));
    EXPECT_FALSE(std::filesystem::exists(marker()));
    EXPECT_TRUE(client.closedByHelper());
}

TEST_F(HelperDaemonTest, RemovesAMarkerFoundAtStartBeforeItsFirstReply) {
    std::filesystem::create_directories(marker().parent_path());
    // An empty file is enough to stand for an earlier run that ended without restoring; it has to
    // exist before the helper starts.
    std::ofstream(marker()).flush();
    auto helper = start();
    Connection client(helper->socket());

    // A heartbeat is sent because it enables nothing itself. Once its reply is there the marker
    // must already be gone, so no waiting is needed before the check.
    EXPECT_EQ(client.ask(kHeartbeat), R"({"ok":false,"state":0})") << helper->log();
    EXPECT_FALSE(std::filesystem::exists(marker()));
    EXPECT_NE(helper->log().find("Restoring sleep left off by an earlier run"), std::string::npos);
    EXPECT_EQ(helper->terminate(), 0);
}

TEST_F(HelperDaemonTest, ClosesARefusedPeerWithoutAnAnswer) {
    // The only allowed user is one number above the test's own, so the peer is turned away for who
    // it is, although its command is a valid one.
    auto helper = start({std::to_string(::getuid() + 1)});
    Connection client(helper->socket());

    EXPECT_EQ(client.ask(kEnable), "");
    EXPECT_TRUE(client.closed());
    EXPECT_TRUE(m_logind.inhibitors().empty());
    EXPECT_EQ(helper->terminate(), 0) << helper->log();
}

TEST_F(HelperDaemonTest, ClosesAConnectionThatSendsWhatNoClientSends) {
    auto helper = start();
    {
        SCOPED_TRACE("a line longer than 256 bytes");
        Connection client(helper->socket());
        // The enable at the end is well formed, but with 300 spaces before it the line is over the
        // limit, so it must not be carried out.
        EXPECT_EQ(client.ask(std::string(300, ' ') + kEnable), "");
        EXPECT_TRUE(client.closed());
    }
    {
        SCOPED_TRACE("257 bytes without a newline yet");
        Connection client(helper->socket());
        // One byte over the limit is enough to be closed, without the helper waiting for a newline
        // that may never come.
        EXPECT_EQ(client.ask(std::string(257, ' ')), "");
        EXPECT_TRUE(client.closed());
    }
    {
        SCOPED_TRACE("an unknown command");
        Connection client(helper->socket());
        EXPECT_EQ(client.ask("{\"cmd\":\"suspend\"}\n"), "");
        EXPECT_TRUE(client.closed());
    }
    {
        SCOPED_TRACE("a command after one that was refused on the same connection");
        Connection client(helper->socket());
        // The first line has 275 bytes before its newline: 23 up to the padding, 250 of padding
        // and 2 to close it. The valid enable behind it arrives in the same send and must be
        // dropped with the connection.
        EXPECT_EQ(client.ask("{\"cmd\":\"enable\",\"pad\":\"" + std::string(250, 'x') + "\"}\n" + kEnable), "");
        EXPECT_TRUE(client.closed());
    }
    // None of the four attempts may have left a lock behind. The fresh connection that follows
    // shows that the helper closed only the offending connections and goes on serving.
    EXPECT_TRUE(m_logind.inhibitors().empty());
    Connection client(helper->socket());
    EXPECT_EQ(client.ask(kEnable), R"({"ok":true,"state":1})") << helper->log();
    EXPECT_EQ(helper->terminate(), 0);
}

TEST_F(HelperDaemonTest, ServesTheApplicationsConnection) {
    auto helper = start();
    PollLoop loop;
    int closedCount = 0;
    HelperConnection::Options options;
    // The peer is whoever made the listening socket: systemd, running as root; here, this test's user.
    options.policy = ClosedLidPeerPolicy::forClient({::getuid()});
    // The helper starts with the first connection; however slowly it does, each reply comes.
    options.replyTimeout = test::patience;
    HelperConnection connection(
        loop, helper->socket(), [&] { ++closedCount; }, options);
    std::vector<std::optional<HelperReply>> answers;
    // Sends one command and turns the loop until its reply has been recorded. The expected count
    // is taken after send, so this relies on replies arriving while the loop runs and not within
    // send itself. A wait in vain gives nullopt, which differs from each reply expected below.
    const auto ask = [&](HelperCommand command) {
        connection.send(command, [&](std::optional<HelperReply> reply) { answers.push_back(reply); });
        const std::size_t expected = answers.size() + 1;
        return loop.runUntil([&] { return answers.size() == expected; }, test::patience) ? answers.back()
                                                                                         : std::nullopt;
    };

    EXPECT_EQ(ask(HelperCommand::enable), (HelperReply{true, HelperSleepState::heldByBeamwisp})) << helper->log();
    EXPECT_TRUE(m_logind.waitUntil(holdsLidLock));
    EXPECT_EQ(ask(HelperCommand::heartbeat), (HelperReply{true, HelperSleepState::heldByBeamwisp}));
    connection.close();
    EXPECT_TRUE(m_logind.waitUntil(holdsNothing));
    // Sending after close() works because the connection is opened anew for it. A restore reply
    // carries no state, hence the nullopt.
    EXPECT_EQ(ask(HelperCommand::restore), (HelperReply{true, std::nullopt}));
    // The callback stays silent when the application closes the connection itself.
    EXPECT_EQ(closedCount, 0);
    EXPECT_EQ(helper->terminate(), 0);
}

TEST(HelperUnitsTest, SystemdAcceptsTheUnits) {
    const std::string folder = BEAMWISP_HELPER_UNITS;
    // Standard error is merged into the pipe, because popen passes on standard output only and the
    // complaints have to be seen.
    const std::string command = "systemd-analyze verify '" + folder + "/" + kHelperID + ".socket' '" + folder + "/" +
                                kHelperID + ".service' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // A warning can leave the exit status at 0, so the output must be empty as well.
    EXPECT_EQ(output, "");
}

// An empty `options` means that the command line is refused as a whole.
struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<HelperOptions> options;
};

// Values left out keep their defaults: the state root is /var/lib when only users are given, and
// the user set stays absent, not empty, when none is named. The users form a set, so 1000 followed
// by 0 equals {0, 1000}. A number must fill its argument entirely, so "1000x" is refused rather
// than read as 1000.
TEST(HelperOptionsTest, ParsesTheCommandLine) {
    const OptionsCase cases[] = {
        {"none", {}, HelperOptions{}},
        {"a state root", {"--state-root", "/tmp/x"}, HelperOptions{"/tmp/x", std::nullopt}},
        {"users",
         {"--allowed-user", "1000", "--allowed-user", "0"},
         HelperOptions{"/var/lib", std::set<uid_t>{0, 1000}}},
        {"a user that is no number", {"--allowed-user", "alice"}, std::nullopt},
        {"a user with trailing text", {"--allowed-user", "1000x"}, std::nullopt},
        {"an empty state root", {"--state-root", ""}, std::nullopt},
        {"an option without its value", {"--state-root"}, std::nullopt},
        {"an unknown option", {"--verbose", "1"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseHelperOptions(c.arguments), c.options);
    }
}

}  // namespace
