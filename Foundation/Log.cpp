/*
 * Filters, formats and delivers log messages through one process-wide sink and threshold. A logger
 * reads both under the mutex, drops a record below the threshold before any formatting, and
 * otherwise formats it and calls the sink after unlocking. Installing swaps the pair under the
 * same mutex, so no logger sees a new sink with an old threshold.
 */
#include "Foundation/Log.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

namespace beamwisp {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<LogSink> sink = std::make_shared<StandardErrorSink>();
    LogLevel threshold = LogLevel::notice;
};

Installed& installed() {
    // Built on first use, so loggers work even during the initialization of other static objects.
    static Installed state;
    return state;
}

// Indexed by LogLevel's value, so the order must match the enum; notice (2) is shown as "default".
constexpr std::array<const char*, 5> levelNames = {"debug", "info", "default", "error", "fault"};

std::string lowercase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

std::optional<LogLevel> logLevelNamed(std::string_view name) {
    const std::string lower = lowercase(name);
    if (lower == "notice") return LogLevel::notice;
    for (std::size_t index = 0; index < levelNames.size(); ++index) {
        if (lower == levelNames[index]) return static_cast<LogLevel>(index);
    }
    return std::nullopt;
}

LogLevel logThreshold(const char* variable) {
    return variable ? logLevelNamed(variable).value_or(LogLevel::notice) : LogLevel::notice;
}

void StandardErrorSink::write(const LogRecord& record) {
    const std::string line = record.subsystem + "[" + record.category + "] " +
                             levelNames[static_cast<std::size_t>(record.level)] + ": " + record.message + "\n";
    [[maybe_unused]] const auto written = ::write(m_fd, line.data(), line.size());
}

std::string formatLogMessage(std::string_view pattern, std::initializer_list<LogValue> values) {
    std::string message;
    auto next = values.begin();
    for (std::size_t at = 0; at < pattern.size();) {
        const auto hole = pattern.find("{}", at);
        if (hole == std::string_view::npos || next == values.end()) {
            message += pattern.substr(at);
            break;
        }
        message += pattern.substr(at, hole - at);
        message += (next++)->shown();
        // Searching resumes in the pattern, so a "{}" inside an inserted value is not filled: "{}
        // of {}" with only 3 gives "3 of {}".
        at = hole + 2;
    }
    return message;
}

void Logger::log(LogLevel level, std::string_view pattern, std::initializer_list<LogValue> values) const {
    std::shared_ptr<LogSink> sink;
    {
        Installed& state = installed();
        const std::lock_guard lock(state.mutex);
        if (level < state.threshold) return;
        // The shared copy keeps the sink alive if another thread replaces it before the write.
        sink = state.sink;
    }
    sink->write(LogRecord{level, m_subsystem, m_category, formatLogMessage(pattern, values)});
}

std::shared_ptr<LogSink> Logger::install(std::shared_ptr<LogSink> sink, LogLevel threshold) {
    Installed& state = installed();
    const std::lock_guard lock(state.mutex);
    state.threshold = threshold;
    std::swap(state.sink, sink);
    return sink;
}

}  // namespace beamwisp
