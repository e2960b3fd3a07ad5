// Reading an activity line never fails other than by giving nothing. A line that reads is
// written again as one line that reads back as the same event or span.
#include "BeamwispKit/Activity/ActivityRecord.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string>

using beamwisp::ActivityRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record = ActivityRecord::fromJSONLine(fuzzText(data, size));
    if (!record) return 0;
    (void)record->line();
    (void)record->symbol();
    std::string line;
    try {
        line = record->jsonLine();
    } catch (const beamwisp::JSONEncodingError&) {
        return 0;  // a date beyond what milliseconds can hold
    }
    require(line.find('\n') == std::string::npos, "one line");
    const auto again = ActivityRecord::fromJSONLine(line);
    require(again.has_value(), "a written line reads back");
    require(again->kind == record->kind && again->detail == record->detail && again->holderKind == record->holderKind &&
                again->end.has_value() == record->end.has_value(),
            "the same record comes back");
    return 0;
}
