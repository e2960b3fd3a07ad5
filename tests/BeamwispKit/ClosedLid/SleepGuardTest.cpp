/*
 * Tests SleepGuard, which decides when sleep is switched off and given back as clients take,
 * extend and lose a lease. The script is one long run on a single guard: perform turns a row into
 * a call, and the test compares the answer, the whole guard and the deadline. Rows build on the
 * ones before, so inserting or moving one affects those after it. The other tests carry out the
 * action lists on a small model of the machine, stopping at every point, and follow a failed
 * switch.
 */
#include "BeamwispKit/ClosedLid/SleepGuard.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <variant>

namespace beamwisp {

// GoogleTest finds this by the argument's namespace, so it has to stay in beamwisp. It makes a
// failed comparison of action lists readable.
void PrintTo(const SleepGuardAction& action, std::ostream* out) {
    switch (action.kind()) {
    case SleepGuardAction::Kind::setSleepDisabled:
        *out << "setSleepDisabled(" << *action.sleepDisabled() << ")";
        return;
    case SleepGuardAction::Kind::writeMarker: *out << "writeMarker"; return;
    case SleepGuardAction::Kind::removeMarker: *out << "removeMarker"; return;
    }
}

}  // namespace beamwisp

using namespace beamwisp;

namespace {

using GuardActions = SleepGuard::Actions;

constexpr Date kGuardStart{740'000'000};
// Stands for Date::distantPast() in the expected idle clock.
constexpr double kLongAgo = -1e18;

// The exact comparison works because kLongAgo is passed through without arithmetic. It maps to
// distantPast itself, not to a date computed from the offset.
Date guardAt(double seconds) { return seconds == kLongAgo ? Date::distantPast() : kGuardStart.adding(seconds); }

const GuardActions kNoGuardActions;
// The marker is written before sleep goes off, and below it is removed only after sleep is back.
// At no point between the actions is sleep off without a marker.
const GuardActions kTake{SleepGuardAction::writeMarker(), SleepGuardAction::setSleepDisabled(true)};
const GuardActions kGiveBack{SleepGuardAction::setSleepDisabled(false), SleepGuardAction::removeMarker()};

// All but restart are calls on the guard; restart stands for a new helper process.
enum class GuardOp { restart, launch, connect, disconnect, enable, heartbeat, restore, tick, terminate, shouldExit };

// The guard after a step; dates are seconds after kGuardStart.
struct State {
    // True when the guard itself had sleep switched off and so has to give it back. A lease can
    // exist without it: enabling while sleep is already off elsewhere gives holder 3 and owned
    // false.
    bool owned;
    // In the script this is set exactly when until is set.
    std::optional<long long> holder;
    std::optional<double> until;
    std::set<long long> connections;
    // Empty while a client is connected, and also in a guard that was not launched.
    std::optional<double> idle;

