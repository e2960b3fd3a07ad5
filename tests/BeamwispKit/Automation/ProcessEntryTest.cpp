/*
 * Process table entries are built by a small helper and run through the filter, and the pids that
 * come back show both which entries matched and in what order. A query is matched against the
 * name, the exact pid and the command line; the matches are then ordered by CPU load, name and
 * pid, with names sorted by a locale. The other tests cover the command line text, the CPU share
 * worked out from two readings, and equality with its hash.
 */
#include "BeamwispKit/Automation/ProcessEntry.hpp"

#include "support/FieldChanges.hpp"
#include "support/ScopedUserContext.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

ProcessEntry entry(std::int32_t pid, std::string name, std::optional<double> cpu = std::nullopt, std::string path = "",
                   std::vector<std::string> arguments = {}) {
    // The order differs from the parameter list: the path and the arguments come before the share,
    // which is last here but third in the call.
    return {pid, std::move(name), std::move(path), std::move(arguments), cpu};
}

// Keeps the order of the entries, so comparing the result with a list checks the sorting as well
// as the matching.
std::vector<std::int32_t> pids(const std::vector<ProcessEntry>& entries) {
    std::vector<std::int32_t> result;
    for (const auto& e : entries) result.push_back(e.pid);
    return result;
}

struct FilterCase {
    const char* name;
    std::vector<ProcessEntry> entries;
    const char* query;
    std::vector<std::int32_t> pids;
};

}  // namespace

TEST(ProcessEntryTest, CommandLineJoinsThePathOrNameWithTheArguments) {
    // The path takes the place of the name when there is one; the two entries below have an empty
    // path and fall back to the name.
    EXPECT_EQ(entry(1, "rsync", std::nullopt, "/usr/bin/rsync", {"-a", "src"}).commandLine(), "/usr/bin/rsync -a src");
    EXPECT_EQ(entry(2, "node").commandLine(), "node");
    // An empty argument still brings its separating space, which is why the text ends in a blank.
    EXPECT_EQ(entry(3, "sh", std::nullopt, "", {"-c", ""}).commandLine(), "sh -c ");
}

