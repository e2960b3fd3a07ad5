// Reading a line of the helper's protocol, a command as the helper reads it or a reply as the
// program reads it, never fails other than by giving nothing; whatever reads is written as one
// line that reads back the same.
#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string>

namespace HelperProtocol = beamwisp::HelperProtocol;

namespace {

// The line as the other side reads it: without its newline, which must be its only one.
std::string_view withoutNewline(const std::string& line) {
    require(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1, "one line");
    require(line.size() - 1 <= HelperProtocol::maxLineBytes, "a written line is short enough to read");
    return std::string_view(line).substr(0, line.size() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzzText(data, size);
    if (const auto command = HelperProtocol::parseCommand(line)) {
        const std::string written = HelperProtocol::commandLine(*command);
        require(HelperProtocol::parseCommand(withoutNewline(written)) == command, "a command reads back");
    }
    if (const auto reply = HelperProtocol::parseReply(line)) {
        const std::string written = HelperProtocol::replyLine(*reply);
        require(HelperProtocol::parseReply(withoutNewline(written)) == reply, "a reply reads back");
    }
    return 0;
}
