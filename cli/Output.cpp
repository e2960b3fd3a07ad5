#include "Output.hpp"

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

int refused(const RemoteResponse& response) {
    printProblem(response.error.value_or("Beamwisp didn't carry out the command."));
    return exitRefused;
}

int unanswered(const ControlReply& reply) {
    printProblem(reply.unansweredText());
    return exitNoAnswer;
}

}  // namespace beamwisp::cli
