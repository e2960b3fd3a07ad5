#include "BeamwispKit/MenuBar/MenuBarCountdown.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include <algorithm>

namespace beamwisp::MenuBarCountdown {
namespace {

// The end of the first manual holder of an awake state shown with the countdown on.
std::optional<Date> manualExpiry(const KeepAwakeState& state, bool enabled) {
    if (!enabled || !state.isAwake()) return std::nullopt;
    const auto& holders = state.holders();
    const auto manual = std::find_if(holders.begin(), holders.end(),
                                     [](const Holder& holder) { return holder.kind == HolderKind::manual; });
    if (manual == holders.end()) return std::nullopt;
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
    if (!(left > 0)) return std::nullopt;
    return AwakeFormat::secondsUntilTextChanges(left);
}

}  // namespace beamwisp::MenuBarCountdown
