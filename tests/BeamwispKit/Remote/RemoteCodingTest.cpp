/*
 * Fixes the text exchanged between the two ends of the remote control: one JSON object per line,
 * with sorted keys and a closing line feed. The tables pair requests and responses with their
 * exact bytes, and the round-trip tests run each pair through RemoteCoding::line and
 * RemoteCoding::decode. The later tests cover what lies outside that strict form: values that
 * cannot be written, looser spellings that are still read, and lines that are refused. Both
 * directions report failure as nullopt, so a caller has to check before using the result.
 */
#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace beamwisp;
using beamwisp::test::utcDate;
using Command = RemoteRequest::Command;

namespace {

// Starts from RemoteRequest::make and lets the callback set further fields. Fields left alone stay
// absent, and absent fields get no key, which is why a plain stop is only {"command":"stop"}.
RemoteRequest remoteRequest(Command command, const std::function<void(RemoteRequest&)>& fill = {}) {
    RemoteRequest result = RemoteRequest::make(command);
    if (fill) fill(result);
    return result;
}

// Each row serves both directions: the request must produce the line, and the line must read back
// as the request.
struct RequestLine {
    const char* name;
    RemoteRequest request;
    const char* line;
};

// One line per command, with the fields each command uses: keys sorted, no white space, one
// line feed at the end.
const RequestLine requestLines[] = {
    {"start for 30 minutes with the display on",
     remoteRequest(Command::start,
                   [](RemoteRequest& r) {
                       // Set before display, yet written after it, since the keys are sorted and
                       // do not follow the order of assignment.
                       r.minutes = 30;
                       r.display = true;
                   }),
     "{\"command\":\"start\",\"display\":true,\"minutes\":30}\n"},
    {"start until a date",
     remoteRequest(Command::start, [](RemoteRequest& r) { r.until = utcDate("2025-03-01T17:45:00Z"); }),
     "{\"command\":\"start\",\"until\":\"2025-03-01T17:45:00Z\"}\n"},
    {"start without end",
     remoteRequest(Command::start,
                   [](RemoteRequest& r) {
                       r.indefinitely = true;
                       // A false that was set is written out. Leaving it away would make it read
                       // back as absent, which is a different request.
                       r.display = false;
                   }),
     "{\"command\":\"start\",\"display\":false,\"indefinitely\":true}\n"},
    {"stop", remoteRequest(Command::stop), "{\"command\":\"stop\"}\n"},
    {"toggle", remoteRequest(Command::toggle, [](RemoteRequest& r) { r.display = true; }),
     "{\"command\":\"toggle\",\"display\":true}\n"},
    {"extend", remoteRequest(Command::extend, [](RemoteRequest& r) { r.delta = -9223372036854775807LL - 1; }),
     "{\"command\":\"extend\",\"delta\":-9223372036854775808}\n"},
    {"status", remoteRequest(Command::status), "{\"command\":\"status\"}\n"},
    {"lease acquire",
     remoteRequest(Command::leaseAcquire,
                   [](RemoteRequest& r) {
                       r.leaseID = "build-42";
                       r.label = "make release";
                       r.ttl = 600;
                       r.display = true;
                   }),
     "{\"command\":\"leaseAcquire\",\"display\":true,\"label\":\"make "
     "release\",\"leaseID\":\"build-42\",\"ttl\":600}\n"},
    {"lease heartbeat",
     remoteRequest(Command::leaseHeartbeat,
                   [](RemoteRequest& r) {
                       r.leaseID = "build-42";
                       // The largest 64-bit integer. A double cannot hold it exactly, so this row
                       // fails if numbers pass through floating point on the way. It also shows
                       // that the coding does not clamp a ttl.
                       r.ttl = 9223372036854775807LL;
                   }),
     "{\"command\":\"leaseHeartbeat\",\"leaseID\":\"build-42\",\"ttl\":9223372036854775807}\n"},
    {"lease release", remoteRequest(Command::leaseRelease, [](RemoteRequest& r) { r.leaseID = "build-42"; }),
     "{\"command\":\"leaseRelease\",\"leaseID\":\"build-42\"}\n"},
    // Quotes, backslashes and line feeds are escaped, so the final line feed is the only one;
    // "/" and characters outside ASCII are written as themselves.
    {"agent event",
     remoteRequest(Command::agentEvent,
                   [](RemoteRequest& r) {
                       r.label = "stop.claude.turnDone";
                       r.message = "Done: \"3 files\"\nC:\\tmp \u2713";
                       // Covers a negative number and the 32-bit maximum, and the list keeps its
                       // order.
                       r.hookPIDs = std::vector<std::int32_t>{4242, -1, 2147483647};
                       r.hookCWD = "/home/ada/src/beam wisp";
                       r.hookKind = "Stop";
                   }),
     "{\"command\":\"agentEvent\",\"hookCWD\":\"/home/ada/src/beam wisp\",\"hookKind\":\"Stop\","
     "\"hookPIDs\":[4242,-1,2147483647],\"label\":\"stop.claude.turnDone\","
     "\"message\":\"Done: \\\"3 files\\\"\\nC:\\\\tmp \u2713\"}\n"},
    {"every field at once",
     remoteRequest(Command::start,
                   [](RemoteRequest& r) {
                       // Zero, false, the empty string and the empty list all count as present, so
                       // every key appears in the line. Code that tested such values for truth
                       // instead of presence would drop them here.
                       r.minutes = 0;
                       // One second before 1970, so the date has a negative Unix time and must
                       // still be written correctly.
                       r.until = utcDate("1969-12-31T23:59:59Z");
                       r.indefinitely = false;
                       r.display = false;
                       r.delta = 0;
                       r.leaseID = "";
                       r.label = "";
                       // Travels as written, although a lease made from it would get the lower
                       // limit of 5.
                       r.ttl = -30;
                       r.message = "";
                       r.hookPIDs = std::vector<std::int32_t>{};
                       r.hookCWD = "";
                       r.hookKind = "";
                   }),
     "{\"command\":\"start\",\"delta\":0,\"display\":false,\"hookCWD\":\"\",\"hookKind\":\"\",\"hookPIDs\":[],"
     "\"indefinitely\":false,\"label\":\"\",\"leaseID\":\"\",\"message\":\"\",\"minutes\":0,\"ttl\":-30,"
     "\"until\":\"1969-12-31T23:59:59Z\"}\n"},
};

// With no holders the list is still written as [], while the session end and the pause reason have
// no key at all.
StatusReport idleReport() { return StatusReport::from(KeepAwakeState::idle()); }

// Two holders that differ in which optional values they have, to show how each is written within
// the list.
StatusReport awakeReport() {
    // Neither the start nor the duration reaches the expected line. The expiry does, and as the
    // only one in this report it is also the sessionEnd, 17:45.
    const Holder session{.id = "manual",
                         .kind = HolderKind::manual,
                         .label = "Session for 30 minutes",
                         .start = utcDate("2025-03-01T17:15:00Z"),
                         .expiry = utcDate("2025-03-01T17:45:00Z"),
                         .wantsDisplay = true,
                         .duration = AwakeDuration::minutes(30)};
    // Without an expiry the key is left out and not written as null. The slash in the id must come
    // out unescaped.
    const Holder lease{.id = "lease:build/42",
                       .kind = HolderKind::lease,
                       .label = "make",
                       .start = utcDate("2025-03-01T17:00:00Z"),
                       .expiry = std::nullopt,
                       .wantsDisplay = false,
                       .duration = std::nullopt};
    return StatusReport::from(KeepAwakeState::awake({session, lease}, true));
}

// The same pairing as RequestLine, for the answers.
struct ResponseLine {
    const char* name;
    RemoteResponse response;
    const char* line;
};

// Keys are sorted at every level, but the holders keep the order of the report: the manual one
// comes first although it started 15 minutes after the lease. A refusal carries its text and no
// status, and a bare ok has neither.
const ResponseLine responseLines[] = {
    {"idle status",
     {.ok = true, .error = std::nullopt, .status = idleReport()},
     "{\"ok\":true,\"status\":{\"awake\":false,\"holders\":[],\"keepsDisplayOn\":false,\"state\":\"idle\"}}\n"},
    {"awake status with holders",
     {.ok = true, .error = std::nullopt, .status = awakeReport()},
     "{\"ok\":true,\"status\":{\"awake\":true,\"holders\":["
     "{\"expiry\":\"2025-03-01T17:45:00Z\",\"id\":\"manual\",\"kind\":\"manual\",\"label\":\"Session for 30 minutes\","
     "\"wantsDisplay\":true},"
     "{\"id\":\"lease:build/42\",\"kind\":\"lease\",\"label\":\"make\",\"wantsDisplay\":false}],"
     "\"keepsDisplayOn\":true,\"sessionEnd\":\"2025-03-01T17:45:00Z\",\"state\":\"awake\"}}\n"},
    {"paused status",
     {.ok = true,
      .error = std::nullopt,
      .status = StatusReport::from(KeepAwakeState::paused(SafetyReason::lowBattery(9), {}))},
     "{\"ok\":true,\"status\":{\"awake\":false,\"holders\":[],\"keepsDisplayOn\":false,"
     "\"pausedReason\":\"Paused: low battery\",\"state\":\"paused\"}}\n"},
    {"refusal", RemoteResponse::failure("Beamwisp is shutting down."),
     "{\"error\":\"Beamwisp is shutting down.\",\"ok\":false}\n"},
    {"bare ok", {.ok = true, .error = std::nullopt, .status = std::nullopt}, "{\"ok\":true}\n"},
};

}  // namespace

