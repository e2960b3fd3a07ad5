/*
 * Checks the condensed picture of the application's state that a widget works from. It is followed
 * from its making out of a KeepAwakeState, through its projection to a later date and the dates at
 * which a widget needs a new entry, to its JSON form and hash. Expected values are mostly built
 * with running(), and idle is the baseline that several tests share or alter. projected() and
 * timelineDates() belong together: the second names the moment at which the first begins to give a
 * different result.
 */
#include "BeamwispKit/Widget/WidgetSnapshot.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "WidgetTestSupport.hpp"
#include "support/ExpectThrows.hpp"
#include "support/FieldChanges.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace beamwisp;
using beamwisp::test::eleven;
using beamwisp::test::noon;
using beamwisp::test::running;
using beamwisp::test::utcDate;
using Status = WidgetSnapshot::Status;

namespace {

const Date ten = test::widgetSessionStart;

// Every holder starts at ten, so the start does not distinguish them. Leaving out expiry makes a
// holder without an end.
Holder snapshotHolder(std::string id, HolderKind kind, std::string label, std::optional<Date> expiry = std::nullopt) {
    return Holder{.id = std::move(id),
                  .kind = kind,
                  .label = std::move(label),
                  .start = ten,
                  .expiry = expiry,
                  .wantsDisplay = false,
                  .duration = std::nullopt};
}

// Runs from ten to noon, which fits its label and gives manualEnd in the snapshots made from it.
const Holder snapshotSession = snapshotHolder("manual", HolderKind::manual, "Session for 2 hours", noon);
const Holder openSession = snapshotHolder("manual", HolderKind::manual, "Session until you stop it");
// This lease has an expiry of its own, yet the snapshot expected for "a lease alone" has no end:
// only a manual session's expiry is carried over.
const Holder buildLease = snapshotHolder("lease:build-42", HolderKind::lease, "Build", utcDate("2024-06-14T11:05:00Z"));
const Holder chargingRule = snapshotHolder("rule:charging", HolderKind::rule, "While charging");

// The idle state of a running application. It is also what a timed session projects to once it has
// ended with nothing else held.
const WidgetSnapshot idle = running(Status::idle, false, std::nullopt, std::nullopt, 0);

}  // namespace

TEST(WidgetSnapshotTest, StatusIsStoredByItsCaseName) {
    // The second list holds spellings that name no status. Case matters, so "Idle" and "AWAKE" are
    // among them.
    test::expectRawValues<Status>(
        {
            {Status::idle, "idle"},
            {Status::awake, "awake"},
            {Status::automatic, "automatic"},
            {Status::paused, "paused"},
        },
        {"Idle", "AWAKE", "manual", "notRunning", ""});
}

TEST(WidgetSnapshotTest, NotRunningIsIdleWithNothingHeld) {
    // The two differ in appRunning alone, so a reader has to look at that flag to tell a stopped
    // application from an idle one.
    WidgetSnapshot expected = idle;
    expected.appRunning = false;
    EXPECT_EQ(WidgetSnapshot::notRunning(), expected);
}

TEST(WidgetSnapshotTest, MadeFromAState) {
    // A manual session among the holders makes an awake state awake, and without one it is
    // automatic; a pause is paused either way. The label comes from the first holder and
    // moreHolders counts the rest: a rule followed by an open session gives "While charging" and
    // 1, with manualActive set although the session stands second.
    const struct {
        const char* name;
        KeepAwakeState state;
        WidgetSnapshot expected;
    } cases[] = {
        {"idle", KeepAwakeState::idle(), idle},
        {"a manual session and a lease", KeepAwakeState::awake({snapshotSession, buildLease}, false),
         running(Status::awake, true, noon, "Session for 2 hours", 1)},
        // Only automatic holders: the button offers to start a session.
        {"a lease alone", KeepAwakeState::awake({buildLease}, false),
         running(Status::automatic, false, std::nullopt, "Build", 0)},
        // The manual session is found wherever it stands; the label is still the first holder's.
        {"a manual session after a rule", KeepAwakeState::awake({chargingRule, openSession}, true),
         running(Status::awake, true, std::nullopt, "While charging", 1)},
        {"paused for heat with a manual session",
         KeepAwakeState::paused(SafetyReason::heat(), {snapshotSession, chargingRule}),
         running(Status::paused, true, noon, "Session for 2 hours", 1, "Paused: Computer is running hot")},
        // The percent is not part of the title.
        {"paused at low battery", KeepAwakeState::paused(SafetyReason::lowBattery(12), {chargingRule, buildLease}),
         running(Status::paused, false, std::nullopt, "While charging", 1, "Paused: low battery")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetSnapshot::from(c.state), c.expected);
    }
}

TEST(WidgetSnapshotTest, IsAwakeWhileAwakeOrAutomatic) {
    // The first pair names its type, and the element type of the list is deduced from it; the
    // others are then converted to it. A pause is not awake, even though holders may be waiting
    // behind it.
    for (const auto& [status, awake] : {std::pair<Status, bool>{Status::idle, false},
                                        {Status::awake, true},
                                        {Status::automatic, true},
                                        {Status::paused, false}}) {
        SCOPED_TRACE(std::string(status.rawValue()));
        EXPECT_EQ(running(status, false, std::nullopt, std::nullopt, 0).isAwake(), awake);
    }
}

