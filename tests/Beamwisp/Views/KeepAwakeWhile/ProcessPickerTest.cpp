/*
 * Tests the picker's rules as plain functions, with no process table or centre behind them. A
 * typed query becomes a process id, a selection, typed id and filtered list are resolved to one
 * process, and CPU use and unlisted processes are put into words. Most tests run a table of cases,
 * and all but the last depend on nothing but their arguments.
 */
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPicker.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

namespace beamwisp {
namespace {

// Fills in the two fields these tests need; the rest keep their defaults.
ProcessEntry entry(std::int32_t pid, std::string name) {
    ProcessEntry e;
    e.pid = pid;
    e.name = std::move(name);
    return e;
}

TEST(ProcessPickerTest, TypedPIDNamesOnlyALiveUnlistedProcess) {
    const std::vector<ProcessEntry> listed{entry(10, "make"), entry(11, "cc1plus")};
    // Processes 10, 11 (listed), 500 and 2147483647 (another user's) are alive.
    const std::set<std::int32_t> alive{10, 11, 500, 2147483647};
    const auto exists = [&](std::int32_t pid) { return alive.count(pid) > 0; };
    struct Case {
        const char* name;
        std::string query;
        std::optional<std::int32_t> pid;
    };
    // One leading plus and surrounding blanks are dropped, but line breaks are not. 2147483647 is
    // the largest 32-bit id, so 2147483648 must give nothing and not wrap round to a negative
    // number.
    const Case cases[] = {
        {"plain", "500", 500},
        {"leading plus", "+500", 500},
        {"spaces and tabs around", " \t500\t ", 500},
        {"no-break and ideographic spaces", "\u00A0500\u3000", 500},
        {"largest 32-bit id", "2147483647", 2147483647},
        {"line break is not trimmed", "500\n", std::nullopt},
        {"carriage return is not trimmed", "\r500", std::nullopt},
        {"listed process goes through the list", "10", std::nullopt},
        {"no such process", "501", std::nullopt},
        {"zero", "0", std::nullopt},
        {"negative", "-500", std::nullopt},
        {"overflow", "2147483648", std::nullopt},
        {"far overflow", "99999999999999999999", std::nullopt},
        {"letters after", "500x", std::nullopt},
        {"inner space", "5 00", std::nullopt},
        {"two signs", "+-500", std::nullopt},
        {"empty", "", std::nullopt},
        {"a name", "make", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessPicker::typedPID(c.query, listed, exists), c.pid);
    }
}

TEST(ProcessPickerTest, ResolvedPIDPrefersSelectionThenTypedThenTheOnlyMatch) {
    const std::vector<ProcessEntry> one{entry(10, "make")};
    const std::vector<ProcessEntry> two{entry(10, "make"), entry(11, "cc1plus")};
    struct Case {
        const char* name;
        std::optional<std::int32_t> selection;
        std::optional<std::int32_t> typed;
        std::vector<ProcessEntry> filtered;
        std::optional<std::int32_t> pid;
    };
    // A selection is taken as it is, even when its process has left the list, as 42 shows. Two
    // matches resolve to nothing, so no process is picked by guesswork.
    const Case cases[] = {
        {"selection wins over typed and single match", 11, 500, one, 11},
        {"selection of a process gone from the list", 42, std::nullopt, {}, 42},
        {"typed wins over single match", std::nullopt, 500, one, 500},
        {"single match", std::nullopt, std::nullopt, one, 10},
        {"several matches", std::nullopt, std::nullopt, two, std::nullopt},
        {"nothing", std::nullopt, std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessPicker::resolvedPID(c.selection, c.typed, c.filtered), c.pid);
    }
}

TEST(ProcessPickerTest, TheCPUColumnRoundsAsPrintfTheLabelHalvesAwayFromZero) {
    struct Case {
        double percent;
        const char* column;
        const char* label;
    };
    // Exact halves tell the two roundings apart. The column goes to the even neighbour, so 2.5
    // gives 2 and 0.5 gives 0, while the label gives 3 and 1. At 3.5 and 187.5 the even neighbour
    // is also the upper one, and both agree.
    const Case cases[] = {
        {0, "0%", "CPU 0 percent"},    {2.5, "2%", "CPU 3 percent"},      {3.5, "4%", "CPU 4 percent"},
        {0.49, "0%", "CPU 0 percent"}, {99.6, "100%", "CPU 100 percent"}, {187.5, "188%", "CPU 188 percent"},
        {0.5, "0%", "CPU 1 percent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(ProcessPicker::cpuText(c.percent), c.column);
        EXPECT_EQ(ProcessPicker::cpuAccessibilityLabel(c.percent), c.label);
    }
}

TEST(ProcessPickerTest, AnUnlistedProcessIsNamedByItsPathThenItsShortName) {
    // The path's last part wins over the short name. A short name is used whole, so the slash in
    // kworker/0:1 does not cut it.
    EXPECT_EQ(ProcessPicker::unlistedName("/usr/lib/postgresql/bin/postgres", "postgres: main", "PID 9"), "postgres");
    EXPECT_EQ(ProcessPicker::unlistedName(std::nullopt, "kworker/0:1", "PID 9"), "kworker/0:1");
    EXPECT_EQ(ProcessPicker::unlistedName(std::nullopt, std::nullopt, "PID 9"), "PID 9");
    // Empty strings count as absent and fall through to the fallback.
    EXPECT_EQ(ProcessPicker::unlistedName(std::string(), std::string(), "Process"), "Process");
}

TEST(ProcessPickerTest, ThisProcessExistsAndAnIdBeyondThePidLimitDoesNot) {
    EXPECT_TRUE(ProcessPicker::processExists(::getpid()));
    // In POSIX calls such as kill(), 0 and -1 address groups of processes, so neither may pass for
    // the id of one.
    EXPECT_FALSE(ProcessPicker::processExists(0));
    EXPECT_FALSE(ProcessPicker::processExists(-1));
    EXPECT_FALSE(ProcessPicker::processExists(2147483647));  // above any pid_max the kernel allows
}

}  // namespace
}  // namespace beamwisp
