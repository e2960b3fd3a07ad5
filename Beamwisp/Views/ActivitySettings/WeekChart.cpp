/*
 * Turns each day's awake seconds per kind into the bars, legend kinds, day range, labels and
 * colours of a stacked chart. The kinds are read back from the finished bars rather than from the
 * days, so a kind that stays under the minimum on each day gets no legend entry either. Nothing is
 * kept between calls.
 */
#include "Beamwisp/Views/ActivitySettings/WeekChart.hpp"

#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <cmath>

namespace beamwisp::WeekChart {

std::string Bar::id() const {
    std::string seconds = shortestDoubleText(day.unixSeconds());
    // A whole number written without a point gets ".0", so 86400 starts the id as "86400.0-". Text
    // with a point or an exponent stays as it is, and the "n" in the search leaves "nan" and "inf"
    // alone.
    if (seconds.find_first_of(".eEn") == std::string::npos) seconds += ".0";
    return seconds + "-" + std::string(kind.rawValue());
}

std::vector<Bar> bars(const std::vector<ActivityDay>& days) {
    std::vector<Bar> list;
    for (const ActivityDay& day : days) {
        for (const auto kind : HolderKind::activityPriority) {
            const auto found = day.seconds.find(kind);
            // The limit is inclusive: 59 s draws nothing, 60 s draws a bar, and 5400 s becomes 1.5
            // hours.
            if (found == day.seconds.end() || found->second < minimumSeconds) continue;
            list.push_back({day.day, kind, found->second / 3600});
        }
    }
    return list;
}

std::vector<HolderKind> kinds(const std::vector<Bar>& bars) {
    std::vector<HolderKind> list;
    for (const auto kind : HolderKind::activityPriority) {
        if (std::any_of(bars.begin(), bars.end(), [kind](const Bar& bar) { return bar.kind == kind; }))
            list.emplace_back(kind);
    }
    return list;
}

std::pair<Date, Date> dayDomain(const std::vector<ActivityDay>& days, Date now) {
    if (days.empty()) return {now, now};
    return {days.front().day, days.back().day.adding(86400)};
}

std::string hoursLabel(double hours) { return std::to_string(static_cast<long long>(std::trunc(hours))) + "h"; }

PaletteColor color(HolderKind kind) {
    switch (static_cast<HolderKind::Case>(kind)) {
    case HolderKind::manual: return BeamwispPalette::indigo;
    case HolderKind::agent: return BeamwispPalette::ember;
    case HolderKind::lease: return BeamwispPalette::periwinkle;
    case HolderKind::app: return {0.204, 0.780, 0.349, 1};
    case HolderKind::process: return {0.188, 0.690, 0.780, 1};
    case HolderKind::folder: return {1.0, 0.584, 0.0, 1};
    case HolderKind::rule: return {0.557, 0.557, 0.576, 1};
    }
    return BeamwispPalette::indigo;
}

}  // namespace beamwisp::WeekChart
