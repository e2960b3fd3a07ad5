/*
 * Runs ClosedLidSync through tables of steps and checks, after each one, which row of the state
 * table it is in. The builders ask, askUnreachable, reply, lose and deadline make the rows, and
 * runSync applies them in order to a single sync. State carries over from row to row, so a row's
 * expectation holds only after the rows before it. Times are seconds on a fixed clock, passed in
 * with the calls, so nothing waits.
 */
#include "BeamwispKit/ClosedLid/ClosedLidSync.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

using namespace beamwisp;

namespace {

constexpr Date kLidSyncStart{740'000'000};

Date lidSyncAt(double seconds) { return kLidSyncStart.adding(seconds); }

// The rows of the command state's table; `other` is any state outside it.
enum class Phase { fresh, unleased, leased, other };

// A named phase is one exact combination of the three fields. A half-updated state, say a lease
// held with no lastBeat, falls through to other, which no step expects, and so fails the step.
Phase phaseOf(const ClosedLidSync& sync) {
    if (!sync.leaseHeld && sync.needsInitialRestore && !sync.lastBeat) return Phase::fresh;
    if (!sync.leaseHeld && !sync.needsInitialRestore && !sync.lastBeat) return Phase::unleased;
    if (sync.leaseHeld && !sync.needsInitialRestore && sync.lastBeat) return Phase::leased;
    return Phase::other;
}

std::ostream& operator<<(std::ostream& out, Phase phase) {
    // Indexed by the enumerator's value, so the order has to match Phase. GoogleTest uses this
    // operator to print a failed comparison.
    const char* names[] = {"fresh", "unleased", "leased", "other"};
    return out << names[static_cast<int>(phase)];
}

using SentCommand = std::optional<HelperCommand>;
const SentCommand kNothing;

enum class SyncOp { ask, reply, lose, deadline };

// One row of a test. Which fields count depends on op; the builders below fill those and leave the
// rest at their defaults.
struct SyncStep {
    const char* name = "";
    SyncOp op = SyncOp::ask;
    double seconds = 0;
    bool wants = false;     // ask, deadline: sleep should be off
    bool reachable = true;  // ask
    SentCommand command;    // ask: the command expected; reply: the command answered
    bool ok = false;        // reply
    // The result expected from nextDeadline, in seconds after kLidSyncStart; empty when no
    // deadline is expected.
    std::optional<double> deadline;
    Phase after = Phase::other;
};

SyncStep step(const char* name, SyncOp op, Phase after) {
    SyncStep made{};
    made.name = name;
    made.op = op;
    made.after = after;
    return made;
}
SyncStep ask(const char* name, bool wants, double seconds, SentCommand expected, Phase after) {
    SyncStep made = step(name, SyncOp::ask, after);
    made.seconds = seconds;
    made.wants = wants;
    made.command = expected;
    return made;
}
// Leaves seconds at 0, so the question is put at kLidSyncStart itself.
SyncStep askUnreachable(const char* name, bool wants, Phase after) {
    SyncStep made = step(name, SyncOp::ask, after);
    made.wants = wants;
    made.reachable = false;
    return made;
}
// The seconds are when the reply arrives, not when the command was asked for; the next beat is
// counted from them.
SyncStep reply(const char* name, HelperCommand command, bool ok, double seconds, Phase after) {
    SyncStep made = step(name, SyncOp::reply, after);
    made.seconds = seconds;
    made.command = command;
    made.ok = ok;
    return made;
}
SyncStep lose(const char* name, Phase after) { return step(name, SyncOp::lose, after); }
SyncStep deadline(const char* name, bool wants, std::optional<double> seconds, Phase after) {
    SyncStep made = step(name, SyncOp::deadline, after);
    made.wants = wants;
    made.deadline = seconds;
    return made;
}

// Uses EXPECT throughout, so a failed step does not stop the run. Read the first failure first, as
// later ones may only follow from it.
void runSync(std::initializer_list<SyncStep> steps) {
    ClosedLidSync sync;
    for (const SyncStep& step : steps) {
        SCOPED_TRACE(step.name);
        switch (step.op) {
        case SyncOp::ask:
            // Asking can change the state as well as answer: from fresh, a reachable ask with
            // sleep wanted off already drops the owed restore. The phase check after the switch
            // catches that.
            EXPECT_EQ(sync.command(step.wants, step.reachable, lidSyncAt(step.seconds)), step.command);
            break;
        // Dereferencing is fine because reply is the builder for this operation and it sets a
        // command.
        case SyncOp::reply: sync.completed(*step.command, step.ok, lidSyncAt(step.seconds)); break;
        case SyncOp::lose: sync.connectionLost(); break;
        case SyncOp::deadline:
            EXPECT_EQ(sync.nextDeadline(step.wants),
                      step.deadline ? std::optional(lidSyncAt(*step.deadline)) : std::nullopt);
            break;
        }
        EXPECT_EQ(phaseOf(sync), step.after);
    }
}

constexpr HelperCommand kEnable = HelperCommand::enable;
constexpr HelperCommand kHeartbeat = HelperCommand::heartbeat;
constexpr HelperCommand kRestore = HelperCommand::restore;
constexpr bool kWanted = true;
constexpr bool kNotWanted = false;

}  // namespace

