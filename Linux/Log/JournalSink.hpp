#pragma once

#include "Foundation/Log.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp {

// Sends log records to the systemd journal: the message, its syslog priority, the subsystem as
// SYSLOG_IDENTIFIER (so `journalctl -t org.beamwisp.Beamwisp` shows the program's lines) and the
// category as CATEGORY.
class JournalSink final : public LogSink {
public:
    // Hands the fields ("MESSAGE=…", …) to the journal; sd_journal_sendv unless a test gives its own.
    using Send = std::function<void(const std::vector<std::string>& fields)>;

    explicit JournalSink(Send send = sendToJournal) : m_send(std::move(send)) {}
    void write(const LogRecord& record) override { m_send(fields(record)); }

    static std::vector<std::string> fields(const LogRecord& record);
    // syslog's priority of a level: debug 7, info 6, notice 5, error 3, fault 2.
    static int priority(LogLevel level);
    static void sendToJournal(const std::vector<std::string>& fields);

private:
    Send m_send;
};

// The journal when its socket is there, else standard error.
std::shared_ptr<LogSink> systemLogSink(const std::filesystem::path& journalSocket = "/run/systemd/journal/socket");

// Installs the system's sink with the threshold of BEAMWISP_LOG_LEVEL; each program calls it once
// at start. `environment` looks a variable up (std::getenv).
void installSystemLogging(const std::function<const char*(const char*)>& environment);

}  // namespace beamwisp
