#include "Output.hpp"

#include <algorithm>
#include <cstdio>

namespace beamwisp::cli {
namespace {

void write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

}  // namespace

void printLine(std::string_view text) { write(stdout, text); }

void printProblem(std::string_view text) {
    std::fputs("beamwisp: ", stderr);
    write(stderr, text);
}

void printNotice(std::string_view notice) { write(stderr, notice); }

std::string statusText(const StatusReport& report, const UserContext& context) {
    // Only the times in the text read the calendar and the locale, and making the user's reads the
    // time-zone and locale data; a report without any is written with plain ones, touching no ICU.
    const bool hasTimes = report.endDate || std::any_of(report.holders.begin(), report.holders.end(),
                                                        [](const StatusReport::Item& item) { return item.expiry; });
    if (!hasTimes) return report.text(context.now(), Calendar(TimeZone::utc()), Locale::posix());
    return report.text(context.now(), context.calendar(), context.locale());
}

int refused(const RemoteResponse& response) {
    printProblem(response.error.value_or("Beamwisp didn't carry out the command."));
    return exitRefused;
}

int unanswered(const ControlReply& reply) {
    printProblem(reply.unansweredText());
    return exitNoAnswer;
}

}  // namespace beamwisp::cli
