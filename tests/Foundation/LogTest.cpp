/*
 * Follows a log message from pattern and values to a formatted record and then to a line of
 * output. Formatting and the threshold are tested as plain functions, loggers through a recorder
 * that collects their records, and the standard error sink through a pipe. A recorder has to exist
 * before the logger writes, and its level decides what is kept.
 */
#include "Foundation/Log.hpp"

#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace beamwisp {
namespace {

using test::ScopedLogRecorder;

TEST(LogTest, PrivateTextIsShownAsPrivateAndPublicTextAndNumbersAsThemselves) {
    struct Case {
        const char* name;
        std::string pattern;
        // The list only points at its values. Initialising the array in place keeps them alive as
        // long as the array; a Case copied out of it would not.
        std::initializer_list<LogValue> values;
        const char* expected;
    };
    // Holes are filled from left to right, and a filled value is not scanned again: "{}!" with the
    // value "{}" stays "{}!". A hole without a value keeps its braces.
    const Case cases[] = {
        {"public and private",
         "{} started ({})",
         {LogValue::publicText("Hook"), LogValue::privateText("/home/ann/x")},
         "Hook started (<private>)"},
        {"a number", "{} timed out after {} s", {LogValue::publicText("Hook"), 30}, "Hook timed out after 30 s"},
        {"more holes than values", "{} and {}", {LogValue::publicText("one")}, "one and {}"},
        {"more values than holes", "none", {LogValue::publicText("spare")}, "none"},
        {"braces in a value stay", "{}!", {LogValue::publicText("{}")}, "{}!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatLogMessage(c.pattern, c.values), c.expected);
    }
}

TEST(LogTest, TheThresholdComesFromTheEnvironmentsLevelName) {
    struct Case {
        const char* value;
        LogLevel expected;
    };
    // "INFO" shows that case is ignored. An unknown or empty name falls back to notice.
    const Case cases[] = {
        {"debug", LogLevel::debug},    {"INFO", LogLevel::info},   {"default", LogLevel::notice},
        {"notice", LogLevel::notice},  {"error", LogLevel::error}, {"fault", LogLevel::fault},
        {"verbose", LogLevel::notice}, {"", LogLevel::notice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(logThreshold(c.value), c.expected);
    }
    // getenv returns a null pointer for a variable that isn't set.
    EXPECT_EQ(logThreshold(nullptr), LogLevel::notice);
}

TEST(LogTest, ALoggerWritesItsSubsystemAndCategoryAtOrAboveTheThreshold) {
    ScopedLogRecorder recorder(LogLevel::info);
    const Logger logger("org.beamwisp.Test", "assertions");
    logger.debug("dropped");
    logger.info("Inhibit failed ({})", {LogValue::publicText("AccessDenied")});
    logger.fault("{}", {LogValue::privateText("secret")});
    EXPECT_EQ(
        recorder.records(),
        (std::vector<LogRecord>{{LogLevel::info, "org.beamwisp.Test", "assertions", "Inhibit failed (AccessDenied)"},
                                {LogLevel::fault, "org.beamwisp.Test", "assertions", "<private>"}}));
}

TEST(LogTest, ALoggerWithoutASubsystemUsesTheAppIdentifier) {
    ScopedLogRecorder recorder;
    Logger("activity").error("Couldn't save activity: {}", {LogValue::publicText("disk full")});
    // Stops the test here if the count is wrong, since the next check indexes the first record.
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].subsystem, appIdentifier());
    // Without this, the check above would also pass if both strings were empty.
    EXPECT_FALSE(appIdentifier().empty());
}

TEST(LogTest, StandardErrorGetsOneLinePerRecord) {
    int ends[2];
    // With O_NONBLOCK, a sink that wrote nothing makes the read fail at once instead of hanging.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    StandardErrorSink sink(ends[1]);
    sink.write({LogLevel::error, "org.beamwisp.Beamwisp", "end-actions", "Screen saver didn't start: gone"});
    sink.write({LogLevel::notice, "org.beamwisp.Beamwisp", "automation", "second"});
    char buffer[512] = {};
    // Both lines are already waiting in the pipe, so one read gets them together.
    const auto size = ::read(ends[0], buffer, sizeof buffer - 1);
    ::close(ends[0]);
    ::close(ends[1]);
    // A failed read returns -1, which counts as empty text here. The notice level is written as
    // "default".
    EXPECT_EQ(std::string(buffer, size > 0 ? static_cast<std::size_t>(size) : 0),
              "org.beamwisp.Beamwisp[end-actions] error: Screen saver didn't start: gone\n"
              "org.beamwisp.Beamwisp[automation] default: second\n");
}

}  // namespace
}  // namespace beamwisp
