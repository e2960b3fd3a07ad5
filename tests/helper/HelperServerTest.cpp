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

class HelperServerTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    std::filesystem::path socketPath = folder.path() / "helper.sock";
    Date now{740'000'000};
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
        server = std::make_unique<HelperServer>(
            loop, std::move(listener), service, [](const ucred&) { return true; }, send);
        server->start();
    }
    // Everything that has arrived is handled: the loop runs until it finds nothing to do.
    void settle() {
        while (loop.runOnce(0ms)) {}
    }
    std::unique_ptr<HelperClient> connect() {
        auto client = std::make_unique<HelperClient>(socketPath);
        settle();
        return client;
    }
    std::string ask(HelperClient& client, HelperCommand command) {
        client.send(HelperProtocol::commandLine(command));
        settle();
        return client.received();
    }
};

const std::string kHeldLine = HelperProtocol::replyLine({true, HelperSleepState::heldByBeamwisp});

// Someone allowed to connect can fill every slot without a word; the program's own enable still
// gets through, in the place of the oldest of them.
TEST_F(HelperServerTest, SixteenIdleConnectionsStillLeaveRoomForTheProgram) {
    serve();
    std::vector<std::unique_ptr<HelperClient>> idle;
    for (std::size_t i = 0; i < HelperServer::maxClients; ++i) idle.push_back(connect());
    ASSERT_EQ(server->clientCount(), HelperServer::maxClients);

    auto program = connect();
    EXPECT_EQ(ask(*program, HelperCommand::enable), kHeldLine);
    EXPECT_TRUE(idle.front()->closedByHelper());
    for (std::size_t i = 1; i < idle.size(); ++i) EXPECT_FALSE(idle[i]->closedByHelper());
    EXPECT_EQ(server->clientCount(), HelperServer::maxClients);
}

TEST_F(HelperServerTest, ConnectionsThatAskForALeaseAreNeverDisplaced) {
    serve();
    std::vector<std::unique_ptr<HelperClient>> asking;
    for (std::size_t i = 0; i < HelperServer::maxClients; ++i) {
        asking.push_back(connect());
        ask(*asking.back(), HelperCommand::heartbeat);  // refused, but asked
    }
    auto late = connect();
    EXPECT_TRUE(late->closedByHelper());
    for (auto& client : asking) EXPECT_FALSE(client->closedByHelper());
}

TEST_F(HelperServerTest, AConnectionWithoutACommandForTenSecondsIsClosed) {
    serve();
    auto silent = connect();
    auto speaking = connect();
    ask(*speaking, HelperCommand::restore);
    auto trickling = connect();
    trickling->send("{\"cmd\":");  // never a complete line
    settle();

    now = now.adding(HelperServer::silentLimit - 0.5);
    server->closeSilentClients();
    settle();
    EXPECT_FALSE(silent->closedByHelper());
    EXPECT_FALSE(trickling->closedByHelper());

    now = now.adding(0.5);
    server->closeSilentClients();
    settle();
    EXPECT_TRUE(silent->closedByHelper());
    EXPECT_TRUE(trickling->closedByHelper());
    EXPECT_FALSE(speaking->closedByHelper());
    EXPECT_EQ(server->clientCount(), 1u);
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
