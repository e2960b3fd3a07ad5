#pragma once

#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/Locale.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

// What the panel's duration chips and session actions say.
namespace beamwisp::PanelDurationTexts {

// One chip of the duration grid.
struct Chip {
    AwakeDuration duration;
    std::string title;               // "15m", "1h 30m", "∞"
    std::string accessibilityLabel;  // "15 minutes", "Indefinitely"
    std::string help;                // the label with the number key that picks it: "15 minutes (1)"
    bool selected = false;           // the running manual session has this duration
};

// The presets in order, then indefinitely; the first seven name their number key.
std::vector<Chip> chips(std::span<const long long> presets, const std::optional<AwakeDuration>& session, Date now,
                        const Calendar& calendar, const Locale& locale);

// "In 15 Minutes", "In 1 Hour": an item of the menu that gives an untimed session an end.
std::string stopInTitle(long long minutes);
// "+15m" and its help "Add 15 minutes": the chips that lengthen a timed session.
std::string extendTitle(long long minutes);
std::string extendHelp(long long minutes);

}  // namespace beamwisp::PanelDurationTexts
