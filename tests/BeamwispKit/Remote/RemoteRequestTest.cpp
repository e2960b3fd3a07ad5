/*
 * Checks remote requests and responses as plain values. Commands are matched against their stored
 * texts, a request's optional length fields are resolved into one duration, and both record types
 * go through equality and hashing in unordered sets. Each request is made from its command first
 * and gets its optional fields afterwards, so a test sets just the fields it is about.
 */
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"

#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::utcDate;
using Command = RemoteRequest::Command;

// The second list holds near misses rather than names: another letter case, an added hyphen, a
// cut-off name, a leading space and the empty text.
TEST(RemoteRequestTest, CommandsAreStoredByTheirCaseNames) {
    test::expectRawValues<Command>(
        {
            {Command::start, "start"},
            {Command::stop, "stop"},
            {Command::toggle, "toggle"},
            {Command::extend, "extend"},
            {Command::status, "status"},
            {Command::leaseAcquire, "leaseAcquire"},
            {Command::leaseHeartbeat, "leaseHeartbeat"},
            {Command::leaseRelease, "leaseRelease"},
            {Command::agentEvent, "agentEvent"},
        },
        {"Start", "STOP", "leaseacquire", "lease-acquire", "agent", " status", ""});
}

TEST(RemoteRequestTest, DurationPrefersUntilThenMinutesThenIndefinitely) {
    const Date end = utcDate("2025-03-01T17:45:00Z");
    struct Case {
        const char* name;
        std::optional<long long> minutes;
        std::optional<Date> until;
        std::optional<bool> indefinitely;
        std::optional<AwakeDuration> duration;
    };
    // With an end, 30 minutes and the flag all set, the end wins; without the end, the 30 minutes
    // win over the flag. 0 and -5 come back unchanged, so a caller of duration() must not take its
    // result for a valid length.
    const Case cases[] = {
        {"nothing asked", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"until and minutes", 30, end, true, AwakeDuration::until(end)},
        {"minutes and indefinitely", 30, std::nullopt, true, AwakeDuration::minutes(30)},
        // The range is the handler's to check.
        {"zero minutes", 0, std::nullopt, std::nullopt, AwakeDuration::minutes(0)},
        {"negative minutes", -5, std::nullopt, std::nullopt, AwakeDuration::minutes(-5)},
        {"indefinitely", std::nullopt, std::nullopt, true, AwakeDuration::indefinitely()},
        {"indefinitely false counts as absent", std::nullopt, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteRequest request = RemoteRequest::make(Command::start);
        request.minutes = c.minutes;
        request.until = c.until;
        request.indefinitely = c.indefinitely;
        EXPECT_EQ(request.duration(), c.duration);
    }
}

TEST(RemoteRequestTest, RecordsCompareAndHashFieldByField) {
    const RemoteRequest stop = RemoteRequest::make(Command::stop);
    RemoteRequest withPIDs = RemoteRequest::make(Command::agentEvent);
    withPIDs.hookPIDs = std::vector<std::int32_t>{1, 2};
    RemoteRequest otherPIDs = withPIDs;
    // The list compares as a sequence, so {2, 1} is not {1, 2}.
    otherPIDs.hookPIDs = std::vector<std::int32_t>{2, 1};
    RemoteRequest emptyPIDs = withPIDs;
    emptyPIDs.hookPIDs = std::vector<std::int32_t>{};
    EXPECT_NE(withPIDs, otherPIDs);
    // An empty list is a value of its own and differs from an absent one.
    EXPECT_NE(emptyPIDs, RemoteRequest::make(Command::agentEvent));
    // Six entries, but stop and withPIDs each appear twice, which leaves four.
    const std::unordered_set<RemoteRequest> requests = {stop, withPIDs, otherPIDs, emptyPIDs, stop, withPIDs};
    EXPECT_EQ(requests.size(), 4u);

    EXPECT_EQ(RemoteResponse::failure("No such lease."),
              (RemoteResponse{.ok = false, .error = "No such lease.", .status = std::nullopt}));
    const std::unordered_set<RemoteResponse> responses = {RemoteResponse::failure("a"), RemoteResponse::failure("b"),
                                                          RemoteResponse::failure("a")};
    EXPECT_EQ(responses.size(), 2u);
}
