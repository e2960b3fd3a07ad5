/*
 * Follows assertions through AwakeReport::build: filter out what does not matter, group the rest
 * by owner, name and summarise each group, then sort the entries. The owner is the process an
 * assertion is held on behalf of, if given, and otherwise the holder itself. Names come from a
 * callback, replaced here by small lambdas so that no real process is looked up. The last tests
 * skip build and fill entries by hand to check the wording of headlines and of the header line.
 */
#include "BeamwispKit/AwakeReport/AwakeReport.hpp"

#include "support/AssertionTypes.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::kDisplaySleep;
using beamwisp::test::kIdleSleep;
using beamwisp::test::utcDate;

namespace {

// Stands for the reporting app itself. Other fixtures must avoid this pid, or their assertions are
// filtered out.
constexpr std::int32_t kOwnPID = 500;

// Builds an assertion with an empty name and no reason, so it has no purpose unless the test or
// its process name supplies one. The id joins pid, process name and type, as in
// "30-MailPreventSystemSleep"; two calls with the same three values therefore share an id.
SystemAssertion held(std::int32_t pid, const char* type, const char* processName = "",
                     std::optional<std::int32_t> onBehalfOf = std::nullopt,
                     std::optional<Date> created = std::nullopt) {
    SystemAssertion assertion;
    assertion.id = std::to_string(pid) + "-" + processName + type;
    assertion.pid = pid;
    assertion.processName = processName;
    assertion.type = type;
    assertion.created = created;
    assertion.onBehalfOfPID = onBehalfOf;
    return assertion;
}

// Names only the processes it is given.
AwakeReport::Naming namesFrom(std::map<std::int32_t, std::string> names) {
    // The map is moved into the closure, so the returned function stays valid after this call
    // ends.
    return [names = std::move(names)](std::int32_t pid) -> std::optional<std::string> {
        const auto found = names.find(pid);
        if (found == names.end()) return std::nullopt;
        return found->second;
    };
}

// Answers nothing for any pid, which forces build to fall back on the process name or the pid.
const AwakeReport::Naming noNames = [](std::int32_t) { return std::nullopt; };

// Reduces a report to its owner pids in listed order, so filtering, grouping and sorting can be
// checked with one comparison.
std::vector<std::int32_t> owners(const AwakeReport& report) {
    std::vector<std::int32_t> result;
    for (const auto& entry : report.entries) result.push_back(entry.ownerPID);
    return result;
}

}  // namespace

TEST(AwakeReportTest, KeepsOnlyOtherProcessesSleepBlockingAssertions) {
    // The power manager's own entry is dropped only if the process is "powerd" and the assertion
    // name has the capitalised "Powerd - " form. The next two fixtures each meet one half of that
    // rule and have to stay.
    SystemAssertion powerdNoise = held(60, kIdleSleep, "powerd");
    powerdNoise.name = "Powerd - Prevent sleep while display is on";
    SystemAssertion powerdOwn = held(61, kIdleSleep, "powerd");
    powerdOwn.name = "powerd - lower case is someone's own name";
    SystemAssertion borrowedName = held(62, kIdleSleep, "Player");
    borrowedName.name = "Powerd - only the power manager's counts";
    const std::vector<SystemAssertion> assertions = {
        held(10, "UserIsActive", "Busy"),
        powerdNoise,
        powerdOwn,
        borrowedName,
        held(kOwnPID, kIdleSleep, "Beamwisp"),
        held(90, kIdleSleep, "helper", kOwnPID),
        held(20, "PreventSystemSleep", "Backup"),
    };
    // Pid 10 goes because its type does not block sleep, 60 as the power manager's noise, 500 as
    // the app itself, and 90 because it acts for 500. The three left are undated and keep no
    // display on, so they stay in input order.
    EXPECT_EQ(owners(AwakeReport::build(assertions, kOwnPID, noNames)), (std::vector<std::int32_t>{61, 62, 20}));
}

