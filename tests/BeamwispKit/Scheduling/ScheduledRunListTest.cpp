/*
 * Checks the list of planned runs: its order and limit, adding and removing, the holders and
 * deadlines taken from it, and its stored JSON form. The list is kept in date order with at most
 * twenty runs and one planned usage-limit run, which add replaces. Most tests build runs relative
 * to one fixed instant and compare only their ids. Storage goes through encoded and decode, and
 * reloaded compares the current list with stored data.
 */
#include "BeamwispKit/Scheduling/ScheduledRunList.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "Foundation/UUID.hpp"
#include "support/Bytes.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::bytes;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// 10:00 in New York.
const Date kRunListNow = utcDate("2024-06-14T14:00:00Z");

using Source = ScheduledRun::Source;

// Negative hours put the start in the past; whether such a run is over then depends on its
// minutes.
ScheduledRun manualRun(const std::string& id, double hoursFromNow, long long minutes = 30, bool keepAwake = false) {
    return ScheduledRun(id, kRunListNow.adding(hoursFromNow * 3600), minutes, keepAwake, Source::manual, false);
}

ScheduledRun agentRun(const std::string& id, double hoursFromNow) {
    return ScheduledRun(id, kRunListNow.adding(hoursFromNow * 3600), 30, false, Source::usageLimit, false);
}

// Ids in list order, so a comparison checks both which runs are there and how they are sorted.
std::vector<std::string> scheduledIDs(const std::vector<ScheduledRun>& runs) {
    std::vector<std::string> result;
    for (const ScheduledRun& run : runs) result.push_back(run.id);
    return result;
}

std::vector<std::string> scheduledIDs(const ScheduledRunList& list) { return scheduledIDs(list.runs()); }

// Runs M0 ... M(count-1), one hour apart from an hour from now.
std::vector<ScheduledRun> manualRuns(int count) {
    std::vector<ScheduledRun> runs;
    for (int i = 0; i < count; ++i) runs.push_back(manualRun("M" + std::to_string(i), i + 1));
    return runs;
}

// The date goes in as raw JSON text, and the tail can be swapped to leave out the wake flag, which
// makes the element unreadable.
std::string runJSON(const std::string& id, const std::string& date,
                    const std::string& tail = R"("wakeScheduled":false)") {
    return R"({"id":")" + id + R"(","date":)" + date +
           R"(,"followUpMinutes":30,"keepAwakeUntil":false,"source":"manual",)" + tail + "}";
}

}  // namespace

TEST(ScheduledRunListTest, ConstantsOfThePlanner) {
    EXPECT_EQ(ScheduledRunList::maxRuns, 20u);
    EXPECT_EQ(ScheduledRunList::followUpChoices, (std::array<long long, 5>{15, 30, 60, 120, 240}));
}

// Of the 23 runs given, M0, its twin and M1 to M18 fill the twenty places; M19 to M21 are dropped
// as the latest. The input is reversed so that sorting has work to do, and the twin stays behind
// M0 because equal dates keep the order they were given in.
TEST(ScheduledRunListTest, InitializerOrdersStablyAndKeepsTheEarliestTwenty) {
    std::vector<ScheduledRun> runs = manualRuns(22);
    std::reverse(runs.begin(), runs.end());
    runs.push_back(manualRun("M0-twin", 1));  // same date as M0, given after it
    const ScheduledRunList list(runs);
    ASSERT_EQ(list.runs().size(), 20u);
    EXPECT_EQ(list.runs()[0].id, "M0");
    EXPECT_EQ(list.runs()[1].id, "M0-twin");
    EXPECT_EQ(list.runs()[19].id, "M18");
}

TEST(ScheduledRunListTest, AddKeepsDateOrderAndRefusesRunsThatAreOver) {
    ScheduledRunList list({manualRun("B", 2), manualRun("C", 3)});
    EXPECT_TRUE(list.add(manualRun("A", 1), kRunListNow));
    // B2 has the same date as B and lands behind it, as in the constructor.
    EXPECT_TRUE(list.add(manualRun("B2", 2), kRunListNow));
    EXPECT_EQ(scheduledIDs(list), (std::vector<std::string>{"A", "B", "B2", "C"}));
    // A run ending exactly now is over; one that started earlier but still runs is not.
    EXPECT_FALSE(list.add(manualRun("over", -0.5, 30), kRunListNow));
    // Started 30 minutes ago with 31 minutes to run, so one minute is left.
    EXPECT_TRUE(list.add(manualRun("running", -0.5, 31), kRunListNow));
    EXPECT_EQ(list.runs().front().id, "running");
}

