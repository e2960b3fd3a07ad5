#include "ControlServer.hpp"
#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using namespace beamwisp::test;

TEST(LeaseCommandTest, SendsTheRequestAndSaysNothingOnSuccess) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string request;
    };
    // Both ways of giving an option's value are covered, as the next argument and after an equals
    // sign. The time to live goes out in seconds: 5m becomes 5 × 60 = 300.
    const Case cases[] = {
        {"acquire",
         {"lease", "acquire", "--id", "build-1", "--label", "Build", "--ttl", "5m", "--display"},
         R"({"command":"leaseAcquire","display":true,"label":"Build","leaseID":"build-1","ttl":300})"},
        {"heartbeat", {"lease", "heartbeat", "--id=build-1"}, R"({"command":"leaseHeartbeat","leaseID":"build-1"})"},
        {"release", {"lease", "release", "--id", "build-1"}, R"({"command":"leaseRelease","leaseID":"build-1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        environment.fakeOpener();
        const ControlServer server(environment.socket(), carriedOutAwake);
        const ToolResult result = runTool(c.arguments, environment.variables());
        EXPECT_EQ(server.lines(), std::vector<std::string>{c.request + "\n"});
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, 0);
    }
}

TEST(LeaseCommandTest, RefusalsAndAbsence) {
    ToolEnvironment environment;
    environment.fakeOpener();
    {
        const ControlServer server(environment.socket(), R"({"error":"No such lease.","ok":false})");
        const ToolResult refused = runTool({"lease", "heartbeat", "--id", "x"}, environment.variables());
        EXPECT_EQ(refused.err, "beamwisp: No such lease.\n");
        EXPECT_EQ(refused.exitCode, 1);
    }
    // The server has gone with its scope; taking its socket file away as well leaves the next run
    // no application to find, so it exits with 2 instead of 1.
    std::filesystem::remove(environment.socket());
    const ToolResult absent = runTool({"lease", "acquire", "--id", "x"}, environment.variables());
    EXPECT_EQ(absent.err, "beamwisp: Beamwisp isn't running.\n");
    EXPECT_EQ(absent.exitCode, 2);
    // A lease has no launch URL: the application is not started for it.
    EXPECT_TRUE(environment.openerArguments().empty());
}

// The tool knows the socket's limit: a request over it is refused before it is sent, in the words
// the application would use.
TEST(LeaseCommandTest, ARequestOverTheLimitIsNotSent) {
    ToolEnvironment environment;
    const ControlServer server(environment.socket(), carriedOutAwake);
    const ToolResult result = runTool({"lease", "acquire", "--id", std::string(100000, 'x')}, environment.variables());
    // The server is up here, so an empty record shows that the tool itself held the request back.
    EXPECT_TRUE(server.lines().empty());
    EXPECT_EQ(result.err, "beamwisp: That request is too long for Beamwisp.\n");
    EXPECT_EQ(result.exitCode, 1);
}
