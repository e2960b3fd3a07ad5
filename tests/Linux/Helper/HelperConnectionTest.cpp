/*
 * Drives a `HelperConnection` against a scripted peer on a Unix socket. Both ends share one loop
 * on one thread, so neither gets further unless the test runs that loop. Answers are recorded in
 * the order they arrive, with `nullopt` for a command that failed, and `closedCount` counts the
 * runs of the closed callback. Together they show that a command gets one answer however it ends,
 * and when the connection is reported as closed.
 */
#include "Linux/Helper/HelperConnection.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <list>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// A stand-in for the helper on a socket in a temporary folder, served by the test's own loop:
// each line it reads is recorded and answered with the next scripted text, where "close" closes
// the connection instead and "" leaves the command unanswered.
class ScriptedHelper {
public:
    explicit ScriptedHelper(PollLoop& loop) : m_loop(loop), m_path(m_folder.path() / "helper.sock") {
        m_listener = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and the copy stops one byte short of its end, so the path stays
        // terminated.
        std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
        if (::bind(m_listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener.get(), 4) != 0) {
            throw std::runtime_error("cannot listen");
        }
        // Watched only once the socket listens, so `accept()` has a working listener from its
        // first call.
        m_acceptWatch = loop.watch(m_listener.get(), POLLIN, [this](short) { accept(); });
    }

    const std::filesystem::path& path() const { return m_path; }
    std::deque<std::string> script;
    std::vector<std::string> received;
    int accepted = 0;
    int endsSeen = 0;  // connections the application closed

private:
    // Members are destroyed in reverse order, so the watch goes before the descriptor it watches.
    struct Peer {
        UniqueFd fd;
        std::unique_ptr<EventLoop::Watch> watch;
    };
    void accept() {
        UniqueFd fd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd) return;
        ++accepted;
        // The peer has to be in the list before it is watched, since the callback keeps a
        // reference to it. A `std::list` leaves its elements in place as it grows; a vector could
        // move them and leave that reference dangling. Closed peers stay in the list, emptied.
        auto& peer = m_peers.emplace_back(Peer{std::move(fd), nullptr});
        peer.watch = m_loop.watch(peer.fd.get(), POLLIN, [this, &peer](short) { read(peer); });
    }
    // Nothing is carried over between reads, so a command must arrive whole, with its newline, in
    // one read of at most 512 bytes.
    void read(Peer& peer) {
        char buffer[512];
        const ssize_t count = ::read(peer.fd.get(), buffer, sizeof buffer);
        // Zero is the end of the stream; an error is counted as an end too. The watch is dropped
        // before the descriptor, so that the loop does not poll a closed number.
        if (count <= 0) {
            ++endsSeen;
            peer.watch.reset();
            peer.fd.reset();
            return;
        }
        for (const auto& line : lines(std::string(buffer, static_cast<std::size_t>(count)))) {
            received.push_back(line);
            // Copied, as `pop_front()` destroys the element. A script that has run out counts as
            // "", so further commands stay unanswered.
            const std::string answer = script.empty() ? "" : script.front();
            if (!script.empty()) script.pop_front();
            if (answer == "close") {
                peer.watch.reset();
                peer.fd.reset();
                // Lines left over from the same read are dropped, for there is no connection to
                // answer them on.
                return;
            }
            // The application may have closed its end already; without `MSG_NOSIGNAL` the send
            // could then end the test program with SIGPIPE.
            if (!answer.empty()) ::send(peer.fd.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        // Only text that ends in a newline counts: "a\nb\nc" gives "a" and "b", and "c" is
        // dropped.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            result.push_back(text.substr(start, end - start));
        }
        return result;
    }

    PollLoop& m_loop;
    test::TemporaryFolder m_folder;
    std::filesystem::path m_path;
    UniqueFd m_listener;
    std::unique_ptr<EventLoop::Watch> m_acceptWatch;
    std::list<Peer> m_peers;
};

class HelperConnectionTest : public ::testing::Test {
protected:
    PollLoop loop;
    // Declared after `loop`, so it is destroyed first, while the loop its watches belong to still
    // exists.
    ScriptedHelper helper{loop};
    std::vector<std::optional<HelperReply>> answers;
    int closedCount = 0;

    // A reply has the tests' limit to come, unless a test is about its time-out.
    HelperConnection::Options options(uid_t peer = 0, std::chrono::milliseconds replyTimeout = test::patience) {
        HelperConnection::Options result;
        // The peer's user is made up here, so the tests need not run as root to be accepted as a
        // root helper, and can pose as another user to be refused.
        result.peerUser = [peer](int) { return std::optional<uid_t>(peer); };
        result.replyTimeout = replyTimeout;
        return result;
    }
    HelperConnection::Answer record() {
        return [this](std::optional<HelperReply> reply) { answers.push_back(reply); };
    }
    // Ten turns of up to 20 ms each give a surplus answer or a second closed call time to show
    // itself, so the counts checked afterwards are final.
    void settle() {
        for (int turn = 0; turn < 10; ++turn) loop.runOnce(20ms);
    }
};

const HelperReply kHeld{true, HelperSleepState::heldByBeamwisp};

