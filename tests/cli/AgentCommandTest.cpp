/*
 * Runs the tool's agent command as a child process against a ControlServer, then decodes the line
 * the server kept and compares its fields. The ToolEnvironment comes first in each test, since it
 * gives the server its socket path and the tool its variables. The tests hold the command to not
 * disturbing the hook that calls it: it exits with 0 even when the application is absent or
 * refuses, and it ends even when its input stays open.
 */
#include "ControlServer.hpp"
#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"

#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace beamwisp;
using namespace beamwisp::test;

namespace {

// The request the tool sent, read back; the test fails when there is none.
RemoteRequest sentRequest(const ControlServer& server) {
    // The server keeps a line before it answers, so a tool that has had its answer has its request
    // here. A second request fails the test just as none does.
    const auto lines = server.lines();
    if (lines.size() != 1) throw std::runtime_error("expected one request, got " + std::to_string(lines.size()));
    const auto request = RemoteCoding::decode<RemoteRequest>(lines.front());
    if (!request) throw std::runtime_error("undecodable request: " + lines.front());
    return *request;
}

}  // namespace

TEST(AgentCommandTest, TheMessageComesFromTheOptionOrTheHooksInput) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        std::optional<std::string> message;
    };
    // The option wins over the input and keeps its spaces, while plain input is trimmed: "  limit
    // reset at 5pm\n" becomes "limit reset at 5pm". The first case also types the event in mixed
    // case, yet the label below is expected in lower case.
    const Case cases[] = {
        {"from the option",
         {"agent", "--event", "Claude.TurnDone", "--message", " Done "},
         "{\"message\":\"ignored\"}",
         " Done "},
        {"from the input's JSON",
         {"agent", "--event", "claude.turndone"},
         "{\"error\":\"Usage limit reached\"}",
         "Usage limit reached"},
        {"from plain input", {"agent", "--event", "claude.turndone"}, "  limit reset at 5pm\n", "limit reset at 5pm"},
        {"no input", {"agent", "--event", "claude.turndone"}, "", std::nullopt},
        {"a JSON object without a message", {"agent", "--event", "claude.turndone"}, "{\"session\":1}", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        const ControlServer server(environment.socket(), carriedOutIdle);
        const ToolResult result = runTool(c.arguments, environment.variables(), c.input);
        const RemoteRequest request = sentRequest(server);
        EXPECT_EQ(request.command, RemoteRequest::Command::agentEvent);
        EXPECT_EQ(request.label, "claude.turndone");
        EXPECT_EQ(request.message, c.message);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, 0);
    }
}

TEST(AgentCommandTest, ReportsTheProcessesAboveItAndItsFolder) {
    ToolEnvironment environment;
    const ControlServer server(environment.socket(), carriedOutIdle);
    runTool({"agent", "--event", "codex.working"}, environment.variables());
    const RemoteRequest request = sentRequest(server);
    // The hook's runner (here the test) comes first, then the processes above it.
    ASSERT_TRUE(request.hookPIDs);
    ASSERT_FALSE(request.hookPIDs->empty());
    EXPECT_EQ(request.hookPIDs->front(), ::getpid());
    // The list may end with the test itself, so the parent is compared only when there is a second
    // entry.
    if (request.hookPIDs->size() > 1) {
        EXPECT_EQ((*request.hookPIDs)[1], ::getppid());
    }
    EXPECT_LE(request.hookPIDs->size(), 16u);
    char folder[4096];
    ASSERT_TRUE(::getcwd(folder, sizeof folder));
    EXPECT_EQ(request.hookCWD, std::string(folder));
    EXPECT_FALSE(request.hookKind);
}

TEST(AgentCommandTest, AlwaysExitsZero) {
    ToolEnvironment environment;
    // Nothing listens on the socket for the first call. The tool must then stay silent, and the
    // recorded opener arguments must stay empty.
    environment.fakeOpener();
    const ToolResult absent = runTool({"agent", "--event", "a.b", "--message", "x"}, environment.variables());
    EXPECT_EQ(absent.err, "");
    EXPECT_EQ(absent.exitCode, 0);
    EXPECT_TRUE(environment.openerArguments().empty());
    // From here the same socket answers, but with a refusal: its text goes to the error output and
    // the exit code stays 0.
    const ControlServer server(environment.socket(), R"({"error":"Unknown agent.","ok":false})");
    const ToolResult refused = runTool({"agent", "--event", "a.b", "--message", "x"}, environment.variables());
    EXPECT_EQ(refused.err, "beamwisp: Unknown agent.\n");
    EXPECT_EQ(refused.exitCode, 0);
}

TEST(AgentCommandTest, InputLeftOpenDoesNotHoldTheHookUp) {
    ToolEnvironment environment;
    const ControlServer server(environment.socket(), carriedOutIdle);
    ToolProcess tool({"agent", "--event", "a.b"}, environment.variables(), std::nullopt);
    // The input is never closed: the tool ends all the same, without it.
    const ToolResult result = tool.wait();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(sentRequest(server).message, std::nullopt);
}
