/*
 * Checks the status report from the state it is made of to what a client prints, returns as exit
 * code and sends as JSON. Reports come from two sources here: StatusReport::from derives the
 * fields from a keep-awake state, while decoded() fills them by hand, so that combinations no
 * state would give can be tried as well. Texts depend on the time, calendar and locale passed in,
 * which are fixed to a London noon unless a test passes others. JSON is written and read with a
 * date form that has to be the same in both directions.
 */
#include "BeamwispKit/Remote/StatusReport.hpp"

#include "support/ExpectThrows.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// 12:00 in London (summer time), with 24-hour British texts.
const Date reportNow = utcDate("2024-06-14T11:00:00Z");
const Calendar london = calendarIn("Europe/London");
const Locale british("en_GB");

// The start time is the same for each holder made here; the tests tell holders apart by id, kind,
// label, expiry and display wish.
Holder reportHolder(std::string id, HolderKind kind, std::string label, std::optional<Date> expiry = std::nullopt,
                    bool wantsDisplay = false) {
    return Holder{.id = std::move(id),
                  .kind = kind,
                  .label = std::move(label),
                  .start = utcDate("2024-06-14T10:00:00Z"),
                  .expiry = expiry,
                  .wantsDisplay = wantsDisplay,
                  .duration = std::nullopt};
}

// Ends at 15:30 London time and is the one shared holder that wants the display on.
const Holder reportSession =
    reportHolder("manual", HolderKind::manual, "Session for 3 hours 30 minutes", utcDate("2024-06-14T14:30:00Z"), true);
// Ends at 12:05 London time, before the session, so the tests can tell the latest end from the
// first one listed.
const Holder reportBuild = reportHolder("lease:build-42", HolderKind::lease, "Build", utcDate("2024-06-14T11:05:00Z"));
// Has no expiry, which makes it the open-ended holder in the tests below.
const Holder reportCharging = reportHolder("rule:charging", HolderKind::rule, "While charging");

// A report as a client may decode it, whatever the state's own rules would make.
StatusReport decoded(std::string state, bool awake = false, std::optional<std::string> pausedReason = std::nullopt,
                     std::vector<StatusReport::Item> holders = {}) {
    // Fields not set below keep their defaults, so there is no end date, no session end, no
    // display flag and no failed assertion unless a test adds them. Nothing is derived from the
    // holders.
    StatusReport report;
    report.state = std::move(state);
    report.awake = awake;
    report.pausedReason = std::move(pausedReason);
    report.holders = std::move(holders);
    return report;
}

// The kind is free text here, unlike the enum of a Holder, so a test can use a kind that the enum
// may not know.
StatusReport::Item item(std::string id, std::string kind, std::string label, std::optional<Date> expiry,
                        bool wantsDisplay = false) {
    return {.id = std::move(id),
            .kind = std::move(kind),
            .label = std::move(label),
            .expiry = expiry,
            .wantsDisplay = wantsDisplay};
}

}  // namespace

TEST(StatusReportTest, IdleReportsNothing) {
    const StatusReport report = StatusReport::from(KeepAwakeState::idle());
    // The comparison covers the whole record, so a field that from() filled in for an idle state
    // would show up here.
    EXPECT_EQ(report, decoded("idle"));
    EXPECT_EQ(report.text(reportNow, london, british), "Sleep allowed");
    // 1 tells a script that the computer isn't being kept awake; 0 is for awake.
    EXPECT_EQ(report.exitCode(), 1);
}

TEST(StatusReportTest, AwakeReportsItsHoldersInOrder) {
    // The build comes first although it ends earlier, which shows that the holders keep the order
    // they are given in and aren't sorted by end.
    const StatusReport report = StatusReport::from(KeepAwakeState::awake({reportBuild, reportSession}, true));
    EXPECT_EQ(report.state, "awake");
    EXPECT_TRUE(report.awake);
    EXPECT_TRUE(report.keepsDisplayOn);
    EXPECT_EQ(report.pausedReason, std::nullopt);
    EXPECT_EQ(report.endDate, utcDate("2024-06-14T14:30:00Z"));
    // The end of the session comes from the manual holder. It equals endDate here because that
    // holder also ends last.
    EXPECT_EQ(report.sessionEnd, utcDate("2024-06-14T14:30:00Z"));
    const std::vector<StatusReport::Item> items = {
        item("lease:build-42", "lease", "Build", reportBuild.expiry),
        item("manual", "manual", "Session for 3 hours 30 minutes", reportSession.expiry, true),
    };
    EXPECT_EQ(report.holders, items);
    EXPECT_EQ(report.exitCode(), 0);
    // The first line gives the overall end and each holder follows on a line of its own, with its
    // own end in brackets. 14:30 UTC prints as 15:30 because London is an hour ahead in June.
    EXPECT_EQ(report.text(reportNow, london, british), "Awake until 15:30 today\n"
                                                       "  \u00B7 Build (until 12:05 today)\n"
                                                       "  \u00B7 Session for 3 hours 30 minutes (until 15:30 today)");
}

