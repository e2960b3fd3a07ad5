#pragma once

#include "Foundation/AppIdentity.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// The levels of the system log, least to most severe; `notice` is the default level.
enum class LogLevel { debug, info, notice, error, fault };

// "debug", "info", "default" or "notice", "error", "fault", in any case; nothing for other text.
std::optional<LogLevel> logLevelNamed(std::string_view name);
// The least severe level written, from the value of BEAMWISP_LOG_LEVEL: the level it names, else
// `notice` (so debug and info messages are dropped unless asked for).
LogLevel logThreshold(const char* variable);

struct LogRecord {
    LogLevel level = LogLevel::notice;
    std::string subsystem;
    std::string category;
    std::string message;
    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

// Where log records go: the journal, standard error, or a test's recorder. Called from any
// thread: a sink keeps each record whole.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

// Writes "<subsystem>[<category>] <level>: <message>" lines, each with one write(2), to `fd`.
class StandardErrorSink final : public LogSink {
public:
    explicit StandardErrorSink(int fd = 2) : m_fd(fd) {}
    void write(const LogRecord& record) override;

private:
    int m_fd;
};

// A value put into a message. Text is private unless made public: user data never reaches the log
// by accident. Numbers are public.
class LogValue {
public:
    LogValue(long long number) : m_text(std::to_string(number)), m_private(false) {}
    LogValue(int number) : LogValue(static_cast<long long>(number)) {}
    static LogValue publicText(std::string_view text) { return LogValue(std::string(text), false); }
    static LogValue privateText(std::string_view text) { return LogValue(std::string(text), true); }

    // What the log shows: the text, or "<private>".
    std::string shown() const { return m_private ? "<private>" : m_text; }

private:
    LogValue(std::string text, bool isPrivate) : m_text(std::move(text)), m_private(isPrivate) {}
    std::string m_text;
    bool m_private;
};

// The message with each "{}" replaced by the next value, in order; a "{}" without a value stays.
std::string formatLogMessage(std::string_view pattern, std::initializer_list<LogValue> values);

// One area's logger: the program's subsystem and a category ("assertions", "activity", …).
// Everything goes to the installed sink, at or above the installed threshold.
class Logger {
public:
    // Under the application's identifier.
    explicit Logger(std::string category) : Logger(std::string(appIdentifier()), std::move(category)) {}
    Logger(std::string subsystem, std::string category)
        : m_subsystem(std::move(subsystem)),
          m_category(std::move(category)) {}

    void log(LogLevel level, std::string_view pattern, std::initializer_list<LogValue> values = {}) const;
    void debug(std::string_view pattern, std::initializer_list<LogValue> values = {}) const {
        log(LogLevel::debug, pattern, values);
    }
    void info(std::string_view pattern, std::initializer_list<LogValue> values = {}) const {
        log(LogLevel::info, pattern, values);
    }
    void notice(std::string_view pattern, std::initializer_list<LogValue> values = {}) const {
        log(LogLevel::notice, pattern, values);
    }
    void error(std::string_view pattern, std::initializer_list<LogValue> values = {}) const {
        log(LogLevel::error, pattern, values);
    }
    void fault(std::string_view pattern, std::initializer_list<LogValue> values = {}) const {
        log(LogLevel::fault, pattern, values);
    }

    // Installs the process's sink and threshold (standard error and `notice` until then);
    // returns the sink it replaces. A program calls it once at start; tests install a recorder.
    static std::shared_ptr<LogSink> install(std::shared_ptr<LogSink> sink, LogLevel threshold);

private:
    std::string m_subsystem;
    std::string m_category;
};

}  // namespace beamwisp
