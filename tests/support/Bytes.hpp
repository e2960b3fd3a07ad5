#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp::test {

// The bytes of a text, as `Data` holds them.
inline std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Bytes read back as text.
inline std::string textOf(const std::vector<std::uint8_t>& data) { return {data.begin(), data.end()}; }

}  // namespace beamwisp::test
