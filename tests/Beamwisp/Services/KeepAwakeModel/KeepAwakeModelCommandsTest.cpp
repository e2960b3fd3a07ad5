/*
 * Runs a table of commands against a keep-awake model and compares the manual session, the last
 * logged event and the overall state afterwards. For each row the preferences are stored, the
 * model is started, an optional earlier session is begun, and then the command runs. Expected end
 * dates are written as offsets and moved to the time of the command before they are compared. Each
 * row ends with no session running, so the next can begin from a known state.
 */
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"

namespace beamwisp {
namespace {

namespace Keys = BeamwispDefaults;

// What runs before the command: nothing, a timed session with some minutes left, or an open one.
struct Running {
    // Also the length the earlier session is started with, since no time passes between its start
    // and the command. When this is absent and indefinite is false, nothing runs beforehand.
    std::optional<long long> minutesLeft;
    bool indefinite = false;
    bool display = false;
};

// The manual session after the command; absent when none runs.
struct After {
    // Must be set in every row that expects a session, because the test reads it without checking.
    std::optional<AwakeDuration> duration;  // until dates count from the command's time
    bool display = false;
};

// One row of the table. The command receives the model as an argument because the table is built
// before any model exists.
struct ModelCommand {
    const char* name;
    const char* defaultDuration;
    bool keepDisplayOn;
    Running running;
    std::function<void(KeepAwakeModel&)> command;
    std::optional<After> after;
    // The last event in the log once the command is done. A command that changes nothing leaves
    // the earlier session's start as the last event, and with no earlier session the text is
    // empty.
    const char* event;
};

// In seconds, the unit Date counts in, so 30 * minute is 1800 seconds after the command.
constexpr double minute = 60;

// Adjustments work on the time left. With 20 minutes left, -30 gives -10 and so stops the session,
// while +15 gives an end 35 minutes ahead. A week is 7 * 24 * 60 = 10080 minutes, so another week
// on top would give 20160 and is cut back to 10080. An open session has no time left to take from,
// but adding 30 gives it an end 30 minutes from now. Clock times in the events follow from a
// command given at 9:00.
const ModelCommand kCommands[] = {
    {"toggle starts a session of the default duration",
     "m:45",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::toggle(std::nullopt)); },
     After{AwakeDuration::minutes(45), false},
     "Session for 45 minutes"},
    {"toggle with a display choice",
     "m:45",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::toggle(true)); },
     After{AwakeDuration::minutes(45), true},
     "Session for 45 minutes"},
    // Every start that takes the default agrees with `beamwisp start`, which takes 1 to 10080
    // minutes: a stored default past a week is no duration and reads as the default.
    {"toggle with a stored default past a week starts the default",
     "m:99999999999",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::toggle(std::nullopt)); },
     After{AwakeDuration::indefinitely(), false},
     "Session until you stop it"},
    {"start with a stored default of a week and a minute starts the default",
     "m:10081",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::start(std::nullopt, std::nullopt)); },
     After{AwakeDuration::indefinitely(), false},
     "Session until you stop it"},
    {"toggle stops a running session", "m:45", false, Running{30},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::toggle(std::nullopt)); }, std::nullopt,
     "Stopped: Session for 30 minutes"},
    {"start without a duration takes an indefinite default",
     "indefinitely",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::start(std::nullopt, std::nullopt)); },
     After{AwakeDuration::indefinitely(), false},
     "Session until you stop it"},
    {"start keeping the display on while the setting is off",
     "m:45",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::start(AwakeDuration::minutes(10), true)); },
     After{AwakeDuration::minutes(10), true},
     "Session for 10 minutes"},
    {"start without a choice keeps the running session's", "m:45", false, Running{30, false, true},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::start(AwakeDuration::minutes(10), std::nullopt)); },
     After{AwakeDuration::minutes(10), true}, "Session for 10 minutes"},
    {"start without a choice or session follows the setting",
     "m:45",
     true,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::start(AwakeDuration::minutes(10), std::nullopt)); },
     After{AwakeDuration::minutes(10), true},
     "Session for 10 minutes"},
    {"stop ends the session", "m:45", false, Running{30},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::stop()); }, std::nullopt, "Stopped: Session for 30 minutes"},
    {"stop without a session is no error",
     "m:45",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::stop()); },
     std::nullopt,
     ""},
    {"extend by 30 without a session starts one of 30 minutes",
     "m:45",
     false,
     {},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::extend(30)); },
     After{AwakeDuration::minutes(30), false},
     "Session for 30 minutes"},
    {"extend by -30 with 20 minutes left stops the session", "m:45", false, Running{20},
     [](KeepAwakeModel& m) { m.applyURLCommand(URLCommand::extend(-30)); }, std::nullopt,
     "Stopped: Session for 20 minutes"},
    {"adjusting by 0 changes nothing", "m:45", false, Running{20}, [](KeepAwakeModel& m) { m.adjustManualSession(0); },
     After{AwakeDuration::minutes(20), false}, "Session for 20 minutes"},
    {"adding to an open session ends it that much later", "m:45", false, Running{std::nullopt, true, true},
     [](KeepAwakeModel& m) { m.adjustManualSession(30); }, After{AwakeDuration::until(Date{30 * minute}), true},
     "Session until 9:30\u202FAM today"},
    {"adding to a timed session moves its end", "m:45", false, Running{20},
     [](KeepAwakeModel& m) { m.adjustManualSession(15); }, After{AwakeDuration::until(Date{35 * minute}), false},
     "Session until 9:35\u202FAM today"},
    // However often it is extended, a session ends at most a week ahead.
    {"adding a week to a week-long session keeps its end a week ahead", "m:45", false, Running{10080},
     [](KeepAwakeModel& m) { m.adjustManualSession(10080); }, After{AwakeDuration::until(Date{10080 * minute}), false},
     "Session until 9:00\u202FAM Fri, Jun 21"},
    {"taking from an open session changes nothing", "m:45", false, Running{std::nullopt, true},
     [](KeepAwakeModel& m) { m.adjustManualSession(-15); }, After{AwakeDuration::indefinitely(), false},
     "Session until you stop it"},
};

