/*
 * Checks how an activity record is described, classified, written as a line of JSON, read back and
 * compared. The tests build their records through one helper and mostly hang them on one fixed
 * date, so expected milliseconds can be worked out by hand. Larger tests walk a table of named
 * cases, and the name appears in the failure message. Writing and reading are tied together: a
 * golden line must come out byte for byte and must also read back as an equal record. That check
 * leans on equality, which the last test pins down field by field. The tests share no changing
 * state and can run in any order.
 */
#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include "ActivityRecordPrinting.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::expectRawValues;
using beamwisp::test::utcDate;
using Kind = ActivityRecord::Kind;

namespace {

// 1743294600 s after 1970: the dates below are written as milliseconds since then.
const Date kRecordDate = utcDate("2025-03-30T00:30:00Z");

// Holder kind and end default to absent, so a case that leaves them out also tests the absent
// state, such as a started record without a holder kind.
ActivityRecord record(Date date, Kind kind, std::string detail, std::optional<HolderKind> holderKind = std::nullopt,
                      std::optional<Date> end = std::nullopt) {
    return ActivityRecord{date, kind, std::move(detail), holderKind, end};
}

}  // namespace

// These names are what the stored lines carry in their "kind" key, so renaming one would make
// lines already written unreadable. Matching is case-sensitive: "Started" is not "started".
TEST(ActivityRecordTest, KindIsStoredByCaseName) {
    expectRawValues<Kind>({{Kind::started, "started"},
                           {Kind::ended, "ended"},
                           {Kind::paused, "paused"},
                           {Kind::resumed, "resumed"},
                           {Kind::span, "span"}},
                          {"Started", "spans", ""});
}

