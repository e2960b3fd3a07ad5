#pragma once

#include "BeamwispKit/Automation/SystemSnapshot.hpp"
#include "Linux/Volumes/VolumeTable.hpp"

#include <filesystem>
#include <string>
#include <vector>

// The mounted volumes as the volume rules see them: the root file system and the drives and
// shares of the volume table (the system's own and the kernel's mounts are hidden), in mount
// order. A volume is internal when it is the root file system or a disk that is neither
// removable nor on USB, as sysfs tells (<sys>/class/block/<device>); disk images (loop devices),
// network shares and anything sysfs cannot place are not internal.
namespace beamwisp::MountedVolumes {

// Empty when the mount table can't be read.
std::vector<MountedVolume> current(const VolumeTable& table, const std::filesystem::path& sysRoot = "/sys");
// The names of the volumes that are not internal, sorted; a name that occurs twice is listed twice.
std::vector<std::string> externalNames(const VolumeTable& table, const std::filesystem::path& sysRoot = "/sys");

}  // namespace beamwisp::MountedVolumes
