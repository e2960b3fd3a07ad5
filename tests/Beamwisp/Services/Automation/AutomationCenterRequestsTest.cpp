/*
 * Sends remote requests straight to an automation centre and checks the reply together with what
 * changed in the model, the leases and the recorded agent calls. Small helpers build the requests,
 * and a table pairs each with an exact error or with none; one test runs the whole table, with a
 * fresh centre and model for each row. The other tests send several requests in a row and read the
 * state in between, so their order matters. Time moves only where a test sets the clock, which is
 * why expected ends can be exact sums from now().
 */
#include "Beamwisp/Services/Automation/AutomationCenter.hpp"

#include "support/Beamwisp/AutomationCenterFixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace beamwisp {
namespace {

using Command = RemoteRequest::Command;

// The count is in copies of the text, not bytes or code points. 128 copies of the family emoji are
// 128 visible characters but 640 code points and 2304 bytes, so a limit counted in either of the
// smaller units would refuse them.
std::string repeated(std::string_view text, std::size_t count) {
    std::string result;
    for (std::size_t i = 0; i < count; ++i) result += text;
    return result;
}

// One character each, of several code points: a family emoji joined by ZWJ, an "e" with a
// combining acute accent, a flag of two regional indicators.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
// Two code points that read as one letter: 128 of them are 256 code points, so the row that
// accepts them fails if the limit stops counting visible characters.
const std::string accented = "e\u0301";
// Regional indicators pair up from the start of a run, so 129 copies in a row still read as 129
// flags, although nothing separates them.
const std::string flag = "\U0001F1E8\U0001F1ED";

// The two numbers are separate fields: the start rows fill minutes and the extend rows fill delta.
// An empty optional leaves the field absent, which for start means the default length and not zero
// minutes.
RemoteRequest withMinutes(Command command, std::optional<long long> minutes, std::optional<long long> delta) {
    RemoteRequest request = RemoteRequest::make(command);
    request.minutes = minutes;
    request.delta = delta;
    return request;
}

// A start until `seconds` after the fixture's start, where its clock stays in every case.
RemoteRequest startUntil(double seconds) {
    // Minutes stay absent, so the end date alone decides the length and the reply comes from the
    // check on end times, which has its own error text.
    RemoteRequest request = RemoteRequest::make(Command::start);
    // The date must equal the time on the fixture's clock. The limit is 10080 * 60 = 604800
    // seconds ahead, and the rows on either side of it differ by one second, so a shifted start
    // would turn one of them round.
    request.until = test::utcDate("2024-06-14T09:00:00Z").adding(seconds);
    return request;
}

// The id goes in untrimmed, because trimming is part of what the rows test. An absent id and a
// blank one are different inputs that must get the same error.
RemoteRequest leaseRequest(Command command, std::optional<std::string> id) {
    RemoteRequest request = RemoteRequest::make(command);
    request.leaseID = std::move(id);
    return request;
}

// One row of the table: a request and the whole outcome expected of it. The name is used only to
// say which row failed.
struct ReplyCase {
    const char* name;
    RemoteRequest request;
    std::optional<std::string> error;  // absent: a status reply
};

// The error texts and sample characters have to stay above the table. Initialisation within one
// source file runs from top to bottom, and the rows copy these strings when they are built.
const std::string acquireError = "A lease needs an --id of up to 128 characters.";
// Heartbeat and release answer with this shorter text even when the id is too long, as the rows
// with 129 characters show; only acquire names the limit.
const std::string idError = "A lease needs an --id.";
// 10080 minutes are 7 * 24 * 60, one week. Both ends are inclusive: 1 and 10080 start a session, 0
// and 10081 do not.
const std::string startRange = "start takes 1 to 10080 minutes.";
// The row with NaN needs this error too. NaN compares false with any bound, so a check that only
// asked whether the end is too far ahead would let it through.
const std::string untilRange = "start takes an end time at most 10080 minutes ahead.";
// The limit applies to the size of the change, whatever its sign. A change within it gets a status
// reply even when there is no session to extend.
const std::string extendRange = "extend takes at most 10080 minutes either way.";
// Minutes have to be checked before they are turned into seconds: this value times 60 does not fit
// in 64 bits. As a double it rounds up to 2 to the power of 63, which no longer fits in a signed
// 64-bit number either.
constexpr long long int64Max = std::numeric_limits<long long>::max();
// Its magnitude is one more than the largest positive value, so negating it overflows. A range
// check that took the absolute value first would fail on this row.
constexpr long long int64Min = std::numeric_limits<long long>::min();

// Each on a fresh centre with no session and no lease.
const ReplyCase kReplies[] = {
    {"status", RemoteRequest::make(Command::status), std::nullopt},
    {"start of the default length", RemoteRequest::make(Command::start), std::nullopt},
    {"start for a minute", withMinutes(Command::start, 1, {}), std::nullopt},
    {"start for a week", withMinutes(Command::start, 10080, {}), std::nullopt},
    {"start that would already have ended", withMinutes(Command::start, -5, {}), startRange},
    {"start for no time", withMinutes(Command::start, 0, {}), startRange},
    {"start past a week", withMinutes(Command::start, 10081, {}), startRange},
    {"start whose end overflows", withMinutes(Command::start, int64Max, {}), startRange},
    {"start until a week ahead", startUntil(10080 * 60), std::nullopt},
    // A farther end would reach the timers and every stored form of the session.
    {"start until a second past a week", startUntil(10080 * 60 + 1), untilRange},
    {"start until 1e300", startUntil(1e300), untilRange},
    {"start until 9.3e18", startUntil(9.3e18), untilRange},
    {"start until the largest 64-bit number", startUntil(static_cast<double>(int64Max)), untilRange},
    {"start until not a number", startUntil(std::numeric_limits<double>::quiet_NaN()), untilRange},
    {"stop without a session", RemoteRequest::make(Command::stop), std::nullopt},
    {"toggle", RemoteRequest::make(Command::toggle), std::nullopt},
    {"extend without minutes", RemoteRequest::make(Command::extend), "extend needs a number of minutes."},
    {"extend by nothing", withMinutes(Command::extend, {}, 0), "extend needs a number of minutes."},
    {"extend by a week", withMinutes(Command::extend, {}, 10080), std::nullopt},
    {"shorten by a week", withMinutes(Command::extend, {}, -10080), std::nullopt},
    {"extend past a week", withMinutes(Command::extend, {}, 10081), extendRange},
    {"shorten past a week", withMinutes(Command::extend, {}, -10081), extendRange},
    {"extend by the most there is", withMinutes(Command::extend, {}, int64Max), extendRange},
    {"shorten by the most there is", withMinutes(Command::extend, {}, int64Min), extendRange},
    {"acquire without an id", leaseRequest(Command::leaseAcquire, std::nullopt), acquireError},
    {"acquire with only spaces", leaseRequest(Command::leaseAcquire, "   "), acquireError},
    {"acquire with only no-break and line-separator space", leaseRequest(Command::leaseAcquire, "\u00A0\u2028\u202F"),
     acquireError},
    {"acquire with 128 emoji", leaseRequest(Command::leaseAcquire, repeated(family, 128)), std::nullopt},
    {"acquire with 129 emoji", leaseRequest(Command::leaseAcquire, repeated(family, 129)), acquireError},
    {"acquire with 128 accented letters inside no-break spaces",
     leaseRequest(Command::leaseAcquire, "\u00A0" + repeated(accented, 128) + "\u00A0"), std::nullopt},
    {"acquire with 129 accented letters", leaseRequest(Command::leaseAcquire, repeated(accented, 129)), acquireError},
    {"heartbeat without an id", leaseRequest(Command::leaseHeartbeat, std::nullopt), idError},
    {"heartbeat with 129 flags", leaseRequest(Command::leaseHeartbeat, repeated(flag, 129)), idError},
    {"heartbeat with a line break only", leaseRequest(Command::leaseHeartbeat, "\n"), idError},
    {"heartbeat of no lease, trimmed", leaseRequest(Command::leaseHeartbeat, "\u00A0 \U0001F680 build\n"),
     "No lease “\U0001F680 build”. It may have expired; acquire it again."},
    {"release without an id", leaseRequest(Command::leaseRelease, std::nullopt), idError},
    {"release with 129 characters", leaseRequest(Command::leaseRelease, repeated("x", 129)), idError},
    {"release of no lease, trimmed", leaseRequest(Command::leaseRelease, "\tcaf" + accented + " "),
     "No lease “caf" + accented + "”."},
    {"agent event without fields", RemoteRequest::make(Command::agentEvent), std::nullopt},
};

// Adds nothing to the shared fixture; the name of its own puts these tests in a separate suite.
class AutomationCenterRequestsTest : public test::AutomationCenterFixture {};

// Goes through the table and holds each reply to one of two shapes: a status and no error, or an
// error, no status and an idle model.
TEST_F(AutomationCenterRequestsTest, EveryCommandAnswersWithItsStatusOrItsError) {
    for (const auto& c : kReplies) {
        SCOPED_TRACE(c.name);
        // The centre goes before the model it works on, and startCenter then sets up both again.
        // Without this a session or lease left by one row would show in the next, and toggle would
        // stop a session instead of starting one.
        center.reset();
        model.reset();
        startCenter();
        const RemoteResponse response = send(c.request);
        EXPECT_EQ(response.ok, !c.error);
        // Optionals are compared, so a successful reply must have no error at all; an empty text
        // would not match.
        EXPECT_EQ(response.error, c.error);
        if (c.error) {
            EXPECT_FALSE(response.status);
            EXPECT_EQ(model->state(), KeepAwakeState::idle());  // a refusal changes nothing
        } else {
            // The model is read after the reply, so this also proves that the status was taken
            // once the command had done its work and not before.
            EXPECT_EQ(response.status, StatusReport::from(model->state()));
        }
    }
}

TEST_F(AutomationCenterRequestsTest, StatusChangesNothing) {
    startCenter();
    // A running session gives the status command something it could disturb; on an idle model an
    // accidental stop would go unnoticed.
    send(withMinutes(Command::start, 30, {}));
    const KeepAwakeState before = model->state();
    const RemoteResponse response = send(request(Command::status));
    EXPECT_EQ(model->state(), before);
    EXPECT_EQ(response.status, StatusReport::from(before));
}

// Covers both sources of a session's length: the request's own minutes first, then the user's
// default when the request names none.
TEST_F(AutomationCenterRequestsTest, StartTakesTheRequestsLengthOrTheDefaultAndTheDisplayChoice) {
    startCenter();
    RemoteRequest fifteen = withMinutes(Command::start, 15, {});
    fifteen.display = true;
    const RemoteResponse response = send(fifteen);
    ASSERT_TRUE(model->manualHolder());
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(15 * 60));
    EXPECT_TRUE(model->state().keepsDisplayOn());
    // The reply already shows the session it started.
    ASSERT_TRUE(response.status);
    EXPECT_TRUE(response.status->awake);
    EXPECT_EQ(response.status->sessionEnd, now().adding(15 * 60));