TEST(ActivityRecordTest, LineAndSymbolFollowTheKindAndForStartedTheHolderKind) {
    struct Case {
        const char* name;
        ActivityRecord record;
        const char* line;
        const char* symbol;
    };
    // The holder kind picks the symbol only for started records: an agent gives "sparkles" when
    // started but "stop" when ended. Started and ended put a prefix before the detail, while
    // paused and resumed show the detail as it is. Their detail therefore has to be the whole
    // sentence, as in "Paused: low battery", and a prefix added there would show the word twice.
    const Case cases[] = {
        {"started manual", record(kRecordDate, Kind::started, "Session for 1 hour", HolderKind::manual),
         "Started: Session for 1 hour", "hand.tap"},
        {"started app", record(kRecordDate, Kind::started, "Xcode", HolderKind::app), "Started: Xcode", "macwindow"},
        {"started process", record(kRecordDate, Kind::started, "make", HolderKind::process), "Started: make",
         "terminal"},
        {"started folder", record(kRecordDate, Kind::started, "Downloads", HolderKind::folder), "Started: Downloads",
         "folder"},
        {"started rule", record(kRecordDate, Kind::started, "On power", HolderKind::rule), "Started: On power",
         "switch.2"},
        {"started agent", record(kRecordDate, Kind::started, "Codex", HolderKind::agent), "Started: Codex", "sparkles"},
        {"started lease", record(kRecordDate, Kind::started, "build", HolderKind::lease), "Started: build", "link"},
        {"started without holder kind", record(kRecordDate, Kind::started, "Something"), "Started: Something", "play"},
        {"started with an empty detail", record(kRecordDate, Kind::started, "", HolderKind::manual),
         "Started: ", "hand.tap"},
        {"ended, whatever the holder kind", record(kRecordDate, Kind::ended, "Codex", HolderKind::agent),
         "Ended: Codex", "stop"},
        {"paused", record(kRecordDate, Kind::paused, "Paused: low battery"), "Paused: low battery", "pause"},
        {"resumed", record(kRecordDate, Kind::resumed, "Resumed"), "Resumed", "play"},
        {"span", record(kRecordDate, Kind::span, "", HolderKind::agent, kRecordDate.adding(900)), "", "clock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.line(), c.line);
        EXPECT_EQ(c.record.symbol(), c.symbol);
    }
}

TEST(ActivityRecordTest, OnlySpansAreNoEvents) {
    // Walking the full list of kinds means a newly added kind is expected to be an event until
    // this condition says otherwise.
    for (const Kind kind : Kind::allCases()) {
        SCOPED_TRACE(std::string(kind.rawValue()));
        EXPECT_EQ(record(kRecordDate, kind, "").isEvent(), kind != Kind::span);
    }
}

TEST(ActivityRecordTest, HolderKindsHaveTheirHistoryTitles) {
    const std::pair<HolderKind, const char*> expected[] = {
        {HolderKind::manual, "Sessions"},    {HolderKind::app, "Apps"},   {HolderKind::process, "Processes"},
        {HolderKind::folder, "Folders"},     {HolderKind::rule, "Rules"}, {HolderKind::agent, "Agents"},
        {HolderKind::lease, "Command Line"},
    };
    // A holder kind added without a row here fails at this point, before the titles are compared.
    // The table has to grow together with the enumeration.
    ASSERT_EQ(std::size(expected), HolderKind::allCases().size());
    for (const auto& [kind, title] : expected) EXPECT_EQ(kind.activityTitle(), title) << kind.rawValue();
}

TEST(ActivityRecordTest, ActivityPriorityListsEveryKindOnceWithManualFirst) {
    // Copied into a vector so that one comparison checks content, order and length together.
    // Moving a kind within the priority fails the test just as leaving one out does.
    const std::vector<HolderKind> priority(HolderKind::activityPriority.begin(), HolderKind::activityPriority.end());
    EXPECT_EQ(priority,
              (std::vector<HolderKind>{HolderKind::manual, HolderKind::agent, HolderKind::lease, HolderKind::process,
                                       HolderKind::app, HolderKind::folder, HolderKind::rule}));
}

TEST(ActivityRecordTest, WritesGoldenLinesByteForByte) {
    struct Case {
        const char* name;
        ActivityRecord record;
        const char* line;
    };
    // Dates are written as milliseconds since 1970: 1743294600 s becomes 1743294600000, 0.25 s
    // later ends in 250, and 900 s later is 1743295500000. Half a millisecond (0.0005 s) stays as
    // ".5" instead of being rounded. Keys come in alphabetical order, and an absent holder kind or
    // end leaves its key out rather than writing null.
    const Case cases[] = {
        {"started: keys sorted, no end", record(kRecordDate, Kind::started, "Session for 1 hour", HolderKind::manual),
         R"({"date":1743294600000,"detail":"Session for 1 hour","holderKind":"manual","kind":"started"})"},
        {"span: every key, the fraction of a second kept",
         record(kRecordDate.adding(0.25), Kind::span, "", HolderKind::agent, kRecordDate.adding(900)),
         R"({"date":1743294600250,"detail":"","end":1743295500000,"holderKind":"agent","kind":"span"})"},
        {"a fraction of a millisecond is kept", record(kRecordDate.adding(0.0005), Kind::resumed, "Resumed"),
         R"({"date":1743294600000.5,"detail":"Resumed","kind":"resumed"})"},
        {"paused: no holder kind and no end", record(kRecordDate, Kind::paused, "Paused: low battery"),
         R"({"date":1743294600000,"detail":"Paused: low battery","kind":"paused"})"},
        {"slashes stay as they are, other text as UTF-8",
         record(kRecordDate, Kind::started, "~/Downloads/Café \"big\" ☕", HolderKind::folder),
         R"({"date":1743294600000,"detail":"~/Downloads/Café \"big\" ☕","holderKind":"folder","kind":"started"})"},
        {"a whole thousand seconds stays in plain digits",
         record(Date::fromUnix(1700000000), Kind::ended, "Codex", HolderKind::agent),
         R"({"date":1700000000000,"detail":"Codex","holderKind":"agent","kind":"ended"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.jsonLine(), c.line);
        // Equality covers the five fields, so a value lost or altered on the way through the text
        // shows up here even when the written line is right.
        EXPECT_EQ(ActivityRecord::fromJSONLine(c.line), c.record);
    }
}

// JSON has no form for NaN or infinity, so writing must throw. Writing null instead would lose
// data silently, because the reader takes a null end as absent. The first record has a bad date,
// the second a good date and a bad end, so both fields are covered.
TEST(ActivityRecordTest, ADateThatIsNoNumberCannotBeWritten) {
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(record(Date{nan}, Kind::paused, "x").jsonLine(), JSONEncodingError);
    EXPECT_THROW(record(kRecordDate, Kind::span, "", HolderKind::manual, Date{INFINITY}).jsonLine(), JSONEncodingError);
}

TEST(ActivityRecordTest, ReadsLinesLenientlyAndRefusesBadOnes) {
    struct Case {
        const char* name;
        const char* line;
        std::optional<ActivityRecord> expected;
    };
    const auto started = record(kRecordDate, Kind::started, "Codex", HolderKind::agent);
    const auto paused = record(kRecordDate, Kind::paused, "Paused: low battery");
    // An expected nullopt means the whole line is refused, not just the faulty field. Optional
    // keys may be missing or null, but a wrong type or an unknown name in them still refuses the
    // line: null as holder kind reads as absent, 3 or "daemon" does not. Numbers count by value,
    // so 1.7432946e12 equals 1743294600000.
    const Case cases[] = {
        {"keys in any order", R"({"kind":"started","holderKind":"agent","detail":"Codex","date":1743294600000})",
         started},
        {"unknown keys are ignored",
         R"({"date":1743294600000,"detail":"Codex","holderKind":"agent","kind":"started","pid":42,"x":{}})", started},
        {"null holder kind and end read as absent",
         R"({"date":1743294600000,"detail":"Paused: low battery","end":null,"holderKind":null,"kind":"paused"})",
         paused},
        {"a date in exponent form", R"({"date":1.7432946e12,"detail":"Paused: low battery","kind":"paused"})", paused},
        {"an unknown kind", R"({"date":1743294600000,"detail":"x","kind":"Started"})", std::nullopt},
        {"an unknown holder kind", R"({"date":1743294600000,"detail":"x","holderKind":"daemon","kind":"started"})",
         std::nullopt},
        {"a holder kind that is no string", R"({"date":1743294600000,"detail":"x","holderKind":3,"kind":"started"})",
         std::nullopt},
        {"no detail", R"({"date":1743294600000,"kind":"resumed"})", std::nullopt},
        {"a detail that is no string", R"({"date":1743294600000,"detail":5,"kind":"resumed"})", std::nullopt},
        {"no date", R"({"detail":"Resumed","kind":"resumed"})", std::nullopt},
        {"a date as text", R"({"date":"2025-03-30T00:30:00Z","detail":"Resumed","kind":"resumed"})", std::nullopt},
        {"an end that is no number", R"({"date":1743294600000,"detail":"","end":"later","kind":"span"})", std::nullopt},
        {"no kind", R"({"date":1743294600000,"detail":"Resumed"})", std::nullopt},
        {"not an object", R"([1743294600000,"Resumed","resumed"])", std::nullopt},
        {"cut off part-way", R"({"date":1743294600000,"detail":"Resu)", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are optionals, so a refused line matches only nullopt, and a refusal where a
        // record is expected fails without reading an empty optional.
        EXPECT_EQ(ActivityRecord::fromJSONLine(c.line), c.expected);
    }
}

TEST(ActivityRecordTest, EqualityAndHashCoverAllFiveFields) {
    const auto base = record(kRecordDate, Kind::span, "", HolderKind::agent, kRecordDate.adding(60));
    // Applies one change to a fresh copy of the base, so a variant differs from it in a single
    // field and a failed comparison points to that field.
    auto changed = [&](auto change) {
        ActivityRecord copy = base;
        change(copy);
        return copy;
    };
    // The holder kind appears twice, once with another value and once absent, since an optional
    // can differ in either way.
    const ActivityRecord variants[] = {
        changed([](ActivityRecord& r) { r.date = r.date.adding(1); }),
        changed([](ActivityRecord& r) { r.kind = Kind::started; }),
        changed([](ActivityRecord& r) { r.detail = "x"; }),
        changed([](ActivityRecord& r) { r.holderKind = HolderKind::manual; }),
        changed([](ActivityRecord& r) { r.holderKind.reset(); }),
        changed([](ActivityRecord& r) { r.end.reset(); }),
    };
    std::unordered_set<ActivityRecord> set{base};
    for (const auto& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    // The base and six variants make 7. A smaller set would mean that two variants compare equal
    // to each other, which the comparison with the base alone would not reveal.
    EXPECT_EQ(set.size(), std::size(variants) + 1);
    // The empty change yields a separate but equal record. Equal records must hash alike, or a
    // lookup in an unordered set could miss one that is there.
    EXPECT_EQ(std::hash<ActivityRecord>{}(base), std::hash<ActivityRecord>{}(changed([](ActivityRecord&) {})));
}