TEST(RemoteCodingTest, RequestLinesRoundTripByteForByte) {
    for (const auto& c : requestLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteCoding::line(c.request), c.line);
        // Takes the line with its line feed still attached, so a reader need not strip it first.
        const std::optional<RemoteRequest> decoded = RemoteCoding::decode<RemoteRequest>(c.line);
        // Stops the test on a failed decode, since the next checks dereference the result.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, c.request);
        // Writing the decoded request again must give the same bytes, which would also reveal a
        // difference that the comparison above overlooks.
        EXPECT_EQ(RemoteCoding::line(*decoded), c.line);
    }
}

TEST(RemoteCodingTest, ResponseLinesRoundTripByteForByte) {
    for (const auto& c : responseLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteCoding::line(c.response), c.line);
        // Rebuilds the nested status with its holders too, so the comparison below covers the
        // whole report.
        const std::optional<RemoteResponse> decoded = RemoteCoding::decode<RemoteResponse>(c.line);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, c.response);
        EXPECT_EQ(RemoteCoding::line(*decoded), c.line);
    }
}

TEST(RemoteCodingTest, DatesLoseTheirFraction) {
    // The fraction of 0.75 is cut off and not rounded, so the written time stays at 17:45:00. A
    // date with a fraction therefore does not survive a round trip unchanged.
    const RemoteRequest until =
        remoteRequest(Command::start, [](RemoteRequest& r) { r.until = utcDate("2025-03-01T17:45:00Z").adding(0.75); });
    const std::optional<std::string> line = RemoteCoding::line(until);
    EXPECT_EQ(line, "{\"command\":\"start\",\"until\":\"2025-03-01T17:45:00Z\"}\n");
    EXPECT_EQ(RemoteCoding::decode<RemoteRequest>(*line)->until, utcDate("2025-03-01T17:45:00Z"));
    // Before 1970 the fraction is dropped toward the past as well.
    const RemoteRequest early =
        remoteRequest(Command::start, [](RemoteRequest& r) { r.until = utcDate("1969-12-31T23:59:59Z").adding(0.5); });
    // Half a second before 1970 becomes 23:59:59. Cutting toward zero would give midnight instead,
    // one second later.
    EXPECT_EQ(RemoteCoding::line(early), "{\"command\":\"start\",\"until\":\"1969-12-31T23:59:59Z\"}\n");
}

