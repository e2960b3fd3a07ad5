#include "BeamwispKit/Safety/ScreenSaverPolicy.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

namespace {

// Once the display has yielded, look again soon so that new input is noticed.
constexpr double yieldedRecheck = 5;
constexpr double shortestCheck = 1;

}  // namespace

bool ScreenSaverPolicy::yieldsDisplay(double idle) const { return m_enabled && idle >= threshold(); }

std::optional<double> ScreenSaverPolicy::nextCheck(double idle) const {
    if (!m_enabled) {
        return std::nullopt;
    }
    if (idle >= threshold()) {
        return yieldedRecheck;
    }
    return std::max(threshold() - idle, shortestCheck);
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ScreenSaverPolicy>::operator()(
    const beamwisp::ScreenSaverPolicy& policy) const noexcept {
    return beamwisp::combinedHash(policy.enabled(), policy.minutes());
}
