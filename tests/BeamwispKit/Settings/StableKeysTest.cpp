/*
 * Checks the keys that identify activity records in a list. A record's date, kind, holder kind and
 * detail are joined into one text, and equal texts in a list are then told apart by a number
 * counted from the end. Numbering from the end is what lets records be added at the front without
 * renaming those behind them. The cases test the numbering alone, the joining alone, and then both
 * together.
 */
#include "BeamwispKit/Settings/StableKeys.hpp"

#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;

namespace {

using Keys = std::vector<std::string>;

// Takes the holder kind before the detail, in the order of the key's parts, while ActivityRecord
// is filled with the detail first. Swapping them to match would break the calls below.
ActivityRecord storedRecord(double date, ActivityRecord::Kind kind, std::optional<HolderKind> holderKind,
                            std::string detail, std::optional<Date> end = std::nullopt) {
    return ActivityRecord{Date{date}, kind, std::move(detail), holderKind, end};
}

}  // namespace

TEST(StableKeysTest, RepeatsAreNumberedFromTheEnd) {
    // The last of equal keys stays bare and earlier ones get #2, #3 and so on, so "a", "b", "a",
    // "a" becomes a#3, b, a#2, a. A key that occurs once is left as it is.
    const std::pair<Keys, Keys> cases[] = {
        {{"a", "b", "a", "a"}, {"a#3", "b", "a#2", "a"}},
        {{"k", "k", "k"}, {"k#3", "k#2", "k"}},
        {{"x", "y"}, {"x", "y"}},
        {{}, {}},
    };
    for (const auto& [keys, unique] : cases) {
        EXPECT_EQ(StableKeys::unique(keys), unique);
    }
}

// Adding records at the front must not change the keys of the ones already shown.
TEST(StableKeysTest, LastOccurrencesKeepTheirKeysWhenTheListGrowsAtTheFront) {
    const Keys before = StableKeys::unique(Keys{"a", "b", "a"});
    const Keys after = StableKeys::unique(Keys{"a", "c", "a", "b", "a"});
    // The whole result is a#3, c, a#2, b, a: the new front "a" takes the next free number and the
    // last three keep their keys.
    EXPECT_EQ(Keys(after.end() - 3, after.end()), Keys({"a#2", "b", "a"}));
    EXPECT_EQ(before, Keys({"a#2", "b", "a"}));
}

TEST(StableKeysTest, RecordKeyJoinsDateKindHolderKindAndDetail) {
    using Kind = ActivityRecord::Kind;
    // A missing holder kind leaves its part empty but keeps both bars. The detail isn't escaped,
    // so "a|b" adds a bar, and it comes last. Dates use the shortest digits that read back as the
    // same double, with .0 on whole numbers; 1e15 is written out, while 1e16 and 2.5e-5 take an
    // exponent of at least two digits.
    const std::pair<ActivityRecord, const char*> cases[] = {
        {storedRecord(86400, Kind::started, HolderKind::manual, "Manual"), "86400.0|started|manual|Manual"},
        {storedRecord(86400, Kind::started, std::nullopt, "Resumed"), "86400.0|started||Resumed"},
        {storedRecord(0.5, Kind::span, HolderKind::agent, "Codex"), "0.5|span|agent|Codex"},
        {storedRecord(740000000.123, Kind::ended, HolderKind::rule, "a|b"), "740000000.123|ended|rule|a|b"},
        {storedRecord(-3600, Kind::paused, std::nullopt, ""), "-3600.0|paused||"},
        {storedRecord(0, Kind::resumed, HolderKind::lease, "x"), "0.0|resumed|lease|x"},
        {storedRecord(0.1 + 0.2, Kind::started, std::nullopt, ""), "0.30000000000000004|started||"},
        {storedRecord(1e15, Kind::started, std::nullopt, ""), "1000000000000000.0|started||"},
        {storedRecord(1e16, Kind::started, std::nullopt, ""), "1e+16|started||"},
        {storedRecord(2.5e-5, Kind::started, std::nullopt, ""), "2.5e-05|started||"},
        {storedRecord(0.0001, Kind::started, std::nullopt, ""), "0.0001|started||"},
    };
    for (const auto& [activity, key] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(StableKeys::stableKey(activity), key);
    }
}

TEST(StableKeysTest, TheEndOfASpanIsNotPartOfTheKey) {
    using Kind = ActivityRecord::Kind;
    // Both give 60.0|span|app|Xcode, so a span keeps its key when its end is filled in or moved.
    EXPECT_EQ(StableKeys::stableKey(storedRecord(60, Kind::span, HolderKind::app, "Xcode", Date{120})),
              StableKeys::stableKey(storedRecord(60, Kind::span, HolderKind::app, "Xcode", std::nullopt)));
}

TEST(StableKeysTest, StableIDsOfLookalikeRecords) {
    using Kind = ActivityRecord::Kind;
    // Equal keys are counted across the whole list, not just among neighbours: the ended record
    // stands between two equal ones and stays bare, yet the first two still get #3 and #2.
    const std::vector<ActivityRecord> records = {
        storedRecord(60, Kind::started, HolderKind::manual, "Manual"),
        storedRecord(60, Kind::started, HolderKind::manual, "Manual"),
        storedRecord(60, Kind::ended, HolderKind::manual, "Manual"),
        storedRecord(60, Kind::started, HolderKind::manual, "Manual"),
    };
    EXPECT_EQ(StableKeys::stableIDs(records), (Keys{"60.0|started|manual|Manual#3", "60.0|started|manual|Manual#2",
                                                    "60.0|ended|manual|Manual", "60.0|started|manual|Manual"}));
}
