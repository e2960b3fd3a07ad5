/*
 * Runs dictionaries shaped like inhibitors and scheduled shut-downs through the shared reading
 * code and checks the words that come out. Inhibitors pass from SystemAssertion::parse to
 * AwakeReport::build, whose entries then give the headline, the age and the header line. Scheduled
 * shut-downs take another path, through SleepTrap::evaluate to the text of a trap. Both paths get
 * fixed instants in UTC, so the expected texts do not depend on when the tests run.
 */
#include "BeamwispKit/AwakeReport/AwakeReport.hpp"
#include "BeamwispKit/AwakeReport/ExplainerFormat.hpp"
#include "BeamwispKit/AwakeReport/SleepTrap.hpp"
#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// How the records that logind gives read once they are shaped as power dictionaries: an inhibitor
// (who, why, what, mode, uid, pid) has no creation time and no assertion number, and its "what"
// must be mapped to an assertion type; a scheduled shut-down has a mode that must be mapped to a
// power event kind and a time in microseconds that must become a date.

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

using Dictionary = PropertyListValue::Dictionary;

// Differs from the pids in the tables (4242, 77 and 900), so no assertion here belongs to the
// process given to build as the reader.
constexpr std::int32_t kReaderPID = 500;

// An inhibitor as its dictionary: the who as the assertion's name, the why as its reason.
Dictionary inhibitor(const char* type, const char* who, const char* why, const char* processName) {
    // With no AssertStartWhen the assertion has no creation date, and with no AssertionId its id
    // falls back to the position in the process's list, as in 4242-#0.
    return {{"AssertType", type}, {"AssertName", who}, {"HumanReadableReason", why}, {"Process Name", processName}};
}

struct InhibitorCase {
    const char* name;
    Dictionary dictionary;
    // False for an assertion that parse keeps but build leaves out; its headline is then not
    // compared, while its type label still is.
    bool inReport;
    std::string headline;
    const char* typeLabel;
};

}  // namespace

TEST(LinuxInhibitorReadingTest, InhibitorsReadWithoutDates) {
    // The two unmapped types also get the label "Prevents idle sleep", so the label alone does not
    // show that a mapping worked; inReport does. A recognised reason adds words in brackets:
    // audio-playing becomes (playing audio), while Compiling leaves the bare process name make.
    const InhibitorCase cases[] = {
        {"a sleep inhibitor of a video player", inhibitor("PreventSystemSleep", "Videos", "Playing video", "totem"),
         true, "totem (playing video)", "Prevents all sleep"},
        {"an idle inhibitor of a browser",
         inhibitor("PreventUserIdleSystemSleep", "Firefox", "audio-playing", "firefox"), true,
         "firefox (playing audio)", "Prevents idle sleep"},
        {"an idle inhibitor that keeps the screen on",
         inhibitor("PreventUserIdleDisplaySleep", "GNOME Shell", "Inhibited by the user", "gnome-shell"), true,
         "gnome-shell (keeping the display on)", "Keeps the display on"},
        {"an idle inhibitor without a known purpose",
         inhibitor("PreventUserIdleSystemSleep", "build.sh", "Compiling", "make"), true, "make", "Prevents idle sleep"},
        // Left unmapped, logind's own words are no assertion types that keep the machine awake.
        {"an unmapped sleep inhibitor", inhibitor("sleep", "Videos", "Playing video", "totem"), false, "",
         "Prevents idle sleep"},
        {"an unmapped lid-switch inhibitor",
         inhibitor("handle-lid-switch", "Beamwisp", "Closed lid", "beamwisp-helper"), false, "", "Prevents idle sleep"},
    };
    const Date now = utcDate("2024-06-14T12:00:00Z");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = SystemAssertion::parse({{4242, {c.dictionary}}});
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].id, "4242-#0");
        EXPECT_EQ(parsed[0].created, std::nullopt);
        EXPECT_EQ(ExplainerFormat::typeLabel(parsed[0].type), c.typeLabel);
        // The callback finds nothing for a pid, so the names in the headlines have to come from
        // Process Name in the dictionary.
        const AwakeReport report = AwakeReport::build(parsed, kReaderPID, [](std::int32_t) { return std::nullopt; });
        // Fatal on a mismatch, since entries[0] is read below.
        ASSERT_EQ(report.entries.size(), c.inReport ? 1u : 0u);
        if (!c.inReport) continue;
        EXPECT_EQ(report.entries[0].headline(), c.headline);
        EXPECT_EQ(report.entries[0].since, std::nullopt);
        EXPECT_EQ(ExplainerFormat::age(report.entries[0].since, now), std::nullopt);
        // With one entry the header repeats its headline, words in brackets included.
        EXPECT_EQ(report.headerLine(), "Held awake by " + c.headline);
    }
}

