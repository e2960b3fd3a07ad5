/*
 * Checks how a scheduled run behaves from waiting to finished, how it is described in words, and
 * how it is written to and read from JSON. Most tests take one fixed moment, kRunStart, build a
 * run around it and ask about instants before, at or after it. The holder test joins these parts:
 * one run gives different holders, or none, depending on the instant passed in. The JSON and
 * equality tests then treat the run as a plain value of six fields.
 */
#include "BeamwispKit/Scheduling/ScheduledRun.hpp"

#include "BeamwispKit/Scheduling/WakeSupport.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// 14:00 in New York; the run lasts until 14:30.
const Date kRunStart = utcDate("2024-06-14T18:00:00Z");

// The id is fixed at R1 and the last argument, wakeScheduled, at false, so a test using this
// helper varies only what it names. Tests that need another id or flag call the constructor
// directly.
ScheduledRun scheduledRun(ScheduledRun::Source source, bool keepAwakeUntil, long long followUpMinutes = 30) {
    return ScheduledRun("R1", kRunStart, followUpMinutes, keepAwakeUntil, source, false);
}

// The end is fixed at 1800 seconds after kRunStart, so this expectation fits only runs with the
// default 30 follow-up minutes. Label and start are parameters because they differ between waiting
// and running.
Holder runHolder(const std::string& label, Date start) {
    return Holder{"run.R1", HolderKind::rule, label, start, kRunStart.adding(1800), false, std::nullopt};
}

class ScheduledRunTest : public ::testing::Test {
protected:
    Calendar calendar = calendarIn("America/New_York");
    Locale locale{"en_US"};
};

}  // namespace

TEST(ScheduledRunSourceTest, RawValuesAndOrder) {
    using Source = ScheduledRun::Source;
    // The JSON tests below read and write these same texts under "source". The spelling in the
    // second list differs from a listed one only in case.
    test::expectRawValues<Source>({{Source::manual, "manual"}, {Source::usageLimit, "usageLimit"}}, {"usagelimit"});
}

TEST(WakeSupportTest, RawValuesAndOrder) {
    test::expectRawValues<WakeSupport>({{WakeSupport::unknown, "unknown"},
                                        {WakeSupport::available, "available"},
                                        {WakeSupport::needsPrivileges, "needsPrivileges"}},
                                       {"Available"});
}

// The constructor raises anything below one minute to one, so 0 and -30 both become 1, while 1 and
// 240 pass unchanged. A run built this way therefore ends after it starts.
TEST_F(ScheduledRunTest, InitializerKeepsAtLeastOneFollowUpMinute) {
    EXPECT_EQ(scheduledRun(ScheduledRun::Source::manual, false, 0).followUpMinutes, 1);
    EXPECT_EQ(scheduledRun(ScheduledRun::Source::manual, false, -30).followUpMinutes, 1);
    EXPECT_EQ(scheduledRun(ScheduledRun::Source::manual, false, 1).followUpMinutes, 1);
    EXPECT_EQ(scheduledRun(ScheduledRun::Source::manual, false, 240).followUpMinutes, 240);
}

TEST_F(ScheduledRunTest, EndHolderIDAndFinishing) {
    const ScheduledRun planned = scheduledRun(ScheduledRun::Source::manual, false);
    EXPECT_EQ(planned.end(), kRunStart.adding(1800));
    EXPECT_EQ(planned.holderID(), "run.R1");
    // The end itself is exclusive: a millisecond before 1800 seconds the run still counts as
    // going, and at exactly 1800 it is finished.
    EXPECT_FALSE(planned.isFinished(kRunStart.adding(1799.999)));
    EXPECT_TRUE(planned.isFinished(kRunStart.adding(1800)));
}

TEST_F(ScheduledRunTest, HolderThroughWaitingRunningAndFinished) {
    const Date tenAM = utcDate("2024-06-14T14:00:00Z");
    struct Row {
        const char* name;
        ScheduledRun run;
        Date at;
        std::optional<Holder> holder;
    };
    // The keep-awake flag matters only before the start: without it a waiting run has no holder,
    // yet the same run has one from kRunStart on. A waiting holder starts at the instant asked
    // about, a running one at the run's date, even when asked 60 seconds in. Waiting labels name
    // the start, running labels the end.
    const Row rows[] = {
        {"waiting without keeping awake", scheduledRun(ScheduledRun::Source::manual, false), tenAM, std::nullopt},
        {"waiting, kept awake from the time asked", scheduledRun(ScheduledRun::Source::manual, true), tenAM,
         runHolder("Waiting for the run at 2:00\u202FPM", tenAM)},
        {"waiting for the agent", scheduledRun(ScheduledRun::Source::usageLimit, true), tenAM,
         runHolder("Waiting for the agent limit to reset at 2:00\u202FPM", tenAM)},
        {"running from its date", scheduledRun(ScheduledRun::Source::manual, false), kRunStart,
         runHolder("Scheduled run until 2:30\u202FPM", kRunStart)},
        {"agent run running", scheduledRun(ScheduledRun::Source::usageLimit, true), kRunStart.adding(60),
         runHolder("Agent limit reset until 2:30\u202FPM", kRunStart)},
        {"nothing at its end", scheduledRun(ScheduledRun::Source::manual, true), kRunStart.adding(1800), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.run.holder(row.at, calendar, locale), row.holder);
    }
}

