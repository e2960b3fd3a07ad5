#include "BeamwispKit/ClosedLid/SleepGuard.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <variant>

namespace beamwisp {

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

using Actions = SleepGuard::Actions;

constexpr Date kStart{740'000'000};
// Stands for Date::distantPast() in the expected idle clock.
constexpr double kLongAgo = -1e18;

Date at(double seconds) { return seconds == kLongAgo ? Date::distantPast() : kStart.adding(seconds); }

const Actions kNone;
const Actions kTake{SleepGuardAction::writeMarker(), SleepGuardAction::setSleepDisabled(true)};
const Actions kGiveBack{SleepGuardAction::setSleepDisabled(false), SleepGuardAction::removeMarker()};

enum class Op { restart, launch, connect, disconnect, enable, heartbeat, restore, tick, terminate, shouldExit };

// The guard after a step; dates are seconds after kStart.
struct State {
    bool owned;
    std::optional<long long> holder;
    std::optional<double> until;
    std::set<long long> connections;
    std::optional<double> idle;

    SleepGuard guard() const {
        SleepGuard expected;
        expected.owned = owned;
        expected.leaseHolder = holder;
        if (until) expected.leaseUntil = at(*until);
        expected.connections = connections;
        if (idle) expected.idleSince = at(*idle);
        return expected;
    }
};

struct Step {
    const char* name;
    Op op;
    double seconds;
    long long id;
    bool flag;                            // launch: a marker is present; enable: sleep is already off
    std::variant<Actions, bool> outcome;  // heartbeat and shouldExit answer a flag, the rest actions
    State after;
};

std::variant<Actions, bool> perform(SleepGuard& guard, const Step& step) {
    const Date date = at(step.seconds);
    switch (step.op) {
    case Op::restart: guard = SleepGuard(); return kNone;
    case Op::launch: return guard.launch(step.flag, date);
    case Op::connect: guard.connect(step.id, date); return kNone;
    case Op::disconnect: return guard.disconnect(step.id, date);
    case Op::enable: return guard.enable(step.id, step.flag, date);
    case Op::heartbeat: return guard.heartbeat(step.id, date);
    case Op::restore: return guard.restore(step.id);
    case Op::tick: return guard.tick(date);
    case Op::terminate: return guard.terminate();
    case Op::shouldExit: return guard.shouldExit(date);
    }
    return kNone;
}

// One helper process's life and two of its restarts. Each row gives the step, what it returns and
// the whole guard afterwards.
const Step kScript[] = {
    {"launch without a marker starts the idle clock", Op::launch, 0, 0, false, kNone, {false, {}, {}, {}, 0}},
    {"idle for 29 s is not enough to exit", Op::shouldExit, 29, 0, false, false, {false, {}, {}, {}, 0}},
    {"idle for 30 s exits", Op::shouldExit, 30, 0, false, true, {false, {}, {}, {}, 0}},
    {"a connection stops the idle clock", Op::connect, 31, 1, false, kNone, {false, {}, {}, {1}, {}}},
    {"a connected helper never exits", Op::shouldExit, 5000, 0, false, false, {false, {}, {}, {1}, {}}},
    {"enable switches sleep off, marker first", Op::enable, 100, 1, false, kTake, {true, 1, 130, {1}, {}}},
    {"enable again only moves the lease end", Op::enable, 110, 1, false, kNone, {true, 1, 140, {1}, {}}},
    {"a heartbeat 29 s into the lease extends it", Op::heartbeat, 139, 1, false, true, {true, 1, 169, {1}, {}}},
    {"a second client connects", Op::connect, 140, 2, false, kNone, {true, 1, 169, {1, 2}, {}}},
    {"its heartbeat does not touch the holder's lease",
     Op::heartbeat,
     141,
     2,
     false,
     false,
     {true, 1, 169, {1, 2}, {}}},
    {"its restore changes nothing while another holds", Op::restore, 141, 2, false, kNone, {true, 1, 169, {1, 2}, {}}},
    {"it leaves without the lease: sleep stays off", Op::disconnect, 142, 2, false, kNone, {true, 1, 169, {1}, {}}},
    {"a tick a second before the lease end releases nothing", Op::tick, 168, 0, false, kNone, {true, 1, 169, {1}, {}}},
    {"a heartbeat exactly at the lease end is refused", Op::heartbeat, 169, 1, false, false, {true, 1, 169, {1}, {}}},
    {"a tick exactly at the lease end gives sleep back", Op::tick, 169, 0, false, kGiveBack, {false, {}, {}, {1}, {}}},
    {"a lapsed lease is not revived by a heartbeat", Op::heartbeat, 170, 1, false, false, {false, {}, {}, {1}, {}}},
    {"restore without a lease or ownership does nothing", Op::restore, 171, 1, false, kNone, {false, {}, {}, {1}, {}}},
    {"enable after the lapse takes sleep again", Op::enable, 200, 1, false, kTake, {true, 1, 230, {1}, {}}},
    {"another client connects", Op::connect, 201, 2, false, kNone, {true, 1, 230, {1, 2}, {}}},
    {"its enable takes the lease over, nothing to switch",
     Op::enable,
     202,
     2,
     false,
     kNone,
     {true, 2, 232, {1, 2}, {}}},
    {"the earlier holder's heartbeat is refused", Op::heartbeat, 203, 1, false, false, {true, 2, 232, {1, 2}, {}}},
    {"the earlier holder leaves: nothing changes", Op::disconnect, 204, 1, false, kNone, {true, 2, 232, {2}, {}}},
    {"the holder leaves last: sleep back, idle clock starts",
     Op::disconnect,
     210,
     2,
     false,
     kGiveBack,
     {false, {}, {}, {}, 210}},
    {"29 s after the last client left", Op::shouldExit, 239, 0, false, false, {false, {}, {}, {}, 210}},
    {"30 s after the last client left", Op::shouldExit, 240, 0, false, true, {false, {}, {}, {}, 210}},
    {"a client comes back", Op::connect, 250, 3, false, kNone, {false, {}, {}, {3}, {}}},
    {"enable while sleep is off elsewhere leases without owning",
     Op::enable,
     251,
     3,
     true,
     kNone,
     {false, 3, 281, {3}, {}}},
    {"restoring that lease switches nothing on", Op::restore, 252, 3, false, kNone, {false, {}, {}, {3}, {}}},
    {"it leases again without owning", Op::enable, 260, 3, true, kNone, {false, 3, 290, {3}, {}}},
    {"leaving with that lease switches nothing on", Op::disconnect, 261, 3, false, kNone, {false, {}, {}, {}, 261}},
    {"a client takes sleep off", Op::connect, 300, 4, false, kNone, {false, {}, {}, {4}, {}}},
    {"with enable", Op::enable, 300, 4, false, kTake, {true, 4, 330, {4}, {}}},
    {"and gives it back with restore", Op::restore, 301, 4, false, kGiveBack, {false, {}, {}, {4}, {}}},
    {"takes it again", Op::enable, 302, 4, false, kTake, {true, 4, 332, {4}, {}}},
    {"termination gives sleep back", Op::terminate, 303, 0, false, kGiveBack, {false, {}, {}, {4}, {}}},
    {"termination with nothing owned does nothing", Op::terminate, 304, 0, false, kNone, {false, {}, {}, {4}, {}}},
    {"a new process that was never launched", Op::restart, 400, 0, false, kNone, {false, {}, {}, {}, {}}},
    {"is enabled by an id it never counted", Op::enable, 400, 9, false, kTake, {true, 9, 430, {}, {}}},
    {"a lease released with nobody connected lets it exit at once",
     Op::tick,
     430,
     0,
     false,
     kGiveBack,
     {false, {}, {}, {}, kLongAgo}},
    {"so it may exit in the same instant", Op::shouldExit, 430, 0, false, true, {false, {}, {}, {}, kLongAgo}},
    {"the helper dies while owning sleep and starts again", Op::restart, 500, 0, false, kNone, {false, {}, {}, {}, {}}},
    {"the marker it left gives sleep back at launch", Op::launch, 500, 0, true, kGiveBack, {false, {}, {}, {}, 500}},
    {"and it exits 30 s later when nobody connects", Op::shouldExit, 530, 0, false, true, {false, {}, {}, {}, 500}},
};

}  // namespace

