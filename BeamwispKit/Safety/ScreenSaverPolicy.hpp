#pragma once

#include "BeamwispKit/Support/ClosedRange.hpp"

#include <functional>
#include <optional>

namespace beamwisp {

// When a session that keeps the display on lets it go, so that the screen saver can start.
// Idle times are the seconds since the user's last input.
class ScreenSaverPolicy {
public:
    static constexpr ClosedRange<long long> minutesRange{1, 120};

    ScreenSaverPolicy(bool enabled, long long minutes) : m_enabled(enabled), m_minutes(minutesRange.clamped(minutes)) {}

    bool enabled() const { return m_enabled; }
    long long minutes() const { return m_minutes; }
    double threshold() const { return static_cast<double>(m_minutes) * 60; }  // seconds

    bool yieldsDisplay(double idle) const;
    // Seconds until idle should be read again; absent when the policy is off.
    std::optional<double> nextCheck(double idle) const;

    friend bool operator==(const ScreenSaverPolicy&, const ScreenSaverPolicy&) = default;

private:
    bool m_enabled;
    long long m_minutes;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ScreenSaverPolicy> {
    std::size_t operator()(const beamwisp::ScreenSaverPolicy& policy) const noexcept;
};
