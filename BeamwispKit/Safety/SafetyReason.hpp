#pragma once

#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Why keeping awake is paused for safety. Equal when the case and, for lowBattery, the percent
// are equal, so a pause at 12% and one at 11% differ.
class SafetyReason {
public:
    enum class Kind { lowBattery, heat };

    // percent: the battery charge that caused the pause.
    static constexpr SafetyReason lowBattery(long long percent) { return SafetyReason(Kind::lowBattery, percent); }
    static constexpr SafetyReason heat() { return SafetyReason(Kind::heat, 0); }

    Kind kind() const { return m_kind; }
    // The payload of lowBattery; absent for heat.
    std::optional<long long> percent() const;

    // "Paused: low battery", "Paused: Computer is running hot".
    std::string_view title() const;
    // "Paused at 12% battery. Will resume when you plug in."
    std::string explanation() const;

    // {"lowBattery":{"percent":12}} or {"heat":{}}.
    OrderedJSON toJSON() const;
    // Throws JSONDecodingError; a typeMismatch with "Invalid number of keys found, expected one."
    // unless exactly one of "lowBattery" and "heat" is present (other members are ignored).
    static SafetyReason fromJSON(const OrderedJSON& json);

    friend constexpr bool operator==(const SafetyReason&, const SafetyReason&) = default;

private:
    constexpr SafetyReason(Kind kind, long long percent) : m_kind(kind), m_percent(percent) {}

    // Stays 0 for heat, so the defaulted == compares by case and payload.
    Kind m_kind;
    long long m_percent;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SafetyReason> {
    std::size_t operator()(const beamwisp::SafetyReason& reason) const noexcept;
};
