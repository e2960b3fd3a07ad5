// Loading the activity log against reading the same bytes from disk, side by side in one run.
//
// The folder holds twelve month files with 5400 events and a month of 900-second spans (2880),
// all within the last 30 days: the cap drops 400 events on every load, too few to compact, so
// every iteration does the same work. The figure printed last is load time over read time.

#include "BeamwispKit/Activity/ActivityStore.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace beamwisp;
namespace fs = std::filesystem;

constexpr int monthCount = 12;
constexpr int eventCount = 5400;
constexpr int spanCount = 2880;
const Date now = Date::fromUnix(1742472000);  // 2025-03-20 12:00 UTC

class LogFolder {
public:
    LogFolder() {
        std::string pattern = (fs::temp_directory_path() / "beamwisp-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
        std::vector<std::string> files(monthCount);
        const Date start = now.adding(-29 * 86400.0);
        for (int i = 0; i < spanCount; ++i) {
            const Date from = start.adding(i * 900.0);
            files[i % monthCount] +=
                ActivityRecord{from, ActivityRecord::Kind::span, "", HolderKind::agent, from.adding(900)}.jsonLine() +
                "\n";
        }
        for (int i = 0; i < eventCount; ++i) {
            const auto kind = i % 2 == 0 ? ActivityRecord::Kind::started : ActivityRecord::Kind::ended;
            files[i % monthCount] += ActivityRecord{start.adding(i * 460.0), kind, "Claude Code in ~/src/api-server",
                                                    HolderKind::agent, std::nullopt}
                                         .jsonLine() +
                                     "\n";
        }
        for (int month = 0; month < monthCount; ++month) {
            char name[32];
            std::snprintf(name, sizeof name, "activity-2025-%02d.jsonl", month + 1);
            std::ofstream(m_path / name, std::ios::binary) << files[month];
        }
    }
    ~LogFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const LogFolder& folder() {
    static const LogFolder instance;
    return instance;
}

void readBytes(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder().path())) files.push_back(entry.path());
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& file : files) total += ActivityStore::readMonthFile(file)->size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(readBytes)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state) {
    const ActivityStore store(folder().path(), Calendar(TimeZone::utc()));
    for (auto _ : state) {
        const auto records = store.load(now);
        if (records.size() != 5000 + spanCount) state.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(load)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's real time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.times.contains("readBytes") && reporter.times.contains("load")) {
        std::printf("load / readBytes: %.1f\n", reporter.times["load"] / reporter.times["readBytes"]);
    }
    benchmark::Shutdown();
}
