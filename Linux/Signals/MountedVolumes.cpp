/*
 * Joins the volume table with the mount table to learn which device each volume comes from, then
 * follows that device through sysfs to decide whether it is internal. A device that can't be found
 * or read ends up as not internal.
 */
#include "Linux/Signals/MountedVolumes.hpp"

#include "Linux/Volumes/MountTable.hpp"

#include <algorithm>
#include <fstream>
#include <map>

namespace beamwisp::MountedVolumes {
namespace {

namespace fs = std::filesystem;

std::string firstLine(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// Whether the block device `name` ("sdb1", "nvme0n1p2", "dm-0") is a fixed disk of this machine.
// A mapped device (an encrypted or logical volume) is judged by the disk beneath it.
bool isFixedDisk(const std::string& name, const fs::path& sysRoot, int depth = 0) {
    // The depth limit ends the descent through stacked devices after five levels, counting the
    // first.
    if (name.empty() || name.starts_with("loop") || depth > 4) return false;
    std::error_code error;
    // The entries in class/block are links into the device tree; the resolved path shows the buses
    // above the disk, which the search for "/usb" relies on.
    const fs::path device = fs::canonical(sysRoot / "class" / "block" / name, error);
    if (error) return false;
    // The first device beneath stands for all of them: "dm-0" on "nvme0n1p3" is judged as
    // "nvme0n1p3".
    if (const fs::directory_iterator slave(device / "slaves", error); !error && slave != fs::directory_iterator()) {
        return isFixedDisk(slave->path().filename().string(), sysRoot, depth + 1);
    }
    if (device.string().find("/usb") != std::string::npos) return false;
    // The `removable` file belongs to the whole disk, so "sdb1" is looked up in its parent folder,
    // "sdb".
    const fs::path disk = fs::exists(device / "partition", error) ? device.parent_path() : device;
    return firstLine(disk / "removable") == "0";
}

// The device each visible mount point comes from, by its name in /dev ("sdb1").
std::map<fs::path, std::string> devicesByMountPoint(const fs::path& mountInfo) {
    std::map<fs::path, std::string> devices;
    const auto entries = MountTable::read(mountInfo);
    if (!entries) return devices;
    for (const auto& entry : *entries) {
        if (!entry.source.starts_with('/')) {
            // A later mount at the same point hides the earlier one, so its device name must go
            // too; the empty name is then not a fixed disk.
            devices[entry.mountPoint].clear();
            continue;
        }
        std::error_code error;
        // Resolves links such as those in /dev/mapper to the kernel's name, like "dm-0", under
        // which sysfs lists the device.
        devices[entry.mountPoint] = fs::weakly_canonical(entry.source, error).filename().string();
    }
    return devices;
}

}  // namespace

std::vector<MountedVolume> current(const VolumeTable& table, const fs::path& sysRoot) {
    const auto volumes = table.volumes();
    const auto root = table.rootFileSystem();
    if (!volumes || !root) return {};
    const auto devices = devicesByMountPoint(table.roots().mountInfo);
    std::vector<MountedVolume> result;
    // The outer optional tells whether the table could be read, the inner one whether it has a
    // root file system.
    if (*root) result.push_back({(*root)->name, true});
    for (const auto& volume : *volumes) {
        const auto device = devices.find(volume.path);
        const bool internal = !volume.isNetwork && device != devices.end() && isFixedDisk(device->second, sysRoot);
        result.push_back({volume.name, internal});
    }
    return result;
}

std::vector<std::string> externalNames(const VolumeTable& table, const fs::path& sysRoot) {
    std::vector<std::string> names;
    for (const auto& volume : current(table, sysRoot)) {
        if (!volume.isInternal) names.push_back(volume.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace beamwisp::MountedVolumes