// Awake with no lock in force: the computer may sleep, and the report says so in its first line,
// its exit code and its JSON; a report without the flag writes no key for it.
TEST(StatusReportTest, AFailedAssertionIsReported) {
    StatusReport report = StatusReport::from(KeepAwakeState::awake({reportSession}, true));
    // The flag is set on the finished report and leaves the awake field as it was. The first line
    // and the exit code must therefore look at this flag as well as at awake or the state text.
    report.assertionFailed = true;
    EXPECT_EQ(report.text(reportNow, london, british),
              "Couldn't Keep Awake\n  \u00B7 Session for 3 hours 30 minutes (until 15:30 today)");
    EXPECT_EQ(report.exitCode(), 1);
    const OrderedJSON json = report.toJSON(JSONDateForm::iso8601);
    EXPECT_EQ(StatusReport::fromJSON(json, JSONDateForm::iso8601), report);
    // Looking up a key gives a null pointer when the key is absent, so this checks presence and
    // not the value.
    EXPECT_NE(json["assertionFailed"], nullptr);
    report.assertionFailed = false;
    EXPECT_EQ(report.toJSON(JSONDateForm::iso8601)["assertionFailed"], nullptr);
}

TEST(StatusReportTest, EndDateAndSessionEnd) {
    const Holder endless = reportHolder("manual", HolderKind::manual, "Session until you stop it");
    const Holder laterManual = reportHolder("manual", HolderKind::manual, "Later", utcDate("2024-06-14T20:00:00Z"));
    struct Case {
        const char* name;
        std::vector<Holder> holders;
        std::optional<Date> endDate;
        std::optional<Date> sessionEnd;
    };
    // The overall end is the latest expiry, but one holder without an expiry removes it, since the
    // computer then stays awake with no known end. The session end follows the first manual holder
    // alone: with ends at 14:30 and 20:00 UTC the overall end is 20:00 and the session end stays
    // 14:30. If that first one has no end, the later one isn't used in its place.
    const Case cases[] = {
        {"no holders", {}, std::nullopt, std::nullopt},
        {"the latest of all expiries", {reportSession, reportBuild}, reportSession.expiry, reportSession.expiry},
        {"one open-ended holder leaves no end",
         {reportSession, reportBuild, reportCharging},
         std::nullopt,
         reportSession.expiry},
        {"no manual holder", {reportBuild}, reportBuild.expiry, std::nullopt},
        // Only the first manual holder counts, even when a later one ends.
        {"an endless first manual holder", {endless, laterManual}, std::nullopt, std::nullopt},
        {"two manual holders", {reportSession, laterManual}, laterManual.expiry, reportSession.expiry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusReport report = StatusReport::from(KeepAwakeState::awake(c.holders, false));
        EXPECT_EQ(report.endDate, c.endDate);
        EXPECT_EQ(report.sessionEnd, c.sessionEnd);
    }
}

TEST(StatusReportTest, PausedKeepsItsHolders) {
    // Two percentages give the same title, so the charge level must not find its way into the
    // reason text.
    for (const long long percent : {3LL, 19LL}) {
        SCOPED_TRACE(percent);
        const StatusReport report =
            StatusReport::from(KeepAwakeState::paused(SafetyReason::lowBattery(percent), {reportSession, reportBuild}));
        EXPECT_EQ(report.state, "paused");
        EXPECT_FALSE(report.awake);
        // The session wants the display on, but a paused state doesn't keep it on.
        EXPECT_FALSE(report.keepsDisplayOn);
        EXPECT_EQ(report.pausedReason, "Paused: low battery");
        // Ends are still worked out from the holders while paused, as they are for an awake state.
        EXPECT_EQ(report.endDate, reportSession.expiry);
        EXPECT_EQ(report.sessionEnd, reportSession.expiry);
        EXPECT_EQ(report.holders.size(), 2u);
        EXPECT_EQ(report.exitCode(), 1);
        EXPECT_EQ(report.text(reportNow, london, british),
                  "Paused: low battery\n"
                  "  \u00B7 Session for 3 hours 30 minutes (until 15:30 today)\n"
                  "  \u00B7 Build (until 12:05 today)");
    }
    const StatusReport hot = StatusReport::from(KeepAwakeState::paused(SafetyReason::heat(), {reportCharging}));
    // Compared with the reason's own title, so this test holds whatever that wording is. The
    // charging rule has no expiry and gets no bracketed end in the text.
    EXPECT_EQ(hot.pausedReason, std::string(SafetyReason::heat().title()));
    EXPECT_EQ(hot.text(reportNow, london, british),
              std::string(SafetyReason::heat().title()) + "\n  \u00B7 While charging");
}

TEST(StatusReportTest, DecodedReportsPrintByStateAndExitByFlag) {
    struct Case {
        const char* name;
        StatusReport report;
        const char* firstLine;
        int exitCode;
    };
    // The first line follows the state text and the exit code follows the awake flag, even where
    // the two disagree: "idle" with the flag set prints "Sleep allowed" and exits with 0. A state
    // that isn't recognised, which includes "Awake" with a capital, prints like idle. A pause
    // without a reason falls back to the plain word "Paused".
    const Case cases[] = {
        {"awake text but not awake", decoded("awake", false), "Awake", 1},
        {"awake flag but idle text", decoded("idle", true), "Sleep allowed", 0},
        {"an unknown state", decoded("sleeping"), "Sleep allowed", 1},
        {"the state compares exactly", decoded("Awake", true), "Sleep allowed", 0},
        {"paused without a reason", decoded("paused"), "Paused", 1},
        {"paused with any reason", decoded("paused", false, "Paused: reasons"), "Paused: reasons", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.text(reportNow, london, british), c.firstLine);
        EXPECT_EQ(c.report.exitCode(), c.exitCode);
    }
    // Differs from the 0 and 1 that exitCode() gives above, so a caller can tell a missing answer
    // from "not awake".
    EXPECT_EQ(StatusReport::notRunningExitCode, 2);
}

// Labels carry names from elsewhere (leases, folders, processes, programs), and a decoded pause
// title is free text: their controls are written out, so none acts on a terminal or forges a line
// of the list. Other text, non-ASCII included, stays as it is.
TEST(StatusReportTest, TheTextEscapesTheControlsOfWhatItQuotes) {
    struct Case {
        const char* name;
        StatusReport report;
        const char* text;
    };
    const Case cases[] = {
        {"a label that sets the title, clears the screen and turns it red",
         decoded("awake", true, std::nullopt,
                 {item("lease:x", "lease", "\x1B]0;OWNED\x1B\\\x1B[2J\x1B[31mred", std::nullopt)}),
         "Awake\n  \u00B7 \\u{1B}]0;OWNED\\u{1B}\\\\u{1B}[2J\\u{1B}[31mred"},
        {"a label that forges a line of the list",
         decoded("awake", true, std::nullopt,
                 {item("lease:a\n  \u00B7 b", "lease", "a\n  \u00B7 Session", std::nullopt),
                  item("folder:x", "folder", "tab\tC1\u009B", std::nullopt)}),
         "Awake\n  \u00B7 a\\n  \u00B7 Session\n  \u00B7 tab\\tC1\\u{9B}"},
        {"a pause title with a bell", decoded("paused", false, "Paused\x07 now"), "Paused\\u{07} now"},
        {"names in other scripts stay",
         decoded("awake", true, std::nullopt,
                 {item("app:x", "app", "\u00C9t\u00E9 \u65E5\u672C \u05E9", std::nullopt)}),
         "Awake\n  \u00B7 \u00C9t\u00E9 \u65E5\u672C \u05E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.text(reportNow, london, british), c.text);
    }
}

TEST(StatusReportTest, EndTimesNameTheDay) {
    // The day is judged in the calendar passed in: 06:00 UTC on 15 June is 07:00 tomorrow in
    // London. Ends beyond tomorrow, and the one in the past, print weekday and date after the
    // time.
    StatusReport report = decoded("awake", true, std::nullopt,
                                  {item("a", "app", "Tomorrow", utcDate("2024-06-15T06:00:00Z")),
                                   item("b", "app", "Later", utcDate("2024-06-18T06:00:00Z")),
                                   item("c", "app", "Past", utcDate("2024-06-13T06:00:00Z"))});
    // Set by hand, because decoded() doesn't work out an end from its items; without it the first
    // line would be just "Awake".
    report.endDate = utcDate("2024-06-15T06:00:00Z");
    EXPECT_EQ(report.text(reportNow, london, british), "Awake until 07:00 tomorrow\n"
                                                       "  \u00B7 Tomorrow (until 07:00 tomorrow)\n"
                                                       "  \u00B7 Later (until 07:00 Tue, 18 Jun)\n"
                                                       "  \u00B7 Past (until 07:00 Thu, 13 Jun)");
    // US English puts a narrow no-break space before the day period.
    const std::string american = report.text(reportNow, calendarIn("America/New_York"), Locale("en_US"));
    // Compares the first line alone. The same instant is 2:00 in New York, where it is 07:00 on 14
    // June now, so it still counts as tomorrow.
    EXPECT_EQ(american.substr(0, american.find('\n')), "Awake until 2:00\u202FAM tomorrow");
}

TEST(StatusReportTest, JSONRoundTripAndTypes) {
    // This mix has a pause reason, two holders with an expiry and one without, so the round trip
    // covers both present and absent optionals.
    const StatusReport report =
        StatusReport::from(KeepAwakeState::paused(SafetyReason::heat(), {reportSession, reportBuild, reportCharging}));
    for (const JSONDateForm form : {JSONDateForm::iso8601, JSONDateForm::secondsSince2001}) {
        EXPECT_EQ(StatusReport::fromJSON(report.toJSON(form), form), report);
    }
    const OrderedJSON json = report.toJSON(JSONDateForm::iso8601);
    // Sorted keys make the text independent of the order in which the fields are written. An
    // absent expiry leaves its key out altogether instead of writing null.
    EXPECT_EQ(JSONCoding::write((*json["holders"]->arrayValue())[2], {.sortedKeys = true}),
              R"({"id":"rule:charging","kind":"rule","label":"While charging","wantsDisplay":false})");
    EXPECT_EQ(JSONCoding::write((*json["holders"]->arrayValue())[1], {.sortedKeys = true}),
              R"({"expiry":"2024-06-14T11:05:00Z","id":"lease:build-42","kind":"lease","label":"Build",)"
              R"("wantsDisplay":false})");
}

TEST(StatusReportTest, ReadingIsStrictAboutRequiredKeys) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<StatusReport> report;  // absent: the whole report fails
    };
    const StatusReport idle = decoded("idle");
    // The four keys awake, holders, keepsDisplayOn and state must be there with the right type,
    // while the optional ones may be missing or null. An optional key that is present with a wrong
    // type still fails, and so does the whole report if a single item lacks a required key.
    // Unknown keys, states and kinds are accepted, so the reader doesn't check texts against a
    // list.
    const Case cases[] = {
        {"the idle report", R"({"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle"})", idle},
        {"null optionals and unknown keys",
         R"({"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle","pausedReason":null,"endDate":null,"x":1})",
         idle},
        {"free texts",
         R"({"awake":true,"holders":[{"id":"x","kind":"robot","label":"","wantsDisplay":true,"expiry":null}],)"
         R"("keepsDisplayOn":false,"state":"dozing"})",
         decoded("dozing", true, std::nullopt, {item("x", "robot", "", std::nullopt, true)})},
        {"missing state", R"({"awake":false,"holders":[],"keepsDisplayOn":false})", std::nullopt},
        {"missing holders", R"({"awake":false,"keepsDisplayOn":false,"state":"idle"})", std::nullopt},
        {"null holders", R"({"awake":false,"holders":null,"keepsDisplayOn":false,"state":"idle"})", std::nullopt},
        {"awake as a number", R"({"awake":0,"holders":[],"keepsDisplayOn":false,"state":"idle"})", std::nullopt},
        {"a reason that is no text",
         R"({"awake":false,"holders":[],"keepsDisplayOn":false,"state":"paused","pausedReason":1})", std::nullopt},
        {"a date that is no date",
         R"({"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle","endDate":"tomorrow"})", std::nullopt},
        {"an item without its display flag",
         R"({"awake":true,"holders":[{"id":"x","kind":"app","label":"X"}],"keepsDisplayOn":false,"state":"awake"})",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing stays outside the expected throw, so a failing case has to be refused by
        // fromJSON and not for broken JSON syntax.
        const OrderedJSON json = JSONCoding::read(c.json);
        if (c.report) {
            EXPECT_EQ(StatusReport::fromJSON(json, JSONDateForm::iso8601), *c.report);
        } else {
            test::expectThrows<JSONDecodingError>([&] { StatusReport::fromJSON(json, JSONDateForm::iso8601); });
        }
    }
}

TEST(StatusReportTest, EqualReportsHashEqually) {
    const StatusReport a = StatusReport::from(KeepAwakeState::awake({reportSession, reportBuild}, true));
    StatusReport b = a;
    EXPECT_EQ(std::hash<StatusReport>{}(a), std::hash<StatusReport>{}(b));
    // Changes one field of one nested item in the copy; equality has to reach that deep, and the
    // original must stay as it was.
    b.holders[1].wantsDisplay = true;
    EXPECT_NE(a, b);
    const std::unordered_set<StatusReport> reports = {a, b, a};
    EXPECT_EQ(reports.size(), 2u);
}