    // Ends the 15-minute session first, so that the next start is seen on its own and not on top
    // of one already running.
    send(request(Command::stop));
    send(request(Command::start));
    ASSERT_TRUE(model->manualHolder());
    // The duration is compared here and not the expiry, because the default length is open-ended
    // and has no end date to calculate.
    EXPECT_EQ(model->manualHolder()->duration, model->settings().defaultDuration);
}

// Takes the manual session through the commands that change it. Each block relies on the previous
// one having left no session behind.
TEST_F(AutomationCenterRequestsTest, StopToggleAndExtendActOnTheManualSession) {
    startCenter();
    send(request(Command::toggle));
    EXPECT_TRUE(model->manualHolder());
    send(request(Command::toggle));
    EXPECT_FALSE(model->manualHolder());
    EXPECT_EQ(lastEvent(), "Stopped: Session until you stop it");  // the default length is open-ended

    send(withMinutes(Command::start, 30, {}));
    send(withMinutes(Command::extend, {}, -10));
    ASSERT_TRUE(model->manualHolder());
    // 30 minutes less 10 leave 20, so the end is 1200 seconds from now; the clock has not moved
    // since the start.
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(20 * 60));
    send(withMinutes(Command::extend, {}, -20));  // nothing left: the session stops
    EXPECT_FALSE(model->manualHolder());

    send(withMinutes(Command::start, 30, {}));
    send(request(Command::stop));
    EXPECT_FALSE(model->manualHolder());
    // The event names the length the session was started with, unlike the open-ended one above.
    EXPECT_EQ(lastEvent(), "Stopped: Session for 30 minutes");
}