TEST_F(HelperConnectionTest, SendsCommandsOneAtATimeOverOneConnection) {
    helper.script = {"{\"ok\":true,\"state\":1}\n", "{\"ok\":true,\"state\":1}\n", "{\"ok\":true}\n"};
    HelperConnection connection(
        loop, helper.path(), [this] { ++closedCount; }, options());

    connection.send(HelperCommand::enable, record());
    EXPECT_TRUE(connection.isBusy());
    // A second command while the first is in flight fails, and the first still gets its reply.
    connection.send(HelperCommand::heartbeat, record());
    ASSERT_TRUE(loop.runUntil([&] { return answers.size() == 2; }, test::patience));
    // The refused heartbeat is answered first although it was sent second, because the reply to
    // `enable` has to make the trip through the socket.
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], kHeld);

    connection.send(HelperCommand::heartbeat, record());
    ASSERT_TRUE(loop.runUntil([&] { return answers.size() == 3; }, test::patience));
    connection.send(HelperCommand::restore, record());
    ASSERT_TRUE(loop.runUntil([&] { return answers.size() == 4; }, test::patience));

    EXPECT_EQ(answers[2], kHeld);
    // A reply without "state" is still valid; its state is just empty.
    EXPECT_EQ(answers[3], (HelperReply{true, std::nullopt}));
    // One heartbeat, not two: the refused one never reached the helper.
    EXPECT_EQ(helper.received,
              (std::vector<std::string>{R"({"cmd":"enable"})", R"({"cmd":"heartbeat"})", R"({"cmd":"restore"})"}));
    EXPECT_EQ(helper.accepted, 1);
    EXPECT_EQ(closedCount, 0);
}

struct EndCase {
    const char* name;
    std::string reply;  // what the helper does with the command
    bool closeItself;   // the application closes while the command is in flight
    bool destroy;       // the application lets the connection go while the command is in flight
    bool closedSeen;    // whether `closed` runs
};

TEST_F(HelperConnectionTest, EveryCommandEndsInExactlyOneAnswer) {
    const EndCase cases[] = {
        {"the helper closes the connection", "close", false, false, true},
        {"the helper answers what no helper answers", "{\"state\":1}\n", false, false, true},
        {"the helper never answers", "", false, false, true},
        {"a reply line too long to be one", std::string(300, ' '), false, false, true},
        {"the application closes the connection itself", "", true, false, false},
        {"the application lets the connection go", "", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        closedCount = 0;
        // One scripted entry per case, even for "", so that an empty script shows that the helper
        // has read the command.
        helper.script = {c.reply};
        // Only the silent helper is waited out; the other endings come first however slowly the
        // machine runs.
        const bool silent = c.reply.empty() && !c.closeItself && !c.destroy;
        auto connection = std::make_unique<HelperConnection>(
            loop, helper.path(), [this] { ++closedCount; }, options(0, silent ? 200ms : test::patience));
        connection->send(HelperCommand::enable, record());
        // Waits until the command has reached the helper, so closing or destroying the connection
        // below really happens with a command in flight.
        loop.runUntil([&] { return helper.script.empty(); }, test::patience);
        if (c.closeItself) connection->close();
        if (c.destroy) connection.reset();
        ASSERT_TRUE(loop.runUntil([&] { return !answers.empty(); }, test::patience));
        // The first answer is in; a second one, or a late closed call, would come during these
        // turns and fail the exact comparisons below.
        settle();
        EXPECT_EQ(answers, (std::vector<std::optional<HelperReply>>{std::nullopt}));
        EXPECT_EQ(closedCount, c.closedSeen ? 1 : 0);
        if (connection) {
            EXPECT_FALSE(connection->isOpen());
        }
    }
}

TEST_F(HelperConnectionTest, TalksOnlyToARootPeer) {
    // User 1000 instead of root: the command must fail before anything is written, which the empty
    // `received` shows.
    HelperConnection connection(
        loop, helper.path(), [this] { ++closedCount; }, options(1000));
    connection.send(HelperCommand::enable, record());
    ASSERT_TRUE(loop.runUntil([&] { return !answers.empty(); }, test::patience));
    settle();
    EXPECT_EQ(answers, (std::vector<std::optional<HelperReply>>{std::nullopt}));
    EXPECT_EQ(closedCount, 1);
    EXPECT_TRUE(helper.received.empty());
}

TEST_F(HelperConnectionTest, NoHelperListeningFailsTheCommand) {
    // The folder exists but the socket does not, so connecting itself fails. That too gives an
    // answer and one closed call.
    HelperConnection connection(
        loop, helper.path().parent_path() / "missing.sock", [this] { ++closedCount; }, options());
    connection.send(HelperCommand::restore, record());
    ASSERT_TRUE(loop.runUntil([&] { return !answers.empty(); }, test::patience));
    settle();
    EXPECT_EQ(answers, (std::vector<std::optional<HelperReply>>{std::nullopt}));
    EXPECT_EQ(closedCount, 1);
}

TEST_F(HelperConnectionTest, AClosedConnectionIsMadeAgainForTheNextCommand) {
    helper.script = {"close", "{\"ok\":true,\"state\":1}\n"};
    HelperConnection connection(
        loop, helper.path(), [this] { ++closedCount; }, options());
    connection.send(HelperCommand::enable, record());
    // Waits for the closed call and not for the answer, so the second command is sent after the
    // first connection has ended.
    ASSERT_TRUE(loop.runUntil([&] { return closedCount == 1; }, test::patience));
    connection.send(HelperCommand::enable, record());
    ASSERT_TRUE(loop.runUntil([&] { return answers.size() == 2; }, test::patience));
    EXPECT_EQ(answers[1], kHeld);
    // Two connections for two commands: the second `send()` connected again by itself.
    EXPECT_EQ(helper.accepted, 2);
}

}  // namespace
}  // namespace beamwisp
