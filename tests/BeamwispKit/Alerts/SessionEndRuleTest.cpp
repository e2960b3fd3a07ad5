/*
 * Checks the rule that decides when a keep-awake session has ended and what is then handed on. One
 * table sends pairs of previous and current states through shouldRunEndActions; the other tests
 * cover the reason text taken from the previous state, the environment variables that carry it,
 * and the shortening of output for the log. The rule is called statically with all its input
 * passed in, so no test needs a fixture or a running session.
 */
#include "BeamwispKit/Alerts/SessionEndRule.hpp"

#include "support/Strings.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::repeated;
using beamwisp::test::utcDate;

namespace {

// The id is built from the label, so different labels give different holders. The fixed UTC date
// keeps the holders independent of the clock.
Holder labelled(const std::string& label) {
    return Holder{"lease:" + label, HolderKind::lease, label, utcDate("2024-06-14T14:00:00Z"), std::nullopt, false,
                  std::nullopt};
}

// Keeps the order of the labels, which matters because the reason is named after the first holder.
std::vector<Holder> holders(std::initializer_list<const char*> labels) {
    std::vector<Holder> result;
    for (const char* label : labels) result.push_back(labelled(label));
    return result;
}

}  // namespace

TEST(SessionEndRuleTest, OnlyTheLastHolderGoingAwayEndsTheSession) {
    const KeepAwakeState awakeOne = KeepAwakeState::awake(holders({"A"}), false);
    const KeepAwakeState awakeNone = KeepAwakeState::awake({}, false);
    const KeepAwakeState paused = KeepAwakeState::paused(SafetyReason::heat(), holders({"A", "B"}));
    const KeepAwakeState pausedNone = KeepAwakeState::paused(SafetyReason::lowBattery(12), {});
    const KeepAwakeState idle = KeepAwakeState::idle();
    struct Row {
        const char* name;
        // Both states are references to the locals above the table, so those have to outlive the
        // rows.
        const KeepAwakeState& previous;
        const KeepAwakeState& current;
        bool suppressed;
        bool ends;
    };
    // An end needs three things together: a previous state with at least one holder, an idle
    // current state, and no suppression. The first two rows differ in suppression alone and give
    // opposite answers. In the last two, the previous state was awake or paused but held by
    // nobody, so going idle ends nothing.
    const Row rows[] = {
        {"awake to idle", awakeOne, idle, false, true},
        {"awake to idle, stopped by the user", awakeOne, idle, true, false},
        {"paused to idle", paused, idle, false, true},
        {"a safety pause is no end", awakeOne, paused, false, false},
        {"resuming is no end", paused, awakeOne, false, false},
        {"idle to idle", idle, idle, false, false},
        {"awake without holders to idle", awakeNone, idle, false, false},
        {"paused without holders to idle", pausedNone, idle, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionEndRule::shouldRunEndActions(row.previous, row.current, row.suppressed), row.ends);
    }
}

TEST(SessionEndRuleTest, ReasonNamesTheFirstHolderAndCountsTheOthers) {
    struct Row {
        const char* name;
        KeepAwakeState previous;
        const char* reason;
    };
    // The number is the count of holders minus one: three holders give "A + 2 more", and a single
    // one gets no suffix. Awake and paused states are worded alike, and a state without holders
    // falls back to a fixed text.
    const Row rows[] = {
        {"idle", KeepAwakeState::idle(), "Session ended"},
        {"one holder", KeepAwakeState::awake(holders({"A"}), false), "A"},
        {"three holders", KeepAwakeState::awake(holders({"A", "B", "C"}), true), "A + 2 more"},
        {"paused with two", KeepAwakeState::paused(SafetyReason::heat(), holders({"Build", "Backup"})),
         "Build + 1 more"},
        {"twelve holders",
         KeepAwakeState::awake(holders({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}), false),
         "A + 11 more"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionEndRule::reason(row.previous), row.reason);
    }
}

TEST(SessionEndRuleTest, EnvironmentHoldsExactlyTheEventAndTheReason) {
    using Environment = std::map<std::string, std::string>;
    // Comparing the whole map also rejects additional variables, which a lookup of the two keys
    // would let through.
    EXPECT_EQ(SessionEndRule::environment("A + 2 more"),
              (Environment{{"BEAMWISP_EVENT", "session-ended"}, {"BEAMWISP_REASON", "A + 2 more"}}));
    // With an empty reason the variable is still present, set to an empty text, so a hook can
    // count on it being there.
    EXPECT_EQ(SessionEndRule::environment(""),
              (Environment{{"BEAMWISP_EVENT", "session-ended"}, {"BEAMWISP_REASON", ""}}));
    // A label chosen by someone else arrives byte for byte, with nothing quoted or expanded.
    const std::string hostile = "x'; rm -rf ~ $(id) `id` \"$HOME\"\n/tmp/*";
    EXPECT_EQ(SessionEndRule::environment(hostile).at("BEAMWISP_REASON"), hostile);
}

TEST(SessionEndRuleTest, LoggableOutputIsTrimmedAndCutAtFourThousandCharacters) {
    // Exactly at the limit, so one more character after it is the smallest input that gets cut.
    const std::string full = repeated("x", 4000);
    // "é" as e plus a combining accent: two code points, three bytes, one character.
    const std::string accented = repeated("e\u0301", 4000);
    struct Row {
        const char* name;
        std::string output;
        std::string logged;
    };
    // White space is removed before the length is measured: 4000 characters plus two line breaks
    // come back whole, without an ellipsis. The ellipsis is added on top of the limit, so 4001
    // characters become 4000 and the ellipsis. The accented text has 8000 code points and 12000
    // bytes but only 4000 characters, so counting by either of the others would cut it too early.
    const Row rows[] = {
        {"short output is trimmed", "  \n done \r\n", "done"},
        {"empty", "", ""},
        {"4000 characters and trailing line breaks", full + "\n\n", full},
        {"4001 characters", full + "y", full + "\u2026"},
        {"leading white space does not count", " \t\n" + full, full},
        {"characters, not bytes or code points", accented + "e\u0301", accented + "\u2026"},
        {"4000 accented characters fit", accented, accented},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionEndRule::loggable(row.output), row.logged);
    }
    // The lengths in the table above are written out as 4000, so they have to change together with
    // this limit.
    EXPECT_EQ(SessionEndRule::maxLoggedOutput, 4000u);
    EXPECT_EQ(SessionEndRule::hookTimeout, 30.0);
}
