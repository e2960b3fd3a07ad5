#include "helper/HelperServer.hpp"

#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// A switch that always works and reads as nobody else's.
class WorkingLidSwitch final : public LidSleepSwitching {
public:
    bool setSleepDisabled(bool) override { return true; }
    std::optional<bool> sleepDisabled() override { return false; }
};

sockaddr_un socketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A client on the test's own thread: it never blocks, the test turns the server's loop between steps.
class HelperClient {
public:
    explicit HelperClient(const std::filesystem::path& socket)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_un address = socketAddress(socket);
        if (::connect(m_fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "cannot connect: " << std::strerror(errno);
    }
    void send(const std::string& line) { ::send(m_fd.get(), line.data(), line.size(), MSG_NOSIGNAL); }
    // What has arrived so far.
    std::string received() {
        char buffer[512];
        for (ssize_t n; (n = ::recv(m_fd.get(), buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) {
            m_text.append(buffer, static_cast<std::size_t>(n));
        }
        return m_text;
    }
    // Whether the helper has closed its end: a read finds the end of the stream.
    bool closedByHelper() {
        received();
        char c = 0;
        return ::recv(m_fd.get(), &c, 1, MSG_DONTWAIT) == 0;
    }

private:
    UniqueFd m_fd;
    std::string m_text;
};

// Sends half of each reply, as a socket with little room left may.
ssize_t sendHalf(int fd, const void* bytes, std::size_t length, int flags) {
    return ::send(fd, bytes, length / 2, flags);
}

constexpr uid_t kAda = 1000;
constexpr uid_t kGrace = 1001;

// The helper's service and server on a socket of their own, with the test's clock. The test says
// which user each new peer is; Ada, Grace and root are allowed.
struct ServedHelper {
    test::TemporaryFolder folder;
    std::filesystem::path socketPath = folder.path() / "helper.sock";
    Date now{740'000'000};
    uid_t peerUser = kAda;
    WorkingLidSwitch lidSwitch;
    HelperService service{lidSwitch,
                          SleepMarker(folder.path(), ClosedLidHelperIdentity("org.example.Test"), ::geteuid()),
                          [this] { return now; }, Logger("test", "closed-lid")};
    PollLoop loop;
    std::unique_ptr<HelperServer> server;

    void serve(HelperServer::Send send = ::send) {
        UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_un address = socketAddress(socketPath);
        ASSERT_EQ(::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener.get(), 64), 0);
        service.recoverAtLaunch();
        const auto allowed = [](const ucred& peer) { return peer.uid == kAda || peer.uid == kGrace || peer.uid == 0; };
        const auto peerOf = [this](int fd) {
            auto peer = peerCredentials(fd);
            if (peer) peer->uid = peerUser;
            return peer;
        };
        server = std::make_unique<HelperServer>(loop, std::move(listener), service, allowed, send, peerOf);
        server->start();
    }
    // Everything that has arrived is handled: the loop runs until it finds nothing to do.
    void settle() {
        while (loop.runOnce(0ms)) {}
    }
    std::unique_ptr<HelperClient> connect(uid_t user = kAda) {
        peerUser = user;
        auto client = std::make_unique<HelperClient>(socketPath);
        settle();
        return client;
    }
    std::string ask(HelperClient& client, HelperCommand command) {
        client.send(HelperProtocol::commandLine(command));
        settle();
        return client.received();
    }
    // The time passes and the daemon's tick comes: first the quiet connections go, then the lease
    // may run out.
    void tickAt(Date date) {
        now = date;
        server->closeQuietClients();
        service.tick();
        settle();
    }
};

class HelperServerTest : public ::testing::Test, protected ServedHelper {};

const std::string kHeldLine = HelperProtocol::replyLine({true, HelperSleepState::heldByBeamwisp});

// One allowed user fills every slot, silent or with a command each; a connection of anyone allowed
// (the same user's program, root, another user) still gets through in the place of the oldest
// connection that holds no lease. The holder keeps its slot however old it is.
TEST(HelperServerSlotsTest, AFullTableOfOneUserMakesRoomForAnyone) {
    struct Case {
        const char* name;
        std::optional<HelperCommand> first;  // what the oldest connection sent
        std::optional<HelperCommand> rest;   // what each of the others sent
        std::size_t displaced;
    };
    const Case cases[] = {
        {"all silent", std::nullopt, std::nullopt, 0},
        {"a refused heartbeat each", HelperCommand::heartbeat, HelperCommand::heartbeat, 0},
        {"an enable each: the lease ends with the newest", HelperCommand::enable, HelperCommand::enable, 0},
        {"the oldest holds the lease", HelperCommand::enable, HelperCommand::heartbeat, 1},
    };
    for (const auto& c : cases) {
        for (const uid_t newcomer : {kAda, uid_t{0}, kGrace}) {
            SCOPED_TRACE(std::string(c.name) + ", then user " + std::to_string(newcomer));
            ServedHelper helper;
            helper.serve();
            std::vector<std::unique_ptr<HelperClient>> held;
            for (std::size_t i = 0; i < HelperServer::maxClients; ++i) {
                held.push_back(helper.connect(kAda));
                if (const auto command = i == 0 ? c.first : c.rest) helper.ask(*held.back(), *command);
            }
            ASSERT_EQ(helper.server->clientCount(), HelperServer::maxClients);

            auto late = helper.connect(newcomer);
            EXPECT_EQ(helper.ask(*late, HelperCommand::enable), kHeldLine);
            for (std::size_t i = 0; i < held.size(); ++i) {
                EXPECT_EQ(held[i]->closedByHelper(), i == c.displaced) << "connection " << i;
            }
            EXPECT_EQ(helper.server->clientCount(), HelperServer::maxClients);
        }
    }
}

// Only the lease holder may stay quiet: any other connection goes 10 s after it last sent a whole
// command, whether it never did, only trickled, was refused, gave its lease back or lost it to
// another; and the holder goes too once its lease has run out.
TEST_F(HelperServerTest, AConnectionWithoutTheLeaseQuietForTenSecondsIsClosed) {
    serve();
    const Date start = now;
    auto silent = connect();
    auto trickling = connect();
    trickling->send("{\"cmd\":");  // never a complete line
    settle();
    auto refused = connect();
    ask(*refused, HelperCommand::heartbeat);
    auto restored = connect();
    ask(*restored, HelperCommand::restore);
    auto overtaken = connect();
    ask(*overtaken, HelperCommand::enable);
    auto holder = connect(kGrace);
    ASSERT_EQ(ask(*holder, HelperCommand::enable), kHeldLine);
    auto talking = connect();

    tickAt(start.adding(5));
    ask(*talking, HelperCommand::heartbeat);  // refused, but it spoke
    tickAt(start.adding(HelperServer::quietLimit - 0.5));
    for (auto* client : {&silent, &trickling, &refused, &restored, &overtaken, &holder, &talking})
        EXPECT_FALSE((*client)->closedByHelper());

    tickAt(start.adding(HelperServer::quietLimit));
    for (auto* client : {&silent, &trickling, &refused, &restored, &overtaken})
        EXPECT_TRUE((*client)->closedByHelper());
    EXPECT_FALSE(talking->closedByHelper());
    EXPECT_FALSE(holder->closedByHelper());

    tickAt(start.adding(5 + HelperServer::quietLimit));
    EXPECT_TRUE(talking->closedByHelper());
    EXPECT_FALSE(holder->closedByHelper());
    EXPECT_EQ(server->clientCount(), 1u);

    // No heartbeat came: the lease ends at its first tick, the holder's quiet connection at the next.
    tickAt(start.adding(SleepGuard::leaseLength));
    tickAt(start.adding(SleepGuard::leaseLength + 5));
    EXPECT_TRUE(holder->closedByHelper());
    EXPECT_EQ(server->clientCount(), 0u);
}

// What follows a reply cut short would be read as part of it: the connection ends there.
TEST_F(HelperServerTest, AReplyOnlyPartlySentClosesTheConnection) {
    serve(sendHalf);
    auto client = connect();
    const std::string received = ask(*client, HelperCommand::enable);
    EXPECT_EQ(received, kHeldLine.substr(0, kHeldLine.size() / 2));
    EXPECT_TRUE(client->closedByHelper());
    EXPECT_EQ(server->clientCount(), 0u);
}

}  // namespace
}  // namespace beamwisp
