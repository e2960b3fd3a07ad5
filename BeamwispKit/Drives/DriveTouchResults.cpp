/*
 * Keeps a set of volume ids under one mutex; an id is in it just while the latest status recorded
 * for that volume is failed and retain has not dropped it.
 */
#include "BeamwispKit/Drives/DriveTouchResults.hpp"

namespace beamwisp {

DriveTouchResults& DriveTouchResults::shared() {
    // The language runs this initialisation once, even when two threads arrive together.
    static DriveTouchResults results;
    return results;
}

void DriveTouchResults::record(VolumeStatus status, const std::string& id) {
    const std::lock_guard lock(m_lock);
    if (status == VolumeStatus::failed) {
        m_failed.insert(id);
    } else {
        m_failed.erase(id);
    }
}

bool DriveTouchResults::lastTouchFailed(const std::string& id) const {
    const std::lock_guard lock(m_lock);
    return m_failed.contains(id);
}

void DriveTouchResults::retain(const std::set<std::string>& only) {
    const std::lock_guard lock(m_lock);
    std::erase_if(m_failed, [&](const std::string& id) { return !only.contains(id); });
}

}  // namespace beamwisp
