/*
 * Checks what the journal sink sends and when it is chosen. A lambda takes the place of the real
 * sender and keeps the fields, so no journal is needed. The choice of sink is tested on a path in
 * a temporary folder, which holds in turn nothing, a plain file and a real socket.
 */
#include "Linux/Log/JournalSink.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace beamwisp {
namespace {

TEST(JournalSinkTest, SendsTheMessageWithItsPriorityIdentifierAndCategory) {
    std::vector<std::vector<std::string>> sent;
    JournalSink sink([&](const std::vector<std::string>& fields) { sent.push_back(fields); });
    sink.write({LogLevel::error, "org.beamwisp.Beamwisp", "assertions", "Inhibit failed (AccessDenied)"});
    EXPECT_EQ(sent, (std::vector<std::vector<std::string>>{{"MESSAGE=Inhibit failed (AccessDenied)", "PRIORITY=3",
                                                            "SYSLOG_IDENTIFIER=org.beamwisp.Beamwisp",
                                                            "CATEGORY=assertions"}}));
}

TEST(JournalSinkTest, LevelsMapToSyslogPriorities) {
    // Syslog counts downwards as severity rises, so `fault` has the lowest number. No level maps
    // to 4.
    const std::pair<LogLevel, int> cases[] = {
        {LogLevel::debug, 7}, {LogLevel::info, 6}, {LogLevel::notice, 5}, {LogLevel::error, 3}, {LogLevel::fault, 2},
    };
    for (const auto& [level, priority] : cases) {
        SCOPED_TRACE(priority);
        EXPECT_EQ(JournalSink::priority(level), priority);
    }
}

TEST(JournalSinkTest, TheJournalOnlyWhenItsSocketIsThere) {
    test::TemporaryFolder run;
    const auto socketPath = run.path() / "socket";
    EXPECT_TRUE(std::dynamic_pointer_cast<StandardErrorSink>(systemLogSink(socketPath)));

    std::ofstream(socketPath) << "not a socket";
    EXPECT_TRUE(std::dynamic_pointer_cast<StandardErrorSink>(systemLogSink(socketPath)));
    // Binding fails on a path that already exists, so the plain file has to go first.
    std::filesystem::remove(socketPath);

    const int listener = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // For a datagram socket, binding is enough to create the socket file; there is no listen step.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<JournalSink>(systemLogSink(socketPath)));
    ::close(listener);
}

}  // namespace
}  // namespace beamwisp