TEST(LinuxInhibitorReadingTest, UndatedInhibitorsSortByIdAndListAfterDatedOnes) {
    // Two inhibitors without a creation date and one assertion with one, so that the order of
    // parse and the order of the report differ.
    const SystemAssertion::Table table = {
        {4242, {inhibitor("PreventUserIdleSystemSleep", "Firefox", "audio-playing", "firefox")}},
        {77, {inhibitor("PreventSystemSleep", "Backups", "Backing up", "deja-dup")}},
        {900,
         {{{"AssertType", "PreventUserIdleSystemSleep"},
           {"Process Name", "dated"},
           {"AssertStartWhen", utcDate("2024-06-14T11:00:00Z")}}}},
    };
    const auto parsed = SystemAssertion::parse(table);
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].id, "4242-#0");  // "4242-#0" sorts before "77-#0" as text
    EXPECT_EQ(parsed[1].id, "77-#0");
    EXPECT_EQ(parsed[2].id, "900-#0");
    const AwakeReport report = AwakeReport::build(parsed, kReaderPID, [](std::int32_t) { return std::nullopt; });
    ASSERT_EQ(report.entries.size(), 3u);
    // Process 900 comes last from parse but first in the report, because build puts the dated
    // entry ahead of the undated ones.
    EXPECT_EQ(report.entries[0].ownerName, "dated");
    // The header names the first entry and counts the rest.
    EXPECT_EQ(report.headerLine(), "Held awake by dated and 2 others");
}

namespace {

struct ShutdownCase {
    const char* name;
    std::vector<Dictionary> scheduled;
    // No text means that evaluate must return no trap for the event.
    std::optional<std::string> text;
};

}  // namespace

TEST(LinuxInhibitorReadingTest, ScheduledShutdownsReadAsOneTimeEvents) {
    const Date now = utcDate("2024-06-14T12:00:00Z");
    // 22:30 UTC is 23:30 in London, which is an hour ahead in June. It lies 10.5 hours after now,
    // within the day that evaluate looks ahead.
    const Date tonight = utcDate("2024-06-14T22:30:00Z");
    const ShutdownCase cases[] = {
        {"a power-off mapped to a shut-down",
         {{{"eventtype", "shutdown"}, {"time", tonight}}},
         "Scheduled to shut down at 23:30 today."},
        {"a reboot mapped to a restart",
         {{{"eventtype", "restart"}, {"time", tonight}}},
         "Scheduled to restart at 23:30 today."},
        {"an unmapped power-off is no trap", {{{"eventtype", "poweroff"}, {"time", tonight}}}, std::nullopt},
        {"an unmapped reboot is no trap", {{{"eventtype", "reboot"}, {"time", tonight}}}, std::nullopt},
        {"microseconds left as a number are no date",
         {{{"eventtype", "shutdown"}, {"time", static_cast<long long>(tonight.unixSeconds() * 1e6)}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With no repeating event, no logout delay and no laptop, a trap can come from the
        // one-time event alone.
        const auto traps = SleepTrap::evaluate(c.scheduled, std::nullopt, std::nullopt, false, now);
        if (!c.text) {
            EXPECT_TRUE(traps.empty());
            continue;
        }
        ASSERT_EQ(traps.size(), 1u);
        EXPECT_EQ(traps[0].text(now, calendarIn("Europe/London"), Locale("en_GB")), *c.text);
    }
}