// Follows one acquire request through each place it should show: the holder, the reply and the
// deadline.
TEST_F(AutomationCenterRequestsTest, ALeaseBecomesAHolderUnderItsTrimmedIdWithItsLabelCut) {
    startCenter();
    RemoteRequest acquire = lease(Command::leaseAcquire, "\u00A0nightly " + family + "\u2028");
    // 250 letters against a limit of 200. Each is two code points, so a cut by code points would
    // leave only 100 of them. A long label is shortened, whereas a long id is refused.
    acquire.label = repeated(accented, 250);
    acquire.ttl = 600;
    acquire.display = true;
    const RemoteResponse response = send(acquire);

    const std::string id = "nightly " + family;
    // The holder is looked up by the trimmed id behind the prefix; the space inside the id and the
    // joined emoji must survive the trimming.
    const Holder* held = holder("lease:" + id);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->label, repeated(accented, 200));
    EXPECT_EQ(held->expiry, now().adding(600));
    EXPECT_TRUE(held->wantsDisplay);
    ASSERT_TRUE(response.status);
    // Asserted and not just expected, because the next line reads the first element.
    ASSERT_EQ(response.status->holders.size(), 1u);
    EXPECT_EQ(response.status->holders[0].id, "lease:" + id);
    // The deadline wake is armed for the lease's end.
    EXPECT_EQ(center->deadline(), now().adding(600 + AutomationCenter::deadlineDelay));
}

