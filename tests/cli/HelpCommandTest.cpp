#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"

#include "support/Fixtures.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using namespace beamwisp::test;

TEST(HelpCommandTest, UsageAndVersion) {
    ToolEnvironment environment;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"help"}, {"--HELP", "x"}}) {
        const ToolResult result = runTool(arguments, environment.variables());
        // The text has no line feed of its own; the terminal gets one after it.
        EXPECT_EQ(result.out, fixtureText("cli/usage.txt") + "\n");
        EXPECT_EQ(result.exitCode, 0);
    }
    const ToolResult version = runTool({"-v"}, environment.variables());
    EXPECT_EQ(version.out, "beamwisp " BEAMWISP_VERSION "\n");
    EXPECT_EQ(version.exitCode, 0);
}

TEST(HelpCommandTest, CommandLineErrors) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
        int exitCode;
    };
    const Case cases[] = {
        {"unknown command", {"Sleep"}, "Unknown command: sleep. Run beamwisp help.\n", 64},
        {"unexpected word", {"status", "now"}, "Unexpected argument: now\n", 64},
        {"a bad duration", {"for", "ever"}, "Couldn't read “ever”. Try 90, 1h30 or 2h 15m.\n", 64},
        // A typed word is quoted with its controls written out.
        {"a duration with controls",
         {"for", "\x1B[2J\nbeamwisp: 5"},
         "Couldn't read “\\u{1B}[2J\\nbeamwisp: 5”. Try 90, 1h30 or 2h 15m.\n",
         64},
        // Agent hooks never fail the agent, not even with a broken command line.
        {"agent without event", {"agent"}, "Usage: beamwisp agent --event <name> [--message <text>]\n", 0},
        {"agent with a stray word", {"AGENT", "--event", "a.b", "x"}, "Unexpected argument: x\n", 0},
    };
    ToolEnvironment environment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = runTool(c.arguments, environment.variables());
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitCode, c.exitCode);
    }
}
