/*
 * Holds back questions about input idleness until a due time, which watch() clears and read()
 * moves on after a failed or too low reading.
 */
#include "Beamwisp/Services/Agents/IdleReadings.hpp"

namespace beamwisp {

void IdleReadings::watch(std::optional<IdleRange> range) {
    m_range = range;
    m_dueAt = -std::numeric_limits<double>::infinity();
}

std::optional<double> IdleReadings::read() {
    const double now = m_timing.now();
    if (!m_range || !m_make || now < m_dueAt) return std::nullopt;
    if (!m_reader) m_reader = m_make();
    const auto idle = m_reader ? m_reader->secondsSinceLastInput() : std::nullopt;
    // A reading at or above `from`, even past `below`, leaves the due time as it is, so the next
    // read asks again.
    if (!idle) {
        m_dueAt = now + unansweredRetrySeconds;
    } else if (*idle < m_range->from) {
        m_dueAt = now + (m_range->from - *idle);
    }
    if (idle && m_range->contains(*idle)) return idle;
    return std::nullopt;
}

}  // namespace beamwisp