TEST_F(AutomationCenterRequestsTest, ReleasingTwiceAnswersNoLeaseTheSecondTime) {
    startCenter();
    send(lease(Command::leaseAcquire, "deploy"));
    // The padded id must find the lease acquired without padding, so release trims in the same way
    // as acquire.
    EXPECT_TRUE(send(lease(Command::leaseRelease, " deploy ")).ok);
    EXPECT_FALSE(holder("lease:deploy"));
    // The reply to a release only says that the lease is missing; the advice to acquire it again
    // belongs to heartbeats.
    EXPECT_EQ(send(lease(Command::leaseRelease, "deploy")).error, "No lease “deploy”.");
}

TEST_F(AutomationCenterRequestsTest, AHeartbeatRenewsALiveLeaseAndRemovesAnExpiredOne) {
    startCenter();
    RemoteRequest acquire = lease(Command::leaseAcquire, "tests");
    acquire.ttl = 60;
    send(acquire);
    clock.set(now().adding(30));  // no wake fires: only the heartbeat evaluates
    EXPECT_TRUE(send(lease(Command::leaseHeartbeat, "tests")).ok);
    ASSERT_TRUE(holder("lease:tests"));
    // The renewal counts the lease's own 60 seconds from the heartbeat, so the end moves from 60
    // to 90 seconds after the acquire.
    EXPECT_EQ(holder("lease:tests")->expiry, now().adding(60));

    // This is 30 + 61 = 91 seconds after the acquire, one second past the renewed end. The lease
    // is still stored because nothing has evaluated since, so the heartbeat itself has to notice
    // that it ran out.
    clock.set(now().adding(61));
    const RemoteResponse late = send(lease(Command::leaseHeartbeat, "tests"));
    EXPECT_EQ(late.error, "No lease “tests”. It may have expired; acquire it again.");
    EXPECT_FALSE(holder("lease:tests"));  // evaluated all the same
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
}

// Sends an event with all its parts and checks the order of the two calls as well as the values
// handed on.
TEST_F(AutomationCenterRequestsTest, AnAgentEventSchedulesTheUsageLimitRunBeforeTheHookEvent) {
    startCenter();
    RemoteRequest event = request(Command::agentEvent);
    event.label = "claude.needs-input";
    event.message = repeated(family, 2100);
    event.hookPIDs = std::vector<std::int32_t>{4242};
    event.hookCWD = "/work/api";
    const RemoteResponse response = send(event);

    EXPECT_TRUE(response.ok);
    EXPECT_EQ(agents.calls, (std::vector<std::string>{"usage-limit run", "hook event"}));
    ASSERT_EQ(agents.messages.size(), 1u);
    // The message is cut from 2100 to 2000 visible characters, with no emoji split at the cut.
    EXPECT_EQ(agents.messages[0], repeated(family, 2000));
    ASSERT_EQ(agents.events.size(), 1u);
    // The agent is the part of the label before the dot: "claude.needs-input" gives "claude".
    EXPECT_EQ(agents.events[0].agentID, "claude");
    EXPECT_EQ(agents.events[0].pids, std::vector<std::int32_t>{4242});
    EXPECT_EQ(agents.events[0].date, now());
}

// An event that leads to nothing is still a success for its sender. An unknown agent reaches
// neither call, and a known one without a message skips the usage-limit run but still delivers the
// hook event.
TEST_F(AutomationCenterRequestsTest, AnAgentEventWithoutAMessageOrAKnownNameIsAnsweredAllTheSame) {
    startCenter();
    RemoteRequest unknown = request(Command::agentEvent);
    unknown.label = "someone.working";
    EXPECT_TRUE(send(unknown).ok);
    EXPECT_TRUE(agents.calls.empty());

    RemoteRequest working = request(Command::agentEvent);
    working.label = "claude.working";
    EXPECT_TRUE(send(working).ok);
    EXPECT_EQ(agents.calls, std::vector<std::string>{"hook event"});
}

TEST_F(AutomationCenterRequestsTest, OnceTheCentreIsGoneRequestsAreToldItIsShuttingDown) {
    startCenter();
    // The handler is kept by value and outlives the centre, as it can when a request is under way
    // during shutdown. It must find out that the centre is gone instead of using it.
    const RemoteControlServer::Handler handler = center->requestHandler();
    EXPECT_TRUE(handler(request(Command::status)).ok);
    center.reset();
    EXPECT_EQ(handler(request(Command::status)), RemoteResponse::failure("Beamwisp is shutting down."));
}

}  // namespace
}  // namespace beamwisp
