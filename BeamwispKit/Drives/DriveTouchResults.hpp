#pragma once

#include "BeamwispKit/Drives/VolumeStatus.hpp"

#include <mutex>
#include <set>
#include <string>

namespace beamwisp {

// Which kept volumes' last touch failed. Written from the drive service's background queue and
// read from the main thread: every operation holds the lock for its whole run and calls out to
// nothing meanwhile. Not stored: a new process starts with no failures.
class DriveTouchResults {
public:
    // The process-wide record, made on first use from any thread.
    static DriveTouchResults& shared();

    DriveTouchResults() = default;
    DriveTouchResults(const DriveTouchResults&) = delete;
    DriveTouchResults& operator=(const DriveTouchResults&) = delete;

    // A failed status marks the volume; any other clears it.
    void record(VolumeStatus status, const std::string& id);
    bool lastTouchFailed(const std::string& id) const;
    // Forgets the failures of every volume not in `only`.
    void retain(const std::set<std::string>& only);

private:
    mutable std::mutex m_lock;
    std::set<std::string> m_failed;
};

}  // namespace beamwisp
