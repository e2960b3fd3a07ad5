/*
 * Works out the text beside the status icon and how long it stays current. Both functions get the
 * expiry from one helper, so they agree on whether there is a session to count down. Pass both the
 * same state, switch and style, or the redraw delay will not fit the text on show.
 */
#include "BeamwispKit/MenuBar/MenuBarCountdown.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"

namespace beamwisp::MenuBarCountdown {
namespace {

// The end of the manual holder of an awake state shown with the countdown on.
std::optional<Date> manualExpiry(const KeepAwakeState& state, bool enabled) {
    if (!enabled || !state.isAwake()) return std::nullopt;
    const Holder* manual = Holder::findManual(state.holders());
    if (!manual) return std::nullopt;
    return manual->expiry;
}

}  // namespace

std::optional<std::string> text(const KeepAwakeState& state, bool enabled, CountdownStyle style, Date now,
                                const Calendar& calendar, const Locale& locale) {
    const auto expiry = manualExpiry(state, enabled);
    if (!expiry) return std::nullopt;
    switch (style) {
    case CountdownStyle::endTime: return "\u2192" + AwakeFormat::clock(*expiry, calendar, locale);
    case CountdownStyle::remaining: return AwakeFormat::remaining(expiry->secondsSince(now));
    }
    return std::nullopt;
}

std::optional<double> nextRedraw(const KeepAwakeState& state, bool enabled, CountdownStyle style, Date now) {
    if (style != CountdownStyle::remaining) return std::nullopt;
    const auto expiry = manualExpiry(state, enabled);
    if (!expiry) return std::nullopt;
    const double left = expiry->secondsSince(now);
    // Written as a negation so that a NaN difference also ends the redraws, as zero or a negative
    // one does.
    if (!(left > 0)) return std::nullopt;
    return AwakeFormat::secondsUntilTextChanges(left);
}

}  // namespace beamwisp::MenuBarCountdown