    // Builds a complete guard, so a row also checks the fields its step should have left alone.
    SleepGuard guard() const {
        SleepGuard expected;
        expected.owned = owned;
        expected.leaseHolder = holder;
        if (until) expected.leaseUntil = guardAt(*until);
        expected.connections = connections;
        if (idle) expected.idleSince = guardAt(*idle);
        return expected;
    }
};

struct GuardStep {
    const char* name;
    GuardOp op;
    // Counted from kGuardStart, not from the row before.
    double seconds;
    // The client's id; 0 in the rows whose operation takes no client.
    long long id;
    bool flag;                                 // launch: a marker is present; enable: sleep is already off
    std::variant<GuardActions, bool> outcome;  // heartbeat and shouldExit answer a flag, the rest actions
    State after;
};

// Variants holding different alternatives compare unequal, so an answer of false cannot pass for
// an empty action list. Restart and connect report nothing and stand in the script with the empty
// list.
std::variant<GuardActions, bool> perform(SleepGuard& guard, const GuardStep& step) {
    const Date date = guardAt(step.seconds);
    switch (step.op) {
    // A new process remembers nothing of the lease, the clients or ownership. The marker is all
    // that outlives the old one, and the script hands it to launch through the flag.
    case GuardOp::restart: guard = SleepGuard(); return kNoGuardActions;
    case GuardOp::launch: return guard.launch(step.flag, date);
    case GuardOp::connect: guard.connect(step.id, date); return kNoGuardActions;
    case GuardOp::disconnect: return guard.disconnect(step.id, date);
    case GuardOp::enable: return guard.enable(step.id, step.flag, date);
    case GuardOp::heartbeat: return guard.heartbeat(step.id, date);
    case GuardOp::restore: return guard.restore(step.id);
    case GuardOp::tick: return guard.tick(date);
    case GuardOp::terminate: return guard.terminate();
    case GuardOp::shouldExit: return guard.shouldExit(date);
    }
    // Reached only with a value outside the enumeration.
    return kNoGuardActions;
}

// One helper process's life and two of its restarts. Each row gives the step, what it returns and
// the whole guard afterwards.
const GuardStep kScript[] = {
    {"launch without a marker starts the idle clock",
     GuardOp::launch,
     0,
     0,
     false,
     kNoGuardActions,
     {false, {}, {}, {}, 0}},
    {"idle for 29 s is not enough to exit", GuardOp::shouldExit, 29, 0, false, false, {false, {}, {}, {}, 0}},
    {"idle for 30 s exits", GuardOp::shouldExit, 30, 0, false, true, {false, {}, {}, {}, 0}},
    {"a connection stops the idle clock", GuardOp::connect, 31, 1, false, kNoGuardActions, {false, {}, {}, {1}, {}}},
    {"a connected helper never exits", GuardOp::shouldExit, 5000, 0, false, false, {false, {}, {}, {1}, {}}},
    {"enable switches sleep off, marker first", GuardOp::enable, 100, 1, false, kTake, {true, 1, 130, {1}, {}}},
    {"enable again only moves the lease end", GuardOp::enable, 110, 1, false, kNoGuardActions, {true, 1, 140, {1}, {}}},
    {"a heartbeat 29 s into the lease extends it", GuardOp::heartbeat, 139, 1, false, true, {true, 1, 169, {1}, {}}},
    {"a second client connects", GuardOp::connect, 140, 2, false, kNoGuardActions, {true, 1, 169, {1, 2}, {}}},
    {"its heartbeat does not touch the holder's lease",
     GuardOp::heartbeat,
     141,
     2,
     false,
     false,
     {true, 1, 169, {1, 2}, {}}},
    {"its restore changes nothing while another holds",
     GuardOp::restore,
     141,
     2,
     false,
     kNoGuardActions,
     {true, 1, 169, {1, 2}, {}}},
    {"it leaves without the lease: sleep stays off",
     GuardOp::disconnect,
     142,
     2,
     false,
     kNoGuardActions,
     {true, 1, 169, {1}, {}}},
    {"a tick a second before the lease end releases nothing",
     GuardOp::tick,
     168,
     0,
     false,
     kNoGuardActions,
     {true, 1, 169, {1}, {}}},
    {"a heartbeat exactly at the lease end is refused",
     GuardOp::heartbeat,
     169,
     1,
     false,
     false,
     {true, 1, 169, {1}, {}}},
    {"a tick exactly at the lease end gives sleep back",
     GuardOp::tick,
     169,
     0,
     false,
     kGiveBack,
     {false, {}, {}, {1}, {}}},
    {"a lapsed lease is not revived by a heartbeat",
     GuardOp::heartbeat,
     170,
     1,
     false,
     false,
     {false, {}, {}, {1}, {}}},
    {"restore without a lease or ownership does nothing",
     GuardOp::restore,
     171,
     1,
     false,
     kNoGuardActions,
     {false, {}, {}, {1}, {}}},
    {"enable after the lapse takes sleep again", GuardOp::enable, 200, 1, false, kTake, {true, 1, 230, {1}, {}}},
    {"another client connects", GuardOp::connect, 201, 2, false, kNoGuardActions, {true, 1, 230, {1, 2}, {}}},
    {"its enable takes the lease over, nothing to switch",
     GuardOp::enable,
     202,
     2,
     false,
     kNoGuardActions,
     {true, 2, 232, {1, 2}, {}}},
    {"the earlier holder's heartbeat is refused", GuardOp::heartbeat, 203, 1, false, false, {true, 2, 232, {1, 2}, {}}},
    {"the earlier holder leaves: nothing changes",
     GuardOp::disconnect,
     204,
     1,
     false,
     kNoGuardActions,
     {true, 2, 232, {2}, {}}},
    {"the holder leaves last: sleep back, idle clock starts",
     GuardOp::disconnect,
     210,
     2,
     false,
     kGiveBack,
     {false, {}, {}, {}, 210}},
    {"29 s after the last client left", GuardOp::shouldExit, 239, 0, false, false, {false, {}, {}, {}, 210}},
    {"30 s after the last client left", GuardOp::shouldExit, 240, 0, false, true, {false, {}, {}, {}, 210}},
    {"a client comes back", GuardOp::connect, 250, 3, false, kNoGuardActions, {false, {}, {}, {3}, {}}},
    {"enable while sleep is off elsewhere leases without owning",
     GuardOp::enable,
     251,
     3,
     true,
     kNoGuardActions,
     {false, 3, 281, {3}, {}}},
    {"restoring that lease switches nothing on",
     GuardOp::restore,
     252,
     3,
     false,
     kNoGuardActions,
     {false, {}, {}, {3}, {}}},
    {"it leases again without owning", GuardOp::enable, 260, 3, true, kNoGuardActions, {false, 3, 290, {3}, {}}},
    {"leaving with that lease switches nothing on",
     GuardOp::disconnect,
     261,
     3,
     false,
     kNoGuardActions,
     {false, {}, {}, {}, 261}},
    {"a client takes sleep off", GuardOp::connect, 300, 4, false, kNoGuardActions, {false, {}, {}, {4}, {}}},
    {"with enable", GuardOp::enable, 300, 4, false, kTake, {true, 4, 330, {4}, {}}},
    {"and gives it back with restore", GuardOp::restore, 301, 4, false, kGiveBack, {false, {}, {}, {4}, {}}},
    {"takes it again", GuardOp::enable, 302, 4, false, kTake, {true, 4, 332, {4}, {}}},
    {"termination gives sleep back", GuardOp::terminate, 303, 0, false, kGiveBack, {false, {}, {}, {4}, {}}},
    {"termination with nothing owned does nothing",
     GuardOp::terminate,
     304,
     0,
     false,
     kNoGuardActions,
     {false, {}, {}, {4}, {}}},
    {"a new process that was never launched",
     GuardOp::restart,
     400,
     0,
     false,
     kNoGuardActions,
     {false, {}, {}, {}, {}}},
    {"is enabled by an id it never counted", GuardOp::enable, 400, 9, false, kTake, {true, 9, 430, {}, {}}},
    {"a lease released with nobody connected lets it exit at once",
     GuardOp::tick,
     430,
     0,
     false,
     kGiveBack,
     {false, {}, {}, {}, kLongAgo}},
    {"so it may exit in the same instant", GuardOp::shouldExit, 430, 0, false, true, {false, {}, {}, {}, kLongAgo}},
    {"the helper dies while owning sleep and starts again",
     GuardOp::restart,
     500,
     0,
     false,
     kNoGuardActions,
     {false, {}, {}, {}, {}}},
    {"the marker it left gives sleep back at launch",
     GuardOp::launch,
     500,
     0,
     true,
     kGiveBack,
     {false, {}, {}, {}, 500}},
    {"and it exits 30 s later when nobody connects",
     GuardOp::shouldExit,
     530,
     0,
     false,
     true,
     {false, {}, {}, {}, 500}},
};

}  // namespace