TEST(ProcessEntryTest, FilterMatchesNamePidOrCommandLine) {
    const Locale english("en_US");
    const std::vector<ProcessEntry> table = {
        entry(42, "Rsync", std::nullopt, "/opt/sync"),
        entry(420, "python3", std::nullopt, "/usr/bin/python3", {"/usr/bin/rs_tool"}),
        entry(7, "bash"),
        entry(8, "caf\u00e9d"),
    };
    const FilterCase cases[] = {
        {"a blank query keeps everything", table, "   ", {7, 8, 420, 42}},
        {"an empty list", {}, "x", {}},
        {"trimmed and lower-cased", table, " RS ", {420, 42}},
        {"the pid exactly", table, "42", {42}},
        {"the pid is no prefix match", table, "4", {}},
        {"a pid that is also in a name", {entry(42, "x"), entry(420, "x42")}, "42", {42, 420}},
        // Line breaks are not trimmed from the query.
        {"a line break stays", table, "bash\n", {}},
        {"names compare canonically", table, "cafe\u0301", {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pids(ProcessEntry::filter(c.entries, c.query, english)), c.pids);
    }
}

TEST(ProcessEntryTest, FilterOrdersByLoadThenNameThenPid) {
    const Locale english("en_US");
    // Loads count as equal when they differ by less than 0.5: 10.6 and 10.2 are 0.4 apart, so a
    // goes before b, while 10.0 and 10.5 are exactly 0.5 apart and the higher one leads. For node
    // at 1.0 and Node at 1.2 both load and name tie, which leaves pid 3 before 9.
    const FilterCase cases[] = {
        {"shares under half a point apart go by name", {entry(1, "b", 10.6), entry(2, "a", 10.2)}, "", {2, 1}},
        {"half a point apart, the busier first", {entry(1, "a", 10.0), entry(2, "b", 10.5)}, "", {2, 1}},
        {"no share counts as 0", {entry(1, "a"), entry(2, "b", 0.7)}, "", {2, 1}},
        {"names ignore case", {entry(1, "Zed"), entry(2, "alpha"), entry(3, "Beta")}, "", {2, 3, 1}},
        {"equal names go by pid", {entry(9, "node", 1.0), entry(3, "Node", 1.2)}, "", {3, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pids(ProcessEntry::filter(c.entries, c.query, english)), c.pids);
    }
}

TEST(ProcessEntryTest, TheNameOrderIsTheLocales) {
    const std::vector<ProcessEntry> entries = {entry(1, "zeta"), entry(2, "\u00e4lpha"), entry(3, "beta")};
    // Swedish sorts ä after z; English with a.
    EXPECT_EQ(pids(ProcessEntry::filter(entries, "", Locale("sv_SE"))), (std::vector<std::int32_t>{3, 1, 2}));
    // The filter call below names no locale and so takes the user's, which this object sets for as
    // long as it lives.
    const test::ScopedUserContext context(Date{}, TimeZone::utc(), Locale("en_US"));
    EXPECT_EQ(pids(ProcessEntry::filter(entries, "")), (std::vector<std::int32_t>{2, 3, 1}));
}

TEST(ProcessEntryTest, AnInconsistentOrderStillSortsEveryEntryOnce) {
    // Shares 10.0, 10.4 and 10.8 with names c, b, a go round in a circle: each pair is decided
    // differently. Whatever order comes out, it must hold each entry exactly once.
    std::vector<ProcessEntry> entries;
    for (int i = 0; i < 300; ++i) {
        entries.push_back(entry(i, std::string(1, static_cast<char>('a' + i % 3)), 10.0 + 0.4 * (2 - i % 3)));
    }
    std::vector<std::int32_t> sorted = pids(ProcessEntry::filter(entries, "", Locale("en_US")));
    // Sorting the pids discards the order the filter chose, so a lost or doubled entry shows up as
    // a difference from the run 0 to 299.
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> all(300);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
}

namespace {

struct ShareCase {
    const char* name;
    std::uint64_t previous;
    std::uint64_t current;
    double elapsed;
    double percent;
};

}  // namespace

TEST(ProcessEntryTest, CPUShareBetweenTwoReadings) {
    // The readings are CPU time in nanoseconds and the elapsed time is in seconds. From
    // 1'000'000'000 to 3'000'000'000 is 2 s of CPU time in 1 s, which is 200 percent; 0.5 s in 2 s
    // is 25. The readings are unsigned, so a falling one must be caught before subtracting, or the
    // difference would wrap to a huge number.
    const ShareCase cases[] = {
        {"two busy cores", 1'000'000'000, 3'000'000'000, 1, 200},
        {"a quarter of a core", 0, 500'000'000, 2, 25},
        {"no time passed", 1'000'000'000, 3'000'000'000, 0, 0},
        {"time ran backwards", 1'000'000'000, 3'000'000'000, -1, 0},
        {"the CPU time went backwards", 3'000'000'000, 1'000'000'000, 1, 0},
        {"no change", 5, 5, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ProcessEntry::cpuPercentBetween(c.previous, c.current, c.elapsed), c.percent);
    }
}

TEST(ProcessEntryTest, EqualityAndHashCoverEveryField) {
    const ProcessEntry base = entry(5, "caf\u00e9", 1.5, "/bin/caf\u00e9", {"-x"});
    test::expectEveryFieldCounts<ProcessEntry>(base,
                                               {
                                                   [](ProcessEntry& e) { e.pid = 6; },
                                                   [](ProcessEntry& e) { e.name = "cafe"; },
                                                   [](ProcessEntry& e) { e.path = ""; },
                                                   [](ProcessEntry& e) {
                                                       // One more empty argument must make the entries
                                                       // differ, even though it adds no visible text.
                                                       e.arguments = {"-x", ""};
                                                   },
                                                   [](ProcessEntry& e) { e.cpuPercent = std::nullopt; },
                                                   [](ProcessEntry& e) { e.cpuPercent = 1.6; },
                                               },
                                               true);
    ProcessEntry decomposed = base;
    // Only the spelling of the accent changes here, so the entry must stay equal to the base and
    // keep its hash.
    decomposed.name = "cafe\u0301";
    EXPECT_EQ(decomposed, base);
    EXPECT_EQ(std::hash<ProcessEntry>{}(decomposed), std::hash<ProcessEntry>{}(base));
    EXPECT_EQ(base.id(), 5);
}
