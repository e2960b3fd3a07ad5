/*
 * Checks the two forms in which a parsed command can leave the command line tool: a request line
 * for the socket and a launch URL. One table pairs each command with both forms, and nullopt marks
 * a form that the command doesn't have. The same table feeds the equality and hash test, so its
 * entries must all differ from each other.
 */
#include "BeamwispKit/Remote/CLICommand.hpp"

#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

using Start = CLICommand::Start;

const Calendar commandBerlin = calendarIn("Europe/Berlin");
const Calendar newYork = calendarIn("America/New_York");

// One command with its expected forms. Stop, for example, has a line but no URL, and wait has
// neither. In the line the keys stand in alphabetical order and unset options are left out, not
// written as null.
struct CLICommandCase {
    const char* name;
    CLICommand command;
    std::optional<std::string> line;  // the request as the socket carries it, without its line feed
    std::optional<std::string> url;
};

// Every command with its request line and its launch URL.
const CLICommandCase cases[] = {
    {"start", Start{}, R"({"command":"start"})", "beamwisp://start"},
    {"start with display", Start{std::nullopt, false}, R"({"command":"start","display":false})",
     "beamwisp://start?display=0"},
    {"start for minutes", Start{AwakeDuration::minutes(90), true}, R"({"command":"start","display":true,"minutes":90})",
     "beamwisp://start?minutes=90&display=1"},
    {"start until", Start{AwakeDuration::until(utcDate("2025-06-14T16:05:30Z")), std::nullopt},
     R"({"command":"start","until":"2025-06-14T16:05:30Z"})", "beamwisp://start?until=18:05"},
    {"start indefinitely", Start{AwakeDuration::indefinitely(), true},
     R"({"command":"start","display":true,"indefinitely":true})", "beamwisp://start?indefinitely=1&display=1"},
    {"stop", CLICommand::Stop{}, R"({"command":"stop"})", std::nullopt},
    {"toggle", CLICommand::Toggle{}, R"({"command":"toggle"})", "beamwisp://toggle"},
    {"extend", CLICommand::Extend{-15}, R"({"command":"extend","delta":-15})", "beamwisp://extend?minutes=-15"},
    {"status", CLICommand::Status{false}, R"({"command":"status"})", std::nullopt},
    {"status as JSON", CLICommand::Status{true}, R"({"command":"status"})", std::nullopt},
    {"wait", CLICommand::Wait{42, "build"}, std::nullopt, std::nullopt},
    {"run", CLICommand::Run{{"make"}, std::nullopt, true}, std::nullopt, std::nullopt},
    {"lease acquire", CLICommand::LeaseAcquire{"job", "Build", 300, false},
     R"({"command":"leaseAcquire","display":false,"label":"Build","leaseID":"job","ttl":300})", std::nullopt},
    {"lease acquire bare", CLICommand::LeaseAcquire{"job", {}, {}, {}}, R"({"command":"leaseAcquire","leaseID":"job"})",
     std::nullopt},
    {"lease heartbeat", CLICommand::LeaseHeartbeat{"job", 60},
     R"({"command":"leaseHeartbeat","leaseID":"job","ttl":60})", std::nullopt},
    {"lease release", CLICommand::LeaseRelease{"job"}, R"({"command":"leaseRelease","leaseID":"job"})", std::nullopt},
    {"agent event", CLICommand::AgentEvent{"claude.working", "Limit"},
     R"({"command":"agentEvent","label":"claude.working","message":"Limit"})", std::nullopt},
    {"help", CLICommand::Help{}, std::nullopt, std::nullopt},
    {"version", CLICommand::Version{}, std::nullopt, std::nullopt},
};

}  // namespace

// An end time differs between the two forms: the line carries the full UTC instant 16:05:30Z, the
// URL just the Berlin clock time 18:05.
TEST(CLICommandTest, RequestsAndLaunchURLs) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RemoteRequest> request = c.command.request();
        // Fatal on purpose of the lines below: they dereference the expected line whenever a
        // request exists, so both must be present or absent together.
        ASSERT_EQ(request.has_value(), c.line.has_value());
        if (request) {
            EXPECT_EQ(RemoteCoding::line(*request), *c.line + "\n");
        }
        EXPECT_EQ(c.command.launchURL(commandBerlin), c.url);
    }
}

// Seconds are dropped, not rounded: 16:05:59Z becomes 18:05 in Berlin, which is two hours ahead of
// UTC in June, and 12:05 in New York, four hours behind. The URL names no zone, so its meaning
// depends on the calendar passed in.
TEST(CLICommandTest, UntilInTheURLIsTheClockTimeOfTheCurrentCalendar) {
    const CLICommand command = Start{AwakeDuration::until(utcDate("2025-06-14T16:05:59Z")), std::nullopt};
    EXPECT_EQ(command.launchURL(commandBerlin), "beamwisp://start?until=18:05");
    EXPECT_EQ(command.launchURL(newYork), "beamwisp://start?until=12:05");
    // Hours below ten keep two digits.
    EXPECT_EQ(CLICommand(Start{AwakeDuration::until(utcDate("2025-06-14T07:03:00Z")), true}).launchURL(commandBerlin),
              "beamwisp://start?until=09:03&display=1");
}

TEST(CLICommandTest, EqualityAndHashFollowCaseAndPayload) {
    std::unordered_set<CLICommand> set;
    for (const auto& c : cases) set.insert(c.command);
    // The size matches only if no two entries are equal. The two status commands count separately
    // although they send the same request line, since the JSON flag is part of the payload.
    EXPECT_EQ(set.size(), std::size(cases));
    EXPECT_EQ(CLICommand(CLICommand::Extend{5}), CLICommand(CLICommand::Extend{5}));
    EXPECT_NE(CLICommand(CLICommand::Extend{5}), CLICommand(CLICommand::Extend{-5}));
    // Cases without payload differ by case alone.
    EXPECT_NE(CLICommand(CLICommand::Stop{}), CLICommand(CLICommand::Toggle{}));
    // Unequal values may share a hash by the rules of std::hash. This asks for more: the case
    // itself has to go into the hash, as there is no payload to tell these two apart.
    EXPECT_NE(std::hash<CLICommand>{}(CLICommand::Stop{}), std::hash<CLICommand>{}(CLICommand::Toggle{}));
}
