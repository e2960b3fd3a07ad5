#pragma once

#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The number keys 1 to 7 and the panel's duration chips they pick.
namespace beamwisp::PanelKeys {

inline constexpr long long maxNumberKeys = 7;

// One minutes chip per preset, in order and unfiltered, then indefinitely.
std::vector<AwakeDuration> chipOrder(std::span<const long long> presets);

// "1" to "7" for the indices 0 to 6; absent for any other index.
std::optional<std::string> key(long long forIndex);

// The chip a key picks: the key must be one character, an ASCII digit 1 to 7 within the chip
// count ("0", "8", "+", "12" and other scripts' digits pick nothing).
std::optional<AwakeDuration> duration(std::string_view forKey, std::span<const AwakeDuration> chips);

}  // namespace beamwisp::PanelKeys