TEST_F(ScheduledRunTest, SummaryGivesStartAndLength) {
    const Date tenAM = utcDate("2024-06-14T14:00:00Z");
    EXPECT_EQ(scheduledRun(ScheduledRun::Source::manual, false).summary(tenAM, calendar, locale),
              "2:00\u202FPM today \u00B7 30 minutes");
    // Seen from the day before in New York, the same start reads as tomorrow. The 150 minutes are
    // split into 2 hours and 30 minutes.
    const Date yesterday = utcDate("2024-06-13T14:00:00Z");
    EXPECT_EQ(scheduledRun(ScheduledRun::Source::manual, false, 150).summary(yesterday, calendar, locale),
              "2:00\u202FPM tomorrow \u00B7 2 hours 30 minutes");
}

TEST_F(ScheduledRunTest, JSONHasTheSixKeysAndRoundTripsExactly) {
    // The slash in the id shows that the writer escapes it, and the added 0.1 second that
    // fractions of a second are kept. The expected text also fixes the order of the keys.
    const ScheduledRun planned("A/1", kRunStart.adding(0.1), 45, true, ScheduledRun::Source::usageLimit, true);
    EXPECT_EQ(JSONCoding::write(planned.toJSON()),
              R"({"id":"A\/1","date":740080800.1,"followUpMinutes":45,"keepAwakeUntil":true,)"
              R"("source":"usageLimit","wakeScheduled":true})");
    // A date that no short decimal names must come back bit for bit.
    const ScheduledRun awkward("B", Date{740080800.0 / 3.0}, 30, false, ScheduledRun::Source::manual, false);
    for (const ScheduledRun& original : {planned, awkward}) {
        SCOPED_TRACE(original.id);
        EXPECT_EQ(ScheduledRun::fromJSON(JSONCoding::read(JSONCoding::write(original.toJSON()))), original);
    }
}

TEST_F(ScheduledRunTest, ReadingTakesFollowUpAsStoredAndIgnoresOtherKeys) {
    // The keys come in reverse order with an unknown one in front, so reading must go by name. The
    // stored 0 stays 0, although the constructor would have raised it to 1.
    const ScheduledRun read = ScheduledRun::fromJSON(JSONCoding::read(
        R"({"extra":[1],"wakeScheduled":false,"source":"manual","keepAwakeUntil":false,"followUpMinutes":0,)"
        R"("date":740080800,"id":"R1"})"));
    EXPECT_EQ(read.id, "R1");
    EXPECT_EQ(read.date, kRunStart);
    EXPECT_EQ(read.followUpMinutes, 0);
}

TEST_F(ScheduledRunTest, ReadingRefusesIncompleteOrMistypedRuns) {
    // Each object has a single defect: a missing wakeScheduled, an unknown source, a date as text,
    // a fractional minute count, a number for a flag, a null id. The last document is no object at
    // all.
    const char* const documents[] = {
        R"({"id":"R1","date":740080800,"followUpMinutes":30,"keepAwakeUntil":false,"source":"manual"})",
        R"({"id":"R1","date":740080800,"followUpMinutes":30,"keepAwakeUntil":false,"source":"agent","wakeScheduled":false})",
        R"({"id":"R1","date":"2024-06-14T18:00:00Z","followUpMinutes":30,"keepAwakeUntil":false,"source":"manual","wakeScheduled":false})",
        R"({"id":"R1","date":740080800,"followUpMinutes":30.5,"keepAwakeUntil":false,"source":"manual","wakeScheduled":false})",
        R"({"id":"R1","date":740080800,"followUpMinutes":30,"keepAwakeUntil":0,"source":"manual","wakeScheduled":false})",
        R"({"id":null,"date":740080800,"followUpMinutes":30,"keepAwakeUntil":false,"source":"manual","wakeScheduled":false})",
        R"(["R1"])",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_THROW(ScheduledRun::fromJSON(JSONCoding::read(document)), JSONDecodingError);
    }
}

TEST_F(ScheduledRunTest, EqualityAndHashCoverAllSixFields) {
    const ScheduledRun base("R1", kRunStart, 30, false, ScheduledRun::Source::manual, false);
    // Each variant changes one field of base, in constructor order, so a field left out of the
    // comparison or the hash shows up as one failing entry. A new field needs its own variant
    // here.
    const ScheduledRun variants[] = {
        {"R2", kRunStart, 30, false, ScheduledRun::Source::manual, false},
        {"R1", kRunStart.adding(0.001), 30, false, ScheduledRun::Source::manual, false},
        {"R1", kRunStart, 31, false, ScheduledRun::Source::manual, false},
        {"R1", kRunStart, 30, true, ScheduledRun::Source::manual, false},
        {"R1", kRunStart, 30, false, ScheduledRun::Source::usageLimit, false},
        {"R1", kRunStart, 30, false, ScheduledRun::Source::manual, true},
    };
    const std::hash<ScheduledRun> hash;
    for (const ScheduledRun& variant : variants) {
        EXPECT_NE(variant, base);
        // Unequal values may share a hash under the rules of std::hash, so this asks for more than
        // a container needs. It holds for these particular values and shows that each field feeds
        // the hash.
        EXPECT_NE(hash(variant), hash(base));
    }
    EXPECT_EQ(hash(ScheduledRun("R1", kRunStart, 30, false, ScheduledRun::Source::manual, false)), hash(base));
}
