/*
 * Pins down the rules of a small command made of an identifier, a wished-for awake state and the
 * time it was issued. Two table tests cover its judgements: isFresh() weighs the issue time
 * against a date, and isAcknowledged() weighs the wish against a snapshot. The other tests take
 * the command through JSON and back, refuse incomplete or mistyped objects, and compare hashes.
 * setAwakeCommand() fixes the identifier and the time, and the JSON literals repeat both, so a
 * change to one side has to be made on the other.
 */
#include "BeamwispKit/Widget/WidgetCommand.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "WidgetTestSupport.hpp"
#include "support/ExpectThrows.hpp"
#include "support/FieldChanges.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace beamwisp;
using beamwisp::test::commandID;
using beamwisp::test::utcDate;

namespace {

const Date issued = utcDate("2024-06-14T11:00:00Z");

WidgetCommand setAwakeCommand(bool setAwake) {
    return WidgetCommand{.id = commandID, .setAwake = setAwake, .issuedAt = issued};
}

WidgetSnapshot snapshot(bool appRunning, WidgetSnapshot::Status status, bool manualActive) {
    WidgetSnapshot result;
    result.appRunning = appRunning;
    result.status = status;
    result.manualActive = manualActive;
    return result;
}

}  // namespace

// The window is closed at both ends: an age of -1 s and one of 10 s still count, while 10.001 s
// does not. The second allowed ahead means that a command stamped slightly later than the reader's
// clock is still accepted.
TEST(WidgetCommandTest, FreshFromOneSecondAheadToTenSecondsOldBothEndsIncluded) {
    const struct {
        const char* name;
        double age;  // seconds from issuedAt to the date asked about
        bool fresh;
    } cases[] = {
        {"1.5 s in the future", -1.5, false},
        {"1 s in the future", -1, true},
        {"0.5 s in the future", -0.5, true},
        {"just issued", 0, true},
        {"10 s old", 10, true},
        {"10.001 s old", 10.001, false},
        {"10.5 s old", 10.5, false},
        {"an hour old", 3600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setAwakeCommand(true).isFresh(issued.adding(c.age)), c.fresh);
    }
    // A comparison with NaN is false, so a check written as "neither too early nor too late" would
    // let this date through. The age has to be shown to lie inside the window.
    EXPECT_FALSE(setAwakeCommand(true).isFresh(Date{std::numeric_limits<double>::quiet_NaN()}));
}

// In these cases the answer is yes exactly when appRunning is true and manualActive equals
// setAwake. The status plays no part: a paused snapshot with a session acknowledges a start, and
// automatic holders do not stand in the way of a stop.
TEST(WidgetCommandTest, AcknowledgedOnceARunningApplicationShowsTheRequestedSession) {
    using Status = WidgetSnapshot::Status;
    const struct {
        const char* name;
        bool setAwake;
        WidgetSnapshot snapshot;
        bool acknowledged;
    } cases[] = {
        {"start, not running", true, WidgetSnapshot::notRunning(), false},
        // The not-running snapshot has no session, which is not an answer to a stop.
        {"stop, not running", false, WidgetSnapshot::notRunning(), false},
        {"start, session running", true, snapshot(true, Status::awake, true), true},
        {"start, session running while paused", true, snapshot(true, Status::paused, true), true},
        {"start, automatic holders only", true, snapshot(true, Status::automatic, false), false},
        {"stop, automatic holders only", false, snapshot(true, Status::automatic, false), true},
        {"stop, idle", false, snapshot(true, Status::idle, false), true},
        {"stop, session still running", false, snapshot(true, Status::awake, true), false},
        {"start, a stale session flag without the app", true, snapshot(false, Status::awake, true), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setAwakeCommand(c.setAwake).isAcknowledged(c.snapshot), c.acknowledged);
    }
}

TEST(WidgetCommandTest, JSONHasTheUUIDInUpperCaseAndTheDateWithItsFraction) {
    // The fraction .125 is an eighth, which a double holds exactly, so the expected text can be
    // written down without rounding.
    const WidgetCommand original{.id = commandID, .setAwake = false, .issuedAt = Date{740000000.125}};
    EXPECT_EQ(JSONCoding::write(original.toJSON()),
              R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":false,"issuedAt":740000000.125})");
    // Doubles near 740000000 lie about 1.2e-7 apart, so adding 1e-7 lands on the neighbour of
    // 740000000.1. The round trip is equal only if the writer prints enough digits to tell such
    // neighbours apart.
    const WidgetCommand random{.id = UUID::random(), .setAwake = true, .issuedAt = Date{740000000.1 + 1e-7}};
    EXPECT_EQ(WidgetCommand::fromJSON(JSONCoding::read(JSONCoding::write(random.toJSON()))), random);
}

TEST(WidgetCommandTest, ReadingRequiresAllThreeKeys) {
    // The number 740055600 is the instant of issued, which is why the readable cases equal
    // setAwakeCommand(true). Values are not converted: 1 does not pass for true, nor a date text
    // for a number.
    const struct {
        const char* name;
        const char* json;
        std::optional<WidgetCommand> expected;  // absent: unreadable
    } cases[] = {
        {"lower-case UUID", R"({"id":"6f1a2c3e-0b4d-4e5f-8a9b-0c1d2e3f4a5b","setAwake":true,"issuedAt":740055600})",
         setAwakeCommand(true)},
        {"unknown keys are ignored",
         R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":true,"issuedAt":740055600,"from":"cli"})",
         setAwakeCommand(true)},
        {"missing id", R"({"setAwake":true,"issuedAt":740055600})", std::nullopt},
        {"missing setAwake", R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","issuedAt":740055600})", std::nullopt},
        {"missing issuedAt", R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":true})", std::nullopt},
        {"null issuedAt", R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":true,"issuedAt":null})",
         std::nullopt},
        {"not a UUID", R"({"id":"6F1A2C3E","setAwake":true,"issuedAt":740055600})", std::nullopt},
        {"a number for setAwake", R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":1,"issuedAt":740055600})",
         std::nullopt},
        {"a text date",
         R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":true,"issuedAt":"2024-06-14T11:00:00Z"})",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderedJSON json = JSONCoding::read(c.json);
        if (c.expected) {
            EXPECT_EQ(WidgetCommand::fromJSON(json), *c.expected);
        } else {
            // The text is parsed outside the lambda, so the expected error has to come from
            // fromJSON() and not from malformed JSON.
            test::expectThrows<JSONDecodingError>([&] { WidgetCommand::fromJSON(json); });
        }
    }
}

TEST(WidgetCommandTest, EqualCommandsHashAlikeAndEveryFieldIsHashed) {
    const WidgetCommand base = setAwakeCommand(true);
    const WidgetCommand copy = base;
    EXPECT_EQ(std::hash<WidgetCommand>{}(copy), std::hash<WidgetCommand>{}(base));
    // There is one lambda for each of the three fields, and each gives its field a value that base
    // does not have. A field added to the command needs a lambda here as well.
    test::expectEveryFieldCounts<WidgetCommand>(base,
                                                {
                                                    [](WidgetCommand& c) { c.id = UUID(); },
                                                    [](WidgetCommand& c) { c.setAwake = false; },
                                                    [](WidgetCommand& c) { c.issuedAt = c.issuedAt.adding(1); },
                                                },
                                                true);
}