TEST(RemoteCodingTest, AValueWithoutTextFormWritesNoLine) {
    // Not only values that are no number or infinite are refused: 1e17 seconds is finite but lies
    // some three billion years away, too far for a date in this text form.
    for (const double seconds : {std::nan(""), std::numeric_limits<double>::infinity(), 1e17}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(RemoteCoding::line(remoteRequest(Command::start, [&](RemoteRequest& r) { r.until = Date{seconds}; })),
                  std::nullopt);
        // The status has to be present before its end date can be set through it.
        RemoteResponse response{.ok = true, .error = std::nullopt, .status = idleReport()};
        response.status->endDate = Date{seconds};
        // One unwritable date deep inside the status suppresses the whole line, so no partly
        // written response can go out.
        EXPECT_EQ(RemoteCoding::line(response), std::nullopt);
    }
}

TEST(RemoteCodingTest, ReadingTakesWhatTheLineMeans) {
    const RemoteRequest stop = remoteRequest(Command::stop);
    const RemoteRequest status = remoteRequest(Command::status);
    // Shared by the rows where different spellings have to give the same number.
    const RemoteRequest startFor30 = remoteRequest(Command::start, [](RemoteRequest& r) { r.minutes = 30; });
    struct Case {
        const char* name;
        std::string line;
        RemoteRequest request;
    };
    // Line ends may be missing, repeated or mixed, and unknown keys are skipped, so a sender may
    // add keys without breaking this reader. Decoding does not check whether a field suits its
    // command: stop keeps its minutes, and the code that acts on the request must ignore them. An
    // offset is converted, so 19:45 at +02:00 equals 17:45 UTC.
    const Case cases[] = {
        {"no line feed", "{\"command\":\"stop\"}", stop},
        {"carriage return and line feed", "{\"command\":\"stop\"}\r\n", stop},
        {"several line feeds and returns", "{\"command\":\"stop\"}\n\n\r\n\r", stop},
        {"white space around the object", " \t{ \"command\" : \"stop\" } \n", stop},
        {"an unknown key", "{\"command\":\"stop\",\"colour\":\"blue\"}\n", stop},
        {"null reads as absent", "{\"command\":\"start\",\"minutes\":null,\"until\":null,\"hookPIDs\":null}\n",
         remoteRequest(Command::start)},
        {"fields another command would use", "{\"command\":\"stop\",\"minutes\":30}\n",
         remoteRequest(Command::stop, [](RemoteRequest& r) { r.minutes = 30; })},
        // Whole numbers with a fraction or an exponent still read as integers.
        {"30.0 is thirty", "{\"command\":\"start\",\"minutes\":30.0}\n", startFor30},
        {"3e1 is thirty", "{\"command\":\"start\",\"minutes\":3e1}\n", startFor30},
        {"an escaped slash", "{\"command\":\"leaseRelease\",\"leaseID\":\"a\\/b\"}\n",
         remoteRequest(Command::leaseRelease, [](RemoteRequest& r) { r.leaseID = "a/b"; })},
        // A key's first occurrence counts; later ones are ignored, whatever they hold.
        {"a repeated command", "{\"command\":\"status\",\"command\":\"stop\"}\n", status},
        {"a repeated key with a wrong type", "{\"command\":\"start\",\"minutes\":30,\"minutes\":\"x\"}\n", startFor30},
        {"a date with an offset", "{\"command\":\"start\",\"until\":\"2025-03-01T19:45:00+02:00\"}\n",
         remoteRequest(Command::start, [](RemoteRequest& r) { r.until = utcDate("2025-03-01T17:45:00Z"); })},
        {"32-bit process id bounds", "{\"command\":\"agentEvent\",\"hookPIDs\":[-2147483648,2147483647]}\n",
         remoteRequest(Command::agentEvent,
                       [](RemoteRequest& r) {
                           // The minimum is written as a subtraction because 2147483648 on its own
                           // is past the range of a 32-bit int.
                           r.hookPIDs = std::vector<std::int32_t>{-2147483647 - 1, 2147483647};
                       })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteCoding::decode<RemoteRequest>(c.line), c.request);
    }
}

