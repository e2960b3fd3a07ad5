/*
 * Runs HelperService against a fake lid switch, a real marker in a temporary folder and a clock
 * the test moves by hand. Most behaviour is described as rows of a table: each row lists steps in
 * order with the answer expected from each, then what must be true once the steps are done. One
 * loop plays all rows, giving each a new folder, switch and service, so no state passes from one
 * row to the next. Switch calls and log messages are compared as whole ordered lists, so an extra,
 * missing or reordered one fails the row. A shorter second test sends the commands through the
 * service's single entry point.
 */
#include "helper/HelperService.hpp"

#include "support/RecordingLogSink.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace beamwisp {

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// HelperReply; inside the unnamed namespace below it would not be found, and a failed comparison
// would print something less readable.
void PrintTo(const HelperReply& reply, std::ostream* out) {
    *out << "{ok " << reply.ok << ", state ";
    // A reply may carry no state, as the answers to restore do, and reading the empty optional
    // would be undefined.
    if (reply.state) {
        *out << rawValue(*reply.state);
    } else {
        *out << "none";
    }
    *out << "}";
}

}  // namespace beamwisp

using namespace beamwisp;

namespace {

// Times in the steps are seconds after this moment, and the clock moves only when an `at` step
// sets it.
constexpr Date kStart{740'000'000};

// A lid switch that fails on demand. Its reading counts its own switch-off too, as the
// power-management tool of other systems does: the helper must be right even then.
class FakeSwitch final : public LidSleepSwitching {
public:
    // Whether the last successful call switched sleep off; a failed call leaves it as it was.
    bool held = false;
    std::optional<bool> outside = false;  // absent: cannot be read
    // Makes calls that switch sleep off fail, while failOn does the same for calls that switch it
    // back on. "On" and "off" mean sleep here, not the value of the `disabled` argument.
    bool failOff = false;
    bool failOn = false;
    // Every attempt in order, failed ones included, so retries can be counted.
    std::vector<std::string> calls;
    // Must be set before the first switch-off: calling an empty std::function throws.
    std::function<bool()> markerPresent;