// The check for a finished run has to come before the old usage-limit run is taken out. Otherwise
// a refused run would still cost the user the one already planned.
TEST(ScheduledRunListTest, AnOverUsageLimitRunLeavesTheListAlone) {
    ScheduledRunList list({agentRun("old agent", 2)});
    EXPECT_FALSE(
        list.add(ScheduledRun("late", kRunListNow.adding(-1800), 30, false, Source::usageLimit, false), kRunListNow));
    EXPECT_EQ(scheduledIDs(list), (std::vector<std::string>{"old agent"}));
}

TEST(ScheduledRunListTest, OneUsageLimitRunAtATime) {
    // Nineteen manual runs and one usage-limit run fill the list. The new usage-limit run still
    // fits, because the old one gives up its place before the limit counts.
    std::vector<ScheduledRun> runs = manualRuns(19);
    runs.push_back(agentRun("old agent", 30));
    ScheduledRunList list(runs);
    EXPECT_TRUE(list.add(agentRun("new agent", 0.5), kRunListNow));
    ASSERT_EQ(list.runs().size(), 20u);
    EXPECT_EQ(list.runs().front().id, "new agent");
    EXPECT_EQ(std::count_if(list.runs().begin(), list.runs().end(),
                            [](const ScheduledRun& run) { return run.source == Source::usageLimit; }),
              1);
}

// Only a new usage-limit run replaces the planned one; a run the user plans leaves it alone.
TEST(ScheduledRunListTest, AManualRunKeepsTheUsageLimitRun) {
    ScheduledRunList list({agentRun("agent", 2)});
    EXPECT_TRUE(list.add(manualRun("mine", 1), kRunListNow));
    EXPECT_EQ(scheduledIDs(list), (std::vector<std::string>{"mine", "agent"}));
}

TEST(ScheduledRunListTest, AFullListRefusesAnotherRun) {
    ScheduledRunList list(manualRuns(20));
    EXPECT_FALSE(list.add(manualRun("extra", 0.5), kRunListNow));
    // With no usage-limit run in the list, there is none to replace, so this one needs a free
    // place like any other.
    EXPECT_FALSE(list.add(agentRun("agent", 0.5), kRunListNow));
    EXPECT_EQ(list, ScheduledRunList(manualRuns(20)));
}

TEST(ScheduledRunListTest, RemoveMarkAndPrune) {
    // Sorted, this is past, ended, A at one hour, A at two hours. Two runs share an id to show
    // which of them the calls by id pick.
    ScheduledRunList list({manualRun("past", -2), manualRun("A", 1), manualRun("A", 2), manualRun("ended", -1, 60)});
    EXPECT_EQ(list.remove("missing"), std::nullopt);
    // Only the first match in date order goes, and it is handed back to the caller.
    EXPECT_EQ(list.remove("A"), manualRun("A", 1));
    EXPECT_EQ(scheduledIDs(list), (std::vector<std::string>{"past", "ended", "A"}));

    list.markWakeScheduled("A", true);
    // An unknown id is passed over without effect.
    list.markWakeScheduled("missing", true);
    EXPECT_TRUE(list.runs().back().wakeScheduled);
    EXPECT_FALSE(list.runs().front().wakeScheduled);

    // "ended" ends exactly now, which counts as finished.
    EXPECT_EQ(scheduledIDs(list.pruneFinished(kRunListNow)), (std::vector<std::string>{"past", "ended"}));
    EXPECT_EQ(scheduledIDs(list), (std::vector<std::string>{"A"}));
    // The finished runs were handed out by the first call, so a second one at the same instant
    // finds nothing.
    EXPECT_TRUE(list.pruneFinished(kRunListNow).empty());
}

// A run that is under way holds until its end, and one with keepAwakeUntil holds from now until
// its start. The plain waiting run does neither, so it gives no holder.
TEST(ScheduledRunListTest, HoldersInListOrderLeavingOutRunsWithoutOne) {
    const ScheduledRunList list({manualRun("running", -0.25), manualRun("waiting", 1), manualRun("kept", 2, 30, true)});
    const Calendar tokyo = calendarIn("Asia/Tokyo");
    // The instant is 23:00 in Tokyo. The running one began 15 minutes ago and ends at 23:15; the
    // kept one starts two hours from now, at 1:00. The labels put a narrow no-break space before
    // AM and PM.
    const std::vector<Holder> holders = list.holders(kRunListNow, tokyo, Locale("en_US"));
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0].id, "run.running");
    EXPECT_EQ(holders[0].label, "Scheduled run until 11:15\u202FPM");
    EXPECT_EQ(holders[1].id, "run.kept");
    EXPECT_EQ(holders[1].label, "Waiting for the run at 1:00\u202FAM");

    // Without a calendar, the user's current one labels them.
    const test::ScopedUserContext user(kRunListNow, tokyo.timeZone(), Locale("en_US"));
    EXPECT_EQ(list.holders(kRunListNow), holders);
}

