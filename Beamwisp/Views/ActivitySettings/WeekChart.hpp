#pragma once

#include "BeamwispKit/Activity/ActivityDay.hpp"
#include "BeamwispKit/Appearance/BeamwispPalette.hpp"
#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "Foundation/Date.hpp"

#include <string>
#include <utility>
#include <vector>

// The data of the history's weekly chart: stacked bars of awake time per day and kind.
namespace beamwisp::WeekChart {

// A kind draws a segment on a day only from this much time on; the week's total counts all.
inline constexpr double minimumSeconds = 60;

struct Bar {
    Date day;  // the day's start
    HolderKind kind;
    double hours = 0;
    // The day's seconds since 1970 as the shortest text that reads back, "-", the kind's raw value.
    std::string id() const;
    friend bool operator==(const Bar&, const Bar&) = default;
};

// Per day in order, per kind in HolderKind::activityPriority order, one bar for each kind with
// at least a minute that day.
std::vector<Bar> bars(const std::vector<ActivityDay>& days);
// The kinds of `bars`, in priority order.
std::vector<HolderKind> kinds(const std::vector<Bar>& bars);
// The legend shows from two kinds on.
inline bool showsLegend(const std::vector<HolderKind>& kinds) { return kinds.size() >= 2; }
// From the first day's start to the last day's start plus 86,400 s; `now` at both ends without days.
std::pair<Date, Date> dayDomain(const std::vector<ActivityDay>& days, Date now);
// A value label of the hours axis: whole hours, truncated, and "h".
std::string hoursLabel(double hours);
// The kind's colour: the program's accents for sessions, agents and the command line; the
// desktop's green, teal, orange and grey for the rest.
PaletteColor color(HolderKind kind);

}  // namespace beamwisp::WeekChart
