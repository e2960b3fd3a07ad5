/*
 * Checks the commands that start, stop and change a session, both with an application answering on
 * the socket and without one. One table drives the two main tests: the first compares the JSON
 * line the server received, the second the launch URL handed to a fake xdg-open. The remaining
 * tests cover what lies between: a refusal, a launch that fails, and an application that takes the
 * request but stays silent, which must not lead to a launch.
 */
#include "ControlServer.hpp"
#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using namespace beamwisp::test;

namespace {

// Every command in the table gets this same answer, even "off", so the text the first test expects
// can only come from the answer and not from the command that was given.
const std::string awake =
    R"({"ok":true,"status":{"awake":true,"holders":[{"id":"manual","kind":"manual","label":"Session","wantsDisplay":true}],"keepsDisplayOn":true,"state":"awake"}})";

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string request;                 // the line the tool sends, without its line feed
    std::vector<std::string> launchURL;  // what xdg-open is given when the application isn't running
};

// Durations are added up and sent in minutes: "1h" "30m" gives 60 + 30 = 90, and "+1h" gives a
// delta of 60. An option that was not given is left out of both the request and the URL. "off" has
// no URL, since without the application there is no session to stop.
const Case cases[] = {
    {"on", {"on"}, R"({"command":"start"})", {"beamwisp://start"}},
    {"on indefinitely",
     {"on", "--indefinitely", "--no-display"},
     R"({"command":"start","display":false,"indefinitely":true})",
     {"beamwisp://start?indefinitely=1&display=0"}},
    {"for",
     {"for", "1h", "30m", "--display"},
     R"({"command":"start","display":true,"minutes":90})",
     {"beamwisp://start?minutes=90&display=1"}},
    {"off", {"off"}, R"({"command":"stop"})", {}},
    {"toggle", {"toggle"}, R"({"command":"toggle"})", {"beamwisp://toggle"}},
    {"extend", {"extend", "-15"}, R"({"command":"extend","delta":-15})", {"beamwisp://extend?minutes=-15"}},
    {"adjust", {"adjust", "+1h"}, R"({"command":"extend","delta":60})", {"beamwisp://extend?minutes=60"}},
};

}  // namespace

TEST(SessionCommandTest, SendsTheRequestAndPrintsTheState) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        environment.fakeOpener();
        const ControlServer server(environment.socket(), awake);
        const ToolResult result = runTool(c.arguments, environment.variables());
        EXPECT_EQ(server.lines(), std::vector<std::string>{c.request + "\n"});
        EXPECT_EQ(result.out, "Awake\n  · Session\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(environment.openerArguments().empty());
    }
}

// A refusal is an answer, so it exits with 1; code 2 is kept for an application that is absent or
// silent.
TEST(SessionCommandTest, TheApplicationsRefusalIsShown) {
    ToolEnvironment environment;
    const ControlServer server(environment.socket(), R"({"error":"No session to extend.","ok":false})");
    const ToolResult result = runTool({"extend", "15"}, environment.variables());
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "beamwisp: No session to extend.\n");
    EXPECT_EQ(result.exitCode, 1);
}

TEST(SessionCommandTest, WithoutTheApplicationTheLaunchURLStartsIt) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        environment.fakeOpener();
        // No server is made in this test, so nothing exists at the socket path and the tool has to
        // fall back on the launch URL.
        const ToolResult result = runTool(c.arguments, environment.variables());
        // The URL is xdg-open's one argument, never text for a shell.
        EXPECT_EQ(environment.openerArguments(), c.launchURL);
        if (c.launchURL.empty()) {
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "beamwisp: Beamwisp isn't running.\n");
            EXPECT_EQ(result.exitCode, 2);
        } else {
            EXPECT_EQ(result.out, "Starting Beamwisp…\n");
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.exitCode, 0);
        }
    }
}

TEST(SessionCommandTest, UntilLaunchesWithTheClockTime) {
    ToolEnvironment environment;
    environment.fakeOpener();
    // Whatever the day, the URL carries the clock time in the user's calendar.
    environment.set("TZ", "Asia/Tokyo");
    const ToolResult result = runTool({"until", "6:05", "pm"}, environment.variables());
    // "6:05" and "pm" are two arguments but one time: 6 + 12 hours gives 18:05.
    EXPECT_EQ(environment.openerArguments(), std::vector<std::string>{"beamwisp://start?until=18:05"});
    EXPECT_EQ(result.exitCode, 0);
}

TEST(SessionCommandTest, ALaunchThatFailsIsReported) {
    struct Failure {
        const char* name;
        bool opener;
        std::string err;
    };
    for (const auto& c : {Failure{"xdg-open fails", true,
                                  "beamwisp: Beamwisp isn't running, and it couldn't be started (xdg-open exited with "
                                  "3).\n"},
                          Failure{"no xdg-open", false,
                                  "beamwisp: Beamwisp isn't running, and it couldn't be started (xdg-open: No such "
                                  "file or directory).\n"}}) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        if (c.opener) environment.fakeOpener(3);
        // PATH is cut down to the test's own folder, so an xdg-open installed on the machine
        // cannot be found in the case without an opener. The fake still runs with this PATH,
        // because it names /bin/sh by its full path and uses only what the shell has built in.
        environment.set("PATH", (environment.folder() / "bin").string());
        const ToolResult result = runTool({"toggle"}, environment.variables());
        // The opener's own lines stay out: the failure is told in the tool's one line.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitCode, 2);
    }
}

TEST(SessionCommandTest, ASilentApplicationIsNotStartedAgain) {
    ToolEnvironment environment;
    environment.fakeOpener();
    // Returning nullopt leaves the request unanswered. The exit code is the same 2 as for an
    // absent application, so the message and the unused opener are what tell the two apart.
    const ControlServer server(environment.socket(), [](const std::string&) { return std::nullopt; });
    const ToolResult result = runTool({"on"}, environment.variables());
    EXPECT_TRUE(environment.openerArguments().empty());
    EXPECT_EQ(result.err, "beamwisp: Beamwisp didn't answer.\n");
    EXPECT_EQ(result.exitCode, 2);
}