TEST(RemoteCodingTest, MalformedRequestLinesAreRefused) {
    // The message alone is longer than 65536 bytes, so a cut at that length falls inside the
    // string, before the closing quote and brace.
    const std::string longLine = *RemoteCoding::line(
        remoteRequest(Command::agentEvent, [](RemoteRequest& r) { r.message = std::string(70000, 'x'); }));
    struct Case {
        const char* name;
        std::string line;
    };
    // Types are not converted: "30" is no number, 1 is no boolean and 7 is no label, and one wrong
    // field refuses the whole request. The 64-bit limits are tested one step outside, and 1e19
    // exceeds the maximum of about 9.2e18. Command names must match exactly, including case and
    // spaces. Null stands for an absent optional field elsewhere, but it is refused as the command
    // and inside the process id list.
    const Case cases[] = {
        {"empty", ""},
        {"only line feeds", "\n\r\n"},
        {"not JSON", "start\n"},
        {"text after the object", "{\"command\":\"stop\"} please\n"},
        {"two lines", "{\"command\":\"stop\"}\n{\"command\":\"start\"}\n"},
        {"an array", "[{\"command\":\"stop\"}]\n"},
        {"a string", "\"stop\"\n"},
        {"no command", "{\"minutes\":30}\n"},
        {"an empty object", "{}\n"},
        {"a null command", "{\"command\":null}\n"},
        {"another case", "{\"command\":\"Start\"}\n"},
        {"an unknown command", "{\"command\":\"pause\"}\n"},
        {"a command with a space", "{\"command\":\"stop \"}\n"},
        {"a number as command", "{\"command\":1}\n"},
        {"minutes as a string", "{\"command\":\"start\",\"minutes\":\"30\"}\n"},
        {"minutes with a fraction", "{\"command\":\"start\",\"minutes\":30.5}\n"},
        {"minutes past 64 bits", "{\"command\":\"start\",\"minutes\":9223372036854775808}\n"},
        {"delta below 64 bits", "{\"command\":\"extend\",\"delta\":-9223372036854775809}\n"},
        {"ttl as a huge exponent", "{\"command\":\"leaseHeartbeat\",\"ttl\":1e19}\n"},
        {"display as 1", "{\"command\":\"start\",\"display\":1}\n"},
        {"display as a string", "{\"command\":\"start\",\"display\":\"true\"}\n"},
        {"indefinitely as a number", "{\"command\":\"start\",\"indefinitely\":0}\n"},
        {"until with a fraction", "{\"command\":\"start\",\"until\":\"2025-03-01T17:45:00.750Z\"}\n"},
        {"until without a zone", "{\"command\":\"start\",\"until\":\"2025-03-01T17:45:00\"}\n"},
        {"until as a number", "{\"command\":\"start\",\"until\":762544800}\n"},
        {"a label as a number", "{\"command\":\"leaseAcquire\",\"leaseID\":\"a\",\"label\":7}\n"},
        {"a process id past 32 bits", "{\"command\":\"agentEvent\",\"hookPIDs\":[2147483648]}\n"},
        {"a process id as text", "{\"command\":\"agentEvent\",\"hookPIDs\":[\"4242\"]}\n"},
        {"a null process id", "{\"command\":\"agentEvent\",\"hookPIDs\":[null]}\n"},
        {"process ids as one number", "{\"command\":\"agentEvent\",\"hookPIDs\":4242}\n"},
        {"a cut line", longLine.substr(0, 65536)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteCoding::decode<RemoteRequest>(c.line), std::nullopt);
    }
    // The uncut line is accepted, which proves that the last row fails because of the cut and not
    // because of the length.
    EXPECT_TRUE(RemoteCoding::decode<RemoteRequest>(longLine));
}

TEST(RemoteCodingTest, MalformedResponseLinesAreRefused) {
    // Only "ok" is required here, and it must be a real boolean: null, "true" and 1 all fail. An
    // error or status may be absent, but one of the wrong type refuses the response.
    const char* const lines[] = {
        "{}\n",
        "{\"error\":\"no\"}\n",
        "{\"ok\":null}\n",
        "{\"ok\":\"true\"}\n",
        "{\"ok\":1}\n",
        "{\"ok\":false,\"error\":404}\n",
        // A status without its holders fails the whole response.
        "{\"ok\":true,\"status\":{\"awake\":false,\"keepsDisplayOn\":false,\"state\":\"idle\"}}\n",
        "{\"ok\":true,\"status\":[]}\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(RemoteCoding::decode<RemoteResponse>(std::string_view(line)), std::nullopt);
    }
    // Null reads as absent for both optional fields, and the closing line feed may be missing. A
    // failure without an error text is accepted, so whoever shows the error must be ready for
    // none.
    EXPECT_EQ(RemoteCoding::decode<RemoteResponse>(std::string_view("{\"ok\":false,\"error\":null,\"status\":null}")),
              (RemoteResponse{.ok = false, .error = std::nullopt, .status = std::nullopt}));
}
