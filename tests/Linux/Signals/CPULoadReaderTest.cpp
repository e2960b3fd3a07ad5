/*
 * Writes a made-up stat file into a temporary folder, points CPULoadReader at that folder in place
 * of /proc and compares the ticks it reads. A line it can't accept, or a missing file, gives no
 * value at all.
 */
#include "Linux/Signals/CPULoadReader.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

struct CPUStatCase {
    const char* name;
    const char* firstLine;
    std::optional<CPUTicks> ticks;
};
// In the first case system is 30 + 6 + 7 = 43 and idle is 400 + 50 = 450. The largest counter is
// 2^64 - 1, which must survive parsing without overflow.
const CPUStatCase kStat[] = {
    // user nice system idle iowait irq softirq steal guest guest_nice
    {"irq and softirq count as system, iowait as idle; steal and guest not at all",
     "cpu  100 20 30 400 50 6 7 800 900 1000", CPUTicks{.user = 100, .system = 43, .idle = 450, .nice = 20}},
    {"an older kernel's seven counters", "cpu 1 2 3 4 5 6 7", CPUTicks{.user = 1, .system = 16, .idle = 9, .nice = 2}},
    {"counters near the top of the range", "cpu 18446744073709551615 0 0 0 0 0 0",
     CPUTicks{.user = 18446744073709551615u}},
    {"too few counters", "cpu 1 2 3 4 5 6", std::nullopt},
    {"a single CPU's line first", "cpu0 1 2 3 4 5 6 7", std::nullopt},
    {"a counter that is no number", "cpu 1 2 x 4 5 6 7", std::nullopt},
    {"a negative counter", "cpu 1 2 -3 4 5 6 7", std::nullopt},
};

TEST(CPULoadReaderTest, ReadsTheSumOfAllCPUsFromTheFirstLine) {
    for (const auto& c : kStat) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder proc;
        // A valid cpu0 line follows in each case, so a reader that skipped a bad first line and
        // went on would return ticks where none are expected.
        std::ofstream(proc.path() / "stat") << c.firstLine << "\ncpu0 1 1 1 1 1 1 1\nintr 5\n";
        EXPECT_EQ(CPULoadReader(proc.path()).read(), c.ticks);
    }
}

TEST(CPULoadReaderTest, AMissingFileReadsAsNothing) {
    test::TemporaryFolder proc;
    EXPECT_EQ(CPULoadReader(proc.path()).read(), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