// Lease and idle time are both 30 s. Enable at 100 s leases until 130 s, and the heartbeat at 139
// s moves the end to 169 s. The end itself no longer belongs to the lease: at 169 s a heartbeat is
// refused and a tick gives sleep back. The idle limit is inclusive too: with the clock started at
// 210 s, 239 s is too early and 240 s exits.
TEST(SleepGuardTest, ScriptedTransitions) {
    SleepGuard guard;
    // A takeover shows why both the answer and the guard are compared. Client 2 enables at 202 s
    // while client 1 holds: the list is empty, as sleep is off already, yet the holder becomes 2
    // and the end 232 s. Client 1's heartbeat at 203 s is then refused.
    for (const GuardStep& step : kScript) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(perform(guard, step), step.outcome);
        EXPECT_EQ(guard, step.after.guard());
        // The deadline is the lease end and nothing else. A running idle clock does not appear in
        // it, so without a lease it is empty even when an exit is coming up.
        EXPECT_EQ(guard.nextDeadline(), guard.leaseUntil);
    }
}

TEST(SleepGuardTest, TheActionListsKeepTheMarkerAroundWheneverSleepMayBeOff) {
    // Compared first because the loop below tells the two lists apart by kGiveBack.
    EXPECT_EQ(SleepGuard::takeList(), kTake);
    EXPECT_EQ(SleepGuard::giveBackList(), kGiveBack);

    // The helper may die after any action of a list. Whatever it managed, sleep switched off
    // without a marker would never be given back by the next start.
    struct System {
        // These two flags model what lies outside the helper process and so survives its death.
        bool sleepOff = false;
        bool marker = false;
        void carryOut(const SleepGuardAction& action) {
            // Tests whether there is a value, not whether it is true, so setSleepDisabled(false)
            // gets in as well and turns sleep back on.
            if (const auto disabled = action.sleepDisabled()) sleepOff = *disabled;
            if (action.kind() == SleepGuardAction::Kind::writeMarker) marker = true;
            if (action.kind() == SleepGuardAction::Kind::removeMarker) marker = false;
        }
    };
    for (const GuardActions& list : {SleepGuard::takeList(), SleepGuard::giveBackList()}) {
        // Runs up to and including the list's size, which covers dying before the first action and
        // after the last. A list of two gives 0, 1 and 2 actions done.
        for (std::size_t done = 0; done <= list.size(); ++done) {
            SCOPED_TRACE(testing::Message() << "died after " << done << " of " << ::testing::PrintToString(list));
            // Taking starts from a normal machine; giving back starts with sleep off and the
            // marker present.
            System system{.sleepOff = list == kGiveBack, .marker = list == kGiveBack};
            for (std::size_t index = 0; index < done; ++index) system.carryOut(list[index]);
            EXPECT_TRUE(!system.sleepOff || system.marker) << "sleep off without a marker";

            // The new guard learns only whether a marker is there. After one action of the take
            // list, the marker exists while sleep is still on, and launch gives back anyway, which
            // clears the marker. With no marker it does nothing, so sleep must already be on.
            SleepGuard restarted;
            for (const auto& action : restarted.launch(system.marker, kGuardStart)) system.carryOut(action);
            EXPECT_FALSE(system.sleepOff);
            EXPECT_FALSE(system.marker);
        }
    }
}

TEST(SleepGuardTest, AFailedSwitchIsUndoneByTheRestoreThatFollows) {
    // When switching sleep off fails, the helper restores the lease it just gave: the marker that
    // the take list wrote first must go again, and the next client starts from scratch.
    SleepGuard guard;
    guard.launch(false, kGuardStart);
    guard.connect(1, kGuardStart);
    ASSERT_EQ(guard.enable(1, false, kGuardStart), kTake);
    // The guard is not told that the switch failed. It recorded ownership when it handed out the
    // take list, so restore returns the full list and the marker goes too.
    EXPECT_EQ(guard.restore(1), kGiveBack);
    EXPECT_FALSE(guard.owned);
    EXPECT_EQ(guard.leaseHolder, std::nullopt);
    // The full take list must come again. A guard that still believed it owned sleep would return
    // an empty list here, and sleep would stay on.
    EXPECT_EQ(guard.enable(1, false, guardAt(1)), kTake);
}
