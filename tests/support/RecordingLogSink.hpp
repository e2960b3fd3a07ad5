#pragma once

#include "Foundation/Log.hpp"

#include <memory>
#include <mutex>
#include <vector>

namespace beamwisp::test {

// Keeps every record written to it, for a test to read.
class RecordingLogSink final : public LogSink {
public:
    void write(const LogRecord& record) override {
        const std::lock_guard lock(m_mutex);
        m_records.push_back(record);
    }
    std::vector<LogRecord> records() const {
        const std::lock_guard lock(m_mutex);
        return m_records;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<LogRecord> m_records;
};

// Installs a recorder as the process's sink for one scope, then puts the previous sink back.
class ScopedLogRecorder {
public:
    explicit ScopedLogRecorder(LogLevel threshold = LogLevel::debug)
        : m_sink(std::make_shared<RecordingLogSink>()),
          m_previous(Logger::install(m_sink, threshold)) {}
    ~ScopedLogRecorder() { Logger::install(m_previous, LogLevel::notice); }
    ScopedLogRecorder(const ScopedLogRecorder&) = delete;
    ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;

    std::vector<LogRecord> records() const { return m_sink->records(); }

private:
    std::shared_ptr<RecordingLogSink> m_sink;
    std::shared_ptr<LogSink> m_previous;
};

}  // namespace beamwisp::test