class KeepAwakeModelCommandsTest : public test::KeepAwakeModelFixture {};

TEST_F(KeepAwakeModelCommandsTest, CommandsOnTheManualSession) {
    for (const auto& c : kCommands) {
        SCOPED_TRACE(c.name);
        // Both preferences are stored before the model starts up, so it never runs with those of
        // the row before.
        defaults->set(Keys::defaultDuration, c.defaultDuration);
        defaults->set(Keys::keepDisplayOn, c.keepDisplayOn);
        started();
        // The display choice is passed explicitly, so the earlier session does not depend on the
        // keepDisplayOn setting of the row.
        if (c.running.minutesLeft) model->start(AwakeDuration::minutes(*c.running.minutesLeft), c.running.display);
        if (c.running.indefinite) model->start(AwakeDuration::indefinitely(), c.running.display);
        const Date at = now();

        c.command(*model);
        const auto manual = model->manualHolder();
        // A mismatch ends the whole test, not just this row: the code below reads both optionals
        // on the strength of their agreeing.
        ASSERT_EQ(manual.has_value(), c.after.has_value());
        EXPECT_EQ(lastEvent(), c.event);
        if (!manual) {
            // The manual session can be gone while the published state is still the old one; idle
            // here shows that the command also brought the state up to date.
            EXPECT_EQ(model->state(), KeepAwakeState::idle()) << "the model refreshed";
            continue;
        }
        auto expected = *c.after->duration;
        // Turns an offset into a real date: Date{30 * minute} in the table becomes the command's
        // time plus 1800 seconds. Durations in minutes and open ones have no end date and are
        // compared as they are.
        if (const auto until = expected.untilDate())
            expected = AwakeDuration::until(at.adding(until->secondsSinceReferenceDate));
        EXPECT_EQ(manual->duration, expected);
        EXPECT_EQ(manual->wantsDisplay, c.after->display);
        EXPECT_TRUE(model->state().isAwake()) << "the model refreshed";
        // Stops the session that is still running, so that it cannot carry over into the next row.
        model->toggle();
    }
}

}  // namespace
}  // namespace beamwisp