TEST(WidgetSnapshotTest, ProjectionEndsATimedManualSessionAtItsEnd) {
    // The three counts lead to different results at noon. With 0 nothing is left and the state is
    // idle; with 2 one of the two remaining holders becomes the first, leaving a count of 1.
    const WidgetSnapshot timed = running(Status::awake, true, noon, "Session for 2 hours", 0);
    const WidgetSnapshot timedWithTwo = running(Status::awake, true, noon, "Session for 2 hours", 2);
    // The pause outlasts the session here because another holder remains. The count drops from 1
    // to 0, which stands for one holder with none beside it, and the pause title is kept.
    const WidgetSnapshot pausedWithOne =
        running(Status::paused, true, noon, "Session for 2 hours", 1, "Paused: low battery");
    // With the session gone nothing is left to hold back, so the pause ends as well and its title
    // disappears.
    const WidgetSnapshot pausedAlone =
        running(Status::paused, true, noon, "Session for 2 hours", 0, "Paused: low battery");
    const WidgetSnapshot open = running(Status::awake, true, std::nullopt, "Session until you stop it", 0);
    // Decoded values the application never writes, which must still project sensibly.
    const WidgetSnapshot endWithoutSession = running(Status::automatic, false, noon, "Build", 0);
    // The count is lowered only when it is positive. Here it stays at -3, and the status becomes
    // idle as it would for 0.
    const WidgetSnapshot negativeCount = running(Status::awake, true, noon, "Session for 2 hours", -3);
    // The end itself already counts as over. From then on the session's start and end are cleared,
    // and so is the label, since the snapshot carries no name for the holders that remain. An end
    // counts only together with manualActive, so the automatic snapshot with a manualEnd comes
    // back unchanged.
    const struct {
        const char* name;
        WidgetSnapshot snapshot;
        Date date;
        WidgetSnapshot expected;
    } cases[] = {
        {"a minute before the end", timed, noon.adding(-60), timed},
        {"at the end itself", timed, noon, idle},
        {"after the end", timed, noon.adding(3600), idle},
        {"other holders remain", timedWithTwo, noon, running(Status::automatic, false, std::nullopt, std::nullopt, 1)},
        {"a pause stays while others remain", pausedWithOne, noon,
         running(Status::paused, false, std::nullopt, std::nullopt, 0, "Paused: low battery")},
        {"a pause with nothing left ends", pausedAlone, noon, idle},
        {"a session without an end", open, noon.adding(86400), open},
        {"an end without a manual session", endWithoutSession, noon, endWithoutSession},
        {"a negative count counts as none", negativeCount, noon,
         running(Status::idle, false, std::nullopt, std::nullopt, -3)},
        {"not running", WidgetSnapshot::notRunning(), noon, WidgetSnapshot::notRunning()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.snapshot.projected(c.date), c.expected);
    }
}

TEST(WidgetSnapshotTest, TimelineHasAnEntryNowAndOneWhenATimedSessionEnds) {
    const WidgetSnapshot timed = running(Status::awake, true, noon, "Session for 2 hours", 0);
    // The first entry is the date asked about. The end is added only if a manual session is active
    // and its end lies strictly later, so asking at noon gives one entry rather than noon twice.
    const struct {
        const char* name;
        WidgetSnapshot snapshot;
        Date date;
        std::vector<Date> expected;
    } cases[] = {
        {"before the end", timed, eleven, {eleven, noon}},
        {"a moment before the end", timed, noon.adding(-0.001), {noon.adding(-0.001), noon}},
        {"at the end", timed, noon, {noon}},
        {"after the end", timed, noon.adding(1), {noon.adding(1)}},
        {"a session without an end", running(Status::awake, true, std::nullopt, "Session", 0), eleven, {eleven}},
        {"an end without a manual session", running(Status::automatic, false, noon, "Build", 0), eleven, {eleven}},
        {"idle", idle, eleven, {eleven}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.snapshot.timelineDates(c.date), c.expected);
    }
}

TEST(WidgetSnapshotTest, JSONRoundTripKeepsEveryFieldExactly) {
    // The values are ones that a careless conversion would alter: a date with a long fraction, a
    // label that is empty rather than absent, and the extreme counts. INT64_MAX has no exact
    // double, so a count passed through one would come back changed.
    const WidgetSnapshot snapshots[] = {
        WidgetSnapshot::notRunning(),
        idle,
        running(Status::awake, true, noon.adding(0.123456789), "Build \u201Cnightly\u201D a/b", 2),
        running(Status::paused, true, std::nullopt, std::nullopt, INT64_MAX, "Paused: low battery"),
        running(Status::automatic, false, std::nullopt, "", INT64_MIN),
    };
    for (const WidgetSnapshot& snapshot : snapshots) {
        EXPECT_EQ(WidgetSnapshot::fromJSON(JSONCoding::read(JSONCoding::write(snapshot.toJSON()))), snapshot);
    }
}

