#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648, section 4): the alphabet A–Z, a–z, 0–9, "+" and "/", padded with "="
// to a multiple of four characters, without line breaks.
namespace beamwisp::Base64 {

std::string encoded(std::span<const std::uint8_t> data);
// Strict: absent for any character outside the alphabet (white space and line breaks included),
// a length that is not a multiple of four, or padding anywhere but in the last one or two places.
std::optional<std::vector<std::uint8_t>> decoded(std::string_view text);

}  // namespace beamwisp::Base64