TEST(AwakeReportTest, GroupsByOwnerInOrderOfFirstAppearance) {
    // Pid 90 holds its assertion for 417, so it opens group 417 before that process appears
    // itself, and no entry for 90 exists.
    const std::vector<SystemAssertion> assertions = {
        held(30, kIdleSleep, "Mail"),
        held(90, kIdleSleep, "coreaudiod", 417),
        held(30, "PreventSystemSleep", "Mail"),
        held(417, kIdleSleep, "Player"),
    };
    const AwakeReport report = AwakeReport::build(assertions, kOwnPID, noNames);
    // Stops the test on a mismatch, since the lines below index into entries.
    ASSERT_EQ(owners(report), (std::vector<std::int32_t>{30, 417}));
    // Inside a group the input order is kept, even where another owner's assertion lies between.
    EXPECT_EQ(report.entries[0].assertions, (std::vector<SystemAssertion>{assertions[0], assertions[2]}));
    EXPECT_EQ(report.entries[1].assertions, (std::vector<SystemAssertion>{assertions[1], assertions[3]}));
    EXPECT_EQ(report.entries[1].id(), 417);
}

namespace {

struct OwnerNameCase {
    const char* name;
    std::vector<SystemAssertion> assertions;
    std::map<std::int32_t, std::string> names;
    const char* ownerName;
};

}  // namespace

TEST(AwakeReportTest, NamesEachOwner) {
    // The fallback chain is callback, process name, then "Process" with the pid. An empty text
    // from the callback is accepted as an answer, but an empty process name is passed over. A
    // helper's name is not lent to its owner: "coreaudiod" (90) acting for 417 yields "Process
    // 417", even if the callback knows 90.
    const OwnerNameCase cases[] = {
        {"the naming function wins", {held(417, kIdleSleep, "player-bin")}, {{417, "Player"}}, "Player"},
        {"an empty name from it still counts", {held(417, kIdleSleep, "player-bin")}, {{417, ""}}, ""},
        {"else the process name", {held(417, kIdleSleep, "player-bin")}, {}, "player-bin"},
        {"else the process id", {held(417, kIdleSleep)}, {}, "Process 417"},
        {"a holder acting for the owner lends no name", {held(90, kIdleSleep, "coreaudiod", 417)}, {}, "Process 417"},
        {"only the first assertion's process name counts",
         {held(417, kIdleSleep), held(417, kIdleSleep, "player-bin")},
         {},
         "Process 417"},
        {"the holder's name is asked for the owner",
         {held(90, kIdleSleep, "coreaudiod", 417)},
         {{90, "Audio"}},
         "Process 417"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AwakeReport report = AwakeReport::build(c.assertions, kOwnPID, namesFrom(c.names));
        // The fixtures of a row must all belong to one owner; entry 0 is read next.
        ASSERT_EQ(report.entries.size(), 1u);
        EXPECT_EQ(report.entries[0].ownerName, c.ownerName);
    }
}

TEST(AwakeReportTest, AsksForEachOwnersNameOnceInGroupOrder) {
    // Records repeated calls too, so a second lookup for 30, which holds two assertions, would
    // show as an extra element.
    std::vector<std::int32_t> asked;
    const AwakeReport::Naming naming = [&](std::int32_t pid) -> std::optional<std::string> {
        asked.push_back(pid);
        return std::nullopt;
    };
    // The display keeper is listed first, but names are asked in the order owners appeared.
    AwakeReport::build({held(30, kIdleSleep), held(40, kDisplaySleep), held(30, kIdleSleep)}, kOwnPID, naming);
    EXPECT_EQ(asked, (std::vector<std::int32_t>{30, 40}));
}

TEST(AwakeReportTest, EntrySummarisesItsAssertions) {
    const Date nine = utcDate("2024-06-14T09:00:00Z");
    const Date ten = utcDate("2024-06-14T10:00:00Z");
    // Listed first, but with the later date and no purpose, so neither summary value may simply be
    // copied from the first assertion.
    SystemAssertion plainOne = held(30, kIdleSleep, "Player", std::nullopt, ten);
    SystemAssertion audio = held(30, kIdleSleep, "Player", std::nullopt, nine);
    audio.name = "Playing audio";
    // Has no date, which must not disturb the earliest start. It is also the only one of the three
    // that keeps the display on.
    SystemAssertion video = held(30, kDisplaySleep, "Player");
    video.name = "Video playback";
    const AwakeReport report = AwakeReport::build({plainOne, audio, video}, kOwnPID, noNames);
    ASSERT_EQ(report.entries.size(), 1u);
    const AwakeReport::Entry& entry = report.entries[0];
    EXPECT_EQ(entry.purpose, "playing audio");  // the first assertion with a purpose, not the best one
    EXPECT_TRUE(entry.keepsDisplayOn);
    // The earliest date wins: nine from the second assertion, not ten from the first.
    EXPECT_EQ(entry.since, nine);
}

TEST(AwakeReportTest, AnEntryWithoutDatesOrPurposeHasNeither) {
    const AwakeReport report = AwakeReport::build({held(30, kIdleSleep, "tool")}, kOwnPID, noNames);
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0].purpose, std::nullopt);
    EXPECT_EQ(report.entries[0].since, std::nullopt);
    EXPECT_FALSE(report.entries[0].keepsDisplayOn);
}