TEST(ScheduledRunListTest, NextDeadlineIsTheEarliestStartOrEndStrictlyLater) {
    // In seconds from now, A runs from 3600 to 5400 and B from 4500 to 8100, so the two overlap.
    // Starts and ends are therefore weighed together: after B's start, the next deadline is A's
    // end.
    const ScheduledRunList list({manualRun("A", 1, 30), manualRun("B", 1.25, 60)});
    struct Row {
        const char* name;
        // The deadline must lie after this instant. If an equal one counted, a timer set from it
        // would fire again at once.
        Date after;
        std::optional<Date> deadline;
    };
    const Row rows[] = {
        {"before everything", kRunListNow, kRunListNow.adding(3600)},
        {"at A's start: not the same instant again", kRunListNow.adding(3600), kRunListNow.adding(4500)},
        {"at B's start, A's end comes next", kRunListNow.adding(4500), kRunListNow.adding(5400)},
        {"after A, B's end", kRunListNow.adding(5400), kRunListNow.adding(8100)},
        {"at the last end", kRunListNow.adding(8100), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.nextDeadline(row.after), row.deadline);
    }
    EXPECT_EQ(ScheduledRunList().nextDeadline(kRunListNow), std::nullopt);
}

TEST(ScheduledRunListTest, UsageLimitRunStartsTwoMinutesBeforeTheReset) {
    const Date reset = utcDate("2024-06-14T19:00:00Z");  // 15:00 in New York
    // The run starts at 18:58 and lasts 30 minutes, so it reaches 28 minutes past the reset.
    const ScheduledRun run = ScheduledRunList::usageLimitRun(reset);
    EXPECT_EQ(run.date, utcDate("2024-06-14T18:58:00Z"));
    EXPECT_EQ(run.end(), utcDate("2024-06-14T19:28:00Z"));
    EXPECT_EQ(run.followUpMinutes, 30);
    EXPECT_FALSE(run.keepAwakeUntil);
    EXPECT_FALSE(run.wakeScheduled);
    EXPECT_EQ(run.source, Source::usageLimit);
    ASSERT_EQ(run.id.size(), 36u);
    const auto uuid = UUID::parse(run.id);
    ASSERT_TRUE(uuid.has_value());
    EXPECT_EQ(uuid->uuidString(), run.id);  // upper case
    // Each call makes a new id, even for the same reset, so a replacement can be told from the run
    // it replaces.
    EXPECT_NE(ScheduledRunList::usageLimitRun(reset).id, run.id);
}

TEST(ScheduledRunListTest, StoredFormRoundTripsExactly) {
    // The second date lies a microsecond past a whole second, which would be lost if dates were
    // written with too few digits.
    ScheduledRunList list({ScheduledRun("a/b", Date{740080800.0 / 3.0}, 45, true, Source::manual, true),
                           ScheduledRun("E6A1", kRunListNow.adding(1e-6), 30, false, Source::usageLimit, false)});
    const std::optional<Data> stored = list.encoded();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(ScheduledRunList::decode(stored), list);
    // No result means that the stored list equals the current one. A date that changed on its way
    // through storage would show up here as a change.
    EXPECT_EQ(list.reloaded(stored), std::nullopt);
    // An empty list is still written as an array, which keeps it apart from having no data.
    EXPECT_EQ(ScheduledRunList().encoded(), bytes("[]"));
    EXPECT_EQ(ScheduledRunList::decode(bytes("[]")), ScheduledRunList());
}

TEST(ScheduledRunListTest, ARunThatCannotBeWrittenGivesNoData) {
    // JSON has no form for infinity, and the failure covers the whole list instead of leaving out
    // the one run.
    const ScheduledRunList list(
        {ScheduledRun("A", Date{std::numeric_limits<double>::infinity()}, 30, false, Source::manual, false)});
    EXPECT_EQ(list.encoded(), std::nullopt);
}

