#include "Beamwisp/Services/RemoteControl/RemoteControlServer.hpp"

#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteSocket.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/LineClient.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using TestClient = test::LineClient;

std::string statusLine() { return *RemoteCoding::line(RemoteRequest::make(RemoteRequest::Command::status)); }

RemoteResponse decoded(const std::string& line) {
    const auto response = RemoteCoding::decode<RemoteResponse>(line);
    if (!response) ADD_FAILURE() << "not a response line: " << line;
    return response.value_or(RemoteResponse::failure("?"));
}

class RemoteControlServerTest : public ::testing::Test {
protected:
    test::TemporaryFolder home;
    PollLoop loop;
    std::vector<RemoteRequest> handled;
    std::optional<uid_t> peerUser = ::geteuid();

    std::string folder() const { return (home.path() / "Beamwisp").string(); }
    std::string socketPath() const { return folder() + "/beamwisp.sock"; }

    // A client's request has the tests' limit to arrive, unless a test is about the time-out.
    RemoteControlServer::Options options(std::chrono::milliseconds timeout = test::patience) {
        return {.maxClients = 8, .timeout = timeout, .user = ::geteuid(), .peerUser = [this](int) { return peerUser; }};
    }
    std::unique_ptr<RemoteControlServer> server(std::chrono::milliseconds timeout = test::patience) {
        return std::make_unique<RemoteControlServer>(
            loop,
            [this](const RemoteRequest& request) {
                handled.push_back(request);
                RemoteResponse response;
                response.ok = true;
                response.error = "handled " + std::string(request.command.rawValue());
                return response;
            },
            options(timeout));
    }
    // Runs `client` on its own thread while the loop serves, and gives what it read.
    std::string exchange(std::function<std::string()> client) {
        auto result = std::async(std::launch::async, std::move(client));
        pump([&] { return result.wait_for(0ms) == std::future_status::ready; });
        return result.get();
    }
    // Turns the loop in short slices, since what ends the wait happens on other threads.
    void pump(const std::function<bool()>& done) {
        test::turnUntil(done, [this] { loop.runOnce(10ms); });
    }
    std::string request(const std::string& bytes) {
        return exchange([&] {
            TestClient client(socketPath());
            client.write(bytes);  // a refused client finds out by reading nothing
            return client.readAll();
        });
    }
};

TEST_F(RemoteControlServerTest, ListensInAPrivateFolderAndAnswersOneLine) {
    auto listening = server();
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    struct stat status {};
    ASSERT_EQ(::lstat(socketPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const std::string answer = request(statusLine());
    EXPECT_EQ(decoded(answer).error, "handled status");
    EXPECT_EQ(answer.back(), '\n');
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].command, RemoteRequest::Command::status);

    listening->stop();
    EXPECT_FALSE(fs::exists(socketPath()));
}

