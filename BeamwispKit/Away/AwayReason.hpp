#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <string_view>

namespace beamwisp {

struct AwayReasonCases {
    enum Case : std::uint8_t { lid, display, sleep, lock, idle };

    // A closed lid says the user left at once; every other sign only after a longer absence.
    static constexpr double lidThreshold = 300;
    static constexpr double idleThreshold = 1800;

    struct Row {
        Case value;
        std::string_view rawValue;
        double minimumAway;
    };
    // clang-format off
    static constexpr Row table[] = {
        {lid, "lid", lidThreshold},
        {display, "display", idleThreshold},
        {sleep, "sleep", idleThreshold},
        {lock, "lock", idleThreshold},
        {idle, "idle", idleThreshold},
    };
    // clang-format on
};

// Why the user counts as away; stored by raw text.
class AwayReason : public TextEnumeration<AwayReason, AwayReasonCases> {
public:
    using TextEnumeration::TextEnumeration;

    // The seconds an absence must last, inclusive, before it earns a recap.
    constexpr double minimumAway() const { return row().minimumAway; }
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AwayReason> : beamwisp::TextEnumerationHash<beamwisp::AwayReason> {};
