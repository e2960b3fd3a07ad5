#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace beamwisp {

// The helper's report of lid sleep, sent as its raw value in a 64-bit signed integer.
enum class HelperSleepState : std::int64_t {
    normal = 0,             // not switched off, as far as the helper can tell
    heldByBeamwisp = 1,     // the helper switched it off and holds it off
    disabledElsewhere = 2,  // the helper does not hold it, but something else keeps it off
};

inline constexpr std::array<HelperSleepState, 3> allHelperSleepStates = {
    HelperSleepState::normal, HelperSleepState::heldByBeamwisp, HelperSleepState::disabledElsewhere};

constexpr std::int64_t rawValue(HelperSleepState state) { return static_cast<std::int64_t>(state); }

// Accepts 0 to 2; the receiver of any other value keeps the state it had.
constexpr std::optional<HelperSleepState> helperSleepStateFromRawValue(std::int64_t raw) {
    if (raw < rawValue(HelperSleepState::normal) || raw > rawValue(HelperSleepState::disabledElsewhere)) {
        return std::nullopt;
    }
    return static_cast<HelperSleepState>(raw);
}

}  // namespace beamwisp
