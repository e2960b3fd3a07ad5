/*
 * Keeps at most one read in flight and adapts the wait between reads: begin() claims the slot,
 * finish() frees it and sets the next wait, and reset() frees it and returns to the base wait.
 */
#include "BeamwispKit/Support/PollThrottle.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

PollThrottle::PollThrottle(double base, double maximum, double slow)
    : m_base(base),
      m_maximum(std::max(base, maximum)),
      m_slow(slow),
      m_interval(base) {}

bool PollThrottle::begin() {
    if (m_inFlight) {
        return false;
    }
    m_inFlight = true;
    return true;
}

double PollThrottle::finish(double took) {
    m_inFlight = false;
    // With base 2, maximum 5 and slow 1, two reads of 1 second give waits of 4 and 5, then one of
    // 0.5 returns to 2.
    m_interval = took >= m_slow ? std::min(m_interval * 2, m_maximum) : m_base;
    return m_interval;
}

void PollThrottle::reset() {
    m_inFlight = false;
    m_interval = m_base;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::PollThrottle>::operator()(const beamwisp::PollThrottle& throttle) const noexcept {
    return beamwisp::combinedHash(throttle.base(), throttle.maximum(), throttle.slow(), throttle.interval(),
                                  throttle.inFlight());
}