TEST(ClosedLidSyncTest, StartsFresh) {
    const ClosedLidSync sync;
    EXPECT_EQ(phaseOf(sync), Phase::fresh);
    EXPECT_EQ(sync.nextDeadline(kWanted), std::nullopt);
}

// An unreachable helper gets no command, and the owed restore survives whatever is wanted
// meanwhile. The last row shows it by getting the restore once the helper can be reached.
TEST(ClosedLidSyncTest, FreshWithTheHelperUnreachableAsksForNothing) {
    runSync({
        askUnreachable("sleep wanted off", kWanted, Phase::fresh),
        askUnreachable("sleep not wanted off", kNotWanted, Phase::fresh),
        askUnreachable("asked again", kWanted, Phase::fresh),
        ask("reachable at last, the owed restore is still there", kNotWanted, 1, kRestore, Phase::fresh),
    });
}

// Asking does not settle the debt; only a successful reply does. The restore is handed out at 0, 2
// and 4 s, and the reply at 5 s ends it.
TEST(ClosedLidSyncTest, FreshRepeatsTheRestoreUntilItSucceeds) {
    runSync({
        ask("the restore owed since start", kNotWanted, 0, kRestore, Phase::fresh),
        reply("fails", kRestore, false, 1, Phase::fresh),
        ask("so it is asked for again", kNotWanted, 2, kRestore, Phase::fresh),
        reply("fails again", kRestore, false, 3, Phase::fresh),
        ask("and again", kNotWanted, 4, kRestore, Phase::fresh),
        reply("succeeds", kRestore, true, 5, Phase::unleased),
        ask("nothing more is owed", kNotWanted, 6, kNothing, Phase::unleased),
    });
}

// The debt goes when enable is handed out, before any reply: the first row already ends in
// unleased. The failure at 1 s does not bring it back, so the ask at 2 s gets nothing.
TEST(ClosedLidSyncTest, FreshWantingSleepOffDropsTheOwedRestoreEvenIfTheEnableFails) {
    runSync({
        ask("enable", kWanted, 0, kEnable, Phase::unleased),
        reply("fails", kEnable, false, 1, Phase::unleased),
        ask("the owed restore is gone", kNotWanted, 2, kNothing, Phase::unleased),
        ask("sleep wanted off again", kWanted, 3, kEnable, Phase::unleased),
    });
}

