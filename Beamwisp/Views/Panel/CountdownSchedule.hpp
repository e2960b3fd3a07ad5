#pragma once

#include "Foundation/Date.hpp"

#include <optional>

namespace beamwisp {

// The instants at which a countdown's remaining-time text changes: each second during the last
// minute and on each minute boundary of the remaining time before it, the last at the end itself.
// Each instant is taken from the end, never summed from the one before, so rounding cannot add or
// skip one.
class CountdownSchedule {
public:
    explicit CountdownSchedule(Date end) : m_end(end) {}

    Date end() const { return m_end; }
    // The first instant after `current` at which the text changes, at least 0.05 s later; absent
    // once the end is reached or passed.
    std::optional<Date> next(Date current) const;

private:
    Date m_end;
};

}  // namespace beamwisp
