// Whatever people type, the parser answers a whole number of minutes within its bounds or
// nothing; it reads text the same way whatever the case, padding or decimal comma; and the
// minutes it finds read back the same from each way of writing them.
#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "Foundation/Text.hpp"
#include "FuzzCheck.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace DurationParser = beamwisp::DurationParser;
namespace Text = beamwisp::Text;

namespace {

// Every way of writing a whole number of minutes that the parser documents.
void requireReadsBackInEveryForm(long long minutes) {
    const std::string hours = std::to_string(minutes / 60);
    const std::string rest = std::to_string(minutes % 60);
    const std::string forms[] = {
        std::to_string(minutes),
        std::to_string(minutes) + ".0",
        std::to_string(minutes) + " min",
        std::to_string(minutes) + "m",
        hours + ":" + (minutes % 60 < 10 ? "0" : "") + rest,
        hours + "h " + rest + "m",
        hours + "h" + rest,
        hours + " HOURS " + rest + " Minutes",
    };
    for (const std::string& form : forms) require(DurationParser::minutes(form) == minutes, "written form reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzText(data, size);
    const auto minutes = DurationParser::minutes(text);
    if (minutes) {
        require(*minutes >= 1 && *minutes <= DurationParser::maxMinutes, "minutes within 1...maxMinutes");
        requireReadsBackInEveryForm(*minutes);
    }

    // Reading starts by lower-casing, turning commas into points and trimming: text that differs
    // only there reads the same.
    require(DurationParser::minutes(" \t" + std::string(text) + "\n ") == minutes, "padding is trimmed");
    require(DurationParser::minutes(Text::lowercased(text)) == minutes, "case does not matter");
    std::string points(text);
    std::replace(points.begin(), points.end(), ',', '.');
    require(DurationParser::minutes(points) == minutes, "a comma reads as a point");
    return 0;
}
