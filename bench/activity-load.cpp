// Loading a year of activity month files against two floors, alternately in one process, so a
// busy machine slows all alike: only reading their bytes, and reading them and parsing every line
// with a minimal JSON reader (each object's keys and values walked, nothing built). Prints the
// median of each and the load's ratio to each floor.
//
// The folder holds twelve month files with 5400 events and a month of 900-second spans (2880),
// all within the last 30 days: the cap drops 400 events on every load, too few to compact, so
// every load does the same work. Usage: activity-load <runs>
#include "BeamwispKit/Activity/ActivityStore.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;
    ~LogFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

template <typename Action>
double millisecondsOf(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The end of the JSON string that starts after the quote at `at`.
std::size_t stringEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    return at;
}

// The least a decoder does with one line: walks the object's keys and values (strings with their
// escapes, numbers and words) and counts the values, building nothing. Lines of flat objects, as
// the month files hold.
std::size_t minimalDecode(std::string_view line) {
    std::size_t values = 0;
    std::size_t at = line.find('{');
    if (at == std::string_view::npos) return 0;
    ++at;
    while (at < line.size()) {
        const char c = line[at];
        if (c == '"') {
            at = stringEnd(line, at + 1) + 1;
            ++values;
        } else if (c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
            while (at < line.size() && line[at] != ',' && line[at] != '}') ++at;
            ++values;
        } else if (c == '}') {
            break;
        } else {
            ++at;
        }
    }
    return values;
}

std::size_t minimalDecodeLines(std::string_view text) {
    std::size_t values = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        values += minimalDecode(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return values;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (runs < 1) return 64;
    const LogFolder folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) files.push_back(entry.path());
    const ActivityStore store(folder.path(), Calendar(TimeZone::utc()));

    std::vector<double> readTimes, parseTimes, loadTimes;
    std::size_t bytes = 0, values = 0, records = 0;
    for (int i = 0; i < runs; ++i) {
        readTimes.push_back(millisecondsOf([&] {
            bytes = 0;
            for (const auto& file : files) bytes += ActivityStore::readMonthFile(file).value_or("").size();
        }));
        parseTimes.push_back(millisecondsOf([&] {
            values = 0;
            for (const auto& file : files)
                values += minimalDecodeLines(ActivityStore::readMonthFile(file).value_or(""));
        }));
        loadTimes.push_back(millisecondsOf([&] { records = store.load(now).size(); }));
    }
    if (records != ActivityStore::maxEvents + spanCount) {
        std::fprintf(stderr, "a load returned %zu records\n", records);
        return 1;
    }
    const double read = median(readTimes), parse = median(parseTimes), load = median(loadTimes);
    std::printf("%d month files, %zu bytes, %zu values parsed, %zu records loaded, %d runs each\n", monthCount, bytes,
                values, records, runs);
    std::printf("%-40s median %.3f ms\n", "read the bytes", read);
    std::printf("%-40s median %.3f ms\n", "read and parse with a minimal reader", parse);
    std::printf("%-40s median %.3f ms\n", "load (decode, retention, cap, sort)", load);
    std::printf("ratio to reading %.2f, to the minimal reader %.2f\n", load / read, load / parse);
    return 0;
}
