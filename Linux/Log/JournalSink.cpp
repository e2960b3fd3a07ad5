/*
 * Turns log records into journal fields and sends them, and picks at start between the journal and
 * standard error.
 */
#include "Linux/Log/JournalSink.hpp"

#include <sys/uio.h>
#include <systemd/sd-journal.h>

#include <array>

namespace beamwisp {

std::vector<std::string> JournalSink::fields(const LogRecord& record) {
    return {"MESSAGE=" + record.message, "PRIORITY=" + std::to_string(priority(record.level)),
            "SYSLOG_IDENTIFIER=" + record.subsystem, "CATEGORY=" + record.category};
}

int JournalSink::priority(LogLevel level) {
    // The level's numeric value is the index, so the order here must follow LogLevel, whose values
    // must stay within 0 to 4.
    constexpr std::array<int, 5> priorities = {7, 6, 5, 3, 2};
    return priorities[static_cast<std::size_t>(level)];
}

void JournalSink::sendToJournal(const std::vector<std::string>& fields) {
    std::vector<iovec> parts;
    // The parts only point into fields, which must outlive the send; the explicit sizes let a
    // message contain line breaks.
    for (const auto& field : fields) parts.push_back(iovec{const_cast<char*>(field.data()), field.size()});
    sd_journal_sendv(parts.data(), static_cast<int>(parts.size()));
}

std::shared_ptr<LogSink> systemLogSink(const std::filesystem::path& journalSocket) {
    std::error_code error;
    // With the error code passed, a missing path yields false instead of an exception.
    if (std::filesystem::is_socket(journalSocket, error)) return std::make_shared<JournalSink>();
    return std::make_shared<StandardErrorSink>();
}

void installSystemLogging(const std::function<const char*(const char*)>& environment) {
    Logger::install(systemLogSink(), logThreshold(environment("BEAMWISP_LOG_LEVEL")));
}

}  // namespace beamwisp