TEST_F(RemoteControlServerTest, ALiveServerElsewhereIsLeftAloneAndAStaleSocketReplaced) {
    auto first = server();
    ASSERT_EQ(first->startListening(folder(), socketPath()), RemoteServerState::running());
    PollLoop otherLoop;
    RemoteControlServer second(otherLoop, [](const RemoteRequest&) { return RemoteResponse{}; });
    EXPECT_EQ(second.startListening(folder(), socketPath()), RemoteServerState::servedElsewhere());
    EXPECT_EQ(decoded(request(statusLine())).error, "handled status");  // the first still answers

    // A socket file nobody listens on any more, as a crashed run leaves it.
    first.reset();
    {
        const UniqueFd stale(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socketPath().c_str());
        ASSERT_EQ(::bind(stale.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    EXPECT_FALSE(RemoteControlServer::isServedElsewhere(socketPath()));
    auto third = server();
    EXPECT_EQ(third->startListening(folder(), socketPath()), RemoteServerState::running());
    EXPECT_EQ(decoded(request(statusLine())).error, "handled status");
}

TEST_F(RemoteControlServerTest, AnythingButASocketAtThePathIsNotRemoved) {
    fs::create_directories(folder());
    std::ofstream(socketPath()) << "someone's file";
    auto refused = server();
    const auto state = refused->startListening(folder(), socketPath());
    EXPECT_EQ(state, RemoteServerState::failed("bind", EEXIST));
    EXPECT_EQ(state.problem(), "Command-line control unavailable: couldn't bind the socket (File exists).");
    std::ifstream kept(socketPath());
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "someone's file");
}

TEST_F(RemoteControlServerTest, AFileWhereTheFolderGoesIsReportedAndKept) {
    fs::create_directories(fs::path(folder()).parent_path());
    std::ofstream(folder()) << "someone's file";
    const auto state = server()->startListening(folder(), socketPath());
    EXPECT_EQ(state, RemoteServerState::failed("mkdir", EEXIST));
    EXPECT_TRUE(fs::is_regular_file(folder()));
}

TEST_F(RemoteControlServerTest, APathThatDoesNotFitIsRefused) {
    const std::string deep = home.path().string() + "/" + std::string(120, 'd');
    EXPECT_EQ(server()->startListening(deep, deep + "/beamwisp.sock"), RemoteServerState::pathTooLong());
}

struct BadRequestCase {
    const char* name;
    std::string bytes;
};

TEST_F(RemoteControlServerTest, WhatIsNoRequestIsAnsweredWithTheUpdateHint) {
    // Longer than any run of the tests: a request that is only answered when its time is up gets
    // nothing before the client gives up.
    auto listening = server(std::chrono::hours(24));
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    const BadRequestCase cases[] = {
        {"not JSON", "hello\n"},
        {"an unknown command", "{\"command\":\"dance\"}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RemoteResponse response = decoded(request(c.bytes));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.error, RemoteControlServer::unreadableRequest);
        EXPECT_EQ(response.status, std::nullopt);
    }
    EXPECT_TRUE(handled.empty());
}

// The wire's dates stop at the year 9999: a status it cannot write still gets the client an answer.
TEST_F(RemoteControlServerTest, AStatusThatCannotBeWrittenIsAnsweredWithAnError) {
    RemoteControlServer listening(
        loop,
        [](const RemoteRequest&) {
            RemoteResponse response;
            response.ok = true;
            response.status = StatusReport{};
            response.status->awake = true;
            response.status->endDate = Date::fromUnix(253402300800.0);  // 10000-01-01
            return response;
        },
        options());
    ASSERT_EQ(listening.startListening(folder(), socketPath()), RemoteServerState::running());
    const RemoteResponse response = decoded(request(statusLine()));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, RemoteControlServer::unwritableResponse);
}

// A line of the tool's own making over the limit is no sign of an old tool: the answer says that it
// is too long. A line that just fits is carried out.
TEST_F(RemoteControlServerTest, ALineOverTheLimitIsAnsweredAsTooLong) {
    auto listening = server();
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    const auto padded = [](std::size_t bytes) {
        const std::string head = "{\"command\":\"status\",\"label\":\"";
        const std::string tail = "\"}\n";
        return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
    };
    const std::string tooLong = RemoteSocket::requestTooLong;
    const BadRequestCase cases[] = {
        {"no line end within the limit", padded(100000).substr(0, 70000)},
        // The line end may come in the same read as the bytes past the limit.
        {"a whole line one byte over", padded(RemoteSocket::maxMessageBytes + 1)},
        {"a whole line far over", padded(100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RemoteResponse response = decoded(request(c.bytes));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.error, tooLong);
    }
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(decoded(request(padded(RemoteSocket::maxMessageBytes))).error, "handled status");
}

TEST_F(RemoteControlServerTest, ARequestSplitAcrossWritesIsJoined) {
    auto listening = server();
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    const std::string line = statusLine();
    const std::string answer = exchange([&] {
        TestClient client(socketPath());
        EXPECT_TRUE(client.write(line.substr(0, 5)));
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(client.write(line.substr(5)));
        return client.readAll();
    });
    EXPECT_EQ(decoded(answer).error, "handled status");
}

TEST_F(RemoteControlServerTest, AnotherUsersProcessGetsNoAnswer) {
    auto listening = server();
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    peerUser = ::geteuid() + 1;
    EXPECT_EQ(request(statusLine()), "");
    peerUser = std::nullopt;  // credentials that cannot be read count as a stranger's
    EXPECT_EQ(request(statusLine()), "");
    EXPECT_TRUE(handled.empty());
}

// Eight silent clients hold every slot; the ninth is closed at once, and a slow client never
// holds up one that asks: the silent ones have longer than any run of the tests to speak.
TEST_F(RemoteControlServerTest, ANinthClientIsClosedAndSlowOnesBlockNobody) {
    auto listening = server(std::chrono::hours(24));
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    std::vector<std::unique_ptr<TestClient>> silent;
    for (int i = 0; i < 7; ++i) silent.push_back(std::make_unique<TestClient>(socketPath()));
    pump([&] { return listening->clientCount() == 7; });
    ASSERT_EQ(listening->clientCount(), 7u);

    EXPECT_EQ(decoded(request(statusLine())).error, "handled status");  // the eighth slot

    silent.push_back(std::make_unique<TestClient>(socketPath()));
    pump([&] { return listening->clientCount() == 8; });
    EXPECT_EQ(request(statusLine()), "");  // the ninth
    EXPECT_EQ(handled.size(), 1u);
}

// A silent client is answered with what arrived (nothing) when its time is up.
TEST_F(RemoteControlServerTest, ASilentClientIsAnsweredWhenItsTimeIsUp) {
    auto listening = server(300ms);
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    TestClient silent(socketPath());
    const std::string late = exchange([&] { return silent.readAll(); });
    EXPECT_EQ(decoded(late).error, RemoteControlServer::unreadableRequest);
    EXPECT_TRUE(handled.empty());
}

// Eight clients that send a byte every half second, for as long as the test runs, hold every slot,
// but only for the time a request has in all: a well-formed request is answered after that.
TEST_F(RemoteControlServerTest, TricklingClientsLoseTheirSlotsWhenTheirTimeIsUp) {
    auto listening = server(2000ms);
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    std::atomic<bool> done{false};
    std::vector<std::future<void>> tricklers;
    for (int i = 0; i < 8; ++i) {
        tricklers.push_back(std::async(std::launch::async, [&] {
            TestClient client(socketPath());
            while (!done && client.write("{")) std::this_thread::sleep_for(500ms);
        }));
    }
    pump([&] { return listening->clientCount() == 8; });
    ASSERT_EQ(listening->clientCount(), 8u);

    const auto start = MonotonicClock::now();
    const std::string answer = exchange([&] {
        while (MonotonicClock::now() - start < test::patience) {
            TestClient client(socketPath());
            if (client.write(statusLine())) {
                if (std::string text = client.readAll(); !text.empty()) return text;
            }
            std::this_thread::sleep_for(20ms);  // refused while the slots are held: try again
        }
        return std::string();
    });
    done = true;
    pump([&] {
        return std::all_of(tricklers.begin(), tricklers.end(),
                           [](const auto& trickler) { return trickler.wait_for(0ms) == std::future_status::ready; });
    });
    EXPECT_EQ(decoded(answer).error, "handled status");
}

TEST_F(RemoteControlServerTest, SixteenClientsAThousandRequestsNoDescriptorLeft) {
    const auto descriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    auto listening = server();
    ASSERT_EQ(listening->startListening(folder(), socketPath()), RemoteServerState::running());
    const auto before = descriptors();
    std::atomic<int> answered{0};
    std::atomic<int> correct{0};
    std::vector<std::future<void>> clients;
    for (int c = 0; c < 16; ++c) {
        clients.push_back(std::async(std::launch::async, [&] {
            for (int r = 0; r < 1000 / 16 + 1; ++r) {
                if (answered.fetch_add(1) >= 1000) return;
                for (;;) {  // a client refused while eight are served tries again
                    TestClient client(socketPath());
                    if (!client.write(statusLine())) continue;
                    const std::string answer = client.readAll();
                    if (answer.empty()) continue;
                    if (RemoteCoding::decode<RemoteResponse>(answer)->error == "handled status") ++correct;
                    break;
                }
            }
        }));
    }
    pump([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](const auto& client) { return client.wait_for(0ms) == std::future_status::ready; });
    });
    for (auto& client : clients) client.get();
    EXPECT_EQ(correct.load(), 1000);
    EXPECT_EQ(handled.size(), 1000u);
    pump([&] { return listening->clientCount() == 0; });
    EXPECT_EQ(descriptors(), before);
}

}  // namespace
}  // namespace beamwisp
