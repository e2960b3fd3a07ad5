#pragma once

#include <optional>
#include <string_view>

namespace beamwisp {

// The case of a text-backed enumeration (one with allCases() and rawValue()) whose raw text is
// exactly this text; absent for any other text, so "Paused" is not "paused".
template <typename Enumeration>
std::optional<Enumeration> caseWithRawValue(std::string_view rawValue) {
    for (const Enumeration value : Enumeration::allCases()) {
        if (value.rawValue() == rawValue) return value;
    }
    return std::nullopt;
}

}  // namespace beamwisp
