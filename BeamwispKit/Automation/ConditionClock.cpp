/*
 * Computes the components on the first call and returns a reference into the clock itself.
 */
#include "BeamwispKit/Automation/ConditionClock.hpp"

namespace beamwisp {

const DateComponents& ConditionClock::local() const {
    if (!m_local) m_local = m_calendar.components(m_now);
    return *m_local;
}

}  // namespace beamwisp