    // The attempt is recorded before the failure flags are looked at, which is why a refused
    // switch-off still shows up in the expected calls.
    bool setSleepDisabled(bool disabled) override {
        // "off" says whether the marker was there first.
        calls.push_back(disabled ? (markerPresent() ? "off (marker)" : "off") : "on");
        if (disabled ? failOff : failOn) return false;
        held = disabled;
        return true;
    }
    // After a successful switch-off this returns true even with `outside` false, so the service
    // can't take a true reading as proof that somebody else turned sleep off. An absent `outside`
    // hides the fake's own switch-off as well.
    std::optional<bool> sleepDisabled() override {
        if (!outside) return std::nullopt;
        return *outside || held;
    }
};

// What a step does: it calls the service, moves the clock, or changes how the fake switch behaves
// from then on.
enum class Op {
    launch,
    at,
    connect,
    disconnect,
    enable,
    heartbeat,
    restore,
    tick,
    terminate,
    outside,
    failOff,
    failOn
};

// One struct serves all operations, so `value` changes meaning with `op`. Client numbers travel as
// doubles and are cast back when the step runs, which is exact for small whole numbers.
struct Step {
    Op op;
    double value = 0;  // seconds after kStart for `at`, the client otherwise, 1/0/-1 for switches
    // Compared only for enable, heartbeat and restore, whose builders below always fill it.
    std::optional<HelperReply> reply = std::nullopt;
    bool exits = false;  // what a tick says
};

// These builders let a row read as a short script; each sets just the fields its operation uses
// and leaves the rest at their defaults.
Step launch() { return {Op::launch}; }
Step at(double seconds) { return {Op::at, seconds}; }
// The number is the one the service must hand out, not one passed to it.
Step connect(long long expected) { return {Op::connect, static_cast<double>(expected)}; }
Step disconnect(long long client) { return {Op::disconnect, static_cast<double>(client)}; }
Step enable(long long client, HelperReply reply) { return {Op::enable, static_cast<double>(client), reply}; }
Step heartbeat(long long client, HelperReply reply) { return {Op::heartbeat, static_cast<double>(client), reply}; }
// The expected reply has no state, whether the restore worked or not.
Step restore(long long client, bool ok) { return {Op::restore, static_cast<double>(client), HelperReply{ok, {}}}; }
Step tick(bool exits) { return {Op::tick, 0, std::nullopt, exits}; }
Step terminate() { return {Op::terminate}; }
// True, false, or absent (-1) for a reading that fails.
Step outside(int disabled) { return {Op::outside, static_cast<double>(disabled)}; }
Step failOff(bool fail) { return {Op::failOff, fail ? 1.0 : 0.0}; }
Step failOn(bool fail) { return {Op::failOn, fail ? 1.0 : 0.0}; }

const HelperReply kHeld{true, HelperSleepState::heldByBeamwisp};
const HelperReply kElsewhere{true, HelperSleepState::disabledElsewhere};
// The state is `normal` even when another client holds the lease: in the take-over row, client 1
// gets this answer while client 2 keeps sleep off.
const HelperReply kRefused{false, HelperSleepState::normal};

// One row of the table: the situation before the service starts, the script, and the expected end.
struct Scenario {
    const char* name;
    bool markerAtStart;
    std::vector<Step> steps;
    // At the end:
    std::vector<std::string> calls;
    // The fake's own switch only; sleep turned off through `outside` doesn't count here.
    bool held;
    // In each row this equals `held`: the marker must remain exactly as long as the helper's own
    // switch-off does, or a later start would not know to undo it.
    bool marker;
    // True only while a switch-on has failed and is still owed; the lease is already gone by then.
    bool restorePending;
    std::optional<long long> leaseHolder;
    // The complete list of messages in the service's category, in order.
    std::vector<std::string> logs;
};

// Compared character for character with what the service logs, so a change of wording there has to
// be made here too.
const char* const kRecovering = "Restoring sleep left off by an earlier run";
const char* const kCouldNotDisable = "logind couldn't disable sleep";
// Expected once per failure period, not once per attempt: the row that starts with a marker and
// fails at launch and again at 40 s has two failed calls but one such message.
const char* const kWillRetry = "logind couldn't restore sleep; will retry";
const char* const kExpired = "Lease expired without a heartbeat; sleep restored";

// Two spans of 30 s shape the times. A lease runs from the last enable or accepted heartbeat: with
// a heartbeat at 10 it ends at 40, so the tick at 39.5 keeps it and the one at 40 releases it. The
// idle time starts when the lease ends: one that expires at the tick at 30 lets the helper exit at
// 60, not at 59.5. A pending restore blocks the exit however long the helper has been idle, as at
// 100 in the failed-restore row; the tick at 105 succeeds and exits at once.
const Scenario kScenarios[] = {
    // Start-up.
    {"a marker at start is switched back on before any client",
     true,
     {launch(), connect(1), heartbeat(1, kRefused)},
     {"on"},
     false,
     false,
     false,
     {},
     {kRecovering}},
    {"without a marker the start runs nothing", false, {launch(), connect(1)}, {}, false, false, false, {}, {}},
    {"a marker is removed even when no client ever connects, and only then the helper exits",
     true,
     {failOn(true), launch(), at(40), tick(false), failOn(false), at(45), tick(true)},
     {"on", "on", "on"},
     false,
     false,
     false,
     {},
     {kRecovering, kWillRetry}},

    // Enable.
    {"enable writes the marker, then switches lid sleep off",
     false,
     {launch(), connect(1), enable(1, kHeld)},
     {"off (marker)"},
     true,
     true,
     false,
     1,
     {"Sleep disabled for client 1"}},
    {"enable while sleep is off elsewhere takes the lease but switches nothing",
     false,
     {launch(), connect(1), outside(1), enable(1, kElsewhere), restore(1, true)},
     {},
     false,
     false,
     false,
     {},
     {}},
    {"a reading that fails counts as sleep on",
     false,
     {launch(), connect(1), outside(-1), enable(1, kHeld)},
     {"off (marker)"},
     true,
     true,
     false,
     1,
     {"Sleep disabled for client 1"}},
    {"a failed switch-off gives the lease back and answers ok false",
     false,
     {launch(), connect(1), failOff(true), enable(1, kRefused), heartbeat(1, kRefused)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {kCouldNotDisable}},
    {"a second client's enable takes the lease over",
     false,
     {launch(), connect(1), connect(2), enable(1, kHeld), enable(2, kHeld), heartbeat(1, kRefused), heartbeat(2, kHeld),
      restore(1, true)},
     {"off (marker)"},
     true,
     true,
     false,
     2,
     {"Sleep disabled for client 1"}},

    // Heartbeat and lease expiry.
    {"a heartbeat extends the lease; a tick exactly at its end releases it",
     false,
     {launch(), connect(1), enable(1, kHeld), at(10), heartbeat(1, kHeld), at(39.5), tick(false), at(40), tick(false),
      heartbeat(1, kRefused)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", kExpired}},
    {"a heartbeat exactly at the lease end is refused, even from the holder",
     false,
     {launch(), connect(1), enable(1, kHeld), at(30), heartbeat(1, kRefused), tick(false)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", kExpired}},
    {"a heartbeat while sleep is still off elsewhere reports it",
     false,
     {launch(), connect(1), outside(1), enable(1, kElsewhere), at(10), heartbeat(1, kElsewhere)},
     {},
     false,
     false,
     false,
     1,
     {}},
    {"a heartbeat after the outside switch-off went takes the switch itself",
     false,
     {launch(), connect(1), outside(1), enable(1, kElsewhere), outside(0), at(10), heartbeat(1, kHeld), at(35),
      tick(false), heartbeat(1, kHeld)},
     {"off (marker)"},
     true,
     true,
     false,
     1,
     {"Sleep disabled for client 1"}},
    {"a heartbeat that cannot take the switch itself answers ok false and gives the lease back",
     false,
     {launch(), connect(1), outside(1), enable(1, kElsewhere), outside(0), failOff(true), heartbeat(1, kRefused)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {kCouldNotDisable}},

    // Restore.
    {"restore by the holder switches lid sleep back on",
     false,
     {launch(), connect(1), enable(1, kHeld), restore(1, true)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", "Sleep restored at client 1's request"}},
    {"restore without a lease while nobody holds one answers ok",
     false,
     {launch(), connect(1), restore(1, true)},
     {},
     false,
     false,
     false,
     {},
     {}},
    {"a failed restore answers false, keeps the marker and retries at each tick",
     false,
     {launch(), connect(1), enable(1, kHeld), failOn(true), restore(1, false), disconnect(1), at(100), tick(false),
      failOn(false), at(105), tick(true)},
     {"off (marker)", "on", "on", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", "Sleep restored at client 1's request", kWillRetry}},
    {"a failed restore at the lease end keeps the marker in that pass",
     false,
     {launch(), connect(1), enable(1, kHeld), failOn(true), at(30), tick(false)},
     {"off (marker)", "on", "on"},
     true,
     true,
     true,
     {},
     {"Sleep disabled for client 1", kExpired, kWillRetry}},
    {"an enable after a failed restore owns the leftover switch-off, so no retry switches it on under the lease",
     false,
     {launch(), connect(1), enable(1, kHeld), failOn(true), restore(1, false), failOn(false), enable(1, kHeld), at(5),
      tick(false), at(10), tick(false)},
     {"off (marker)", "on", "off (marker)"},
     true,
     true,
     false,
     1,
     {"Sleep disabled for client 1", "Sleep restored at client 1's request", kWillRetry,
      "Sleep disabled for client 1"}},

    // Connections and idling.
    {"the holder going away switches lid sleep back on; another client's leaving does not",
     false,
     {launch(), connect(1), connect(2), enable(1, kHeld), disconnect(2), disconnect(1)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", "Client 1 went away; sleep restored"}},
    // Only the connection that holds the lease keeps the helper: anyone allowed could keep it
    // running for ever with connections that say nothing, or whose every command is refused.
    {"a connection that never asks for a lease does not keep the helper running",
     false,
     {launch(), connect(1), at(29.5), tick(false), at(30), tick(true)},
     {},
     false,
     false,
     false,
     {},
     {}},
    {"a connection whose heartbeat was refused does not keep the helper running",
     false,
     {launch(), connect(1), heartbeat(1, kRefused), at(29.5), tick(false), at(30), tick(true)},
     {},
     false,
     false,
     false,
     {},
     {}},
    {"the holder keeps the helper running until it restores",
     false,
     {launch(), connect(1), enable(1, kHeld), at(20), heartbeat(1, kHeld), at(45), heartbeat(1, kHeld), at(70),
      tick(false), restore(1, true), at(99.5), tick(false), at(100), tick(true)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", "Sleep restored at client 1's request"}},
    {"a connection whose lease another took over no longer keeps the helper running",
     false,
     {launch(), connect(1), connect(2), enable(1, kHeld), enable(2, kHeld), restore(2, true), at(29.5), tick(false),
      at(30), tick(true)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", "Sleep restored at client 2's request"}},
    {"a holder whose lease ran out no longer keeps the helper running",
     false,
     {launch(), connect(1), enable(1, kHeld), at(30), tick(false), at(59.5), tick(false), at(60), tick(true)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", kExpired}},
    {"a connection whose enable failed does not keep the helper running",
     false,
     {launch(), connect(1), failOff(true), enable(1, kRefused), at(29.5), tick(false), at(30), tick(true)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {kCouldNotDisable}},
    {"the helper exits at the first tick 30 s after the holder went",
     false,
     {launch(), connect(1), enable(1, kHeld), at(10), disconnect(1), at(39.5), tick(false), at(40), tick(true)},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1", "Client 1 went away; sleep restored"}},
    {"client numbers start at 1, one per connection, never reused",
     false,
     {launch(), connect(1), connect(2), disconnect(1), connect(3)},
     {},
     false,
     false,
     false,
     {},
     {}},

    // Termination.
    {"SIGTERM with nothing owned switches nothing",
     false,
     {launch(), connect(1), terminate()},
     {},
     false,
     false,
     false,
     {},
     {}},
    {"SIGTERM while holding switches lid sleep back on",
     false,
     {launch(), connect(1), enable(1, kHeld), terminate()},
     {"off (marker)", "on"},
     false,
     false,
     false,
     {},
     {"Sleep disabled for client 1"}},
};

std::vector<std::string> messages(const std::vector<LogRecord>& records) {
    std::vector<std::string> texts;
    for (const auto& record : records) {
        // Records of other categories are dropped, since they would break the exact comparison of
        // the lists.
        if (record.category == "closed-lid") texts.push_back(record.message);
    }
    return texts;
}

// Expectations don't stop a row, so one wrong answer can cause further failures in later steps;
// the first one reported is the place to start.
TEST(HelperServiceTest, Scenarios) {
    const ClosedLidHelperIdentity identity("org.example.Test");
    for (const auto& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        const test::TemporaryFolder folder;
        const SleepMarker marker(folder.path(), identity);
        // Has to happen before the launch step, which looks for the marker. The fake still starts
        // with `held` false, so the expected "on" comes from the marker alone and not from a
        // reading of the switch.
        if (scenario.markerAtStart) marker.write();
        // Created before the service runs any step, so that messages logged during launch are
        // recorded too.
        test::ScopedLogRecorder recorder;
        FakeSwitch lidSwitch;
        // Looks at the same folder the service writes to, so each recorded switch-off shows
        // whether the marker was on disk at that moment.
        lidSwitch.markerPresent = [&] { return marker.exists(); };
        Date now = kStart;
        // The clock captures `now` by reference: assigning to it in an `at` step is enough to move
        // the service's time, and nothing happens until the next call.
        HelperService service(
            lidSwitch, marker, [&] { return now; }, Logger(identity.helperBundleID(), "closed-lid"));

        for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
            const Step& step = scenario.steps[index];
            SCOPED_TRACE("step " + std::to_string(index));
            // Worked out for every step but meaningful only for those that name a client; for a
            // time such as 39.5 the truncated value goes unused.
            const auto client = static_cast<long long>(step.value);
            switch (step.op) {
            case Op::launch: service.recoverAtLaunch(); break;
            case Op::at: now = kStart.adding(step.value); break;
            case Op::connect: EXPECT_EQ(service.connectClient(), client); break;
            case Op::disconnect: service.disconnect(client); break;
            case Op::enable: EXPECT_EQ(service.enable(client), step.reply); break;
            case Op::heartbeat: EXPECT_EQ(service.heartbeat(client), step.reply); break;
            case Op::restore: EXPECT_EQ(service.restore(client), step.reply); break;
            // A true result means the helper may exit now. The loop carries on regardless, so a
            // row puts such a tick last.
            case Op::tick: EXPECT_EQ(service.tick(), step.exits); break;
            case Op::terminate: service.terminate(); break;
            case Op::outside:
                // Maps -1 to an absent reading, 0 to false and 1 to true. The type is spelled out
                // so that both branches of the conditional yield an optional.
                lidSwitch.outside = step.value < 0 ? std::nullopt : std::optional<bool>(step.value > 0);
                break;
            case Op::failOff: lidSwitch.failOff = step.value > 0; break;
            case Op::failOn: lidSwitch.failOn = step.value > 0; break;
            }
        }
        // Checked only after the last step, so a row that cares about a state in between has to
        // end there, as the one with a failed restore at the lease end does.
        EXPECT_EQ(lidSwitch.calls, scenario.calls);
        EXPECT_EQ(lidSwitch.held, scenario.held);
        EXPECT_EQ(marker.exists(), scenario.marker);
        EXPECT_EQ(service.restorePending(), scenario.restorePending);
        EXPECT_EQ(service.guard().leaseHolder, scenario.leaseHolder);
        EXPECT_EQ(messages(recorder.records()), scenario.logs);
    }
}

// The table calls enable, heartbeat and restore directly; this covers the dispatch from a
// HelperCommand to each of them.
TEST(HelperServiceTest, CommandsReachTheirOperations) {
    const test::TemporaryFolder folder;
    FakeSwitch lidSwitch;
    // The recorded calls aren't compared here, so a fixed answer will do, but the function must
    // still be set because enable reaches the switch.
    lidSwitch.markerPresent = [] { return false; };
    // Time stands still, so the lease can't run out between enable and heartbeat.
    HelperService service(
        lidSwitch, SleepMarker(folder.path(), ClosedLidHelperIdentity("org.example.Test")), [] { return kStart; },
        Logger("test", "closed-lid"));
    service.recoverAtLaunch();
    const long long client = service.connectClient();
    EXPECT_EQ(service.handle(client, HelperCommand::enable), kHeld);
    EXPECT_EQ(service.handle(client, HelperCommand::heartbeat), kHeld);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(service.handle(client, HelperCommand::restore), (HelperReply{true, std::nullopt}));
    // Shows that restore reached the switch and didn't merely answer ok.
    EXPECT_FALSE(lidSwitch.held);
}

}  // namespace