TEST(AwakeReportTest, ListsDisplayKeepersFirstThenOldestWithUndatedLast) {
    const Date eight = utcDate("2024-06-14T08:00:00Z");
    const Date nine = utcDate("2024-06-14T09:00:00Z");
    // Two display keepers and five others, listed so that input order is wrong for both sort keys.
    // Pids 2 and 7 share a date, and 1 and 6 have none, which tests ties.
    const std::vector<SystemAssertion> assertions = {
        held(1, kIdleSleep, "undated system"),
        held(2, kIdleSleep, "late system", std::nullopt, nine),
        held(3, kIdleSleep, "early system", std::nullopt, eight),
        held(4, kDisplaySleep, "undated display"),
        held(5, kDisplaySleep, "late display", std::nullopt, nine),
        held(6, kIdleSleep, "another undated system"),
        held(7, kIdleSleep, "tie with the late system", std::nullopt, nine),
    };
    // Display keepers lead, dated 5 before undated 4. Then come 3 at eight, 2 and 7 at nine, and 1
    // and 6 without a date. Ties keep the order of first appearance, so the sort has to be stable.
    EXPECT_EQ(owners(AwakeReport::build(assertions, kOwnPID, noNames)),
              (std::vector<std::int32_t>{5, 4, 3, 2, 7, 1, 6}));
}

TEST(AwakeReportTest, HeadlineAddsThePurpose) {
    // Filled by hand, as the headline depends on the owner name and the purpose.
    AwakeReport::Entry entry;
    entry.ownerName = "Player";
    EXPECT_EQ(entry.headline(), "Player");
    entry.purpose = "playing audio";
    EXPECT_EQ(entry.headline(), "Player (playing audio)");
}

namespace {

// Makes a report from names and purposes without build, so nothing is filtered or sorted and the
// first pair given is the first owner in the header.
AwakeReport reportOf(std::vector<std::pair<const char*, std::optional<std::string>>> owners) {
    AwakeReport report;
    for (auto& [name, purpose] : owners) {
        AwakeReport::Entry entry;
        entry.ownerName = name;
        entry.purpose = purpose;
        report.entries.push_back(entry);
    }
    return report;
}

struct ReportHeaderCase {
    const char* name;
    AwakeReport report;
    // std::nullopt where there is nothing to announce.
    std::optional<std::string> line;
};

}  // namespace

TEST(AwakeReportTest, HeaderLine) {
    // A purpose is shown only for a single owner. Two owners are both named; from three on, the
    // first is named and the rest are counted, so three give "2 others" and four give "3 others".
    const ReportHeaderCase cases[] = {
        {"none", reportOf({}), std::nullopt},
        {"one, with its purpose", reportOf({{"Player", "playing audio"}}), "Held awake by Player (playing audio)"},
        {"one without purpose", reportOf({{"Player", std::nullopt}}), "Held awake by Player"},
        {"two, names only", reportOf({{"Player", "playing audio"}, {"Mail", "syncing"}}),
         "Held awake by Player and Mail"},
        {"three", reportOf({{"Player", "playing audio"}, {"Mail", std::nullopt}, {"Backup", std::nullopt}}),
         "Held awake by Player and 2 others"},
        {"four",
         reportOf({{"Player", std::nullopt}, {"Mail", std::nullopt}, {"Backup", std::nullopt}, {"Sync", std::nullopt}}),
         "Held awake by Player and 3 others"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.headerLine(), c.line);
        // isEmpty() and a missing header line must agree, so a caller may test either.
        EXPECT_EQ(c.report.isEmpty(), !c.line.has_value());
    }
}
