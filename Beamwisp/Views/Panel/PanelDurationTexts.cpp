/*
 * Builds the wording of the panel's duration chips and session actions from presets and minutes,
 * holding no state between calls.
 */
#include "Beamwisp/Views/Panel/PanelDurationTexts.hpp"

#include "BeamwispKit/Panel/PanelKeys.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp::PanelDurationTexts {
std::vector<Chip> chips(std::span<const long long> presets, const std::optional<AwakeDuration>& session, Date now,
                        const Calendar& calendar, const Locale& locale) {
    std::vector<Chip> chips;
    long long index = 0;
    for (const auto& duration : PanelKeys::chipOrder(presets)) {
        // An empty session equals no duration, so without one no chip is selected.
        Chip chip{duration, duration.shortLabel(), duration.label(now, calendar, locale), {}, session == duration};
        // The index counts every chip; where no key belongs to it, the help is the bare label.
        const auto key = PanelKeys::key(index++);
        chip.help = key ? chip.accessibilityLabel + " (" + *key + ")" : chip.accessibilityLabel;
        chips.push_back(std::move(chip));
    }
    return chips;
}

// Only the duration is title-cased, as "In" already has its capital.
std::string stopInTitle(long long minutes) { return "In " + Text::titleCased(AwakeFormat::longDuration(minutes)); }

std::string extendTitle(long long minutes) { return "+" + AwakeFormat::shortDuration(minutes); }

std::string extendHelp(long long minutes) { return "Add " + AwakeFormat::longDuration(minutes); }

}  // namespace beamwisp::PanelDurationTexts
