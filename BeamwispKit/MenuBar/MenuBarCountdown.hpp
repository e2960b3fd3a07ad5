#pragma once

#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <string>

namespace beamwisp {
class KeepAwakeState;
}

// The optional text beside the status icon while a timed manual session keeps the machine awake.
namespace beamwisp::MenuBarCountdown {

// remaining: the time left ("12m"); endTime: "→" and the clock time of the end. Absent when
// switched off, not awake, or the first manual holder is missing or has no end.
std::optional<std::string> text(const KeepAwakeState& state, bool enabled, CountdownStyle style, Date now,
                                const Calendar& calendar, const Locale& locale);

// Seconds until the remaining text changes (at least 0.05); absent whenever the text does not
// change by itself: no text, the endTime style, or an end already reached.
std::optional<double> nextRedraw(const KeepAwakeState& state, bool enabled, CountdownStyle style, Date now);

}  // namespace beamwisp::MenuBarCountdown