TEST(SleepGuardTest, ScriptedTransitions) {
    SleepGuard guard;
    for (const Step& step : kScript) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(perform(guard, step), step.outcome);
        EXPECT_EQ(guard, step.after.guard());
        EXPECT_EQ(guard.nextDeadline(), guard.leaseUntil);
    }
}

TEST(SleepGuardTest, TheActionListsKeepTheMarkerAroundWheneverSleepMayBeOff) {
    EXPECT_EQ(SleepGuard::takeList(), kTake);
    EXPECT_EQ(SleepGuard::giveBackList(), kGiveBack);

    // The helper may die after any action of a list. Whatever it managed, sleep switched off
    // without a marker would never be given back by the next start.
    struct System {
        bool sleepOff = false;
        bool marker = false;
        void carryOut(const SleepGuardAction& action) {
            if (const auto disabled = action.sleepDisabled()) sleepOff = *disabled;
            if (action.kind() == SleepGuardAction::Kind::writeMarker) marker = true;
            if (action.kind() == SleepGuardAction::Kind::removeMarker) marker = false;
        }
    };
    for (const Actions& list : {SleepGuard::takeList(), SleepGuard::giveBackList()}) {
        for (std::size_t done = 0; done <= list.size(); ++done) {
            SCOPED_TRACE(testing::Message() << "died after " << done << " of " << ::testing::PrintToString(list));
            System system{.sleepOff = list == kGiveBack, .marker = list == kGiveBack};
            for (std::size_t index = 0; index < done; ++index) system.carryOut(list[index]);
            EXPECT_TRUE(!system.sleepOff || system.marker) << "sleep off without a marker";

            SleepGuard restarted;
            for (const auto& action : restarted.launch(system.marker, kStart)) system.carryOut(action);
            EXPECT_FALSE(system.sleepOff);
            EXPECT_FALSE(system.marker);
        }
    }
}

TEST(SleepGuardTest, AFailedSwitchIsUndoneByTheRestoreThatFollows) {
    // When switching sleep off fails, the helper restores the lease it just gave: the marker that
    // the take list wrote first must go again, and the next client starts from scratch.
    SleepGuard guard;
    guard.launch(false, kStart);
    guard.connect(1, kStart);
    ASSERT_EQ(guard.enable(1, false, kStart), kTake);
    EXPECT_EQ(guard.restore(1), kGiveBack);
    EXPECT_FALSE(guard.owned);
    EXPECT_EQ(guard.leaseHolder, std::nullopt);
    EXPECT_EQ(guard.enable(1, false, at(1)), kTake);
}
