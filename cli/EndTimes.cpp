/*
 * Builds a formatter that reads the date, calendar and locale on its first call and reuses them
 * for later dates.
 */
#include "EndTimes.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include <memory>
#include <optional>

namespace beamwisp::cli {
namespace {

struct Surroundings {
    Date now;
    Calendar calendar;
    Locale locale;
};

}  // namespace

EndTimeText userEndTimes(const UserContext& context) {
    auto surroundings = std::make_shared<std::optional<Surroundings>>();
    // The context is held by reference and must outlive the formatter; copies of the formatter
    // share one reading.
    return [&context, surroundings](Date date) {
        if (!*surroundings) surroundings->emplace(Surroundings{context.now(), context.calendar(), context.locale()});
        const Surroundings& read = **surroundings;
        return AwakeFormat::endTime(date, read.now, read.calendar, read.locale);
    };
}

}  // namespace beamwisp::cli
