#pragma once

namespace vorlanex {

// A spring of the glass motion: `response` (seconds, the period of the undamped motion) and
// `dampingFraction` (1 is critically damped).
struct SoftSpring {
    double response = 0.5;
    double dampingFraction = 1;

    // How long the spring takes to come to rest: from `response`, in 0.01 s steps while under
    // 3 s, until its envelope has decayed to 0.2 %. Never below `response`; stepped, not solved,
    // so that the boundary cases land on the same step every time.
    double settleDuration() const;
    // The envelope of the spring's swing about its target at `t` seconds (1 at the start).
    double envelope(double t) const;
    // Where a spring released at 0 towards 1 stands at `t` seconds.
    double position(double t) const;
    // Its speed there, in units per second.
    double velocity(double t) const;

    friend bool operator==(const SoftSpring&, const SoftSpring&) = default;
};

}  // namespace vorlanex
