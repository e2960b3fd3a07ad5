// Parsing a URL never crashes, and every command it gives stays within the ranges that the
// URL grammar promises.
#include "BeamwispKit/Remote/URLCommand.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string_view>

using beamwisp::AwakeDuration;
using beamwisp::URLCommand;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const beamwisp::Calendar calendar(*beamwisp::TimeZone::named("Europe/Berlin"));
    // A fixed instant and zone make an input give the same result on every run, so a failure can
    // be reproduced.
    const beamwisp::Date now{7.6e8};
    const auto command = URLCommand::parse(std::string_view(reinterpret_cast<const char*>(data), size), now, calendar);
    if (!command) return 0;
    // The limit is a week in minutes, 7 * 24 * 60 = 10080; a negative count is allowed here, zero
    // is not.
    if (const auto minutes = command->minutes())
        require(*minutes != 0 && *minutes >= -10080 && *minutes <= 10080, "extend");
    if (const auto& duration = command->duration()) {
        if (const auto count = duration->minuteCount()) require(*count >= 1 && *count <= 10080, "start minutes");
        // The end must be strictly later than now and at most 172800 seconds after it.
        if (const auto until = duration->untilDate()) require(*until > now && *until <= now.adding(2 * 86400), "until");
    }
    return 0;
}
