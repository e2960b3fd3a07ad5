#pragma once

#include <functional>

namespace beamwisp {

// Paces a periodic read that may be slow: no overlapping reads, and the wait doubles after each
// slow read up to the maximum, dropping back to the base after a quick one. All values in seconds.
class PollThrottle {
public:
    // The maximum is never below the base.
    PollThrottle(double base, double maximum, double slow);

    double base() const { return m_base; }
    double maximum() const { return m_maximum; }
    double slow() const { return m_slow; }
    double interval() const { return m_interval; }
    bool inFlight() const { return m_inFlight; }

    // Whether a read may start now; false while one is still running.
    bool begin();
    // Ends the read that took the given seconds (at least slow counts as slow); returns the wait before the next.
    double finish(double took);
    void reset();

    friend bool operator==(const PollThrottle&, const PollThrottle&) = default;

private:
    double m_base;
    double m_maximum;
    double m_slow;
    double m_interval;
    bool m_inFlight = false;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::PollThrottle> {
    std::size_t operator()(const beamwisp::PollThrottle& throttle) const noexcept;
};
