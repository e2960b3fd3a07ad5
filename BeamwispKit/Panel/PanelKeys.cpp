#include "BeamwispKit/Panel/PanelKeys.hpp"

namespace beamwisp::PanelKeys {

std::vector<AwakeDuration> chipOrder(std::span<const long long> presets) {
    std::vector<AwakeDuration> chips;
    chips.reserve(presets.size() + 1);
    for (const long long minutes : presets) chips.push_back(AwakeDuration::minutes(minutes));
    chips.push_back(AwakeDuration::indefinitely());
    return chips;
}

std::optional<std::string> key(long long forIndex) {
    if (forIndex < 0 || forIndex >= maxNumberKeys) return std::nullopt;
    return std::to_string(forIndex + 1);
}

std::optional<AwakeDuration> duration(std::string_view forKey, std::span<const AwakeDuration> chips) {
    // One byte that is an ASCII digit is one character; anything longer is not a single digit.
    if (forKey.size() != 1 || forKey[0] < '1' || forKey[0] > '0' + maxNumberKeys) return std::nullopt;
    const auto position = static_cast<std::size_t>(forKey[0] - '0');
    if (position > chips.size()) return std::nullopt;
    return chips[position - 1];
}

}  // namespace beamwisp::PanelKeys