// The interval runs from the reply at 100 s, not from the ask at 0 s, so the beat is due at 110 s.
// The limit is inclusive: 109.9 s gives nothing, 110 s gives the heartbeat. Its reply at 110.25 s
// moves the deadline to 120.25 s, which leaves the ask at 120 s too early.
TEST(ClosedLidSyncTest, LeasedBeatsAtTenSecondsNotBefore) {
    runSync({
        ask("enable", kWanted, 0, kEnable, Phase::unleased),
        reply("confirmed", kEnable, true, 100, Phase::leased),
        deadline("the next beat is due ten seconds after the reply", kWanted, 110, Phase::leased),
        deadline("no beat while sleep is not wanted off", kNotWanted, std::nullopt, Phase::leased),
        ask("9.9 s after the reply", kWanted, 109.9, kNothing, Phase::leased),
        ask("10 s after the reply", kWanted, 110, kHeartbeat, Phase::leased),
        reply("confirmed a little later", kHeartbeat, true, 110.25, Phase::leased),
        deadline("counted from the heartbeat's reply", kWanted, 120.25, Phase::leased),
        ask("just before the new deadline", kWanted, 120, kNothing, Phase::leased),
    });
}

// A refused heartbeat clears the lease and lastBeat together. The next command is therefore enable
// rather than another heartbeat, and no deadline remains.
TEST(ClosedLidSyncTest, AFailedHeartbeatLeadsBackToEnable) {
    runSync({
        ask("enable", kWanted, 0, kEnable, Phase::unleased),
        reply("confirmed", kEnable, true, 0, Phase::leased),
        ask("heartbeat", kWanted, 10, kHeartbeat, Phase::leased),
        reply("refused: the lease had lapsed", kHeartbeat, false, 10, Phase::unleased),
        deadline("no lease, no deadline", kWanted, std::nullopt, Phase::unleased),
        ask("the lease is taken again", kWanted, 11, kEnable, Phase::unleased),
    });
}

// The lease counts as held until a restore is confirmed. If it were dropped when the restore is
// asked for, the failures at 2 and 4 s would leave nothing to ask for at 3 and 5 s.
TEST(ClosedLidSyncTest, LeasedRestoresUntilARestoreSucceeds) {
    runSync({
        ask("enable", kWanted, 0, kEnable, Phase::unleased),
        reply("confirmed", kEnable, true, 0, Phase::leased),
        ask("sleep no longer wanted off", kNotWanted, 1, kRestore, Phase::leased),
        reply("fails", kRestore, false, 2, Phase::leased),
        ask("asked for again", kNotWanted, 3, kRestore, Phase::leased),
        reply("fails again", kRestore, false, 4, Phase::leased),
        ask("and again", kNotWanted, 5, kRestore, Phase::leased),
        reply("succeeds", kRestore, true, 6, Phase::unleased),
        ask("done", kNotWanted, 7, kNothing, Phase::unleased),
    });
}

// Losing the connection clears the lease but does not make a restore owed, so the state becomes
// unleased and not fresh.
TEST(ClosedLidSyncTest, ALostConnectionForgetsTheLease) {
    runSync({
        ask("enable", kWanted, 0, kEnable, Phase::unleased),
        reply("confirmed", kEnable, true, 0, Phase::leased),
        lose("the connection is lost", Phase::unleased),
        deadline("no deadline without the lease", kWanted, std::nullopt, Phase::unleased),
        ask("sleep not wanted off: the helper gave sleep back itself", kNotWanted, 1, kNothing, Phase::unleased),
        ask("sleep wanted off: the lease is taken again", kWanted, 2, kEnable, Phase::unleased),
    });
}

// Here no lease exists to forget, and needsInitialRestore has to stay set, or the ask at 0 s would
// get nothing.
TEST(ClosedLidSyncTest, ALostConnectionKeepsTheOwedRestore) {
    runSync({
        lose("lost before anything was sent", Phase::fresh),
        deadline("fresh has no deadline", kWanted, std::nullopt, Phase::fresh),
        ask("the restore is still owed", kNotWanted, 0, kRestore, Phase::fresh),
    });
}
