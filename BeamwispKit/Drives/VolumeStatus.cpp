/*
 * Gives each volume state its caption; ready has none, so an absent result means there is nothing
 * to report.
 */
#include "BeamwispKit/Drives/VolumeStatus.hpp"

namespace beamwisp {

std::optional<std::string_view> VolumeStatus::caption() const {
    switch (m_case) {
    case ready: return std::nullopt;
    case unmounted: return "Not connected";
    case readOnly: return "Read-only, skipped";
    case failed: return "Couldn't write to this drive";
    }
    return std::nullopt;
}

}  // namespace beamwisp
