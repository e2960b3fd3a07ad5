#pragma once

#include "Foundation/Date.hpp"

#include <optional>

namespace beamwisp {

// The earliest of the dates offered that lies strictly after a given date: where a value that
// changes only with time changes next. A date equal to `after`, earlier, or that compares with
// nothing (NaN) is passed over.
class EarliestDateAfter {
public:
    explicit constexpr EarliestDateAfter(Date after) : m_after(after) {}

    constexpr void offer(Date candidate) {
        if (candidate > m_after && (!m_earliest || candidate < *m_earliest)) m_earliest = candidate;
    }
    // An absent date is no candidate.
    constexpr void offer(std::optional<Date> candidate) {
        if (candidate) offer(*candidate);
    }

    // Absent while nothing offered lies after `after`.
    constexpr std::optional<Date> date() const { return m_earliest; }

private:
    Date m_after;
    std::optional<Date> m_earliest;
};

}  // namespace beamwisp
