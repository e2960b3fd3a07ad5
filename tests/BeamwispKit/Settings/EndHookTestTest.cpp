/*
 * Checks the one-line summary shown after trying out an end hook, built from the exit status, the
 * output and a time-out flag, and the fixed reason text of such a run. The summary joins a
 * sentence about the outcome with the first line of output that is not blank, trimmed and cut to
 * 80 characters.
 */
#include "BeamwispKit/Settings/EndHookTest.hpp"

#include "support/Strings.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace beamwisp;
using beamwisp::test::repeated;

namespace {

struct EndHookSummaryCase {
    const char* name;
    // Empty when there is no exit status, which reads as a failed start unless the time-out flag
    // is set.
    std::optional<std::int32_t> status;
    std::string output;
    bool timedOut;
    std::string summary;
};

}  // namespace

TEST(EndHookTestTest, ReasonOfATestRun) { EXPECT_EQ(EndHookTest::reason, "Test from Settings"); }

// The time-out is looked at first, so it hides even status 0 and its output; a missing status
// comes next and also drops the output.
TEST(EndHookTestTest, SummaryOfARun) {
    const std::string eighty = repeated("x", 80);
    // Characters, not bytes: "é" written as e and a combining accent is one character of three bytes.
    const std::string accents = repeated("e\u0301", 81);
    // In the accent case 81 characters take 243 bytes. The cut keeps 80 of them, 240 bytes,
    // whereas cutting at 80 bytes would split the 27th character.
    const EndHookSummaryCase cases[] = {
        {"success with output", 0, "done\n", false, "Ran successfully: done"},
        {"failure without output", 2, "", false, "Exited with status 2."},
        {"a negative status", -9, "", false, "Exited with status -9."},
        {"a time-out wins over a status", 0, "done", true, "Stopped after 30 seconds."},
        {"a time-out without a status", std::nullopt, "", true, "Stopped after 30 seconds."},
        {"not started", std::nullopt, "ignored", false, "Couldn't start the command."},
        {"the first non-blank line, trimmed", 1, "\n \t \r\n\u00A0 warning: low disk \t\nmore\n", false,
         "Exited with status 1: warning: low disk"},
        {"lines split at a line separator", 0, "first\u2028second", false, "Ran successfully: first"},
        {"only blank lines", 0, " \n\t\n\u2003", false, "Ran successfully."},
        {"exactly 80 characters", 0, eighty + "\n", false, "Ran successfully: " + eighty},
        {"81 characters are cut", 0, eighty + "y", false, "Ran successfully: " + eighty + "\u2026"},
        {"counted in characters", 0, accents, false, "Ran successfully: " + repeated("e\u0301", 80) + "\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EndHookTest::summary(c.status, c.output, c.timedOut), c.summary);
    }
}
