/*
 * Writes the tool's output, a line at a time, to standard output or standard error. Problems and
 * notices have their control characters escaped on the way, while plain lines pass through
 * unchanged. The refused and unanswered helpers also return an exit code, so a command can print
 * and return in one statement.
 */
#include "Output.hpp"

#include "Foundation/Text.hpp"

#include <cstdio>
#include <string>

namespace beamwisp::cli {
namespace {

void write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

}  // namespace

void printLine(std::string_view text) { write(stdout, text); }

void printJSONLine(std::string_view json) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    // Gives 0 past the end, so looking one byte ahead from the last index is allowed. The cast
    // keeps bytes above 0x7F from comparing as negative numbers.
    const auto byteAt = [&json](std::size_t index) {
        return index < json.size() ? static_cast<unsigned char>(json[index]) : 0U;
    };
    std::string escaped;
    escaped.reserve(json.size());
    for (std::size_t index = 0; index < json.size(); ++index) {
        // A C1 control is 0xC2 and 0x80...0x9F in UTF-8.
        const bool c1 = byteAt(index) == 0xC2 && byteAt(index + 1) >= 0x80 && byteAt(index + 1) <= 0x9F;
        if (byteAt(index) != 0x7F && !c1) {
            escaped.push_back(json[index]);
            continue;
        }
        const unsigned control = c1 ? byteAt(++index) : 0x7FU;
        escaped += "\\u00";
        escaped.push_back(hexDigits[control >> 4]);
        escaped.push_back(hexDigits[control & 0xF]);
    }
    write(stdout, escaped);
}

void printProblem(std::string_view text) {
    std::fputs("beamwisp: ", stderr);
    write(stderr, Text::escapingControls(text));
}

void printNotice(std::string_view notice) { write(stderr, Text::escapingControls(notice)); }

int refused(const RemoteResponse& response) {
    printProblem(response.error.value_or("Beamwisp didn't carry out the command."));
    return exitRefused;
}

int unanswered(const ControlReply& reply) {
    printProblem(reply.unansweredText());
    return exitNoAnswer;
}

}  // namespace beamwisp::cli