// Sorting has to come before the cut to twenty. After the rotation, the later runs stand in front
// and M3 is at index 21, so cutting first would lose it. The array is built by hand because the
// list's constructor would already sort and cut.
TEST(ScheduledRunListTest, DecodeKeepsTheTwentyEarliestInDateOrder) {
    std::vector<ScheduledRun> runs = manualRuns(25);
    std::rotate(runs.begin(), runs.begin() + 7, runs.end());
    std::swap(runs[3], runs[20]);
    OrderedJSON::Array elements;
    for (const ScheduledRun& run : runs) elements.push_back(run.toJSON());
    const ScheduledRunList decoded = ScheduledRunList::decode(JSONCoding::writeData(OrderedJSON::array(elements)));
    std::vector<ScheduledRun> expected = manualRuns(20);
    EXPECT_EQ(decoded.runs(), expected);
}

TEST(ScheduledRunListTest, DecodeWithoutAUsableArrayIsEmpty) {
    // Besides text that does not parse, this has valid JSON of other types, among them a string
    // that merely contains an array.
    const char* const documents[] = {"", "not json", "{}", R"({"runs":[]})", "null", "[", "\"[]\""};
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_EQ(ScheduledRunList::decode(bytes(document)), ScheduledRunList());
    }
    EXPECT_EQ(ScheduledRunList::decode(std::nullopt), ScheduledRunList());
}

// One unreadable element used to empty the whole list, and the next save then erased every run.
TEST(ScheduledRunListTest, DecodeSkipsOnlyTheElementsThatCannotBeRead) {
    // Between A and B stand an element without its wake flag, one with an unknown source and a
    // bare number. B comes first in the result because its date is earlier, although it is last in
    // the text.
    const std::string document = "[" + runJSON("A", "740080800") + "," +
                                 runJSON("no wake flag", "740080900", R"("other":1)") + "," +
                                 R"({"id":"bad source","date":740081000,"followUpMinutes":30,)"
                                 R"("keepAwakeUntil":false,"source":"robot","wakeScheduled":false})" +
                                 "," + "42," + runJSON("B", "740070800") + "]";
    const ScheduledRunList decoded = ScheduledRunList::decode(bytes(document));
    EXPECT_EQ(scheduledIDs(decoded), (std::vector<std::string>{"B", "A"}));

    // Saving what was read keeps the readable runs.
    EXPECT_EQ(scheduledIDs(ScheduledRunList::decode(decoded.encoded())), (std::vector<std::string>{"B", "A"}));
}

TEST(ScheduledRunListTest, ReloadedTakesTheStoredListAndReportsDroppedRuns) {
    // The result has the list to take over and the current runs that are no longer in it, so a
    // caller can clean up after those.
    const ScheduledRunList current({manualRun("A", 1), manualRun("B", 2), manualRun("C", 3)});

    // Missing data counts as an empty list, so every current run is reported as removed.
    const auto fromNothing = current.reloaded(std::nullopt);
    ASSERT_TRUE(fromNothing.has_value());
    EXPECT_EQ(fromNothing->list, ScheduledRunList());
    EXPECT_EQ(scheduledIDs(fromNothing->removed), (std::vector<std::string>{"A", "B", "C"}));

    // B was changed elsewhere (same id) and C removed; D is new.
    ScheduledRun changedB = manualRun("B", 2);
    changedB.wakeScheduled = true;
    const ScheduledRunList stored({manualRun("A", 1), changedB, manualRun("D", 4)});
    const auto reload = current.reloaded(stored.encoded());
    ASSERT_TRUE(reload.has_value());
    EXPECT_EQ(reload->list, stored);
    // Runs are matched by id. B differs in its wake flag but is still there, so only C counts as
    // removed.
    EXPECT_EQ(scheduledIDs(reload->removed), (std::vector<std::string>{"C"}));

    // Only the order differs: still a change.
    const ScheduledRunList reordered({manualRun("B", 1), manualRun("A", 1)});
    // Both runs start at the same instant, so sorting leaves them as given and their order is the
    // only difference between the lists.
    const auto swapped = ScheduledRunList({manualRun("A", 1), manualRun("B", 1)}).reloaded(reordered.encoded());
    ASSERT_TRUE(swapped.has_value());
    EXPECT_TRUE(swapped->removed.empty());
}

TEST(ScheduledRunListTest, EqualListsHashAlike) {
    const std::hash<ScheduledRunList> hash;
    EXPECT_EQ(hash(ScheduledRunList(manualRuns(3))), hash(ScheduledRunList(manualRuns(3))));
    // Different lists may in general share a hash; this check speaks only for these two.
    EXPECT_NE(hash(ScheduledRunList(manualRuns(3))), hash(ScheduledRunList(manualRuns(2))));
}
