// Parsing any command line (arguments separated by NUL bytes) gives a command or an error,
// never an exception.
#include "BeamwispKit/Remote/CLIParser.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const beamwisp::Calendar calendar(*beamwisp::TimeZone::named("Europe/Berlin"));
    const std::string_view text = fuzzText(data, size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    (void)beamwisp::CLIParser::parse(arguments, beamwisp::Date{7.6e8}, calendar);
    return 0;
}