TEST(WidgetSnapshotTest, ReadingIsStrictAboutTheRequiredKeys) {
    // Kept without braces so that a case can append further keys before closing the object.
    const std::string required = R"("appRunning":true,"status":"automatic","manualActive":false,"moreHolders":1)";
    const WidgetSnapshot minimal = running(Status::automatic, false, std::nullopt, std::nullopt, 1);
    // An optional key may be null, which reads the same as leaving it out, but a value of the
    // wrong type makes the whole snapshot unreadable even there, as with the label 7. The four
    // required keys have no default, and the count has to be a whole number.
    const struct {
        const char* name;
        std::string json;
        std::optional<WidgetSnapshot> expected;  // absent: unreadable
    } cases[] = {
        {"required keys only", "{" + required + "}", minimal},
        {"null optionals are absent",
         "{" + required + R"(,"manualStart":null,"manualEnd":null,"primaryLabel":null,"pauseTitle":null})", minimal},
        {"unknown keys are ignored", "{" + required + R"(,"extra":[1],"keepsDisplayOn":true})", minimal},
        {"missing appRunning", R"({"status":"idle","manualActive":false,"moreHolders":0})", std::nullopt},
        {"missing status", R"({"appRunning":true,"manualActive":false,"moreHolders":0})", std::nullopt},
        {"missing manualActive", R"({"appRunning":true,"status":"idle","moreHolders":0})", std::nullopt},
        {"missing moreHolders", R"({"appRunning":true,"status":"idle","manualActive":false})", std::nullopt},
        {"a status of another spelling", R"({"appRunning":true,"status":"Idle","manualActive":false,"moreHolders":0})",
         std::nullopt},
        {"an unknown status", R"({"appRunning":true,"status":"asleep","manualActive":false,"moreHolders":0})",
         std::nullopt},
        {"a number for a Boolean", R"({"appRunning":1,"status":"idle","manualActive":false,"moreHolders":0})",
         std::nullopt},
        {"a text for the count", R"({"appRunning":true,"status":"idle","manualActive":false,"moreHolders":"0"})",
         std::nullopt},
        {"a fraction for the count", R"({"appRunning":true,"status":"idle","manualActive":false,"moreHolders":0.5})",
         std::nullopt},
        {"a text for a date", "{" + required + R"(,"manualEnd":"2024-06-14T12:00:00Z"})", std::nullopt},
        {"a number for a label", "{" + required + R"(,"primaryLabel":7})", std::nullopt},
        {"not an object", R"(["appRunning",true])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing happens before the check for an error, so each text must be valid JSON, and the
        // refusal has to come from fromJSON().
        const OrderedJSON json = JSONCoding::read(c.json);
        if (c.expected) {
            EXPECT_EQ(WidgetSnapshot::fromJSON(json), *c.expected);
        } else {
            test::expectThrows<JSONDecodingError>([&] { WidgetSnapshot::fromJSON(json); });
        }
    }
}

TEST(WidgetSnapshotTest, ADateThatIsNotFiniteCannotBeWritten) {
    WidgetSnapshot snapshot = running(Status::awake, true, noon, "Session", 0);
    snapshot.manualEnd = Date{std::numeric_limits<double>::infinity()};
    // The error comes from toJSON() itself, before any text is produced. In WidgetSharedTest the
    // same date makes write() return false.
    test::expectThrows<JSONEncodingError>([&] { snapshot.toJSON(); });
}

TEST(WidgetSnapshotTest, EqualSnapshotsHashAlikeAndEveryFieldIsHashed) {
    // The base fills every optional field, so each reset() below is a real change.
    const WidgetSnapshot base = running(Status::awake, true, noon, "Session", 1, "Paused: low battery");
    const WidgetSnapshot copy = base;
    EXPECT_EQ(std::hash<WidgetSnapshot>{}(copy), std::hash<WidgetSnapshot>{}(base));
    // The changes are kept small, such as one trailing space in the label or one second on the
    // end, so near misses have to count as differences too. A new field in the snapshot needs its
    // own lambda here.
    test::expectEveryFieldCounts<WidgetSnapshot>(base,
                                                 {
                                                     [](WidgetSnapshot& s) { s.appRunning = false; },
                                                     [](WidgetSnapshot& s) { s.status = Status::automatic; },
                                                     [](WidgetSnapshot& s) { s.manualActive = false; },
                                                     [](WidgetSnapshot& s) { s.manualStart.reset(); },
                                                     [](WidgetSnapshot& s) { s.manualEnd = noon.adding(1); },
                                                     [](WidgetSnapshot& s) { s.primaryLabel = "Session "; },
                                                     [](WidgetSnapshot& s) { s.moreHolders = 2; },
                                                     [](WidgetSnapshot& s) { s.pauseTitle.reset(); },
                                                 },
                                                 true);
}
